#pragma once

#include <QtGlobal>

class AppContext;

// The most votes an entry can hold.
constexpr int kMaxVotes = 5000;

enum class StoreVotesResult { Stored, NotFound, OutOfRange, SaveFailed };

// Stores an audience vote count on an entry as the thumbnail view does: 0 clears `Votes`. The record is
// posted and the entries file saved (not while additional images are viewed). The entries view is kept.
StoreVotesResult StoreVotes(AppContext& ctx, qint64 entryId, int votes, bool additionalImages = false);
