/*
 * Adds the button bars of the entries and members pages and wires each button to one operation
 * through OnClick, which runs it under RunExclusive. The entries page gets two bars: one for the
 * month's competition work and one for copies and inter-club files. The members page gets one bar
 * for member records and the table files. Most handlers call one operation and then refresh the
 * page or pages whose data it touches; month-based operations read the month from the entry filter
 * in the shared state. The last connections let changes on one page update another page.
 */
#include "ui/main/MainActions.h"

#include "admin/MemberEmail.h"
#include "admin/SubjectEditing.h"
#include "core/AppContext.h"
#include "core/BusyState.h"
#include "core/DatabaseBackup.h"
#include "core/EntryRelocation.h"
#include "core/KeptJudgePanel.h"
#include "intake/AddEntries.h"
#include "intake/CameraSearch.h"
#include "interchange/FilteredEntriesExport.h"
#include "interchange/MemberDataImport.h"
#include "interchange/MemberListExport.h"
#include "interchange/ScoreExport.h"
#include "interchange/ScoreImport.h"
#include "reports/CopyEntries.h"
#include "reports/EntriesPdf.h"
#include "reports/ShortcutsPdf.h"
#include "scoring/GetTopScorers.h"
#include "scoring/MonthClearing.h"
#include "scoring/WinnerDisplay.h"
#include "ui/FlowLayout.h"
#include "ui/dialogs/TfrmInterclub.h"
#include "ui/dialogs/TfrmJudges.h"
#include "ui/dialogs/TfrmMembers.h"
#include "ui/dialogs/TfrmSubjects.h"
#include "ui/main/EntriesPage.h"
#include "ui/main/MembersPage.h"
#include "ui/main/TfrmMain.h"
#include "ui/settings/AppSettingsPage.h"
#include "ui/settings/EntryOptionsPage.h"
#include "ui/viewer/ThumbWinnerDisplay.h"
#include "viewer/IntakeCacheFill.h"
#include "viewer/ThumbCacheFill.h"
#include "webexport/WebExport.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>

namespace {
// Creates a named button with a tool tip, owned by owner, and appends it to bar.
QPushButton* AddButton(QLayout* bar, QWidget* owner, const QString& caption, const char* name,
                       const QString& hint) {
    auto* b = new QPushButton(caption, owner);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    bar->addWidget(b);
    return b;
}

// Connects a button to one operation; a click while another operation runs is refused.
template <class F> void OnClick(AppContext& ctx, QPushButton* button, QWidget* context, F operation) {
    // The slot gets its own copy of the operation and a reference to ctx, and it is disconnected
    // when context is destroyed.
    QObject::connect(button, &QPushButton::clicked, context,
                     [&ctx, operation] { RunExclusive(ctx.ui, operation); });
}

// A row of buttons that wraps on a narrow window.
FlowLayout* NewBar(QWidget* page) {
    // The bar joins the page only if the page's layout is a box layout; the bar is returned either
    // way.
    auto* bar = new FlowLayout;
    if (auto* box = qobject_cast<QBoxLayout*>(page->layout()))
        box->addLayout(bar);
    return bar;
}
} // namespace

// Every button is owned by its page, and each slot captures ctx by reference, so ctx must outlive
// both pages.
void AddMainActions(AppContext& ctx, TfrmMain& main) {
    EntriesPage* entries = main.entriesPage();
    MembersPage* members = main.membersPage();
    // Refreshes the members page first, then the entries page.
    auto refreshAll = [entries, members] {
        members->Refresh();
        entries->Refresh();
    };

    // ---- Competition Entries
    FlowLayout* bar = NewBar(entries);
    OnClick(ctx,
            AddButton(bar, entries, QStringLiteral("Add Entries"), "btnBrowse",
                      QStringLiteral("Add the month's entries from a folder of image files.")),
            entries,
            [&ctx, refreshAll, members, entries,
             fill = std::make_shared<ThumbCacheFill>(ThumbCache(ThumbCacheFolder(ctx.workFolder)))] {
                // AddEntries gets a callback that, given a month, asks for its subject through
                // AddSubjectForMonth. That function shows TfrmSubjects over the page's window to
                // fill in the form.
                const AddEntriesResult r = AddEntries(ctx, [&ctx, entries](const QDate& month) {
                    return AddSubjectForMonth(ctx, month, [&ctx, entries](SubjectForm& f) {
                        return TfrmSubjects::Execute(ctx, f, entries->window());
                    });
                });
                // The fill object is made once, when the button is wired, and every click shares
                // it.
                if (r.added > 0) // thumbnails and pictures ready for competition night
                    FillIntakeCaches(*fill, ctx, EntryPicturePaths(ctx.db.entries));
                // New entries may have brought new cameras.
                members->FillCameraPickList();
                // Both pages are refreshed and the columns fitted after every run, whatever the
                // outcome.
                refreshAll();
                entries->FitColumns();
                // The status message reports only the Added outcome, in singular or plural: 1
                // gives "1 entry added from " plus the folder, and 12 gives "12 entries added from
                // " plus the folder.
                if (r.outcome == AddEntriesOutcome::Added)
                    ctx.ui.SetStatus(QString::number(r.added) +
                                     (r.added == 1 ? QStringLiteral(" entry added from ")
                                                   : QStringLiteral(" entries added from ")) +
                                     r.folder);
            });
    OnClick(ctx,
            AddButton(bar, entries, QStringLiteral("Judge set-up"), "btnJudges",
                      QStringLiteral("Set up one to seven judges and their weights.")),
            entries, [&ctx, entries] {
                TfrmJudges dlg(ctx.judges, ctx.settings.AddJudgesScores, ctx.ui, entries->window());
                if (dlg.exec() == QDialog::Accepted) {
                    // Kept in the settings file: a restart on the evening scores with the same judges.
                    KeepJudgePanel(ctx, ctx.judges);
                    // Only an accepted dialog keeps the panel and updates the page's judge
                    // display; a cancel changes nothing here.
                    entries->ShowMonthJudge(ctx.judges.MonthJudge());
                }
            });
    OnClick(ctx,
            AddButton(bar, entries, QStringLiteral("Calc. Winners"), "btnWinners",
                      QStringLiteral("Work out the month's positions 1 to 3.")),
            entries, [&ctx, entries] {
                // The winner calculation gets this display object, and its outcome is then shown
                // on the entries page.
                ReportingWinnerDisplay display;
                ShowWinnersOutcome(ctx, *entries, btnWinnersClick(ctx, display));
            });
    // One row for each clearing button: its caption, its object name and what ClearMonth clears.
    struct Clearing {
        const char* caption;
        const char* name;
        MonthClearing what;
    };
    // These four buttons have no tool tip. Each clears one part of the month, then refreshes the
    // entries list.
    for (const Clearing& c : {Clearing{"Clear Scores", "btnClearScores", MonthClearing::Scores},
                              Clearing{"Clear Votes", "btnClearVotes", MonthClearing::Votes},
                              Clearing{"Remove Flags", "btnRemoveFlags", MonthClearing::Flags},
                              Clearing{"Reset Winners", "btnResetWinners", MonthClearing::Winners}}) {
        // Copied out of the loop element, because the initializer list that holds it ends with the
        // loop; the slot keeps its own value.
        const MonthClearing what = c.what;
        OnClick(ctx, AddButton(bar, entries, QString::fromLatin1(c.caption), c.name, QString()), entries,
                [&ctx, entries, what] {
                    ClearMonth(ctx, what);
                    entries->Refresh();
                });
    }
    OnClick(ctx,
            AddButton(bar, entries, QStringLiteral("Export Scores"), "btnExportScores",
                      QStringLiteral("Export the month's competition data to a file.")),
            entries, [&ctx] {
                // The year and month come from the entry filter's month.
                const QDate m = ctx.state.entryFilter.month;
                ExportScores(ctx, m.year(), m.month());
            });
    OnClick(ctx,
            AddButton(bar, entries, QStringLiteral("Import Scores"), "btnImportScores",
                      QStringLiteral("Import scores from a points sheet or a competition data file.")),
            entries, [&ctx, entries] {
                // The import uses the same filter month, and the entries list is refreshed
                // afterwards.
                const QDate m = ctx.state.entryFilter.month;
                ImportScores(ctx, m.year(), m.month());
                entries->Refresh();
            });
    OnClick(ctx,
            AddButton(bar, entries, QStringLiteral("Entries PDF"), "btnEntriesPDF",
                      QStringLiteral("A PDF of the month's entries for the judges.")),
            entries, [&ctx, entries] {
                ExportEntriesPdf(ctx);
                entries->Refresh();
            });
    OnClick(ctx,
            AddButton(bar, entries, QStringLiteral("Create Shortcuts PDF"), "btnShortcuts",
                      QStringLiteral("A PDF of the viewer's keyboard shortcuts.")),
            entries, [&ctx] {
                // The PDF opens with the desktop's default handler only when it was created.
                const QString path = ShortcutsPdfPath(ctx);
                if (CreateShortCutPDF(ctx, path))
                    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
            });
    OnClick(ctx, AddButton(bar, entries, QStringLiteral("Web Export"), "btnWebExport", kWebExportHint),
            entries, [&ctx, entries] {
                const QDate m = ctx.state.entryFilter.month;
                WebExport(ctx, m.year(), m.month());
                // The list now shows the whole month, on the entry that was selected before.
                entries->ShowFilterResults();
            });

    // ---- Copies of the entries' picture files, and the inter-club files
    FlowLayout* copyBar = NewBar(entries);
    OnClick(ctx,
            AddButton(copyBar, entries, QStringLiteral("Copy Entries"), "btnCopyEntries",
                      QStringLiteral("Copy the month's entry pictures to a folder.")),
            entries, [&ctx, entries] {
                CopyMonthEntries(ctx);
                entries->Refresh();
            });
    OnClick(ctx,
            AddButton(copyBar, entries, QStringLiteral("Copy Filtered Entries"), "btnCopyFlagged",
                      QStringLiteral("Copy the pictures of the entries the list shows to a folder.")),
            entries, [&ctx] { CopyFilteredEntries(ctx); });
    OnClick(ctx,
            AddButton(copyBar, entries, QStringLiteral("Copy Winners"), "btnCopyWinners",
                      QStringLiteral("Copy the month's winning pictures into its Winners folder.")),
            entries, [&ctx, entries] {
                CopyWinners(ctx);
                entries->Refresh();
            });
    OnClick(ctx,
            AddButton(copyBar, entries, QStringLiteral("Inter-club"), "btnInterclub",
                      QStringLiteral("Rename another club's entry files and list them for scoring.")),
            entries, [&ctx, entries] {
                // The inter-club dialog runs modally, and nothing is refreshed afterwards.
                TfrmInterclub dlg(ctx, entries->window());
                dlg.exec();
            });
    OnClick(ctx,
            AddButton(copyBar, entries, QStringLiteral("Export Filtered Entries"), "btnExportVisible",
                      QStringLiteral("Export the entries the list shows to a file.")),
            entries, [&ctx] { ExportFilteredEntries(ctx); });

    // ---- Club Members
    MemberListHooks hooks;
    // The member operations receive these hooks and choose for themselves which lists to refresh.
    hooks.refreshMemberList = [members] { members->Refresh(); };
    hooks.refreshCameraPickList = [members] { members->FillCameraPickList(); };
    hooks.refreshEntryList = [entries] { entries->Refresh(); };
    FlowLayout* mbar = NewBar(members);
    OnClick(ctx,
            AddButton(mbar, members, QStringLiteral("Add"), "btnAddMem", QStringLiteral("Add a member.")),
            members, [&ctx, members, hooks] { btnAddMemClick(ctx, members->window(), hooks); });
    // Shared by the button and the page's MemberActivated signal, so both paths run the same edit
    // under RunExclusive.
    auto edit = [&ctx, members, hooks] { btnEditMemClick(ctx, members->window(), hooks); };
    OnClick(ctx,
            AddButton(mbar, members, QStringLiteral("View/Edit"), "btnEditMem",
                      QStringLiteral("View or edit the selected member.")),
            members, edit);
    QObject::connect(members, &MembersPage::MemberActivated, members,
                     [&ctx, edit] { RunExclusive(ctx.ui, edit); });
    OnClick(ctx,
            AddButton(mbar, members, QStringLiteral("Delete"), "btnDelMem",
                      QStringLiteral("Delete the selected member and their records.")),
            members, [&ctx, hooks] { btnDelMemClick(ctx, hooks); });
    // Once the search has rebuilt the camera list, the members page's pick-list is refilled from
    // it.
    OnClick(ctx,
            AddButton(mbar, members, QStringLiteral("Search for Cameras"), "btnSearchCameras",
                      QStringLiteral("Rebuild the camera list from every entry's image.")),
            members, [&ctx, members] {
                SearchForCameras(ctx);
                members->FillCameraPickList();
            });
    OnClick(ctx,
            AddButton(mbar, members, QStringLiteral("Send Email"), "btnSendEmail",
                      QStringLiteral("E-mail the selected member, or all members the list shows.")),
            members, [&ctx] {
                // The mail text is opened as an already-encoded URL with the desktop's handler. On
                // failure, the callback fills in the error text and returns false to
                // btnSendEmailClick.
                btnSendEmailClick(ctx, [](const QString& text, QString& error) {
                    if (QDesktopServices::openUrl(QUrl::fromEncoded(text.toLatin1())))
                        return true;
                    error = QStringLiteral("no program opens e-mail addresses");
                    return false;
                });
            });
    OnClick(ctx,
            AddButton(mbar, members, QStringLiteral("Export Member Data"), "btnExportMembers",
                      QStringLiteral("Export the members' details to a file.")),
            members, [&ctx] { ExportMemberData(ctx); });
    OnClick(ctx,
            AddButton(mbar, members, QStringLiteral("Import Member Data"), "btnImportMembers",
                      QStringLiteral("Update and add members from an edited member data file.")),
            members, [&ctx, refreshAll] {
                // The import is followed by a refresh of both pages through refreshAll.
                ImportMemberData(ctx);
                refreshAll();
            });
    OnClick(ctx,
            AddButton(mbar, members, QStringLiteral("Export Member List"), "btnExportMemberList",
                      QStringLiteral("Export the member list for the scoring laptop.")),
            members, [&ctx] { ExportMemberList(ctx); });
    mbar->addGap(24); // the table files' own buttons stand apart
    OnClick(ctx,
            AddButton(mbar, members, QStringLiteral("Back-up Databases"), "btnBackup",
                      QStringLiteral("Copy the seven table files into a new backup folder.")),
            members, [&ctx] {
                // The status message appears only when the backup succeeds; an empty folder means
                // there were no table files to copy.
                const BackupResult r = BackupDatabases(ctx, true);
                if (r.ok)
                    ctx.ui.SetStatus(r.folder.isEmpty()
                                         ? QStringLiteral("No table files to back up")
                                         : QStringLiteral("Databases backed up to ") + r.folder);
            });
    OnClick(ctx,
            AddButton(mbar, members, QStringLiteral("Update Base Directory of Entries"), "btnUpdateBaseDir",
                      QStringLiteral("After the entry files moved: open one moved entry to update every "
                                     "entry's folder.")),
            members, [&ctx, entries] {
                // After the base folder update, the entries list is refreshed.
                btnUpdateBaseDirClick(ctx);
                entries->Refresh();
            });
    OnClick(ctx,
            AddButton(mbar, members, QStringLiteral("Restore Databases"), "btnRestore",
                      QStringLiteral("Replace the table files by those of a backup.")),
            members, [&ctx] {
                // After a successful restore, the application's event loop ends with exit code 0;
                // any other outcome leaves the application running.
                if (RestoreDatabases(ctx) == RestoreOutcome::Restored)
                    QApplication::exit(0);
            });

    // Pages that change what other pages show.
    QObject::connect(main.appSettingsPage(), &AppSettingsPage::SettingsImported, main.entryOptionsPage(),
                     &EntryOptionsPage::FillFromSettings);
    // A rebuild of the member entry names refreshes the member list.
    QObject::connect(main.entryOptionsPage(), &EntryOptionsPage::MemberEntryNamesRebuilt, members,
                     [members] { members->Refresh(); });
}
