#pragma once

#include <QWidget>

class AppContext;

// The multiple-judge score window; it lives for the whole run and displays the score capture's state.
class TfrmScore : public QWidget {
    Q_OBJECT
public:
    explicit TfrmScore(AppContext& ctx, QWidget* parent = nullptr);

private:
    AppContext& ctx_;
};
