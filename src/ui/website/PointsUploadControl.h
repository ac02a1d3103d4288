#pragma once

#include "interchange/PointsUpload.h"
#include "ui/platform/GlobalHotkey.h"

#include <QFrame>
#include <QObject>
#include <memory>

class AppContext;
class QLabel;
class TfrmMain;

// The compact capture panel shown during the website points upload: the entry being uploaded, which of
// its two values went to the clipboard, and how many entries are left.
class PointsUploadPanel : public QFrame {
    Q_OBJECT
public:
    explicit PointsUploadPanel(QWidget* parent = nullptr);
    void Show(const UploadPanelState& state);

    QLabel* lblMonth = nullptr;
    QLabel* lblSubject = nullptr;
    QLabel* lblJudge = nullptr;
    QLabel* lblMember = nullptr;
    QLabel* lblCategory = nullptr;
    QLabel* lblPoints = nullptr;
    QLabel* lblImageName = nullptr;
    QLabel* lblPosition = nullptr;
    QLabel* lblPointsCopied = nullptr;
    QLabel* lblTitleCopied = nullptr;
    QLabel* lblToGo = nullptr;
};

inline const QString kHotkeyInactiveText = QStringLiteral("<CTRL>+D Hotkey inactive");
inline const QString kHotkeyActiveText = QStringLiteral("<CTRL>+D Hotkey active");
inline const QString kHotkeyErrorText = QStringLiteral("<CTRL>+D Hotkey error");

// Switches the upload on and off from the state panel "pnlHK_D" in the status line, and runs one step
// per hotkey press. While it is on, the pages give way to the capture panel and the window is 201 pixels
// high. The hotkey is given back when this goes (at shutdown).
class PointsUploadControl : public QObject {
    Q_OBJECT
public:
    // The hotkey comes from MakeGlobalHotkey() unless one is given.
    PointsUploadControl(AppContext& ctx, TfrmMain& main, std::unique_ptr<GlobalHotkey> hotkey = nullptr);
    ~PointsUploadControl() override;

    QLabel* StatePanel() const { return pnlHK_D_; }
    PointsUploadPanel* CapturePanel() const { return panel_; }
    PointsUpload* Upload() const { return upload_.get(); }

    // A click on the state panel.
    void pnlHK_DClick();
    // One hotkey press.
    void HotkeyPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SwitchOn();
    void SwitchOff();
    void ShowCapturePanel(bool on);
    void SetStayOnTop(bool on);

    AppContext& ctx_;
    TfrmMain& main_;
    std::unique_ptr<GlobalHotkey> hotkey_;
    QLabel* pnlHK_D_ = nullptr;
    PointsUploadPanel* panel_ = nullptr;
    std::unique_ptr<PointsUpload> upload_;
};
