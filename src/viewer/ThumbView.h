#pragma once

#include "viewer/ThumbLayout.h"
#include "viewer/ViewerCollections.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <vector>

class AppContext;
class ViewerHost;

// One cell of the thumbnail view: the entry it shows and where.
struct ThumbCell {
    qint64 entryId = 0;
    QString fileName;
    QString folder; // with a trailing separator
    QString label;
    bool flagged = false;
    QPoint pos;
    QSize size;
    QString Path() const { return folder + fileName; }
};

// How ShowThumbs is asked to open the view.
struct ThumbRequest {
    QString selector = kAllMonth;
    bool memberDialog = false;    // the member dialog's camera: the entries as filtered now, no rules
    bool mustCalcColumns = false; // a battle display: the columns follow the number of entries
    QSize viewer{1920, 1080};     // the viewer's client size
};

enum class ThumbOpenResult {
    Opened,
    NotFound, // nothing of that collection; the message was shown
    Empty,    // no entries at all; the message was shown
    Error,    // "Internal error while creating Thumbnails ..." was shown and logged
};

// The thumbnail view without its window: the collection, the cells with their labels and positions, the
// selection, votes typed on the keyboard, flags and the control panel's caption. The window decodes the
// pictures and paints; the command line prints the layout.
class ThumbView {
public:
    ThumbView(AppContext& ctx, ViewerHost& host);

    // Chooses the collection from the selector, sets the columns and plans the cells. Returns what
    // happened; the entries table is left filtered to the collection.
    ThumbOpenResult ShowThumbs(const ThumbRequest& request);
    // Plans the cells again for the collection in the entries table (after a column change).
    void Plan();
    // The planned cells, in entry order. A missing file gives no cell; cells close up.
    const std::vector<ThumbCell>& Cells() const { return cells_; }
    const ThumbGeometry& Geometry() const { return geometry_; }
    // The collection has more cells than fit above the scroll area's limit.
    bool LimitReached() const { return limitReached_; }
    // Entries walked while planning.
    int EntriesWalked() const { return walked_; }
    const QString& Selector() const { return request_.selector; }
    bool Winners() const { return request_.selector == kWinnersCollection && !request_.memberDialog; }
    int Columns() const;

    // The build of cells ended: `built` cells stay (the rest are dropped). A user stop puts its words in
    // the caption; a reached limit shows its warning.
    void FinishBuild(int built, bool userStopped);

    // The column slider moved to `n`.
    void SliderMoved(int n);
    void SetViewerSize(QSize size) { request_.viewer = size; }

    // --- Cells
    void Select(int index);
    int Selected() const { return selected_; }
    // Digits, Backspace and Enter (main keyboard or keypad). Returns true when the key was used.
    bool VoteKey(int key);
    const QString& VotesBuffer() const { return buffer_.Text(); }
    // F: toggles the selected cell's flag; in "<Flagged>" an unflagged cell leaves the view.
    void ToggleFlag();
    // D: the selected cell's photographer in the caption.
    void Photographer();
    void Close();

    // A caption that instructs the audience (a battle's "Please vote ..."): trailing blanks go, so that it
    // is centred, and it stays while cells are selected and votes typed; those show in Aside() instead.
    void SetInstruction(const QString& text);
    // What a selection, typed votes or the photographer show beside an instruction ("Votes: 4").
    const QString& Aside() const { return aside_; }

    QString caption; // the control panel's message line
    bool additionalImages = false;

private:
    bool Locate(qint64 entryId) const;
    void Relayout();
    QString MemberName(int memberId) const;
    // Into the caption, or beside it while an instruction holds the caption.
    void Say(const QString& text);

    AppContext& ctx_;
    ViewerHost& host_;
    ThumbRequest request_;
    RememberedOrder order_;
    std::vector<ThumbCell> cells_;
    ThumbGeometry geometry_;
    bool limitReached_ = false;
    int walked_ = 0;
    int selected_ = -1;
    ThumbVoteBuffer buffer_;
    bool instruction_ = false;
    QString aside_;
    int winnerColumns_ = 0; // the winners' columns on show (0: the setting's)
};

// The column slider's delay: placeholders after the second 500 ms tick, the full build after the fifth,
// each movement starting the count again.
class ThumbSliderDelay {
public:
    enum class Action { None, Placeholders, Full };
    void Moved() {
        counter_ = 0;
        running_ = true;
    }
    // One tick of the 500 ms timer; the timer runs while Running().
    Action Tick();
    bool Running() const { return running_; }

private:
    int counter_ = 0;
    bool running_ = false;
};

// The "Thumbnails" button's question: over 60 entries with the "Filter" box off and a selection other than
// "<All (Month)>". Returns false when the user says No.
bool ConfirmThumbnails(AppContext& ctx, const QString& selector);
