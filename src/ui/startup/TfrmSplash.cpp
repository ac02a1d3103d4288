/*
 * Shows the start-up splash: a fixed-size, frameless, topmost window with the product name, a
 * tagline, the version and a status line. SetInfo overwrites the status line. The caller then
 * calls FadeStep once per tick to lower the opacity one step at a time.
 */
#include "ui/startup/TfrmSplash.h"

#include "core/WindowPlacement.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

TfrmSplash::TfrmSplash(const QString& version)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Arvelle"));
    setFixedSize(kSplashSize);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x1f, 0x2a, 0x44));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 24);
    auto* name = new QLabel(QStringLiteral("Arvelle"), this);
    QFont big = name->font();
    big.setPointSize(40);
    big.setBold(true);
    name->setFont(big);
    name->setAlignment(Qt::AlignCenter);
    auto* tagline = new QLabel(QStringLiteral("Photographic club competitions"), this);
    tagline->setAlignment(Qt::AlignCenter);
    auto* ver = new QLabel(QStringLiteral("Version: ") + version, this);
    ver->setAlignment(Qt::AlignCenter);
    lblInfo_ = new QLabel(this);
    lblInfo_->setObjectName(QStringLiteral("lblInfo"));
    lblInfo_->setAlignment(Qt::AlignCenter);
    layout->addStretch(2);
    layout->addWidget(name);
    layout->addWidget(tagline);
    layout->addStretch(1);
    layout->addWidget(ver);
    layout->addWidget(lblInfo_);
    setWindowOpacity(1.0);
}

void TfrmSplash::SetInfo(const QString& text) {
    lblInfo_->setText(text);
    // repaint draws the label at once, so the new text appears even while the start-up keeps the
    // event loop busy.
    lblInfo_->repaint();
}

// Starting from 255, each call lowers the opacity by 1/255. The 255th call reaches 0 and returns
// false, and any later call stays at 0.
bool TfrmSplash::FadeStep() {
    if (alpha_ > 0)
        --alpha_;
    setWindowOpacity(alpha_ / 255.0);
    return alpha_ > 0;
}
