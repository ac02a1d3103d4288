#pragma once

class AppContext;

// The phone scoring server's port: "PhoneScoringPort" of section "General" in the settings file, 8765 when
// absent; a value outside 1..65535 is logged and read as 8765.
constexpr int kDefaultPhoneScoringPort = 8765;
int PhoneScoringPort(const AppContext& ctx);
