/*
 * Shows the operator, for each seat the server reports, a QR code and text link, the judge's name
 * and a live connection and mark state, and below them the audience-vote link, its running counts
 * and an accept button. Rebuild throws the seat rows away, makes one row per seat, fills in the QR
 * codes, names and links, then calls Refresh. Refresh only rewrites the state texts, the
 * missing-judges line and the vote counts, and falls back to Rebuild when the seat count no longer
 * matches the rows. A row's New link button asks the server for a fresh link and then rebuilds.
 */
#include "ui/TfrmPhoneSeats.h"

#include "remote/PhoneScoringServer.h"
#include "remote/QrCode.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

// Qt::Window makes this a top-level window even when it has a parent. The seats sit in their own
// group box so that Rebuild can refill grid_ without touching the vote section below it.
TfrmPhoneSeats::TfrmPhoneSeats(PhoneScoringServer& server, QWidget* parent)
    : QWidget(parent, Qt::Window), server_(server) {
    setObjectName(QStringLiteral("frmPhoneSeats"));
    setWindowTitle(QStringLiteral("Phone Scoring - Seats"));
    auto* v = new QVBoxLayout(this);
    auto* seats = new QGroupBox(QStringLiteral("Judges' seats"), this);
    grid_ = new QGridLayout(seats);
    v->addWidget(seats);
    missing_ = new QLabel(this);
    missing_->setObjectName(QStringLiteral("lblPhoneMissing"));
    v->addWidget(missing_);

    auto* votes = new QGroupBox(QStringLiteral("Audience votes"), this);
    auto* vg = new QGridLayout(votes);
    voteQr_ = new QLabel(votes);
    voteLink_ = new QLabel(votes);
    voteLink_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    voteCounts_ = new QLabel(votes);
    voteCounts_->setObjectName(QStringLiteral("lblVoteCounts"));
    accept_ = new QPushButton(QStringLiteral("Accept votes"), votes);
    accept_->setObjectName(QStringLiteral("btnAcceptVotes"));
    vg->addWidget(voteQr_, 0, 0, 3, 1);
    vg->addWidget(voteLink_, 0, 1);
    vg->addWidget(voteCounts_, 1, 1);
    vg->addWidget(accept_, 2, 1, Qt::AlignLeft);
    v->addWidget(votes);
    // The button only forwards to onAcceptVotes, so a click does nothing while no callback is set.
    connect(accept_, &QPushButton::clicked, this, [this] {
        if (onAcceptVotes)
            onAcceptVotes();
    });
    Rebuild();
}

void TfrmPhoneSeats::Rebuild() {
    // Deleting each widget also removes it from grid_, so the new rows go into the same grid rows
    // without leftovers.
    for (SeatRow& r : rows_) {
        delete r.qr;
        delete r.name;
        delete r.link;
        delete r.state;
        delete r.newLink;
    }
    rows_.clear();
    // Seats are numbered from 1 and seat n goes into grid row n-1, so three seats fill rows 0, 1
    // and 2. A seat count of zero leaves the grid empty.
    for (int seat = 1; seat <= server_.SeatCount(); ++seat) {
        SeatRow r;
        r.qr = new QLabel(this);
        r.name = new QLabel(this);
        r.link = new QLabel(this);
        r.link->setTextInteractionFlags(Qt::TextSelectableByMouse);
        r.state = new QLabel(this);
        r.state->setObjectName(QStringLiteral("lblSeatState%1").arg(seat));
        r.newLink = new QPushButton(QStringLiteral("New link"), this);
        r.newLink->setObjectName(QStringLiteral("btnNewLink%1").arg(seat));
        r.newLink->setToolTip(
            QStringLiteral("A lost phone: the old link stops working, this seat gets a new one."));
        // The seat is captured by value, so each button acts on its own seat. Rebuilding
        // afterwards redraws the QR code and link that NewLink changed.
        connect(r.newLink, &QPushButton::clicked, this, [this, seat] {
            server_.NewLink(seat);
            Rebuild();
        });
        const int row = seat - 1;
        grid_->addWidget(r.qr, row, 0);
        grid_->addWidget(r.name, row, 1);
        grid_->addWidget(r.link, row, 2);
        grid_->addWidget(r.state, row, 3);
        grid_->addWidget(r.newLink, row, 4);
        // Rows built again while the window is open are shown like the first ones.
        for (QWidget* w :
             {static_cast<QWidget*>(r.qr), static_cast<QWidget*>(r.name), static_cast<QWidget*>(r.link),
              static_cast<QWidget*>(r.state), static_cast<QWidget*>(r.newLink)})
            w->setVisible(true);
        rows_.append(r);
    }
    // Each QR image is made at scale 3 from the same link text shown beside it, so the code and
    // the text always agree.
    voteQr_->setPixmap(QPixmap::fromImage(QrCodeImage(server_.VoteLink().toString(), 3)));
    voteLink_->setText(server_.VoteLink().toString());
    for (int seat = 1; seat <= rows_.size(); ++seat) {
        SeatRow& r = rows_[seat - 1];
        r.qr->setPixmap(QPixmap::fromImage(QrCodeImage(server_.SeatLink(seat).toString(), 3)));
        // Judge names are HTML-escaped because the label renders the bold markup as rich text.
        r.name->setText(QStringLiteral("<b>%1</b>").arg(server_.SeatJudge(seat).toHtmlEscaped()));
        r.link->setText(server_.SeatLink(seat).toString());
    }
    Refresh();
}

void TfrmPhoneSeats::Refresh() {
    // A changed seat count means the rows are stale. Rebuild calls Refresh at its end, so
    // returning here keeps the states from being written twice.
    if (rows_.size() != server_.SeatCount()) {
        Rebuild();
        return;
    }
    QStringList missing;
    for (int seat = 1; seat <= rows_.size(); ++seat) {
        const bool connected = server_.SeatConnected(seat);
        const bool marked = server_.SeatMarked(seat);
        rows_[seat - 1].state->setText(
            (connected ? QStringLiteral("Phone connected")
                       : QStringLiteral("<font color=#b00000>No phone</font>")) +
            QStringLiteral(" - ") +
            (marked ? QStringLiteral("mark in") : QStringLiteral("waiting for the mark")));
        // Each seat without a phone adds its judge to the missing line, in seat order, joined by
        // commas.
        if (!connected)
            missing << server_.SeatJudge(seat).toHtmlEscaped();
    }
    missing_->setText(missing.isEmpty()
                          ? QStringLiteral("Every judge's phone is connected.")
                          : QStringLiteral("<font color=#b00000>Missing: %1 - type their marks at the "
                                           "keyboard.</font>")
                                .arg(missing.join(QStringLiteral(", "))));
    BattleVotes& votes = server_.Votes();
    QStringList counts;
    int place = 0;
    // A choice nobody has voted for yet gets 0 from QMap::value. The choices are numbered 1, 2, 3
    // in the order Choices returns them.
    const QMap<qint64, int> c = votes.Counts();
    for (const VoteChoice& choice : votes.Choices())
        counts << QStringLiteral("%1. %2: %3")
                      .arg(++place)
                      .arg(choice.title.toHtmlEscaped())
                      .arg(c.value(choice.entryId));
    voteCounts_->setText(
        votes.IsOpen()
            ? QStringLiteral("Round %1, %2 phones voted<br>").arg(votes.Round()).arg(votes.Voters()) +
                  counts.join(QStringLiteral("<br>"))
            : QStringLiteral("No battle on show."));
    // Accept is usable only while a vote is open, the same condition that picks the counts text
    // over "No battle on show.".
    accept_->setEnabled(votes.IsOpen());
}
