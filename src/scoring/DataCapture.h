#pragma once

#include <QList>
#include <QString>

class AppContext;

// The entries grid's data-capture mode: Score, Pos and Votes typed straight into the grid and checked when
// the mode ends.

inline constexpr int kMaxCapturedVotes = 5000;

// The grid columns that may be edited while the mode is on.
bool DataCaptureField(const QString& field);

// "Data Capture Start": false, after "No entries to Update.", when the list is empty.
bool StartDataCapture(AppContext& ctx);

// One value cleared by the checks.
struct ClearedValue {
    qint64 entryId = 0;
    QString field;
    QString value;
};

struct DataCaptureStop {
    bool stopped = false; // every value was valid: the awards were recomputed and the mode may end
    QList<ClearedValue> cleared;
    bool saved = false;
};

// "Data Capture Stop": walks the entries in view and clears each Mark outside 0..MaxScore, each MonthPos
// other than "1", "2" or "3" and each Votes outside 0..5000 (empty values are valid), then says "Some
// captured Data was invalid and was cleared - please re-capture the cleared data.". When nothing was
// cleared every entry's Award follows its Mark (empty counts 0). Either way the entries file is saved.
// The view, its order and the current row come back afterwards.
DataCaptureStop StopDataCapture(AppContext& ctx);
