#pragma once

#include <QString>
#include <QStringView>

// Trimming as the file readers mean it: characters at or below U+0020 go, anything above (a no-break
// space included) is part of the value.
QString CsvTrim(QStringView text);
