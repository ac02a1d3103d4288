#include "interchange/CommaScanner.h"

QString CommaScanner::NextUpTo(QChar separator) {
    if (AtEnd())
        return {};
    const qsizetype at = line_.indexOf(separator, pos_);
    const qsizetype end = at < 0 ? line_.size() : at;
    QString value = line_.mid(pos_, end - pos_);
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
