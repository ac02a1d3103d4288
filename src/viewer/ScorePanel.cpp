/*
 * Sizes and draws the score window in three steps. SetupScorePanel measures a layout from the
 * score font and judge panel. ScorePanelContentsFor reads the capture and the entry's stored mark
 * to choose which rows and final line appear. DrawScorePanel paints those contents into an image
 * using the layout's geometry, so drawing needs both results.
 */
#include "viewer/ScorePanel.h"

#include "core/JudgePanel.h"
#include "core/Settings.h"
#include "scoring/ScoreCapture.h"
#include "viewer/ScreenFont.h"

#include <QFontMetrics>
#include <QPainter>

ScorePanelLayout SetupScorePanel(const JudgePanel& panel, int maxScore, const Settings& settings) {
    ScorePanelLayout l;
    l.font = ScreenFont(settings.ScoreFontName, settings.ScoreFontSize, settings.ScoreFontStyle);
    l.fontColour = ColourFromSetting(settings.ScoreFontCol);
    l.panelColour = ColourFromSetting(settings.ScorePanelCol);
    const QFontMetrics fm(l.font);
    l.s = fm.horizontalAdvance(QLatin1Char(' '));
    l.h = fm.height();
    const int s = l.s;
    const int h = l.h;
    // The widest mark text has one zero per digit of maxScore, then " (2)", so maxScore 30 gives
    // "00 (2)". A negative maximum counts as 0, which is one digit.
    const QString z =
        QString(int(QString::number(qMax(0, maxScore)).size()), QLatin1Char('0')) + QStringLiteral(" (2)");
    const int zw = fm.horizontalAdvance(z);
    int a = fm.horizontalAdvance(QStringLiteral("Score:"));
    // An empty panel still gets one row and a large one is capped at ScoreCapture::Rows. A missing
    // judge's label is just ":", because value() gives an empty name.
    l.judgeCount = qBound(1, panel.Count(), ScoreCapture::Rows);
    for (int j = 0; j < l.judgeCount; ++j) {
        const QString label = panel.Judges.value(j) + QLatin1Char(':');
        l.judgeLabels << label;
        a = qMax(a, fm.horizontalAdvance(label));
    }
    const int n = l.judgeCount;
    l.pnlScoreWOJudgeWidth = zw + 4 * s;
    // With judges there is a 3s left margin, the label column a, a one-blank gap, the marks, and
    // one blank on the right.
    l.pnlScoreWJudgeWidth = a + zw + 5 * s;
    l.lblTotalScoreWidthWOJudge = zw;
    l.lblTotalScoreWidthWJudge = a + s + zw;
    l.nameLeft = 3 * s;
    // When the first judge has no name, the marks start at the name column instead of after the
    // labels.
    l.markLeft = panel.Judges.value(0).isEmpty() ? 3 * s : a + 4 * s;
    l.lblTotalScoreWOJudgeTop = s;
    l.lblTotalScoreWJudgeTop = s + n * (h + s);
    // With n = 3, h = 16 and s = 4 this is 4 + 48 + 12 + 16 + 4 = 84. The final line lands at
    // RowTop(4) = 64 and ends at 80.
    l.pnlScoreNoScoreHeight = n == 1 ? 2 * s + h : s + n * h + n * s + h + s;
    l.pnlScoreValidScoreHeight = 2 * s + h;
    return l;
}

ScorePanelContents ScorePanelContentsFor(const ScoreCapture& capture, const QString& mark,
                                         const QString& monthPos) {
    ScorePanelContents c;
    if (capture.Blinking())
        c.refusal = capture.FailureText();
    // A positive stored mark overrides the capture, so only the mark and any month position show,
    // as in "27 (3)". A refusal set just above is kept.
    if (mark.trimmed().toInt() > 0) {
        c.scored = true;
        c.finalLine = mark.trimmed();
        if (!monthPos.trimmed().isEmpty())
            c.finalLine += QStringLiteral(" (") + monthPos.trimmed() + QLatin1Char(')');
        return c;
    }
    const int n = capture.JudgeCount();
    for (int j = 1; j <= n; ++j) {
        // Hidden rows leave no gap, because marks and dimmed are indexed by shown row, not by
        // judge number.
        if (!capture.RowShown(j))
            continue;
        ++c.rowsShown;
        c.marks << capture.RowText(j);
        c.dimmed << (j != capture.CurrentJudgeScore());
    }
    c.finalLine = capture.FinalScoreLine();
    // With several judges, an empty final line still shows the "Score: " caption.
    if (c.finalLine.isEmpty() && n > 1)
        c.finalLine = QStringLiteral("Score: ");
    return c;
}

QImage DrawScorePanel(const ScorePanelLayout& l, const ScorePanelContents& c) {
    // The wide panel and the judge rows appear only while the entry is unscored and at least one
    // row is shown.
    const bool rows = !c.scored && c.rowsShown > 0;
    QSize size(rows ? l.pnlScoreWJudgeWidth : l.pnlScoreWOJudgeWidth,
               c.scored ? l.pnlScoreValidScoreHeight : l.pnlScoreNoScoreHeight);
    const int panelHeight = size.height();
    if (!c.refusal.isEmpty()) {
        // The operator must see why the row emptied: the panel grows by a line that holds the reason.
        const int w = QFontMetrics(l.font).horizontalAdvance(c.refusal) + 4 * l.s;
        size = QSize(qMax(size.width(), w), panelHeight + l.h + l.s);
    }
    QImage img(size, QImage::Format_RGB32);
    img.fill(l.panelColour);
    QPainter p(&img);
    p.setFont(l.font);
    // Each channel of the dim colour lies a third of the way from the panel colour to the font
    // colour, so black on 192 grey gives 128.
    const QColor dim = QColor((l.fontColour.red() + 2 * l.panelColour.red()) / 3,
                              (l.fontColour.green() + 2 * l.panelColour.green()) / 3,
                              (l.fontColour.blue() + 2 * l.panelColour.blue()) / 3);
    // The loop is also bounded by the layout's labels, so contents with more rows than judges draw
    // no extra rows.
    for (int i = 0; rows && i < c.rowsShown && i < l.judgeLabels.size(); ++i) {
        const int top = l.RowTop(i + 1);
        p.setPen(c.dimmed.value(i) ? dim : l.fontColour);
        p.drawText(QRect(l.nameLeft, top, l.markLeft - l.nameLeft, l.h), Qt::AlignLeft | Qt::AlignVCenter,
                   l.judgeLabels.at(i));
        p.drawText(QRect(l.markLeft, top, size.width() - l.markLeft, l.h), Qt::AlignLeft | Qt::AlignVCenter,
                   c.marks.value(i));
    }
    p.setPen(l.fontColour);
    // With rows, the final line sits below the last shown row; without rows, it sits at the top
    // margin s.
    const int top = rows ? l.RowTop(c.rowsShown + 1) : l.lblTotalScoreWOJudgeTop;
    p.drawText(QRect(2 * l.s, top, size.width() - 4 * l.s, l.h), Qt::AlignCenter, c.finalLine);
    if (!c.refusal.isEmpty()) {
        p.setPen(QColor(Qt::red));
        // The reason starts half a blank above the original bottom and fills the added band, which
        // leaves 1.5s below it.
        p.drawText(QRect(0, panelHeight - l.s / 2, size.width(), l.h), Qt::AlignCenter, c.refusal);
    }
    return img;
}
