#pragma once

#include <QWidget>

class AppContext;

// Page "Subjects / Categories / Salons: the categories, the monthly subjects and the salons."
class SubjectsPage : public QWidget {
    Q_OBJECT
public:
    explicit SubjectsPage(AppContext& ctx, QWidget* parent = nullptr);

    // Called once the tables are loaded.
    void AttachTables() {}

private:
    AppContext& ctx_;
};
