#include "admin/MemberEntryNames.h"

#include "core/AppContext.h"

// The member records work fills these in.
QString EntryNameFormat(int format, const QString& lastName, const QString& firstName, const QString& current) {
    if (format == 0)
        return (lastName.trimmed() + QLatin1Char(' ') + firstName.trimmed()).trimmed().toLower();
    if (format == 1)
        return (firstName.trimmed() + QLatin1Char(' ') + lastName.trimmed()).trimmed().toLower();
    return current;
}

bool RebuildMemberEntryNames(AppContext&) {
    return true;
}
