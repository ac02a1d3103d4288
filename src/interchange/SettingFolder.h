#pragma once

#include "core/AppContext.h"
#include "core/SettingsFile.h"
#include "interchange/InterchangeFileChoice.h"

// A remembered folder held in one of the settings' folder fields, written to the settings file at once.
inline RememberedFolder SettingFolder(AppContext& ctx, QString Settings::*field) {
    return {[&ctx, field] { return ctx.settings.*field; },
            [&ctx, field](const QString& folder) { RememberSetting(ctx, field, folder); }};
}

// Chooses the file of one operation with its folder remembered in `field`.
inline QString ChooseSettingFile(AppContext& ctx, const InterchangeDialog& dialog, QString Settings::*field) {
    return ChooseInterchangeFile(ctx.ui, ctx.workFolder, dialog, SettingFolder(ctx, field));
}
