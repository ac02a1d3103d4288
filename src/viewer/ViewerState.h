#pragma once

#include <QString>
#include <QtGlobal>

// The viewer's modes and what is on screen; the painter and the key map read it.
struct ViewerState {
    bool FullscreenMode = false;  // image view (also during a double-click view)
    bool DoubleClickView = false; // opened from the entries grid
    bool ThumbsMode = false;
    bool ThumbsFSPreview = false;
    bool LoadingThumbs = false;
    bool SlideShowMode = false;
    bool SSShowNext = false;
    bool BlankscreenMode = false;
    bool PauseBreakMode = false;
    bool ViewStatsMode = false;
    bool BannerVisible = false;
    bool TitleShowing = false;
    bool PropertiesShowing = false;
    bool ShowingScore = false;
    bool ImageHidden = false; // B in image view

    // Main-window fields the viewer uses.
    bool CtrlKeyDown = false;
    int BannerCntr = 0;
    bool ScoreVisible = false;

    // The entry on screen.
    qint64 EntryOnScreen = 0; // 0: none
    QString imgPreviewFN;     // its full file name
    QString NextBmpFN;        // the prepared following and preceding pictures' file names
    QString PrevBmpFN;
    QString CurrViewImgFN;
    QString CurrViewImgFolder;
    QString TitleText;
    bool Flagged = false;
    // Copies the slideshow shows.
    QString ssTitle;
    int ssMemID = 0;
    QString ssMark;
    QString ssCat;
    QString ssAward;
    QString ssFlggd;

    QString CountLabel;
    QString Collection;  // the selector's text
    QString VotesBuffer; // votes typed in the thumbnail view
};
