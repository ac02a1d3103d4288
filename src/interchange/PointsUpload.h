#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class AppContext;

// The website points upload: while the browser has the focus, each Ctrl+D puts the next value on the
// clipboard, first an entry's score, then its title, then the next entry's score, and so on, while the
// capture panel shows the entry being uploaded. This is the step logic without the hotkey or the panel:
// the hotkey calls Step(), the panel reads the state and repaints on onChanged.

// One entry of the list as the upload reads it, in the list's order.
struct UploadEntry {
    qint64 entryId = 0;
    QString member; // "Last, First", or "Member unknown"
    QString category;
    QString mark;
    QString title; // as copied: up to its first underscore, without apostrophes
    QString position;
    QString judge;
};

// What the capture panel shows.
struct UploadPanelState {
    QString month;   // "MMM YYYY"
    QString subject; // or "Subject unknown"
    QString judge;
    QString member;
    QString category;
    bool categoryChanged = false; // bold red: a new category starts
    QString points;
    QString imageName;
    QString position;
    bool markCopied = false;  // "Copied to Clipboard" beside Points
    bool titleCopied = false; // ... beside Image Name
    QString countLine;
    bool countLineAlert = false; // bold red: nothing more to upload
};

class PointsUpload {
public:
    enum class Field { Mark, Title };

    // The entries from the list's start; `current` is the index of the list's current entry.
    PointsUpload(std::vector<UploadEntry> entries, int current, QString month, QString subject,
                 std::function<void(const QString&)> copy);

    // One press: from Mark, shows the entry and copies its score; from Title, copies its title and moves
    // on to the next entry. Past the last entry the count line says there is nothing more.
    void Step();

    Field CurrentField() const { return field_; }
    int ToGo() const { return toGo_; }
    // The entry the next press works on (its key, so that the list's cursor can follow).
    qint64 CurrentEntryId() const;
    bool Finished() const { return finished_; }
    const UploadPanelState& Panel() const { return panel_; }

    // Called after every step and move.
    std::function<void()> onChanged;
    // The list's cursor follows the upload onto the next entry.
    std::function<void(qint64 entryId)> onMoved;

private:
    QString CountText() const;
    void Changed() const {
        if (onChanged)
            onChanged();
    }

    std::vector<UploadEntry> entries_;
    int pos_ = 0;
    int toGo_ = 0;
    Field field_ = Field::Mark;
    bool finished_ = false;
    std::function<void(const QString&)> copy_;
    UploadPanelState panel_;
};

inline const QString kNoMoreRecordsText = QStringLiteral("No more records to upload");
inline const QString kUploadNoEntriesText = QStringLiteral("No entries can be found - check filters.");
inline const QString kUploadNoWinnersText =
    QStringLiteral("Monthly winner positions are not entered for the selected month.");
inline const QString kConfirmSortOrderCaption = QStringLiteral("Confirm Sort Order");

// The title as the website's form takes it: up to its first underscore, without apostrophes.
QString UploadTitle(const QString& title);

// Switching on, up to the hotkey: ticks the month filter, restricts the list to the scored categories,
// checks that it has entries and the month's three positions, and asks about the sort order. Returns the
// upload over the list from its current entry, or nothing when the user was told why not or declined.
std::unique_ptr<PointsUpload> PreparePointsUpload(AppContext& ctx, std::function<void(const QString&)> copy);
