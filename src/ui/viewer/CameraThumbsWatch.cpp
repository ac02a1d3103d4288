/*
 * Watches every member dialog through an application-wide event filter. A double-click on a camera
 * filters the entries to that member's camera and shows them as thumbnails. Showing a dialog
 * connects its signal once, and hiding any member dialog closes the thumbnails and restores the
 * previous filter.
 */
#include "ui/viewer/CameraThumbsWatch.h"

#include "core/AppContext.h"
#include "ui/dialogs/TfrmMembers.h"
#include "ui/main/ViewingPanel.h"
#include "ui/viewer/TfrmFullScreen.h"
#include "ui/viewer/TfrmThumbs.h"
#include "viewer/CameraThumbs.h"
#include "viewer/FullScreenViewer.h"

#include <QApplication>
#include <QEvent>

namespace {
class MemberDialogWatch : public QObject {
public:
    // The watch is parented to the panel, so the filter is deleted together with the panel.
    MemberDialogWatch(AppContext& ctx, ViewingPanel& panel, TfrmFullScreen& screen)
        : QObject(&panel), ctx_(ctx), panel_(panel), screen_(screen), camera_(ctx) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<TfrmMembers*>(watched);
        if (!dialog)
            return false;
        // The property marks a dialog that is already connected, so showing it again does not add
        // a second connection.
        if (event->type() == QEvent::Show && !dialog->property("arvelleCameraWatch").toBool()) {
            dialog->setProperty("arvelleCameraWatch", true);
            connect(dialog, &TfrmMembers::CameraDoubleClicked, this,
                    [this](qint64 memberId, const QString& make, const QString& model) {
                        Show(memberId, make, model);
                    });
        } else if (event->type() == QEvent::Hide) {
            Close();
        }
        // Returning false lets every event reach the dialog as usual.
        return false;
    }

private:
    void Show(qint64 memberId, const QString& make, const QString& model) {
        FullScreenViewer* v = screen_.Viewer();
        if (!v)
            return;
        camera_.FilterOn(memberId, make, model);
        v->CloseCurrView();
        // The current view is closed first, then the thumbnails open over all the filtered
        // entries.
        screen_.Thumbs()->ShowThumbs(kAllFiltered, false, true);
    }
    void Close() {
        // There is nothing to undo unless the camera filter is active, so hiding a dialog after no
        // double-click changes nothing.
        if (!camera_.Active())
            return;
        FullScreenViewer* v = screen_.Viewer();
        screen_.Thumbs()->FreeThumbs();
        if (v) {
            v->CloseCurrView();
            panel_.CloseViewerWindow();
            panel_.SetControlsEnabled(true);
        }
        // The filter is restored last, after the thumbnails have been freed and the viewer closed.
        camera_.Restore();
    }

    AppContext& ctx_;
    ViewingPanel& panel_;
    TfrmFullScreen& screen_;
    CameraThumbs camera_;
};
} // namespace

void WatchMemberDialogs(AppContext& ctx, ViewingPanel& panel, TfrmFullScreen& screen) {
    qApp->installEventFilter(new MemberDialogWatch(ctx, panel, screen));
}
