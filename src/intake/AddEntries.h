#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

class AppContext;

enum class AddEntriesOutcome {
    Stopped,   // a check before the folder choice stopped the run (its message was shown)
    Cancelled, // the user said No or cancelled the folder choice
    Refused,   // the folder held problem entries (or does not exist): nothing was added
    Added,     // the folder's entries were added (see copyErrors for what went wrong on the way)
};

struct AddEntriesResult {
    AddEntriesOutcome outcome = AddEntriesOutcome::Stopped;
    QString folder;           // the chosen entries folder, ending with "/"
    int added = 0;            // rows added and saved
    QStringList errorList;    // the problem lines of a refused folder
    QStringList copyErrors;   // file and row failures of an adding run
    bool saved = true;        // every changed table was saved
    bool entryListPdf = true; // the judge's entry list was written (its failure was shown and logged)
    bool Failed() const {
        return outcome == AddEntriesOutcome::Stopped || outcome == AddEntriesOutcome::Refused ||
               !copyErrors.isEmpty() || !saved || !entryListPdf;
    }
};

// "Add Entries" (btnBrowseClick) for the month selected in ctx.state.entryFilter.month: confirms the month,
// asks for the entries folder (remembered in LastEntryDir), returns earlier problem entries, cleans and
// checks every file name and image, and either refuses the whole folder (problem files moved to "Errors"
// with "Entry Errors.txt") or adds every entry: metadata removal, judge copies named by title, the move
// into the category folders, entry rows with size and camera, the cameras and the members' LastEntry, the
// per-category lists in "XLS", the judge's "EntryList.pdf" and "Copy Errors.txt". Image files are only ever
// moved or copied, never deleted. Speaks to the user through ctx.ui only.
// When the month has no subject and `addSubject` is given, the user is offered to add it there and then:
// `addSubject` shows the subject dialog for that month and returns true once the subject was saved.
using AddMissingSubject = std::function<bool(const QDate& month)>;
AddEntriesResult AddEntries(AppContext& ctx, const AddMissingSubject& addSubject = {});
