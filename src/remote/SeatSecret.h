#pragma once

#include <QByteArray>

// A seat's secret: 128 random bits from the system's generator, written as 32 lower-case hex digits. A new
// one each time phone scoring is switched on and for each "New link".
QByteArray NewSeatSecret();

// Compares in time independent of where the texts differ, so a probe learns nothing from the answer's speed.
bool SameSecret(const QByteArray& a, const QByteArray& b);
