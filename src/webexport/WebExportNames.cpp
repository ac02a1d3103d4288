/*
 * Builds the names the website export uses: each entry's package name, the name stored inside the
 * archive, unique archive names for a whole list, and the title shown in the caption. The
 * functions keep no state and depend only on their arguments.
 */
#include "webexport/WebExportNames.h"

#include "core/StripUnderScoreCnt.h"

#include <QSet>

QString WebPackageName(const QString& fileName, const QString& title, const QString& monthPos,
                       bool useOrigFilename) {
    const QString position = monthPos.trimmed();
    // Only "1", "2" or "3" after trimming count as winners; "01" or "4" do not.
    const bool winner =
        position == QLatin1String("1") || position == QLatin1String("2") || position == QLatin1String("3");
    if (useOrigFilename) {
        if (!winner)
            return fileName;
        const qsizetype dash = fileName.indexOf(QLatin1Char('-'));
        // With fileName "o01-ann-sky.jpg" and position "2", the result is "02-ann-sky.jpg". A name
        // without a dash keeps it whole: "sky.jpg" gives "02sky.jpg".
        return QLatin1Char('0') + position + (dash < 0 ? fileName : fileName.mid(dash));
    }
    // The website recognises an upload as a picture by its ".jpg".
    const QString shown = StripUnderScoreCnt(title) + QStringLiteral(".jpg");
    // A winner in position 1 gets the prefix "01-" before the title's name.
    return winner ? QLatin1Char('0') + position + QLatin1Char('-') + shown : shown;
}

QString WebArchiveName(const QString& packageName) {
    // Lower case comes first, so the later checks see the final letters.
    QString name = packageName.toLower();
    // A drive ("c:") and every separator would make a path.
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            c = QLatin1Char('_');
    // Trimming after the replacements means a name such as " .x" loses its space and then its dot.
    // "..\\a" becomes ".._a" and then "_a".
    name = name.trimmed();
    // "..", "." and hidden names: no leading dot.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("_") : name;
}

QStringList UniqueWebArchiveNames(const QStringList& names) {
    // `taken` holds every original name, so a generated name never takes one still to come. For
    // ["a.jpg", "a.jpg", "a_2.jpg"], the second entry skips "a_2.jpg" and becomes "a_3.jpg", and
    // the third keeps "a_2.jpg".
    QSet<QString> taken(names.begin(), names.end());
    QSet<QString> used;
    QStringList out;
    for (const QString& name : names) {
        if (!used.contains(name)) {
            used.insert(name);
            out << name;
            continue;
        }
        // "x.jpg" -> "x_2.jpg"; a name without extension gets the number at its end.
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        // `dot > 0` treats a name starting with its only dot as having no extension: ".x" becomes
        // ".x_2".
        const QString stem = dot > 0 ? name.left(dot) : name;
        const QString ext = dot > 0 ? name.mid(dot) : QString();
        QString unique;
        for (int n = 2;; ++n) {
            unique = stem + QLatin1Char('_') + QString::number(n) + ext;
            if (!taken.contains(unique) && !used.contains(unique))
                break;
        }
        used.insert(unique);
        out << unique;
    }
    return out;
}

QString WebCaptionTitle(const QString& title) {
    QString text = title;
    // Only an "n" with a space on each side changes, so a leading or trailing "N" and words such
    // as "and" are left alone.
    return text.replace(QStringLiteral(" n "), QStringLiteral(" 'n "), Qt::CaseInsensitive);
}
