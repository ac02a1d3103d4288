#pragma once

class AppContext;
class TfrmMain;

// The entries page's record actions: "View/Edit" (also Ctrl + double-click on an entry), "Delete",
// "Delete Entries", the month's judge ("Remove", "Add/Update/Remove Judge"), "Score" and the grid's
// "Data Capture Start" / "Data Capture Stop".
void AddEntryEditActions(AppContext& ctx, TfrmMain& main);
