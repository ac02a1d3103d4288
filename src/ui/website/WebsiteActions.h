#pragma once

class AppContext;
class TfrmMain;

// The buttons of the website's downloads: "Import/Update Member detail from web export" on the members
// page and "Verify Scores" on the entries page, each beside its page's other file buttons.
void AddWebsiteActions(AppContext& ctx, TfrmMain& main);
