/*
 * Builds the Subjects page as a plain widget that only keeps the application context.
 */
#include "ui/SubjectsPage.h"

#include "core/AppContext.h"

SubjectsPage::SubjectsPage(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {}
