#pragma once

#include "remote/BattleVotes.h"
#include "remote/RateLimit.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>

#include <functional>

class AppContext;
class FullScreenViewer;
class QHttpServerRequest;
class QJsonObject;
class QHttpServerResponder;
class QWebSocket;
class PhoneHttpServer;
class GuardedTcpServer;

// Judges score from their phones and the audience votes in battles: a small web server on the program's
// event loop, following the same viewer and score capture the keyboard drives. A judge's page connects
// over a WebSocket with its seat's secret; a mark from it is entered as that judge's row at the keyboard.
// Nothing of the work folder is ever served: only the pages built into the program.
class PhoneScoringServer : public QObject {
    Q_OBJECT
public:
    // A request's body; all bytes of one request (headers and body); one WebSocket message.
    static constexpr qsizetype MaxBodyBytes = 1024;
    static constexpr qint64 MaxRequestBytes = 16 * 1024;
    static constexpr qint64 MaxMessageBytes = 1024;

    PhoneScoringServer(AppContext& ctx, FullScreenViewer& viewer, QObject* parent = nullptr);
    ~PhoneScoringServer() override;

    // Listens on every address at `port` (0: a free one), with a new secret for every seat of the panel.
    // A busy port gives a message naming it.
    bool Start(quint16 port, QString* error = nullptr);
    // Closes every connection at once; the seats' links stop working.
    void Stop();
    bool Running() const { return tcp_ != nullptr; }
    quint16 Port() const { return port_; }
    // The address the links name (the computer's address on the club's network by default).
    void SetLinkHost(const QString& host) { linkHost_ = host; }

    // Seats are numbered from 1 in panel order.
    int SeatCount() const { return int(seats_.size()); }
    QString SeatJudge(int seat) const;
    QUrl SeatLink(int seat) const;
    // A lost phone: the seat gets a new secret and the phone on the old link is sent away.
    void NewLink(int seat);
    bool SeatConnected(int seat) const;
    // The seat's judge has a mark for the entry on screen (from the phone or typed at the keyboard).
    bool SeatMarked(int seat) const;

    QUrl VoteLink() const;
    BattleVotes& Votes() { return votes_; }
    // "Accept votes": the counts are stored as typed votes are. Returns the problems.
    QStringList AcceptVotes(bool additionalImages = false);

    // Tells the phones what the viewer shows now; the viewer calls it after every change.
    void ViewerChanged();
    // The viewer is being destroyed before the server: switched off, and the viewer is never touched again.
    void ViewerGone();
    // The seats or the vote counts changed (the operator's panels repaint).
    std::function<void()> onChanged;
    // A mark arrived from a seat's phone: taken (failure empty) or refused with the text the phone saw.
    std::function<void(int seat, qint64 entry, const QString& mark, const QString& failure)> onMark;

private:
    friend class PhoneHttpServer;
    struct Seat {
        QByteArray secret;
        QPointer<QWebSocket> phone;
        RateLimit limit{10, 20};
        QString sentMark; // sent from the phone for `sentEntry`
        qint64 sentEntry = 0;
        QString lastState;
    };

    void Handle(const QHttpServerRequest& request, QHttpServerResponder&& responder);
    void NewWebSockets();
    void SeatMessage(QWebSocket* socket, const QString& message);
    void SendState(int seat, bool force);
    QString StateJson(int seat) const;
    void Flush();
    void Reply(QWebSocket* socket, const QJsonObject& message);
    int SeatOf(QWebSocket* socket) const;
    int SeatBySecret(const QByteArray& secret) const;
    void SyncSeats();
    bool ScoringOpen() const;
    QByteArray VoterToken(const QHttpServerRequest& request) const;
    void Log(const QString& text) const;
    void Notify();

    AppContext& ctx_;
    FullScreenViewer* viewer_;
    QList<Seat> seats_;
    BattleVotes votes_;
    QSet<QByteArray> voters_;
    QHash<QByteArray, RateLimit> voterLimits_;
    QHash<QString, RateLimit> tokenLimits_; // new voter tokens per address
    PhoneHttpServer* http_ = nullptr;
    GuardedTcpServer* tcp_ = nullptr;
    QList<QPointer<QWebSocket>> sockets_;
    quint16 port_ = 0;
    QString linkHost_;
    QElapsedTimer clock_;
    bool flushPending_ = false;
};
