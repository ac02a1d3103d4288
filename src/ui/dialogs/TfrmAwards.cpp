/*
 * Builds the awards set-up window around an AwardsEditor, which owns the award names, the score
 * ranges and the point allocations; the window only renders them. Each button calls the editor,
 * and when the call returns true the window redraws the affected part. ShowMemo redraws the memo
 * and then the ranges, while ShowPoints redraws the points table and its combo. Typing in the memo
 * flows the other way: MemoChanged pushes the lines into the editor and redraws the ranges. The
 * showing_ flag stops the window's own setPlainText from echoing back into the editor. The Close
 * button, the title-bar close and Escape all pass through the editor's CanClose.
 */
#include "ui/dialogs/TfrmAwards.h"

#include "scoring/AwardDefaults.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The button is made without a parent; the layout it is added to reparents it.
QPushButton* Button(const QString& text, const QString& name) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    return b;
}
} // namespace

TfrmAwards::TfrmAwards(AwardLists& awards, Ui& ui, IniStore& ini, int maxScore, const ErrorLog* log,
                       QWidget* parent)
    : QDialog(parent), editor_(awards, ui, ini, maxScore, log) {
    setObjectName(QStringLiteral("frmAwards"));
    setWindowTitle(QStringLiteral("Awards set-up"));

    memAwards = new QPlainTextEdit;
    memAwards->setObjectName(QStringLiteral("memAwards"));
    memAwards->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The filter is put on the viewport because mouse events go to the viewport, not to the text
    // edit itself.
    memAwards->viewport()->installEventFilter(this);
    udAwardsUp = new QToolButton;
    udAwardsUp->setObjectName(QStringLiteral("udAwardsUp"));
    udAwardsUp->setArrowType(Qt::UpArrow);
    udAwardsDown = new QToolButton;
    udAwardsDown->setObjectName(QStringLiteral("udAwardsDown"));
    udAwardsDown->setArrowType(Qt::DownArrow);
    btnAddAward = Button(QStringLiteral("Add Award"), QStringLiteral("btnAddAward"));
    btnDeleteAward = Button(QStringLiteral("Delete Award"), QStringLiteral("btnDeleteAward"));

    // There is one column per star rating, 1 to 6; ShowRanges sets the rows from the editor.
    grdAwards = new QTableWidget(0, 6);
    grdAwards->setObjectName(QStringLiteral("grdAwards"));
    QStringList columns;
    for (int rating = 1; rating <= 6; ++rating)
        columns.append(RatingColumnName(rating));
    grdAwards->setHorizontalHeaderLabels(columns);
    // Cells are never edited in place; a double-click goes to editor_.EditRange, and the grid is
    // redrawn only if that returns true.
    grdAwards->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The six rating columns share the width; no empty column or row after them.
    grdAwards->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdAwards->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    grdAwards->setWordWrap(false);

    grdPoints = new QTableWidget(0, 2);
    grdPoints->setObjectName(QStringLiteral("grdPoints"));
    grdPoints->setHorizontalHeaderLabels({QStringLiteral("Award/Position"), QStringLiteral("Points")});
    grdPoints->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPoints->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPoints->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPoints->horizontalHeader()->setStretchLastSection(true);
    grdPoints->verticalHeader()->hide();
    grdPoints->setWordWrap(false);
    // The award column fits its names, and Points takes the remaining width as the stretched last
    // section.
    grdPoints->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    cmbPoints = new QComboBox;
    cmbPoints->setObjectName(QStringLiteral("cmbPoints"));
    btnAddPoint = Button(QStringLiteral("Add Point Allocation"), QStringLiteral("btnAddPoint"));
    btnDeletePoint = Button(QStringLiteral("Delete Point Allocation"), QStringLiteral("btnDeletePoint"));
    btnLoadDefaults = Button(QStringLiteral("Load Defaults"), QStringLiteral("btnLoadDefaults"));
    btnSave = Button(QStringLiteral("Save Settings"), QStringLiteral("btnSave"));
    btnClose = Button(QStringLiteral("Close"), QStringLiteral("btnClose"));

    auto* awardsBox = new QGroupBox(QStringLiteral("Awards (lowest first)"));
    auto* awardsLayout = new QGridLayout(awardsBox);
    awardsLayout->addWidget(memAwards, 0, 0, 3, 1);
    awardsLayout->addWidget(udAwardsUp, 0, 1);
    awardsLayout->addWidget(udAwardsDown, 1, 1);
    auto* awardButtons = new QHBoxLayout;
    awardButtons->addWidget(btnAddAward);
    awardButtons->addWidget(btnDeleteAward);
    awardsLayout->addLayout(awardButtons, 3, 0, 1, 2);

    auto* pointsBox = new QGroupBox(QStringLiteral("Award Points"));
    auto* pointsLayout = new QVBoxLayout(pointsBox);
    pointsLayout->addWidget(grdPoints);
    auto* pointPick = new QHBoxLayout;
    auto* lblPoints = new QLabel(QStringLiteral("Award/Position:"));
    lblPoints->setBuddy(cmbPoints);
    pointPick->addWidget(lblPoints);
    pointPick->addWidget(cmbPoints, 1);
    pointsLayout->addLayout(pointPick);
    auto* pointButtons = new QHBoxLayout;
    pointButtons->addWidget(btnAddPoint);
    pointButtons->addWidget(btnDeletePoint);
    pointsLayout->addLayout(pointButtons);

    auto* top = new QHBoxLayout;
    top->addWidget(awardsBox);
    top->addWidget(pointsBox);
    auto* rangesBox = new QGroupBox(QStringLiteral("Score ranges per star rating (double-click to edit)"));
    auto* rangesLayout = new QVBoxLayout(rangesBox);
    rangesLayout->addWidget(grdAwards);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnLoadDefaults);
    bottom->addStretch();
    bottom->addWidget(btnSave);
    bottom->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(rangesBox);
    layout->addLayout(bottom);

    // Every keystroke reaches MemoChanged, except changes made while showing_ is set.
    connect(memAwards, &QPlainTextEdit::textChanged, this, [this] { MemoChanged(); });
    connect(udAwardsUp, &QToolButton::clicked, this, [this] { MoveClick(true); });
    connect(udAwardsDown, &QToolButton::clicked, this, [this] { MoveClick(false); });
    connect(btnAddAward, &QPushButton::clicked, this, [this] {
        if (editor_.AddAward())
            ShowMemo();
    });
    connect(btnDeleteAward, &QPushButton::clicked, this, [this] {
        // Delete acts on the caret's line, and that line is highlighted before the editor acts on
        // it.
        const int line = CaretLine();
        SelectLine(line);
        if (editor_.DeleteAward(line))
            ShowMemo();
    });
    connect(grdAwards, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (editor_.EditRange(row, column))
            ShowRanges();
    });
    connect(btnAddPoint, &QPushButton::clicked, this, [this] {
        // When the add fails and nothing is chosen, the focus goes to the combo so that a value
        // can be picked.
        if (editor_.AddPointAllocation(cmbPoints->currentText()))
            ShowPoints();
        else if (cmbPoints->currentText().isEmpty())
            cmbPoints->setFocus();
    });
    connect(btnDeletePoint, &QPushButton::clicked, this, [this] {
        if (editor_.DeletePointAllocation(grdPoints->currentRow()))
            ShowPoints();
    });
    connect(btnLoadDefaults, &QPushButton::clicked, this, [this] {
        // Defaults replace both lists, so both are redrawn; ShowMemo redraws the ranges as well.
        if (editor_.LoadDefaults()) {
            ShowMemo();
            ShowPoints();
        }
    });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        if (editor_.SaveSettings())
            ShowPoints();
    });
    connect(btnClose, &QPushButton::clicked, this, &TfrmAwards::close);

    // The memo is drawn first so the range rows get their titles from its lines.
    ShowMemo();
    ShowPoints();
    resize(760, 560);
}

void TfrmAwards::ShowMemo() {
    // While showing_ is true, the textChanged signal fired by setPlainText makes MemoChanged
    // return at once instead of writing the same text back into the editor.
    showing_ = true;
    memAwards->setPlainText(editor_.MemoLines().join(QLatin1Char('\n')));
    showing_ = false;
    ShowRanges();
}

void TfrmAwards::ShowRanges() {
    const QList<QStringList>& rows = editor_.RangeRows();
    // Row titles come from the memo lines with the same index and are blank where the range rows
    // outnumber them. For example, 3 range rows and 2 memo lines leave the third row header empty.
    grdAwards->setRowCount(int(rows.size()));
    QStringList titles;
    for (int r = 0; r < rows.size(); ++r) {
        titles.append(r < editor_.MemoLines().size() ? editor_.MemoLines()[r].trimmed() : QString());
        for (int c = 0; c < rows[r].size(); ++c)
            grdAwards->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    }
    grdAwards->setVerticalHeaderLabels(titles);
}

void TfrmAwards::ShowPoints() {
    const QList<TAwardPoint>& points = editor_.Points();
    grdPoints->setRowCount(int(points.size()));
    for (int r = 0; r < points.size(); ++r) {
        grdPoints->setItem(r, 0, new QTableWidgetItem(points[r].Award));
        grdPoints->setItem(r, 1, new QTableWidgetItem(QString::number(points[r].Point)));
    }
    cmbPoints->clear();
    cmbPoints->addItems(editor_.PointChoices());
    // An index of -1 leaves the combo blank, so Add with nothing picked sends empty text, which
    // the Add handler answers by focusing the combo.
    cmbPoints->setCurrentIndex(-1);
}

void TfrmAwards::MemoChanged() {
    if (showing_)
        return;
    // Splitting on '\n' keeps empty pieces, so "A\nB\n" gives three lines, the last of them empty.
    editor_.SetMemoLines(memAwards->toPlainText().split(QLatin1Char('\n')));
    ShowRanges();
}

int TfrmAwards::CaretLine() const {
    // The block number is the zero-based line, which matches the editor's index because the memo
    // is filled by joining MemoLines with '\n'.
    return memAwards->textCursor().blockNumber();
}

void TfrmAwards::SelectLine(int line) {
    const QTextBlock block = memAwards->document()->findBlockByNumber(line);
    // A line outside the document, such as -1, leaves the current selection as it is.
    if (!block.isValid())
        return;
    QTextCursor c(block);
    // The anchor stays at the start of the block and the position moves to its end, so the whole
    // line is selected without its line break.
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    memAwards->setTextCursor(c);
}

void TfrmAwards::MoveClick(bool up) {
    const int line = CaretLine();
    // MoveAward returns the line's new index; an unchanged index means nothing moved, for example
    // the top line moved up, so nothing is redrawn.
    const int moved = editor_.MoveAward(line, up);
    if (moved == line)
        return;
    ShowMemo();
    // ShowMemo resets the text, so the moved line is selected again at its new index.
    SelectLine(moved);
}

bool TfrmAwards::eventFilter(QObject* watched, QEvent* event) {
    // A click on the award list selects the whole line.
    if (watched == memAwards->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton)
            SelectLine(memAwards->cursorForPosition(me->position().toPoint()).blockNumber());
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmAwards::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open when the editor refuses.
    if (editor_.CanClose())
        event->accept();
    else
        event->ignore();
}

// Escape calls reject directly and never reaches closeEvent, hence this override; when CanClose is
// false the dialog stays open.
void TfrmAwards::reject() {
    // Escape goes through the same question as Close.
    if (editor_.CanClose())
        QDialog::reject();
}
