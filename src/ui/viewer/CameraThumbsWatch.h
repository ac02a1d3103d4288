#pragma once

class AppContext;
class TfrmFullScreen;
class ViewingPanel;

// A double-click on a camera in an open member dialog shows that camera's entries as thumbnails; when the
// dialog closes the entries filter comes back and the thumbnail view closes.
void WatchMemberDialogs(AppContext& ctx, ViewingPanel& panel, TfrmFullScreen& screen);
