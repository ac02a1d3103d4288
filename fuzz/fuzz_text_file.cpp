// Any bytes read as a text file: no crash, and what was read is written and read back unchanged.
#include "interchange/CsvTextFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = DecodeTextLines(bytes);
    if (DecodeTextLines(EncodeTextLines(lines)) != lines)
        std::abort();
    return 0;
}
