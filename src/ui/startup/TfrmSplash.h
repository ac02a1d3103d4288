#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// The borderless splash shown before the main window: product name, version and a status line that the
// start-up steps overwrite. It fades out one alpha step per tick once the start-up has finished.
class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(const QString& version);

    void SetInfo(const QString& text);
    int Alpha() const { return alpha_; }
    // Lowers the alpha by one; returns false once fully transparent.
    bool FadeStep();

private:
    QLabel* lblInfo_ = nullptr;
    int alpha_ = 255;
};
