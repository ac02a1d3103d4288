#pragma once

#include <QLayout>
#include <QList>

// A row of controls that wraps onto further lines when the window is narrower than the row, so that a
// long row of buttons never forces the window wider than a small screen. Each control keeps its full
// size hint; lines are left-aligned and each control is centred in its line's height.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr);
    ~FlowLayout() override;

    void insertWidget(int index, QWidget* widget);
    // A little space before the next control that marks a group; dropped where a line starts.
    void addGap(int width);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Lays the items out inside `rect` (only measures unless `apply`) and returns the height taken.
    int Arrange(const QRect& rect, bool apply) const;
    int Spacing() const;

    QList<QLayoutItem*> items_;
};

// The least size of `layout` with its wrapping rows at their height for its least width.
QSize WrappedMinimumSize(const QLayout* layout);

// Puts `widget` at `index` of the row `row`, whether a box or a flow; false for any other layout.
bool InsertIntoRow(QLayout* row, int index, QWidget* widget);

// The row (box or flow) among `layout` and its nested layouts that holds `widget`.
QLayout* RowHolding(QLayout* layout, QWidget* widget);
