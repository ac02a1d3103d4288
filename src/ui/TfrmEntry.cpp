/*
 * Shows one competition entry in a modal dialog, where some fields can be edited and the rest are
 * only shown. The constructor fills labels straight from the EntryDetail and fills the edit fields
 * from EntryEditValuesFrom(detail). Values collects the edited fields in the order EntryEditValues
 * expects. accept lets CheckEntryEdit decide whether to save, close, or keep the dialog open with
 * the cursor in a field. EntryDialog wraps all of this in a runner that returns the values, or
 * nothing when the dialog is cancelled.
 */
#include "ui/TfrmEntry.h"

#include "core/AppContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The label's text can be selected with the mouse but not edited, and the object name lets the
// widget be found by name.
QLabel* ValueLabel(const QString& text, const char* name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QLineEdit* Edit(const QString& text, int maxLength, const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    e->setText(text);
    return e;
}

// The length limit is the digit count and only digits are accepted; an empty field passes the
// pattern. With 3 digits, "123" fits but "12a" is refused.
QLineEdit* DigitsEdit(const QString& text, int digits, const char* name, QWidget* parent) {
    QLineEdit* e = Edit(text, digits, name, parent);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    e->setMaximumWidth(60);
    return e;
}
} // namespace

TfrmEntry::TfrmEntry(AppContext& ctx, const EntryDetail& detail, QWidget* parent)
    : QDialog(parent), ctx_(ctx), detail_(detail) {
    setObjectName(QStringLiteral("frmEntry"));
    setWindowTitle(QStringLiteral("View/Edit Entry"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    outer->addLayout(form);

    // v holds the starting text of every editable control; the read-only labels take their text
    // from detail itself.
    const EntryEditValues v = EntryEditValuesFrom(detail);
    form->addRow(QStringLiteral("Entry ID:"),
                 ValueLabel(QString::number(detail.entryId), "lblEntryID", this));
    form->addRow(QStringLiteral("Member:"), ValueLabel(detail.memberName, "lblMember", this));
    form->addRow(QStringLiteral("Month:"), ValueLabel(detail.month, "lblMonth", this));
    QLabel* file = ValueLabel(detail.fileName, "lblFileName", this);
    form->addRow(QStringLiteral("File Name:"), file);
    auto* location = new QHBoxLayout;
    QLabel* dir = ValueLabel(detail.location, "lblLocation", this);
    btnOpenLocation = new QPushButton(QStringLiteral("Open Location"), this);
    btnOpenLocation->setObjectName(QStringLiteral("btnOpenLocation"));
    btnOpenLocation->setToolTip(QStringLiteral("Open the entry's folder in the file browser."));
    btnOpenLocation->setAutoDefault(false);
    location->addWidget(dir, 1);
    location->addWidget(btnOpenLocation);
    form->addRow(QStringLiteral("Location:"), location);

    // The title's length limit comes from EntryTitleLimit applied to the stored title.
    edtTitle = Edit(v.title, EntryTitleLimit(detail.title), "edtTitle", this);
    form->addRow(QStringLiteral("Title:"), edtTitle);
    form->addRow(QStringLiteral("Category:"), ValueLabel(detail.category, "lblCategory", this));
    form->addRow(QStringLiteral("Dimensions:"), ValueLabel(detail.dimensions, "lblDimensions", this));
    QLabel* size = ValueLabel(detail.sizeKb, "lblSize", this);
    form->addRow(QStringLiteral("Size (KB):"), size);
    edtJudge = Edit(v.judge, kEntryJudgeMax, "edtJudge", this);
    form->addRow(QStringLiteral("Judge:"), edtJudge);
    edtScore = DigitsEdit(v.score, kEntryScoreDigits, "edtScore", this);
    form->addRow(QStringLiteral("Score:"), edtScore);
    edtVotes = DigitsEdit(v.votes, kEntryVotesDigits, "edtVotes", this);
    form->addRow(QStringLiteral("Votes:"), edtVotes);
    // The judges' marks row is added only when there are marks.
    if (!detail.judgeMarks.isEmpty())
        form->addRow(QStringLiteral("Judges' marks:"), ValueLabel(detail.judgeMarks, "lblJudgeMarks", this));
    cmbPos = new QComboBox(this);
    cmbPos->setObjectName(QStringLiteral("cmbPos"));
    // The empty first item stands for "no position".
    cmbPos->addItems({QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // A stored position that is not among the items is added at the end and selected: for a stored
    // "4" the items become "", 1, 2, 3, 4 and index 4 is current.
    const int pos = cmbPos->findText(v.position);
    if (pos < 0)
        cmbPos->addItem(v.position); // shown as stored; saving keeps it
    cmbPos->setCurrentIndex(pos < 0 ? cmbPos->count() - 1 : pos);
    cmbPos->setMaximumWidth(60);
    form->addRow(QStringLiteral("Position:"), cmbPos);
    cmbAward = new QComboBox(this);
    cmbAward->setObjectName(QStringLiteral("cmbAward"));
    cmbAward->addItems(detail.awardItems);
    // When the stored award is not in the list, findText gives -1, so the first item is selected.
    cmbAward->setCurrentIndex(qMax(0, cmbAward->findText(v.award)));
    form->addRow(QStringLiteral("Award:"), cmbAward);
    edtComment = Edit(v.comment, kEntryCommentMax, "edtComment", this);
    edtComment->setMinimumWidth(360);
    form->addRow(QStringLiteral("Comment:"), edtComment);
    chkFlagged = new QCheckBox(this);
    chkFlagged->setObjectName(QStringLiteral("chkFlagged"));
    chkFlagged->setChecked(v.flagged);
    form->addRow(QStringLiteral("Flagged:"), chkFlagged);
    form->addRow(QStringLiteral("Camera Make:"), ValueLabel(detail.camMake, "lblCamMake", this));
    form->addRow(QStringLiteral("Camera Model:"), ValueLabel(detail.camModel, "lblCamModel", this));

    auto* buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    outer->addWidget(buttons);
    // accepted goes to the overridden accept, so OK always runs the check before the dialog
    // closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmEntry::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmEntry::reject);

    // Apostrophes never reach a title.
    connect(edtTitle, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!text.contains(QLatin1Char('\'')))
            return;
        // The cursor moves back by the number of apostrophes before it: in "it's" with the cursor
        // at 4, one apostrophe lies to its left, so the cursor goes to 3.
        const int at =
            edtTitle->cursorPosition() - int(text.left(edtTitle->cursorPosition()).count(QLatin1Char('\'')));
        // setText does not emit textEdited, so replacing the text does not run this handler again.
        edtTitle->setText(EntryTitleAsTyped(text, edtTitle->maxLength()));
        edtTitle->setCursorPosition(at);
    });
    connect(btnOpenLocation, &QPushButton::clicked, this,
            [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(detail_.location)); });

    if (detail.additionalImages) {
        // For additional images only the title, the flagged box and the folder button stay usable;
        // score, votes, position, award, comment, judge and the file and size labels are disabled.
        for (QWidget* w : std::initializer_list<QWidget*>{edtScore, edtVotes, cmbPos, cmbAward, edtComment,
                                                          edtJudge, file, size})
            w->setEnabled(false);
    }
}

EntryEditValues TfrmEntry::Values() const {
    // The brace initialiser fills EntryEditValues in order, so this order must match its fields:
    // title, judge, score, votes, position, award, comment, flagged.
    return {edtTitle->text(),      edtJudge->text(),        edtScore->text(),   edtVotes->text(),
            cmbPos->currentText(), cmbAward->currentText(), edtComment->text(), chkFlagged->isChecked()};
}

void TfrmEntry::accept() {
    // Save closes the dialog as accepted and Close closes it as rejected; each Focus verdict keeps
    // the dialog open with the cursor in the named field.
    switch (CheckEntryEdit(ctx_, detail_, Values())) {
    case EntryEditVerdict::Save:
        QDialog::accept();
        return;
    case EntryEditVerdict::Close:
        reject();
        return;
    case EntryEditVerdict::FocusTitle:
        edtTitle->setFocus();
        return;
    case EntryEditVerdict::FocusScore:
        edtScore->setFocus();
        return;
    case EntryEditVerdict::FocusVotes:
        edtVotes->setFocus();
        return;
    }
}

EntryDialogRunner EntryDialog(AppContext& ctx, QWidget* parent) {
    // The runner keeps a reference to ctx, so the context must outlive the runner; each call
    // builds a new dialog on the stack.
    return [&ctx, parent](const EntryDetail& detail) -> std::optional<EntryEditValues> {
        TfrmEntry dlg(ctx, detail, parent);
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        // The values are read while the dialog still exists, after exec has returned.
        return dlg.Values();
    };
}
