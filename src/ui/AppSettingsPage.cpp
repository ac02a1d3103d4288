#include "ui/AppSettingsPage.h"

#include "core/AppContext.h"

AppSettingsPage::AppSettingsPage(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {}
