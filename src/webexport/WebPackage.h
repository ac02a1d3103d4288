#pragma once

#include <QList>
#include <QString>

#include <functional>

// The ZIP archive of the website package (libzip, pictures stored as they are: JPEG data does not
// compress). It is written whole into the run's temporary folder and only then moved over the package,
// so that a run that fails or is killed leaves the previous package as it was.

struct WebPackageFile {
    QString path; // the picture file to store
    QString name; // its name inside the archive (a plain file name)
};

// Writes `files` in order into `workFile` (a new file beside `package`, on the same disk), then replaces
// `package` with it. `progress(n)` tells how many files are stored so far. False with `error` set when the
// archive cannot be written or moved; `package` is then untouched.
bool WriteWebPackage(const QString& package, const QString& workFile, const QList<WebPackageFile>& files,
                     const std::function<void(int stored)>& progress, QString* error);
