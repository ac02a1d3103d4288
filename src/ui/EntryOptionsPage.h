#pragma once

#include <QWidget>

class AppContext;

// Page "Entry options / Reports: the entry filename format, limits, scores and reports."
class EntryOptionsPage : public QWidget {
    Q_OBJECT
public:
    explicit EntryOptionsPage(AppContext& ctx, QWidget* parent = nullptr);

    // Called once the tables are loaded.
    void AttachTables() {}

private:
    AppContext& ctx_;
};
