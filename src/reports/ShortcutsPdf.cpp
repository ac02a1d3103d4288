/*
 * Writes the key reference PDF: category hotkeys and names are read in name order, laid out by
 * TShortcutsPDFs under the club logo and name, and the produced bytes are saved through QSaveFile.
 * Every failure, whether thrown or from the write, ends in one logged error and one shown error.
 */
#include "reports/ShortcutsPdf.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "db/TableWalk.h"
#include "reports/TShortcutsPDFs.h"

#include <QDir>
#include <QSaveFile>

#include <exception>
#include <stdexcept>

namespace {
const QString kShortcutsError = QStringLiteral("Error occured while trying to create the Shortcuts PDF: ");
} // namespace

QString ShortcutsPdfPath(const AppContext& ctx) {
    return ctx.workFolder + QStringLiteral("Shortcuts.pdf");
}

bool CreateShortCutPDF(AppContext& ctx, const QString& path) {
    QString error;
    bool ok = false;
    // The busy state is ended explicitly below, before any error dialog appears.
    BusyState busy(ctx.ui);
    try {
        QList<std::pair<QString, QString>> categories;
        Table& table = ctx.db.categories;
        if (table.IsDefined()) {
            TableWalk walk(table);
            table.SetView(Predicate(), QStringLiteral("CatName__IdxA"));
            // Each category gives a (Hotkey, CatName) pair; without a categories table the table
            // is drawn empty.
            for (table.First(); !table.Eof(); table.Next())
                categories.append(
                    {table.AsString(QStringLiteral("Hotkey")), table.AsString(QStringLiteral("CatName"))});
        }
        TShortcutsPDFs doc(ctx);
        doc.AddImageFile(ctx.settings.ClubLogoFilename, QStringLiteral("ClubLogo"));
        doc.SetupPage(QStringLiteral("ClubLogo"), ctx.settings.ClubName);
        doc.AddShortCutsTable(categories);
        // No page numbers, with the producer line; a missing result is thrown so the catch reports
        // it like any other failure.
        const std::optional<QByteArray> bytes = doc.ProducePage(false, true);
        if (!bytes)
            throw std::runtime_error("the document could not be written");
        QSaveFile file(path);
        // commit() runs only after open, a full write and flush all succeed; otherwise QSaveFile
        // discards its temporary file and an existing file at path stays untouched.
        if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.flush() ||
            !file.commit())
            error = QStringLiteral("Unable to write ") + QDir::toNativeSeparators(path) +
                    QStringLiteral(": ") + file.errorString();
        else
            ok = true;
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
    }
    busy.End();
    if (!ok) {
        ctx.LogError(QStringLiteral("CreateShortCutPDF - ") + kShortcutsError + error);
        ctx.ui.ShowError(kShortcutsError + error);
    }
    return ok;
}
