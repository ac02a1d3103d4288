/*
 * Adds the slideshow button and the loop box to the viewing panel. Each slideshow runs as a
 * SlideshowRun child of the panel, which owns its clock, its screen and its Slideshow. The clock
 * schedules steps with single-shot timers on the user-interface thread. The screen prepares each
 * next picture with std::async on a worker thread and paints finished frames through the viewer. A
 * restart stops the running show and starts a new run from the current entry.
 */
#include "ui/viewer/SlideshowControls.h"

#include "core/AppContext.h"
#include "core/SettingsFile.h"
#include "ui/FlowLayout.h"
#include "ui/main/ViewingPanel.h"
#include "ui/viewer/TfrmFullScreen.h"
#include "ui/viewer/TfrmThumbs.h"
#include "viewer/FullScreenViewer.h"
#include "viewer/Slideshow.h"
#include "viewer/ViewerPictureSource.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

namespace {
class TimerClock : public SlideshowClock {
public:
    explicit TimerClock(QObject* owner) : owner_(owner) { started_.start(); }
    qint64 NowMs() const override { return started_.elapsed(); }
    // Because the owner is the timer's context, a pending step is dropped once the owner is
    // deleted.
    void After(int ms, std::function<void()> then) override {
        QTimer::singleShot(ms, owner_, std::move(then));
    }

private:
    QObject* owner_;
    QElapsedTimer started_;
};

class ViewerScreen : public SlideshowScreen {
public:
    explicit ViewerScreen(FullScreenViewer& viewer) : viewer_(viewer) {}
    void Paint(const QImage& frame) override { viewer_.ShowSlideFrame(frame); }
    // The geometry and file are copied into the task, so the worker thread reads nothing of the
    // viewer.
    std::shared_future<QImage> Prepare(const QString& file, QSize area) override {
        PictureGeometry g = viewer_.Pictures().Geometry();
        g.area = area;
        return std::async(std::launch::async, [file, g] { return PrepareViewerPicture(file, g); }).share();
    }

private:
    FullScreenViewer& viewer_;
};

// One slideshow at a time, owned by the panel.
struct SlideshowRun : QObject {
    SlideshowRun(AppContext& ctx, FullScreenViewer& viewer, QObject* parent)
        : QObject(parent), clock(this), screen(viewer), show(ctx, viewer, clock, screen) {
        setObjectName(QStringLiteral("slideshowRun"));
    }
    TimerClock clock;
    ViewerScreen screen;
    Slideshow show;
};

// Runs are found by object name among the panel's children. A run that is no longer Running, such
// as one waiting to be deleted, is skipped.
SlideshowRun* RunningSlideshow(ViewingPanel& panel) {
    for (QObject* child : panel.children())
        if (child->objectName() == QLatin1String("slideshowRun")) {
            auto* run = static_cast<SlideshowRun*>(child);
            if (run->show.Running())
                return run;
        }
    return nullptr;
}

void StartSlideshow(AppContext& ctx, ViewingPanel& panel, FullScreenViewer& viewer) {
    // The panel is the run's parent, so the run is also freed with the panel.
    auto* run = new SlideshowRun(ctx, viewer, &panel);
    // The run's timers belong to it: once it is deleted none of its steps can come back.
    run->show.Run([run] { run->deleteLater(); });
}
} // namespace

void AddSlideshowControls(AppContext& ctx, ViewingPanel& panel, TfrmFullScreen& screen) {
    auto* button = new QPushButton(QStringLiteral("Slideshow"), &panel);
    button->setObjectName(QStringLiteral("btnSlideshow"));
    button->setToolTip(
        QStringLiteral("Show the chosen collection unattended, fading from one entry to the next."));
    auto* loop = new QCheckBox(QStringLiteral("Loop"), &panel);
    loop->setObjectName(QStringLiteral("chkLoopSlideShow"));
    loop->setChecked(ctx.settings.LoopSlideShow);
    // If the filter button is not in the row, indexOf gives -1, and both controls go to the start
    // of the row.
    if (QLayout* row = panel.layout()) {
        const int at = row->indexOf(panel.btnFilterEntries);
        InsertIntoRow(row, at + 1, button);
        InsertIntoRow(row, at + 2, loop);
    }
    QObject::connect(button, &QPushButton::clicked, &panel, [&ctx, &panel, &screen, loop] {
        FullScreenViewer* v = screen.Viewer();
        // A click is ignored when there is no viewer, when no entries are defined, or while a
        // slideshow already shows.
        if (!v || !ctx.db.entries.IsDefined() || v->State().SlideShowMode)
            return;
        // The thumbnails are released and the screen blanked before the show takes over the
        // viewer.
        if (v->State().ThumbsMode) {
            screen.Thumbs()->FreeThumbs();
            v->BlankScreenMode();
        }
        // The loop choice is saved at each start.
        RememberSetting(ctx, &Settings::LoopSlideShow, loop->isChecked());
        // In full-screen mode the viewer keeps its current collection; otherwise the collection
        // chosen on the panel is used.
        if (!v->State().FullscreenMode)
            v->SetCollection(panel.cmbViewEntries->currentText());
        StartSlideshow(ctx, panel, *v);
    });
}

bool RestartSlideshowAtCursor(AppContext& ctx, ViewingPanel& panel, TfrmFullScreen& screen) {
    FullScreenViewer* v = screen.Viewer();
    SlideshowRun* run = RunningSlideshow(panel);
    if (!v || !run)
        return false;
    // The old show stops before the viewer shows the entry under the cursor, and a new run then
    // starts from that entry.
    run->show.Stop();
    v->ViewImage(false);
    StartSlideshow(ctx, panel, *v);
    return true;
}

void StepSlideshowStaticTime(AppContext& ctx, int stepMs) {
    // The static time stays between 0 and 99999. For example, 99800 plus 500 gives 99999, and 300
    // minus 500 gives 0.
    ctx.settings.SlideShowStaticTime = qBound(0, ctx.settings.SlideShowStaticTime + stepMs, 99999);
}
