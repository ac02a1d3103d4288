#pragma once

#include <functional>

#include <QMainWindow>
#include <QPointer>

class AppContext;
class QLabel;
class QProgressBar;
class QTabWidget;
class QTimer;
class MainWindowInput;
class TfrmSplash;
class MembersPage;
class EntriesPage;
class SubjectsPage;
class EntryOptionsPage;
class AppSettingsPage;
class PointsUploadControl;

// The main window: five pages of club data, entries, subjects, entry options and application settings.
// It drives the start-up in two timed parts so that the splash can repaint between the slow steps.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    TfrmMain(AppContext& ctx, TfrmSplash* splash, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Called first by every operation that may show a box during start-up: the splash goes at once.
    void CloseSplashScreen();
    void EnableCtrls();

    // What the Ui port shows in this window. Status texts go to the splash while it is up, then to the
    // status line; progress texts to the current page's count label and the status line, with the bar
    // beside them while an operation counts n of total.
    void ShowStatus(const QString& text);
    void ShowProgress(const QString& text);
    void ShowProgressBar(int done, int total);
    // Long operations (through BusyState): every control disabled, busy cursor; restored at the end.
    void ShowBusy(bool busy);

    // Keeps the whole window inside the available desktop: moved first, shrunk only if it cannot fit.
    void KeepOnDesktop();

    QTabWidget* pcMain() const { return pcMain_; }
    MembersPage* membersPage() const { return membersPage_; }
    EntriesPage* entriesPage() const { return entriesPage_; }
    EntryOptionsPage* entryOptionsPage() const { return entryOptionsPage_; }
    AppSettingsPage* appSettingsPage() const { return appSettingsPage_; }
    QLabel* lblProgress() const { return lblProgress_; }
    QProgressBar* pbProgress() const { return pbProgress_; }
    QLabel* lblClock() const { return lblClock_; }
    PointsUploadControl* pointsUpload() const { return pointsUpload_; }
    bool StartingUp() const { return startingUp_; }
    bool StopTabChange = false;
    // Runs once the splash has gone and the controls are enabled (the program sets the connectivity and
    // update check here).
    std::function<void()> afterStartup;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildPages();
    void SetSplashInfo(const QString& text);
    void tmrStartupTimer();
    void tmrSplashTimer();
    void pcMainChanging(int index);
    void BuildStatusLine();
    void ShowClock();
    void DisplaysChanged();

    AppContext& ctx_;
    QPointer<TfrmSplash> splash_;
    QTabWidget* pcMain_ = nullptr;
    MembersPage* membersPage_ = nullptr;
    EntriesPage* entriesPage_ = nullptr;
    SubjectsPage* subjectsPage_ = nullptr;
    EntryOptionsPage* entryOptionsPage_ = nullptr;
    AppSettingsPage* appSettingsPage_ = nullptr;
    QTimer* tmrStartup_ = nullptr;
    QTimer* tmrSplash_ = nullptr;
    QTimer* tmrClock_ = nullptr;
    QLabel* lblProgress_ = nullptr;
    QProgressBar* pbProgress_ = nullptr;
    QLabel* lblClock_ = nullptr;
    MainWindowInput* input_ = nullptr;
    PointsUploadControl* pointsUpload_ = nullptr;
    bool placedOnShow_ = false;
    bool enabledBeforeBusy_ = false;
    int currentPage_ = 0;
    bool startingUp_ = true;
    bool closeSplash_ = false;
    bool splashClosed_ = false;
    bool mustClose_ = false;
    bool quitAtStartup_ = false; // Cancel on the missing-tables question: nothing was created
};
