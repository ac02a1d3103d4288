#pragma once

#include "core/Ui.h"

// The benchmarks' side of the Ui port: every question gets its default button, the folder choice gets
// `folder`, and nothing is shown.
class SilentUi : public Ui {
public:
    MsgButton Ask(const QString&, const QString&, MsgButtons, MsgButton defaultButton, MsgIcon) override {
        return defaultButton;
    }
    QString ChooseFolder(const QString&, const QString&) override { return folder; }
    QString ChooseOpenFile(const FileChoice&) override { return {}; }
    QString ChooseSaveFile(const FileChoice&) override { return {}; }
    bool ShowReport(const QString&, const QString&, const QStringList&) override { return reportOk; }
    void SetStatus(const QString&) override {}
    void SetProgress(const QString&) override {}
    void SetBusy(bool) override {}
    void SetClipboardText(const QString&) override {}
    QString ClipboardText() const override { return {}; }

    QString folder;
    bool reportOk = false;
};
