#pragma once

#include "webexport/CaptionBand.h"
#include "webexport/Watermark.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// What each pass of the website export does to one picture file. Every step reads its file, works in
// memory and replaces the file whole (a failed step leaves it as the last good step left it). The steps
// keep no state and may run on any thread.

// Pre-shrink: only a picture more than a tenth wider or higher than the entry limits.
bool NeedsPreShrink(QSize picture, QSize entryMax);
// Web size: with `reduceOnly`, a picture wider or higher than the limits; otherwise any picture whose
// width or height differs from them.
bool NeedsWebResize(QSize picture, QSize limits, bool reduceOnly);
// `picture` fitted into `box` keeping its proportions (integer arithmetic), each side at least 1.
QSize WebFittedSize(QSize picture, QSize box);

// The first pass for one entry: `source` written to `copy`, pre-shrunk (JPEG, quality 90) when
// NeedsPreShrink, otherwise copied unchanged; with `removeMetadata` a copied file loses all its metadata
// (a shrunk one is written without any).
struct CollectResult {
    enum class Failure { None, Resize, Copy, Metadata } failure = Failure::None;
    QString error;
    bool HasCopy() const { return failure == Failure::None || failure == Failure::Metadata; }
};
CollectResult CollectWebPicture(const QString& source, const QString& copy, QSize entryMax,
                                bool removeMetadata);

// The watermark blended into the file; a mark that shows nothing leaves the file untouched.
bool WatermarkWebPicture(const QString& path, const QImage& mark, const WatermarkOptions& options,
                         QString* error);

// The file brought to the website's size when NeedsWebResize; otherwise untouched.
bool SizeWebPicture(const QString& path, QSize limits, bool reduceOnly, QString* error);

// The caption band added under the picture.
bool CaptionWebPicture(const QString& path, const CaptionOptions& options, const QString& title,
                       const QString& photographer, QString* error);

// A picture file's bytes decoded to RGB888 at `size` (its own size when `size` is empty): a JPEG at the
// smallest DCT scale that still covers it, then SmoothResize; other formats through Qt's readers.
QImage DecodeWebPicture(const QByteArray& data, QSize size, QString* error);
// The size of the picture in these bytes; empty with `error` set when it is no picture.
QSize WebPictureSize(const QByteArray& data, QString* error);
