#include "metadata/MetadataRemoval.h"

#include "metadata/ExivFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// EXIF tags that carry the photographer's own words or name.
constexpr const char* kPersonalTags[] = {
    "Exif.Image.Copyright",  "Exif.Image.ImageDescription", "Exif.Image.Artist",
    "Exif.Image.XPTitle",    "Exif.Image.XPComment",        "Exif.Image.XPAuthor",
    "Exif.Image.XPKeywords", "Exif.Image.XPSubject",        "Exif.Photo.UserComment",
};

// Entry files are read whole; far beyond any entry's size is refused rather than read into memory.
constexpr qint64 kMaxImageBytes = 512LL * 1024 * 1024;

// The edit works on a copy in memory: Exiv2 writing to the file itself truncates it first, so a kill or
// a full disk in the middle would cut the member's only copy of the picture.
template <typename Edit> std::optional<QByteArray> Edited(const QByteArray& jpeg, QString* error, Edit edit) {
    try {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(
            reinterpret_cast<const Exiv2::byte*>(jpeg.constData()), long(jpeg.size()));
        if (!image.get())
            throw Exiv2::Error(Exiv2::kerMemoryContainsUnknownImageType);
        image->readMetadata();
        edit(*image);
        image->writeMetadata();
        Exiv2::BasicIo& io = image->io();
        if (io.open() != 0)
            throw Exiv2::Error(Exiv2::kerDataSourceOpenFailed, io.path(), Exiv2::strError());
        const long size = io.size();
        QByteArray out(reinterpret_cast<const char*>(io.mmap()), size);
        io.munmap();
        io.close();
        return out;
    } catch (const std::exception& e) {
        if (error)
            *error = ExivErrorText(e);
        return std::nullopt;
    }
}

void EraseUserDetails(Exiv2::Image& image) {
    Exiv2::ExifData& exif = image.exifData();
    // Maker-note tags are removed with the maker note itself, or Exiv2 would write it back.
    for (auto it = exif.begin(); it != exif.end();) {
        if (it->typeId() == Exiv2::undefined || Exiv2::ExifTags::isMakerGroup(it->groupName()))
            it = exif.erase(it);
        else
            ++it;
    }
    for (const char* key : kPersonalTags) {
        auto it = exif.findKey(Exiv2::ExifKey(key));
        if (it != exif.end())
            exif.erase(it);
    }
    image.clearXmpPacket();
    image.clearXmpData();
    image.clearIptcData();
}

void EraseAll(Exiv2::Image& image) {
    image.clearExifData();
    image.clearIptcData();
    image.clearXmpPacket();
    image.clearXmpData();
    image.clearComment();
}

// The picture is read whole, Exiv2 edits it in memory, and the result is written to a temporary file beside
// `target` that then replaces it in one rename: Exiv2 writing to a file truncates it first, so a kill or a
// full disk in the middle would otherwise cut the member's only copy of the picture. Working in memory
// also spares Exiv2's copy of the file in small blocks. A link at `target` is replaced, never written
// through.
template <typename Edit>
bool CleanInto(const QString& source, const QString& target, QString* error, Edit edit) {
    QByteArray original;
    if (!ReadImageFile(source, original, error))
        return false;
    const std::optional<QByteArray> cleaned = Edited(original, error, edit);
    if (!cleaned)
        return false;
    original.clear();

    QString temp;
    {
        QTemporaryFile out(target + QStringLiteral(".XXXXXX"));
        out.setAutoRemove(false);
        if (!out.open()) {
            if (error)
                *error = out.errorString();
            return false;
        }
        temp = out.fileName();
        const bool written = out.write(*cleaned) == cleaned->size() && out.flush();
        const QString writeError = out.errorString();
        out.close();
        if (!written) {
            QFile::remove(temp);
            if (error)
                *error = writeError;
            return false;
        }
    }
    const QFileInfo old(target);
    QFile::setPermissions(temp, old.exists() && !old.isSymLink() ? old.permissions()
                                                                 : QFileInfo(source).permissions());
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temp);
        if (error)
            *error = why;
        return false;
    }
    return true;
}

} // namespace

bool ReadImageFile(const QString& path, QByteArray& bytes, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.size() > kMaxImageBytes) {
        if (error)
            *error = QStringLiteral("File too large");
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

std::optional<QByteArray> WithoutUserDetails(const QByteArray& jpeg, QString* error) {
    return Edited(jpeg, error, EraseUserDetails);
}

std::optional<QByteArray> WithoutAnyMetadata(const QByteArray& jpeg, QString* error) {
    return Edited(jpeg, error, EraseAll);
}

bool RemoveUserDetails(const QString& path, QString* error) {
    return CleanInto(path, path, error, EraseUserDetails);
}

bool RemoveAllMetaData(const QString& path, QString* error) {
    return CleanInto(path, path, error, EraseAll);
}

bool CopyWithoutMetadata(const QString& source, const QString& copy, QString* error) {
    return CleanInto(source, copy, error, EraseAll);
}
