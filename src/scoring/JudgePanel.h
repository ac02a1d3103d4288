#pragma once

// One to seven judges with their weights, in memory only (filled in by the judging work).
class JudgePanel {
public:
};
