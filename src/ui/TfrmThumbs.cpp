/*
 * Shows a grid of thumbnails over the full-screen viewer, under a top bar that holds the caption,
 * a vote line, a load progress bar and a column slider. ShowThumbs asks the ThumbView to open a
 * selection, fits this widget to its parent and calls Build. Build plans the cells and starts the
 * picture queue, and a 10 ms timer then runs Poll, which moves ready pictures into pictures_ in
 * cell order until all have arrived or one fails; EndBuild then restores the cursor, the slider
 * and the caption. ThumbGrid paints and hit-tests only the first ShownCells cells, so what appears
 * depends on placeholders_, loading_ and ShowThumbsWhileDraw. Slider moves go through
 * ThumbSliderDelay and a 500 ms single-shot timer.
 */
#include "ui/TfrmThumbs.h"

#include "core/AppContext.h"
#include "viewer/FullScreenViewer.h"
#include "viewer/ViewerHost.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QThreadPool>
#include <QTimer>

namespace {
// For example, a stored 0x0000FF gives pure red and 0xFF0000 gives pure blue.
QColor FromDelphiColour(int bgr) {
    // Colours are stored as the settings file keeps them: blue in the high byte.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
} // namespace

// The cells, painted in one widget: panel colour, picture centred in its area, caption line.
class ThumbGrid : public QWidget {
public:
    // The grid has no parent until setWidget places it in the scroll area. It keeps no state of
    // its own and reads everything from the owner.
    explicit ThumbGrid(TfrmThumbs& owner) : QWidget(nullptr), owner_(owner) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // The grid's height runs to the bottom of the last shown cell plus an 8 px filler, but never
    // less than the viewport, so the background below the rows is still painted. Its width always
    // follows the viewport because horizontal scrolling is off.
    void Resize() {
        const auto& cells = owner_.view_->Cells();
        const int shown = owner_.ShownCells();
        int bottom = 0;
        if (shown > 0) {
            const ThumbCell& last = cells[size_t(shown - 1)];
            bottom = last.pos.y() + last.size.height() + 8; // the filler below the last row
        }
        resize(owner_.sbThumbs->viewport()->width(), qMax(bottom, owner_.sbThumbs->viewport()->height()));
    }
    // Only cells that already have a picture can be hit, so placeholders and cells still loading
    // return -1. The first cell whose rectangle holds the point wins.
    int CellAt(QPoint p) const {
        const auto& cells = owner_.view_->Cells();
        for (size_t i = 0; i < owner_.pictures_.size() && i < cells.size(); ++i)
            if (QRect(cells[i].pos, cells[i].size).contains(p))
                return int(i);
        return -1;
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        // With WA_OpaquePaintEvent set, the background has to be filled here, and only the region
        // being repainted is filled.
        p.fillRect(event->rect(), palette().color(QPalette::Button));
        const auto& cells = owner_.view_->Cells();
        const int shown = owner_.ShownCells();
        const Settings& st = owner_.ctx_.settings;
        for (int i = 0; i < shown && i < int(cells.size()); ++i) {
            const ThumbCell& c = cells[size_t(i)];
            const QRect r(c.pos, c.size);
            if (!r.intersects(event->rect()))
                continue;
            const bool active = i == owner_.view_->Selected();
            p.fillRect(r, FromDelphiColour(active ? st.ThumbActiveCol : st.ThumbInactiveCol));
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            // A placeholder build draws only the coloured frames, with no picture and no caption.
            if (owner_.placeholders_)
                continue;
            const QImage& img = owner_.pictures_[size_t(i)];
            // The picture area leaves 8 px on each side and gives up 40 px of height to the
            // caption. A 200 by 180 cell, for example, centres its picture in 184 by 140.
            const QRect area(r.left() + 8, r.top() + 8, c.size.width() - 16, c.size.height() - 40);
            p.drawImage(QPoint(area.left() + (area.width() - img.width()) / 2,
                               area.top() + (area.height() - img.height()) / 2),
                        img);
            QString text = c.label;
            // A label keeps && for one ampersand, which becomes a single & for drawing. The font
            // is still picked from the label as stored.
            text.replace(QStringLiteral("&&"), QStringLiteral("&"));
            p.setFont(ThumbLabelFont(c.label, c.size.width()));
            p.setPen(c.flagged ? QColor(Qt::red) : palette().color(QPalette::WindowText));
            p.drawText(QRect(r.left() + 3, r.top() + c.size.height() - 23, c.size.width() - 6, 17),
                       Qt::AlignCenter, text);
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        const int at = CellAt(e->position().toPoint());
        if (at >= 0)
            owner_.CellClicked(at);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        const int at = CellAt(e->position().toPoint());
        if (at >= 0) {
            owner_.CellDoubleClicked(at);
            e->accept();
        } else {
            e->ignore(); // the background: the viewer goes back to normal
        }
    }

private:
    TfrmThumbs& owner_;
};

// view_ holds the thumbnail logic and is owned by this widget through unique_ptr.
TfrmThumbs::TfrmThumbs(AppContext& ctx, ViewerHost& host, FullScreenViewer& viewer, QWidget* parent)
    : QWidget(parent), ctx_(ctx), host_(host), viewer_(viewer),
      view_(std::make_unique<ThumbView>(ctx, host)) {
    setObjectName(QStringLiteral("frmThumbs"));
    setAutoFillBackground(true);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnlThumbsBar"));
    top->setFixedHeight(kThumbPanelHeight);
    pnlThumbs = new QLabel(top);
    pnlThumbs->setObjectName(QStringLiteral("pnlThumbs"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(21);
    pnlThumbs->setFont(f);
    pnlThumbs->setAlignment(Qt::AlignCenter);
    pnlThumbs->setTextFormat(Qt::PlainText);
    lblThumbVotes = new QLabel(top);
    lblThumbVotes->setObjectName(QStringLiteral("lblThumbVotes"));
    lblThumbVotes->setFont(f);
    lblThumbVotes->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblThumbVotes->setTextFormat(Qt::PlainText);
    pbThumbLoad = new QProgressBar(top);
    pbThumbLoad->setObjectName(QStringLiteral("pbThumbLoad"));
    pbThumbLoad->setFixedHeight(17);
    pbThumbLoad->setTextVisible(false);
    pbThumbLoad->hide();
    lblThumbColSlider = new QLabel(QStringLiteral("Columns:"), top);
    lblThumbColSlider->setObjectName(QStringLiteral("lblThumbColSlider"));
    tbThumbs = new QSlider(Qt::Horizontal, top);
    tbThumbs->setObjectName(QStringLiteral("tbThumbs"));
    // The slider offers 1 to 10 columns. ShowThumbs sets it from the view when thumbnails open.
    tbThumbs->setRange(1, 10);
    tbThumbs->setTickPosition(QSlider::TicksBothSides);
    tbThumbs->setFixedWidth(150);
    tbThumbs->setFocusPolicy(Qt::NoFocus);
    sbThumbs = new QScrollArea(this);
    sbThumbs->setObjectName(QStringLiteral("sbThumbs"));
    sbThumbs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbThumbs->setFrameShape(QFrame::NoFrame);
    sbThumbs->setFocusPolicy(Qt::NoFocus); // every key goes to the viewer's key map
    grid_ = new ThumbGrid(*this);
    sbThumbs->setWidget(grid_);
    sbThumbs->setWidgetResizable(false);
    // The scroll area stays disabled until Poll receives the first picture.
    sbThumbs->setEnabled(false);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(top);
    col->addWidget(sbThumbs, 1);

    poll_ = new QTimer(this);
    // Every 10 ms, Poll collects the pictures the queue has ready.
    poll_->setInterval(10);
    connect(poll_, &QTimer::timeout, this, &TfrmThumbs::Poll);
    tmrThumbSize = new QTimer(this);
    tmrThumbSize->setObjectName(QStringLiteral("tmrThumbSize"));
    tmrThumbSize->setInterval(500);
    tmrThumbSize->setSingleShot(true);
    // On each tick, ThumbSliderDelay picks a placeholder build, a full build or nothing. The timer
    // restarts itself for as long as the delay reports that it is running.
    connect(tmrThumbSize, &QTimer::timeout, this, [this] {
        switch (delay_.Tick()) {
        case ThumbSliderDelay::Action::Placeholders:
            Build(true);
            break;
        case ThumbSliderDelay::Action::Full:
            Build(false);
            break;
        case ThumbSliderDelay::Action::None:
            break;
        }
        if (delay_.Running())
            tmrThumbSize->start();
    });
    connect(tbThumbs, &QSlider::valueChanged, this, &TfrmThumbs::SliderChanged);
    // The cache lives under the work folder. Pruning to kDefaultKeep runs on the global thread
    // pool, so the constructor does not wait for it, and the lambda holds its own copy of cache.
    const ThumbCache cache(ThumbCacheFolder(ctx.workFolder));
    queue_.SetCache(cache);
    QThreadPool::globalInstance()->start([cache] { cache.Prune(ThumbCache::kDefaultKeep); });
    hide();
}

TfrmThumbs::~TfrmThumbs() = default;

void TfrmThumbs::PlaceControls() {
    QWidget* top = pnlThumbs->parentWidget();
    const int w = width();
    // The slider sits 20 px from the right edge and the Columns label 8 px to its left. The
    // progress bar runs from x=32 to 32 px before the label, and the caption fills the gap between
    // the votes and the label.
    tbThumbs->setGeometry(w - tbThumbs->width() - 20, 2, tbThumbs->width(), kThumbPanelHeight - 4);
    lblThumbColSlider->adjustSize();
    lblThumbColSlider->move(tbThumbs->x() - lblThumbColSlider->width() - 8,
                            (kThumbPanelHeight - lblThumbColSlider->height()) / 2);
    pbThumbLoad->setGeometry(32, (kThumbPanelHeight - 17) / 2, qMax(10, lblThumbColSlider->x() - 64), 17);
    // The votes keep to the left corner; the instruction keeps the middle.
    const int votesWidth = qMin(240, w / 8);
    lblThumbVotes->setGeometry(8, 0, votesWidth, kThumbPanelHeight);
    pnlThumbs->setGeometry(votesWidth + 16, 0, qMax(10, lblThumbColSlider->x() - 8 - votesWidth - 16),
                           kThumbPanelHeight);
    (void)top;
}

void TfrmThumbs::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceControls();
    grid_->Resize();
}

bool TfrmThumbs::ShowThumbs(const QString& selector, bool mustCalcColumns, bool memberDialog) {
    // Freeing first ends any running build and closes the previous selection before the new one
    // opens.
    FreeThumbs();
    ThumbRequest r;
    r.selector = selector;
    r.mustCalcColumns = mustCalcColumns;
    r.memberDialog = memberDialog;
    QWidget* screen = parentWidget();
    // The size comes from the parent screen when it is visible. Otherwise it comes from the
    // display the main window is on, or is 1920 by 1080 when no display is known.
    r.viewer = screen && screen->isVisible() ? screen->size() : QSize();
    if (r.viewer.isEmpty()) {
        const QList<QRect> displays = host_.Displays();
        r.viewer = displays.isEmpty() ? QSize(1920, 1080) : displays.value(host_.MainWindowDisplay()).size();
    }
    const ThumbOpenResult result = view_->ShowThumbs(r);
    // When the view does not open, nothing is shown and false is returned. The viewer goes back to
    // normal mode for the winners collection and for an empty or missing selection.
    if (result != ThumbOpenResult::Opened) {
        if (selector == kWinnersCollection || result == ThumbOpenResult::Empty)
            viewer_.RestoreNormalMode();
        else if (result == ThumbOpenResult::NotFound)
            viewer_.RestoreNormalMode();
        return false;
    }
    view_->additionalImages = viewer_.ViewImages();
    viewer_.EnterThumbsMode();
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    view_->SetViewerSize(size());
    // activating_ stops the slider's valueChanged from reaching SliderChanged while the column
    // count is copied from the view, so opening starts no delayed rebuild.
    activating_ = true;
    tbThumbs->setValue(view_->Columns());
    activating_ = false;
    hiddenByB_ = false;
    SyncWithViewer();
    Build(false);
    return true;
}

void TfrmThumbs::Build(bool placeholders) {
    // The running load is cancelled and pictures_ cleared before the view plans cells for the
    // current size, so picture i always belongs to cell i of the new plan.
    queue_.Cancel();
    pictures_.clear();
    view_->SetViewerSize(size());
    view_->Plan();
    view_->caption.clear();
    pnlThumbs->clear();
    placeholders_ = placeholders;
    // The slider stays off while pictures load; EndBuild, or the placeholder branch below, turns
    // it back on.
    tbThumbs->setEnabled(false);
    lblThumbColSlider->setEnabled(false);
    // A placeholder build loads nothing and re-enables the slider at once, so the user can keep
    // dragging.
    if (placeholders) {
        grid_->Resize();
        grid_->update();
        tbThumbs->setEnabled(true);
        lblThumbColSlider->setEnabled(true);
        return;
    }
    loading_ = true;
    viewer_.SetLoadingThumbs(true);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QStringList paths;
    for (const ThumbCell& c : view_->Cells())
        paths << c.Path();
    // The range comes from EntriesWalked but is at least 1, so the bar never gets an empty range.
    pbThumbLoad->setRange(0, qMax(1, view_->EntriesWalked()));
    pbThumbLoad->setValue(0);
    pbThumbLoad->show();
    // Paths are listed in cell order, and the queue hands results back by index in that same
    // order.
    queue_.Start(paths, view_->Geometry().PictureArea());
    grid_->Resize();
    poll_->start();
    // The first Poll runs at once, so pictures that are already ready appear without waiting for
    // the first tick.
    Poll();
}

void TfrmThumbs::Poll() {
    if (!loading_)
        return;
    bool added = false;
    // Pictures are taken strictly in order: a ready picture waits until every earlier one has come
    // in.
    while (int(pictures_.size()) < queue_.Count() && queue_.Ready(int(pictures_.size()))) {
        ThumbPicture p = queue_.Take(int(pictures_.size()));
        if (!p.ok()) {
            // A picture that cannot be prepared ends the build at that entry.
            EndBuild(false);
            return;
        }
        pictures_.push_back(p.image);
        added = true;
    }
    if (added) {
        sbThumbs->setEnabled(true);
        pbThumbLoad->setValue(int(pictures_.size()));
        // With ShowThumbsWhileDraw the cells appear together when the build ends.
        if (!ctx_.settings.ShowThumbsWhileDraw) {
            grid_->Resize();
            grid_->update();
        }
    }
    // The build ends once every queued picture is in. With zero cells, the first Poll ends it at
    // once.
    if (int(pictures_.size()) >= queue_.Count())
        EndBuild(false);
}

// Placeholders show every planned cell. During a load with ShowThumbsWhileDraw nothing is shown
// until EndBuild, and otherwise only cells that already have pictures are shown.
int TfrmThumbs::ShownCells() const {
    if (placeholders_)
        return int(view_->Cells().size());
    if (loading_ && ctx_.settings.ShowThumbsWhileDraw)
        return 0;
    return int(pictures_.size());
}

void TfrmThumbs::EndBuild(bool userStopped) {
    poll_->stop();
    queue_.Cancel();
    loading_ = false;
    viewer_.SetLoadingThumbs(false);
    // The view learns how many pictures arrived and whether the user stopped the load.
    view_->FinishBuild(int(pictures_.size()), userStopped);
    ShowCaption();
    pbThumbLoad->hide();
    // Takes off the busy cursor that Build set, and leaves the cursor alone when no override is
    // active.
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    tbThumbs->setEnabled(true);
    lblThumbColSlider->setEnabled(true);
    grid_->Resize();
    grid_->update();
}

void TfrmThumbs::WaitForBuild() {
    // Each pass blocks on the next missing picture, then Poll collects it and any others that are
    // ready. Poll ends the build once all are in or one has failed, which ends the loop.
    while (loading_) {
        if (int(pictures_.size()) < queue_.Count())
            queue_.Take(int(pictures_.size())); // blocks until that one is in; Poll takes it again
        Poll();
    }
}

void TfrmThumbs::StopLoading() {
    if (loading_)
        EndBuild(true);
}

void TfrmThumbs::FreeThumbs() {
    if (loading_)
        EndBuild(true);
    // Stopping the slider timer keeps a pending delayed rebuild from building a view that has just
    // been closed.
    tmrThumbSize->stop();
    queue_.Cancel();
    pictures_.clear();
    view_->Close();
    pnlThumbs->clear();
    lblThumbVotes->clear();
    grid_->Resize();
    hide();
}

void TfrmThumbs::SetCaption(const QString& caption) {
    view_->SetInstruction(caption);
    ShowCaption();
}

void TfrmThumbs::ShowCaption() {
    pnlThumbs->setText(view_->caption);
    lblThumbVotes->setText(view_->Aside());
}

QString TfrmThumbs::Caption() const {
    return pnlThumbs->text();
}

void TfrmThumbs::CellClicked(int index) {
    view_->Select(index);
    ShowCaption();
    grid_->update();
}

void TfrmThumbs::CellDoubleClicked(int index) {
    view_->Select(index);
    ShowCaption();
    // The double-clicked cell's entry opens as a preview in the viewer, and SyncWithViewer then
    // hides the grid for as long as the preview is up.
    viewer_.ThumbsPreview(view_->Cells()[size_t(index)].entryId);
    SyncWithViewer();
    // The hidden grid had the keyboard: the viewer takes it for Escape, F5 and the thumbnail keys.
    if (parentWidget())
        parentWidget()->setFocus();
}

void TfrmThumbs::Key(int key) {
    switch (key) {
    case Qt::Key_F: {
        // Toggling the flag may remove the selected cell from the view. When the cell count
        // changes, the matching picture is erased too, so pictures_ stays aligned with the cells.
        const size_t before = view_->Cells().size();
        const int selected = view_->Selected();
        view_->ToggleFlag();
        if (view_->Cells().size() != before && selected >= 0 && selected < int(pictures_.size())) {
            pictures_.erase(pictures_.begin() + selected);
            grid_->Resize();
        }
        break;
    }
    case Qt::Key_D:
        view_->Photographer();
        break;
    // B toggles the grid's visibility and blanks the screen's cursor while the grid is hidden. It
    // returns without touching the caption.
    case Qt::Key_B:
        hiddenByB_ = !hiddenByB_;
        SyncWithViewer();
        if (QWidget* screen = parentWidget())
            screen->setCursor(hiddenByB_ ? Qt::BlankCursor : Qt::ArrowCursor);
        return;
    case Qt::Key_R: {
        // The selector is read before the view is closed, because ShowThumbs frees the view before
        // opening it again.
        const QString selector = view_->Selector();
        viewer_.CloseCurrView(true);
        ShowThumbs(selector);
        return;
    }
    case Qt::Key_P:
        if (view_->Selected() >= 0)
            host_.ToggleProperties(view_->Cells()[size_t(view_->Selected())].entryId);
        return;
    default:
        // Keys that VoteKey does not handle are tried as category hotkeys, and a key with no
        // category does nothing.
        if (!view_->VoteKey(key)) {
            // A category hotkey: that category's thumbnails.
            const QString category = viewer_.CategoryForKey(key);
            if (!category.isEmpty()) {
                viewer_.SetCollection(category);
                ShowThumbs(category);
            }
            return;
        }
        break;
    }
    ShowCaption();
    grid_->update();
}

void TfrmThumbs::Wheel(int delta) {
    QScrollBar* bar = sbThumbs->verticalScrollBar();
    // Each 120-unit wheel step scrolls wheelScrollLines times 20 px. One notch down (-120) with 3
    // lines moves 60 px, and integer division drops any part of a step under 120.
    bar->setValue(bar->value() - delta / 120 * QApplication::wheelScrollLines() * 20);
}

void TfrmThumbs::SliderChanged(int value) {
    // Ignores the value copied in while thumbs open. A real move notifies the view and the delay,
    // then restarts the 500 ms timer, so a continuous drag keeps pushing the rebuild back.
    if (activating_)
        return;
    view_->SliderMoved(value);
    delay_.Moved();
    tmrThumbSize->start();
}

void TfrmThumbs::SyncWithViewer() {
    const ViewerState& s = viewer_.State();
    // The grid shows only in thumbs mode with no full-screen preview open and only while B has not
    // hidden it. Each time it is to show, it is fitted to the parent again.
    const bool show = s.ThumbsMode && !s.ThumbsFSPreview;
    if (show && parentWidget())
        setGeometry(parentWidget()->rect());
    setVisible(show && !hiddenByB_);
}
