#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class AppContext;

// The limits of the Entry Detail window's fields.
inline constexpr int kEntryTitleMax = 35;
inline constexpr int kEntryJudgeMax = 70;
inline constexpr int kEntryScoreDigits = 3;
inline constexpr int kEntryVotesDigits = 4;
inline constexpr int kEntryVotesMax = 5000; // as the table and the grid's data capture take them
inline constexpr int kEntryCommentMax = 150;

// What the Entry Detail window shows of the current entry.
struct EntryDetail {
    qint64 entryId = 0;
    int memberId = 0;
    bool memberFound = false;
    QString memberName; // first name, a blank, last name; "Unknown" when the member is missing
    QString month;      // "March 2026"
    QString fileName;
    QString location;
    QString title;
    QString category;
    QString dimensions; // "1024 x 768"
    QString sizeKb;
    QString judge;
    QString score; // empty when no Mark
    QString votes;
    QString position; // "", "1", "2" or "3"
    QString award;
    QString comment;
    bool flagged = false;
    QString judgeMarks; // each judge's kept mark: "Ann Lee 9, Bob Marsh 8.5"; empty when none
    QString camMake;
    QString camModel;
    QStringList awardItems; // the award picker: an empty line, then the award names
    // While the additional-images set stands in for the entries, the scoring fields, comment, judge, file
    // and size are not editable.
    bool additionalImages = false;
};

// What the user left in the editable fields.
struct EntryEditValues {
    QString title;
    QString judge;
    QString score;
    QString votes;
    QString position;
    QString award;
    QString comment;
    bool flagged = false;
};

// The title field's limit: 35 characters for a title being typed, or the stored title's own length when
// it is longer (intake keeps longer titles; they are shown and kept whole).
int EntryTitleLimit(const QString& storedTitle);
// The title as the field takes it while typed: apostrophes removed, at most `limit` characters.
QString EntryTitleAsTyped(const QString& text, int limit = kEntryTitleMax);

// The Entry Detail of the current entry; nothing when no entry is in view.
std::optional<EntryDetail> ReadEntryDetail(AppContext& ctx);
// The fields preset from the detail.
EntryEditValues EntryEditValuesFrom(const EntryDetail& detail);

// The OK button's questions and checks, in order: "Confirm Update" (No closes without saving), the changed
// title's "Confirm Title Update" (No returns to the title), the score's limit (back to the score) and the
// votes' limit (back to the votes).
enum class EntryEditVerdict { Save, Close, FocusTitle, FocusScore, FocusVotes };
EntryEditVerdict CheckEntryEdit(AppContext& ctx, const EntryDetail& detail, const EntryEditValues& values);

// Shows the Entry Detail window and returns its values once CheckEntryEdit said Save; nothing when closed
// without saving. The desktop opens TfrmEntry; arvelle-cli fills the values from its options.
using EntryDialogRunner = std::function<std::optional<EntryEditValues>(const EntryDetail& detail)>;

// "View/Edit" (and Ctrl + double-click) on the current entry: "No entries to View/Edit." on an empty list;
// on OK the record is written, the entries file saved, the list filtered again and the same entry made
// current. True when the entry was written.
bool EditEntry(AppContext& ctx, const EntryDialogRunner& dialog);

// Writes the values to the entry: texts trimmed, Mark and Votes empty for 0 or blank, Flagged "Yes" or
// empty, the award kept when the score is unchanged and recomputed when it changed.
bool SaveEntryEdit(AppContext& ctx, const EntryDetail& detail, const EntryEditValues& values);
