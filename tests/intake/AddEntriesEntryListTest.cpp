/*
 * Tests the judge's entry list PDF that an Add Entries run writes. One test reads the PDF's text
 * through pdftotext. The other makes the Judge folder unwritable and checks that the run still
 * adds every entry while it shows and logs the failure.
 */
#include "AddEntriesFixture.h"

#include "db/TableDefs.h"
#include "intake/IntakeFolders.h"

#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

#include <algorithm>

using namespace intake_test;

namespace {

// "-layout" keeps the columns, and "-" sends the text to standard output. The wait is at most 30
// seconds, and if the tool fails the text is empty and the checks on it fail.
QString PdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int SavedEntries(Club& club) {
    Table table(TableName(TableId::Entries));
    table.Load(TablePath(*club.app.ctx, TableId::Entries));
    return table.TotalCount();
}

} // namespace

TEST(AddEntriesEntryList, TheJudgeFolderGetsTheMonthsEntryList) {
    // Skipped when pdftotext is not on the PATH.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils not installed";
    Club club;
    club.AddFile("o1-smith john-harbour lights.jpg", 1);
    club.AddFile("m1-lee ann-grey morning.jpg", 2);
    const AddEntriesResult result = club.Run();
    EXPECT_FALSE(result.Failed()) << result.copyErrors.join('\n').toStdString();
    const QString pdf = IntakeFolders::EntryListPdf(club.folder);
    EXPECT_EQ(pdf, club.folder + "Judge/EntryList.pdf");
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("March 2026")) << text.toStdString();
    // The Monochrome section comes before Open.
    EXPECT_LT(text.indexOf("Category: Monochrome"), text.indexOf("Category: Open"));
    // The title from the file name appears capitalised, so "harbour lights" becomes "Harbour
    // Lights".
    EXPECT_TRUE(text.contains("Harbour Lights"));
    EXPECT_TRUE(text.contains("Grey Morning"));
}

TEST(AddEntriesEntryList, ReadOnlyJudgeFolderIsReportedAndEveryEntryIsStillAdded) {
    Club club;
    for (int i = 1; i <= 3; ++i)
        club.AddFile(QStringLiteral("o%1-smith john-harbour %1.jpg").arg(i), i);
    const QString judge = IntakeFolders::Judge(club.folder);
    ASSERT_TRUE(QDir().mkpath(judge + "Open"));
    // Read and search rights only, with no write right on the Judge folder.
    QFile::setPermissions(judge, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    // Permissions do not hold for root: the file's name is taken by a folder instead.
    if (geteuid() == 0)
        ASSERT_TRUE(QDir().mkpath(IntakeFolders::EntryListPdf(club.folder) + "/taken"));

    const AddEntriesResult result = club.Run();
    // Write right is given back so the temporary folder can be removed afterwards.
    QFile::setPermissions(judge, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_EQ(result.outcome, AddEntriesOutcome::Added);
    // The run still counts as Added, but with no PDF it reports Failed.
    EXPECT_FALSE(result.entryListPdf);
    EXPECT_TRUE(result.Failed());
    const QStringList shown = club.ui.Messages();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const QString& m) {
        return m.startsWith("Error occured while trying to create the Judge PDF: Unable to write ");
    })) << shown.join('\n').toStdString();
    // The same error goes to today's log, prefixed by CreateJudgePDF.
    QFile log(club.app.ctx->log.TodaysFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        QString::fromUtf8(log.readAll())
            .contains(
                "CreateJudgePDF - Error occured while trying to create the Judge PDF: Unable to write "));
    // Nothing of the intake is undone: every entry is recorded, saved and in its category folder.
    EXPECT_EQ(club.MonthCount(), 3);
    EXPECT_EQ(SavedEntries(club), 3);
    EXPECT_EQ(club.FilesIn("Categories/Open").size(), 3);
}
