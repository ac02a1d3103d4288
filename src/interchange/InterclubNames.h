#pragma once

#include <QString>
#include <QStringList>

// Names of inter-club entry files: the clean-up of a delivered name, its split with the inter-club format,
// the target name this system's intake reads, and the club list ("Name | ID" items).

inline const QString kClubAndEntryToken = QStringLiteral("%CLUB_AND_ENTRY_NUMBER%");
inline const QString kMemberEntryToken = QStringLiteral("%MEMBER_ENTRY_NAME%");
inline const QString kPhotoTitleToken = QStringLiteral("%PHOTO_TITLE%");
inline const QString kCategoryAndEntryToken = QStringLiteral("%CATEGORY_AND_ENTRY_NUMBER%");
inline const QString kClubNameToken = QStringLiteral("%CLUB_NAME%");

// The name without its trailing image extensions (".jpg", ".jpeg", ".jpe" in any case, repeated): a dot
// inside the title ("St. Ives sunset.jpg") stays.
QString StripImageExtensions(const QString& fileName);

// A delivered file name cleaned up: extensions stripped, trimmed, en dashes made "-", ".", "-" and "_"
// dropped at both ends, doubled blanks and blanks around "-", "." and "_" reduced. Without extension.
QString CleanInterclubName(const QString& fileName);

struct InterclubSplit {
    bool ok = false;
    QString clubAndEntry;
    QString member;
    QString title;
    QString clubId;      // as found in the club list, or the text before the first digit
    QString entryNumber; // the rest
};

// Splits a listed file name with the inter-club format (compared case-blind; the name is lowercased).
InterclubSplit SplitInterclubName(const QString& fileName, const QString& format, const QStringList& clubs);

// The target name (without extension) in the target format: the category indicator and entry number, the
// club's name, the member and the title, with the format's remaining characters between them, one a gap.
QString BuildInterclubTarget(const QString& targetFormat, const QString& indicator,
                             const InterclubSplit& split, const QStringList& clubs);

// Club list items.
QString ClubId(const QString& item);
QString ClubName(const QString& item);
// The name of the club with `id` (case-blind); empty when none.
QString ClubNameForId(const QStringList& clubs, const QString& id);
// The built-in list the dialog starts with when none is saved.
QStringList DefaultClubs();

enum class AddClubResult { Added, Empty, Exists, IdTaken };
// Adds "name | ID" (the identifier trimmed, upper-cased, at most ten characters) and keeps the list sorted.
AddClubResult AddClub(QStringList& clubs, const QString& name, const QString& id);
QString AddClubMessage(AddClubResult result);

// The export file's header and one line for a split file.
QString InterclubCsvHeader();
QString InterclubCsvLine(const InterclubSplit& split, const QString& indicator, const QString& clubName,
                         const QString& listedName, const QString& targetName);
