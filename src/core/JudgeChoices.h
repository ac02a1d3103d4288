#pragma once

class AppContext;

// After a score changed an entry's judge: the judge items and the month's judge of the entry list's filter
// (ctx.state.entryFilter) made again, the view on screen (a viewer's collection, a battle set) left as it
// is.
void RefreshJudgeChoices(AppContext& ctx);
