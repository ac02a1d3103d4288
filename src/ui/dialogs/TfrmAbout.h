#pragma once

#include <QDialog>

class AppContext;
class UpdateChecker;
class TfrmMain;

// "Help & About": the program's name and version, and "Check for Updates".
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    TfrmAbout(AppContext& ctx, UpdateChecker& checker, QWidget* parent = nullptr);
};

// The "Help & About" button in the corner of the main window's pages, and the connectivity and update
// check once the splash has gone.
void AddHelpAndUpdates(AppContext& ctx, TfrmMain& main, UpdateChecker& checker);
