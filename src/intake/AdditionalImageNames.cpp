/*
 * Builds the normalised ".jpg" names and the titles of the additional-images set by stripping any
 * run of trailing JPEG extensions; HasJpegExtension decides which files count at all.
 */
#include "intake/AdditionalImageNames.h"

namespace {
const QLatin1String kExtensions[] = {QLatin1String(".jpeg"), QLatin1String(".jpg"), QLatin1String(".jpe")};
}

bool HasJpegExtension(const QString& name) {
    for (const QLatin1String& ext : kExtensions) {
        // The size check keeps a bare ".jpg", with nothing before it, out of the set.
        if (name.endsWith(ext, Qt::CaseInsensitive) && name.size() > ext.size())
            return true;
    }
    return false;
}

QString StripJpegExtensions(const QString& name) {
    QString base = name.trimmed();
    // Repeats until a whole pass strips nothing, so "Beach.jpg .JPEG" first loses ".JPEG", is
    // trimmed, then loses ".jpg".
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (const QLatin1String& ext : kExtensions) {
            if (base.endsWith(ext, Qt::CaseInsensitive)) {
                base.chop(ext.size());
                base = base.trimmed();
                stripped = true;
            }
        }
    }
    return base;
}

QString NormalisedImageName(const QString& name) {
    const QString base = StripJpegExtensions(name);
    if (base.isEmpty() || base.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('\'')))
        return name;
    const QString normalised = base + QStringLiteral(".jpg");
    return normalised.compare(name, Qt::CaseInsensitive) == 0 ? name : normalised;
}

QString AdditionalImageTitle(const QString& name) {
    return StripJpegExtensions(name).toLower();
}
