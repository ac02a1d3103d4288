#pragma once

#include <QWidget>

class AppContext;

// Page "Application Settings: viewer, titles, thumbnails, judging and the table files."
class AppSettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit AppSettingsPage(AppContext& ctx, QWidget* parent = nullptr);

    // Called once the tables are loaded.
    void AttachTables() {}

private:
    AppContext& ctx_;
};
