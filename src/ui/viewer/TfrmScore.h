#pragma once

#include <QImage>
#include <QWidget>

class AppContext;

// The multiple-judge score window; it lives for the whole run and shows the score panel drawn for the
// entry on screen. Its position is remembered and kept inside the desktop.
class TfrmScore : public QWidget {
    Q_OBJECT
public:
    explicit TfrmScore(AppContext& ctx, QWidget* parent = nullptr);

    void ShowPanel(const QImage& panel);
    void HidePanel();

    // `pos` moved so that a window of `size` lies at least 4 pixels inside `desktop`.
    static QPoint KeptInside(QPoint pos, QSize size, const QRect& desktop);

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    AppContext& ctx_;
    QImage panel_;
    bool placing_ = false;
};
