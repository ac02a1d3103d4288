/*
 * Turns the two display settings and the display count into one MonitorChoice, worked out afresh
 * on each call.
 */
#include "core/MonitorSetup.h"

MonitorChoice SetupMonitors(int mainFormMonitor, int monitorCount, bool viewSecondary,
                            bool reactMainFormKeyStrokes) {
    MonitorChoice c;
    c.mainFormMonitor = mainFormMonitor;
    if (viewSecondary && monitorCount > 1) {
        // Example: main window on display 2 puts the viewer on display 1.
        c.imageViewMonitor = mainFormMonitor != 0 ? mainFormMonitor - 1 : 1;
        c.previewKeys = reactMainFormKeyStrokes;
    } else {
        c.imageViewMonitor = mainFormMonitor;
        c.previewKeys = false;
    }
    return c;
}
