/*
 * Builds the Hotkey and Display group's four check boxes and binds each one to the boolean setting
 * of the same name. The boxes are created and added in the same order. The page's tab chain then
 * leaves the last of them, chkReactMainFormKeyStrokes, for the Titles group.
 */
#include "ui/settings/AppSettingsPage.h"
#include "ui/settings/SettingsPageParts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

using namespace SettingsPageParts;

// The "Hotkey and Display" group: staying on top, the secondary display and the main window's keys.
QGroupBox* AppSettingsPage::BuildHotkeyGroup() {
    auto* grpHotkey = new QGroupBox(QStringLiteral("Hotkey and Display"));
    auto* hk = Group(grpHotkey);
    chkAlwaysOnTopHK =
        Check("chkAlwaysOnTopHK", QStringLiteral("Force application to stay on top while competition "
                                                 "results are captured on website (while Hotkey "
                                                 "is active)"));
    chkAlwaysOnTop = Check("chkAlwaysOnTop", QStringLiteral("Force application to stay on top while images, "
                                                            "thumbnails or the slideshow are displayed"));
    chkViewSecondary =
        Check("chkViewSecondary", QStringLiteral("Display Images, Thumbnails and the Slideshow on the "
                                                 "secondary display (if available)"));
    chkReactMainFormKeyStrokes =
        Check("chkReactMainFormKeyStrokes",
              QStringLiteral("React to Hotkey Keystrokes on the Main form while "
                             "viewing entries or thumbnails on the secondary display"));
    // The list order is also the vertical order. The page's showEvent focuses the first box,
    // chkAlwaysOnTopHK, when it is enabled.
    for (QCheckBox* box : {chkAlwaysOnTopHK, chkAlwaysOnTop, chkViewSecondary, chkReactMainFormKeyStrokes}) {
        // Long captions wrap inside the column rather than widen the page.
        box->setText(WrapCaption(box->text(), 50));
        hk->addWidget(box);
    }
    return grpHotkey;
}

void AppSettingsPage::BindHotkeyGroup() {
    auto& b = bindings_;
    // None of these four boxes gates another control, so unlike the other groups this one connects
    // nothing to UpdateEnabled.
    b.Check(chkAlwaysOnTopHK, &Settings::AlwaysOnTopHK);
    b.Check(chkAlwaysOnTop, &Settings::AlwaysOnTop);
    b.Check(chkViewSecondary, &Settings::ViewSecondary);
    b.Check(chkReactMainFormKeyStrokes, &Settings::ReactMainFormKeyStrokes);
}
