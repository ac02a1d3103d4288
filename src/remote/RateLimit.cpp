/*
 * Refills the bucket for the time elapsed, up to burst, then spends one token; a time earlier than
 * the last one adds nothing.
 */
#include "remote/RateLimit.h"

#include <algorithm>

bool RateLimit::Take(qint64 nowMs) {
    if (lastMs_ >= 0 && nowMs > lastMs_)
        tokens_ = std::min(burst_, tokens_ + double(nowMs - lastMs_) * perSecond_ / 1000.0);
    lastMs_ = std::max(lastMs_, nowMs);
    if (tokens_ < 1)
        return false;
    tokens_ -= 1;
    return true;
}
