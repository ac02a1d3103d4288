/*
 * Lists and moves the entry files of a folder, and checks the names that intake writes.
 * EntryFilesIn gives the JPEG names Qt can open, UndecodableEntryNames gives the raw byte names it
 * cannot, and MoveRawName moves those by their bytes without replacing a file. The rest are string
 * helpers for name case, list file names and folder names.
 */
#include "intake/IntakeFolders.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <system_error>

QStringList EntryFilesIn(const QString& folder) {
    // `folder` must end with "/", as names are joined straight onto it in the existence check
    // below.
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.jpg")});
    // Without QDir::CaseSensitive the pattern ignores case: "SUNSET.JPG" is an entry too.
    dir.setFilter(QDir::Files | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    QStringList names = dir.entryList();
    // A name that is not valid UTF-8 comes back with replacement characters and names no file.
    names.removeIf([&](const QString& name) { return !QFile::exists(folder + name); });
    return names;
}

QList<QByteArray> UndecodableEntryNames(const QString& folder) {
    QList<QByteArray> names;
    try {
        std::error_code ec;
        for (const auto& item :
             std::filesystem::directory_iterator(QFile::encodeName(folder).toStdString(), ec)) {
            const std::string raw = item.path().filename().string();
            const QByteArray bytes(raw.data(), qsizetype(raw.size()));
            // Names shorter than ".jpg", names with another extension in any case, and names
            // starting with a dot are skipped.
            if (bytes.size() < 4 || bytes.right(4).toLower() != ".jpg" || bytes.startsWith('.'))
                continue;
            // A name that does not come back as the same bytes after decoding to QString and
            // encoding again is one that Qt cannot name.
            if (QFile::encodeName(QFile::decodeName(bytes)) != bytes)
                names.append(bytes);
        }
    } catch (const std::filesystem::filesystem_error&) {
        // An unreadable folder holds nothing we could move either.
    }
    return names;
}

bool MoveRawName(const QString& fromFolder, const QString& toFolder, const QByteArray& name, QString& error) {
    namespace fs = std::filesystem;
    const fs::path from = fs::path(QFile::encodeName(fromFolder).toStdString()) / name.toStdString();
    const fs::path to = fs::path(QFile::encodeName(toFolder).toStdString()) / name.toStdString();
    std::error_code ec;
    // symlink_status also counts a dangling link as present. The check is needed because
    // std::filesystem::rename replaces an existing file on POSIX.
    if (fs::exists(fs::symlink_status(to, ec))) {
        error = QStringLiteral("Destination file exists");
        return false;
    }
    fs::rename(from, to, ec);
    if (ec) {
        error = QString::fromLocal8Bit(ec.message().c_str());
        return false;
    }
    return true;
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
    // For example, "B/W" becomes "B_W".
    for (QChar& c : name)
        if (forbidden.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    // A name of dots alone would point at a folder.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("_") + name;
    return name;
}

bool IsPlainFolderName(const QString& folder) {
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    // A name made of spaces alone is refused as empty.
    if (folder.trimmed().isEmpty() || folder == QLatin1String(".") || folder == QLatin1String(".."))
        return false;
    for (QChar c : folder)
        if (forbidden.contains(c) || c.unicode() < 0x20)
            return false;
    return true;
}
