#include "core/ShortenPath.h"

QString ShortenPath(const QString& path, int maxWidth, const std::function<int(const QString&)>& textWidth) {
    if (textWidth(path) <= maxWidth)
        return path;
    const int cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    if (cut <= 0)
        return path; // a bare name has no folders to leave out
    // The delimiter stays with the last component so that the shortened text still reads as a path.
    const QString tail = path.mid(cut);
    const QString dots = QStringLiteral("...");
    const int maxLead = cut;
    // Widths grow with the number of leading characters, so the longest fitting lead is found by halving.
    int lo = 0;
    int hi = maxLead;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (textWidth(path.left(mid) + dots + tail) <= maxWidth)
            lo = mid;
        else
            hi = mid - 1;
    }
    return path.left(lo) + dots + tail;
}
