/*
 * Adds the entries page's record buttons, its month-judge controls and the grid's data-capture
 * mode. Each record button runs its operation through RunExclusive. It first moves the entries
 * table to the grid's current row with GridCursor, then refilters the list and selects the table's
 * current record again. DataCaptureMode turns the grid into a sheet edited cell by cell: it
 * disables the main window's other controls, lets only the data-capture fields be edited, and uses
 * the main window's StopTabChange flag as its on/off state. Stopping commits any open cell editor
 * and asks StopDataCapture whether capture may end. Only when it may does it restore the grid and
 * the disabled controls.
 */
#include "ui/main/EntryEditActions.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "core/ListFilters.h"
#include "db/FieldNames.h"
#include "intake/EntryDelete.h"
#include "intake/EntryEdit.h"
#include "intake/MonthJudgeUpdate.h"
#include "scoring/DataCapture.h"
#include "ui/FlowLayout.h"
#include "ui/TableModel.h"
#include "ui/dialogs/TfrmBulkScore.h"
#include "ui/dialogs/TfrmEntry.h"
#include "ui/main/EntriesPage.h"
#include "ui/main/MembersPage.h"
#include "ui/main/TfrmMain.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>

namespace {
// Creates a named button with a tool tip, owned by owner, and appends it to bar.
QPushButton* AddButton(QLayout* bar, QWidget* owner, const QString& caption, const char* name,
                       const QString& hint) {
    auto* b = new QPushButton(caption, owner);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    bar->addWidget(b);
    return b;
}

// The grid's current row becomes the table's current entry, and back.
class GridCursor {
public:
    GridCursor(AppContext& ctx, QTableView* grid) : ctx_(ctx), grid_(grid) {}
    // Reads grid row n as table record n. An invalid index, an undefined table or a row past the
    // record count leaves the table where it is.
    void ToTable() const {
        Table& e = ctx_.db.entries;
        const QModelIndex at = grid_->currentIndex();
        if (e.IsDefined() && at.isValid() && at.row() < e.RecordCount())
            e.MoveTo(at.row());
    }
    // Selects the grid row with the table's record number. It does nothing on an undefined or
    // empty table or a negative record number.
    void ToGrid() const {
        const Table& e = ctx_.db.entries;
        if (e.IsDefined() && e.RecordCount() > 0 && e.RecNo() >= 0)
            grid_->selectRow(e.RecNo());
    }

private:
    AppContext& ctx_;
    QTableView* grid_;
};

// The grid's data-capture mode: only the grid and its button stay usable, and only the Score, Pos and
// Votes cells take typing.
class DataCaptureMode : public QObject {
public:
    // The button is the parent, so the mode object is deleted along with the button.
    DataCaptureMode(AppContext& ctx, TfrmMain& main, QTableView* grid, QPushButton* button)
        : QObject(button), ctx_(ctx), main_(main), grid_(grid), button_(button) {}

    // StopTabChange doubles as the mode flag: it is true from a successful Start until a
    // successful Stop.
    void Toggle() {
        if (main_.StopTabChange)
            Stop();
        else
            Start();
    }

private:
    // StartDataCapture can refuse; in that case nothing on screen changes.
    void Start() {
        main_.CloseSplashScreen();
        if (!StartDataCapture(ctx_))
            return;
        main_.StopTabChange = true;
        // Single cells are selected so the cursor moves cell by cell while the user types.
        grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
        // Only the word changes, so "Data Capture Start" becomes "Data Capture Stop" and the rest
        // of the caption stays.
        button_->setText(button_->text().replace(QStringLiteral("Start"), QStringLiteral("Stop")));
        disabled_.clear();
        // Walks every widget of the main window and disables each enabled control except the grid,
        // this button and the grid's own children, such as its cell editors.
        for (QWidget* w : main_.findChildren<QWidget*>()) {
            // The labels that filter on a click count as controls too.
            static const QStringList clickableLabels{QStringLiteral("lblMember"), QStringLiteral("lblJudge"),
                                                     QStringLiteral("lblRatingAll")};
            const bool control = clickableLabels.contains(w->objectName()) ||
                                 qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                                 qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                                 qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTabBar*>(w);
            // Already disabled widgets are skipped, so Stop does not enable anything that was off
            // before capture began.
            if (!control || w == grid_ || w == button_ || !w->isEnabled() || grid_->isAncestorOf(w))
                continue;
            w->setEnabled(false);
            // Kept as QPointer, so a widget deleted during capture is skipped on restore.
            disabled_.append(w);
        }
        // Through the model, only fields that DataCaptureField accepts become editable.
        if (auto* model = qobject_cast<TableModel*>(grid_->model()))
            model->editable = [](const QString& field) { return DataCaptureField(field); };
        // Moving onto a cell or pressing a key opens the editor at once, so values can be typed
        // straight through the grid.
        grid_->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                               QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
        grid_->viewport()->update();
        grid_->setFocus();
    }

    void Stop() {
        // A cell still being typed in (the button reached by its accelerator) counts too.
        QWidget* editor = QApplication::focusWidget();
        // A cell editor is a child of the grid's viewport. Its value is committed through the
        // view's commitData slot, which is called via the meta-object because that slot is
        // protected.
        if (editor && editor->parentWidget() == grid_->viewport())
            QMetaObject::invokeMethod(grid_, "commitData", Q_ARG(QWidget*, editor));
        // StopDataCapture can keep capture running. The grid is repainted either way so the
        // committed value shows, but nothing else is restored.
        const DataCaptureStop r = StopDataCapture(ctx_);
        grid_->viewport()->update();
        if (!r.stopped)
            return;
        if (auto* model = qobject_cast<TableModel*>(grid_->model()))
            model->editable = nullptr;
        grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
        button_->setText(button_->text().replace(QStringLiteral("Stop"), QStringLiteral("Start")));
        // Re-enables only the widgets this mode disabled that still exist.
        for (const QPointer<QWidget>& w : disabled_)
            if (w)
                w->setEnabled(true);
        disabled_.clear();
        main_.StopTabChange = false;
        main_.entriesPage()->Refresh();
        main_.EnableCtrls();
    }

    AppContext& ctx_;
    TfrmMain& main_;
    QTableView* grid_;
    QPushButton* button_;
    QList<QPointer<QWidget>> disabled_;
};
} // namespace

void AddEntryEditActions(AppContext& ctx, TfrmMain& main) {
    EntriesPage* entries = main.entriesPage();
    MembersPage* members = main.membersPage();
    auto* grid = entries->findChild<QTableView*>(QStringLiteral("grdEntries"));
    auto* edtJudge = entries->findChild<QLineEdit*>(QStringLiteral("edtJudge"));
    // Without the grid or the judge name box, no button or judge control is added at all.
    if (!grid || !edtJudge)
        return;
    edtJudge->setMaxLength(kEntryJudgeMax);
    // Each lambda gets a copy of the cursor, which holds only the context reference and the grid
    // pointer.
    const GridCursor cursor(ctx, grid);
    // Runs after each change: it refilters the list, then selects the table's current record in
    // the grid again.
    auto afterChange = [entries, cursor] {
        entries->ShowFilterResults();
        cursor.ToGrid();
    };

    auto* bar = new FlowLayout;
    // The bar joins the page only when the page's layout is a box layout.
    if (auto* box = qobject_cast<QBoxLayout*>(entries->layout()))
        box->addLayout(bar);

    // The table is moved to the grid's row first, so EditEntry works on the entry the user
    // selected.
    auto edit = [&ctx, entries, cursor, afterChange] {
        cursor.ToTable();
        EditEntry(ctx, EntryDialog(ctx, entries->window()));
        afterChange();
    };
    QObject::connect(
        AddButton(bar, entries, QStringLiteral("View/Edit"), "btnEditEntry",
                  QStringLiteral("View or edit the selected entry (or Ctrl + double-click it).")),
        &QPushButton::clicked, entries, [&ctx, edit] { RunExclusive(ctx.ui, edit); });
    // Ctrl plus activation opens the editor as well, but not while data capture is on.
    QObject::connect(entries, &EntriesPage::EntryActivated, entries, [&ctx, &main, edit](int) {
        if (!main.StopTabChange && QApplication::keyboardModifiers().testFlag(Qt::ControlModifier))
            RunExclusive(ctx.ui, edit);
    });
    QObject::connect(AddButton(bar, entries, QStringLiteral("Delete"), "btnDelEntry",
                               QStringLiteral("Delete the selected entry (its image file stays).")),
                     &QPushButton::clicked, entries, [&ctx, members, cursor, afterChange] {
                         RunExclusive(ctx.ui, [&] {
                             cursor.ToTable();
                             // The members page's camera pick-list is refilled after each
                             // deletion, before the entries list.
                             DeleteEntry(ctx);
                             members->FillCameraPickList();
                             afterChange();
                         });
                     });
    QObject::connect(AddButton(bar, entries, QStringLiteral("Delete Entries"), "btnDelMonthEntries",
                               QStringLiteral("Delete all the entries of the selected month (the image files "
                                              "stay).")),
                     &QPushButton::clicked, entries, [&ctx, members, afterChange] {
                         RunExclusive(ctx.ui, [&] {
                             // Works on the whole selected month, so no grid row is moved to the
                             // table first.
                             DeleteMonthEntries(ctx);
                             members->FillCameraPickList();
                             afterChange();
                         });
                     });
    QObject::connect(
        AddButton(bar, entries, QStringLiteral("Score"), "btnBulkScore",
                  QStringLiteral("Capture Scores for multiple judges one after the other without viewing the "
                                 "images.")),
        &QPushButton::clicked, entries, [&ctx, &main, entries, cursor, afterChange] {
            RunExclusive(ctx.ui, [&] {
                main.CloseSplashScreen();
                cursor.ToTable();
                // BulkScoreCanOpen decides whether the dialog opens at all; on a refusal nothing
                // is refreshed.
                if (!BulkScoreCanOpen(ctx))
                    return;
                TfrmBulkScore dlg(ctx, entries->window());
                // As the dialog moves from entry to entry, it reports its position text. The page
                // shows that text and the grid follows the table's current record.
                dlg.onPosition = [entries, cursor](const QString& position) {
                    entries->ShowCountText(position);
                    cursor.ToGrid();
                };
                dlg.ShowEntry();
                dlg.exec();
                // After the modal dialog closes, the list is refiltered and the current record
                // selected again.
                afterChange();
            });
        });
    auto* capture =
        AddButton(bar, entries, QStringLiteral("Data Capture Start"), "btnCapScores",
                  QStringLiteral("Start/Stop Data-Capture mode.  Capture pre-event judged scores or "
                                 "update/capture votes and/or Winner Positions directly into the "
                                 "grid."));
    // The mode object is owned by the capture button, and the button's clicks switch it on and
    // off.
    auto* mode = new DataCaptureMode(ctx, main, grid, capture);
    QObject::connect(capture, &QPushButton::clicked, mode, [mode] { mode->Toggle(); });

    // The month's judge, beside the judge name box.
    if (QLayout* row = RowHolding(entries->layout(), edtJudge)) {
        // The two new controls go straight after the judge name box, in the same row.
        const int at = row->indexOf(edtJudge);
        auto* chkRemove = new QCheckBox(QStringLiteral("Remove"), entries);
        chkRemove->setObjectName(QStringLiteral("chkRemoveJudge"));
        chkRemove->setToolTip(QStringLiteral("Remove the Judge from all the entries of the month."));
        auto* update = new QPushButton(QStringLiteral("Add/Update/Remove Judge"), entries);
        update->setObjectName(QStringLiteral("btnUpdateJudge"));
        update->setToolTip(QStringLiteral("Set the Judge of all the entries of the month."));
        InsertIntoRow(row, at + 1, chkRemove);
        InsertIntoRow(row, at + 2, update);
        // The name box is disabled while Remove is ticked.
        QObject::connect(chkRemove, &QCheckBox::toggled, edtJudge,
                         [edtJudge](bool on) { edtJudge->setEnabled(!on); });
        QObject::connect(update, &QPushButton::clicked, entries, [&ctx, edtJudge, chkRemove, afterChange] {
            RunExclusive(ctx.ui, [&] {
                // UpdateMonthJudge gets the typed name and the Remove flag. The list is refiltered
                // whatever the outcome.
                const MonthJudgeOutcome r = UpdateMonthJudge(ctx, edtJudge->text(), chkRemove->isChecked());
                afterChange();
                // A NoName outcome sends the focus back to the name box.
                if (r == MonthJudgeOutcome::NoName)
                    edtJudge->setFocus();
            });
        });
    }
}
