#pragma once

#include <QString>

#include <functional>

// Where the image files of a deleted member's entries go: never deleted for good, but moved to the
// desktop's trash, from where the user can put them back; where there is no trash, into the folder
// "Deleted Entries" of the work folder. A file without write permission stands for a read-only file and
// stays where it is.
class EntryFileTrash {
public:
    // Moves one file to the desktop's trash; false when there is none or the move failed.
    using TrashFunction = std::function<bool(const QString& path)>;

    enum class Fate {
        Missing,       // no file there
        Trashed,       // in the desktop's trash
        MovedToFolder, // in "Deleted Entries"
        Kept,          // read-only, or neither move worked
    };

    // workFolder ends with a separator; an empty trash function means MoveToDesktopTrash.
    explicit EntryFileTrash(const QString& workFolder, TrashFunction trash = {});

    Fate Dispose(const QString& path);

    int Trashed() const { return trashed_; }
    int MovedToFolder() const { return moved_; }
    const QString& Folder() const { return folder_; }

    // What happened to the files, for the closing message: "3 entry files were moved to the Trash."
    // and/or "1 entry file was moved to the folder \"...\"."; empty when no file moved.
    QString Summary() const;

private:
    bool MoveIntoFolder(const QString& path);

    QString folder_;
    TrashFunction trash_;
    int trashed_ = 0;
    int moved_ = 0;
};

// QFile::moveToTrash, true only when the file really is in a trash. Some Qt versions, finding no trash
// folder, move the file into "files" under the current folder and report success; such a file is put
// back where it was (and the stray trash record removed), and the move counts as failed.
bool MoveToDesktopTrash(const QString& path);

// The work folder's "Deleted Entries" folder, with a trailing separator.
QString DeletedEntriesFolder(const QString& workFolder);
