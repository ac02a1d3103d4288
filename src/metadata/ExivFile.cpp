#include "metadata/ExivFile.h"

#include <QFile>

void MuteExiv2() {
    static const bool muted = [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        return true;
    }();
    (void)muted;
}

std::unique_ptr<Exiv2::Image> OpenExivImage(const QString& path) {
    MuteExiv2();
    // Exiv2 0.27 hands out an auto_ptr; take the image over into a unique_ptr.
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    return std::unique_ptr<Exiv2::Image>(image.release());
}

QString ExivErrorText(const std::exception& e) {
    return QString::fromLocal8Bit(e.what());
}
