#pragma once

#include <QList>
#include <QString>

class AppContext;

// One file of the inter-club dialog's grid.
struct InterclubRow {
    QString original;    // "Original Filename"
    QString reformatted; // "Re-formatted Filename"
    QString status;      // "Status"
};

// The inter-club dialog's work on a folder of delivered files: names cleaned up on browsing, target names
// worked out, files renamed, the list exported. A file is never renamed onto another existing file.
class InterclubFolder {
public:
    explicit InterclubFolder(AppContext& ctx) : ctx_(ctx) {}

    // "Browse for Entries": asks for the folder (LastICBrowseEntryDir), then Load().
    bool Browse();
    // Lists the folder's "*.jp*" files, each cleaned up and renamed when its name changes.
    void Load(const QString& folder);
    // "Re-format Entries"; returns the failures (the messages were shown).
    int Reformat();
    // "Rename Entries"; returns the failures.
    int Rename();
    // "Export to .csv": asks for the file, writes it. True when written.
    bool Export();

    const QList<InterclubRow>& Rows() const { return rows_; }
    const QString& Folder() const { return folder_; }
    QString CountText() const { return QStringLiteral("Count: ") + QString::number(rows_.size()); }

private:
    bool RenameFile(const QString& from, const QString& to);

    AppContext& ctx_;
    QString folder_;
    QList<InterclubRow> rows_;
};
