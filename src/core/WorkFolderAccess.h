#pragma once

class AppContext;
class WorkFolderLock;

// How long a program waits for another one to let go of the work folder: long enough for a command of
// arvelle-cli to finish.
inline constexpr int kWorkFolderWaitMs = 3000;

enum class WorkFolderAccess {
    Exclusive, // the lock is ours
    ReadOnly,  // another program holds it; the user chose to look without saving (every table refuses)
    Refused,   // another program holds it; nothing may be done
    Unlocked,  // the lock file could not be written (a full disk, no write permission): going on without it
};

// Takes the work folder's lock for this run, waiting up to `waitMs` for a program that holds it. While it
// stays held the holder is named: with `offerReadOnly` the user may open the folder read-only (Yes) or
// quit (No); without, the message says that nothing was done. Either way the error log gets a line. A
// lock file that cannot be written at all is only logged: nobody else holds the lock then, and each
// operation reports for itself what it cannot save.
WorkFolderAccess OpenWorkFolder(AppContext& ctx, WorkFolderLock& lock, int waitMs, bool offerReadOnly);
