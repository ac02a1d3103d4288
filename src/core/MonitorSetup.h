#pragma once

// Which display shows the viewer, and whether the main window then previews keystrokes for it.
struct MonitorChoice {
    int mainFormMonitor = 0;
    int imageViewMonitor = 0;
    bool previewKeys = false;
};

// With "ViewSecondary" on and more than one display, the viewer goes to the display before the main
// window's (or display 1 when the main window is on display 0), and the main window forwards keystrokes
// when "ReactMainFormKeyStrokes" is on; otherwise the viewer shares the main window's display.
MonitorChoice SetupMonitors(int mainFormMonitor, int monitorCount, bool viewSecondary,
                            bool reactMainFormKeyStrokes);
