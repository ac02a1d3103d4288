/*
 * Builds the Slideshow group, with a row of two timing spin boxes and a row of two display check
 * boxes, and binds each control to the setting of the same name. Nothing in this group takes part
 * in UpdateEnabled.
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

// The "Slideshow" group: fade and static times, and whether titles and awards are shown.
QGroupBox* AppSettingsPage::BuildSlideshowGroup() {
    auto* grpSlideshow = new QGroupBox(QStringLiteral("Slideshow"));
    auto* ss = Group(grpSlideshow);
    valSlideShowFadeTime = Number("valSlideShowFadeTime", 0, 30);
    // The static time goes up to 99999 ms while the fade rate stops at 30. Both may be 0.
    valSlideShowStaticTime = Number("valSlideShowStaticTime", 0, 99999);
    chkDisplaySlideshowTitle = Check("chkDisplaySlideshowTitle", QStringLiteral("Display Titles"));
    chkDisplaySlideshowAward = Check("chkDisplaySlideshowAward", QStringLiteral("Display Awards"));
    ss->addLayout(Row({Caption(QStringLiteral("Fade rate:")), valSlideShowFadeTime,
                       Caption(QStringLiteral("Static time (ms):")), valSlideShowStaticTime}));
    ss->addLayout(Row({chkDisplaySlideshowTitle, chkDisplaySlideshowAward}));
    return grpSlideshow;
}

void AppSettingsPage::BindSlideshowGroup() {
    auto& b = bindings_;
    b.Number(valSlideShowFadeTime, &Settings::SlideShowFadeTime);
    b.Number(valSlideShowStaticTime, &Settings::SlideShowStaticTime);
    b.Check(chkDisplaySlideshowTitle, &Settings::DisplaySlideshowTitle);
    b.Check(chkDisplaySlideshowAward, &Settings::DisplaySlideshowAward);
}
