/*
 * Builds a two-page modal dialog: page 0 offers three ways to begin and page 1 holds the new
 * club's form, and the page indices used below depend on the order they are added in the
 * constructor. Choose resets to page 0 and runs exec, returning the picked choice or Quit.
 * EditNewClub loads a NewClubForm into the widgets through ShowForm and runs page 1. Its OK goes
 * to OkClicked, which reads the widgets back with FormShown and validates the result with
 * CheckNewClubForm. The caller's form is overwritten only after a form that passes, and
 * ShowProgress disables the pages and pumps events while a long step runs.
 */
#include "ui/TfrmWelcome.h"

#include "admin/CategoryForm.h"
#include "core/AppContext.h"
#include "core/CompetitionMonth.h"

#include <QApplication>
#include <QCommandLinkButton>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Column indices of grdCategories; ColCount comes last, so it equals the number of columns.
enum Column { ColName, ColIndicator, ColHotkey, ColCount };

// A bold label at 1.4 times the default size, so a 9 pt font becomes 12.6 pt; adding it to a
// layout reparents it, so the caller need not delete it.
QLabel* Heading(const QString& text) {
    auto* label = new QLabel(text);
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    label->setFont(f);
    return label;
}
} // namespace

TfrmWelcome::TfrmWelcome(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmWelcome"));
    setWindowTitle(QStringLiteral("Welcome to Arvelle"));
    // Pages go in as index 0 (choices) and index 1 (club form); Choose, EditNewClub and
    // ShowProgress select them by these numbers.
    pages_ = new QStackedWidget(this);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(pages_);

    // The three ways on.
    auto* choices = new QWidget;
    auto* col = new QVBoxLayout(choices);
    col->addWidget(Heading(QStringLiteral("Welcome to Arvelle")));
    auto* intro =
        new QLabel(QStringLiteral("The work folder %1 holds no club yet. How would you like to begin?")
                       .arg(ctx_.workFolder));
    intro->setWordWrap(true);
    col->addWidget(intro);
    btnNewClub = new QCommandLinkButton(
        QStringLiteral("Start a new club"),
        QStringLiteral("Name your club, choose the categories to start with and the set subject of the first "
                       "month. Members are added on the \"Club Members\" page."));
    btnOpenFolder = new QCommandLinkButton(
        QStringLiteral("Open an existing club folder"),
        QStringLiteral(
            "Choose the folder your club's files are kept in. It opens at every start from now on."));
    btnDemo = new QCommandLinkButton(
        QStringLiteral("Rehearse with a demo month"),
        QStringLiteral(
            "A practice club in a folder of its own: twelve members and a month of entries drawn by "
            "the program, to try a whole competition evening first."));
    for (auto* b : {btnNewClub, btnOpenFolder, btnDemo})
        col->addWidget(b);
    // Stays hidden until ShowProgress gets a non-empty text.
    lblProgress = new QLabel;
    lblProgress->hide();
    col->addWidget(lblProgress);
    col->addStretch();
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close);
    col->addWidget(close);
    // Closing rejects, so exec does not return Accepted and Choose returns Quit.
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Each button gets its own slot, with the choice captured by value; choice_ is set before
    // accept(), so Choose reads it after exec returns Accepted.
    auto chooseWith = [this](WelcomeChoice choice) {
        return [this, choice] {
            choice_ = choice;
            accept();
        };
    };
    connect(btnNewClub, &QPushButton::clicked, this, chooseWith(WelcomeChoice::NewClub));
    connect(btnOpenFolder, &QPushButton::clicked, this, chooseWith(WelcomeChoice::OpenFolder));
    connect(btnDemo, &QPushButton::clicked, this, chooseWith(WelcomeChoice::Demo));
    pages_->addWidget(choices);

    // The new club's form.
    auto* club = new QWidget;
    auto* form = new QVBoxLayout(club);
    form->addWidget(Heading(QStringLiteral("Start a new club")));
    auto* fields = new QFormLayout;
    edtClubName = new QLineEdit;
    edtClubName->setMaxLength(kClubNameMaxLength);
    edtClubName->setPlaceholderText(QStringLiteral("e.g. Riverside Camera Club"));
    fields->addRow(QStringLiteral("Club's &Name:"), edtClubName);
    form->addLayout(fields);
    auto* catsLabel = new QLabel(
        QStringLiteral("&Categories to start with - tick those you want; the indicator starts each "
                       "entry's file name, the hotkey sets the category in the viewer "
                       "(any letter but %1):")
            .arg(kReservedHotkeys.split(QString(), Qt::SkipEmptyParts).join(QStringLiteral(", "))));
    catsLabel->setWordWrap(true);
    form->addWidget(catsLabel);
    // Starts with no rows; ShowForm sets the row count from the form each time.
    grdCategories = new QTableWidget(0, ColCount);
    grdCategories->setHorizontalHeaderLabels(
        {QStringLiteral("Category"), QStringLiteral("Indicator"), QStringLiteral("Hotkey")});
    grdCategories->horizontalHeader()->setSectionResizeMode(ColName, QHeaderView::Stretch);
    grdCategories->verticalHeader()->hide();
    // Tab leaves the grid for the next control instead of walking its cells.
    grdCategories->setTabKeyNavigation(false);
    // The &C mnemonic in the label moves focus to the grid.
    catsLabel->setBuddy(grdCategories);
    form->addWidget(grdCategories);
    auto* subjectRow = new QFormLayout;
    // Text is set in ShowForm, because it names the form's month.
    lblSubject = new QLabel;
    edtSubject = new QLineEdit;
    lblSubject->setBuddy(edtSubject);
    subjectRow->addRow(lblSubject, edtSubject);
    form->addLayout(subjectRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    btnOK = buttons->button(QDialogButtonBox::Ok);
    // Back has the reject role, so it ends exec without acceptance and EditNewClub returns false
    // with the form untouched.
    buttons->addButton(QStringLiteral("&Back"), QDialogButtonBox::RejectRole);
    form->addWidget(buttons);
    // OK does not accept directly: OkClicked validates first and keeps the dialog open on a
    // problem.
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmWelcome::OkClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    pages_->addWidget(club);
    resize(640, 480);
}

WelcomeChoice TfrmWelcome::Choose() {
    ShowProgress(QString());
    // Undoes the default that EditNewClub sets, so the choices page has no default button.
    btnOK->setDefault(false);
    pages_->setCurrentIndex(0);
    // Reset so that a value left over from an earlier run is never returned; choice_ is read only
    // when exec returns Accepted.
    choice_ = WelcomeChoice::Quit;
    btnNewClub->setFocus();
    return exec() == QDialog::Accepted ? choice_ : WelcomeChoice::Quit;
}

bool TfrmWelcome::EditNewClub(NewClubForm& form) {
    ShowForm(form);
    pages_->setCurrentIndex(1);
    // Enter in any box is OK, not the choice that opened the form.
    btnOK->setDefault(true);
    edtClubName->setFocus();
    if (exec() != QDialog::Accepted)
        return false;
    // form_ holds the validated copy stored by OkClicked.
    form = form_;
    return true;
}

// Empty text hides the label and re-enables the pages. Other text disables the pages, shows the
// choices page and, if the dialog is not open, shows it modelessly. processEvents lets the label
// paint before the caller's long step blocks the event loop.
void TfrmWelcome::ShowProgress(const QString& text) {
    lblProgress->setText(text);
    lblProgress->setVisible(!text.isEmpty());
    pages_->setEnabled(text.isEmpty());
    if (text.isEmpty())
        return;
    pages_->setCurrentIndex(0);
    if (!isVisible())
        show();
    QApplication::processEvents();
}

// A copy is kept in form_, so fields with no widget (the month, subjLink) survive into FormShown.
// Each call resets the row count and replaces every item, and the grid takes ownership of the new
// items.
void TfrmWelcome::ShowForm(const NewClubForm& form) {
    form_ = form;
    edtClubName->setText(form.clubName);
    grdCategories->setRowCount(int(form.categories.size()));
    for (int r = 0; r < form.categories.size(); ++r) {
        const StarterCategory& c = form.categories[r];
        auto* name = new QTableWidgetItem(c.name);
        // The name cell carries a checkbox for the category's use flag.
        name->setFlags(name->flags() | Qt::ItemIsUserCheckable);
        name->setCheckState(c.use ? Qt::Checked : Qt::Unchecked);
        if (c.subjLink)
            name->setToolTip(QStringLiteral("The category of the month's set subject."));
        grdCategories->setItem(r, ColName, name);
        grdCategories->setItem(r, ColIndicator, new QTableWidgetItem(c.indicator));
        grdCategories->setItem(r, ColHotkey, new QTableWidgetItem(c.hotkey));
    }
    // Sized after filling, so the short columns fit their text and the name column takes the rest.
    grdCategories->resizeColumnToContents(ColIndicator);
    grdCategories->resizeColumnToContents(ColHotkey);
    lblSubject->setText(QStringLiteral("&Set Subject for %1:").arg(MonthYearText(form.month)));
    edtSubject->setMaxLength(150);
    edtSubject->setText(form.subject);
}

// Starts from form_ to carry the fields that have no widget, then overwrites the rest from the
// widgets. Only rows present in both the form and the grid are read, so a 5-category form shown in
// 4 rows keeps its fifth category unchanged.
NewClubForm TfrmWelcome::FormShown() const {
    NewClubForm form = form_;
    form.clubName = edtClubName->text();
    for (int r = 0; r < form.categories.size() && r < grdCategories->rowCount(); ++r) {
        StarterCategory& c = form.categories[r];
        c.use = grdCategories->item(r, ColName)->checkState() == Qt::Checked;
        c.name = grdCategories->item(r, ColName)->text();
        c.indicator = grdCategories->item(r, ColIndicator)->text();
        c.hotkey = grdCategories->item(r, ColHotkey)->text();
    }
    form.subject = edtSubject->text();
    return form;
}

// A non-empty problem text is shown as a message and the dialog stays on the form page; only a
// clean check stores the form and accepts.
void TfrmWelcome::OkClicked() {
    const NewClubForm shown = FormShown();
    const QString problem = CheckNewClubForm(shown);
    if (!problem.isEmpty()) {
        ctx_.ui.ShowMessage(problem);
        return;
    }
    form_ = shown;
    accept();
}
