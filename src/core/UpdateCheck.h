#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVersionNumber>

#include <functional>

class AppContext;
class QNetworkAccessManager;
class QTimer;

// The offered version read from the version list: `code` is the version with its dots removed (0 or more)
// or -1 (download failed), -2 (nothing downloaded), -3 (the list does not name the program), -4 (the
// version text holds no "."), -5 (the version text is not a number).
struct WebVersion {
    qint64 code = -1;
    QVersionNumber version;
};

// Reads the version list's text: the version follows "arvelle.exe:" (ignoring case), at most 15
// characters up to the end of its line, numbers joined by ".".
WebVersion ParseVersionList(const QByteArray& text, QString* badVersionText = nullptr);

// The running version as the version check compares it.
QVersionNumber RunningVersion(const QString& appVer);

enum class UpdateOutcome { Failed, Offered, Latest };

// Closing is refused while the version list downloads: true after showing why.
bool CloseRefusedForUpdateCheck(AppContext& ctx);

// The connectivity and version checks. Requests go only to https addresses (certificates checked), or to
// http on this computer's own loopback address; the downloaded text is only read, never run.
class UpdateChecker : public QObject {
public:
    explicit UpdateChecker(AppContext& ctx, QObject* parent = nullptr);
    ~UpdateChecker() override;

    // Test seams: the time-outs, the running version and how the product page is opened.
    int onlineTimeoutMs = 30000;
    int downloadTimeoutMs = 15000;
    QString runningVersion; // empty: the program's own
    std::function<void(const QUrl&)> openPage;

    // Loads the connectivity address; true on any successful answer. Logs "CheckOnline - Error: ".
    bool CheckOnline();
    // Schedules the version check: 7000 ms silent, 10 ms on request; refused while CheckOnline runs.
    void CheckForUpdate(bool silent);
    WebVersion GetLatestWebVer();
    // The version check itself (the tmrUpdate tick).
    UpdateOutcome tmrUpdateTimer();

    // After start-up, when "AutoCheckForUpdates" is on: online, then the silent check.
    void CheckAfterStartup();
    // "Check for Updates" of "Help & About".
    void CheckOnRequest();

    bool Online() const { return online_; }
    bool BusyIECheck() const { return busyIECheck_; }
    QTimer* UpdateTimer() const { return tmrUpdate_; }
    // Called after each scheduled check with its outcome.
    std::function<void(UpdateOutcome)> checked;

private:
    // GETs `url` within `timeoutMs`, letting window messages run meanwhile. False with `error` set.
    bool Fetch(const QString& url, int timeoutMs, QByteArray& body, QString& error);

    AppContext& ctx_;
    QNetworkAccessManager* nam_;
    QTimer* tmrUpdate_;
    bool busyIECheck_ = false;
    bool updateSilent_ = true;
    bool online_ = false;
};
