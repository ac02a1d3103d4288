#pragma once

#include <QDate>
#include <QList>
#include <QString>

class AppContext;

// One row of the starter categories on the welcome window's "Start a new club" form.
struct StarterCategory {
    bool use = true;
    QString name;
    QString indicator;
    QString hotkey;
    bool subjLink = false; // the set subject's category
};

// What "Start a new club" collects before anything is written.
struct NewClubForm {
    QString clubName;
    QList<StarterCategory> categories;
    QDate month; // the month the entries page opens on: the first set subject's month (shown, fixed)
    QString subject;
};

// The most characters the club name takes.
inline constexpr int kClubNameMaxLength = 60;

// The form as the welcome window opens it: no name, Open, Nature, Monochrome and the set subject's
// category ticked, and the entries page's month.
NewClubForm NewClubFormFor(const AppContext& ctx);

// The form's OK checks, in order; the first failure's message, or an empty text when accepted. Each ticked
// category passes the "Category Detail" checks against the ones above it.
QString CheckNewClubForm(const NewClubForm& form);

// Creates the club in ctx's work folder: the club name in the settings, the seven tables (empty but for
// the ticked categories and the subject of `form.month`) saved at their paths. Only for a folder holding
// no table file; false with a message and a log line when that is not so or a table cannot be written.
bool StartNewClub(AppContext& ctx, const NewClubForm& form);
