/*
 * Makes 128-bit secrets from the system random generator as 32 lowercase hex digits, and compares
 * two secrets over every byte without stopping at the first difference.
 */
#include "remote/SeatSecret.h"

#include <QRandomGenerator>

QByteArray NewSeatSecret() {
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex();
}

bool SameSecret(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size() || a.isEmpty())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
