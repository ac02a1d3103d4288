/*
 * Reads cells from a stored line by moving pos_ forward. NextUpTo and SkipPast use text up;
 * QuotedAt only looks ahead and reports where a quoted cell ends, and NextCell and RestCell rely
 * on it to decode quoted cells before falling back to plain comma splitting.
 */
#include "interchange/CommaScanner.h"

QString CommaScanner::NextUpTo(QChar separator) {
    if (AtEnd())
        return {};
    const qsizetype at = line_.indexOf(separator, pos_);
    const qsizetype end = at < 0 ? line_.size() : at;
    QString value = line_.mid(pos_, end - pos_);
    // Moving past the separator leaves a line ending in "," at its end after the last value, so
    // "a," gives "a" and then only empty cells.
    pos_ = at < 0 ? line_.size() : at + 1;
    return value;
}

bool CommaScanner::SkipPast(const QString& marker) {
    const qsizetype at = line_.indexOf(marker, pos_);
    if (at < 0)
        return false;
    pos_ = at + marker.size();
    return true;
}

std::optional<CommaScanner::QuotedCell> CommaScanner::QuotedAt(qsizetype from) const {
    const qsizetype size = line_.size();
    qsizetype p = from;
    while (p < size && line_.at(p).unicode() <= 0x20)
        ++p;
    // Spaces and control characters before the opening quote are skipped; anything else there
    // means no quoted cell.
    if (p >= size || line_.at(p) != QLatin1Char('"'))
        return std::nullopt;
    QuotedCell cell;
    for (++p; p < size; ++p) {
        if (line_.at(p) == QLatin1Char('"')) {
            // A doubled quote inside the cell stands for one quote: "a""b" reads as a"b.
            if (p + 1 < size && line_.at(p + 1) == QLatin1Char('"')) {
                cell.value += QLatin1Char('"');
                ++p;
                continue;
            }
            break;
        }
        cell.value += line_.at(p);
    }
    if (p >= size)
        return std::nullopt; // never closed
    for (++p; p < size && line_.at(p).unicode() <= 0x20; ++p) {
    }
    if (p >= size) {
        cell.end = size;
        cell.last = true;
        return cell;
    }
    // Any text other than whitespace between the closing quote and the comma means the cell is not
    // well formed.
    if (line_.at(p) != QLatin1Char(','))
        return std::nullopt;
    cell.end = p + 1;
    return cell;
}

QString CommaScanner::NextCell() {
    if (AtEnd())
        return {};
    if (const std::optional<QuotedCell> cell = QuotedAt(pos_)) {
        pos_ = cell->end;
        return cell->value;
    }
    return Next();
}

QString CommaScanner::RestCell() const {
    // Only a quoted cell with no comma after it is decoded, and pos_ never moves.
    if (const std::optional<QuotedCell> cell = QuotedAt(pos_); cell && cell->last)
        return cell->value;
    return Rest();
}
