/*
 * Lays out the inter-club dialog in three bands. The first is a group box with the two format
 * strings, the category indicator and the club list. The second is a row of folder actions with
 * their lower-case check boxes. The third is a file grid with a count label. Edits stay in the
 * widgets until TakeFields copies them into the shared settings; that happens before Save Settings
 * writes them and before each folder action. Run wraps every InterclubFolder action: it disables
 * the group box while the action runs, remembers the two check boxes, then redraws the grid from
 * folder_.Rows(). Adding or removing a club changes only the list widget.
 */
#include "ui/dialogs/TfrmInterclub.h"

#include "admin/CategoryForm.h"
#include "core/AppContext.h"
#include "core/SettingsFile.h"
#include "interchange/InterclubNames.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace {
// A default-constructed Settings supplies the values that the two Load Default buttons put back.
const Settings kDefaults{};

QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}
} // namespace

TfrmInterclub::TfrmInterclub(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx), folder_(ctx) {
    setObjectName(QStringLiteral("frmInterclub"));
    setWindowTitle(QStringLiteral("Inter-club"));
    const Settings& s = ctx.settings;

    grpFormats_ = new QGroupBox(QStringLiteral("Formats and clubs"), this);
    auto* form = new QFormLayout;
    // The stored format is shown upper-cased, and the textEdited handler below keeps it upper case
    // while the user types.
    edtIntClubEntryFormatStr = new QLineEdit(s.InterclubEntryFormatString.toUpper(), grpFormats_);
    edtIntClubEntryFormatStr->setObjectName(QStringLiteral("edtIntClubEntryFormatStr"));
    // textEdited fires only for user edits, not for setText, so the setText inside this handler
    // does not re-enter it. The cursor position is saved and restored because setText moves the
    // cursor to the end.
    connect(edtIntClubEntryFormatStr, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int at = edtIntClubEntryFormatStr->cursorPosition();
        edtIntClubEntryFormatStr->setText(t.toUpper());
        edtIntClubEntryFormatStr->setCursorPosition(at);
    });
    auto* loadIc = Button(QStringLiteral("Load Default"), "btnLoadDefaultIC", grpFormats_);
    connect(loadIc, &QPushButton::clicked, this,
            [this] { edtIntClubEntryFormatStr->setText(kDefaults.InterclubEntryFormatString); });
    auto* icRow = new QHBoxLayout;
    icRow->addWidget(edtIntClubEntryFormatStr, 1);
    icRow->addWidget(loadIc);
    form->addRow(QStringLiteral("Inter-club format:"), icRow);

    edtArvelleEntryFormatStr = new QLineEdit(s.ArvelleEntryFormatString, grpFormats_);
    edtArvelleEntryFormatStr->setObjectName(QStringLiteral("edtArvelleEntryFormatStr"));
    auto* loadOwn = Button(QStringLiteral("Load Default"), "btnLoadDefaultOwn", grpFormats_);
    connect(loadOwn, &QPushButton::clicked, this,
            [this] { edtArvelleEntryFormatStr->setText(kDefaults.ArvelleEntryFormatString); });
    auto* ownRow = new QHBoxLayout;
    ownRow->addWidget(edtArvelleEntryFormatStr, 1);
    ownRow->addWidget(loadOwn);
    form->addRow(QStringLiteral("Entry format:"), ownRow);

    cmbCategoryIndicator = new QComboBox(grpFormats_);
    cmbCategoryIndicator->setObjectName(QStringLiteral("cmbCategoryIndicator"));
    cmbCategoryIndicator->addItems(HotkeyList(ctx.db.categories));
    // findText returns -1 when the stored indicator, trimmed and upper-cased, is not among the
    // hotkeys; the combo then has no current item.
    cmbCategoryIndicator->setCurrentIndex(
        cmbCategoryIndicator->findText(s.CategoryIndicator.trimmed().toUpper()));
    form->addRow(QStringLiteral("Category indicator:"), cmbCategoryIndicator);

    lstClubs = new QListWidget(grpFormats_);
    lstClubs->setObjectName(QStringLiteral("lstClubs"));
    // A negative ClubCount makes the list start from DefaultClubs instead of the stored Clubs.
    lstClubs->addItems(s.ClubCount < 0 ? DefaultClubs() : s.Clubs);
    lstClubs->setMinimumHeight(120);
    auto* clubButtons = new QVBoxLayout;
    auto* add = Button(QStringLiteral("Add Club"), "btnAddClub", grpFormats_);
    auto* remove = Button(QStringLiteral("Remove Club"), "btnRemoveClub", grpFormats_);
    auto* save = Button(QStringLiteral("Save Settings"), "btnSaveICSettings", grpFormats_);
    connect(add, &QPushButton::clicked, this, &TfrmInterclub::AddClubClick);
    connect(remove, &QPushButton::clicked, this, &TfrmInterclub::RemoveClubClick);
    // The fields are taken first so that the save writes what is on screen.
    connect(save, &QPushButton::clicked, this, [this] {
        TakeFields();
        SaveInterclubSettings(ctx_);
    });
    clubButtons->addWidget(add);
    clubButtons->addWidget(remove);
    clubButtons->addStretch(1);
    clubButtons->addWidget(save);
    auto* clubRow = new QHBoxLayout;
    clubRow->addWidget(lstClubs, 1);
    clubRow->addLayout(clubButtons);
    form->addRow(QStringLiteral("Clubs:"), clubRow);
    grpFormats_->setLayout(form);

    chkLowerCaseBrowse = new QCheckBox(QStringLiteral("Convert to Lower Case"), this);
    chkLowerCaseBrowse->setObjectName(QStringLiteral("chkLowerCaseBrowse"));
    chkLowerCaseBrowse->setChecked(s.ConvertLowerCaseBrowse);
    chkLowerCaseReFormat = new QCheckBox(QStringLiteral("Convert to Lower Case"), this);
    chkLowerCaseReFormat->setObjectName(QStringLiteral("chkLowerCaseReFormat"));
    chkLowerCaseReFormat->setChecked(s.ConvertLowerCaseReFormat);

    auto* browse = Button(QStringLiteral("Browse for Entries"), "btnBrowseIC", this);
    auto* reformat = Button(QStringLiteral("Re-format Entries"), "btnReformatIC", this);
    auto* rename = Button(QStringLiteral("Rename Entries"), "btnRenameIC", this);
    auto* exportCsv = Button(QStringLiteral("Export to .csv"), "btnExportIC", this);
    auto* close = Button(QStringLiteral("Close"), "btnCloseIC", this);
    // Every folder action goes through Run, so settings are taken from the fields first and the
    // grid is refreshed afterwards.
    connect(browse, &QPushButton::clicked, this, [this] { Run([this] { folder_.Browse(); }); });
    connect(reformat, &QPushButton::clicked, this, [this] { Run([this] { folder_.Reformat(); }); });
    connect(rename, &QPushButton::clicked, this, [this] { Run([this] { folder_.Rename(); }); });
    connect(exportCsv, &QPushButton::clicked, this, [this] { Run([this] { folder_.Export(); }); });
    // Close only accepts the dialog. Edits reach the settings only if an action or Save Settings
    // ran TakeFields.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* actions = new QHBoxLayout;
    actions->addWidget(browse);
    actions->addWidget(chkLowerCaseBrowse);
    actions->addSpacing(12);
    actions->addWidget(reformat);
    actions->addWidget(chkLowerCaseReFormat);
    actions->addSpacing(12);
    actions->addWidget(rename);
    actions->addWidget(exportCsv);
    actions->addStretch(1);

    grdFiles = new QTableWidget(0, 3, this);
    grdFiles->setObjectName(QStringLiteral("grdFiles"));
    grdFiles->setHorizontalHeaderLabels({QStringLiteral("Original Filename"),
                                         QStringLiteral("Re-formatted Filename"), QStringLiteral("Status")});
    grdFiles->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The grid is display-only and selects whole rows.
    grdFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFiles->verticalHeader()->hide();
    // The count label starts with folder_'s text before any browse has happened.
    lblCount = new QLabel(folder_.CountText(), this);
    lblCount->setObjectName(QStringLiteral("lblICCount"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblCount);
    bottom->addStretch(1);
    bottom->addWidget(close);

    auto* col = new QVBoxLayout(this);
    col->addWidget(grpFormats_);
    col->addLayout(actions);
    col->addWidget(grdFiles, 1);
    col->addLayout(bottom);
    resize(900, 640);
}

void TfrmInterclub::TakeFields() {
    Settings& s = ctx_.settings;
    // Format strings are trimmed. The indicator is taken as displayed, which is empty when no item
    // is current.
    s.InterclubEntryFormatString = edtIntClubEntryFormatStr->text().trimmed();
    s.ArvelleEntryFormatString = edtArvelleEntryFormatStr->text().trimmed();
    s.CategoryIndicator = cmbCategoryIndicator->currentText();
    s.ConvertLowerCaseBrowse = chkLowerCaseBrowse->isChecked();
    s.ConvertLowerCaseReFormat = chkLowerCaseReFormat->isChecked();
    s.Clubs.clear();
    for (int i = 0; i < lstClubs->count(); ++i)
        s.Clubs << lstClubs->item(i)->text().trimmed();
    // ClubCount is set from the list size, so it is never negative after a take, and the next
    // opening uses Clubs rather than the defaults.
    s.ClubCount = int(s.Clubs.size());
}

template <class F> void TfrmInterclub::Run(F action) {
    TakeFields();
    // The format and club controls are disabled while the action runs, then enabled again.
    grpFormats_->setEnabled(false);
    action();
    grpFormats_->setEnabled(true);
    // The two boxes are remembered by the actions that read them.
    RememberSetting(ctx_, &Settings::ConvertLowerCaseBrowse, chkLowerCaseBrowse->isChecked());
    RememberSetting(ctx_, &Settings::ConvertLowerCaseReFormat, chkLowerCaseReFormat->isChecked());
    // The grid and count are redrawn after every action, whatever it did.
    ShowRows();
}

void TfrmInterclub::ShowRows() {
    const QList<InterclubRow>& rows = folder_.Rows();
    // setRowCount drops any extra rows left from a longer earlier result; setItem replaces the
    // cells of the remaining ones.
    grdFiles->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        grdFiles->setItem(i, 0, new QTableWidgetItem(rows[i].original));
        grdFiles->setItem(i, 1, new QTableWidgetItem(rows[i].reformatted));
        grdFiles->setItem(i, 2, new QTableWidgetItem(rows[i].status));
    }
    lblCount->setText(folder_.CountText());
}

void TfrmInterclub::AddClubClick() {
    QString name;
    // Cancelling either prompt leaves the list unchanged.
    if (!ctx_.ui.InputQuery(QStringLiteral("Please enter a Name for the Club"), QStringLiteral("Name:"),
                            name))
        return;
    QString id;
    // The second prompt asks for the identifier but reuses the "Name:" label.
    if (!ctx_.ui.InputQuery(QStringLiteral("Please enter an Identifier for the Photographic Club"),
                            QStringLiteral("Name:"), id))
        return;
    // AddClub works on a copy of the item texts. The widget is rebuilt from that copy only when
    // the result is Added.
    QStringList clubs;
    for (int i = 0; i < lstClubs->count(); ++i)
        clubs << lstClubs->item(i)->text();
    const AddClubResult r = AddClub(clubs, name, id);
    if (r == AddClubResult::Added) {
        lstClubs->clear();
        lstClubs->addItems(clubs);
    } else if (r != AddClubResult::Empty) {
        ctx_.ui.ShowMessage(AddClubMessage(r));
    }
}

void TfrmInterclub::RemoveClubClick() {
    QListWidgetItem* item = lstClubs->currentItem();
    // A current item can exist without being selected, so both conditions are checked before
    // anything is removed.
    if (!item || !item->isSelected()) {
        ctx_.ui.ShowMessage(QStringLiteral("No Club selected"));
        return;
    }
    const QString text = item->text();
    // No is the default button, so the item is removed only on an explicit Yes. takeItem hands the
    // item back, so the delete frees it.
    if (ctx_.ui.AskYesNo(QStringLiteral("Are you sure you want to delete \"") + ClubName(text) +
                             QStringLiteral(" (") + ClubId(text) +
                             QStringLiteral(")\" from the list of Photographic Clubs?"),
                         QStringLiteral("Confirm Deletion"), MsgButton::No))
        delete lstClubs->takeItem(lstClubs->row(item));
}
