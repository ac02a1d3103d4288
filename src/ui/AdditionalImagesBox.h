#pragma once

#include "intake/AdditionalImages.h"

#include <QCheckBox>

class AppContext;
class TfrmMain;
class ViewingPanel;

// "Additional Images" on the entries page: shows a folder of non-competition images in place of the
// entries, for the viewer.
class AdditionalImagesBox : public QCheckBox, public AdditionalImagesPage {
    Q_OBJECT
public:
    AdditionalImagesBox(AppContext& ctx, TfrmMain& main, ViewingPanel& panel);

    void SetControlsEnabled(bool enabled) override;
    void SetChecked(bool checked) override;
    void SetCountLabel(const QString& text) override;
    void ViewerSelectorFirst() override;
    void ShowTitleSettings(bool additional) override;
    void Refresh() override;

private:
    AppContext& ctx_;
    TfrmMain& main_;
    ViewingPanel& panel_;
    AdditionalImages images_;
};

// Adds the box to the viewing panel.
AdditionalImagesBox* AddAdditionalImagesBox(AppContext& ctx, TfrmMain& main, ViewingPanel& panel);
