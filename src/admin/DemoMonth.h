#pragma once

#include <QDate>
#include <QString>

class AppContext;

// The demo club's name; the main window's caption says "demo month" for it.
inline const QString kDemoClubName = QStringLiteral("Demo Photographic Club");

// How many pictures the demo month holds.
inline constexpr int kDemoPictureCount = 18;

struct DemoMonthResult {
    bool made = false;
    QString picturesFolder; // the entries waiting for "Add Entries", ending with "/"
    int pictures = 0;
};

// Makes a rehearsal club in `demo`'s work folder (never the club's own): twelve members, two of every
// rating, three categories, the subject of `month`, and kDemoPictureCount landscapes drawn by the program
// (3000 x 2000 and larger, both orientations) written as JPEG files named in the club's entry format into
// the work folder + "Demo Entries " + month as "yyyy-MM", ready for "Add Entries". The settings remember
// that folder as the last entries folder and allow pictures of that size. A folder already holding club
// files is refused with a message.
DemoMonthResult MakeDemoMonth(AppContext& demo, const QDate& month);

// An entry file name in the club's format: `format` with its three fields filled, in the allowed case.
QString ComposeEntryFilename(const QString& format, int allowedCase, const QString& indicator, int number,
                             const QString& entryName, const QString& title);
