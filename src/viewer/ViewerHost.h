#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QtGlobal>

// The viewer's side doors: the main window it disables and labels, the window that shows it, and the views
// that later work fills (thumbnails, slideshow, statistics, photo properties, winners). The defaults do
// nothing, so the command line and the tests need only what they look at.
class ViewerHost {
public:
    virtual ~ViewerHost() = default;

    // --- The main window
    // The member tab, subjects tab, capture and hotkey panels, options, reports and the buttons that must
    // not run while a collection is shown.
    virtual void SetControlsEnabled(bool enabled) { (void)enabled; }
    virtual void SetCountLabel(const QString& text) { (void)text; }
    virtual void SetKeyPreview(bool on) { (void)on; }
    virtual void ShowEntriesPage() {}
    virtual void FlaggedCountChanged() {}
    // A score changed an entry's judge: the judge items and month judge of ctx.state.entryFilter are new.
    virtual void JudgeChoicesChanged() {}
    // The collection selector is back on its first item.
    virtual void SelectorReset() {}
    // The displays' rectangles and the index of the one holding the main window.
    virtual QList<QRect> Displays() const { return {}; }
    virtual int MainWindowDisplay() const { return 0; }

    // --- The viewer window
    virtual void OpenViewerWindow(const QRect& bounds, bool topmost) {
        (void)bounds;
        (void)topmost;
    }
    virtual void CloseViewerWindow() {}

    // --- Views filled by later work
    virtual void ToggleProperties(qint64 entryId) { (void)entryId; }
    virtual void CloseProperties() {}
    virtual void CalculateWinners() {}
    virtual void StopLoadingThumbs() {}
    virtual void FreeThumbs() {}
    virtual void ThumbsKey(int key) { (void)key; }
    virtual void ThumbsWheel(int delta) { (void)delta; }
    // A month step of the statistics view, by a key or by the wheel.
    virtual void StatsMonth(int step, bool wheel) {
        (void)step;
        (void)wheel;
    }
    virtual void SlideshowStaticTime(int stepMs) { (void)stepMs; }
};
