/*
 * Runs the table part of start-up. It works out the competition month, loads the data sets through
 * LoadDataSets with callbacks for the splash, path reset, entry filter and camera reimport, and
 * runs the registered start-up steps. It then sets each table's initial order and saves the main
 * tables. A step counter moves forward before each stage, so a thrown TableError or std::exception
 * can be reported with the stage it came from.
 */
#include "core/StartupLoading.h"
#include "db/FieldNames.h"

#include "core/AppContext.h"
#include "core/CompetitionMonth.h"
#include "core/ListFilters.h"
#include "core/SettingsFile.h"
#include "core/StartupSteps.h"
#include "core/TablePaths.h"
#include "db/TableError.h"

#include <QFileInfo>

#include <exception>

// Each of the seven path settings gets the work folder plus its file name and is written through
// RememberSetting. It is handed to LoadDataSets as resetTablePaths.
void ResetTablePathsToDefaults(AppContext& ctx) {
    RememberSetting(ctx, &Settings::DBMembersPath, DefaultTablePath(ctx, TableId::Members));
    RememberSetting(ctx, &Settings::DBEntriesPath, DefaultTablePath(ctx, TableId::Entries));
    RememberSetting(ctx, &Settings::DBSubjectsPath, DefaultTablePath(ctx, TableId::Subjects));
    RememberSetting(ctx, &Settings::DBCategoriesPath, DefaultTablePath(ctx, TableId::Categories));
    RememberSetting(ctx, &Settings::DBCamerasPath, DefaultTablePath(ctx, TableId::Cameras));
    RememberSetting(ctx, &Settings::DBSalonsPath, DefaultTablePath(ctx, TableId::Salons));
    RememberSetting(ctx, &Settings::DBSalonMembersPath, DefaultTablePath(ctx, TableId::SalonMembers));
}

StartupLoadingResult RunStartupLoading(AppContext& ctx, const StartupHooks& hooks) {
    StartupLoadingResult result;
    // Splash text is optional: without a splashInfo hook the messages are dropped.
    auto info = [&](const QString& text) {
        if (hooks.splashInfo)
            hooks.splashInfo(text);
    };
    // The step is a reference into the result, so the last stage reached is both what a failure
    // reports and what the caller reads.
    int& step = result.step;
    try {
        info(QStringLiteral("Preparing datasets..."));
        // The month is worked out before anything loads, while step is still 0, so a failure here
        // reports Step 0.
        ctx.state.entryFilter.month = CurrentCompetitionMonth(
            ctx.clock.Today(), static_cast<TurnDayMode>(ctx.settings.TurnDay), ctx.settings.TurnDaySpecific);
        step = 8;
        LoadDataSetsOptions options;
        options.checkEntriesAtStartup = ctx.settings.CheckEntriesAtStartup;
        options.closeSplash = hooks.closeSplash;
        options.resetTablePaths = [&ctx] { ResetTablePathsToDefaults(ctx); };
        options.applyEntryFilter = [&ctx] { ApplyEntryDateFilter(ctx); };
        options.reimportCameras = hooks.reimportCameras;
        // On Quit the result keeps the step reached (8). No ordering, saving or startupComplete
        // follows.
        if (LoadDataSets(ctx, options) == LoadDataSetsResult::Quit) {
            result.outcome = StartupLoadingResult::Outcome::Quit;
            return result;
        }
        // What the subsystems settle once the tables are loaded (files moved by a cut-short intake go back).
        RunStartupSteps(ctx);
        Database& db = ctx.db;
        step = 9;
        db.members.SetOrder(QStringLiteral("LastName;FirstName"), SortDirection::Ascending);
        step = 10;
        ApplyMemberFilter(ctx);
        // The entry filter applies the list's order ("FileName" at first) with the month, so the whole
        // table is never sorted at start-up.
        step = 12;
        ApplyEntryDateFilter(ctx);
        step = 13;
        db.subjects.SetOrder(FieldName::CompDate, SortDirection::Descending);
        step = 15;
        db.categories.SetOrder(FieldName::CatName, SortDirection::Ascending);
        step = 17;
        // The cameras, salons and salon-members tables are optional: each is ordered only when its
        // file exists and the table is defined, so a missing file does not fail start-up.
        if (QFileInfo::exists(TablePath(ctx, TableId::Cameras)) && db.cameras.IsDefined())
            db.cameras.SetOrder(QStringLiteral("Make;Model"), SortDirection::Ascending);
        step = 19;
        if (QFileInfo::exists(TablePath(ctx, TableId::Salons)) && db.salons.IsDefined())
            db.salons.SetOrder(FieldName::SalDate, SortDirection::Descending);
        step = 20;
        if (QFileInfo::exists(TablePath(ctx, TableId::SalonMembers)) && db.salonMembers.IsDefined())
            db.salonMembers.SetOrder(FieldName::SalDate, SortDirection::Ascending);
        step = 22;
        SaveMainTables(ctx);
        step = 28;
        info(QString());
        step = 29;
        // startupComplete is set only after every stage has run without throwing.
        ctx.state.startupComplete = true;
    } catch (const TableError& e) {
        result.outcome = StartupLoadingResult::Outcome::Failed;
        result.message = e.Message();
    } catch (const std::exception& e) {
        result.outcome = StartupLoadingResult::Outcome::Failed;
        result.message = QString::fromLocal8Bit(e.what());
    }
    // Only the two catch blocks set Failed; Ready and Quit return without a report.
    if (result.outcome == StartupLoadingResult::Outcome::Failed) {
        // The splash is closed before the error is shown.
        if (hooks.closeSplash)
            hooks.closeSplash();
        const QString text = QStringLiteral("Error occured during startup. Step ") + QString::number(step) +
                             QStringLiteral(" - Message: ") + result.message;
        ctx.ui.ShowError(text);
        // The log line uses its own prefix, while the user sees the same text without it.
        ctx.LogError(QStringLiteral("tmrStartupTimer - ") + text);
    }
    return result;
}
