#pragma once

#include <exiv2/exiv2.hpp>

#include <QString>

#include <memory>

// Opening an image through Exiv2 with its chatter muted: failures reach us as exceptions and are
// reported by the caller.
std::unique_ptr<Exiv2::Image> OpenExivImage(const QString& path);

// Keeps Exiv2's warnings about damaged metadata off the terminal: callers report failures themselves.
void MuteExiv2();

// The text of anything Exiv2 or the standard library throws.
QString ExivErrorText(const std::exception& e);
