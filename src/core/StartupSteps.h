#pragma once

class AppContext;

// Work a subsystem does at every start, once the tables are loaded and before the lists are put in order
// (intake: settling an Add Entries run that was cut short).
using StartupStep = void (*)(AppContext& ctx);

// Called once from the owning subsystem's file, as a static's initialiser; returns true.
bool RegisterStartupStep(StartupStep step);
// Runs every registered step, in the order registered.
void RunStartupSteps(AppContext& ctx);
