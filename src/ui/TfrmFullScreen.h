#pragma once

#include <QWidget>

class AppContext;

// The full-screen viewer on the projector display; its modes, panels and key map come with the viewer work.
class TfrmFullScreen : public QWidget {
    Q_OBJECT
public:
    explicit TfrmFullScreen(AppContext& ctx, QWidget* parent = nullptr);

private:
    AppContext& ctx_;
};
