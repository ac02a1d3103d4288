/*
 * Builds the date-range dialog: four combo boxes for start and end month and year, filled with
 * long month names and the years PickerYears gives for today. Choice and SetChoice convert between
 * the combo indexes and a DateRangeChoice of first-of-month dates. showEvent records the choice at
 * each opening so that reject can restore it. OK hands the choice to ApplyDateRange and keeps the
 * dialog open while that returns false. ResetPickers also seeds the shared entry filter's range
 * when either end of it is invalid.
 */
#include "ui/dialogs/TfrmDateRange.h"

#include "core/AppContext.h"
#include "core/CompetitionMonth.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TfrmDateRange::TfrmDateRange(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmDateRange"));
    setWindowTitle(QStringLiteral("Select Date Range"));
    auto* grid = new QGridLayout(this);
    const QStringList months = LongMonthNames();
    QStringList years;
    // Years are stored as text so that Choice can read them back with toInt and SetChoice can find
    // them with findText.
    for (int year : PickerYears(ctx_.clock.Today()))
        years << QString::number(year);
    const auto picker = [&](const char* name, const QStringList& items) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->addItems(items);
        return box;
    };
    cmbStartMonth = picker("cmbStartMonth", months);
    cmbStartYear = picker("cmbStartYear", years);
    cmbEndMonth = picker("cmbEndMonth", months);
    cmbEndYear = picker("cmbEndYear", years);
    grid->addWidget(new QLabel(QStringLiteral("From:"), this), 0, 0);
    grid->addWidget(cmbStartMonth, 0, 1);
    grid->addWidget(cmbStartYear, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("To:"), this), 1, 0);
    grid->addWidget(cmbEndMonth, 1, 1);
    grid->addWidget(cmbEndYear, 1, 2);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 0, 1, 3);
    connect(ok, &QPushButton::clicked, this, &TfrmDateRange::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &TfrmDateRange::btnCancelClick);
    // This runs last because ResetPickers needs all four combo boxes to exist.
    ResetPickers();
}

void TfrmDateRange::ResetPickers() {
    const QList<int> years = PickerYears(ctx_.clock.Today());
    // When the entry filter has no valid month, today's date is used instead.
    const QDate month =
        ctx_.state.entryFilter.month.isValid() ? ctx_.state.entryFilter.month : ctx_.clock.Today();
    // If PickerYears returns no years, the filter month's own year is also passed as the second
    // argument.
    const DateRangeChoice preset =
        DefaultDateRange(month.year(), years.isEmpty() ? month.year() : years.first());
    SetChoice(preset);
    EntryFilterState& f = ctx_.state.entryFilter;
    // The filter's range is filled in only when one end is invalid, so an existing range survives
    // a reset of the pickers.
    if (!f.rangeStart.isValid() || !f.rangeEnd.isValid()) {
        f.rangeStart = preset.start;
        f.rangeEnd = preset.end;
        f.rangeCaption = DateRangeCaption(preset);
    }
}

DateRangeChoice TfrmDateRange::Choice() const {
    // Month index 0 is January, so adding 1 gives the month number; for example, index 2 gives
    // month 3. The day is always 1.
    return {QDate(cmbStartYear->currentText().toInt(), cmbStartMonth->currentIndex() + 1, 1),
            QDate(cmbEndYear->currentText().toInt(), cmbEndMonth->currentIndex() + 1, 1)};
}

void TfrmDateRange::SetChoice(const DateRangeChoice& range) {
    cmbStartMonth->setCurrentIndex(range.start.month() - 1);
    // findText returns -1 when the year is not in the list, so the max makes it fall back to the
    // first year.
    cmbStartYear->setCurrentIndex(std::max(0, cmbStartYear->findText(QString::number(range.start.year()))));
    cmbEndMonth->setCurrentIndex(range.end.month() - 1);
    cmbEndYear->setCurrentIndex(std::max(0, cmbEndYear->findText(QString::number(range.end.year()))));
}

void TfrmDateRange::showEvent(QShowEvent* event) {
    // The choice is captured on every show, so Cancel returns to the state at this opening rather
    // than at construction.
    opened_ = Choice();
    QDialog::showEvent(event);
}

void TfrmDateRange::btnOKClick() {
    // If ApplyDateRange refuses the choice, the dialog stays open and focus goes to the start
    // month.
    if (!ApplyDateRange(ctx_, Choice())) {
        cmbStartMonth->setFocus();
        return;
    }
    accept();
}

void TfrmDateRange::btnCancelClick() {
    reject();
}

void TfrmDateRange::reject() {
    // The pickers are restored before the dialog closes, so the next opening shows the last
    // accepted choice.
    SetChoice(opened_);
    QDialog::reject();
}
