/*
 * Builds the Thumbnails group and binds it: check boxes for drawing and remembering, two per-row
 * spin boxes, and two frame colour buttons. The colour buttons are not plain Qt controls, so each
 * one needs a Custom binding that calls SetValue on fill and reads Value on collect.
 */
#include "ui/settings/AppSettingsPage.h"
#include "ui/settings/SettingsPageParts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace SettingsPageParts;

// The "Thumbnails" group: drawing, cells per row and the frame colours.
QGroupBox* AppSettingsPage::BuildThumbnailsGroup() {
    auto* grpThumbs = new QGroupBox(QStringLiteral("Thumbnails"));
    auto* th = Group(grpThumbs);
    chkShowThumbsWhileDraw =
        Check("chkShowThumbsWhileDraw", QStringLiteral("Show the thumbnails only when all are drawn"));
    chkThumbsPerRowRemember =
        Check("chkThumbsPerRowRemember", QStringLiteral("Remember last used amount of thumbnails per row"));
    // Both counts take 1 to 10 thumbnails per row.
    valThumbsPerRow = Number("valThumbsPerRow", 1, 10);
    valWinnerThumbsPerRow = Number("valWinnerThumbsPerRow", 1, 10);
    btnThumbInactiveCol =
        new SettingsColourButton(QStringLiteral("Frame Colour"), QStringLiteral("Thumbnail Frame"));
    btnThumbInactiveCol->setObjectName(QStringLiteral("btnThumbInactiveCol"));
    btnThumbActiveCol =
        new SettingsColourButton(QStringLiteral("Selected Colour"), QStringLiteral("Selected Thumbnail"));
    btnThumbActiveCol->setObjectName(QStringLiteral("btnThumbActiveCol"));
    // Widgets are added in a different order from creation. The remember box sits under the
    // per-row spin boxes it belongs with, and the colour buttons go last.
    th->addWidget(chkShowThumbsWhileDraw);
    th->addLayout(Row({Caption(QStringLiteral("Per row:")), valThumbsPerRow,
                       Caption(QStringLiteral("Winners per row:")), valWinnerThumbsPerRow}));
    th->addWidget(chkThumbsPerRowRemember);
    th->addLayout(Row({btnThumbInactiveCol, btnThumbActiveCol}));
    return grpThumbs;
}

void AppSettingsPage::BindThumbnailsGroup() {
    auto& b = bindings_;
    b.Check(chkShowThumbsWhileDraw, &Settings::ShowThumbsWhileDraw);
    b.Custom([this](const Settings& s) { btnThumbInactiveCol->SetValue(s.ThumbInactiveCol); },
             [this](Settings& s) { s.ThumbInactiveCol = btnThumbInactiveCol->Value(); });
    b.Custom([this](const Settings& s) { btnThumbActiveCol->SetValue(s.ThumbActiveCol); },
             [this](Settings& s) { s.ThumbActiveCol = btnThumbActiveCol->Value(); });
    b.Number(valThumbsPerRow, &Settings::ThumbsPerRow);
    b.Number(valWinnerThumbsPerRow, &Settings::WinnerThumbsPerRow);
    b.Check(chkThumbsPerRowRemember, &Settings::ThumbsPerRowRemember);
}
