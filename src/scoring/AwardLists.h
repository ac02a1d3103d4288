#pragma once

// The award names, score ranges per star rating and award points (filled in by the awards work).
class AwardLists {
public:
};
