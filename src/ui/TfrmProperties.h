#pragma once

#include <QWidget>

class AppContext;

// The photo properties window; it lives for the whole run and shows an entry's facts and metadata.
class TfrmProperties : public QWidget {
    Q_OBJECT
public:
    explicit TfrmProperties(AppContext& ctx, QWidget* parent = nullptr);

private:
    AppContext& ctx_;
};
