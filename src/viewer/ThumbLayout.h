#pragma once

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

// Where the thumbnail view puts its cells, and what each cell says.

// Height of the control panel along the top of the thumbnail view.
constexpr int kThumbPanelHeight = 33;
// A cell whose top reaches this is beyond what a scroll area can place: the build stops there.
constexpr int kThumbTopLimit = 32768;

struct ThumbGeometry {
    int columns = 1;
    int cellWidth = 0;  // c
    int cellHeight = 0; // e
    bool scrollBar = false;
    // The picture area inside a cell.
    QSize PictureArea() const { return {cellWidth - 16, cellHeight - 40}; }
};

// Cell size for `columns` columns on a viewer `viewerWidth` wide. When `entries` rows of cells do not fit
// the scroll area's height, room is left for the vertical scroll bar.
ThumbGeometry ThumbCellGeometry(int viewerWidth, int scrollAreaHeight, int columns, int entries);

// Top-left corner of cell `index` (from 0).
QPoint ThumbCellPosition(int index, const ThumbGeometry& g);

// The fewest columns, from `columns` up to 10, at which all `entries` cells lie inside the scroll area's
// height without scrolling (10 when none does): the winners must all be seen at once.
int ThumbColumnsToFit(int viewerWidth, int scrollAreaHeight, int columns, int entries);

// The number of columns a battle display of `entries` entries uses; 0 leaves the slider as it is.
int ThumbsPerRowForCount(int entries);

// The caption line of a cell: title without its "_n" suffix, " - " and the mark with the position in
// brackets (mark "0" or none: the title alone); for the winners the photographer's name in front. Every "&"
// is doubled so that the label shows it literally.
QString ThumbLabelText(const QString& title, const QString& mark, const QString& monthPos,
                       const QString& photographer = QString());

// The label's font: 10-point bold, reduced a point at a time until `measure` says the text fits the cell
// (with 3 pixels either side); bold is dropped at 7 points and below. Never below kThumbLabelMinPoints,
// so that a long title stays readable and is clipped instead.
constexpr int kThumbLabelMinPoints = 6;
QFont ThumbLabelFont(const QString& text, int cellWidth,
                     const std::function<int(const QFont&, const QString&)>& measure);
// The same measured with the font's own metrics.
QFont ThumbLabelFont(const QString& text, int cellWidth);

// The control panel caption after a selection or a stored count: what stood before "Votes" (trimmed),
// then "Votes: " and the count ("0" when none).
QString ThumbVotesCaption(const QString& caption, const QString& votes);

// Votes typed on the keyboard: the last two digits are kept.
class ThumbVoteBuffer {
public:
    void Digit(QChar d);
    void Backspace();
    void Clear() { text_.clear(); }
    const QString& Text() const { return text_; }

private:
    QString text_;
};
