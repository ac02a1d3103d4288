/*
 * Owns one TurboJPEG handle: made for decompressing or compressing, destroyed with the object, and
 * asked for the last failure.
 */
#include "pictures/TurboJpeg.h"

#include <turbojpeg.h>

TurboJpeg::TurboJpeg(Kind kind) : handle_(kind == Kind::Decompress ? tjInitDecompress() : tjInitCompress()) {}

TurboJpeg::~TurboJpeg() {
    if (handle_)
        tjDestroy(handle_);
}

QString TurboJpeg::LastError() const {
    return QString::fromLocal8Bit(tjGetErrorStr2(handle_));
}

bool TurboJpeg::LastWasWarning() const {
    return handle_ && tjGetErrorCode(handle_) == TJERR_WARNING;
}
