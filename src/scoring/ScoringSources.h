#pragma once

#include "scoring/ScoringOptions.h"

class Settings;

// The scoring options in force, taken from the settings held in memory.
ScoringOptions ScoringOptionsFrom(const Settings& settings);
