#pragma once

// The settings held in memory after start-up (filled in by the settings model).
class Settings {
public:
};
