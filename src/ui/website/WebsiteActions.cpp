/*
 * Adds two website buttons to the main window's pages: "Verify Scores" on the entries page after
 * the import-scores button, and the member update button on the members page after the camera
 * search button. Each click runs its work through RunExclusive and then refreshes its page.
 */
#include "ui/website/WebsiteActions.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "interchange/MemberUpdate.h"
#include "interchange/ScoreVerification.h"
#include "ui/FlowLayout.h"
#include "ui/main/EntriesPage.h"
#include "ui/main/MembersPage.h"
#include "ui/main/TfrmMain.h"

#include <QBoxLayout>
#include <QPushButton>

namespace {

// A button placed after `after` in its row (or at the end of the page when that is not found).
QPushButton* AddAfter(QWidget* page, const char* after, const QString& caption, const char* name,
                      const QString& hint) {
    auto* b = new QPushButton(caption, page);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    // The anchor is found by object name, and RowHolding finds the layout row that holds it. If
    // there is no anchor or row, or the insert fails, the button is appended to the page layout. A
    // page without a layout keeps the button only as a child.
    QWidget* anchor = page->findChild<QPushButton*>(QString::fromLatin1(after));
    QLayout* row = anchor ? RowHolding(page->layout(), anchor) : nullptr;
    // Index plus one puts the button directly after its anchor.
    if (row && InsertIntoRow(row, row->indexOf(anchor) + 1, b))
        return b;
    if (page->layout())
        page->layout()->addWidget(b);
    return b;
}

} // namespace

void AddWebsiteActions(AppContext& ctx, TfrmMain& main) {
    EntriesPage* entries = main.entriesPage();
    MembersPage* members = main.membersPage();

    QPushButton* verify =
        AddAfter(entries, "btnImportScores", QStringLiteral("Verify Scores"), "btnVerifyScores",
                 QStringLiteral("Compare the website's points for the month with the entries."));
    QObject::connect(verify, &QPushButton::clicked, entries, [&ctx, entries] {
        RunExclusive(ctx.ui, [&ctx, entries] {
            // The month is read from the entry filter at click time, so the check follows the
            // month on screen; only its year and month are passed.
            const QDate m = ctx.state.entryFilter.month;
            VerifyScores(ctx, m.year(), m.month());
            entries->ShowFilterResults();
        });
    });

    QPushButton* update = AddAfter(
        members, "btnSearchCameras", QStringLiteral("Import/Update Member detail from web export"),
        "btnMembersImpUpd", QStringLiteral("Bring the members in line with the website's member register."));
    QObject::connect(update, &QPushButton::clicked, members, [&ctx, members] {
        RunExclusive(ctx.ui, [&ctx, members] {
            MemberUpdateOptions options;
            // UpdateMembersFromWeb gets a way to refresh the member list during its run, and the
            // list is refreshed once more after it returns.
            options.refreshMemberList = [members] { members->Refresh(); };
            UpdateMembersFromWeb(ctx, options);
            members->Refresh();
        });
    });
}
