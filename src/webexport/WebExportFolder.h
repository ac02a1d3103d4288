#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>

// The temporary folder of one website export run, beside the package: "WebExTmp-" and a random part, so
// that no run ever works in a folder an earlier one left. It holds a lock file while the run lives; a
// folder whose lock belongs to a process that no longer runs (a run that was killed) is removed when the
// next run starts. Whatever is still in the folder goes when the object does.
class WebExportFolder {
public:
    explicit WebExportFolder(const QString& packageFolder);
    ~WebExportFolder();
    WebExportFolder(const WebExportFolder&) = delete;
    WebExportFolder& operator=(const WebExportFolder&) = delete;

    bool IsValid() const { return !path_.isEmpty(); }
    QString Error() const { return error_; }
    // Ends with "/".
    QString Path() const { return path_; }

    // Deletes the given files of the folder, then the folder with what is left. Returns a line
    // "• Error while deleting temp file: " + path + " - " + reason for each file that could not be deleted.
    QStringList Remove(const QStringList& files);

    // The prefix of the folder names.
    static const QString kPrefix;

private:
    QString path_;
    QString error_;
    std::unique_ptr<QLockFile> lock_;
};
