#pragma once

#include "admin/NewClub.h"

#include <QString>

class AppContext;

// The three ways on from a first start, and closing the window.
enum class WelcomeChoice { NewClub, OpenFolder, Demo, Quit };

// The welcome window. The desktop shows TfrmWelcome; tests script the answers.
class WelcomeDialog {
public:
    virtual ~WelcomeDialog() = default;
    // "Start a new club", "Open an existing club folder", "Rehearse with a demo month", or closed (Quit).
    virtual WelcomeChoice Choose() = 0;
    // The new club's form, filled from `form`; true on OK once CheckNewClubForm passed (the form stays
    // open while it fails), false when the user went back.
    virtual bool EditNewClub(NewClubForm& form) = 0;
};

struct WelcomeResult {
    WelcomeChoice choice = WelcomeChoice::Quit;
    // The work folder the program goes on in: ctx's own for a new club, the chosen club folder, or the
    // demo folder. For the last two the program starts again there.
    QString workFolder;
};

// The first start of a work folder holding no table file (see HoldsNoTableFile). Runs the welcome window
// until one way succeeds:
// - "Start a new club": the form, then StartNewClub in ctx's work folder;
// - "Open an existing club folder": a folder holding club files (others are refused with a message),
//   remembered in `rememberFile` as the work folder of the next start;
// - "Rehearse with a demo month": the demo month in DemoWorkFolder (made on the first rehearsal, opened
//   as it is on later ones), never remembered, so the club's own folder welcomes again next time.
WelcomeResult RunWelcome(AppContext& ctx, WelcomeDialog& dialog, const QString& rememberFile);
