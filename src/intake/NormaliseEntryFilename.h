#pragma once

#include "intake/EntryFilenameFormat.h"

#include <QString>
#include <QStringList>

// The text clean-up of an entry filename: the cleaned name without extension and the reasons, if any,
// that make the file a problem entry.
struct NormalisedEntryName {
    QString name;
    QStringList reasons;
    bool IsValid() const { return reasons.isEmpty(); }
};
NormalisedEntryName NormaliseEntryName(const QString& fileName, const EntryFilenameFormat& format);

// The file operations the clean-up needs, so that failures can be staged.
class EntryFileOps {
public:
    virtual ~EntryFileOps() = default;
    virtual bool IsReadOnly(const QString& path);
    virtual bool ClearReadOnly(const QString& path);
    // Never replaces an existing file.
    virtual bool Rename(const QString& from, const QString& to);
};

struct NormaliseResult {
    QString fileName;       // the file's name in the folder afterwards
    QStringList errorLines; // "• " lines for the run's error list
    bool IsProblem() const { return !errorLines.isEmpty(); }
};

// Cleans one file of the entries folder (`folder` ends with "/"): makes it writable, tidies its name and
// renames it to the tidy name + ".jpg". A file that cannot be cleaned stays where and as it was.
NormaliseResult NormaliseEntryFilename(const QString& folder, const QString& fileName,
                                       const EntryFilenameFormat& format);
NormaliseResult NormaliseEntryFilename(const QString& folder, const QString& fileName,
                                       const EntryFilenameFormat& format, EntryFileOps& ops);
