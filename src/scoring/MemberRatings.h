#pragma once

#include "scoring/AwardLookup.h"

class Table;

// Every member's star rating read once from the members table (its view and cursor untouched), for
// operations that look up many awards.
RatingLookup MemberRatingsOf(Table& members);
