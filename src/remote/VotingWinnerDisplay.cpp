#include "remote/VotingWinnerDisplay.h"

#include "core/AppContext.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"
#include "remote/BattleVotes.h"

void VotingWinnerDisplay::Show(AppContext& ctx, WinnerSelection selection, const QString& caption) {
    if (selection == WinnerSelection::AllFiltered) {
        // The battle set is the entries table as filtered and ordered now, as the display shows it.
        QList<VoteChoice> choices;
        Table& e = ctx.db.entries;
        if (e.IsDefined()) {
            TableWalk walk(e);
            for (e.First(); !e.Eof(); e.Next())
                choices.append({e.AsInt(FieldName::EntryID), e.AsString(FieldName::Title)});
        }
        votes_.Open(choices, caption);
    } else {
        votes_.Close();
    }
    inner_.Show(ctx, selection, caption);
}
