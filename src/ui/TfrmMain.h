#pragma once

#include <QMainWindow>

class AppContext;

// The main window: five pages of club data, entries, judging and settings.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(AppContext& ctx, QWidget* parent = nullptr);

private:
    AppContext& ctx_;
};
