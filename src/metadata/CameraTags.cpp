/*
 * Opens an image through Exiv2 and reads the make and model tags as trimmed text. Any exception
 * becomes the error text, with ok left false.
 */
#include "metadata/CameraTags.h"

#include "metadata/ExivFile.h"

namespace {
QString TagText(const Exiv2::ExifData& exif, const char* key) {
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    if (it == exif.end())
        return {};
    QString text = QString::fromStdString(it->toString());
    // ASCII tags often carry their terminating nul and padding.
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    return text.trimmed();
}
} // namespace

CameraTags ReadCameraTags(const QString& path) {
    CameraTags tags;
    try {
        std::unique_ptr<Exiv2::Image> image = OpenExivImage(path);
        // A null image becomes an Exiv2 error so that the single catch below fills `error` for it,
        // as it does for read failures.
        if (!image)
            throw Exiv2::Error(Exiv2::kerFileOpenFailed, path.toStdString());
        image->readMetadata();
        tags.make = TagText(image->exifData(), "Exif.Image.Make");
        tags.model = TagText(image->exifData(), "Exif.Image.Model");
        tags.ok = true;
    } catch (const std::exception& e) {
        tags.error = ExivErrorText(e);
    }
    return tags;
}
