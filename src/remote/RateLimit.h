#pragma once

#include <QtGlobal>

// A token bucket: `burst` requests at once, then `perSecond` on average. Times are milliseconds of one
// steady clock.
class RateLimit {
public:
    RateLimit(double perSecond = 10, double burst = 20)
        : perSecond_(perSecond), burst_(burst), tokens_(burst) {}
    // Takes one token; false when the bucket is empty (the request is refused).
    bool Take(qint64 nowMs);

private:
    double perSecond_;
    double burst_;
    double tokens_;
    qint64 lastMs_ = -1;
};
