#pragma once

#include "scoring/AwardsEditor.h"

#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

// "Awards set-up": the award list, the score ranges per star rating and the award points. Every button
// calls the editor, which holds the state and asks its questions through the Ui port; this window shows it.
class TfrmAwards : public QDialog {
    Q_OBJECT
public:
    TfrmAwards(AwardLists& awards, Ui& ui, IniStore& ini, int maxScore, const ErrorLog* log = nullptr,
               QWidget* parent = nullptr);

    AwardsEditor& Editor() { return editor_; }

    QPlainTextEdit* memAwards = nullptr;
    QToolButton* udAwardsUp = nullptr;
    QToolButton* udAwardsDown = nullptr;
    QPushButton* btnAddAward = nullptr;
    QPushButton* btnDeleteAward = nullptr;
    QTableWidget* grdAwards = nullptr;
    QTableWidget* grdPoints = nullptr;
    QComboBox* cmbPoints = nullptr;
    QPushButton* btnAddPoint = nullptr;
    QPushButton* btnDeletePoint = nullptr;
    QPushButton* btnLoadDefaults = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowMemo();
    void ShowRanges();
    void ShowPoints();
    void MemoChanged();
    int CaretLine() const;
    void SelectLine(int line);
    void MoveClick(bool up);

    AwardsEditor editor_;
    bool showing_ = false;
};
