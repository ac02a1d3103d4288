#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <future>
#include <memory>

class QThreadPool;

// What a picture is prepared for: the image area and the two resize settings.
struct PictureGeometry {
    QSize area;
    bool resizeLarge = true;
    bool resizeSmall = true;

    friend bool operator==(const PictureGeometry&, const PictureGeometry&) = default;
};

// Decodes and fits one file; runs on a worker thread, so it must touch nothing but its arguments. A null
// image means the file could not be read.
using PictureSource = std::function<QImage(const QString& file, const PictureGeometry& geometry)>;

// The three-image window: the picture on screen and the prepared following and preceding pictures. Each
// move prepares one new neighbour on a worker thread; a move onto a prepared neighbour takes it at once,
// onto one still being prepared waits for that job only.
class PictureWindow {
public:
    explicit PictureWindow(PictureSource source);
    ~PictureWindow();
    PictureWindow(const PictureWindow&) = delete;
    PictureWindow& operator=(const PictureWindow&) = delete;

    // A new display size or new settings drop the prepared pair (their size is wrong now).
    void SetGeometry(const PictureGeometry& geometry);
    const PictureGeometry& Geometry() const { return geometry_; }

    // Shows `file`, with `previous` and `following` (empty when none) the entries around it. The picture is
    // returned; a null one (unreadable file) changes nothing.
    QImage Show(const QString& file, bool forward, const QString& previous, const QString& following);

    // Forgets all three pictures.
    void Clear();
    // Lets running jobs finish (tests and benchmarks wait for a neighbour this way).
    void WaitForJobs();

    QString OnScreenFile() const { return onScreen_.file; }
    const QImage& OnScreen() const { return onScreen_.picture; }
    QString NextFile() const { return next_.file; }
    QString PrevFile() const { return prev_.file; }
    // Jobs started so far (a move onto a prepared neighbour starts only the new neighbour's job).
    int JobsStarted() const { return jobsStarted_; }

    // Called with true before a move has to wait for its picture and with false once it has it; the
    // program shows the busy cursor meanwhile.
    std::function<void(bool waiting)> onWait;

private:
    struct Slot {
        QString file;
        std::shared_future<QImage> job;
        QImage picture;
        bool Empty() const { return file.isEmpty(); }
        QImage Take();
    };

    Slot Start(const QString& file);
    // The slot holding `file` among those given, or a new job for it.
    Slot Reuse(const QString& file, Slot* a, Slot* b, Slot* c);

    PictureSource source_;
    std::unique_ptr<QThreadPool> pool_;
    PictureGeometry geometry_;
    Slot onScreen_;
    Slot next_;
    Slot prev_;
    int jobsStarted_ = 0;
};
