#include "core/LoadDataSets.h"

#include "core/AppContext.h"
#include "core/CreateTables.h"
#include "core/DummyMember.h"
#include "core/EntryFileCheck.h"
#include "core/EntryRelocation.h"
#include "core/TableUpdateJournal.h"
#include "core/TableUpgrade.h"
#include "core/WorkFolderLeftovers.h"
#include "db/DamagedFile.h"
#include "db/TableFileKind.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr TableId kMainTables[] = {TableId::Members, TableId::Entries, TableId::Subjects,
                                   TableId::Categories};

QString ErrorText(const std::exception& e) {
    if (const auto* t = dynamic_cast<const TableError*>(&e))
        return t->Message();
    return QString::fromUtf8(e.what());
}

UpgradeHooks UpgradeHooksOf(const LoadDataSetsOptions& options) {
    UpgradeHooks hooks;
    hooks.closeSplash = options.closeSplash;
    return hooks;
}

void CloseSplash(const LoadDataSetsOptions& options) {
    if (options.closeSplash)
        options.closeSplash();
}

// A table file another program holds (busy), or a regular file that could not be read for a reason that
// says nothing about its contents (no permission, a failing disk), is left exactly as it is and the run
// stops. Damaged files, and paths that name no regular file, take the ordinary way.
bool MustStop(const std::exception& e, const QString& path) {
    const auto* t = dynamic_cast<const TableError*>(&e);
    if (!t)
        return false;
    if (t->Kind() == TableErrorKind::Busy)
        return true;
    const QFileInfo info(path);
    return t->Kind() == TableErrorKind::Other && !path.isEmpty() && !info.isSymLink() && info.isFile();
}

// What loading found out about one of the four main tables.
struct MainTable {
    TableId id;
    bool loaded = false;
    bool tried = false;
    QString error; // why its file could not be loaded
};

class Loader {
public:
    Loader(AppContext& ctx, const LoadDataSetsOptions& options) : ctx_(ctx), options_(options) {
        for (int i = 0; i < 4; ++i)
            main_[i].id = kMainTables[i];
    }

    LoadDataSetsResult Run() {
        QDir().mkpath(ctx_.workFolder);
        // From here on every table keeps the path it is loaded from, whatever the settings say later.
        FixTablePaths(ctx_);
        // An upgrade cut short left half-renumbered files: its backup goes back before anything is read.
        if (!ctx_.db.ReadOnly()) {
            RemoveLeftovers();
            if (RestoreInterruptedUpgrade(ctx_, UpgradeHooksOf(options_)) ==
                InterruptedUpgrade::RestoreFailed)
                return LoadDataSetsResult::Quit;
        }
        bool allExist = true;
        for (const MainTable& t : main_)
            allExist = allExist && QFileInfo::exists(TablePath(ctx_, t.id));
        QString recreateText;
        // Lost files are a warning: what is left is kept and the rest is made anew. Unreadable ones are an
        // error.
        MsgIcon recreateIcon = MsgIcon::Error;
        if (allExist) {
            try {
                LoadMainTables();
            } catch (const std::exception& e) {
                const QString message = ErrorText(e);
                // Read-only, nothing is set aside at all.
                if (MustStop(e, failedPath_) || ctx_.db.ReadOnly()) {
                    const auto* tableError = dynamic_cast<const TableError*>(&e);
                    return Stop(tableError ? *tableError : TableError(message));
                }
                recreateText =
                    QStringLiteral("One or more of the \"Database Files\" could not be loaded - new "
                                   "empty databases will be created. Step = %1 - Message: %2")
                        .arg(step_)
                        .arg(message);
                ctx_.LogError(QStringLiteral("LoadDataSets - Step: %1 - Error: %2").arg(step_).arg(message));
            }
        } else if (ctx_.db.ReadOnly()) {
            // Read-only, nothing may be created or set aside.
            return Stop(TableError(QStringLiteral("One or more of the \"Database Files\" are missing.")));
        } else {
            recreateText = QStringLiteral(
                "One or more of the \"Database Files\" are missing - new empty databases will be created.");
            recreateIcon = MsgIcon::Warning;
        }
        if (!recreateText.isEmpty() && !Recreate(recreateText, recreateIcon))
            return LoadDataSetsResult::Quit;

        if (restoreFailed_)
            return LoadDataSetsResult::Quit;
        step_ = 15;
        if (!LoadOrCreate(TableId::Cameras, QStringLiteral("DBCameras"), 16, 18) ||
            !LoadOrCreate(TableId::Salons, QStringLiteral("DBSalons"), 19, 20) ||
            !LoadOrCreate(TableId::SalonMembers, QStringLiteral("DBSalonMembers"), 21, 22))
            return LoadDataSetsResult::Quit;
        // An operation on several tables cut short is settled before anything reads them.
        step_ = 23;
        const std::function<void()> rebuild =
            camerasRebuilt_ ? std::function<void()>() : options_.reimportCameras;
        if (SettleTableUpdateJournal(ctx_, rebuild) == TableUpdateSettled::Failed)
            return LoadDataSetsResult::Quit;
        return LoadDataSetsResult::Ready;
    }

private:
    void LoadMain(MainTable& t) {
        t.tried = true;
        const QString path = TablePath(ctx_, t.id);
        try {
            Table& table = ctx_.db.Get(t.id);
            table.Load(path);
            t.loaded = true;
            LogLoadWarnings(table);
        } catch (const std::exception& e) {
            t.error = ErrorText(e);
            failedPath_ = path;
            throw;
        }
    }

    // Odd values read as empty and columns kept without being fields: the file is still the table.
    void LogLoadWarnings(const Table& table) {
        for (const QString& warning : table.LoadWarnings())
            ctx_.LogError(QStringLiteral("LoadDataSets - ") + warning);
    }

    // A table file that is busy (another program is writing it) or cannot be read for a reason other than
    // damage is left exactly as it is, and the run ends with a message.
    LoadDataSetsResult Stop(const TableError& e) {
        CloseSplash(options_);
        const QString file = failedPath_.isEmpty() ? QStringLiteral("A database file")
                                                   : QStringLiteral("The database file ") + failedPath_;
        QString text;
        if (e.Kind() == TableErrorKind::Busy)
            text = file + QStringLiteral(" is in use by another program.");
        else if (ctx_.db.ReadOnly())
            text = file + QStringLiteral(" could not be loaded.");
        else
            text = file + QStringLiteral(" could not be read.");
        text +=
            QStringLiteral(" Nothing was changed - the application will now close. Message: ") + e.Message();
        ctx_.ui.ShowError(text);
        ctx_.LogError(QStringLiteral("LoadDataSets - Step: %1 - Error: %2").arg(step_).arg(text));
        return LoadDataSetsResult::Quit;
    }

    // Temporary files of writes a kill cut short: the settings file's and the salon import's backup copies.
    void RemoveLeftovers() {
        for (const QString& path : RemoveWorkFolderLeftovers(ctx_))
            ctx_.LogError(QStringLiteral("LoadDataSets - Removed the leftover of an interrupted write: ") +
                          path);
    }

    // Steps 1 to 14: the four main tables and what follows their loading.
    void LoadMainTables() {
        ctx_.ui.SetStatus(QStringLiteral("Loading datasets..."));
        for (int i = 0; i < 4; ++i) {
            step_ = i + 1;
            LoadMain(main_[i]);
        }
        AfterMainTablesLoaded();
        if (options_.checkEntriesAtStartup)
            CheckEntries();
        step_ = 13;
        if (options_.applyEntryFilter)
            options_.applyEntryFilter();
        step_ = 14;
    }

    void AfterMainTablesLoaded() {
        upgraded_ = true;
        const TableUpgradeResult upgrade = UpgradeTablesIfNeeded(ctx_, UpgradeHooksOf(options_));
        reimportCameras_ = upgrade.reimportCameras;
        restoreFailed_ = upgrade.restoreFailed;
        RemoveDummyMember(ctx_);
    }

    void CheckEntries() {
        step_ = 5;
        ctx_.ui.SetStatus(QStringLiteral("Checking if all Entries exist..."));
        if (ctx_.db.entries.TotalCount() == 0)
            return;
        step_ = 6;
        step_ = 7;
        const EntryFileCheckResult check = CheckEntryFiles(ctx_);
        if (check.found == 0) {
            step_ = 8;
            CloseSplash(options_);
            const bool relocate = ctx_.ui.AskYesNo(
                QStringLiteral(
                    "None of the entries can be found using their locations in the database.  Do you "
                    "want to correct this now?"),
                QStringLiteral("Update DB with entry locations"));
            if (relocate) {
                step_ = 9;
                ctx_.ui.ShowMessage(QStringLiteral(
                    "Please read and follow the following prompts carefully.  An \"Open Dialogue\" will now "
                    "be "
                    "displayed - Browse to, Select and Open any Entry (photo) which currently is in the "
                    "database.  Click OK to continue."));
                step_ = 10;
                RelocateEntries(ctx_);
            }
            return;
        }
        step_ = 11;
        if (check.missing > 0) {
            step_ = 12;
            CloseSplash(options_);
            ctx_.ui.ShowMessage(MissingEntriesText(check));
        }
    }

    // Loads a main table's file not tried yet, and decides what happens to one that cannot be read: kept
    // aside under `kept` when it is one of ours, else left alone (`leftAlone`). False when the file is
    // busy or unreadable without being damaged: the run stops (the message is shown).
    bool Examine(MainTable& t, QString& kept, bool& leftAlone, const QDateTime& now) {
        kept.clear();
        leftAlone = false;
        const QString path = TablePath(ctx_, t.id);
        const TablePathKind kind = ClassifyTablePath(path);
        if (kind == TablePathKind::Missing || kind == TablePathKind::MissingFolder)
            return true;
        if (!t.loaded && !t.tried) {
            try {
                LoadMain(t);
            } catch (const std::exception& e) {
                if (MustStop(e, path)) {
                    Stop(static_cast<const TableError&>(e));
                    return false;
                }
            }
        }
        if (t.loaded)
            return true;
        if (MayKeepAsideAsDamaged(path))
            kept = DamagedFileName(path, now);
        else
            leftAlone = true;
        return true;
    }

    // The re-creation of the main tables. Readable files are loaded and kept; only missing or unreadable
    // ones get empty tables, an unreadable file being kept aside first. A file that is not a table file is
    // never touched: its table is empty for this run and cannot be saved there. False on Cancel.
    bool Recreate(const QString& text, MsgIcon icon) {
        QString question = text;
        QString kept[4];
        bool leftAlone[4] = {};
        const QDateTime now = ctx_.clock.Now();
        for (int i = 0; i < 4; ++i) {
            if (!Examine(main_[i], kept[i], leftAlone[i], now))
                return false;
            const QString path = TablePath(ctx_, main_[i].id);
            if (!kept[i].isEmpty())
                question += QStringLiteral("\n\nThe unreadable file ") + path +
                            QStringLiteral(" will be kept as: ") + kept[i];
            else if (leftAlone[i])
                question += QStringLiteral("\n\nThe file ") + path +
                            QStringLiteral(" is not a database file: it is left as it is.");
        }

        CloseSplash(options_);
        if (ctx_.ui.Ask(question, QString(), MsgButtons::OkCancel, MsgButton::Ok, icon) != MsgButton::Ok)
            return false;

        bool anyFolder = false;
        for (const MainTable& t : main_)
            anyFolder = anyFolder || QFileInfo(TablePath(ctx_, t.id)).absoluteDir().exists();
        if (!anyFolder && options_.resetTablePaths) {
            options_.resetTablePaths();
            FixTablePaths(ctx_);
            // The tables now live in the work folder: whatever is readable there is loaded, never replaced.
            for (int i = 0; i < 4; ++i) {
                MainTable& t = main_[i];
                t.tried = false;
                t.error.clear();
                if (!Examine(t, kept[i], leftAlone[i], now))
                    return false;
            }
        }

        bool anyKept = false;
        for (int i = 0; i < 4; ++i) {
            MainTable& t = main_[i];
            if (t.loaded) {
                anyKept = true;
                continue;
            }
            const QString path = TablePath(ctx_, t.id);
            if (leftAlone[i]) {
                ctx_.LogError(
                    QStringLiteral("LoadDataSets - %1 - %2 is not a database file and was left as it "
                                   "is; the table is empty and cannot be saved there.")
                        .arg(TableName(t.id), path));
            } else if (!kept[i].isEmpty()) {
                QString why;
                if (!KeepDamagedFile(path, kept[i], why)) {
                    const QString message = QStringLiteral("Unable to keep a copy of the unreadable file ") +
                                            path + QStringLiteral(" - the application will now close: ") +
                                            why;
                    ctx_.ui.ShowError(message);
                    ctx_.LogError(QStringLiteral("LoadDataSets - ") + message);
                    return false;
                }
                ctx_.LogError(QStringLiteral("LoadDataSets - %1 - Unreadable file kept as: %2 - Error: %3")
                                  .arg(TableName(t.id), kept[i], t.error));
            }
            CreateTableDS(ctx_, t.id);
        }
        if (anyKept && !upgraded_) {
            try {
                AfterMainTablesLoaded();
            } catch (const std::exception& e) {
                ctx_.LogError(
                    QStringLiteral("LoadDataSets - Step: %1 - Error: %2").arg(step_).arg(ErrorText(e)));
            }
        }
        return true;
    }

    // Cameras, salons and salon members: loaded when their file exists, else created and saved. False
    // when the file is busy or unreadable without being damaged (the run stops).
    bool LoadOrCreate(TableId id, const QString& logName, int loadStep, int createStep) {
        Table& table = ctx_.db.Get(id);
        const QString path = TablePath(ctx_, id);
        const auto logError = [&](const QString& message) {
            ctx_.LogError(QStringLiteral("LoadDataSets - %1 - Step: %2 - Error: %3")
                              .arg(logName)
                              .arg(step_)
                              .arg(message));
        };
        if (QFileInfo::exists(path)) {
            step_ = loadStep;
            try {
                table.Load(path);
                LogLoadWarnings(table);
                if (id == TableId::Cameras && reimportCameras_) {
                    ctx_.ui.SetStatus(QStringLiteral("Re-Importing Camera detail..."));
                    step_ = 17;
                    if (options_.reimportCameras)
                        options_.reimportCameras();
                    camerasRebuilt_ = true;
                }
                return true;
            } catch (const std::exception& e) {
                if (table.BoundPath() == QFileInfo(path).absoluteFilePath()) {
                    logError(ErrorText(e)); // loaded; the re-import failed
                    return true;
                }
                if (MustStop(e, path) || ctx_.db.ReadOnly()) {
                    failedPath_ = path;
                    const auto* te = dynamic_cast<const TableError*>(&e);
                    Stop(te ? *te : TableError(ErrorText(e)));
                    return false;
                }
                if (!MayKeepAsideAsDamaged(path)) {
                    logError(ErrorText(e) + QStringLiteral(" - Not a database file: left as it is; the table "
                                                           "is empty and cannot be saved there."));
                    CreateTableDS(ctx_, id); // in memory only
                    return true;
                }
                // Kept aside so that the empty table saved in its place costs nothing.
                const QString kept = DamagedFileName(path, ctx_.clock.Now());
                QString why;
                if (!KeepDamagedFile(path, kept, why)) {
                    logError(ErrorText(e) +
                             QStringLiteral(" - Unable to keep a copy of the unreadable file: ") + why);
                    CreateTableDS(ctx_, id); // in memory only: the file stays as it is
                    return true;
                }
                logError(ErrorText(e) + QStringLiteral(" - Unreadable file kept as: ") + kept);
            }
        } else {
            step_ = createStep;
        }
        if (!CreateTableDS(ctx_, id) || ctx_.db.ReadOnly())
            return true;
        try {
            table.Save(path);
        } catch (const std::exception& e) {
            logError(ErrorText(e));
        }
        return true;
    }

    AppContext& ctx_;
    const LoadDataSetsOptions& options_;
    MainTable main_[4];
    int step_ = 0;
    QString failedPath_; // the table file whose loading failed last
    bool upgraded_ = false;
    bool reimportCameras_ = false;
    bool camerasRebuilt_ = false;
    bool restoreFailed_ = false;
};
} // namespace

LoadDataSetsResult LoadDataSets(AppContext& ctx, const LoadDataSetsOptions& options) {
    return Loader(ctx, options).Run();
}

void SaveMainTables(AppContext& ctx) {
    if (ctx.db.ReadOnly())
        return; // another program holds the work folder: its files stay as they are
    for (TableId id : kMainTables)
        ctx.db.Get(id).Save(TablePath(ctx, id));
}
