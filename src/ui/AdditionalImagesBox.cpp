/*
 * A check box that switches the entries page between competition entries and a folder of other
 * images, by implementing the page interface that AdditionalImages drives. Ticking or unticking
 * the box hands control to the owned AdditionalImages object. That object calls back through the
 * overrides to disable the main tabs, reset the check state, show a count, pick the first viewer
 * entry, load the title settings and refresh the entry list.
 */
#include "ui/AdditionalImagesBox.h"

#include "core/AppContext.h"
#include "ui/AppSettingsPage.h"
#include "ui/EntriesPage.h"
#include "ui/TfrmMain.h"
#include "ui/ViewingPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>

AdditionalImagesBox::AdditionalImagesBox(AppContext& ctx, TfrmMain& main, ViewingPanel& panel)
    : QCheckBox(QStringLiteral("Additional Images")), ctx_(ctx), main_(main), panel_(panel),
      images_(ctx, *this) {
    setObjectName(QStringLiteral("chkAdditionalImages"));
    setToolTip(QStringLiteral("View a folder of images that are not competition entries."));
    // The owned logic object decides what the toggle means. Its own calls back into SetChecked
    // must not re-enter this handler, which is why SetChecked blocks signals.
    connect(this, &QCheckBox::toggled, this, [this](bool on) { images_.chkAdditionalImagesClick(on); });
}

void AdditionalImagesBox::SetControlsEnabled(bool enabled) {
    // Disables or enables the whole main tab widget, not only this page.
    main_.pcMain()->setEnabled(enabled);
}

void AdditionalImagesBox::SetChecked(bool checked) {
    // Without the blocker, setting the state here would emit toggled and run
    // chkAdditionalImagesClick a second time.
    const QSignalBlocker block(this);
    setChecked(checked);
}

void AdditionalImagesBox::SetCountLabel(const QString& text) {
    main_.entriesPage()->ShowCountText(text);
}

void AdditionalImagesBox::ViewerSelectorFirst() {
    panel_.cmbViewEntries->setCurrentIndex(0);
}

void AdditionalImagesBox::ShowTitleSettings(bool additional) {
    AppSettingsPage* page = main_.appSettingsPage();
    const Settings& s = ctx_.settings;
    // Each title box takes its state from ctx_.settings as it stands at the moment of the call.
    const std::pair<QCheckBox*, bool> boxes[] = {
        {page->chkTitlesWhenViewing, s.TitlesWhenViewing},
        {page->chkTitleWhenDoubleClickView, s.TitleWhenDoubleClickView},
        {page->chkTitleOnBlankScreenToggle, s.TitleOnBlankScreenToggle},
        {page->chkTitleWhenFlagChanged, s.TitleWhenFlagChanged},
    };
    for (const auto& [box, on] : boxes) {
        box->setChecked(on);
        box->setEnabled(true);
        // Red says these four are the additional images' own.
        box->setStyleSheet(additional ? QStringLiteral("QCheckBox { color: red; }") : QString());
    }
    page->btnSaveSettings->setEnabled(true);
    page->btnSaveSettings->setToolTip(
        additional ? QStringLiteral("Save the \"Display Title...\" settings (Red) on this page.  The "
                                    "application will remember these settings and use them the next time "
                                    "\"Additional Images\" are viewed.")
                   : QStringLiteral("Save the settings on this page.  The application will remember these "
                                    "settings and use them the next time the application is started up."));
}

void AdditionalImagesBox::Refresh() {
    main_.entriesPage()->ShowFilterResults();
}

AdditionalImagesBox* AddAdditionalImagesBox(AppContext& ctx, TfrmMain& main, ViewingPanel& panel) {
    auto* box = new AdditionalImagesBox(ctx, main, panel);
    // The box is placed only when the panel has a layout; it is returned either way.
    if (QLayout* row = panel.layout())
        row->addWidget(box);
    return box;
}
