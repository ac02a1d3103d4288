#pragma once

#include <QString>

// One TurboJPEG instance, released on every exit. An instance is not shared between threads: each
// decode or encode makes its own, which costs next to nothing beside the work itself.
class TurboJpeg {
public:
    enum class Kind { Decompress, Compress };

    explicit TurboJpeg(Kind kind);
    ~TurboJpeg();
    TurboJpeg(const TurboJpeg&) = delete;
    TurboJpeg& operator=(const TurboJpeg&) = delete;

    // False when the codec could not start (out of memory).
    bool IsValid() const { return handle_ != nullptr; }
    // The handle for the TurboJPEG calls (a tjhandle).
    void* Handle() const { return handle_; }
    // The codec's words for the last failure on this instance.
    QString LastError() const;
    // True when the last failure was only a warning (damaged data the codec got past).
    bool LastWasWarning() const;

private:
    void* handle_ = nullptr;
};
