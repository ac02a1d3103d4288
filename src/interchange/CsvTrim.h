#pragma once

#include <QString>
#include <QStringView>

// Trimming as the file readers mean it: characters at or below U+0020 go, anything above (a no-break
// space included) is part of the value.
QString CsvTrim(QStringView text);

// A cell's text as it may be stored: trimmed, and without control characters (a NUL or an escape from a
// damaged or hostile file would otherwise live on in the tables and every report).
QString CsvCellText(QStringView text);
