#pragma once

class AppContext;
class TfrmMain;

// The main window's action buttons (entries, judging, score files, members, backups), each wired to one
// core operation; after it the lists are refreshed.
void AddMainActions(AppContext& ctx, TfrmMain& main);
