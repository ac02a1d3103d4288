#pragma once

#include <QWidget>

class PhoneScoringServer;
class QGridLayout;
class QLabel;
class QPushButton;

// The operator's seats window (never on the projector): each seat's QR code, link, and whether its phone is
// connected and has a mark for the entry on screen, with "New link" for a lost phone; below, the voting
// link, the live count of the battle on show and "Accept votes".
class TfrmPhoneSeats : public QWidget {
    Q_OBJECT
public:
    TfrmPhoneSeats(PhoneScoringServer& server, QWidget* parent = nullptr);

    // Builds the rows again (switched on, panel changed) or only the states.
    void Rebuild();
    void Refresh();

    // "Accept votes" was pressed.
    std::function<void()> onAcceptVotes;

private:
    struct SeatRow {
        QLabel* qr = nullptr;
        QLabel* name = nullptr;
        QLabel* link = nullptr;
        QLabel* state = nullptr;
        QPushButton* newLink = nullptr;
    };
    PhoneScoringServer& server_;
    QGridLayout* grid_ = nullptr;
    QList<SeatRow> rows_;
    QLabel* voteQr_ = nullptr;
    QLabel* voteLink_ = nullptr;
    QLabel* voteCounts_ = nullptr;
    QPushButton* accept_ = nullptr;
    QLabel* missing_ = nullptr;
};
