// Any bytes as an EXIF block's TIFF structure: the walk and the reader end without a crash, and every
// directory the walk names as damaged is one the list will show.
#include "metadata/ExifReader.h"
#include "metadata/ExifStructure.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray tiff(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const ExifContents c = DecodeExifBlock(tiff);
        const ExifStructureCheck check = CheckExifStructure(tiff);
        if ((check.mainErrors && !c.main.Shown()) || (check.exifErrors && !c.exif.Shown()) ||
            (check.gpsErrors && !c.gps.Shown()))
            std::abort();
    } catch (const std::exception&) {
        // Reported by the caller as a metadata read failure.
    }
    return 0;
}
