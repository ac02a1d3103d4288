/*
 * Checks a web version list for a newer release of the program. UpdateChecker first fetches the
 * online-test address; when that answers it starts a single-shot timer, 7 s for the silent
 * start-up check or 10 ms on request, whose timeout fetches the version list, parses it, compares
 * it with the running version and offers to open the product page. Fetch runs a local event loop,
 * bounded by a timer and a size limit, so each request is finished when it returns. busyIECheck_
 * and ctx.state.checkingForUpdates mark the two fetches while they run; CloseRefusedForUpdateCheck
 * reads the latter.
 */
#include "core/UpdateCheck.h"

#include "core/AppContext.h"
#include "core/SystemInfo.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>

namespace {
// A version list is a few lines; anything far bigger is not one.
constexpr qint64 kMaxDownload = 256 * 1024;

// The failure code and ")" are appended, e.g. "(-3)".
const QString kUnableText = QStringLiteral("Unable to get version information from the internet. (");

// https, or http to this computer itself (a local test server).
bool AllowedAddress(const QUrl& url, QString& error) {
    if (!url.isValid() || url.host().isEmpty()) {
        error = QStringLiteral("Invalid address: ") + url.toString();
        return false;
    }
    if (url.scheme() == QLatin1String("https"))
        return true;
    const QHostAddress host(url.host());
    if (url.scheme() == QLatin1String("http") &&
        (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || host.isLoopback()))
        return true;
    error = QStringLiteral("Only https addresses are used: ") + url.toString();
    return false;
}
} // namespace

// Failure codes: −2 empty text, −3 no tag, −4 no dot, −5 not groups of digits separated by dots.
WebVersion ParseVersionList(const QByteArray& text, QString* badVersionText) {
    WebVersion v;
    if (text.isEmpty()) {
        v.code = -2;
        return v;
    }
    const QString all = QString::fromUtf8(text);
    const QString tag = QStringLiteral("arvelle.exe:");
    const qsizetype at = all.indexOf(tag, 0, Qt::CaseInsensitive);
    if (at < 0) {
        v.code = -3;
        return v;
    }
    // At most 15 characters after the tag are read, cut at the first line end and trimmed; e.g.
    // "arvelle.exe: 2.4.17\r\n" gives "2.4.17".
    QString version = all.mid(at + tag.size(), 15);
    const qsizetype lineEnd = version.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (lineEnd >= 0)
        version.truncate(lineEnd);
    version = version.trimmed();
    if (!version.contains(QLatin1Char('.'))) {
        v.code = -4;
        return v;
    }
    static const QRegularExpression numbers(QStringLiteral("^\\d{1,9}(\\.\\d{1,9})+$"));
    bool ok = numbers.match(version).hasMatch();
    // The code is the digits with the dots removed, 2.4.17 giving 2417; digits that overflow
    // qint64 also give −5.
    const qint64 code = ok ? QString(version).remove(QLatin1Char('.')).toLongLong(&ok) : 0;
    if (!ok) {
        v.code = -5;
        if (badVersionText)
            *badVersionText = version;
        return v;
    }
    v.code = code;
    v.version = QVersionNumber::fromString(version);
    return v;
}

QVersionNumber RunningVersion(const QString& appVer) {
    return QVersionNumber::fromString(appVer);
}

// True refuses the close after telling the user; the flag is set only while GetLatestWebVer runs.
bool CloseRefusedForUpdateCheck(AppContext& ctx) {
    if (!ctx.state.checkingForUpdates)
        return false;
    ctx.ui.ShowMessage(QStringLiteral("Busy checking for an updated version of the application.\n\n"
                                      "Please wait for a few seconds and try again."));
    return true;
}

UpdateChecker::UpdateChecker(AppContext& ctx, QObject* parent)
    : QObject(parent), ctx_(ctx), nam_(new QNetworkAccessManager(this)), tmrUpdate_(new QTimer(this)) {
    tmrUpdate_->setSingleShot(true);
    connect(tmrUpdate_, &QTimer::timeout, this, [this] {
        const UpdateOutcome outcome = tmrUpdateTimer();
        if (checked)
            checked(outcome);
    });
    // openPage is a replaceable member; by default it hands the address to the desktop's browser.
    openPage = [](const QUrl& url) { QDesktopServices::openUrl(url); };
}

UpdateChecker::~UpdateChecker() = default;

bool UpdateChecker::Fetch(const QString& address, int timeoutMs, QByteArray& body, QString& error) {
    const QUrl url(address);
    if (!AllowedAddress(url, error))
        return false;
    QNetworkRequest request(url);
    // A cached list is never used, and a redirect from https to http is refused.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = nam_->get(request);
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    bool timedOut = false;
    bool tooBig = false;
    connect(&limit, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64) {
        if (received > kMaxDownload) {
            tooBig = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    limit.start(timeoutMs);
    // The loop runs only when the reply is still pending, since a finished signal already emitted
    // would never end it.
    if (!reply->isFinished())
        loop.exec();
    limit.stop();
    bool ok = false;
    // Time-out and size are tested first because abort() also leaves a network error on the reply.
    if (timedOut)
        error = QStringLiteral("No answer within %1 ms from ").arg(timeoutMs) + address;
    else if (tooBig)
        error = QStringLiteral("The answer from ") + address + QStringLiteral(" is too large");
    else if (reply->error() != QNetworkReply::NoError)
        error = reply->errorString();
    else {
        body = reply->readAll();
        ok = true;
    }
    reply->deleteLater();
    return ok;
}

bool UpdateChecker::CheckOnline() {
    // Fetch spins a nested event loop, so a CheckForUpdate arriving meanwhile sees this flag and
    // is refused.
    busyIECheck_ = true;
    QByteArray body;
    QString error;
    const bool ok = Fetch(ctx_.settings.UpdateOnlineURL, onlineTimeoutMs, body, error);
    if (!ok)
        ctx_.LogError(QStringLiteral("CheckOnline - Error: ") + error);
    busyIECheck_ = false;
    return ok;
}

void UpdateChecker::CheckForUpdate(bool silent) {
    if (busyIECheck_) {
        if (!silent)
            ctx_.ui.ShowMessage(
                QStringLiteral("Busy checking internet connection.  Please try again in a few seconds."));
        return;
    }
    updateSilent_ = silent;
    // A second call before the timer fires restarts it, leaving one check.
    tmrUpdate_->start(silent ? 7000 : 10);
}

WebVersion UpdateChecker::GetLatestWebVer() {
    ctx_.state.checkingForUpdates = true;
    WebVersion v;
    QByteArray body;
    QString error;
    if (Fetch(ctx_.settings.UpdateVersionListURL, downloadTimeoutMs, body, error)) {
        QString bad;
        v = ParseVersionList(body, &bad);
        // Only a malformed version text is logged with the text itself.
        if (v.code == -5)
            ctx_.LogError(QStringLiteral("GetLatestWebVer - VersionString:") + bad);
    } else {
        ctx_.LogError(QStringLiteral("GetLatestWebVer - Error: ") + error);
    }
    ctx_.state.checkingForUpdates = false;
    return v;
}

UpdateOutcome UpdateChecker::tmrUpdateTimer() {
    tmrUpdate_->stop();
    const WebVersion v = GetLatestWebVer();
    if (v.code < 0) {
        const QString text = kUnableText + QString::number(v.code) + QLatin1Char(')');
        if (updateSilent_)
            ctx_.LogError(text);
        else
            ctx_.ui.ShowMessage(text);
        return UpdateOutcome::Failed;
    }
    // A runningVersion set on the checker replaces AppVer(); the comparison is numeric per part,
    // so 2.4.17 is newer than 2.4.9.
    const QVersionNumber running = RunningVersion(runningVersion.isEmpty() ? AppVer() : runningVersion);
    if (QVersionNumber::compare(v.version, running) > 0) {
        if (ctx_.ui.Ask(
                QStringLiteral("An updated version of this application is available.  Click OK to open "
                               "the Product webpage in your default web browser or click cancel to "
                               "continue using your current version."),
                QStringLiteral("Update available"), MsgButtons::OkCancel, MsgButton::Ok,
                MsgIcon::Information) == MsgButton::Ok) {
            QString error;
            const QUrl page(ctx_.settings.ProductPageURL);
            // The product page passes the same address check; a rejected one is logged, and
            // nothing opens.
            if (AllowedAddress(page, error) && openPage)
                openPage(page);
            else if (!error.isEmpty())
                ctx_.LogError(QStringLiteral("tmrUpdateTimer - ") + error);
        }
        return UpdateOutcome::Offered;
    }
    if (!updateSilent_)
        ctx_.ui.ShowMessage(QStringLiteral("You are using the latest version of this application"));
    return UpdateOutcome::Latest;
}

// The update check runs only when the online test succeeded.
void UpdateChecker::CheckAfterStartup() {
    // The connectivity result serves only the update check: with the check off, nothing is requested.
    if (!ctx_.settings.AutoCheckForUpdates)
        return;
    online_ = CheckOnline();
    if (online_)
        CheckForUpdate(true);
}

// On request a failed online test is reported to the user instead of only logged.
void UpdateChecker::CheckOnRequest() {
    online_ = CheckOnline();
    if (online_)
        CheckForUpdate(false);
    else
        ctx_.ui.ShowMessage(QStringLiteral("Unable to connect to the internet."));
}
