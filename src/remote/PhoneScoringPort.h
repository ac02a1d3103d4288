#pragma once

class AppContext;

// The phone scoring server's port: "PhoneScoringPort" of section "General" in the settings file, 8765 when
// absent; a value outside 1..65535 is held to that range and logged as the other numeric settings are.
int PhoneScoringPort(const AppContext& ctx);
