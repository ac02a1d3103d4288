/*
 * Produces the month's competition entries PDF. ExportEntriesPdf resets the list to the month
 * view, confirms the month, finds its subject and asks for a file name. It then calls
 * MonthHasScores and CreateJudgePDF and finally reapplies the entry date filter. CreateJudgePDF
 * measures every entry title, then walks the categories by name, narrowing the entries view to the
 * month and category to add a heading and a table for each category that has entries. Each view
 * change is made while a TableWalk is held, and the finished bytes go through WriteWhole.
 */
#include "reports/EntriesPdf.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "core/CompetitionMonth.h"
#include "core/ListFilters.h"
#include "core/SettingsFile.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"
#include "reports/TCompEntryPDFs.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <exception>
#include <stdexcept>

namespace {

const QString kJudgePdfError = QStringLiteral("Error occured while trying to create the Judge PDF: ");

struct CategoryRow {
    QString catName;
    QString desc;
    bool subjLink = false;
    bool mustScore = false;
};

bool IsYes(const QString& value) {
    return value.trimmed().compare(QStringLiteral("Yes"), Qt::CaseInsensitive) == 0;
}

QList<CategoryRow> CategoriesByName(Table& categories) {
    QList<CategoryRow> list;
    TableWalk walk(categories);
    // The empty predicate lists every category, and the "CatName__IdxA" index gives the name order
    // the document's sections follow.
    categories.SetView(Predicate(), QStringLiteral("CatName__IdxA"));
    for (categories.First(); !categories.Eof(); categories.Next())
        list.append({categories.AsString(FieldName::CatName), categories.AsString(FieldName::Desc),
                     IsYes(categories.AsString(FieldName::SubjLink)),
                     IsYes(categories.AsString(FieldName::MustScore))});
    return list;
}

// Writes the whole file or nothing: an older file stays as it was when writing fails.
bool WriteWhole(const QString& fileName, const QByteArray& bytes, QString* error) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("Unable to write ") + QDir::toNativeSeparators(fileName) +
                 QStringLiteral(": ") + file.errorString();
        return false;
    }
    // A failure at any step (opening, a short write, flush or commit) builds its message from the
    // path in native separators and the file's error text. cancelWriting discards the unfinished
    // copy.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        *error = QStringLiteral("Unable to write ") + QDir::toNativeSeparators(fileName) +
                 QStringLiteral(": ") + file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace

bool MonthHasScores(AppContext& ctx, const QDate& compDate) {
    Table& entries = ctx.db.entries;
    if (!entries.IsDefined())
        return false;
    TableWalk walk(entries);
    // CompDate is matched exactly, so callers pass the month's first day. A null Mark, or one
    // below 1 such as 0 or 0.5, does not count as scored.
    entries.SetView(Predicate::Eq(FieldName::CompDate, compDate), QString());
    const int mark = entries.FieldIndex(FieldName::Mark);
    for (int r = 0; r < entries.RecordCount(); ++r) {
        const Value v = entries.GetValue(r, mark);
        if (!v.IsNull() && v.AsFloat() >= 1)
            return true;
    }
    return false;
}

bool CreateJudgePDF(AppContext& ctx, const QString& fileName, const QDate& compDate, const QString& subject,
                    bool addScores) {
    QString error;
    bool ok = false;
    BusyState busy(ctx.ui);
    try {
        Table& entries = ctx.db.entries;
        // A missing table is thrown so it takes the same path as any failure inside the document
        // code: what() becomes the error that is logged and shown.
        if (!entries.IsDefined() || !ctx.db.categories.IsDefined())
            throw std::runtime_error("the entries or categories table is not loaded");
        TCompEntryPDFs doc(ctx);
        doc.AddImageFile(ctx.settings.ClubLogoFilename, QStringLiteral("QPCLogo"));
        doc.SetupPage(QStringLiteral("QPCLogo"), MonthYearText(compDate), ctx.settings.ClubName);
        {
            TableWalk walk(entries);
            // Rows of every month are read, so the title column is sized for the widest title
            // anywhere, not only in this month.
            entries.SetView(Predicate(), QString());
            QStringList titles;
            const int title = entries.FieldIndex(FieldName::Title);
            for (int r = 0; r < entries.RecordCount(); ++r)
                titles.append(entries.GetValue(r, title).AsString());
            doc.TestTableStringWidth(titles);

            for (const CategoryRow& category : CategoriesByName(ctx.db.categories)) {
                // Each category's view holds only this month's entries of that category, ordered
                // by SizeB and then FileName. A category with none gets no section.
                entries.SetView(Predicate::Eq(FieldName::CompDate, compDate) &&
                                    Predicate::Eq(FieldName::Category, category.catName),
                                QStringLiteral("SizeB;FileName__IdxA"));
                if (entries.IsEmpty())
                    continue;
                QList<EntryRow> rows;
                const int mark = entries.FieldIndex(FieldName::Mark);
                for (int r = 0; r < entries.RecordCount(); ++r) {
                    EntryRow row{entries.GetValue(r, title).AsString(), std::nullopt};
                    const Value v = entries.GetValue(r, mark);
                    // A null Mark stays nullopt, so the table can tell an unscored entry from a
                    // mark of 0.
                    if (!v.IsNull())
                        row.Mark = v.AsFloat();
                    rows.append(row);
                }
                QString heading = QStringLiteral("Category: <B>") + category.catName + QStringLiteral("</B>");
                // Subject-linked categories also name the month's subject in their heading.
                if (category.subjLink)
                    heading += QStringLiteral("</B> - Subject for the month: <B>") + subject +
                               QStringLiteral("</B>");
                doc.AddCategory(heading, category.desc);
                doc.AddTable(rows, addScores, category.mustScore, ctx.settings.MaxScore);
            }
        }
        // Missing bytes from ProducePage are reported as a failure; otherwise WriteWhole sets ok
        // and fills error when it fails.
        const std::optional<QByteArray> bytes = doc.ProducePage(true, true);
        if (!bytes)
            error = QStringLiteral("the document could not be written");
        else
            ok = WriteWhole(fileName, *bytes, &error);
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
        ok = false;
    }
    // The busy state ends before any error dialog, so the dialog is not shown while the
    // application is marked busy.
    busy.End();
    if (!ok) {
        ctx.LogError(QStringLiteral("CreateJudgePDF - ") + kJudgePdfError + error);
        ctx.ui.ShowError(kJudgePdfError + error);
    }
    return ok;
}

EntriesPdfOutcome ExportEntriesPdf(AppContext& ctx, bool allowScores) {
    Ui& ui = ctx.ui;
    // The reset comes first, so the month and the emptiness check refer to the month view. An
    // empty list returns Nothing with no message.
    ResetToMonthView(ctx);
    const QDate month = ctx.state.entryFilter.month;
    if (!ctx.db.entries.IsDefined() || ctx.db.entries.IsEmpty())
        return EntriesPdfOutcome::Nothing;
    if (!month.isValid()) {
        ui.ShowMessage(
            QStringLiteral("Unable to encode date using the selected values - please verify and try again."));
        return EntriesPdfOutcome::Stopped;
    }
    // compDate is the first day of the selected month; it is the value matched against CompDate in
    // both the subjects and the entries tables.
    const QDate compDate(month.year(), month.month(), 1);
    if (!ui.AskYesNo(
            QStringLiteral("Is the selected Date: \"") + MonthYearText(compDate) +
                QStringLiteral("\", the correct date to be used when creating the Competition Entries PDF?"),
            QStringLiteral("Confirm Entry Date")))
        return EntriesPdfOutcome::Cancelled;

    QString subject;
    {
        Table& subjects = ctx.db.subjects;
        bool found = false;
        if (subjects.IsDefined()) {
            TableWalk walk(subjects);
            // The first subject record with exactly that date is used. Without one, the export
            // stops before any file is chosen.
            subjects.SetView(Predicate::Eq(FieldName::CompDate, compDate), QString());
            if (!subjects.IsEmpty()) {
                subjects.First();
                subject = subjects.AsString(FieldName::Subject);
                found = true;
            }
        }
        if (!found) {
            ui.ShowMessage(
                QStringLiteral("Unable to find a subject for the selected date - please add a subject for ") +
                QLocale().toString(compDate, QStringLiteral("dd MMM yyyy")) + QStringLiteral("."));
            return EntriesPdfOutcome::Stopped;
        }
    }

    FileChoice choice;
    const QString last = ctx.settings.LastEntriesPDFExpDir;
    choice.initialFolder = !last.isEmpty() && QFileInfo(last).isDir() ? last : ctx.workFolder;
    choice.defaultExt = QStringLiteral("pdf");
    choice.filter = QStringLiteral("Portable Document Format files|*.pdf|All files|*.*");
    choice.defaultName = QStringLiteral("Competition Entries - ") +
                         compDate.toString(QStringLiteral("yyyyMM")) + QStringLiteral(".pdf");
    choice.title = QStringLiteral("Export Competition data for ") +
                   QLocale().toString(compDate, QStringLiteral("MMM yyyy"));
    const QString fileName = ui.ChooseSaveFile(choice);
    if (fileName.isEmpty())
        return EntriesPdfOutcome::Cancelled;
    // The chosen file's folder, with "/" separators and a trailing "/", is remembered even if the
    // document later fails.
    QString folder = QDir::fromNativeSeparators(QFileInfo(fileName).absolutePath());
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    RememberSetting(ctx, &Settings::LastEntriesPDFExpDir, folder);

    // Scores are printed only when allowed and at least one of the month's entries has a Mark of 1
    // or more.
    const bool addScores = allowScores && MonthHasScores(ctx, compDate);
    const bool ok = CreateJudgePDF(ctx, fileName, compDate, subject, addScores);
    // The date filter is reapplied after success or failure, but not after the earlier returns.
    ApplyEntryDateFilter(ctx);
    return ok ? EntriesPdfOutcome::Written : EntriesPdfOutcome::Failed;
}
