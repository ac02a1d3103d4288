#include "core/StartupSteps.h"
#include "intake/IntakeMoveJournal.h"

namespace {
// Files moved by an Add Entries run that was cut short, and never given their rows, go back.
void SettleInterruptedIntake(AppContext& ctx) {
    CompleteInterruptedIntake(ctx);
}
} // namespace

// Nothing calls into this file: every program keeps it by this name (src/CMakeLists.txt).
extern "C" const bool arvelleIntakeStartupStep = RegisterStartupStep(&SettleInterruptedIntake);
