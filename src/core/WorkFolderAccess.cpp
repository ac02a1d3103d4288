/*
 * Turns the outcome of WorkFolderLock into one of four kinds of access. It takes the lock, goes on
 * unlocked when the lock file cannot be written, and otherwise refuses, or asks the user whether
 * to open read-only.
 */
#include "core/WorkFolderAccess.h"

#include "core/AppContext.h"
#include "core/WorkFolderLock.h"

#include <QDir>

WorkFolderAccess OpenWorkFolder(AppContext& ctx, WorkFolderLock& lock, int waitMs, bool offerReadOnly) {
    if (lock.Acquire(waitMs))
        return WorkFolderAccess::Exclusive;
    const QString folder = QStringLiteral("The work folder ") + QDir::toNativeSeparators(ctx.workFolder);
    // When no other program holds the lock, the failure lies in the lock file itself.
    if (!lock.HeldByAnother()) {
        ctx.LogError(QStringLiteral("OpenWorkFolder - ") + folder + QStringLiteral(" cannot be locked: ") +
                     QDir::toNativeSeparators(lock.FilePath()) +
                     QStringLiteral(" could not be written - going on without the lock."));
        return WorkFolderAccess::Unlocked;
    }
    const QString inUse = folder + QStringLiteral(" is in use by ") + lock.Holder() + QLatin1Char('.');
    if (!offerReadOnly) {
        ctx.LogError(QStringLiteral("OpenWorkFolder - ") + inUse);
        ctx.ui.ShowError(inUse + QStringLiteral(" Nothing was done - try again when it has finished."));
        return WorkFolderAccess::Refused;
    }
    // Yes is the default button.
    const bool readOnly = ctx.ui.AskYesNo(
        inUse + QStringLiteral("\n\nDo you want to open it read-only? Nothing you change will be saved.\n\n"
                               "Yes opens it read-only, No quits."),
        QStringLiteral("Work folder in use"), MsgButton::Yes, MsgIcon::Warning);
    ctx.LogError(QStringLiteral("OpenWorkFolder - ") + inUse +
                 (readOnly ? QStringLiteral(" Opened read-only.") : QStringLiteral(" Quit.")));
    if (!readOnly)
        return WorkFolderAccess::Refused;
    // The tables are made read-only only after the user has chosen it; Exclusive and Unlocked
    // leave them writable.
    ctx.db.SetReadOnly(true);
    return WorkFolderAccess::ReadOnly;
}
