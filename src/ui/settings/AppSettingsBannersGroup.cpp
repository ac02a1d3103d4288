/*
 * Builds the "Banners and Pause" settings group and binds its two options and the pause text to
 * the matching Settings fields.
 */
#include "ui/settings/AppSettingsPage.h"
#include "ui/settings/SettingsPageParts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace SettingsPageParts;

// The "Banners and Pause" group: the banner page before each category group and the pause text.
QGroupBox* AppSettingsPage::BuildBannersGroup() {
    auto* grpBanners = new QGroupBox(QStringLiteral("Banners and Pause"));
    auto* bn = Group(grpBanners);
    chkDisplayGroupBanner =
        Check("chkDisplayGroupBanner", QStringLiteral("Display a Banner page before each Category group"));
    chkShowCategoryDescriptionOnBanner = Check("chkShowCategoryDescriptionOnBanner",
                                               QStringLiteral("Show the Category Description on the Banner"));
    edtPauseBreakText = new QLineEdit;
    edtPauseBreakText->setObjectName(QStringLiteral("edtPauseBreakText"));
    // The pause text is limited to 70 characters as the user types.
    edtPauseBreakText->setMaxLength(70);
    bn->addWidget(chkDisplayGroupBanner);
    bn->addWidget(chkShowCategoryDescriptionOnBanner);
    auto* pause = new QHBoxLayout;
    pause->addWidget(Caption(QStringLiteral("Pause text:")));
    // Stretch 1 lets the text box take the rest of the row after its caption.
    pause->addWidget(edtPauseBreakText, 1);
    bn->addLayout(pause);
    return grpBanners;
}

void AppSettingsPage::BindBannersGroup() {
    auto& b = bindings_;
    b.Check(chkDisplayGroupBanner, &Settings::DisplayGroupBanner);
    b.Check(chkShowCategoryDescriptionOnBanner, &Settings::ShowCategoryDescriptionOnBanner);
    b.Text(edtPauseBreakText, &Settings::PauseBreakText, true);
    // Enabled states are checked again each time the banner option is switched on or off.
    connect(chkDisplayGroupBanner, &QAbstractButton::toggled, this, &AppSettingsPage::UpdateEnabled);
}
