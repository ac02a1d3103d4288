/*
 * Builds a rehearsal club in an empty work folder and fills it with demo members and entry
 * pictures. MakeDemoMonth refuses a folder already holding club files, starts the club through
 * StartNewClub with three fixed categories, widens the entry-size settings, appends twelve members
 * and saves the tables. It then draws kDemoPictureCount landscapes, encodes each as JPEG and
 * writes it under a name built by ComposeEntryFilename, cycling through categories, members,
 * titles and sizes. Each failure is shown and logged through Failed and returns a result whose
 * made flag stays false.
 */
#include "admin/DemoMonth.h"

#include "admin/DemoPictures.h"
#include "admin/NewClub.h"
#include "core/AppContext.h"
#include "core/FirstStart.h"
#include "core/LoadDataSets.h"
#include "core/SettingsFile.h"
#include "core/WholeFileWrite.h"
#include "db/FieldNames.h"
#include "db/TableError.h"
#include "pictures/JpegCodec.h"

#include <QDir>
#include <QHash>

#include <iterator>

namespace {
// Prefix that marks this operation's lines in the error log.
const QString kOp = QStringLiteral("MakeDemoMonth - ");

struct DemoMember {
    const char* last;
    const char* first;
    const char* rating;
};
// Two of every rating, "1" to "5" and Master.
const DemoMember kMembers[] = {
    {"Abbott", "Grace", "1"}, {"Brennan", "Luke", "1"}, {"Castell", "Mira", "2"}, {"Doyle", "Owen", "2"},
    {"Ellery", "Nina", "3"},  {"Fenwick", "Tom", "3"},  {"Garnet", "Ivy", "4"},   {"Holloway", "Sam", "4"},
    {"Ingram", "Rosa", "5"},  {"Jarvis", "Ben", "5"},   {"Kestrel", "Ada", "M"},  {"Lindqvist", "Paul", "M"},
};

// Titles of letters and spaces only, short enough for the default title length.
const char* const kTitles[] = {
    "Morning Lake",  "Quiet Valley", "Evening Glow", "Moonlit Hills", "Misty Ridge",
    "Summer Meadow", "Still Waters", "Far Horizon",  "First Light",   "Golden Hour",
    "Blue Ridges",   "Night Watch",  "Silver Bay",   "Autumn Slopes", "Lone Pines",
    "Low Clouds",    "Warm Dusk",    "Open Country", "Wild Flowers",  "High Pass",
};

// Landscape, portrait and square, all at least 3000 x 2000.
const QSize kSizes[] = {{3000, 2000}, {2000, 3000}, {3600, 2400}, {4000, 2667}, {3000, 3000},
                        {2400, 3600}, {4500, 3000}, {3200, 2133}, {2000, 3000}};

struct DemoCategory {
    const char* name;
    const char* ind;
    const char* hotkey;
    bool subjLink;
};
const DemoCategory kCategories[] = {
    {"Open", "o", "O", false}, {"Nature", "n", "N", false}, {"Set Subject", "s", "S", true}};

// The error is both shown to the user and logged with the operation prefix.
void Failed(AppContext& demo, const QString& text) {
    demo.ui.ShowError(text);
    demo.LogError(kOp + text);
}
} // namespace

// For example, format "%CATEGORY_AND_ENTRY_NUMBER%_%MEMBER_ENTRY_NAME%" with indicator "o", number
// 1, entry name "abbott grace" and allowedCase 1 gives "O1_ABBOTT GRACE.jpg"; the case is applied
// before ".jpg" is added, so the extension always stays lower case.
QString ComposeEntryFilename(const QString& format, int allowedCase, const QString& indicator, int number,
                             const QString& entryName, const QString& title) {
    QString name = format;
    name.replace(QStringLiteral("%CATEGORY_AND_ENTRY_NUMBER%"), indicator + QString::number(number));
    name.replace(QStringLiteral("%MEMBER_ENTRY_NAME%"), entryName);
    name.replace(QStringLiteral("%PHOTO_TITLE%"), title);
    if (allowedCase == 1)
        name = name.toUpper();
    else if (allowedCase == 2)
        name = name.toLower();
    return name + QStringLiteral(".jpg");
}

DemoMonthResult MakeDemoMonth(AppContext& demo, const QDate& month) {
    DemoMonthResult result;
    if (HoldsClubFiles(demo.workFolder)) {
        Failed(demo, QStringLiteral("The folder ") + demo.workFolder +
                         QStringLiteral(" already holds club files - the demo month is made only in a folder "
                                        "without them."));
        return result;
    }
    QDir().mkpath(demo.workFolder);
    // The club is started on the first day of the given month, whatever day `month` holds.
    const QDate first(month.year(), month.month(), 1);

    NewClubForm club;
    club.clubName = kDemoClubName;
    club.month = first;
    club.subject = QStringLiteral("Wide Open Spaces");
    for (const DemoCategory& c : kCategories)
        club.categories << StarterCategory{true, QString::fromLatin1(c.name), QString::fromLatin1(c.ind),
                                           QString::fromLatin1(c.hotkey), c.subjLink};
    if (!StartNewClub(demo, club))
        return result;

    result.picturesFolder =
        demo.workFolder + QStringLiteral("Demo Entries ") + first.toString("yyyy-MM") + '/';
    // Pictures as large as the demo's are fine here; the entry list would otherwise mark every one.
    RememberSetting(demo, &Settings::EntryMaxWidth, 4500);
    RememberSetting(demo, &Settings::EntryMaxHeight, 4500);
    RememberSetting(demo, &Settings::EntryMaxFileSize, 8192);
    RememberSetting(demo, &Settings::LastEntryDir, result.picturesFolder);

    Table& members = demo.db.members;
    QStringList entryNames;
    try {
        for (const DemoMember& m : kMembers) {
            const QString last = QString::fromLatin1(m.last), firstName = QString::fromLatin1(m.first);
            // The entry name is the lower-cased "last first", for example "abbott grace"; it is
            // kept for naming the pictures.
            entryNames << (last + QLatin1Char(' ') + firstName).toLower();
            members.Append();
            members.SetValue(FieldName::LastName, last);
            members.SetValue(FieldName::FirstName, firstName);
            members.SetValue(FieldName::EntryName, entryNames.last());
            members.SetValue(FieldName::Rating, QString::fromLatin1(m.rating));
            members.SetValue(FieldName::MembershipPD, QStringLiteral("Yes"));
            members.SetValue(FieldName::Committee, QStringLiteral("No"));
            members.Post();
        }
        // The tables are saved once, after all twelve members are posted.
        SaveMainTables(demo);
    } catch (const TableError& e) {
        // A half-made record is cancelled so the table is back in browse mode; members posted
        // before the failure stay in the table.
        if (members.State() != TableState::Browse)
            members.Cancel();
        Failed(demo, QStringLiteral("Unable to add the demo members: ") + e.Message());
        return result;
    }

    if (!QDir().mkpath(result.picturesFolder)) {
        Failed(demo, QStringLiteral("Unable to create the folder ") + result.picturesFolder);
        return result;
    }
    QHash<QString, int> numbers; // indicator + member: the next entry number
    for (int i = 0; i < kDemoPictureCount; ++i) {
        demo.ui.SetProgress(
            QStringLiteral("Drawing demo picture %1 of %2...").arg(i + 1).arg(kDemoPictureCount));
        demo.ui.SetProgressBar(i, kDemoPictureCount);
        demo.ui.ProcessEvents();
        // Picture i goes to category i mod 3 and member i mod 12.
        const DemoCategory& cat = kCategories[i % int(std::size(kCategories))];
        const QString entryName = entryNames[i % entryNames.size()];
        const QString ind = QString::fromLatin1(cat.ind);
        // The counter key joins indicator and entry name with "^". Pictures 0 and 12 both fall to
        // "Open" and "abbott grace", so they get numbers 1 and 2.
        const int number = ++numbers[ind + QLatin1Char('^') + entryName];
        const QString file =
            ComposeEntryFilename(demo.settings.EntryFormatString, demo.settings.AllowedEntryNameCase, ind,
                                 number, entryName, QString::fromLatin1(kTitles[i]));
        // The picture index is the seed, so each picture differs, and the nine sizes are used in
        // turn.
        const QImage picture = DrawDemoLandscape(i, kSizes[i % int(std::size(kSizes))]);
        QString why;
        const QByteArray jpeg = EncodeJpeg(picture, 90, &why);
        // An empty JPEG or a failed write stops the run; pictures already written stay on disk and
        // are counted in result.pictures.
        if (jpeg.isEmpty() || !WriteWholeFile(result.picturesFolder + file, jpeg, &why)) {
            Failed(demo, QStringLiteral("Unable to write the demo picture ") + result.picturesFolder + file +
                             QStringLiteral(": ") + why);
            demo.ui.SetProgressBar(0, 0);
            return result;
        }
        ++result.pictures;
    }
    demo.ui.SetProgressBar(0, 0);
    demo.ui.SetProgress(QString());
    // made is set only once every picture has been written.
    result.made = true;
    return result;
}
