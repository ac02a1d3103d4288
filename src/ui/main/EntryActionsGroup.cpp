/*
 * Builds the "Additional Entry Actions" group box. It holds pick-lists for award, score and
 * position ranges and a category, a choice of flag, un-flag, copy or view, and per-level
 * "Individual folders" boxes that only the copy action shows. The pick-lists are filled at
 * construction and again each time the group is shown, and they keep the user's choices where
 * those items still exist. Execute gathers the list indexes, the category and the Reports group's
 * shared selection into one criteria value, then hands it to the reports code with the chosen
 * action and folder levels. AddEntryActionsGroup places the group on the entry options page, just
 * after the Reports group.
 */
#include "ui/main/EntryActionsGroup.h"

#include "admin/CategoryLists.h"
#include "core/AppContext.h"
#include "core/BusyState.h"
#include "reports/EntryActions.h"
#include "ui/main/EntriesPage.h"
#include "ui/main/ReportCriteriaBox.h"
#include "ui/main/ReportsGroup.h"
#include "ui/main/TfrmMain.h"
#include "ui/settings/EntryOptionsPage.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Creates an empty pick-list owned by parent, named so it can be found by object name.
QComboBox* Pick(const char* name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}
QCheckBox* IndividualFolders(const char* name, QWidget* parent) {
    auto* c = new QCheckBox(QStringLiteral("Individual folders"), parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}
} // namespace

EntryActionsGroup::EntryActionsGroup(AppContext& ctx, ReportCriteriaBox& shared, QWidget* parent)
    : QGroupBox(QStringLiteral("Additional Entry Actions"), parent), ctx_(ctx), shared_(shared) {
    setObjectName(QStringLiteral("grpAddActions"));
    cmbAwardStart = Pick("cmbAwardStart", this);
    cmbAwardEnd = Pick("cmbAwardEnd", this);
    cmbScoreStart = Pick("cmbScoreStart", this);
    cmbScoreEnd = Pick("cmbScoreEnd", this);
    cmbStartPos = Pick("cmbStartPos", this);
    cmbEndPos = Pick("cmbEndPos", this);
    cmbCategories = Pick("cmbCategories", this);
    chkExcludeFlagged = new QCheckBox(QStringLiteral("Exclude Flagged"), this);
    chkExcludeFlagged->setObjectName(QStringLiteral("chkExcludeFlagged"));
    radAddActFlag = new QRadioButton(QStringLiteral("Flag entries"), this);
    radAddActUnFlag = new QRadioButton(QStringLiteral("Un-Flag entries"), this);
    radAddActCopy = new QRadioButton(QStringLiteral("Copy images"), this);
    radAddActView = new QRadioButton(QStringLiteral("View images"), this);
    radAddActFlag->setObjectName(QStringLiteral("radAddActFlag"));
    radAddActUnFlag->setObjectName(QStringLiteral("radAddActUnFlag"));
    radAddActCopy->setObjectName(QStringLiteral("radAddActCopy"));
    radAddActView->setObjectName(QStringLiteral("radAddActView"));
    radAddActFlag->setChecked(true);
    chkIndAward = IndividualFolders("chkIndAward", this);
    chkIndScore = IndividualFolders("chkIndScore", this);
    chkIndPos = IndividualFolders("chkIndPos", this);
    chkIndCat = IndividualFolders("chkIndCat", this);
    btnExecAction = new QPushButton(QStringLiteral("Execute"), this);
    btnExecAction->setObjectName(QStringLiteral("btnExecAction"));

    auto* grid = new QGridLayout;
    // Lays out one criteria row: the label goes in column 0 and the start list in column 1. When
    // there is an end list, "to" goes in column 2 and the end list in column 3. The folder box
    // goes in column 4.
    auto row = [&](int r, const QString& label, QComboBox* from, QComboBox* to, QCheckBox* folders) {
        grid->addWidget(new QLabel(label, this), r, 0);
        grid->addWidget(from, r, 1);
        if (to) {
            grid->addWidget(new QLabel(QStringLiteral("to"), this), r, 2);
            grid->addWidget(to, r, 3);
        }
        grid->addWidget(folders, r, 4);
    };
    row(0, QStringLiteral("Award:"), cmbAwardStart, cmbAwardEnd, chkIndAward);
    row(1, QStringLiteral("Score:"), cmbScoreStart, cmbScoreEnd, chkIndScore);
    row(2, QStringLiteral("Position:"), cmbStartPos, cmbEndPos, chkIndPos);
    row(3, QStringLiteral("Category:"), cmbCategories, nullptr, chkIndCat);
    // The category list has no end item, so it is placed again to span columns 1 to 3, the width
    // that start, "to" and end take in the rows above.
    grid->addWidget(cmbCategories, 3, 1, 1, 3);
    grid->setColumnStretch(5, 1); // the pick-lists keep their width; the space goes right
    auto* actions = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(radAddActFlag), static_cast<QWidget*>(radAddActUnFlag),
                       static_cast<QWidget*>(radAddActCopy), static_cast<QWidget*>(radAddActView),
                       static_cast<QWidget*>(chkExcludeFlagged)})
        actions->addWidget(w);
    actions->addWidget(btnExecAction);
    auto* outer = new QHBoxLayout(this);
    outer->addLayout(grid, 1);
    outer->addLayout(actions);

    // Any radio that turns on re-runs the visibility and caption update, so the folder boxes and
    // the button caption follow the chosen action.
    for (QRadioButton* r : {radAddActFlag, radAddActUnFlag, radAddActCopy, radAddActView})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                radAddActCopyClick();
        });
    // Execute runs through RunExclusive with the shared UI state, like the main window's other
    // operations.
    connect(btnExecAction, &QPushButton::clicked, this,
            [this] { RunExclusive(ctx_.ui, [this] { btnExecActionClick(); }); });
    FillPickLists();
    // The Flag radio was checked before these connections existed, so its toggled signal was never
    // seen. This call sets the first state: folder boxes hidden and the caption "Execute".
    radAddActCopyClick();
}

// Rebuilds the lists from current data while keeping the user's choices. Each range list has a
// blank item at index 0, so an item's index equals the value it stands for: awards from
// AwardStrings index 1 on, scores 1 to MaxScore, positions 1 to 3. btnExecActionClick sends these
// indexes unchanged.
void EntryActionsGroup::FillPickLists() {
    // The texts are read before clear(), which would lose them.
    const QString awardFrom = cmbAwardStart->currentText(), awardTo = cmbAwardEnd->currentText();
    const QString category = cmbCategories->currentText();
    QStringList awards{QString()};
    awards += ctx_.awards.AwardStrings.mid(1);
    for (QComboBox* c : {cmbAwardStart, cmbAwardEnd}) {
        c->clear();
        c->addItems(awards);
    }
    // On a non-editable list, setCurrentText only changes the selection when the text matches an
    // item. An award that has gone leaves the blank item chosen after addItems.
    cmbAwardStart->setCurrentText(awardFrom);
    cmbAwardEnd->setCurrentText(awardTo);
    // Score lists are rebuilt only when their size no longer fits the maximum score, so a chosen
    // score survives a show. For example, MaxScore 20 needs 21 items (blank plus 1 to 20), and
    // "20" sits at index 20.
    if (cmbScoreStart->count() != ctx_.settings.MaxScore + 1) {
        QStringList scores{QString()};
        for (int s = 1; s <= ctx_.settings.MaxScore; ++s)
            scores << QString::number(s);
        for (QComboBox* c : {cmbScoreStart, cmbScoreEnd}) {
            c->clear();
            c->addItems(scores);
        }
    }
    // The position lists never change, so they are filled only once.
    if (cmbStartPos->count() == 0)
        for (QComboBox* c : {cmbStartPos, cmbEndPos})
            c->addItems({QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    cmbCategories->clear();
    cmbCategories->addItem(QStringLiteral("<Any Category>"));
    cmbCategories->addItems(CategoryNames(ctx_));
    // A category that no longer exists falls back to "<Any Category>" at index 0.
    const int at = cmbCategories->findText(category);
    cmbCategories->setCurrentIndex(at < 0 ? 0 : at);
}

void EntryActionsGroup::showEvent(QShowEvent* event) {
    QGroupBox::showEvent(event);
    FillPickLists(); // awards and categories may have changed meanwhile
}

void EntryActionsGroup::radAddActCopyClick() {
    const bool copy = radAddActCopy->isChecked();
    for (QCheckBox* c : {chkIndAward, chkIndScore, chkIndPos, chkIndCat})
        c->setVisible(copy);
    // The View action shows the caption "Apply Filter"; every other action shows "Execute".
    btnExecAction->setText(radAddActView->isChecked() ? QStringLiteral("Apply Filter")
                                                      : QStringLiteral("Execute"));
}

void EntryActionsGroup::btnExecActionClick() {
    EntryActionCriteria c;
    c.selection = shared_.Selection();
    c.awardFrom = cmbAwardStart->currentIndex();
    c.awardTo = cmbAwardEnd->currentIndex();
    c.scoreFrom = cmbScoreStart->currentIndex();
    c.scoreTo = cmbScoreEnd->currentIndex();
    c.posFrom = cmbStartPos->currentIndex();
    c.posTo = cmbEndPos->currentIndex();
    // Index 0 is "<Any Category>", which is sent as an empty category.
    c.category = cmbCategories->currentIndex() > 0 ? cmbCategories->currentText() : QString();
    c.excludeFlagged = chkExcludeFlagged->isChecked();
    // The first checked radio wins; when none of the first three is checked, the action is View.
    const EntryAction action = radAddActFlag->isChecked()     ? EntryAction::Flag
                               : radAddActUnFlag->isChecked() ? EntryAction::Unflag
                               : radAddActCopy->isChecked()   ? EntryAction::Copy
                                                              : EntryAction::View;
    const CopyLevels levels{chkIndAward->isChecked(), chkIndScore->isChecked(), chkIndPos->isChecked(),
                            chkIndCat->isChecked()};
    // The query's refusal text decides where the focus goes below. The action itself runs in
    // ExecEntryAction with the same criteria, action and folder levels.
    const EntryActionQuery q = BuildEntryActionQuery(ctx_, c);
    const EntryActionResult r = ExecEntryAction(ctx_, c, action, levels);
    // A refusal starting with "Award" or "Score" focuses that range's end list; any other refusal
    // focuses the end position list.
    if (!q.refusal.isEmpty()) {
        // The end item of the refused range takes the focus.
        if (q.refusal.startsWith(QLatin1String("Award")))
            cmbAwardEnd->setFocus();
        else if (q.refusal.startsWith(QLatin1String("Score")))
            cmbScoreEnd->setFocus();
        else
            cmbEndPos->setFocus();
    }
    (void)r;
    // The entries page shows the filtered list only when the group sits in a TfrmMain window.
    if (auto* main = qobject_cast<TfrmMain*>(window()))
        main->entriesPage()->ShowFilterResults();
}

EntryActionsGroup* AddEntryActionsGroup(AppContext& ctx, TfrmMain& main, ReportsGroup& reports) {
    EntryOptionsPage* page = main.entryOptionsPage();
    // The group takes the Reports group's criteria box as its shared period, member and rating
    // controls, and the entry options page as its parent.
    auto* group = new EntryActionsGroup(ctx, *reports.criteria, page);
    // If the Reports group is not in that box, indexOf gives -1 and the group goes first. Without
    // a groups box, the group stays a child of the page but outside any layout.
    if (QBoxLayout* box = page->Groups())
        box->insertWidget(box->indexOf(&reports) + 1, group);
    return group;
}
