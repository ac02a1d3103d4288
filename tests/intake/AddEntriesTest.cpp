/*
 * Tests the whole Add Entries run through the `Club` fixture. `Club::Run` answers the month
 * question, chooses the entries folder, and returns the outcome, counts, and error lists. A folder
 * with any invalid file is refused as a whole: only the bad files move to `Errors`, together with
 * an error list, and nothing is added until they are renamed there. An accepted run moves each
 * picture into its category folder and writes its row. It also makes the judge copies and the
 * per-category list files, and updates each member's last entry and camera counts. Checks that
 * fail before the folder choice stop the run without touching files.
 */
#include "AddEntriesFixture.h"

#include "admin/SubjectEditing.h"
#include "db/TableDefs.h"
#include "intake/EntryImageInfo.h"
#include "interchange/CsvTextFile.h"

using namespace intake_test;

namespace {

const QString kErrorsCaption = "\"Browse & Add Monthly Entries\" errors";

// The folder's eleven files: ten good ones of four members and one of a member the club does not know.
void ElevenFiles(Club& club) {
    club.AddMember("Khan", "Ravi", "khan ravi");
    club.AddMember("Ng", "Mia", "ng mia");
    for (int i = 1; i <= 3; ++i) {
        club.AddFile(QStringLiteral("o%1-smith john-harbour %1.jpg").arg(i), i);
        club.AddFile(QStringLiteral("m%1-lee ann-mono %1.jpg").arg(i), 10 + i);
        club.AddFile(QStringLiteral("o%1-khan ravi-field %1.jpg").arg(i), 20 + i);
    }
    club.AddFile("m1-ng mia-grey sky.jpg", 30);
    // The stray file belongs to no known member. Renamed later to the member added above, it joins
    // the other files.
    club.AddFile("o1-nobody known-stray.jpg", 40);
}

TEST(AddEntries, OneUnknownMemberRefusesTheFolderUntilRenamed) {
    Club club;
    ElevenFiles(club);

    // The first run is refused outright. Only the unknown member's file moves to `Errors`, beside
    // the error list, and the month gets no rows.
    const AddEntriesResult first = club.Run();
    EXPECT_EQ(first.outcome, AddEntriesOutcome::Refused);
    EXPECT_EQ(club.MonthCount(), 0);
    EXPECT_EQ(club.FilesIn("Errors"), QStringList({"Entry Errors.txt", "o1-nobody known-stray.jpg"}));
    EXPECT_EQ(club.FilesIn("").size(), 10) << "the good files stay where they are";

    QStringList lines;
    ASSERT_TRUE(ReadTextLines(club.folder + "Errors/Entry Errors.txt", lines));
    ASSERT_GE(lines.size(), 9);
    // The header counts the invalid entries. Here it is 1 because only the stray file is wrong.
    EXPECT_EQ(lines[0], "1 Entry is invalid - please refer to the detail below:");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "• o1-nobody known-stray - Entrant (Member) unknown");
    EXPECT_EQ(lines.mid(3),
              QStringList({"",
                           "Rename the files in this directory to comply with the configured "
                           "naming standards and",
                           "then, without copying or moving them, follow the same steps to browse "
                           "for the entries.",
                           "", "Arvelle will automatically move these renamed (problem) ",
                           "entries back to the correct folder and then add them to the database."}));

    // The last box shown is a report: the error lines, a blank line, then where the error files
    // were saved.
    const ScriptedUi::Shown& box = club.app.ui.shown.last();
    EXPECT_EQ(box.kind, "report");
    EXPECT_EQ(box.caption, kErrorsCaption);
    EXPECT_EQ(box.text, "1 Entry is invalid - please refer to the detail below:");
    EXPECT_EQ(box.lines, QStringList({"• o1-nobody known-stray - Entrant (Member) unknown", "",
                                      "Error files and error list (Entry Errors.txt) saved in: \"" +
                                          club.folder + "Errors/\""}));
    EXPECT_TRUE(club.app.ui.clipboard.startsWith("1 Entry is invalid"));
    // The folder dialog started in the work folder because no folder was remembered yet. The
    // refused run still stores the chosen folder as `LastEntryDir`.
    EXPECT_EQ(club.app.ui.lastFolderStart, club.app.ctx->workFolder) << "nothing remembered yet";
    EXPECT_EQ(club.app.ctx->settings.LastEntryDir, club.folder);

    // The secretary renames the file where it lies and runs again: it comes back and all eleven are added.
    ASSERT_TRUE(QFile::rename(club.folder + "Errors/o1-nobody known-stray.jpg",
                              club.folder + "Errors/o1-ng mia-stray.jpg"));
    const AddEntriesResult second = club.Run();
    // The second run's folder dialog opens in the folder remembered by the first run.
    EXPECT_EQ(club.app.ui.lastFolderStart, club.folder);
    EXPECT_EQ(second.outcome, AddEntriesOutcome::Added);
    EXPECT_TRUE(second.copyErrors.isEmpty()) << second.copyErrors.join("\n").toStdString();
    // 11 is the ten good files plus the renamed one. `Open` gets 3 + 3 + 1 = 7 and `Mono` gets 3 +
    // 1 = 4. `Errors` is removed once it is empty.
    EXPECT_EQ(second.added, 11);
    EXPECT_EQ(club.MonthCount(), 11);
    EXPECT_FALSE(QDir(club.folder + "Errors").exists());
    EXPECT_TRUE(club.FilesIn("").isEmpty());
    EXPECT_EQ(club.FilesIn("Categories/Open").size(), 7);
    EXPECT_EQ(club.FilesIn("Categories/Mono").size(), 4);
    EXPECT_TRUE(QDir(club.folder + "Winners").exists());

    // The rows were saved: a reload finds them.
    Table reloaded("Entries");
    // Reading the table file again proves the rows were saved to disk, not only held in memory.
    reloaded.Load(TablePath(*club.app.ctx, TableId::Entries));
    EXPECT_EQ(reloaded.TotalCount(), 11);
}

TEST(AddEntries, RowHoldsEveryField) {
    Club club;
    // Setting 1 upper-cases the stored file name and the judge copy's name. The title is recased
    // on its own, keeping `vs` in lower case.
    club.app.ctx->settings.ConvertEntryNameCase = 1;
    club.AddFile("o1-smith john-sunset vs moonrise.jpg", 3, "NIKON CORPORATION", "NIKON D750");

    const AddEntriesResult r = club.Run();
    ASSERT_EQ(r.outcome, AddEntriesOutcome::Added);
    Table& e = club.app.ctx->db.entries;
    ASSERT_EQ(club.MonthCount(), 1);
    e.First();
    const QString stored = club.folder + "Categories/Open/O1-SMITH JOHN-SUNSET VS MOONRISE.JPG";
    EXPECT_EQ(e.AsString("FileName"), "O1-SMITH JOHN-SUNSET VS MOONRISE.JPG");
    EXPECT_EQ(e.AsString("DirLocation"), club.folder + "Categories/Open/");
    EXPECT_TRUE(QFile::exists(stored));
    EXPECT_EQ(e.AsString("Title"), "Sunset vs Moonrise");
    EXPECT_EQ(e.AsString("Category"), "Open");
    EXPECT_EQ(e.AsDate("CompDate"), QDate(2026, 3, 1));
    EXPECT_EQ(e.AsInt("MemberID"), 1);
    // 64 by 48 is the size of the picture the fixture writes.
    EXPECT_EQ(e.AsInt("Width"), 64);
    EXPECT_EQ(e.AsInt("Height"), 48);
    EXPECT_EQ(e.AsInt("SizeB"), QFileInfo(stored).size());
    EXPECT_EQ(e.AsInt("Size"), SizeInKilobytes(QFileInfo(stored).size()));
    // The make keeps only its first word, and the model loses the make that repeated at its front.
    EXPECT_EQ(e.AsString("CamMake"), "NIKON");
    EXPECT_EQ(e.AsString("CamModel"), "D750");
    // The mark fields stay null until judging.
    EXPECT_TRUE(e.IsNull("Mark"));
    EXPECT_TRUE(e.IsNull("M1"));
    // The judge copy is named by the title alone, without the category prefix or the member.
    EXPECT_TRUE(QFile::exists(club.folder + "Judge/Open/SUNSET VS MOONRISE.JPG"));
    EXPECT_EQ(club.app.ui.progress.last(), "Added: 1");
    EXPECT_TRUE(club.app.ui.statuses.contains("Count: 1"));

    // Member's LastEntry and the camera row.
    Table& m = club.app.ctx->db.members;
    ASSERT_TRUE(m.Locate({{"MemberID", 1}}));
    // `LastEntry` moves to the run's month.
    EXPECT_EQ(m.AsDate("LastEntry"), QDate(2026, 3, 1));
    Table& c = club.app.ctx->db.cameras;
    ASSERT_EQ(c.TotalCount(), 1);
    c.First();
    EXPECT_EQ(c.AsString("Make"), "NIKON");
    EXPECT_EQ(c.AsString("Model"), "D750");
    EXPECT_EQ(c.AsInt("UsedCnt"), 1);
}

TEST(AddEntries, RepeatedTitlesNumberOnAcrossRuns) {
    Club club;
    // Setting 2 lower-cases the judge copies' names, while titles stay capitalised.
    club.app.ctx->settings.ConvertEntryNameCase = 2;
    club.AddFile("o1-smith john-sunset.jpg", 1);
    club.AddFile("o2-smith john-sunset.jpg", 2);
    ASSERT_EQ(club.Run().outcome, AddEntriesOutcome::Added);
    EXPECT_EQ(club.MonthEntries("Title"), (QMap<QString, QString>{{"o1-smith john-sunset.jpg", "Sunset"},
                                                                  {"o2-smith john-sunset.jpg", "Sunset_2"}}));
    EXPECT_EQ(club.FilesIn("Judge/Open"), QStringList({"sunset.jpg", "sunset_2.jpg"}));
    const QByteArray firstCopy = ReadBytes(club.folder + "Judge/Open/sunset.jpg");

    // A late entry in a second run for the same month continues the numbering and leaves the judge's
    // first copy alone.
    club.AddFile("o3-smith john-sunset.jpg", 3);
    club.app.ui.shown.clear();
    ASSERT_EQ(club.Run().outcome, AddEntriesOutcome::Added);
    // The month already has rows, so the run first asks whether to add more. The numbering then
    // continues from those rows to `_3`.
    EXPECT_EQ(club.app.ui.shown.first().caption, "Confirm Entry Addition");
    EXPECT_EQ(club.app.ui.shown.first().text, "Entries for \"" + QLocale::system().monthName(3) +
                                                  " 2026\" already exists - do you want to add additional "
                                                  "entries for the selected date?");
    EXPECT_EQ(club.MonthEntries("Title").value("o3-smith john-sunset.jpg"), "Sunset_3");
    EXPECT_EQ(club.FilesIn("Judge/Open"), QStringList({"sunset.jpg", "sunset_2.jpg", "sunset_3.jpg"}));
    // The first judge copy is not rewritten by the later run.
    EXPECT_EQ(ReadBytes(club.folder + "Judge/Open/sunset.jpg"), firstCopy);
}

TEST(AddEntries, FourthEntryOfAMemberIsRefused) {
    Club club;
    // One member sends four files. Taken in name order `m1`, `m2`, `o1`, `o2`, the fourth is the
    // one refused.
    club.AddFile("m1-smith john-a.jpg", 1);
    club.AddFile("m2-smith john-b.jpg", 2);
    club.AddFile("o1-smith john-c.jpg", 3);
    club.AddFile("o2-smith john-d.jpg", 4);
    const AddEntriesResult r = club.Run();
    EXPECT_EQ(r.outcome, AddEntriesOutcome::Refused);
    EXPECT_EQ(r.errorList, QStringList({"• o2-smith john-d - Member already has 3 entries!"}));
    EXPECT_EQ(club.MonthCount(), 0);
}

TEST(AddEntries, EveryFileRefusedPointsAtTheFormat) {
    Club club;
    // One file has an unknown category prefix and the other has no parts to split. When every file
    // is refused, the box blames the name format as a whole.
    club.AddFile("x1-smith john-a.jpg", 1);
    club.AddFile("smith john.jpg", 2);
    const AddEntriesResult r = club.Run();
    EXPECT_EQ(r.outcome, AddEntriesOutcome::Refused);
    const ScriptedUi::Shown& box = club.app.ui.shown.last();
    EXPECT_EQ(box.text, "All the Entries seems to be named incorrectly or the specified \"Competition Entry "
                        "Filename Format\" is incorrect - please refer to the detail below:");
    EXPECT_EQ(box.lines.mid(0, 3), QStringList({"• smith john - Unable to split filename into parts.",
                                                "• x1-smith john-a - Category invalid", ""}));
}

TEST(AddEntries, ModelOnlyCameraAndCountsPerMember) {
    Club club;
    // With the make null or empty, the make is taken from the model's first word and the rest
    // stays as the model.
    club.AddFile("o1-smith john-a.jpg", 1, nullptr, "Canon EOS 80D");
    club.AddFile("o2-smith john-b.jpg", 2, "", "Canon EOS 80D");
    club.AddFile("o1-lee ann-c.jpg", 3, nullptr, "Canon EOS 80D");
    // A file with no camera tags gets an empty make and adds no camera row.
    club.AddFile("o2-lee ann-d.jpg", 4, nullptr, nullptr);
    ASSERT_EQ(club.Run().outcome, AddEntriesOutcome::Added);
    EXPECT_EQ(club.MonthEntries("CamMake").value("o1-smith john-a.jpg"), "Canon");
    EXPECT_EQ(club.MonthEntries("CamModel").value("o1-smith john-a.jpg"), "EOS 80D");
    EXPECT_EQ(club.MonthEntries("CamMake").value("o2-lee ann-d.jpg"), "");

    Table& c = club.app.ctx->db.cameras;
    // Rows are sorted by `MemberID`. Member 1 used the camera twice. Member 2 used it once,
    // because their second file had no camera.
    c.SetOrder("MemberID", SortDirection::Ascending);
    ASSERT_EQ(c.RecordCount(), 2);
    EXPECT_EQ(c.GetValue(0, "UsedCnt").AsInt(), 2);
    EXPECT_EQ(c.GetValue(1, "UsedCnt").AsInt(), 1);
    EXPECT_EQ(c.GetValue(1, "MemberID").AsInt(), 2);
}

TEST(AddEntries, SizeInKilobytesRoundsHalvesToEven) {
    // 1536 / 1024 = 1.5 rounds up to 2. 2560 / 1024 = 2.5 rounds down to the even 2. 2561 is just
    // above the half, so it gives 3. 511 is below half a kilobyte, so it gives 0.
    EXPECT_EQ(SizeInKilobytes(1536), 2);
    EXPECT_EQ(SizeInKilobytes(2560), 2);
    EXPECT_EQ(SizeInKilobytes(2561), 3);
    EXPECT_EQ(SizeInKilobytes(511), 0);
    EXPECT_EQ(SizeInKilobytes(0), 0);

    // And on real files, padded after the end of the image.
    Club club;
    // With metadata removal off, the stored size is exactly the padded size. The zero padding lies
    // after the image's end, so the file still reads as a JPEG.
    club.app.ctx->settings.RemoveMetaData = false;
    for (const auto& [name, bytes] :
         {std::pair{"o1-smith john-small.jpg", 1536}, {"o2-smith john-large.jpg", 2560}}) {
        const QString path = club.AddFile(name, bytes, nullptr, nullptr);
        QByteArray data = ReadBytes(path);
        ASSERT_LT(data.size(), bytes);
        data.append(QByteArray(bytes - data.size(), '\0'));
        WriteBytes(path, data);
    }
    ASSERT_EQ(club.Run().outcome, AddEntriesOutcome::Added);
    EXPECT_EQ(club.MonthEntries("Size"),
              (QMap<QString, QString>{{"o1-smith john-small.jpg", "2"}, {"o2-smith john-large.jpg", "2"}}));
    EXPECT_EQ(club.MonthEntries("SizeB").value("o1-smith john-small.jpg"), "1536");
}

TEST(AddEntries, CategoryListsInXlsOrderedBySize) {
    Club club;
    // The category name holds a slash and a colon, which a file name cannot hold.
    club.AddCategory("B/W: Print", "p", "Print", 3);
    club.app.ctx->settings.RemoveMetaData = false;
    club.AddFile("o1-smith john-big.jpg", 1);
    club.AddFile("o2-lee ann-small.jpg", 2, nullptr, nullptr);
    // Make the first one the larger.
    QByteArray big = ReadBytes(club.folder + "o1-smith john-big.jpg");
    // The 4000 extra bytes make this file the larger one. The list orders by size, so it comes
    // second.
    WriteBytes(club.folder + "o1-smith john-big.jpg", big + QByteArray(4000, '\0'));
    ASSERT_EQ(club.Run().outcome, AddEntriesOutcome::Added);

    QStringList open;
    ASSERT_TRUE(ReadTextLines(club.folder + "XLS/Open.csv", open));
    // Each line quotes the category prefix, the member's entry name and the title.
    EXPECT_EQ(open, QStringList({"\"o2\",\"lee ann\",\"small\"", "\"o1\",\"smith john\",\"big\""}));
    EXPECT_TRUE(QFile::exists(club.folder + "XLS/Monochrome.csv"));
    // A category without entries still gets an empty list file.
    EXPECT_EQ(QFileInfo(club.folder + "XLS/Monochrome.csv").size(), 0);
    // A category name with characters a file name cannot hold still gets its list.
    EXPECT_TRUE(QFile::exists(club.folder + "XLS/B_W_ Print.csv"));
}

TEST(AddEntries, ListFileFailureIsACopyErrorAndTheRunStillSaves) {
    Club club;
    club.AddFile("o1-smith john-a.jpg", 1);
    club.AddFile("m1-lee ann-b.jpg", 2);
    // A folder sitting at the list file's path makes that write fail. The run still counts as
    // `Added`, with one copy error.
    QDir().mkpath(club.folder + "XLS/Open.csv"); // a folder where the list file should go
    const AddEntriesResult r = club.Run();
    EXPECT_EQ(r.outcome, AddEntriesOutcome::Added);
    ASSERT_EQ(r.copyErrors.size(), 1);
    EXPECT_TRUE(
        r.copyErrors[0].startsWith("• " + club.folder + "XLS/Open.csv - Unable to write the entry list: "));
    EXPECT_TRUE(
        club.app.ui.Saw("1 Copy Errors occured - they are saved in a log file available in the following "
                        "location: " +
                        club.folder + "Copy Errors.txt"));
    QStringList saved;
    ASSERT_TRUE(ReadTextLines(club.folder + "Copy Errors.txt", saved));
    // The copy errors are also saved to `Copy Errors.txt` in the entries folder, line for line.
    EXPECT_EQ(saved, r.copyErrors);

    Table reloaded("Entries");
    reloaded.Load(TablePath(*club.app.ctx, TableId::Entries));
    EXPECT_EQ(reloaded.TotalCount(), 2);
}

TEST(AddEntries, EarlierMonthLeavesALaterLastEntry) {
    Club club;
    // One member's last entry is later than the run's month and the other's is earlier. Only the
    // earlier one is raised to the run's month.
    club.AddMember("Khan", "Ravi", "khan ravi", QDate(2026, 5, 1));
    club.AddMember("Ng", "Mia", "ng mia", QDate(2026, 1, 1));
    club.AddFile("o1-khan ravi-a.jpg", 1);
    club.AddFile("o1-ng mia-b.jpg", 2);
    ASSERT_EQ(club.Run().outcome, AddEntriesOutcome::Added);
    Table& m = club.app.ctx->db.members;
    ASSERT_TRUE(m.Locate({{"EntryName", "khan ravi"}}));
    EXPECT_EQ(m.AsDate("LastEntry"), QDate(2026, 5, 1));
    ASSERT_TRUE(m.Locate({{"EntryName", "ng mia"}}));
    EXPECT_EQ(m.AsDate("LastEntry"), QDate(2026, 3, 1));
}

TEST(AddEntries, ChecksBeforeTheFolderChoice) {
    struct Case {
        const char* what;
        std::function<void(Club&)> setUp;
        QString message;
    };
    // Each case empties one table. The run then stops with that table's message, before any folder
    // is chosen, and the file stays where it is.
    const QList<Case> cases = {
        {"no subject", [](Club& c) { c.app.ctx->db.subjects.EmptyTable(); },
         "No subject found - please add a subject for Mar 2026 first."},
        {"no categories", [](Club& c) { c.app.ctx->db.categories.EmptyTable(); },
         "No Categories found - please add Categories first."},
        {"no members", [](Club& c) { c.app.ctx->db.members.EmptyTable(); },
         "No Club Members found - please add Club Members first."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Club club;
        club.AddFile("o1-smith john-a.jpg");
        c.setUp(club);
        EXPECT_EQ(AddEntries(*club.app.ctx).outcome, AddEntriesOutcome::Stopped);
        EXPECT_EQ(club.app.ui.LastMessage(), c.message);
        EXPECT_TRUE(QFile::exists(club.folder + "o1-smith john-a.jpg"));
    }

    // No to the month question ends the run before the folder choice.
    Club club;
    // Answers are consumed in order, so this `No` answers the first question, the month
    // confirmation.
    club.app.ui.Answer(MsgButton::No);
    EXPECT_EQ(club.Run().outcome, AddEntriesOutcome::Cancelled);
    EXPECT_EQ(club.app.ui.shown.first().caption, "Confirm Entry Date");
    EXPECT_EQ(club.app.ui.shown.first().text, "Is the selected Date: \"" + QLocale::system().monthName(3) +
                                                  " 2026\", the correct date to be used for the entries?");
    // No folder dialog was opened.
    EXPECT_TRUE(club.app.ui.lastFolderTitle.isEmpty());
}

TEST(AddEntries, AMonthWithoutASubjectIsOfferedItsSubjectThereAndThen) {
    const QString offer = "There is no subject for \"" + QLocale::system().monthName(3) +
                          " 2026\" yet - do you want to add it now?";
    const QString refusal = "No subject found - please add a subject for Mar 2026 first.";
    struct Case {
        const char* what;
        MsgButton answer; // to the offer
        bool dialogOk;    // the subject dialog's OK
        AddEntriesOutcome outcome;
    };
    // The answer to the offer and the form's OK decide the outcome. The refusal message is the
    // same one a run without an offer gives.
    const Case cases[] = {
        {"declined: the refusal stands", MsgButton::No, true, AddEntriesOutcome::Stopped},
        {"accepted, dialog cancelled", MsgButton::Yes, false, AddEntriesOutcome::Stopped},
        {"accepted and added", MsgButton::Yes, true, AddEntriesOutcome::Added},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Club club;
        club.AddFile("o1-smith john-a.jpg");
        AppContext& ctx = *club.app.ctx;
        ctx.db.subjects.EmptyTable();
        // Two answers are queued: the first confirms the month, the second answers the offer to
        // add a subject.
        club.app.ui.Answer(MsgButton::Yes); // the month is right
        club.app.ui.Answer(c.answer);
        club.app.ui.Choose(club.folder);
        QDate dialogMonth;
        // `AddEntries` hands the missing month to this callback. It opens the subject form through
        // `AddSubjectForMonth` with the month fixed, and its result decides whether the run goes
        // on.
        const AddEntriesResult r = AddEntries(ctx, [&](const QDate& month) {
            return AddSubjectForMonth(ctx, month, [&](SubjectForm& f) {
                dialogMonth = SubjectFormDate(f);
                EXPECT_TRUE(f.editing) << "the month is fixed";
                // The subject is given with spaces around it.
                f.subject = " Doors ";
                return c.dialogOk;
            });
        });
        EXPECT_EQ(r.outcome, c.outcome);
        ASSERT_GE(club.app.ui.shown.size(), 2);
        EXPECT_EQ(club.app.ui.shown[1].text, offer);
        EXPECT_EQ(club.app.ui.shown[1].caption, "Add Subject");
        // When the offer is declined, the form never opens and `dialogMonth` stays null.
        EXPECT_EQ(dialogMonth, c.answer == MsgButton::Yes ? QDate(2026, 3, 1) : QDate());
        if (c.outcome == AddEntriesOutcome::Added) {
            EXPECT_EQ(r.added, 1);
            EXPECT_TRUE(SubjectExists(ctx.db.subjects, QDate(2026, 3, 1)));
            EXPECT_FALSE(club.app.ui.Saw(refusal));
        } else {
            // Every refusal shows the plain message, leaves the file in place and adds no subject
            // row.
            EXPECT_EQ(club.app.ui.LastMessage(), refusal);
            EXPECT_TRUE(QFile::exists(club.folder + "o1-smith john-a.jpg"));
            EXPECT_EQ(ctx.db.subjects.TotalCount(), 0);
        }
    }
}

} // namespace

// Entry names with apostrophes, accents or a dot cannot be written as they are stored; the files still
// belong to their members and the stored names stay as they were.
TEST(AddEntries, FoldedEntryNamesFindTheirMembers) {
    // The three stored entry names hold an apostrophe, accented letters with a double space, and a
    // dot. Each file name is written in a folded form: no apostrophe, no accents, one space.
    Club club;
    const qint64 obrien = club.AddMember("O'Brien", "Pat", "O'Brien Pat");
    const qint64 muller = club.AddMember("Müller", "Jörg", "Müller  Jörg");
    const qint64 smith = club.AddMember("Smith", "J.", "j. smith");
    club.AddFile("o1-obrien pat-harbour.jpg", 1);
    club.AddFile("m1-muller jorg-fog.jpg", 2);
    club.AddFile("o1-j. smith-old town.jpg", 3);

    const AddEntriesResult r = club.Run();
    ASSERT_EQ(r.outcome, AddEntriesOutcome::Added);
    EXPECT_TRUE(r.copyErrors.isEmpty());
    EXPECT_EQ(club.MonthEntries("MemberID"),
              (QMap<QString, QString>{{"o1-obrien pat-harbour.jpg", QString::number(obrien)},
                                      {"m1-muller jorg-fog.jpg", QString::number(muller)},
                                      {"o1-j.smith-old town.jpg", QString::number(smith)}}));
    Table& m = club.app.ctx->db.members;
    // The stored entry names are left as they were, and each member's `LastEntry` still moves to
    // the run's month.
    for (const auto& [id, stored] :
         {std::pair{obrien, QString("O'Brien Pat")}, std::pair{muller, QString("Müller  Jörg")},
          std::pair{smith, QString("j. smith")}}) {
        ASSERT_TRUE(m.Locate({{"MemberID", id}}));
        EXPECT_EQ(m.AsString("EntryName"), stored);
        EXPECT_EQ(m.AsDate("LastEntry"), QDate(2026, 3, 1)) << stored.toStdString();
    }
}
