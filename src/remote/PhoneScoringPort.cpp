#include "remote/PhoneScoringPort.h"

#include "core/AppContext.h"

int PhoneScoringPort(const AppContext& ctx) {
    return ctx.settings.PhoneScoringPort;
}
