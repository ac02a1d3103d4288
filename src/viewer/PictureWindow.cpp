#include "viewer/PictureWindow.h"

#include <QThreadPool>

#include <chrono>

PictureWindow::PictureWindow(PictureSource source)
    : source_(std::move(source)), pool_(std::make_unique<QThreadPool>()) {
    // One neighbour is prepared per move; two threads let the other neighbour of a jump run beside it.
    pool_->setMaxThreadCount(2);
}

PictureWindow::~PictureWindow() {
    pool_->clear();
    pool_->waitForDone();
}

QImage PictureWindow::Slot::Take() {
    if (picture.isNull() && job.valid())
        picture = job.get();
    return picture;
}

PictureWindow::Slot PictureWindow::Start(const QString& file) {
    Slot s;
    s.file = file;
    if (file.isEmpty())
        return s;
    auto promise = std::make_shared<std::promise<QImage>>();
    s.job = promise->get_future().share();
    const PictureSource source = source_;
    const PictureGeometry geometry = geometry_;
    pool_->start([promise, source, file, geometry] {
        QImage picture;
        try {
            picture = source(file, geometry);
        } catch (...) {
            // A picture that cannot be prepared is reported as unreadable by the move that wants it.
        }
        promise->set_value(std::move(picture));
    });
    ++jobsStarted_;
    return s;
}

PictureWindow::Slot PictureWindow::Reuse(const QString& file, Slot* a, Slot* b, Slot* c) {
    if (file.isEmpty())
        return {};
    for (Slot* s : {a, b, c}) {
        if (s && !s->Empty() && s->file == file)
            return *s;
    }
    return Start(file);
}

void PictureWindow::SetGeometry(const PictureGeometry& geometry) {
    if (geometry == geometry_)
        return;
    geometry_ = geometry;
    next_ = {};
    prev_ = {};
}

QImage PictureWindow::Show(const QString& file, bool forward, const QString& previous,
                           const QString& following) {
    Slot shown;
    if (forward && !next_.Empty() && next_.file == file)
        shown = next_;
    else if (!forward && !prev_.Empty() && prev_.file == file)
        shown = prev_;
    else if (!onScreen_.Empty() && onScreen_.file == file)
        shown = onScreen_;
    else
        shown.file = file;
    const bool ready =
        !shown.picture.isNull() ||
        (shown.job.valid() && shown.job.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
    if (!ready && onWait)
        onWait(true);
    QImage picture;
    try {
        // Not prepared: this one file is prepared now and waited for.
        if (!shown.job.valid() && shown.picture.isNull())
            shown.picture = source_(file, geometry_);
        picture = shown.Take();
    } catch (...) {
        // An unreadable picture is reported as such by the caller.
    }
    if (!ready && onWait)
        onWait(false);
    if (picture.isNull())
        return picture;

    // The picture that was on screen is usually the new neighbour on the other side: it is kept, and only
    // the missing neighbour is prepared.
    Slot oldScreen = onScreen_;
    Slot oldNext = next_;
    Slot oldPrev = prev_;
    onScreen_ = shown;
    next_ = Reuse(following, &oldScreen, &oldNext, &oldPrev);
    prev_ = Reuse(previous, &oldScreen, &oldPrev, &oldNext);
    return picture;
}

void PictureWindow::Clear() {
    onScreen_ = {};
    next_ = {};
    prev_ = {};
}

void PictureWindow::WaitForJobs() {
    pool_->waitForDone();
}
