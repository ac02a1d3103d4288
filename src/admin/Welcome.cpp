/*
 * Runs the first-start welcome loop: each choice from the dialog is tried, and a cancelled or
 * failed try goes back to the choice instead of ending the run. Opening a folder checks it for
 * club files and records it in the remember file. Rehearsing builds a demo month through a second
 * context on the demo folder, but only while that folder holds no club files. Only Quit or a way
 * that succeeded returns, and the result names the folder the program goes on in.
 */
#include "admin/Welcome.h"

#include "admin/DemoMonth.h"
#include "core/AppContext.h"
#include "core/FirstStart.h"
#include "core/SettingsFile.h"
#include "core/WorkFolder.h"

#include <QDir>

namespace {
const QString kOp = QStringLiteral("Welcome - ");

bool OpenFolder(AppContext& ctx, const QString& rememberFile, WelcomeResult& result) {
    const QString chosen =
        ctx.ui.ChooseFolder(QStringLiteral("Open an existing club folder"), QDir::homePath());
    // An empty or blank answer means the chooser was cancelled.
    if (chosen.trimmed().isEmpty())
        return false;
    // Made absolute and given a trailing slash, so the checked, remembered and returned folder
    // have one form.
    const QString folder = WithTrailingSlash(QDir(chosen).absolutePath());
    if (!HoldsClubFiles(folder)) {
        ctx.ui.ShowMessage(
            QStringLiteral("The folder ") + folder +
                QStringLiteral(" holds no club tables (\"db_members.cds\" and the others) and no "
                               "\"Arvelle.ini\" - please choose the folder your club's files "
                               "are kept in."),
            QString(), MsgIcon::Warning);
        return false;
    }
    QString why;
    // A failure to remember only warns; the folder is still opened for this run.
    if (!RememberWorkFolder(folder, rememberFile, &why)) {
        // This run still opens it; only the next start will not find it on its own.
        ctx.ui.ShowMessage(QStringLiteral("Unable to remember ") + folder +
                               QStringLiteral(" for the next start: ") + why,
                           QString(), MsgIcon::Warning);
        ctx.LogError(kOp + QStringLiteral("RememberWorkFolder - ") + why);
    }
    result = {WelcomeChoice::OpenFolder, folder};
    return true;
}

bool Rehearse(AppContext& ctx, WelcomeResult& result) {
    const QString folder = DemoWorkFolder(ctx.workFolder);
    // A demo folder that already holds club files is opened as it is, without a new demo month.
    if (!HoldsClubFiles(folder)) {
        // A separate context on the demo folder sharing ctx's ui, with ctx's clock copied, so the
        // demo month is built for the same today while ctx and the club's folder stay untouched.
        AppContext demo(folder, ctx.ui);
        demo.clock = ctx.clock;
        LoadSettings(demo);
        const DemoMonthResult made = MakeDemoMonth(demo, EntriesPageMonth(demo));
        // When no demo month could be made, the loop goes back to the choice.
        if (!made.made)
            return false;
        ctx.ui.ShowMessage(
            QStringLiteral("The demo month is ready in ") + folder +
                QStringLiteral(" - the club's own folder ") + ctx.workFolder +
                QStringLiteral(" is left as it is.\n\nIts ") + QString::number(made.pictures) +
                QStringLiteral(" entries wait in ") + made.picturesFolder +
                QStringLiteral(": press \"Add Entries\" on the \"Competition Entries\" page and choose that "
                               "folder, then view, judge and score them as on a club evening."),
            QStringLiteral("Rehearse with a demo month"));
    }
    result = {WelcomeChoice::Demo, folder};
    return true;
}
} // namespace

WelcomeResult RunWelcome(AppContext& ctx, WelcomeDialog& dialog, const QString& rememberFile) {
    WelcomeResult result;
    // Leaves only through a return; every break goes back to the welcome choice.
    for (;;) {
        switch (dialog.Choose()) {
        case WelcomeChoice::NewClub: {
            NewClubForm form = NewClubFormFor(ctx);
            if (dialog.EditNewClub(form) && StartNewClub(ctx, form))
                return {WelcomeChoice::NewClub, ctx.workFolder};
            break;
        }
        case WelcomeChoice::OpenFolder:
            if (OpenFolder(ctx, rememberFile, result))
                return result;
            break;
        case WelcomeChoice::Demo:
            if (Rehearse(ctx, result))
                return result;
            break;
        case WelcomeChoice::Quit:
            return {WelcomeChoice::Quit, QString()};
        }
    }
}
