#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

class JudgePanel;
class ScoreCapture;
struct Settings;

// The score window's geometry for a judge panel, measured in the score font: s is the width of a blank,
// h the height of "0".
struct ScorePanelLayout {
    QFont font;
    QColor fontColour = Qt::black;
    QColor panelColour = QColor(192, 192, 192);
    int s = 0;
    int h = 0;
    int judgeCount = 1;
    QStringList judgeLabels; // each judge's name followed by ":"
    int pnlScoreNoScoreHeight = 0;
    int pnlScoreValidScoreHeight = 0;
    int pnlScoreWOJudgeWidth = 0;
    int pnlScoreWJudgeWidth = 0;
    int lblTotalScoreWOJudgeTop = 0;
    int lblTotalScoreWJudgeTop = 0;
    int lblTotalScoreWidthWOJudge = 0;
    int lblTotalScoreWidthWJudge = 0;
    int nameLeft = 0;
    int markLeft = 0;
    int RowTop(int judge) const { return s + (judge - 1) * (h + s); }
};
ScorePanelLayout SetupScorePanel(const JudgePanel& panel, int maxScore, const Settings& settings);

// What the window shows for the entry on screen.
struct ScorePanelContents {
    bool scored = false; // the entry holds a score: the final line alone
    int rowsShown = 0;   // judge rows on show
    QStringList marks;   // per shown row
    QList<bool> dimmed;  // per shown row: every row but the current judge's
    QString finalLine;
    // A refused mark ("Invalid score (0 .. 30)"), on a line of its own below, while the capture blinks.
    QString refusal;
};
// `mark` and `monthPos` are the entry's stored `Mark` and `MonthPos`.
ScorePanelContents ScorePanelContentsFor(const ScoreCapture& capture, const QString& mark,
                                         const QString& monthPos);

// The panel as drawn, at the size its contents need.
QImage DrawScorePanel(const ScorePanelLayout& layout, const ScorePanelContents& contents);
