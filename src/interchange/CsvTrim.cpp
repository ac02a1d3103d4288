/*
 * Trims cell text the way the file readers do, cutting only code points at or below U+0020; for a
 * cell to be stored it also drops control characters left inside.
 */
#include "interchange/CsvTrim.h"

QString CsvTrim(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin).toString();
}

QString CsvCellText(QStringView text) {
    QString cell = CsvTrim(text);
    cell.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    return cell;
}
