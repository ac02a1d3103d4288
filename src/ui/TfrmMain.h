#pragma once

#include <QMainWindow>
#include <QPointer>

class AppContext;
class QTabWidget;
class QTimer;
class TfrmSplash;
class MembersPage;
class EntriesPage;
class SubjectsPage;
class EntryOptionsPage;
class AppSettingsPage;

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

    QTabWidget* pcMain() const { return pcMain_; }
    MembersPage* membersPage() const { return membersPage_; }
    EntriesPage* entriesPage() const { return entriesPage_; }
    EntryOptionsPage* entryOptionsPage() const { return entryOptionsPage_; }
    AppSettingsPage* appSettingsPage() const { return appSettingsPage_; }
    bool StartingUp() const { return startingUp_; }
    bool StopTabChange = false;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildPages();
    void SetSplashInfo(const QString& text);
    void tmrStartupTimer();
    void tmrSplashTimer();
    void pcMainChanging(int index);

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
    int currentPage_ = 0;
    bool startingUp_ = true;
    bool closeSplash_ = false;
    bool splashClosed_ = false;
    bool mustClose_ = false;
    bool quitAtStartup_ = false; // Cancel on the missing-tables question: nothing was created
};
