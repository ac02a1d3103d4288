#include "intake/IntakeFolders.h"

#include <QDir>

QStringList EntryFilesIn(const QString& folder) {
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.jpg")});
    // Without QDir::CaseSensitive the pattern ignores case: "SUNSET.JPG" is an entry too.
    dir.setFilter(QDir::Files | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    return dir.entryList();
}

QString ConvertNameCase(const QString& name, int convertEntryNameCase) {
    switch (convertEntryNameCase) {
    case 1:
        return name.toUpper();
    case 2:
        return name.toLower();
    default:
        return name;
    }
}

QString ListFileName(const QString& catName) {
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    QString name = catName;
    for (QChar& c : name)
        if (forbidden.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    // A name of dots alone would point at a folder.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("_") + name;
    return name;
}
