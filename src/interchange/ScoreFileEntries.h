#pragma once

#include "intake/EntryFilenameFormat.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class AppContext;

// The selected month's entries as the score files name them, read once per import. A file line names an
// entry by its file name, or by member, category and title; titles are compared as the scoring laptop
// sees them, without the "_2" a repeated title carries in its record, and the category code of the
// line (indicator and entry number, "o2") tells one member's entries of one title apart.
class ScoreFileEntries {
public:
    // The entries of the entries table's current view (the month), with codes parsed from their file
    // names by the entry filename format in force.
    explicit ScoreFileEntries(const AppContext& ctx);

    // The entries whose FileName equals the name, ignoring case.
    QList<qint64> ByFileName(const QString& fileName) const;

    // The entries of the member in the category whose title equals the title, ignoring case, either as
    // stored or without its repeat number. When there are several, those whose code equals the code
    // (ignoring case); a code that matches none of them, or an empty one, narrows nothing.
    QList<qint64> ByMemberTitle(qint64 memberId, const QString& category, const QString& title,
                                const QString& code) const;

    // The code ("o2") of an entry filename, empty when the name does not follow the format.
    QString CodeOf(const QString& fileName) const;

private:
    struct Row {
        qint64 id = 0;
        qint64 memberId = 0;
        QString fileName;
        QString category;
        QString title;
        QString baseTitle; // the title without its repeat number
        QString code;
    };

    EntryFilenameFormat format_;
    QStringList indicators_;
    std::vector<Row> rows_;
};
