/*
 * Bilinear resize in 15-bit fixed point. The source step per target pixel is computed once, and
 * per-column offsets and fractions go into tables. Each target row then blends two source rows
 * with those tables. SmoothResized allocates the target and calls SmoothResize.
 */
#include "pictures/SmoothResize.h"

#include <cstdint>
#include <vector>

namespace {
constexpr std::int64_t kOne = 32768; // 1.0 in 15-bit fixed point
constexpr int kShift = 15;
} // namespace

void SmoothResize(const QImage& src, QImage& dst) {
    if (src.isNull() || dst.isNull())
        return;
    const QImage source =
        src.format() == QImage::Format_RGB888 ? src : src.convertToFormat(QImage::Format_RGB888);
    if (dst.format() != QImage::Format_RGB888)
        dst = QImage(dst.size(), QImage::Format_RGB888);
    if (dst.isNull())
        return;
    const int sw = source.width();
    const int sh = source.height();
    const int dw = dst.width();
    const int dh = dst.height();
    if (sw == dw && sh == dh) {
        dst = source.copy();
        return;
    }
    // The step is (source size − 1) / target size, so no position passes the last source pixel.
    // For example, 101 source columns into 50 give 100 × 32768 / 50 = 65536, which is two columns
    // per step.
    const std::int64_t sx = (std::int64_t(sw - 1) * kOne) / dw;
    const std::int64_t sy = (std::int64_t(sh - 1) * kOne) / dh;

    // Per target column: byte offset of the left source pixel and the horizontal fraction. With a
    // one-column source the right pixel has no weight; it is read from the same column.
    std::vector<int> left(static_cast<size_t>(dw));
    std::vector<int> right(static_cast<size_t>(dw));
    std::vector<std::uint32_t> fracX(static_cast<size_t>(dw));
    for (int c = 0; c < dw; ++c) {
        const std::int64_t x = c * sx;
        // The integer part of the fixed-point position is the source column, and its low 15 bits
        // are the weight of the right neighbour.
        const int col = int(x >> kShift);
        left[size_t(c)] = col * 3;
        right[size_t(c)] = (col + 1 < sw ? col + 1 : col) * 3;
        fracX[size_t(c)] = std::uint32_t(x & (kOne - 1));
    }

    for (int r = 0; r < dh; ++r) {
        const std::int64_t y = r * sy;
        const int row = int(y >> kShift);
        // The last source row is clamped the same way, so the read stays inside the image.
        const int lowerRow = row + 1 < sh ? row + 1 : row;
        const std::uint32_t fy = std::uint32_t(y & (kOne - 1));
        const uchar* upper = source.constScanLine(row);
        const uchar* lower = source.constScanLine(lowerRow);
        uchar* out = dst.scanLine(r);
        for (int c = 0; c < dw; ++c) {
            const std::uint32_t fx = fracX[size_t(c)];
            // The four weights add up to exactly kOne. ur and lr are rounded down and ul and ll
            // take the remainders, so a flat area keeps its exact value.
            const std::uint32_t ur = (fx * (std::uint32_t(kOne) - fy)) >> kShift;
            const std::uint32_t ul = std::uint32_t(kOne) - fy - ur;
            const std::uint32_t lr = (fx * fy) >> kShift;
            const std::uint32_t ll = fy - lr;
            const uchar* ua = upper + left[size_t(c)];
            const uchar* ub = upper + right[size_t(c)];
            const uchar* la = lower + left[size_t(c)];
            const uchar* lb = lower + right[size_t(c)];
            for (int ch = 0; ch < 3; ++ch)
                out[ch] = uchar((ul * ua[ch] + ur * ub[ch] + ll * la[ch] + lr * lb[ch]) >> kShift);
            out += 3;
        }
    }
}

QImage SmoothResized(const QImage& src, QSize size) {
    if (src.isNull() || size.isEmpty())
        return {};
    QImage dst(size, QImage::Format_RGB888);
    if (dst.isNull())
        return {};
    SmoothResize(src, dst);
    return dst;
}
