/*
 * Tests the additional images option. Ticking it asks for a folder, backs up the tables and
 * replaces the month's entries with that folder's JPEGs. These are listed as rows with member -1
 * and category `Additional`, after non-standard JPEG extensions are renamed to `.jpg` where the
 * name is free. While the set is shown, saving the entries table is refused, and title settings
 * come from their own section. Unticking reloads the real entries from the file and the normal
 * settings. `RecordingPage` records what the operation asks of the window, and `ImagesClub` builds
 * a club with two saved entries for one month.
 */
#include "intake/AdditionalImages.h"

#include "intake/AdditionalImageNames.h"
#include "metadata/ExifFixtures.h"
#include "support/TempWorkFolder.h"

#include "core/CreateTables.h"
#include "core/DatabaseBackup.h"
#include "core/ListFilters.h"
#include "core/LoadDataSets.h"
#include "core/TablePaths.h"
#include "scoring/SaveEntriesTable.h"

#include <QDir>

using namespace exif_test;

namespace {
// One name case: the file name given, the name it should be renamed to, and the title it should
// get.
struct NameCase {
    const char* name;
    const char* normalised;
    const char* title;
};

class ImageNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ImageNames, OnlyJpegExtensionsAreStripped) {
    const NameCase& c = GetParam();
    EXPECT_EQ(NormalisedImageName(QString::fromUtf8(c.name)), QString::fromUtf8(c.normalised));
    EXPECT_EQ(AdditionalImageTitle(QString::fromUtf8(c.name)), QString::fromUtf8(c.title));
}

// `.JPEG`, `.jpe` and repeated extensions become `.jpg`, while `.jpg` and `.JPG` stay as they are.
// Spaces around the name are trimmed. The title is the lower-cased name without its extension. The
// name with an apostrophe keeps its `.JPEG`.
INSTANTIATE_TEST_SUITE_P(AdditionalImages, ImageNames,
                         ::testing::Values(NameCase{"Sunset.JPEG", "Sunset.jpg", "sunset"},
                                           NameCase{"Beach.jpg.jpg", "Beach.jpg", "beach"},
                                           NameCase{"lower-case.jpg", "lower-case.jpg", "lower-case"},
                                           NameCase{"Upper.JPG", "Upper.JPG", "upper"},
                                           NameCase{"2023.05.14 Kruger 01.jpg", "2023.05.14 Kruger 01.jpg",
                                                    "2023.05.14 kruger 01"},
                                           NameCase{"Dawn.jpe", "Dawn.jpg", "dawn"},
                                           NameCase{"Mixed.Jpeg.JPE", "Mixed.jpg", "mixed"},
                                           NameCase{" Padded .jpg", "Padded.jpg", "padded"},
                                           NameCase{"Tom's Boat.JPEG", "Tom's Boat.JPEG", "tom's boat"}));

TEST(AdditionalImages, OtherExtensionsAreNoJpegs) {
    // A bare `.jpg` has no name before it, and only the last extension counts, so
    // `archive.jpg.zip` is no JPEG.
    for (const char* name : {"scan.jp2", "notes.txt", "archive.jpg.zip", ".jpg", "photo"})
        EXPECT_FALSE(HasJpegExtension(QString::fromLatin1(name))) << name;
    for (const char* name : {"a.jpg", "a.JPEG", "a.Jpe"})
        EXPECT_TRUE(HasJpegExtension(QString::fromLatin1(name))) << name;
}

// Records what the operation asks of the main window.
struct RecordingPage : AdditionalImagesPage {
    void SetChecked(bool on) override { checked.append(on); }
    void SetCountLabel(const QString& text) override { counts << text; }
    void ShowTitleSettings(bool additional) override { titles.append(additional); }
    QList<bool> checked;
    QStringList counts;
    QList<bool> titles;
};

// A club with two real entries in March 2026, saved to the work folder's entries file.
struct ImagesClub : TestApp {
    // Creates every table, saves two March entries to the entries file and filters the view to
    // that month. It keeps the file's bytes so later checks can show the file was never rewritten.
    ImagesClub() : images(*ctx, page) {
        for (TableId id : {TableId::Members, TableId::Entries, TableId::Subjects, TableId::Categories,
                           TableId::Cameras, TableId::Salons, TableId::SalonMembers})
            EXPECT_TRUE(CreateTableDS(*ctx, id));
        for (const char* name : {"O01_Ann Lee_Dawn.jpg", "O02_Ann Lee_Dusk.jpg"}) {
            Table& e = ctx->db.entries;
            e.Append();
            e.SetValue("MemberID", 1);
            e.SetValue("CompDate", QDate(2026, 3, 1));
            e.SetValue("FileName", QString::fromLatin1(name));
            e.SetValue("DirLocation", Path(""));
            e.SetValue("Title", "Dawn");
            e.SetValue("Category", "Open");
            e.Post();
        }
        SaveMainTables(*ctx);
        ctx->state.entryFilter.month = QDate(2026, 3, 1);
        ApplyEntryDateFilter(*ctx);
        entriesFile = ReadAll(TablePath(*ctx, TableId::Entries));
        QDir().mkpath(Path("talk"));
    }
    QString Talk(const QString& name = QString()) const { return Path("talk/") + name; }
    // Gives one `name|title` line per visible row, in the table's current order.
    QStringList Listed() const {
        QStringList out;
        const Table& e = ctx->db.entries;
        for (int row = 0; row < e.RecordCount(); ++row)
            out << e.GetValue(row, "FileName").AsString() + "|" + e.GetValue(row, "Title").AsString();
        return out;
    }
    // Without `QDir::Hidden`, hidden files are left out of the listing.
    QStringList OnDisk() const { return QDir(Talk()).entryList(QDir::Files, QDir::Name); }

    RecordingPage page;
    AdditionalImages images;
    QByteArray entriesFile;
};

TEST(AdditionalImages, TickingShowsTheFolderWithNormalisedNamesAndUntickingBringsTheEntriesBack) {
    ImagesClub club;
    WritePlainJpeg(club.Talk("Sunset.JPEG"), 200, 100);
    WritePlainJpeg(club.Talk("Beach.jpg.jpg"));
    WritePlainJpeg(club.Talk("lower-case.jpg"));
    WritePlainJpeg(club.Talk("2023.05.14 Kruger 01.jpg"));
    WritePlainJpeg(club.Talk("Tom's Boat.JPEG"));
    WritePlainJpeg(club.Talk("scan.jp2")); // a JPEG by its bytes, but no JPEG name
    WriteAll(club.Talk("fake.jpg"), "not a picture");
    WritePlainJpeg(club.Talk(".hidden.jpg"));
    club.ui.Choose(club.Talk());

    // A folder is queued first, so the tick goes through.
    club.images.chkAdditionalImagesClick(true);
    const EntryFilterState& f = club.ctx->state.entryFilter;
    ASSERT_TRUE(f.additionalImagesShown);
    // Only free names were renamed. `fake.jpg`, `scan.jp2` and the apostrophe name keep their
    // names on disk.
    EXPECT_EQ(club.OnDisk(), (QStringList{"2023.05.14 Kruger 01.jpg", "Beach.jpg", "Sunset.jpg",
                                          "Tom's Boat.JPEG", "fake.jpg", "lower-case.jpg", "scan.jp2"}));
    // Five rows: the fake picture, the `.jp2` file and the hidden file are left out. The order
    // ignores case.
    EXPECT_EQ(club.Listed(),
              (QStringList{"2023.05.14 Kruger 01.jpg|2023.05.14 kruger 01", "Beach.jpg|beach",
                           "lower-case.jpg|lower-case", "Sunset.jpg|sunset", "Tom's Boat.JPEG|tom's boat"}));
    EXPECT_EQ(club.page.counts.last(), "Count: 5");
    EXPECT_TRUE(club.page.counts.contains("Added: 5"));
    EXPECT_EQ(club.ctx->settings.LastAddImagesDir, club.Talk());
    // The dialog started in the work folder because no image folder was remembered yet.
    EXPECT_EQ(club.ui.lastFolderStart, club.ctx->workFolder) << "no folder remembered yet";

    Table& e = club.ctx->db.entries;
    ASSERT_TRUE(e.Locate({{"FileName", "Sunset.jpg"}}));
    EXPECT_EQ(e.AsInt("Width"), 200);
    EXPECT_EQ(e.AsInt("Height"), 100);
    // The set's rows have no member and take the `Additional` category, with the folder as their
    // location.
    EXPECT_EQ(e.AsInt("MemberID"), -1);
    EXPECT_EQ(e.AsString("Category"), "Additional");
    EXPECT_EQ(e.AsString("DirLocation"), club.Talk());
    EXPECT_EQ(e.AsDate("CompDate"), QDate(2026, 3, 1));
    EXPECT_EQ(e.AsInt("SizeB"), QFileInfo(club.Talk("Sunset.jpg")).size());

    // Nothing of the set reaches the entries file, whatever tries to save it.
    e.Edit();
    e.SetValue("Flagged", "Yes");
    e.Post();
    EXPECT_FALSE(SaveEntriesTable(*club.ctx, "Test"));
    EXPECT_TRUE(club.ui.LastMessage().contains("Additional Images are shown"))
        << club.ui.LastMessage().toStdString();
    EXPECT_EQ(ReadAll(TablePath(*club.ctx, TableId::Entries)), club.entriesFile);

    club.images.chkAdditionalImagesClick(false);
    EXPECT_FALSE(f.additionalImagesShown);
    // Unticking reloads the two real entries from the file.
    EXPECT_EQ(club.Listed(), (QStringList{"O01_Ann Lee_Dawn.jpg|Dawn", "O02_Ann Lee_Dusk.jpg|Dawn"}));
    EXPECT_EQ(club.page.counts.last(), "Count: 2");
    // The window was told once to show the additional images' title settings, then the normal
    // ones.
    EXPECT_EQ(club.page.titles, (QList<bool>{true, false}));
    EXPECT_TRUE(SaveEntriesTable(*club.ctx, "Test")) << "the real entries save again";

    // The next tick starts in the folder used last, and the flag set before is gone.
    club.ui.Choose(club.Talk());
    // The next tick starts in the folder used last. The set is rebuilt from disk, so the earlier
    // flag is gone.
    club.images.chkAdditionalImagesClick(true);
    EXPECT_EQ(club.ui.lastFolderStart, club.Talk());
    ASSERT_TRUE(e.Locate({{"FileName", "Sunset.jpg"}}));
    EXPECT_TRUE(e.IsNull("Flagged"));
}

TEST(AdditionalImages, NameInUseIsNeverTakenAndBothPicturesAreListed) {
    ImagesClub club;
    WritePlainJpeg(club.Talk("Sunset.jpg"), 50, 50);
    WritePlainJpeg(club.Talk("Sunset.JPEG"), 60, 60);
    const QByteArray first = ReadAll(club.Talk("Sunset.jpg"));
    club.ui.Choose(club.Talk());
    club.images.chkAdditionalImagesClick(true);
    // `Sunset.JPEG` is not renamed onto the existing `Sunset.jpg`, whose bytes stay unchanged.
    // Both pictures are listed.
    EXPECT_EQ(club.OnDisk(), (QStringList{"Sunset.JPEG", "Sunset.jpg"}));
    EXPECT_EQ(ReadAll(club.Talk("Sunset.jpg")), first);
    EXPECT_EQ(club.Listed(), (QStringList{"Sunset.JPEG|sunset", "Sunset.jpg|sunset"}));
}

TEST(AdditionalImages, AFileAnEntryNamesKeepsItsNameWhereverItIsShownFrom) {
    ImagesClub club;
    // An entry whose picture carries a legacy ".jpeg" name, in the folder that is shown as additional images.
    Table& e = club.ctx->db.entries;
    // A real entry whose file lies in the shown folder under a `.jpeg` name.
    e.Append();
    e.SetValue("MemberID", 1);
    e.SetValue("CompDate", QDate(2026, 3, 1));
    e.SetValue("FileName", "O03_Ann Lee_Fog.jpeg");
    e.SetValue("DirLocation", club.Talk());
    e.SetValue("Title", "Fog");
    e.SetValue("Category", "Open");
    e.Post();
    SaveMainTables(*club.ctx);
    WritePlainJpeg(club.Talk("O03_Ann Lee_Fog.jpeg"), 40, 30);
    WritePlainJpeg(club.Talk("Other.JPEG"), 40, 30);
    club.ui.Choose(club.Talk());
    club.images.chkAdditionalImagesClick(true);
    // The entry's file keeps its `.jpeg` name, while the other file is renamed.
    EXPECT_EQ(club.OnDisk(), (QStringList{"O03_Ann Lee_Fog.jpeg", "Other.jpg"}));
    club.images.chkAdditionalImagesClick(false);
    EXPECT_TRUE(QFileInfo::exists(club.Talk("O03_Ann Lee_Fog.jpeg"))) << "the entry keeps its picture";
}

TEST(AdditionalImages, CancellingOrAnEmptyFolderLeavesTheEntriesAlone) {
    ImagesClub club;
    const QString backups = BackupsRoot(*club.ctx);
    const int before = QDir(backups).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    // No folder is queued, so the dialog is cancelled. The box is unticked, the entries stay and
    // no backup is made.
    club.images.chkAdditionalImagesClick(true); // the folder dialog is cancelled
    EXPECT_FALSE(club.ctx->state.entryFilter.additionalImagesShown);
    EXPECT_EQ(club.page.checked, QList<bool>{false});
    EXPECT_EQ(club.Listed().size(), 2);
    EXPECT_EQ(QDir(backups).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), before);

    club.ui.Choose(club.Talk());
    // An empty folder is still shown, with zero rows, and the tables are backed up first.
    club.images.chkAdditionalImagesClick(true);
    EXPECT_TRUE(club.ctx->state.entryFilter.additionalImagesShown);
    EXPECT_TRUE(club.Listed().isEmpty());
    EXPECT_EQ(club.page.counts.last(), "Count: 0");
    EXPECT_EQ(QDir(backups).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), before + 1)
        << "the tables are backed up before the set replaces the entries";
}

TEST(AdditionalImages, EntriesThatCannotBeLoadedAgainKeepTheSetAndItsRefusalToSave) {
    ImagesClub club;
    WritePlainJpeg(club.Talk("a.jpg"));
    club.ui.Choose(club.Talk());
    club.images.chkAdditionalImagesClick(true);
    const QString path = TablePath(*club.ctx, TableId::Entries);
    // Damaging the file makes the reload on untick fail.
    WriteAll(path, "damaged");
    club.images.chkAdditionalImagesClick(false);
    EXPECT_TRUE(club.ctx->state.entryFilter.additionalImagesShown);
    // The box is set ticked again, so the window matches the set still shown.
    EXPECT_EQ(club.page.checked.last(), true);
    EXPECT_EQ(club.Listed(), QStringList{"a.jpg|a"});
    EXPECT_FALSE(SaveEntriesTable(*club.ctx, "Test"));
    EXPECT_EQ(ReadAll(path), QByteArray("damaged"));
}

TEST(AdditionalImages, TitleSettingsComeFromTheirOwnSectionWhileShown) {
    ImagesClub club;
    Settings& s = club.ctx->settings;
    // There is no settings file yet, so the default is what a reload will find. The additional
    // value is set to its opposite, so a change can be seen.
    const bool inFile = DefaultSettings(club.ctx->workFolder).TitleWhenFlagChanged; // no settings file yet
    s.TitlesWhenViewing = true;
    s.AdditionalImagesTitlesWhenViewing = false;
    s.AdditionalImagesTitleWhenFlagChanged = !inFile;
    club.ui.Choose(club.Talk());
    club.images.chkAdditionalImagesClick(true);
    // While the set is shown, the additional images' title values replace the normal ones.
    EXPECT_FALSE(s.TitlesWhenViewing);
    EXPECT_EQ(s.TitleWhenFlagChanged, !inFile);
    club.images.chkAdditionalImagesClick(false);
    EXPECT_EQ(s.TitleWhenFlagChanged, inFile) << "read again from the settings file";
}
} // namespace
