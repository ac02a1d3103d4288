#pragma once

#include <QByteArray>
#include <QString>

// Text for the standard PDF fonts, which hold one byte per character in WinAnsiEncoding (Windows-1252).
// Accented letters outside the code page fall back to their base letter, anything else becomes "?";
// control characters are dropped (a tab becomes a space), so a string can never break the page content.
QByteArray ToWinAnsi(const QString& text);
