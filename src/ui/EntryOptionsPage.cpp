/*
 * Constructs the entry options page, keeping a reference to the shared context.
 */
#include "ui/EntryOptionsPage.h"

#include "core/AppContext.h"

EntryOptionsPage::EntryOptionsPage(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {}
