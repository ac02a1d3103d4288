/*
 * Lays out a row of widgets that wraps onto further lines, plus helpers that find and insert into
 * rows among nested layouts. FlowLayout owns its items in items_: insertWidget, addItem and addGap
 * add an item and invalidate the layout, and takeAt hands an item back to the caller. Arrange
 * first splits the items into lines and then, when asked to apply, places each visible widget
 * centred in its line's height. heightForWidth runs the same pass without placing anything, so the
 * height Qt asks for comes from the same arithmetic as the geometry set later. Spacers mark group
 * gaps and are skipped where they would start a line.
 */
#include "ui/FlowLayout.h"

#include <QBoxLayout>
#include <QSpacerItem>
#include <QStyle>
#include <QWidget>

#include <algorithm>

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent) {}

// Deletes each item still held; takeAt returns null once the list is empty, which ends the loop.
// Deleting a QWidgetItem leaves its widget alive.
FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

// addChildWidget reparents the widget to the layout's parent widget before it is wrapped. The
// index is clamped, so on a three-item row -1 inserts at the front and 99 appends.
void FlowLayout::insertWidget(int index, QWidget* widget) {
    addChildWidget(widget);
    items_.insert(std::clamp<qsizetype>(index, 0, items_.size()), new QWidgetItem(widget));
    invalidate();
}

// The spacer is fixed in width and takes no height of its own, so it adds only horizontal room.
void FlowLayout::addGap(int width) {
    addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

// Takes ownership of the item; invalidate makes Qt lay the row out again.
void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
    invalidate();
}

int FlowLayout::count() const {
    return int(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

// Hands ownership of the removed item to the caller; an index out of range returns null and leaves
// the list untouched.
QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size())
        return nullptr;
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
}

// Claims no expanding direction, so controls keep their size hints instead of stretching.
Qt::Orientations FlowLayout::expandingDirections() const {
    return {};
}

bool FlowLayout::hasHeightForWidth() const {
    return true;
}

// The height comes from a measuring pass at this width. For example, three 100-wide buttons with a
// gap of 6 at width 250 fill two lines: the first two take 206, and the third would reach 312.
int FlowLayout::heightForWidth(int width) const {
    return Arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const {
    // As narrow as the widest control, as low as one line: the height for a width comes from
    // heightForWidth.
    QSize least;
    for (QLayoutItem* item : items_)
        if (!item->isEmpty() && !item->spacerItem())
            least = least.expandedTo(item->sizeHint());
    const QMargins m = contentsMargins();
    return least + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// The hint is every item on one line: widths summed with a gap between neighbours, height of the
// tallest. Hidden widgets are skipped but spacers count, so buttons of 80 and 60 around a 10-wide
// spacer with gap 6 give 162 plus margins.
QSize FlowLayout::sizeHint() const {
    int width = 0, height = 0, shown = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty() && !item->spacerItem())
            continue;
        const QSize hint = item->sizeHint();
        width += hint.width() + (shown++ > 0 ? Spacing() : 0);
        height = std::max(height, hint.height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

// Stores the rect in the base class, then places the items inside it.
void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

// A spacing set on the layout wins; otherwise the style's horizontal layout spacing for the parent
// widget, or 6 without a parent. Arrange uses the same value between lines.
int FlowLayout::Spacing() const {
    if (spacing() >= 0)
        return spacing();
    const QWidget* owner = parentWidget();
    return owner ? owner->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, owner) : 6;
}

int FlowLayout::Arrange(const QRect& rect, bool apply) const {
    // Items are placed inside the margins; the height returned adds the top and bottom margins
    // back.
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = Spacing();
    const QMargins m = contentsMargins();

    // The lines first, so that each control can be centred in its line.
    struct Line {
        qsizetype first = 0, end = 0;
        int height = 0;
    };
    // Each Line covers the item range from first up to end and records its tallest hint.
    QList<Line> lines;
    Line line;
    int x = 0;
    bool lineEmpty = true;
    for (qsizetype i = 0; i < items_.size(); ++i) {
        QLayoutItem* item = items_.at(i);
        const bool spacer = item->spacerItem() != nullptr;
        // Hidden widgets take no room; spacers report themselves empty yet still count.
        if (item->isEmpty() && !spacer)
            continue;
        const QSize hint = item->sizeHint();
        // Only a control breaks a line, and only a line that already holds something, so a control
        // wider than the area gets a line to itself. A spacer that overflows is kept, and the
        // control after it wraps.
        if (!lineEmpty && x + gap + hint.width() > area.width() && !spacer) {
            line.end = i;
            lines << line;
            line = Line{i, i, 0};
            x = 0;
            lineEmpty = true;
        }
        if (spacer && lineEmpty)
            continue; // a group's gap never indents a line
        x += (lineEmpty ? 0 : gap) + hint.width();
        line.height = std::max(line.height, hint.height());
        lineEmpty = false;
    }
    // The last line runs to the end of the list; if it holds only skipped items, it is not added.
    line.end = items_.size();
    if (!lineEmpty)
        lines << line;

    int y = area.top();
    const int vgap = gap;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const Line& l = lines.at(n);
        if (n > 0)
            y += vgap;
        if (apply) {
            int left = area.left();
            bool first = true;
            // Repeats the first pass's skipping of hidden widgets and leading spacers, so
            // positions match the measured lines.
            for (qsizetype i = l.first; i < l.end; ++i) {
                QLayoutItem* item = items_.at(i);
                const bool spacer = item->spacerItem() != nullptr;
                if (item->isEmpty() && !spacer)
                    continue;
                if (spacer && first)
                    continue;
                const QSize hint = item->sizeHint();
                if (!first)
                    left += gap;
                // Spacers only move `left`. A control is lowered by half the height difference, so
                // a 20-high control in a 30-high line sits 5 pixels down.
                if (!spacer)
                    item->setGeometry(QRect(QPoint(left, y + (l.height - hint.height()) / 2), hint));
                left += hint.width();
                first = false;
            }
        }
        y += l.height;
    }
    // y now ends at the last line's bottom; with no lines the result is just the top and bottom
    // margins.
    return y - area.top() + m.top() + m.bottom();
}

// FlowLayout's minimumSize counts one line only, so for a wrapping layout the height is raised to
// what its rows need at that least width.
QSize WrappedMinimumSize(const QLayout* layout) {
    if (!layout)
        return {};
    QSize least = layout->totalMinimumSize();
    if (layout->hasHeightForWidth())
        least.setHeight(std::max(least.height(), layout->totalHeightForWidth(least.width())));
    return least;
}

// QBoxLayout is found with qobject_cast. FlowLayout declares no Q_OBJECT, so it needs
// dynamic_cast.
bool InsertIntoRow(QLayout* row, int index, QWidget* widget) {
    if (auto* box = qobject_cast<QBoxLayout*>(row)) {
        box->insertWidget(index, widget);
        return true;
    }
    if (auto* flow = dynamic_cast<FlowLayout*>(row)) {
        flow->insertWidget(index, widget);
        return true;
    }
    return false;
}

// Searches depth-first: the layout itself if it holds the widget directly, otherwise the first
// nested layout that does. Items that are not layouts give null and end that branch at the null
// check.
QLayout* RowHolding(QLayout* layout, QWidget* widget) {
    if (!layout)
        return nullptr;
    if (layout->indexOf(widget) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* found = RowHolding(layout->itemAt(i)->layout(), widget))
            return found;
    return nullptr;
}
