#pragma once

class AppContext;

// Rebuild the entry and member views from the filter controls' state (ctx.state.entryFilter and
// ctx.state.memberFilter). Every operation that changes entries or members calls them afterwards.
void ApplyEntryDateFilter(AppContext& ctx);
void ApplyMemberFilter(AppContext& ctx);
