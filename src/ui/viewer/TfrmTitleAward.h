#pragma once

#include <QImage>
#include <QWidget>

class AppContext;

// The floating title and award box: borderless, above every window, its opacity stepped while it fades.
// It shows the box drawn by the title box animation; it lives for the whole run.
class TfrmTitleAward : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTitleAward(AppContext& ctx, QWidget* parent = nullptr);

    // `opacity` 0..255.
    void ShowBox(const QImage& box, const QPoint& topLeft, int opacity);
    void HideBox();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppContext& ctx_;
    QImage box_;
};
