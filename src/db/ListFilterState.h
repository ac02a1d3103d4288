#pragma once

#include "db/FieldNames.h"
#include "db/ListSortState.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The picker texts that stand for "no single choice".
inline const QString kPickAll = QStringLiteral("<All>");
inline const QString kPickAllPaid = QStringLiteral("<All Paid Members>");
inline const QString kPickUnknown = QStringLiteral("<Unknown>");

// The six star ratings in the order of their boxes.
inline const QString kAllRatings = QStringLiteral("12345M");

// What the entry list's filter controls hold (month and year pickers, range, member, judge, ratings, flag),
// and what the last ApplyEntryDateFilter left for the page to show.
struct EntryFilterState {
    QDate month; // first day of the selected competition month

    bool applyFilter = true; // "Filter": only the selected month
    bool dateRange = false;  // "Range": rangeStart..rangeEnd instead of the month
    QDate rangeStart;        // first days of the range window's months
    QDate rangeEnd;
    QString rangeCaption;          // "Dec 2017 to Dec 2018"
    QString member = kPickAll;     // member picker text
    QString judge = kPickAll;      // judge picker text
    QString ratings = kAllRatings; // the ticked rating boxes, in box order
    bool flaggedOnly = false;      // "Filter on Flagged Entries"

    bool selectingAll = false;          // several boxes are being changed together: filter once after
    bool additionalImagesShown = false; // the entries table holds the additional-images set

    ListSortState sort{FieldName::FileName, QString(), 0}; // EntriesSortCol1/Col2/Dir

    // Results of the last filter.
    bool ratingsEnabled = true;       // false while a single member is chosen
    QStringList judgeItems{kPickAll}; // the judge picker's items
    QString monthJudge;               // the judge name box: most frequent judge of the view
    int count = 0;                    // "Count: "
    int flaggedCount = 0;             // "Flagged: "
    QString gridHint;                 // "List of Entries - Double-click to preview"
};

// The camera picker's choice: make and model are kept apart, since makes hold spaces ("KONICA MINOLTA").
struct CameraPick {
    enum class Kind { All, Unknown, Camera } kind = Kind::All;
    QString make;
    QString model;
    QString text = kPickAll; // as the picker shows it

    friend bool operator==(const CameraPick&, const CameraPick&) = default;
};

// What the member list's filter controls hold (paid members, cameras, member ratings).
struct MemberFilterState {
    QString paid = kPickAll;       // "<All>", "Yes" or "No"
    CameraPick camera;             // "<All>" unless a camera is chosen
    bool camerasVisible = false;   // the camera picker is shown only when there are cameras
    QString ratings = kAllRatings; // the ticked member rating boxes

    bool selectingAll = false; // SelectingMemAll

    ListSortState sort{FieldName::LastName, FieldName::FirstName, 0}; // MembersSortCol1/2/Dir

    // Results of the last filter.
    int count = 0;
    QString gridHint; // "List of Members - Double-click to View/Edit"
};
