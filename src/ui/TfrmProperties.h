#pragma once

#include "viewer/PhotoProperties.h"

#include <QWidget>

#include <functional>

class AppContext;
class QFrame;
class QTreeWidget;

// The photo properties window: borderless, over the viewer, listing an entry's facts and its metadata in
// words. It lives for the whole run; a double-click, Escape, P or F5 closes it.
class TfrmProperties : public QWidget {
    Q_OBJECT
public:
    explicit TfrmProperties(AppContext& ctx, QWidget* parent = nullptr);

    // Fills the list for the entry and shows the window centred on `over`, modal. False (and nothing
    // shown) when the entry's file is missing or its metadata could not be read.
    bool ShowFor(qint64 entryId, QWidget* over);
    // Fills and sizes the list; the viewer's size limits how large it may grow.
    void Fill(const QList<PropertyRow>& rows, QSize viewer);

    // Called whenever the window closes.
    std::function<void()> onClosed;

    QFrame* Panel2 = nullptr;
    QTreeWidget* lsvStandard = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    AppContext& ctx_;
};
