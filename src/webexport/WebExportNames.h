#pragma once

#include <QString>
#include <QStringList>

// The names of the website package: what each entry is called, the names inside the archive and the
// caption's title.

// The entry's name in the package: its file name, or (`useOrigFilename` off) its title up to the first
// underscore, trimmed, with ".jpg" added. A month's winner (`monthPos` "1", "2" or "3", trimmed)
// starts with "0" and the position: with file names it replaces the part before the first "-", with titles
// it comes before "-" and the title.
QString WebPackageName(const QString& fileName, const QString& title, const QString& monthPos,
                       bool useOrigFilename);

// The name inside the archive: the package name in lower case, as a plain file name: drive letters, folder
// separators and leading dots cannot make it a path (separators become "_"), and an empty name becomes
// "_".
QString WebArchiveName(const QString& packageName);

// The same names made unique in list order: a repeat gets "_2", "_3" ... before its extension.
QStringList UniqueWebArchiveNames(const QStringList& names);

// The title as the caption shows it: every " n " (any case) written " 'n " ("Rock N Roll" reads
// "Rock 'n Roll").
QString WebCaptionTitle(const QString& title);
