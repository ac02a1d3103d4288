#pragma once

#include "scoring/JudgeSetup.h"

#include <QDialog>

class JudgePanel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Ui;

// "Judge set-up": the number of judges, their names and (when averaging) their weights. OK rebuilds the
// panel once the form passes its checks; Cancel leaves the panel as it was.
class TfrmJudges : public QDialog {
    Q_OBJECT
public:
    TfrmJudges(JudgePanel& panel, bool addJudgesScores, Ui& ui, QWidget* parent = nullptr);

    // The form as the fields hold it now.
    JudgeSetupForm Form() const;

    QComboBox* cmbJudgeCnt = nullptr;
    QLineEdit* edtJ[JudgePanel::MaxJudges] = {};
    QLineEdit* edtW[JudgePanel::MaxJudges] = {};
    QLabel* lblPerc = nullptr;
    QPushButton* btnSplit = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

public Q_SLOTS:
    void accept() override;

private:
    void ShowRows();
    void UpdateTotal();
    void SplitClick();

    JudgePanel& panel_;
    bool adding_;
    Ui& ui_;
    QLabel* lblWeightTitle_ = nullptr;
};
