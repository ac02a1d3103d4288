/*
 * Runs the frameless photo properties window. ShowFor asks ShowPhotoProperties for an entry's
 * rows, Fill puts them in the two-column list and sizes list, panel and window to the text within
 * the viewer's area, and the window is then centred over the given widget. Escape, P, F5 or a
 * double-click close it, and double-clicks on the child panel and list reach it through the event
 * filter. Every hide of the shown window calls onClosed.
 */
#include "ui/TfrmProperties.h"

#include "core/AppContext.h"
#include "viewer/PropertiesListSize.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

namespace {
// Starting widths in pixels. Fill never makes the property column narrower than kPropertyColumn,
// and uses kValueColumn as the value column's floor when there is no file location row.
constexpr int kPropertyColumn = 135;
constexpr int kValueColumn = 350;
} // namespace

TfrmProperties::TfrmProperties(AppContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), ctx_(ctx) {
    setObjectName(QStringLiteral("frmProperties"));
    setWindowTitle(QStringLiteral("frmProperties"));
    setAutoFillBackground(true);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(silver);
    // While the window is open, ApplicationModal blocks input to every other window of the
    // application.
    setWindowModality(Qt::ApplicationModal);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setFrameShadow(QFrame::Raised);
    lsvStandard = new QTreeWidget(Panel2);
    lsvStandard->setObjectName(QStringLiteral("lsvStandard"));
    lsvStandard->setColumnCount(2);
    lsvStandard->setHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    lsvStandard->setRootIsDecorated(false);
    lsvStandard->setUniformRowHeights(true);
    lsvStandard->setSelectionBehavior(QAbstractItemView::SelectRows);
    lsvStandard->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list never takes focus, so key presses go to this window's keyPressEvent; the window
    // itself takes strong focus, which ShowFor gives it.
    lsvStandard->setFocusPolicy(Qt::NoFocus);
    lsvStandard->header()->setSectionsClickable(false);
    lsvStandard->header()->setSectionsMovable(false);
    lsvStandard->setColumnWidth(0, kPropertyColumn);
    lsvStandard->setColumnWidth(1, kValueColumn);
    // Double-clicks anywhere on the window close it, also on the panel and the list.
    for (QWidget* w :
         {static_cast<QWidget*>(Panel2), static_cast<QWidget*>(lsvStandard), lsvStandard->viewport()})
        w->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    hide();
}

void TfrmProperties::Fill(const QList<PropertyRow>& rows, QSize viewer) {
    // Clearing first means a second Fill replaces the rows instead of adding to them.
    lsvStandard->clear();
    QString location;
    const QFontMetrics fm(lsvStandard->font());
    QFont bold = lsvStandard->font();
    bold.setBold(true);
    const QFontMetrics boldFm(bold);
    // These track the widest text in each column, measured in the font the cell is drawn with:
    // bold for headings.
    int captions = 0;
    int values = 0;
    for (const PropertyRow& r : rows) {
        auto* item = new QTreeWidgetItem(lsvStandard, {r.caption, r.value});
        if (r.heading)
            item->setFont(0, bold);
        captions = std::max(captions, (r.heading ? boldFm : fm).horizontalAdvance(r.caption));
        values = std::max(values, fm.horizontalAdvance(r.value));
        // The caption is trimmed before the compare, so surrounding spaces still mark the file
        // location row.
        if (r.caption.trimmed() == QLatin1String("File Location"))
            location = r.value;
    }
    // The value column fits the file location; here, where fonts are wider than the design's, both
    // columns also grow to their longest text, as far as the viewer is wide.
    const int margin = 2 * lsvStandard->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
    // For example, with a focus-frame margin of 1 the margin is 14: a widest caption of 150 px
    // gives a 164 px column, and one of 100 px keeps the 135 px minimum.
    const int propertyWidth = std::max(kPropertyColumn, captions + margin);
    int valueWidth =
        std::max(location.isEmpty() ? kValueColumn : fm.horizontalAdvance(location) + 16, values + margin);
    // The value column is capped so that both columns plus 60 px fit the viewer's width, and it
    // never drops below 16 px. A 1000 px viewer with a 164 px property column allows at most 776
    // px.
    valueWidth = std::max(16, std::min(valueWidth, viewer.width() - propertyWidth - 60));
    lsvStandard->setColumnWidth(0, propertyWidth);
    lsvStandard->setColumnWidth(1, valueWidth);

    // The client area holds the header and the rows; it grows until every row shows or the viewer's
    // height is reached.
    const int rowHeight = rows.isEmpty() ? 14 : lsvStandard->sizeHintForRow(0);
    const int header = lsvStandard->header()->sizeHint().height();
    const int needed = header + rowHeight * int(rows.size());
    const int client = PropertiesListHeight(int(rows.size()), needed, viewer.height());
    const int frame = 2 * lsvStandard->frameWidth();
    // The vertical bar is forced on only when the client height falls short of what all rows need.
    // Its width is then added to the list so that the bar does not cover the value column.
    const bool scrolls = client < needed;
    const int scrollBar = scrolls ? lsvStandard->verticalScrollBar()->sizeHint().width() : 0;
    lsvStandard->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    lsvStandard->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int listWidth = propertyWidth + valueWidth + frame + scrollBar;
    const int listHeight = client + frame;
    // List, panel and window nest with 4 px insets: the panel is 8 px larger than the list, and
    // the window 8 px larger than the panel.
    lsvStandard->setGeometry(4, 4, listWidth, listHeight);
    Panel2->setGeometry(4, 4, listWidth + 8, listHeight + 8);
    resize(Panel2->width() + 8, Panel2->height() + 8);
}

bool TfrmProperties::ShowFor(qint64 entryId, QWidget* over) {
    // When ShowPhotoProperties reports nothing to show, the window stays hidden and the caller
    // learns this from false.
    const PhotoProperties p = ShowPhotoProperties(ctx_, entryId);
    if (!p.shown)
        return false;
    // Without a widget to cover, a 1920 by 1080 area at the origin both limits the size and serves
    // for centring.
    const QRect area = over ? over->geometry() : QRect(0, 0, 1920, 1080);
    Fill(p.rows, area.size());
    // Centring comes after Fill because the width and height used here are the ones Fill just set.
    move(area.center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    activateWindow();
    setFocus();
    return true;
}

void TfrmProperties::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Only these three keys close the window; every other key goes to the base class.
    if (key == Qt::Key_Escape || key == Qt::Key_P || key == Qt::Key_F5) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmProperties::mouseDoubleClickEvent(QMouseEvent* event) {
    close();
    event->accept();
}

// Double-clicks on the panel, the list or its viewport would reach those children before this
// window, so the filter consumes them and closes the window.
bool TfrmProperties::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Each path that hides the shown window ends here (keys, double-clicks or a direct hide), so
// onClosed runs for all of them.
void TfrmProperties::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (onClosed)
        onClosed();
}
