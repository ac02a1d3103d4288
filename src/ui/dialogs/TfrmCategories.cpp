/*
 * Edits a CategoryForm in a modal dialog. The constructor copies the form into the widgets, caps
 * the lengths with CategoryLimits and locks the name and folder while editing. Execute runs the
 * dialog and, only on acceptance, writes Form() back to the caller. Form starts from the copy
 * taken at opening, so members with no widget pass through unchanged. OK runs ValidateCategoryForm
 * and, instead of closing, focuses the field it reports. LimitDescription enforces the description
 * limit as text is typed by restoring the last text that fitted.
 */
#include "ui/dialogs/TfrmCategories.h"

#include "core/AppContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// Takes lower-case text only, as the indicator is matched against lower-cased file names.
class LowerCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // The input is lower-cased in place and always accepted, so typing "JPG" shows "jpg".
    State validate(QString& input, int&) const override {
        input = input.toLower();
        return Acceptable;
    }
};

// The box is made without a parent; the form layout reparents it.
QCheckBox* Check(const QString& name, bool ticked) {
    auto* box = new QCheckBox;
    box->setObjectName(name);
    box->setChecked(ticked);
    return box;
}
} // namespace

TfrmCategories::TfrmCategories(AppContext& ctx, const CategoryForm& form, QWidget* parent)
    : QDialog(parent), ctx_(ctx), opened_(form) {
    setObjectName(QStringLiteral("frmCategories"));
    setWindowTitle(form.title);

    edtCatName = new QLineEdit(form.catName);
    edtCatName->setObjectName(QStringLiteral("edtCatName"));
    edtCatName->setMaxLength(CategoryLimits::CatName);
    // The name and the sub-folder can only be set when creating; while editing they are shown but
    // locked.
    edtCatName->setEnabled(!form.editing);

    memDesc = new QPlainTextEdit(form.desc);
    memDesc->setObjectName(QStringLiteral("memDesc"));
    memDesc->setTabChangesFocus(true);
    memDesc->setMinimumHeight(90);
    lastDesc_ = form.desc;
    // Every change to the description is checked against the stored length.
    connect(memDesc, &QPlainTextEdit::textChanged, this, &TfrmCategories::LimitDescription);

    edtFolder = new QLineEdit(form.folder);
    edtFolder->setObjectName(QStringLiteral("edtFolder"));
    edtFolder->setMaxLength(CategoryLimits::Folder);
    edtFolder->setEnabled(!form.editing);

    edtEntryIndicator = new QLineEdit(form.entryInd);
    edtEntryIndicator->setObjectName(QStringLiteral("edtEntryIndicator"));
    edtEntryIndicator->setMaxLength(CategoryLimits::EntryInd);
    edtEntryIndicator->setValidator(new LowerCaseValidator(edtEntryIndicator));
    edtEntryIndicator->setMaximumWidth(60);

    edtMaxComp = new QLineEdit(form.maxComp);
    edtMaxComp->setObjectName(QStringLiteral("edtMaxComp"));
    edtMaxComp->setMaxLength(CategoryLimits::MaxCompDigits);
    // Only digits are accepted, from none up to MaxCompDigits of them, so the field may be left
    // empty.
    edtMaxComp->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(CategoryLimits::MaxCompDigits)), edtMaxComp));
    edtMaxComp->setMaximumWidth(60);

    cmbHotkey = new QComboBox;
    cmbHotkey->setObjectName(QStringLiteral("cmbHotkey"));
    cmbHotkey->addItems(form.hotkeys);
    // indexOf gives -1 when the hotkey is not in the list, which leaves the combo blank; Form then
    // returns an empty hotkey.
    cmbHotkey->setCurrentIndex(int(form.hotkeys.indexOf(form.hotkey)));
    cmbHotkey->setMaximumWidth(60);

    chkCompRequired = Check(QStringLiteral("chkCompRequired"), form.compReq);
    chkSubjectLinked = Check(QStringLiteral("chkSubjectLinked"), form.subjLink);
    chkMustBeScored = Check(QStringLiteral("chkMustBeScored"), form.mustScore);
    chkIncWebExp = Check(QStringLiteral("chkIncWebExp"), form.incWebExp);
    chkAnonymous = Check(QStringLiteral("chkAnonymous"), form.anonymous);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Category Name:"), edtCatName);
    fields->addRow(QStringLiteral("Description:"), memDesc);
    fields->addRow(QStringLiteral("Sub-folder Name:"), edtFolder);
    fields->addRow(QStringLiteral("Entry Indicator:"), edtEntryIndicator);
    fields->addRow(QStringLiteral("Maximum per Competition:"), edtMaxComp);
    fields->addRow(QStringLiteral("Hotkey:"), cmbHotkey);
    fields->addRow(QStringLiteral("Required in Competition:"), chkCompRequired);
    fields->addRow(QStringLiteral("Link to monthly subject:"), chkSubjectLinked);
    fields->addRow(QStringLiteral("Entries Must be Scored:"), chkMustBeScored);
    fields->addRow(QStringLiteral("Included in Web Export:"), chkIncWebExp);
    fields->addRow(QStringLiteral("Treat Anonymously:"), chkAnonymous);

    btnOK = new QPushButton(QStringLiteral("OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // As the default button, OK is pressed by Enter in the line edits, which runs the validating
    // accept.
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    connect(btnOK, &QPushButton::clicked, this, &TfrmCategories::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmCategories::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(460, sizeHint().height());
}

CategoryForm TfrmCategories::Form() const {
    // Starting from opened_ keeps form members that have no widget, such as the title and the
    // editing flag.
    CategoryForm form = opened_;
    form.catName = edtCatName->text();
    form.desc = memDesc->toPlainText();
    form.folder = edtFolder->text();
    form.entryInd = edtEntryIndicator->text();
    form.maxComp = edtMaxComp->text();
    // With no choice the result is an empty string, not the combo's text.
    form.hotkey = cmbHotkey->currentIndex() >= 0 ? cmbHotkey->currentText() : QString();
    form.compReq = chkCompRequired->isChecked();
    form.subjLink = chkSubjectLinked->isChecked();
    form.mustScore = chkMustBeScored->isChecked();
    form.incWebExp = chkIncWebExp->isChecked();
    form.anonymous = chkAnonymous->isChecked();
    return form;
}

// The description box takes no more than the field stores, line breaks counted as their "<BR>".
void TfrmCategories::LimitDescription() {
    const QString text = memDesc->toPlainText();
    // Each '\n' counts as four characters, itself plus three, so "ab\ncd" counts 5 + 3 = 8 against
    // the limit.
    if (text.size() + 3 * text.count(QLatin1Char('\n')) <= CategoryLimits::Desc) {
        lastDesc_ = text;
        return;
    }
    // The caret is moved back by the number of characters just added. For example, pasting 5
    // characters into 10 accepted ones with the caret ending at 12 gives 12 - 5 = 7, the start of
    // the paste.
    const int position = memDesc->textCursor().position() - int(text.size() - lastDesc_.size());
    // The blocker keeps setPlainText from calling LimitDescription again.
    QSignalBlocker block(memDesc);
    memDesc->setPlainText(lastDesc_);
    QTextCursor cursor = memDesc->textCursor();
    // The position is clamped to the restored text, from 0 to its length.
    cursor.setPosition(qBound(0, position, int(lastDesc_.size())));
    memDesc->setTextCursor(cursor);
}

void TfrmCategories::accept() {
    // Only None closes the dialog; any other result focuses the field it names and leaves the
    // dialog open.
    switch (ValidateCategoryForm(ctx_, Form())) {
    case CategoryField::None:
        QDialog::accept();
        return;
    case CategoryField::CatName:
        edtCatName->setFocus();
        return;
    case CategoryField::Desc:
        memDesc->setFocus();
        return;
    case CategoryField::Folder:
        edtFolder->setFocus();
        return;
    case CategoryField::EntryInd:
        edtEntryIndicator->setFocus();
        return;
    case CategoryField::MaxComp:
        edtMaxComp->setFocus();
        return;
    case CategoryField::Hotkey:
        cmbHotkey->setFocus();
        return;
    }
}

bool TfrmCategories::Execute(AppContext& ctx, CategoryForm& form, QWidget* parent) {
    // The caller's form is written only on Accepted, so Cancel or Escape leaves it untouched.
    TfrmCategories dlg(ctx, form, parent);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    form = dlg.Form();
    return true;
}
