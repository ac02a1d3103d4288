/*
 * Copies entry image files into a chosen folder and reports how it went. SafeFolderName and
 * CopySubFolder turn an entry's award, mark, position and category into a relative sub-folder
 * path. CopyFiles checks each FileToCopy, makes its sub-folder, skips a target that already holds
 * identical bytes and picks a new name when the target holds other bytes, gathering problem and
 * rename lines in a CopyOutcome. ReportCopyOutcome then turns that outcome into one message or a
 * report list.
 */
#include "reports/EntryFileCopy.h"

#include "core/OneFileName.h"
#include "core/Ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Sizes are compared before anything is opened, so files of different length are never read.
// Equal-sized files are compared in 1 MiB chunks, and the first unequal chunk ends the check. Two
// empty files count as the same; a file that cannot be opened counts as different.
bool SameBytes(const QString& a, const QString& b) {
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kChunk = 1 << 20;
    while (!fa.atEnd()) {
        if (fa.read(kChunk) != fb.read(kChunk))
            return false;
    }
    return true;
}

// "name (2).jpg", "name (3).jpg", ... the first that is free.
QString FreeName(const QDir& dir, const QString& name) {
    // completeBaseName keeps every dot but the last, so "a.b.jpg" is tried as "a.b (2).jpg", then
    // "a.b (3).jpg". A name with no suffix gets no dot: "scan" becomes "scan (2)". The loop has no
    // upper bound and ends only at a name that does not exist.
    const QFileInfo info(name);
    const QString stem = info.completeBaseName();
    const QString ext = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 2;; ++n) {
        const QString candidate = stem + QStringLiteral(" (%1)").arg(n) + ext;
        if (!QFileInfo::exists(dir.filePath(candidate)))
            return candidate;
    }
}
} // namespace

QString SafeFolderName(const QString& text) {
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    QString name = text.trimmed();
    for (QChar& c : name)
        if (forbidden.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('_');
    // This refuses only a text that is exactly "." or ".." after trimming; a blank text already
    // reaches the return below as "".
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

QString CopySubFolder(const CopyLevels& levels, const QString& award, const QString& mark, const QString& pos,
                      const QString& category) {
    QStringList parts;
    if (levels.award && !SafeFolderName(award).isEmpty())
        parts << SafeFolderName(award);
    // The prefix keeps these three levels from ever being empty, so a blank mark still gives a
    // "Score_" folder, unlike a blank award. With every box ticked, award "Gold", mark "12",
    // position "1" and category "Open" give "Gold/Score_12/Pos_1/Cat_Open".
    if (levels.score)
        parts << SafeFolderName(QStringLiteral("Score_") + mark.trimmed());
    if (levels.pos)
        parts << SafeFolderName(QStringLiteral("Pos_") + pos.trimmed());
    if (levels.category)
        parts << SafeFolderName(QStringLiteral("Cat_") + category.trimmed());
    return parts.join(QLatin1Char('/'));
}

CopyOutcome CopyFiles(const QList<FileToCopy>& files, const QString& targetFolder,
                      const std::function<void(int)>& progress) {
    CopyOutcome out;
    for (const FileToCopy& f : files) {
        // A name from the table is a name: one holding a folder ("../x.jpg") could write anywhere.
        if (!IsOneFileName(f.fileName) || !IsOneFileName(f.targetName)) {
            out.problems << QStringLiteral("• Unable to Copy file: ") + f.fileName +
                                QStringLiteral(" - the file name holds a folder; the entry was not copied.");
            continue;
        }
        if (!QFileInfo(f.source).isFile()) {
            out.problems << QStringLiteral("• Unable to Copy file: ") + f.fileName +
                                QStringLiteral(" - File not found.");
            continue;
        }
        // A fresh QDir is made for each file because cd below moves it into that file's
        // sub-folder.
        QDir dir(targetFolder);
        if (!f.subFolder.isEmpty()) {
            if (!dir.mkpath(f.subFolder) || !dir.cd(f.subFolder)) {
                out.problems << QStringLiteral("• Unable to Copy file: ") + f.fileName +
                                    QStringLiteral(": the folder \"") + dir.filePath(f.subFolder) +
                                    QStringLiteral("\" could not be made.");
                continue;
            }
        }
        QString name = f.targetName;
        const QString target = dir.filePath(name);
        if (QFileInfo::exists(target)) {
            // An identical file already in place counts as copied and goes to progress without
            // anything being written, so repeating a copy adds no duplicates.
            if (SameBytes(f.source, target)) {
                ++out.copied;
                if (progress)
                    progress(out.copied);
                continue;
            }
            name = FreeName(dir, name);
            out.renamed << QStringLiteral("• Copied file: ") + f.fileName + QStringLiteral(" as ") + name +
                               QStringLiteral(" - a different file named ") + f.targetName +
                               QStringLiteral(" is already there.");
        }
        // QFile::copy writes a temporary file beside the target and renames it: never half a picture.
        QFile source(f.source);
        if (!source.copy(dir.filePath(name))) {
            out.problems << QStringLiteral("• Unable to Copy file: ") + f.fileName + QStringLiteral(": ") +
                                source.errorString() + QLatin1Char('.');
            continue;
        }
        ++out.copied;
        if (progress)
            progress(out.copied);
    }
    return out;
}

void ReportCopyOutcome(Ui& ui, const CopyOutcome& outcome) {
    const int failed = int(outcome.problems.size());
    if (failed == 0 && outcome.renamed.isEmpty()) {
        ui.ShowMessage(QStringLiteral("All entries were copied successfully."));
        return;
    }
    // When there are failures, the heading counts only them, and the renamed lines follow the
    // problem lines. Renamed copies are named in the heading only when nothing failed: for
    // example, 3 renamed give "All entries were copied; 3 were given another name ...".
    QString heading;
    if (failed == 1)
        heading = QStringLiteral("1 Entry could not be copied - please refer to the detail below:");
    else if (failed > 1)
        heading = QString::number(failed) +
                  QStringLiteral(" Entries could not be copied - please refer to the detail below:");
    else
        heading = QStringLiteral("All entries were copied; ") + QString::number(outcome.renamed.size()) +
                  (outcome.renamed.size() == 1 ? QStringLiteral(" was") : QStringLiteral(" were")) +
                  QStringLiteral(" given another name - please refer to the detail below:");
    ShowReportList(ui, QStringLiteral("\"Copy Flagged Entries\" errors"), heading,
                   outcome.problems + outcome.renamed);
}
