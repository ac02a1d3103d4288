/*
 * Builds the "Club and Database Files" group: the club name, the logo path with a small preview,
 * and one path box per table. The bindings move each value between the boxes and its Settings
 * field, with PathField mapping each table to its own member. Browsing goes through the program's
 * file dialog; choosing the salons file also places the salon members file in the same folder, and
 * a logo is accepted only if it loads.
 */
#include "ui/settings/AppSettingsPage.h"
#include "ui/settings/SettingsPageParts.h"

#include "core/AppContext.h"
#include "db/FieldNames.h"
#include "webexport/Watermark.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>

using namespace SettingsPageParts;

namespace {
const TableId kBrowsableTables[] = {TableId::Members,    TableId::Entries, TableId::Subjects,
                                    TableId::Categories, TableId::Cameras, TableId::Salons};

// SalonMembers breaks out of the switch and shares the final return with any value outside the
// listed cases.
QString Settings::*PathField(TableId id) {
    switch (id) {
    case TableId::Members:
        return &Settings::DBMembersPath;
    case TableId::Entries:
        return &Settings::DBEntriesPath;
    case TableId::Subjects:
        return &Settings::DBSubjectsPath;
    case TableId::Categories:
        return &Settings::DBCategoriesPath;
    case TableId::Cameras:
        return &Settings::DBCamerasPath;
    case TableId::Salons:
        return &Settings::DBSalonsPath;
    case TableId::SalonMembers:
        break;
    }
    return &Settings::DBSalonMembersPath;
}

// The folder with a trailing slash: "/data/club/Salons.cds" gives "/data/club/", and a bare file
// name gives "./".
QString FolderOf(const QString& path) {
    const QFileInfo info(path);
    return info.path() + QLatin1Char('/');
}

// The logo's picture dialog offers the watermark's kinds of picture.
const QString kPictureFilter = kWatermarkFilter;
} // namespace

// The "Club and Database Files" group: the club's name and logo and where each table file lives.
QGroupBox* AppSettingsPage::BuildClubGroup() {
    auto* grpClub = new QGroupBox(QStringLiteral("Club and Database Files"));
    auto* cl = new QFormLayout(grpClub);
    cl->setVerticalSpacing(2);
    edtClubName = new QLineEdit;
    edtClubName->setObjectName(QStringLiteral("edtClubName"));
    cl->addRow(QStringLiteral("Club Name:"), edtClubName);
    pthClubLogo = new SettingsPathBox(true);
    pthClubLogo->setObjectName(QStringLiteral("pthClubLogo"));
    imgClubLogo = new QLabel;
    imgClubLogo->setObjectName(QStringLiteral("imgClubLogo"));
    // The preview is fixed at 80 by 60; ShowPicture scales pictures to 76 by 56 to stay inside the
    // frame.
    imgClubLogo->setFixedSize(80, 60);
    imgClubLogo->setFrameShape(QFrame::StyledPanel);
    imgClubLogo->setAlignment(Qt::AlignCenter);
    auto* logoRow = new QHBoxLayout;
    logoRow->addWidget(pthClubLogo, 1);
    logoRow->addWidget(imgClubLogo);
    cl->addRow(QStringLiteral("Club Logo:"), logoRow);
    for (TableId id : kAllTables) {
        const int i = int(id);
        // The salon members box alone is built with false and gets no browse handler; its path is
        // set when the salons file is chosen.
        pthTable[i] = new SettingsPathBox(id != TableId::SalonMembers);
        pthTable[i]->setObjectName(QStringLiteral("pthDB") + TableName(id) + QStringLiteral("Path"));
        cl->addRow(id == TableId::SalonMembers ? QStringLiteral("Salon Members:")
                                               : TableName(id) + QLatin1Char(':'),
                   pthTable[i]);
        if (id != TableId::SalonMembers)
            connect(pthTable[i], &SettingsPathBox::BrowseClicked, this, [this, id] { BrowseTable(id); });
    }
    connect(pthClubLogo, &SettingsPathBox::BrowseClicked, this, &AppSettingsPage::btnBrowseLogoClick);
    return grpClub;
}

void AppSettingsPage::BindClubGroup() {
    auto& b = bindings_;
    b.Text(edtClubName, &Settings::ClubName, true);
    // A custom binding takes a loader that fills the control from Settings and a saver that writes
    // it back.
    b.Custom([this](const Settings& s) { pthClubLogo->SetPath(s.ClubLogoFilename); },
             [this](Settings& s) { s.ClubLogoFilename = pthClubLogo->Path(); });
    for (TableId id : kAllTables) {
        SettingsPathBox* box = pthTable[int(id)];
        // A member pointer, so one pair of lambdas serves each table; s.*field reads or writes
        // that table's path.
        QString Settings::*field = PathField(id);
        b.Custom([box, field](const Settings& s) { box->SetPath(s.*field); },
                 [box, field](Settings& s) { s.*field = box->Path(); });
    }
}

bool AppSettingsPage::ShowPicture(QLabel* box, const QString& file, QString* error) const {
    // Cleared first, so a failed load or an empty name leaves the preview blank; an empty name
    // counts as success.
    box->clear();
    if (file.isEmpty())
        return true;
    QImageReader reader(file);
    const QImage image = reader.read();
    // On failure the reader's message goes to error, which must then be non-null.
    if (image.isNull()) {
        *error = reader.errorString();
        return false;
    }
    box->setPixmap(QPixmap::fromImage(
        image.scaled(box->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return true;
}

void AppSettingsPage::BrowseTable(TableId id) {
    SettingsPathBox* box = pthTable[int(id)];
    FileChoice choice;
    choice.title =
        QStringLiteral("Browse to database file for the ") + TableName(id) + QStringLiteral(" database");
    choice.filter = QStringLiteral("Database Files|*.cds|All files|*.*");
    choice.defaultExt = QStringLiteral("cds");
    // The dialog opens in the current file's folder, or in the work folder when no path is set
    // yet.
    choice.initialFolder = box->Path().isEmpty() ? ctx_.workFolder : FolderOf(box->Path());
    choice.defaultName = box->Path().isEmpty() ? TableFileName(id) : QFileInfo(box->Path()).fileName();
    const QString chosen = ctx_.ui.ChooseOpenFile(choice);
    // An empty result means the dialog was cancelled; the path stays as it was.
    if (chosen.isEmpty())
        return;
    box->SetPath(chosen);
    // The salon results always live beside the salons.
    if (id == TableId::Salons)
        pthTable[int(TableId::SalonMembers)]->SetPath(FolderOf(chosen) +
                                                      TableFileName(TableId::SalonMembers));
}

void AppSettingsPage::btnBrowseLogoClick() {
    FileChoice choice;
    choice.title = QStringLiteral("Select Club Logo");
    choice.filter = kPictureFilter;
    choice.initialFolder = ctx_.workFolder;
    const QString chosen = ctx_.ui.ChooseOpenFile(choice);
    if (chosen.isEmpty())
        return;
    QString error;
    // The picture is loaded before the path is stored, so an unreadable file never reaches the
    // setting; the error is both shown and logged.
    if (!ShowPicture(imgClubLogo, chosen, &error)) {
        ctx_.ui.ShowError(QStringLiteral("Unable to load file - Error: ") + error);
        ctx_.LogError(QStringLiteral("btnBrowseLogoClick - Unable to load file - Error: ") + error);
        return;
    }
    pthClubLogo->SetPath(chosen);
}
