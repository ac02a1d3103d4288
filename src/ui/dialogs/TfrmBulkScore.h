#pragma once

#include "scoring/BulkScore.h"

#include <QDialog>

#include <functional>

class AppContext;
class QLabel;
class QLineEdit;
class QPushButton;

// "Bulk Score Capture": one field per judge, Enter moving from judge to judge and scoring the entry after
// the last, then the next entry. The logic is BulkScore; this window shows it.
class TfrmBulkScore : public QDialog {
    Q_OBJECT
public:
    TfrmBulkScore(AppContext& ctx, QWidget* parent = nullptr);

    QLineEdit* edtJ[7] = {};
    QLabel* lblJ[7] = {};
    QLabel* lblW[7] = {};
    QLineEdit* edtTotalScore = nullptr;
    QLabel* lblTot = nullptr;
    QLabel* lblFileName = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblCategory = nullptr;
    QPushButton* btnClose = nullptr;

    // Called with "3 of 12" whenever the current entry changes (the main window's count label).
    std::function<void(const QString&)> onPosition;

    // Shows the current entry (after the window was made and whenever the cursor moved).
    void ShowEntry();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FieldEdited(int judge);
    void ShowTotal();
    void EnterPressed(int judge);

    BulkScore bulk_;
};
