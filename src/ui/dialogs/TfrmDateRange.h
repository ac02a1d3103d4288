#pragma once

#include "core/DateRangeChoice.h"

#include <QDialog>

class AppContext;
class QComboBox;

// "Select Date Range": start and end month and year for the entry list's "Range". Lives for the whole run.
class TfrmDateRange : public QDialog {
    Q_OBJECT
public:
    TfrmDateRange(AppContext& ctx, QWidget* parent = nullptr);

    // The preset: both months December, the end in the selected year, the start a year before. Also
    // becomes the entry list's range while none was chosen.
    void ResetPickers();
    DateRangeChoice Choice() const;
    void SetChoice(const DateRangeChoice& range);

    QComboBox* cmbStartMonth = nullptr;
    QComboBox* cmbStartYear = nullptr;
    QComboBox* cmbEndMonth = nullptr;
    QComboBox* cmbEndYear = nullptr;

    void btnOKClick();
    void btnCancelClick();
    // Cancel, Escape or closing the window: the pickers go back to where they were.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppContext& ctx_;
    DateRangeChoice opened_; // what Cancel goes back to
};
