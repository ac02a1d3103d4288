#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

struct Settings;

// How long the refused-mark banner stays on the viewer.
constexpr int kRefusalNoteMs = 3000;

// The short banner that tells an operator without a score window that a mark was refused: the text in red,
// in the score font, on the score panel's colour, with a blank's width of room around it.
QImage DrawRefusalNote(const QString& text, const Settings& settings);

// Where it goes on a viewer of `viewer` size: centred, along the bottom edge, clear of the title box at the
// top and of the middle of the picture.
QPoint RefusalNotePosition(QSize viewer, QSize note);
