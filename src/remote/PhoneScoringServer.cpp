/*
 * Runs a small web server for phone judging and audience voting on the program's event loop.
 * GuardedTcpServer accepts connections and cuts any that send too much before being answered.
 * PhoneHttpServer passes each ordinary request to Handle, which serves the built-in pages, the
 * voter cookie, the vote state and ballots, while WebSocket upgrades reach NewWebSockets. That
 * method binds each socket to a seat by its secret, and SeatMessage checks each mark and passes it
 * to the viewer's JudgeMark. Viewer changes come in through ViewerChanged and are gathered into
 * one Flush per event-loop pass, which sends each seat its state JSON only when that JSON changed;
 * Start must run before anything is served, and ViewerGone switches the server off for good.
 */
#include "remote/PhoneScoringServer.h"

#include "core/AppContext.h"
#include "remote/LanAddress.h"
#include "remote/SeatSecret.h"
#include "scoring/ScoringSources.h"
#include "viewer/FullScreenViewer.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>

#include <QAbstractHttpServer>

#include <climits>
#include <memory>
#include <optional>

namespace {
// Both paths end in a slash, so mid(size()) of a request path leaves exactly the secret that
// follows.
const QString kJudgePath = QStringLiteral("/judge/");
const QString kJudgeSocketPath = QStringLiteral("/ws/judge/");
// The cookie's value is a token from NewSeatSecret that is kept in voters_; Stop and Start never
// clear that set, so issued tokens stay valid across restarts.
const QByteArray kVoterCookie = QByteArrayLiteral("arvelle_voter");
// Once voters_ holds this many tokens, any further new voting phone gets 429 instead of a cookie.
constexpr int kMaxVoters = 5000;

// Marks as the keyboard types them: whole numbers without leading zeros, then ".5" for a half.
const QRegularExpression& MarkPattern() {
    // Examples: "0", "7", "7.5" and "100" match, while "07", "7.0", "1000" and ".5" do not; the
    // pattern allows at most 999.5.
    static const QRegularExpression re(QStringLiteral("^(0|[1-9][0-9]{0,2})(\\.5)?$"));
    return re;
}

bool IsSecretText(const QByteArray& text) {
    // Only the shape NewSeatSecret produces is allowed: 16 random bytes as 32 lowercase hex
    // digits, so uppercase or truncated text is refused before any comparison.
    static const QRegularExpression re(QStringLiteral("^[0-9a-f]{32}$"));
    return re.match(QString::fromLatin1(text)).hasMatch();
}

// A whole number sent as JSON (a double without fraction, in range).
bool WholeNumber(const QJsonValue& v, qint64& out) {
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    // Accepts 1 up to 9e15: 0, negatives and 2.5 fail, while 12.0 passes as 12; 9e15 is below
    // 2^53, so every whole double in this range converts to qint64 exactly.
    if (d < 1 || d > 9.0e15 || d != double(qint64(d)))
        return false;
    out = qint64(d);
    return true;
}

// One-line JSON, used both for WebSocket messages and for HTTP bodies; StateJson's output is also
// compared as a string to skip repeats.
QByteArray Compact(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// A resource name under ":/remote/" and the Content-Type it is served with; both point at string
// literals, so the static table never owns memory.
struct Page {
    const char* resource;
    const char* type;
};

// An IPv4 peer reached over the dual-stack socket is named as IPv4.
QString PeerText(const QHostAddress& address) {
    bool v4 = false;
    const quint32 ip = address.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip).toString() : address.toString();
}

QByteArray ResourceBytes(const QString& name) {
    QFile f(QStringLiteral(":/remote/") + name);
    // A resource that cannot be opened gives an empty body, which the caller still sends with
    // status 200.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Counts what each connection has sent since its last answer, and cuts a connection whose request grows
// beyond the cap before the HTTP layer has kept all of it in memory.
class GuardedTcpServer : public QTcpServer {
public:
    explicit GuardedTcpServer(QObject* parent) : QTcpServer(parent) {}
    QList<QPointer<QTcpSocket>> sockets;

protected:
    // Overriding this lets the server create the socket itself, so the byte-counting handlers are
    // attached before addPendingConnection hands the socket to the HTTP layer.
    void incomingConnection(qintptr handle) override {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(handle)) {
            delete socket;
            return;
        }
        // Entries whose sockets were already deleted read as null through QPointer and are dropped
        // here, so the list does not grow over a long evening; Stop aborts the ones left.
        sockets.removeAll(nullptr);
        sockets.append(socket);
        // The counter is shared because both handlers need it after this function returns; it
        // lives as long as either connection holds it.
        auto received = std::make_shared<qint64>(0);
        connect(socket, &QTcpSocket::readyRead, socket, [socket, received] {
            *received += socket->bytesAvailable();
            if (*received > PhoneScoringServer::MaxRequestBytes) {
                // Removing every connection of the socket first means neither this handler nor the
                // HTTP layer hears from it again before the abort.
                socket->disconnect();
                socket->abort();
                socket->deleteLater();
            }
        });
        // Any answer written back starts the count again, so a kept-alive connection may send many
        // requests as long as each stays under the cap.
        connect(socket, &QTcpSocket::bytesWritten, socket, [received] { *received = 0; });
        addPendingConnection(socket);
    }
};

class PhoneHttpServer : public QAbstractHttpServer {
public:
    explicit PhoneHttpServer(PhoneScoringServer& owner) : owner_(owner) {}

protected:
    // A WebSocket upgrade is taken without an answer here: Qt's own upgrade then takes the connection
    // over, and the seat's secret is checked on the socket it gives.
    static bool Upgrade(const QHttpServerRequest& request) {
        // The header value is compared without regard to case, so "WebSocket" counts as an upgrade
        // too.
        return request.value(QByteArrayLiteral("upgrade")).compare(QByteArrayLiteral("websocket"),
                                                                   Qt::CaseInsensitive) == 0;
    }
    // Returning true in both branches tells the base class the request was taken, so
    // missingHandler does not run for it.
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        if (Upgrade(request))
            return true;
        owner_.Handle(request, makeResponder(request, socket));
        return true;
    }
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override {
        // A request that does reach this handler gets a plain 404, unless it is an upgrade, which
        // Qt's WebSocket handling answers.
        if (!Upgrade(request))
            makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
    }

private:
    PhoneScoringServer& owner_;
};

PhoneScoringServer::PhoneScoringServer(AppContext& ctx, FullScreenViewer& viewer, QObject* parent)
    : QObject(parent), ctx_(ctx), viewer_(&viewer) {
    // Every RateLimit in this class is fed clock_.elapsed(), so all buckets measure time on this
    // one steady clock from construction.
    clock_.start();
}

PhoneScoringServer::~PhoneScoringServer() {
    Stop();
}

bool PhoneScoringServer::Start(quint16 port, QString* error) {
    // A second Start first tears down the earlier server, its connections and its secrets.
    Stop();
    // After ViewerGone the viewer is null, and the server can never start again.
    if (!viewer_)
        return false;
    // Without a parent until binding, so on failure it is deleted here and nothing is left behind.
    auto* tcp = new GuardedTcpServer(nullptr);
    if (!tcp->listen(QHostAddress::Any, port)) {
        const QString message =
            QStringLiteral("Phone scoring cannot start: port %1 is in use or not allowed (%2)")
                .arg(port)
                .arg(tcp->errorString());
        delete tcp;
        Log(message);
        if (error)
            *error = message;
        return false;
    }
    // With port 0 the system picks a free port; serverPort() reports the one actually used, and
    // the links name that port.
    port_ = tcp->serverPort();
    http_ = new PhoneHttpServer(*this);
    http_->setParent(this);
    http_->bind(tcp);
    // Parented to http_, the TCP server is deleted together with it when Stop calls deleteLater on
    // http_.
    tcp->setParent(http_); // goes with the HTTP server
    tcp_ = tcp;
    connect(http_, &QAbstractHttpServer::newWebSocketConnection, this, &PhoneScoringServer::NewWebSockets);
    // A host set through SetLinkHost before Start, or found on an earlier Start, is kept.
    if (linkHost_.isEmpty())
        linkHost_ = LanAddress();
    // Clearing first makes SyncSeats build every seat afresh, so each seat gets a new secret and
    // links from an earlier run stop working.
    seats_.clear();
    SyncSeats();
    // The viewer calls this on every change; Stop clears it so no call arrives while the server is
    // down.
    viewer_->onStateChanged = [this] { ViewerChanged(); };
    Notify();
    return true;
}

void PhoneScoringServer::Stop() {
    if (!http_)
        return;
    if (viewer_)
        viewer_->onStateChanged = nullptr;
    for (const QPointer<QWebSocket>& ws : sockets_) {
        if (!ws)
            continue;
        // Detaching from this object first keeps the disconnected handler from editing seats and
        // calling Notify while everything is being torn down.
        ws->disconnect(this);
        ws->abort();
        ws->deleteLater();
    }
    sockets_.clear();
    // tcp_ is still valid here, because http_, its parent, is only deleted later.
    for (const QPointer<QTcpSocket>& s : tcp_->sockets) {
        if (s)
            s->abort();
    }
    tcp_->close();
    http_->disconnect(this);
    http_->deleteLater();
    http_ = nullptr;
    tcp_ = nullptr;
    port_ = 0;
    // Empty secrets never match: SameSecret refuses empty input and IsSecretText refuses the
    // shape. SeatLink returns an empty URL while stopped, and the seat count and sent marks
    // remain.
    for (Seat& seat : seats_) {
        seat.secret.clear();
        seat.phone = nullptr;
    }
    Notify();
}

void PhoneScoringServer::ViewerGone() {
    // Cleared before Stop so that Stop leaves the departing viewer's callback untouched.
    viewer_ = nullptr;
    Stop();
}

void PhoneScoringServer::SyncSeats() {
    // At least one seat even with no judges entered, and never more than MaxJudges; for example, 0
    // judges give 1 seat and 3 judges give 3.
    const int n = qBound(1, ctx_.judges.Count(), JudgePanel::MaxJudges);
    // Seats that remain keep their secrets and phones, and only seats added here get new secrets,
    // so a Flush never breaks the links of the judges still on the panel.
    while (seats_.size() > n)
        seats_.removeLast();
    while (seats_.size() < n) {
        Seat seat;
        seat.secret = NewSeatSecret();
        seats_.append(seat);
    }
}

QString PhoneScoringServer::SeatJudge(int seat) const {
    const QString name =
        seat >= 1 && seat <= ctx_.judges.Count() ? ctx_.judges.Judges[seat - 1].trimmed() : QString();
    // A judge whose name is empty or blank is shown as "Judge 2" for seat 2.
    return name.isEmpty() ? QStringLiteral("Judge %1").arg(seat) : name;
}

QUrl PhoneScoringServer::SeatLink(int seat) const {
    if (!Running() || seat < 1 || seat > SeatCount())
        return {};
    return QUrl(QStringLiteral("http://%1:%2%3%4")
                    .arg(linkHost_)
                    .arg(port_)
                    .arg(kJudgePath, QString::fromLatin1(seats_[seat - 1].secret)));
}

QUrl PhoneScoringServer::VoteLink() const {
    if (!Running())
        return {};
    return QUrl(QStringLiteral("http://%1:%2/vote").arg(linkHost_).arg(port_));
}

void PhoneScoringServer::NewLink(int seat) {
    if (!Running() || seat < 1 || seat > SeatCount())
        return;
    Seat& s = seats_[seat - 1];
    // From now on SeatBySecret matches only the new secret, so the old page's reload and socket
    // are both refused.
    s.secret = NewSeatSecret();
    if (QWebSocket* old = s.phone) {
        Reply(old,
              {{QStringLiteral("type"), QStringLiteral("replaced")},
               {QStringLiteral("message"), QStringLiteral("This link was replaced: ask for the new one")}});
        // The close only completes later; because phone is cleared just below, the old socket's
        // disconnected handler finds no seat to clear.
        old->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("Link replaced"));
    }
    s.phone = nullptr;
    // The next phone on the new link starts from an empty lastState, so its first state message is
    // always sent.
    s.lastState.clear();
    Notify();
}

bool PhoneScoringServer::SeatConnected(int seat) const {
    // phone is a QPointer, so it reads as null once the socket object has been deleted.
    return seat >= 1 && seat <= SeatCount() && seats_[seat - 1].phone &&
           seats_[seat - 1].phone->state() == QAbstractSocket::ConnectedState;
}

bool PhoneScoringServer::SeatMarked(int seat) const {
    // EntryOnScreen of 0 means no entry is shown, so no seat counts as marked.
    return viewer_ && seat >= 1 && seat <= SeatCount() && viewer_->State().EntryOnScreen &&
           viewer_->Capture().JudgeMarked(seat);
}

QStringList PhoneScoringServer::AcceptVotes(bool additionalImages) {
    // Each problem is logged as well as returned, and Notify lets the operator's panels show the
    // new counts.
    const QStringList problems = votes_.Accept(ctx_, additionalImages);
    for (const QString& p : problems)
        Log(p);
    Notify();
    return problems;
}

int PhoneScoringServer::SeatBySecret(const QByteArray& secret) const {
    // The shape check comes first, and SameSecret then compares every byte of each seat's secret.
    if (!IsSecretText(secret))
        return 0;
    for (int i = 0; i < seats_.size(); ++i) {
        // Seats are numbered from 1, so 0 can mean "no seat".
        if (SameSecret(seats_[i].secret, secret))
            return i + 1;
    }
    return 0;
}

int PhoneScoringServer::SeatOf(QWebSocket* socket) const {
    for (int i = 0; i < seats_.size(); ++i) {
        if (seats_[i].phone == socket)
            return i + 1;
    }
    return 0;
}

void PhoneScoringServer::Log(const QString& text) const {
    ctx_.LogError(QStringLiteral("Phone scoring: ") + text);
}

void PhoneScoringServer::Notify() {
    // onChanged is optional, and nothing happens without it.
    if (onChanged)
        onChanged();
}

bool PhoneScoringServer::ScoringOpen() const {
    // viewer_ is set here: Start refuses to run without a viewer, ViewerGone stops the server, and
    // this is reached only while the server runs.
    const ViewerState& st = viewer_->State();
    const ScoreCapture& c = viewer_->Capture();
    // Open only when an entry is shown in the image view with no thumbnails, banner or image
    // browsing over it, and the capture is not holding a completed score (MustShowNext or
    // WaitForOverride).
    return viewer_->ImageView() && !st.ThumbsMode && !st.BannerVisible && st.EntryOnScreen != 0 &&
           !viewer_->ViewImages() && !c.MustShowNext() && !c.WaitForOverride();
}

QString PhoneScoringServer::StateJson(int seat) const {
    const ViewerState& st = viewer_->State();
    const ScoreCapture& c = viewer_->Capture();
    const ScoringOptions options = ScoringOptionsFrom(ctx_.settings);
    const Seat& s = seats_[seat - 1];
    // halves is true only when the panel has more than one judge and the settings allow half
    // marks.
    QJsonObject o{{QStringLiteral("type"), QStringLiteral("state")},
                  {QStringLiteral("seat"), seat},
                  {QStringLiteral("judge"), SeatJudge(seat)},
                  {QStringLiteral("limit"), c.MarkLimit()},
                  {QStringLiteral("halves"), c.JudgeCount() > 1 && options.MayEnterHalfMarks},
                  {QStringLiteral("open"), ScoringOpen()}};
    // As anonymous as the projector: number, title and category, never the photographer.
    const bool shown = viewer_->ImageView() && st.EntryOnScreen != 0 && !viewer_->ViewImages();
    if (shown) {
        o.insert(QStringLiteral("entry"), QJsonObject{{QStringLiteral("id"), double(st.EntryOnScreen)},
                                                      {QStringLiteral("title"), st.ssTitle},
                                                      {QStringLiteral("category"), st.ssCat}});
        // stored tells the phone the capture is holding a finished score for this entry.
        o.insert(QStringLiteral("stored"), c.MustShowNext() || c.WaitForOverride());
    } else {
        o.insert(QStringLiteral("entry"), QJsonValue::Null);
        o.insert(QStringLiteral("stored"), false);
    }
    // The phone's own mark is echoed back only while the same entry is shown; for any other entry,
    // sent is null.
    if (shown && s.sentEntry == st.EntryOnScreen && !s.sentMark.isEmpty())
        o.insert(QStringLiteral("sent"), s.sentMark);
    else
        o.insert(QStringLiteral("sent"), QJsonValue::Null);
    return QString::fromUtf8(Compact(o));
}

void PhoneScoringServer::ViewerChanged() {
    // Changes are gathered: three changes in one event-loop pass start one timer and lead to one
    // Flush.
    if (!Running() || flushPending_)
        return;
    flushPending_ = true;
    // A zero timer runs after the current event is handled, so Flush reads the viewer's settled
    // state rather than a halfway one.
    QTimer::singleShot(0, this, &PhoneScoringServer::Flush);
}

void PhoneScoringServer::Flush() {
    flushPending_ = false;
    if (!Running())
        return;
    // The panel may have grown or shrunk since the last flush.
    SyncSeats();
    const qint64 entry = viewer_->State().EntryOnScreen;
    const ScoreCapture& c = viewer_->Capture();
    for (int i = 1; i <= SeatCount(); ++i) {
        Seat& s = seats_[i - 1];
        // A restarted capture (another entry, or the score deleted) forgets what the phone sent.
        if (s.sentEntry != entry || (!c.JudgeMarked(i) && !c.MustShowNext() && !c.WaitForOverride())) {
            s.sentMark.clear();
            s.sentEntry = 0;
        }
        // Not forced: only seats whose JSON differs from the last one sent get a message.
        SendState(i, false);
    }
    Notify();
}

void PhoneScoringServer::SendState(int seat, bool force) {
    Seat& s = seats_[seat - 1];
    if (!s.phone)
        return;
    const QString state = StateJson(seat);
    // force is used when the phone needs a fresh copy anyway, as after connecting or after a
    // refused mark.
    if (!force && state == s.lastState)
        return;
    s.lastState = state;
    s.phone->sendTextMessage(state);
}

void PhoneScoringServer::Reply(QWebSocket* socket, const QJsonObject& message) {
    if (socket)
        socket->sendTextMessage(QString::fromUtf8(Compact(message)));
}

void PhoneScoringServer::NewWebSockets() {
    // http_ is checked on every turn, and every pending socket is taken in one call.
    while (http_ && http_->hasPendingWebSocketConnections()) {
        // The unique_ptr gives up the socket; setParent below makes this object its owner.
        QWebSocket* ws = http_->nextPendingWebSocketConnection().release();
        ws->setParent(this);
        // QWebSocket itself refuses messages and frames over 1024 bytes, before they reach
        // SeatMessage.
        ws->setMaxAllowedIncomingMessageSize(MaxMessageBytes);
        ws->setMaxAllowedIncomingFrameSize(MaxMessageBytes);
        sockets_.removeAll(nullptr);
        sockets_.append(ws);
        connect(ws, &QWebSocket::disconnected, this, [this, ws] {
            for (Seat& s : seats_) {
                // Only a seat still pointing at this socket is cleared, so a phone that already
                // replaced it keeps its seat.
                if (s.phone == ws) {
                    s.phone = nullptr;
                    s.lastState.clear();
                }
            }
            ws->deleteLater();
            Notify();
        });
        const QString path = ws->requestUrl().path();
        // Only the text after "/ws/judge/" is taken as the secret; any other path gives seat 0.
        const int seat = path.startsWith(kJudgeSocketPath)
                             ? SeatBySecret(path.mid(kJudgeSocketPath.size()).toLatin1())
                             : 0;
        if (!seat) {
            // The secret itself is never written down: a refused one may be an old, once valid link.
            Log(QStringLiteral("refused a connection without a valid seat link from ") +
                PeerText(ws->peerAddress()));
            Reply(ws, {{QStringLiteral("type"), QStringLiteral("refused")},
                       {QStringLiteral("message"), QStringLiteral("This link is not valid (any more)")}});
            // The refused socket's disconnected handler, connected above, deletes it once closed.
            ws->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("Forbidden"));
            continue;
        }
        Seat& s = seats_[seat - 1];
        // Because s.phone is set to the new socket before the old one finishes closing, the old
        // socket's disconnected handler leaves the seat alone.
        if (QWebSocket* old = s.phone) {
            // The newer phone takes the seat (a judge changing phones); the older one is told.
            Reply(old, {{QStringLiteral("type"), QStringLiteral("replaced")},
                        {QStringLiteral("message"), QStringLiteral("Another phone has taken this seat")}});
            old->close(QWebSocketProtocol::CloseCodeNormal, QStringLiteral("Seat taken by another phone"));
            Log(QStringLiteral("seat %1 was taken over by another phone").arg(seat));
        }
        s.phone = ws;
        // An empty lastState together with force makes sure the new phone gets the full state at
        // once.
        s.lastState.clear();
        connect(ws, &QWebSocket::textMessageReceived, this,
                [this, ws](const QString& message) { SeatMessage(ws, message); });
        // Binary messages are answered with an error, and the socket stays connected.
        connect(ws, &QWebSocket::binaryMessageReceived, this, [this, ws](const QByteArray&) {
            Log(QStringLiteral("seat %1 sent a binary message").arg(SeatOf(ws)));
            Reply(ws, {{QStringLiteral("type"), QStringLiteral("error")},
                       {QStringLiteral("message"), QStringLiteral("Message not understood")}});
        });
        SendState(seat, true);
        Notify();
    }
}

void PhoneScoringServer::SeatMessage(QWebSocket* socket, const QString& message) {
    // A socket that lost its seat (replaced, or the link renewed) gets seat 0, and its messages
    // are ignored without an answer.
    const int seat = SeatOf(socket);
    if (!seat)
        return;
    Seat& s = seats_[seat - 1];
    auto error = [&](const QString& text) {
        Reply(socket, {{QStringLiteral("type"), QStringLiteral("error")}, {QStringLiteral("message"), text}});
    };
    // The bucket belongs to the seat, not to the phone: 20 messages at once, then 10 per second,
    // shared by every phone that holds the seat.
    if (!s.limit.Take(clock_.elapsed())) {
        error(QStringLiteral("Too many messages: wait a moment"));
        return;
    }
    // As strict as the keyboard: exactly {"type":"mark","entry":N,"mark":"7.5"}, nothing more.
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(message.toUtf8(), &parseError);
    const QJsonObject o = doc.object();
    qint64 entry = 0;
    const QString mark = o.value(QStringLiteral("mark")).toString();
    // Example: {"type":"mark","entry":12,"mark":"7.5"} passes. "entry":"12" fails WholeNumber,
    // "mark":7.5 fails isString, "07" fails the pattern, and a fourth key fails the size check.
    const bool wellFormed = parseError.error == QJsonParseError::NoError && doc.isObject() && o.size() == 3 &&
                            o.value(QStringLiteral("type")).toString() == QLatin1String("mark") &&
                            WholeNumber(o.value(QStringLiteral("entry")), entry) &&
                            o.value(QStringLiteral("mark")).isString() &&
                            MarkPattern().match(mark).hasMatch();
    if (!wellFormed) {
        Log(QStringLiteral("seat %1 sent a message that was not understood").arg(seat));
        error(QStringLiteral("Message not understood"));
        return;
    }
    // Every outcome replies to the phone and, if set, calls onMark with the same text; the failure
    // is empty when the mark was taken.
    auto result = [&](bool ok, const QString& text) {
        QJsonObject r{{QStringLiteral("type"), QStringLiteral("result")},
                      {QStringLiteral("ok"), ok},
                      {QStringLiteral("entry"), double(entry)},
                      {QStringLiteral("mark"), mark}};
        if (!text.isEmpty())
            r.insert(QStringLiteral("message"), text);
        Reply(socket, r);
        if (onMark)
            onMark(seat, entry, mark, ok ? QString() : text);
    };
    // The phone's page showed an older entry, so the refusal comes with a forced state to bring it
    // up to date.
    if (entry != viewer_->State().EntryOnScreen) {
        result(false, QStringLiteral("Entry %1 is not the one on screen").arg(entry));
        SendState(seat, true);
        return;
    }
    if (!ScoringOpen()) {
        result(false, QStringLiteral("Scoring of this entry is closed"));
        SendState(seat, true);
        return;
    }
    // The viewer takes the mark as the keyboard would and returns an empty text on success, or the
    // reason it refused.
    const QString failure = viewer_->JudgeMark(seat, mark);
    if (!failure.isEmpty()) {
        result(false, failure);
        // Refreshes every seat through the gathered flush, not only this one.
        ViewerChanged();
        return;
    }
    // Recorded only after the viewer took the mark, so StateJson echoes only marks that were
    // entered.
    s.sentMark = mark;
    s.sentEntry = entry;
    result(true, QString());
    ViewerChanged();
}

QByteArray PhoneScoringServer::VoterToken(const QHttpServerRequest& request) const {
    // The header is split on ';'; for example, "a=1; arvelle_voter=<token>" yields the token. A
    // token not in voters_ is treated as no cookie at all.
    for (const QByteArray& part : request.value(QByteArrayLiteral("cookie")).split(';')) {
        const QByteArray item = part.trimmed();
        if (item.startsWith(kVoterCookie + '=')) {
            const QByteArray token = item.mid(kVoterCookie.size() + 1);
            if (voters_.contains(token))
                return token;
        }
    }
    return {};
}

void PhoneScoringServer::Handle(const QHttpServerRequest& request, QHttpServerResponder&& responder) {
    using Status = QHttpServerResponder::StatusCode;
    const QString path = request.url().path();
    const auto method = request.method();
    const QString peer = PeerText(request.remoteAddress());
    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    // Every answer goes through this one lambda, so every response carries the same caching and
    // content-security headers.
    auto send = [&](Status status, const QByteArray& type, const QByteArray& body,
                    const Headers& extra = {}) {
        QHttpServerResponse response(type, body, status);
        response.addHeader("Cache-Control", "no-store");
        response.addHeader("X-Content-Type-Options", "nosniff");
        // The seat's secret is in the page's address: nothing may carry it elsewhere.
        response.addHeader("Referrer-Policy", "no-referrer");
        response.addHeader(
            "Content-Security-Policy",
            "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
            "connect-src 'self' ws: wss:; base-uri 'none'; form-action 'none'; frame-ancestors 'none'");
        for (const auto& [name, value] : extra)
            response.addHeader(name, value);
        // The responder is moved into the response, so each branch below sends exactly once and
        // then returns.
        response.write(std::move(responder));
    };
    auto plain = [&](Status status, const QByteArray& text) {
        send(status, "text/plain; charset=utf-8", text + '\n');
    };
    auto json = [&](Status status, const QJsonObject& o) { send(status, "application/json", Compact(o)); };

    // Checked before any routing, so an oversized body is refused whatever its path, with 413.
    if (request.body().size() > MaxBodyBytes) {
        Log(QStringLiteral("refused a request of %1 bytes from %2").arg(request.body().size()).arg(peer));
        plain(Status::PayloadTooLarge, "Too large");
        return;
    }
    const bool get = method == QHttpServerRequest::Method::Get;
    // Only these three fixed paths map to resources; no file name is ever built from the request.
    static const QHash<QString, Page> assets{
        {QStringLiteral("/assets/judge.js"), {"judge.js", "text/javascript; charset=utf-8"}},
        {QStringLiteral("/assets/vote.js"), {"vote.js", "text/javascript; charset=utf-8"}},
        {QStringLiteral("/assets/phone.css"), {"phone.css", "text/css; charset=utf-8"}},
    };
    if (get && assets.contains(path)) {
        const Page p = assets.value(path);
        send(Status::Ok, p.type, ResourceBytes(QString::fromLatin1(p.resource)));
        return;
    }
    if (get && path.startsWith(kJudgePath)) {
        // The judge page is served only for a current seat secret; anything else gets 403.
        if (!SeatBySecret(path.mid(kJudgePath.size()).toLatin1())) {
            Log(QStringLiteral("refused a seat link that is not valid from ") + peer);
            plain(Status::Forbidden, "This link is not valid (any more)");
            return;
        }
        send(Status::Ok, "text/html; charset=utf-8", ResourceBytes(QStringLiteral("judge.html")));
        return;
    }
    if (get && path == QLatin1String("/vote")) {
        Headers extra;
        // A phone with no cookie, or one with an unknown token, counts as new and needs a token.
        if (VoterToken(request).isEmpty()) {
            auto limit = tokenLimits_.find(peer);
            if (limit == tokenLimits_.end())
                limit = tokenLimits_.insert(peer, RateLimit(5, 300));
            // If either limit is reached, the answer is 429 and no cookie is set.
            if (!limit->Take(clock_.elapsed()) || voters_.size() >= kMaxVoters) {
                Log(QStringLiteral("refused a new voting phone from ") + peer);
                plain(Status::TooManyRequests, "Too many phones");
                return;
            }
            const QByteArray token = NewSeatSecret();
            voters_.insert(token);
            // HttpOnly keeps page scripts from reading the token, and SameSite=Strict keeps it off
            // requests started from other sites.
            extra.append({"Set-Cookie", kVoterCookie + '=' + token + "; Path=/; HttpOnly; SameSite=Strict"});
        }
        send(Status::Ok, "text/html; charset=utf-8", ResourceBytes(QStringLiteral("vote.html")), extra);
        return;
    }
    if (get && path == QLatin1String("/vote/state")) {
        const QByteArray token = VoterToken(request);
        QJsonArray choices;
        // place counts from 1 in the order Choices() returns them.
        int place = 0;
        for (const VoteChoice& c : votes_.Choices())
            choices.append(QJsonObject{{QStringLiteral("entry"), double(c.entryId)},
                                       {QStringLiteral("place"), ++place},
                                       {QStringLiteral("title"), c.title}});
        // Without a known token, or without a vote yet, the vote field is JSON null.
        const std::optional<qint64> mine = token.isEmpty() ? std::nullopt : votes_.VoteOf(token);
        json(Status::Ok, {{QStringLiteral("open"), votes_.IsOpen()},
                          {QStringLiteral("round"), votes_.Round()},
                          {QStringLiteral("caption"), votes_.Caption()},
                          {QStringLiteral("choices"), votes_.IsOpen() ? choices : QJsonArray()},
                          {QStringLiteral("vote"), mine ? QJsonValue(double(*mine)) : QJsonValue()}});
        return;
    }
    if (method == QHttpServerRequest::Method::Post && path == QLatin1String("/vote/ballot")) {
        const QByteArray token = VoterToken(request);
        if (token.isEmpty()) {
            Log(QStringLiteral("refused a vote without a voting cookie from ") + peer);
            plain(Status::Forbidden, "Open the voting page first");
            return;
        }
        auto limit = voterLimits_.find(token);
        // Per voting token: 10 ballots at once, then 2 per second.
        if (limit == voterLimits_.end())
            limit = voterLimits_.insert(token, RateLimit(2, 10));
        if (!limit->Take(clock_.elapsed())) {
            plain(Status::TooManyRequests, "Too many votes: wait a moment");
            return;
        }
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(request.body(), &parseError);
        const QJsonObject o = doc.object();
        qint64 round = 0;
        qint64 entry = 0;
        // The body must be an object with exactly two keys, round and entry, and both must be
        // whole numbers of at least 1.
        if (parseError.error != QJsonParseError::NoError || !doc.isObject() || o.size() != 2 ||
            !WholeNumber(o.value(QStringLiteral("round")), round) ||
            !WholeNumber(o.value(QStringLiteral("entry")), entry)) {
            Log(QStringLiteral("a vote that was not understood from ") + peer);
            plain(Status::BadRequest, "Vote not understood");
            return;
        }
        // The clamp keeps a round above INT_MAX from wrapping when it is narrowed to int.
        switch (votes_.Vote(token, int(qMin<qint64>(round, INT_MAX)), entry)) {
        case BattleVotes::Cast::Counted:
        case BattleVotes::Cast::Changed:
            json(Status::Ok, {{QStringLiteral("ok"), true}, {QStringLiteral("vote"), double(entry)}});
            // Only a vote that was counted or changed makes the panels repaint.
            Notify();
            return;
        case BattleVotes::Cast::Closed:
            plain(Status::Conflict, "Voting is closed");
            return;
        case BattleVotes::Cast::OldRound:
            plain(Status::Conflict, "This round is over: vote again");
            return;
        case BattleVotes::Cast::NoSuchEntry:
            plain(Status::BadRequest, "No such entry in this battle");
            return;
        }
    }
    // Any other method or path ends here, including a GET to "/vote/ballot".
    plain(Status::NotFound, "Not found");
}
