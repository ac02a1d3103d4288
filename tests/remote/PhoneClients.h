#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <functional>
#include <memory>

// Runs the event loop until `done` holds or `ms` pass; returns whether it held.
inline bool SpinUntil(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// The WebSocket address of a seat's page link.
inline QUrl SeatSocketUrl(const QUrl& link) {
    QUrl u(link);
    u.setScheme(QStringLiteral("ws"));
    u.setPath(QStringLiteral("/ws") + link.path());
    return u;
}

// A judge's phone: the page's WebSocket, every message kept.
struct JudgePhone {
    explicit JudgePhone(const QUrl& link) {
        QObject::connect(&ws, &QWebSocket::textMessageReceived, [this](const QString& m) {
            got.append(QJsonDocument::fromJson(m.toUtf8()).object());
        });
        QObject::connect(&ws, &QWebSocket::disconnected, [this] { closed = true; });
        ws.open(SeatSocketUrl(link));
    }
    // The next message of `type` after those already taken.
    QJsonObject Next(const QString& type, int ms = 5000) {
        QJsonObject found;
        SpinUntil(
            [&] {
                while (taken < got.size()) {
                    const QJsonObject o = got[taken++];
                    if (o.value(QStringLiteral("type")).toString() == type) {
                        found = o;
                        return true;
                    }
                }
                return false;
            },
            ms);
        return found;
    }
    // The newest state message (waiting for the first).
    QJsonObject State() {
        SpinUntil([&] {
            for (const QJsonObject& o : got)
                if (o.value(QStringLiteral("type")) == QStringLiteral("state"))
                    return true;
            return false;
        });
        for (qsizetype i = got.size() - 1; i >= 0; --i)
            if (got[i].value(QStringLiteral("type")) == QStringLiteral("state"))
                return got[i];
        return {};
    }
    void Send(const QString& text) { ws.sendTextMessage(text); }
    void Mark(qint64 entry, const QString& mark) {
        Send(QStringLiteral(R"({"type":"mark","entry":%1,"mark":"%2"})").arg(entry).arg(mark));
    }
    // Sends a mark and waits for its answer: empty when taken, else the message shown on the phone.
    QString MarkAnswer(qint64 entry, const QString& mark) {
        Mark(entry, mark);
        const QJsonObject r = Next(QStringLiteral("result"));
        if (r.isEmpty())
            return QStringLiteral("<no answer>");
        return r.value(QStringLiteral("ok")).toBool() ? QString()
                                                      : r.value(QStringLiteral("message")).toString();
    }
    bool WaitConnected() {
        return SpinUntil([&] { return ws.state() == QAbstractSocket::ConnectedState; });
    }

    QWebSocket ws;
    QList<QJsonObject> got;
    qsizetype taken = 0;
    bool closed = false;
};

// A plain HTTP answer: status (0 when the connection failed), body, headers.
struct HttpAnswer {
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray setCookie;
};

// A phone's browser: its own connection pool and cookie jar.
struct BrowserPhone {
    HttpAnswer Do(const QString& method, const QUrl& url, const QByteArray& body = {}) {
        QNetworkRequest r(url);
        r.setTransferTimeout(10000);
        if (!body.isEmpty())
            r.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        std::unique_ptr<QNetworkReply> reply(nam.sendCustomRequest(r, method.toLatin1(), body));
        SpinUntil([&] { return reply->isFinished(); }, 15000);
        HttpAnswer a;
        a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        a.body = reply->readAll();
        a.error = reply->error();
        a.setCookie = reply->rawHeader("Set-Cookie");
        return a;
    }
    HttpAnswer Get(const QUrl& url) { return Do(QStringLiteral("GET"), url); }
    HttpAnswer Post(const QUrl& url, const QByteArray& body) { return Do(QStringLiteral("POST"), url, body); }

    QNetworkAccessManager nam;
};
