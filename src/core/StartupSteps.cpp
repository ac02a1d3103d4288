/*
 * Holds start-up step function pointers in a function-local static list, filled by other files'
 * static initialisers, and calls each one in registration order.
 */
#include "core/StartupSteps.h"

#include <QList>

namespace {
QList<StartupStep>& Registered() {
    static QList<StartupStep> steps;
    return steps;
}
} // namespace

bool RegisterStartupStep(StartupStep step) {
    Registered().append(step);
    return true;
}

void RunStartupSteps(AppContext& ctx) {
    for (StartupStep step : Registered())
        step(ctx);
}
