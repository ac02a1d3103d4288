#include "cli/CliPngFile.h"

#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

bool WritePngFile(const QImage& image, const QString& path, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    QImageWriter writer(&file, "png");
    writer.setQuality(80); // zlib level 1
    if (!writer.write(image)) {
        *error = writer.errorString();
        file.cancelWriting();
        return false;
    }
    // A write that fails only when the buffer is flushed would otherwise still be committed.
    if (!file.flush() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
