/*
 * Tests the entry capture windows: data capture mode in the main window's grid, the bulk score
 * dialog and the Entry Detail dialog. The CaptureApp fixture creates the tables, default award
 * strings and ranges, and one member with three entries, saves them, and attaches the tables
 * itself. Tests drive widgets by clicks, model setData calls and key events they send, then check
 * widget state, messages recorded by the scripted UI, and values stored in the entries table.
 */
#include "core/CreateTables.h"
#include "core/TablePaths.h"
#include "scoring/AwardDefaults.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"
#include "ui/EntriesPage.h"
#include "ui/TableModel.h"
#include "ui/TfrmBulkScore.h"
#include "ui/TfrmEntry.h"
#include "ui/TfrmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {
// The main window over March 2026 with three unscored entries of one member; the start-up timer never
// runs, so the test attaches the tables as the start-up would.
struct CaptureApp : TestApp {
    CaptureApp() {
        for (TableId id : kAllTables)
            EXPECT_TRUE(CreateTableDS(*ctx, id));
        ctx->awards.AwardStrings = DefaultAwardStrings();
        // Ranges 1 to 6 come from the defaults, and the award checks below depend on them: a mark
        // of 22 gives Silver and 25 gives Gold.
        for (int r = 1; r <= 6; ++r)
            ctx->awards.AwardRanges[r] = DefaultAwardRange(r);
        const qint64 m = SeedMember(ctx->db.members, {.last = "Abbot", .first = "Ann", .rating = "5"});
        for (const char* f : {"a.jpg", "b.jpg", "c.jpg"})
            ids << SeedEntry(ctx->db.entries, {.member = m, .file = f, .title = "T", .dir = Path("")});
        // The seeded rows are saved before the main window is built.
        ClubSeed(*ctx).Save();
        ctx->state.entryFilter.month = QDate(2026, 3, 1);
        main = std::make_unique<TfrmMain>(*ctx, nullptr);
        main->membersPage();
        main->entriesPage()->AttachTables();
        main->centralWidget()->setEnabled(true);
        // The grid is found by its object name, so renaming that widget breaks every test here.
        grid = main->findChild<QTableView*>("grdEntries");
        model = qobject_cast<TableModel*>(grid->model());
    }
    QPushButton* Button(const char* name) { return main->findChild<QPushButton*>(QString::fromLatin1(name)); }
    // Removes the '&' mnemonic markers so captions compare as plain text.
    QString Caption(const char* name) { return Button(name)->text().remove('&'); }
    // Asks the model's flags rather than the view, so the result follows whether capture mode is
    // on.
    bool Editable(int row, const QString& field) {
        return model->flags(model->index(row, model->ColumnOf(field))).testFlag(Qt::ItemIsEditable);
    }
    // Goes through setData, which returns false when the model refuses the text.
    bool Type(int row, const QString& field, const QString& text) {
        return model->setData(model->index(row, model->ColumnOf(field)), text);
    }

    QList<qint64> ids;
    std::unique_ptr<TfrmMain> main;
    QTableView* grid = nullptr;
    TableModel* model = nullptr;
};

// Data capture: only Score, Pos and Votes take typing, everything but the grid and the button is locked,
// invalid values keep the mode on until they are typed again.
TEST(DataCaptureGrid, LocksTheWindowUntilEveryValueIsValid) {
    CaptureApp app;
    ASSERT_EQ(app.Caption("btnCapScores"), "Data Capture Start");
    EXPECT_FALSE(app.Editable(0, "Mark"));
    app.main->pcMain()->setCurrentIndex(1);
    app.Button("btnCapScores")->click();
    EXPECT_EQ(app.Caption("btnCapScores"), "Data Capture Stop");
    EXPECT_TRUE(app.main->StopTabChange);
    EXPECT_FALSE(app.Button("btnEditEntry")->isEnabled());
    EXPECT_FALSE(app.Button("btnWinners")->isEnabled());
    EXPECT_TRUE(app.grid->isEnabled());
    for (const QString& f : {"Mark", "MonthPos", "Votes"})
        EXPECT_TRUE(app.Editable(0, f)) << f.toStdString();
    for (const QString& f : {"Title", "Award", "Flagged", "CompDate"})
        EXPECT_FALSE(app.Editable(0, f)) << f.toStdString();
    // Pages stay put.
    app.main->pcMain()->setCurrentIndex(0);
    // The switch to page 0 is refused while StopTabChange is set.
    EXPECT_EQ(app.main->pcMain()->currentIndex(), 1);

    EXPECT_FALSE(app.Type(0, "Mark", "2x")); // not a number: the cell keeps its value
    // The model takes 31 as a number, but Stop rejects it as out of range, clears it, shows the
    // message and keeps capture on.
    EXPECT_TRUE(app.Type(0, "Mark", "31"));
    EXPECT_TRUE(app.Type(1, "Votes", "5000"));
    EXPECT_TRUE(app.Type(2, "Mark", "25"));
    app.Button("btnCapScores")->click();
    EXPECT_EQ(app.ui.LastMessage(),
              "Some captured Data was invalid and was cleared - please re-capture the cleared data.");
    EXPECT_EQ(app.Caption("btnCapScores"), "Data Capture Stop");
    EXPECT_TRUE(StoredEntryValue(*app.ctx, app.ids[0], "Mark").IsNull());

    // Once every value is valid, Stop ends capture and awards follow from the marks: 22 gives
    // Silver and 25 gives Gold.
    EXPECT_TRUE(app.Type(0, "Mark", "22"));
    app.Button("btnCapScores")->click();
    EXPECT_EQ(app.Caption("btnCapScores"), "Data Capture Start");
    EXPECT_FALSE(app.main->StopTabChange);
    EXPECT_TRUE(app.Button("btnEditEntry")->isEnabled());
    EXPECT_FALSE(app.Editable(0, "Mark"));
    EXPECT_EQ(StoredEntryValue(*app.ctx, app.ids[0], "Award").AsString(), "Silver");
    EXPECT_EQ(StoredEntryValue(*app.ctx, app.ids[1], "Votes").AsInt(), 5000);
    EXPECT_EQ(StoredEntryValue(*app.ctx, app.ids[2], "Award").AsString(), "Gold");
}

// Sends a single key press, with no release, straight to the widget; text carries the typed
// character.
void Key(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}
// Each character goes as its own key press, so the widget's per-key filters and validators run as
// they would for real typing.
void Type(QLineEdit* e, const QString& text) {
    for (const QChar c : text)
        Key(e, c.unicode(), QString(c));
}

// The bulk dialog for four judges adding: the total turns red above MaxScore and Enter in the last field
// then empties it; a valid last mark scores the entry and moves on.
TEST(BulkScoreWindow, EnterMovesFromJudgeToJudgeAndScores) {
    CaptureApp app;
    app.ctx->settings.AddJudgesScores = true;
    app.ctx->judges.Judges = {"Ann", "Bob", "Cy", "Di"};
    app.ctx->judges.JudgeWeights = {25, 25, 25, 25};
    // Making the first entry current is what makes the dialog open at "1 of 3".
    ASSERT_TRUE(app.ctx->db.entries.Locate({{"EntryID", app.ids[0]}}));
    TfrmBulkScore dlg(*app.ctx, app.main.get());
    QString position;
    dlg.onPosition = [&](const QString& p) { position = p; };
    dlg.ShowEntry();
    EXPECT_EQ(position, "1 of 3");
    EXPECT_EQ(dlg.windowTitle(), "Bulk Score Capture");
    EXPECT_EQ(dlg.lblJ[3]->text(), "Di: ");
    EXPECT_TRUE(dlg.edtJ[3]->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.edtJ[4]->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.lblW[0]->isVisibleTo(&dlg));
    EXPECT_EQ(dlg.lblTot->text(), "Total Score: ");

    Type(dlg.edtJ[0], "9");
    // A single judge's field refuses 9, above the cap of 8 per judge.
    EXPECT_EQ(dlg.edtJ[0]->text(), ""); // above the cap of 8
    for (int k = 0; k < 4; ++k) {
        Type(dlg.edtJ[k], "8");
        if (k < 3)
            Key(dlg.edtJ[k], Qt::Key_Return);
    }
    // Four 8s total 32, above the maximum score of 30, so the total turns red. Enter in the last
    // field then clears it, the total drops to 24 and nothing is stored.
    EXPECT_EQ(dlg.edtTotalScore->text(), "32");
    EXPECT_EQ(dlg.edtTotalScore->palette().color(QPalette::Text), QColor(Qt::red));
    Key(dlg.edtJ[3], Qt::Key_Return);
    EXPECT_EQ(dlg.edtJ[3]->text(), "");
    EXPECT_EQ(dlg.edtTotalScore->text(), "24");
    EXPECT_NE(dlg.edtTotalScore->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_TRUE(StoredEntryValue(*app.ctx, app.ids[0], "Mark").IsNull());

    Type(dlg.edtJ[3], "6");
    Key(dlg.edtJ[3], Qt::Key_Return);
    // 8 + 8 + 8 + 6 = 30 is within the maximum, so the entry is scored with judge "Panel" and the
    // dialog moves on to b.jpg with empty fields.
    EXPECT_EQ(StoredEntryValue(*app.ctx, app.ids[0], "Mark").AsInt(), 30);
    EXPECT_EQ(StoredEntryValue(*app.ctx, app.ids[0], "Judge").AsString(), "Panel");
    EXPECT_EQ(dlg.edtJ[0]->text(), "");
    EXPECT_EQ(dlg.lblFileName->text(), "b.jpg");
    EXPECT_EQ(position, "2 of 3");
}

} // namespace

namespace {
// The Entry Detail window: its limits, apostrophes dropped as typed, the scoring fields locked while the
// additional images stand in for the entries, and OK staying open on a refused score.
TEST(EntryDetailWindow, FieldsKeepTheirLimitsAndOkChecks) {
    CaptureApp app;
    EntryDetail d;
    d.entryId = 7;
    d.memberName = "Ann Abbot";
    d.title = "Dawn";
    d.score = "22";
    d.awardItems = {"", "Silver", "Gold"};
    d.award = "Silver";
    TfrmEntry dlg(*app.ctx, d, app.main.get());
    EXPECT_EQ(dlg.windowTitle(), "View/Edit Entry");
    EXPECT_EQ(dlg.edtTitle->maxLength(), 35);
    EXPECT_EQ(dlg.edtJudge->maxLength(), 70);
    EXPECT_EQ(dlg.edtScore->maxLength(), 3);
    EXPECT_EQ(dlg.edtVotes->maxLength(), 4); // votes up to 5000
    EXPECT_EQ(dlg.edtComment->maxLength(), 150);
    EXPECT_EQ(dlg.cmbAward->currentText(), "Silver");
    // Moves the cursor to the end so typed text appends; the apostrophe is dropped, giving
    // "Dawns", and the score field refuses "x".
    dlg.edtTitle->end(false);
    Type(dlg.edtTitle, "'s");
    EXPECT_EQ(dlg.edtTitle->text(), "Dawns");
    Type(dlg.edtScore, "x");
    EXPECT_EQ(dlg.edtScore->text(), "22");

    dlg.edtTitle->setText("Dawn");
    dlg.edtScore->setText("31");
    app.ui.Answer(MsgButton::Yes);
    // OK with a score of 31 shows the limit message and does not accept the dialog.
    dlg.accept();
    EXPECT_EQ(app.ui.LastMessage(), "Score may not be more than 30.");
    EXPECT_NE(dlg.result(), QDialog::Accepted); // stays open on the score

    d.additionalImages = true;
    // With additional images, the scoring widgets are disabled while the title and the flag stay
    // editable.
    TfrmEntry locked(*app.ctx, d, app.main.get());
    for (QWidget* w : std::initializer_list<QWidget*>{locked.edtScore, locked.edtVotes, locked.cmbPos,
                                                      locked.cmbAward, locked.edtComment, locked.edtJudge})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(locked.edtTitle->isEnabled());
    EXPECT_TRUE(locked.chkFlagged->isEnabled());
}
} // namespace
