#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Ui;

// The "Individual folders" levels of a criteria copy, in their order below the chosen folder.
struct CopyLevels {
    bool award = false;
    bool score = false;
    bool pos = false;
    bool category = false;
    bool Any() const { return award || score || pos || category; }
};

// A text from an award or a category made into one folder name: path separators and the characters a file
// name cannot hold become "_" and blanks at either end go; "", "." and ".." give "" (no level), so that no
// value can nest folders or climb out of the chosen one.
QString SafeFolderName(const QString& text);

// The sub-folder path of one entry below the chosen folder, levels joined by "/": the award, "Score_" +
// mark, "Pos_" + position, "Cat_" + category, each only when its box is ticked; a blank award is left out.
QString CopySubFolder(const CopyLevels& levels, const QString& award, const QString& mark, const QString& pos,
                      const QString& category);

// One image file to copy: where it is and the name and sub-folder it gets in the target folder.
struct FileToCopy {
    QString source;     // full path
    QString fileName;   // the entry's FileName, named in the report
    QString targetName; // name in the target folder
    QString subFolder;  // below the target folder; empty for none
};

struct CopyOutcome {
    int copied = 0;
    QStringList problems; // "• Unable to Copy file: ..." lines
    QStringList renamed;  // copies given another name because a different file held theirs
};

// Copies every file into `targetFolder` (and its sub-folder, made when missing). A file is never
// overwritten: a target already holding the same bytes counts as copied; a target holding other bytes
// (another month's picture of the same name, a file of the user's) keeps them, and the copy gets the next
// free name "name (2).jpg", listed in `renamed`. A missing source or a failed copy is listed and the rest go
// on. `progress` is told the number copied so far.
CopyOutcome CopyFiles(const QList<FileToCopy>& files, const QString& targetFolder,
                      const std::function<void(int)>& progress = {});

// The end of a copy: "All entries were copied successfully." or the report box with every problem line
// (and every renamed copy), whose OK puts the text on the clipboard.
void ReportCopyOutcome(Ui& ui, const CopyOutcome& outcome);
