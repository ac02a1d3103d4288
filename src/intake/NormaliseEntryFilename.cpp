/*
 * Tidies entry file names before parsing. NormaliseEntryName strips image extensions, checks the
 * allowed case and cleans spaces, dots, apostrophes and separators. NormaliseEntryFilename applies
 * the result to one file through EntryFileOps: it clears a read-only flag and renames the file to
 * the tidy name. Each problem becomes a "• " line, and any such line before the rename stops the
 * rename.
 */
#include "intake/NormaliseEntryFilename.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Only image extensions are removed, however often repeated, so dots inside titles and entry names
// ("st. ives", "j. smith") are kept for the tidying below.
QString StripImageExtensions(QString name) {
    static const QString exts[] = {QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".jpe")};
    // The loop repeats until no extension is left: "a.JPG.jpeg" loses ".jpeg", then ".JPG", and
    // becomes "a".
    bool stripped = true;
    while (stripped) {
        stripped = false;
        for (const QString& ext : exts)
            if (name.endsWith(ext, Qt::CaseInsensitive)) {
                name.chop(ext.size());
                stripped = true;
            }
    }
    return name;
}

void ReplaceAll(QString& text, const QString& what, const QString& with) {
    // A single replace pass does not catch the runs it creates: three spaces become two after one
    // pass and one after the next.
    while (text.contains(what))
        text.replace(what, with);
}

} // namespace

NormalisedEntryName NormaliseEntryName(const QString& fileName, const EntryFilenameFormat& format) {
    NormalisedEntryName result;
    QString name = StripImageExtensions(fileName);
    const QString sep = format.fieldSep;

    // The case is checked on the name as given, before any tidying. A wrong case is only reported
    // and never converted.
    if (format.allowedCase == EntryNameCase::UpperOnly && name != name.toUpper())
        result.reasons.append(QStringLiteral("Uppercase only Filename expected."));
    else if (format.allowedCase == EntryNameCase::LowerOnly && name != name.toLower())
        result.reasons.append(QStringLiteral("Lowercase only Filename expected."));

    if (!name.trimmed().isEmpty()) {
        name = name.trimmed();
        name.replace(QChar(0x2013), QLatin1Char('-'));
        // Apostrophes are dropped outright, so "o'neil" becomes "oneil".
        name.remove(QLatin1Char('\''));
        while (name.startsWith(QLatin1Char('.')))
            name.remove(0, 1);
        while (name.endsWith(QLatin1Char('.')))
            name.chop(1);
        // With separator "_", "__n1_smith_photo_" loses its outer separators and becomes
        // "n1_smith_photo".
        if (!sep.isEmpty()) {
            while (name.startsWith(sep))
                name.remove(0, sep.size());
            while (name.endsWith(sep))
                name.chop(sep.size());
        }
        ReplaceAll(name, QStringLiteral("  "), QStringLiteral(" "));
    }

    if (!sep.isEmpty()) {
        const QString spaceSep = QStringLiteral(" ") + sep;
        const QString sepSpace = sep + QStringLiteral(" ");
        // Spaces next to a separator are removed only when spaces are allowed. Otherwise they are
        // reported and left in place, which blocks the rename.
        if (name.contains(spaceSep) || name.contains(sepSpace)) {
            if (format.allowSpaces) {
                while (name.contains(spaceSep) || name.contains(sepSpace)) {
                    name.replace(spaceSep, sep);
                    name.replace(sepSpace, sep);
                }
            } else {
                result.reasons.append(QStringLiteral("No Spaces next to the Field Separators allowed."));
            }
        }
        // Doubled separators collapse, so "n1__smith" becomes "n1_smith".
        ReplaceAll(name, sep + sep, sep);
    }
    // Spaces around dots go and runs of dots collapse, so "st . ives" becomes "st.ives".
    ReplaceAll(name, QStringLiteral(" ."), QStringLiteral("."));
    ReplaceAll(name, QStringLiteral(". "), QStringLiteral("."));
    ReplaceAll(name, QStringLiteral(".."), QStringLiteral("."));
    result.name = name.trimmed();
    return result;
}

bool EntryFileOps::IsReadOnly(const QString& path) {
    // Only the owner's write bit counts.
    return !(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
}

bool EntryFileOps::ClearReadOnly(const QString& path) {
    QFile file(path);
    // Success needs the permission call to work and the owner's write bit to read back as set.
    return file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser) &&
           !IsReadOnly(path);
}

bool EntryFileOps::Rename(const QString& from, const QString& to) {
    return QFile::rename(from, to); // refuses when `to` exists
}

NormaliseResult NormaliseEntryFilename(const QString& folder, const QString& fileName,
                                       const EntryFilenameFormat& format) {
    EntryFileOps ops;
    return NormaliseEntryFilename(folder, fileName, format, ops);
}

NormaliseResult NormaliseEntryFilename(const QString& folder, const QString& fileName,
                                       const EntryFilenameFormat& format, EntryFileOps& ops) {
    NormaliseResult result{fileName, {}};
    const auto problem = [&](const QString& reason) {
        result.errorLines.append(QStringLiteral("• ") + fileName + QStringLiteral(" - ") + reason);
    };
    const QString path = folder + fileName;
    // A file that stays read-only is reported, which also stops the rename below.
    if (ops.IsReadOnly(path) && !ops.ClearReadOnly(path))
        problem(QStringLiteral("Unable to clear read-only attribute."));

    const NormalisedEntryName cleaned = NormaliseEntryName(fileName, format);
    for (const QString& reason : cleaned.reasons)
        problem(reason);

    // An empty tidy name would make a hidden ".jpg"; the file keeps its name and fails to parse instead.
    const QString newName = cleaned.name + QStringLiteral(".jpg");
    // No rename is tried when the tidy name plus ".jpg" equals the name as it is. Under mixed
    // case, "a.JPG" is renamed to "a.jpg".
    if (!result.IsProblem() && !cleaned.name.isEmpty() && newName != fileName) {
        if (ops.Rename(path, folder + newName))
            result.fileName = newName;
        else
            result.errorLines.append(QStringLiteral("• Unable to rename file from: ") + fileName +
                                     QStringLiteral(" to ") + newName);
    }
    return result;
}
