#pragma once

#include "ui/settings/SettingsWidgets.h"

#include <QWidget>

class AppContext;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Page "Entry options / Reports": the entry filename format with its live preview, the entry limits, the
// score range of the graphs and the default member fee, saved by its own "Save Settings".
class EntryOptionsPage : public QWidget {
    Q_OBJECT
public:
    explicit EntryOptionsPage(AppContext& ctx, QWidget* parent = nullptr);

    // Called once the tables are loaded: the sample name can now use the categories.
    void AttachTables();
    // Shows the settings in memory (start-up, after an import).
    void FillFromSettings();
    // The settings in memory with this page's keys taken from the controls.
    Settings PageValues() const;
    // Renews the sample name from the page's values and the current category, then the result labels.
    void RenewSample();
    // Parses the sample box with the page's values into the four result labels.
    void UpdatePreview();

    void btnSaveFormatClick();
    void btnLoadDefaultClick();
    void edtEntryFieldSepChange();

    QGroupBox* grpEntryFormat = nullptr;
    QLineEdit* edtEntryFormatString = nullptr;
    QPushButton* btnLoadDefault = nullptr;
    QLineEdit* edtEntryFieldSep = nullptr;
    QCheckBox* chkEntryAllowSpaces = nullptr;
    QComboBox* cmbAllowedEntryNameCase = nullptr;
    QComboBox* cmbConvertEntryNameCase = nullptr;
    QCheckBox* chkApplyTitleCaseToPhotoTitles = nullptr;
    QComboBox* cmbEntryNameFormat = nullptr;
    QLineEdit* edtSampleName = nullptr;
    QLabel* lblCategoryInd = nullptr;
    QLabel* lblEntryNumber = nullptr;
    QLabel* lblEntryName = nullptr;
    QLabel* lblTitle = nullptr;

    QSpinBox* valEntryMaxWidth = nullptr;
    QSpinBox* valEntryMaxHeight = nullptr;
    QSpinBox* valEntryMaxFileSize = nullptr;
    QSpinBox* valEntryTitleMaxLength = nullptr;
    QSpinBox* valMaxMemberEntries = nullptr;
    QCheckBox* chkRemoveMetaData = nullptr;
    QCheckBox* chkRemoveAllJudgeMetaData = nullptr;

    QSpinBox* valMaxScore = nullptr;
    QSpinBox* valGraphLow = nullptr;
    QSpinBox* valGraphHigh = nullptr;
    QDoubleSpinBox* valDefaultMemberFee = nullptr;

    QPushButton* btnSaveFormat = nullptr;

    // The page's scrolled column of groups, ending in a stretch; the reports and entry actions join it.
    QBoxLayout* Groups() const { return groups_; }

Q_SIGNALS:
    // Members' entry names were rebuilt after a change of their format: the member list should refresh.
    void MemberEntryNamesRebuilt();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void MaxScoreChange();

    AppContext& ctx_;
    QBoxLayout* groups_ = nullptr;
    SettingsBindings bindings_;
    // The separator the format string was last rewritten for; the next separator edit replaces it.
    QString sepInForce_;
};
