/*
 * Adds a Phone Scoring switch to the viewing panel and runs the phone scoring server behind it.
 * Switching on creates the server the first time, over the projector's viewer, and starts it on
 * the configured port. It then gives the panel the server's vote store and opens the seats window.
 * Switching off stops the server and hides both windows. The server's change callback and the
 * seats window's accept action both lead to Refresh, which updates the seats and shows the voting
 * code on the projector only while voting is open in thumbnail mode.
 */
#include "ui/PhoneScoringControl.h"

#include "core/AppContext.h"
#include "remote/PhoneScoringPort.h"
#include "remote/PhoneScoringServer.h"
#include "remote/QrCode.h"
#include "ui/TfrmFullScreen.h"
#include "ui/TfrmPhoneSeats.h"
#include "ui/ViewingPanel.h"
#include "viewer/FullScreenViewer.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {
// The voting code for the projector: large modules and its link beneath, black on white.
QPixmap VoteCodePixmap(const QString& link) {
    const QImage code = QrCodeImage(link, 8);
    // The card adds a 40-pixel white strip under the code for the link text.
    QImage card(code.width(), code.height() + 40, QImage::Format_RGB32);
    card.fill(Qt::white);
    QPainter p(&card);
    p.drawImage(0, 0, code);
    QFont f = p.font();
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    // The text box runs from 8 pixels above the code's bottom to 4 pixels above the card's bottom,
    // and the line is centred in it.
    p.drawText(QRect(0, code.height() - 8, card.width(), 44), Qt::AlignCenter,
               QStringLiteral("Vote: ") + link);
    p.end();
    return QPixmap::fromImage(card);
}
} // namespace

PhoneScoringControl::PhoneScoringControl(AppContext& ctx, ViewingPanel& panel, TfrmFullScreen& screen)
    : QObject(&panel), ctx_(ctx), panel_(panel), screen_(screen) {
    switch_ = new QCheckBox(QStringLiteral("Phone Scoring"), &panel);
    switch_->setObjectName(QStringLiteral("chkPhoneScoring"));
    switch_->setToolTip(
        QStringLiteral("Judges score and the audience votes from their phones over the club's network."));
    switch_->setChecked(false);
    // The switch goes right after the presentation-mode box when the panel's layout is a box row,
    // or at the end of the row if that box is not in it. With any other layout it is not put in a
    // layout.
    if (auto* row = qobject_cast<QBoxLayout*>(panel.layout())) {
        const int at = row->indexOf(panel.chkPresentationMode);
        row->insertWidget(at < 0 ? row->count() : at + 1, switch_);
    }
    // The label is a child of the projector window, so it can be raised above the viewer.
    voteCode_ = new QLabel(&screen);
    voteCode_->setObjectName(QStringLiteral("lblVoteCode"));
    voteCode_->hide();
    connect(switch_, &QCheckBox::toggled, this, &PhoneScoringControl::Toggled);
    // The projector window (and its viewer) may go first when the program closes.
    connect(&screen, &QObject::destroyed, this, [this] {
        // From here on Toggled and Refresh no longer reach the projector, and the server is told
        // its viewer is gone.
        screenGone_ = true;
        voteCode_ = nullptr;
        if (server_)
            server_->ViewerGone();
    });
}

PhoneScoringControl::~PhoneScoringControl() {
    // The panel and the windows are going too: nothing is told, every connection is closed.
    if (server_) {
        // Clearing the callback before Stop keeps the server from calling Refresh on a control
        // being destroyed.
        server_->onChanged = nullptr;
        server_->Stop();
    }
}

void PhoneScoringControl::Toggled(bool on) {
    if (!on) {
        // The panel stops reading the vote store before the server stops.
        panel_.phoneVotes = nullptr;
        if (server_)
            server_->Stop();
        if (seats_)
            seats_->hide();
        if (voteCode_)
            voteCode_->hide();
        return;
    }
    // Without a live viewer, switching on does nothing and the switch stays checked.
    FullScreenViewer* viewer = screenGone_ ? nullptr : screen_.Viewer();
    if (!viewer)
        return;
    // The server is made once and reused each time the switch goes on again.
    if (!server_) {
        server_ = std::make_unique<PhoneScoringServer>(ctx_, *viewer);
        server_->onChanged = [this] { Refresh(); };
    }
    QString error;
    if (!server_->Start(quint16(PhoneScoringPort(ctx_)), &error)) {
        ctx_.ui.ShowMessage(error);
        // The blocker keeps the unchecking from re-entering Toggled as a switch-off.
        const QSignalBlocker block(switch_);
        switch_->setChecked(false);
        return;
    }
    panel_.phoneVotes = &server_->Votes();
    // The seats window is made once, as a child of the panel; it is rebuilt each time the switch
    // goes on.
    if (!seats_) {
        seats_ = new TfrmPhoneSeats(*server_, &panel_);
        seats_->onAcceptVotes = [this] {
            // Any problems from accepting the votes are shown together in one message, one per
            // line, before the refresh.
            const QStringList problems = server_->AcceptVotes();
            if (!problems.isEmpty())
                ctx_.ui.ShowMessage(problems.join(QLatin1Char('\n')));
            Refresh();
        };
    }
    seats_->Rebuild();
    seats_->show();
    seats_->raise();
}

void PhoneScoringControl::Refresh() {
    if (seats_ && server_ && server_->Running())
        seats_->Refresh();
    if (screenGone_ || !voteCode_)
        return;
    const FullScreenViewer* viewer = screen_.Viewer();
    // The code shows only while the server runs, voting is open and the viewer is in thumbnail
    // mode; in any other case it is hidden.
    const bool battle =
        server_ && server_->Running() && server_->Votes().IsOpen() && viewer && viewer->State().ThumbsMode;
    if (!battle) {
        voteCode_->hide();
        return;
    }
    // The label keeps the link as a property, so the image is drawn again only when the link
    // changes.
    if (voteCode_->property("link").toString() != server_->VoteLink().toString()) {
        voteCode_->setPixmap(VoteCodePixmap(server_->VoteLink().toString()));
        voteCode_->setProperty("link", server_->VoteLink().toString());
        voteCode_->adjustSize();
    }
    // Sits 24 pixels in from the projector's bottom-right corner; on a 1920x1080 screen a 300x340
    // card goes to 1596,716.
    voteCode_->move(screen_.width() - voteCode_->width() - 24, screen_.height() - voteCode_->height() - 24);
    voteCode_->show();
    voteCode_->raise();
}

PhoneScoringControl* AddPhoneScoring(AppContext& ctx, ViewingPanel& panel, TfrmFullScreen& screen) {
    // The control is parented to the panel, which deletes it.
    return new PhoneScoringControl(ctx, panel, screen);
}
