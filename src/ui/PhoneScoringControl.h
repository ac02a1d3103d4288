#pragma once

#include <QObject>

#include <memory>

class AppContext;
class PhoneScoringServer;
class QCheckBox;
class QLabel;
class TfrmFullScreen;
class TfrmPhoneSeats;
class ViewingPanel;

// "Phone Scoring" on the viewing panel: off at start; on, the server listens on the settings' port and
// the seats window opens; off (or the program closing) closes every connection. While a battle display
// is up, the projector shows the voting code in a corner.
class PhoneScoringControl : public QObject {
    Q_OBJECT
public:
    PhoneScoringControl(AppContext& ctx, ViewingPanel& panel, TfrmFullScreen& screen);
    ~PhoneScoringControl() override;

    PhoneScoringServer* Server() const { return server_.get(); }
    TfrmPhoneSeats* Seats() const { return seats_; }
    QCheckBox* Switch() const { return switch_; }

private:
    void Toggled(bool on);
    void Refresh();

    AppContext& ctx_;
    ViewingPanel& panel_;
    TfrmFullScreen& screen_;
    QCheckBox* switch_ = nullptr;
    std::unique_ptr<PhoneScoringServer> server_;
    TfrmPhoneSeats* seats_ = nullptr;
    QLabel* voteCode_ = nullptr; // on the projected window
    bool screenGone_ = false;
};

// Adds the switch to the viewing panel.
PhoneScoringControl* AddPhoneScoring(AppContext& ctx, ViewingPanel& panel, TfrmFullScreen& screen);
