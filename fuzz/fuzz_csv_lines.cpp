// Any line given to the splitters: no crash, no hang, and the results keep their promises.
#include "interchange/CommaScanner.h"
#include "interchange/CsvCells.h"
#include "interchange/FoldQuotedCsvLine.h"
#include "interchange/SplitCsvLine.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString line = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const QStringList cells = SplitCsvLine(line);
    for (const QString& c : cells) {
        if (c.contains(QLatin1Char(' ')))
            std::abort(); // spaces always travel as carets
        ReadGuardedCell(c);
    }

    QStringList values;
    if (FoldQuotedCsvLine(line, values) != values.size())
        std::abort();
    if (!line.contains(QLatin1Char('"')) && !values.isEmpty() &&
        values.size() > line.count(QLatin1Char(',')) + 1)
        std::abort();

    CommaScanner scanner(line);
    qsizetype steps = 0;
    while (!scanner.AtEnd()) {
        scanner.Next();
        if (++steps > line.size() + 1)
            std::abort(); // each step uses up at least one character
    }
    return 0;
}
