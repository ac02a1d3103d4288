#include "metadata/MetadataRemoval.h"

#include "metadata/ExivFile.h"

namespace {

// EXIF tags that carry the photographer's own words or name.
constexpr const char* kPersonalTags[] = {
    "Exif.Image.Copyright",  "Exif.Image.ImageDescription", "Exif.Image.Artist",
    "Exif.Image.XPTitle",    "Exif.Image.XPComment",        "Exif.Image.XPAuthor",
    "Exif.Image.XPKeywords", "Exif.Image.XPSubject",        "Exif.Photo.UserComment",
};

template <typename Edit> bool EditMetadata(const QString& path, QString* error, Edit edit) {
    try {
        std::unique_ptr<Exiv2::Image> image = OpenExivImage(path);
        if (!image)
            throw Exiv2::Error(Exiv2::kerFileOpenFailed, path.toStdString());
        image->readMetadata();
        edit(*image);
        image->writeMetadata();
        return true;
    } catch (const std::exception& e) {
        if (error)
            *error = ExivErrorText(e);
        return false;
    }
}

} // namespace

bool RemoveUserDetails(const QString& path, QString* error) {
    return EditMetadata(path, error, [](Exiv2::Image& image) {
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
    });
}

bool RemoveAllMetaData(const QString& path, QString* error) {
    return EditMetadata(path, error, [](Exiv2::Image& image) {
        image.clearExifData();
        image.clearIptcData();
        image.clearXmpPacket();
        image.clearXmpData();
        image.clearComment();
    });
}
