#pragma once

#include <QWidget>

class AppContext;

// The title and award box shown over the image; it lives for the whole run.
class TfrmTitleAward : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTitleAward(AppContext& ctx, QWidget* parent = nullptr);

private:
    AppContext& ctx_;
};
