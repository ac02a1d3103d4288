#pragma once

#include <QString>
#include <QStringList>

// The titles used in one month, per category, so that a repeated title gets "_2", "_3", ... and its judge
// copy (named by title) never replaces another entry's. Items are category + "^" + title, and
// category + "^" + title + "~" + n for repeats, kept sorted; case is ignored as file names on the judge's
// machine ignore it.
class RepeatedTitles {
public:
    // Takes in a title already recorded for the month ("Sunset" or "Sunset_2"), so that a later run for
    // the same month goes on numbering where the earlier one stopped.
    void Seed(const QString& category, const QString& title);

    // The title to use for a new entry: `title` itself when the category has no such title yet, else
    // `title` + "_" + (n + 1), where n counts the list items from the title's place on that contain it
    // (the next free number when that one is taken).
    QString Use(const QString& category, const QString& title);

private:
    void Insert(const QString& item);

    QStringList items_; // sorted ignoring case
};

// The title without the "_" + number a repeat carries in its record ("Sunset_2" gives "Sunset"); a title
// without one comes back as it is.
QString WithoutRepeatNumber(const QString& title);
