#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// One row of the member position data set, as the member table of the documents shows it.
struct MemberPosRow {
    QString LastName;
    QString FirstName;
    QString MemDispName;
    QString Rating;
    double EntryCnt = 0;
    double TotMark = 0;
    double AvgMark = 0;
    double TotPoint = 0;
    qint64 MemberID = 0;
};

// One entry of the entry list in the documents; Mark is empty for an entry without a score.
struct EntryRow {
    QString Title;
    std::optional<double> Mark;
};
