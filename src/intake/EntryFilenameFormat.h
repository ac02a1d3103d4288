#pragma once

#include <QString>

// Case allowed in entry filenames (stored as the setting's number).
enum class EntryNameCase { Mixed = 0, UpperOnly = 1, LowerOnly = 2 };

inline const QString DefaultEntryFormatString =
    QStringLiteral("%CATEGORY_AND_ENTRY_NUMBER%-%MEMBER_ENTRY_NAME%-%PHOTO_TITLE%");
inline const QString DefaultEntryFieldSep = QStringLiteral("-");

inline const QString TokenCategoryAndEntryNumber = QStringLiteral("%CATEGORY_AND_ENTRY_NUMBER%");
inline const QString TokenMemberEntryName = QStringLiteral("%MEMBER_ENTRY_NAME%");
inline const QString TokenPhotoTitle = QStringLiteral("%PHOTO_TITLE%");

// How entry filenames are written, as plain values so that the filename functions need no settings.
struct EntryFilenameFormat {
    QString formatString = DefaultEntryFormatString;
    QString fieldSep = DefaultEntryFieldSep;
    bool allowSpaces = false;
    EntryNameCase allowedCase = EntryNameCase::LowerOnly;
    int maxMemberEntries = 3;
};

inline EntryNameCase EntryNameCaseFromInt(int value) {
    switch (value) {
    case 1:
        return EntryNameCase::UpperOnly;
    case 2:
        return EntryNameCase::LowerOnly;
    default:
        return EntryNameCase::Mixed;
    }
}
