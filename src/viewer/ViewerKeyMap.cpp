/*
 * Maps viewer keys and wheel turns to FullScreenViewer actions through one ordered table, kRows.
 * Each KeyRow pairs a key test and a mode test with an effect. DispatchViewerKey walks the rows in
 * order and runs the effect of the first row whose mode and keys both match, so an earlier row
 * shadows later ones for the same key in the same mode. Rows marked scoring are passed over while
 * the viewer shows additional images. The same table carries the printed help, which
 * ViewerKeyHelpList flattens row by row, and DispatchViewerWheel handles the wheel by the viewer's
 * current mode.
 */
#include "viewer/ViewerKeyMap.h"

#include "viewer/FullScreenViewer.h"
#include "viewer/ViewerCollections.h"
#include "viewer/ViewerHost.h"

#include <array>
#include <vector>

namespace {
using V = FullScreenViewer;
using K = ViewerKey;

// What the printed key reference says about a row; a row without it is left off the sheet.
struct KeyHelp {
    int key;           // orders the sheet; 0 with an empty label: each category's hotkey
    const char* label; // the key as printed
    int columns;       // ViewerSheetColumn bits
    const char* text;  // "%1" stands for the category name on hotkey rows
};

struct KeyRow {
    // Tests the key itself. DispatchViewerKey checks mode first and short-circuits, so a key test
    // only runs for a row whose mode matched.
    bool (*keys)(const V&, const K&);
    // Tests the viewer's state and, for the last row, whether the key came from the properties
    // window.
    bool (*mode)(const V&, const K&);
    bool scoring; // ignored while additional images are shown
    void (*effect)(V&, const K&);
    // Left empty for rows the sheet omits: Ctrl, Pause, the catch-all rows, and the statistics,
    // slideshow and properties rows.
    std::vector<KeyHelp> help = {};
};

constexpr int kImg = ViewerSheetImage;
constexpr int kThumb = ViewerSheetThumbs;
constexpr int kBlank = ViewerSheetBlank;
// Help entries carry these column bits; kAllModes marks keys described in all three sheet columns.
constexpr int kAllModes = kImg | kThumb | kBlank;

// The keypad modifier is required for the comma in the score row and for minus and plus in the
// slideshow rows, so the main keyboard's minus and plus do nothing there.
bool Keypad(const K& k) {
    return k.modifiers.testFlag(Qt::KeypadModifier);
}
// Up, Left and PageUp go back and Down, Right and PageDown go forward, both for entries in image
// view and for the statistics month step.
bool Previous(const K& k) {
    return k.key == Qt::Key_PageUp || k.key == Qt::Key_Left || k.key == Qt::Key_Up;
}
bool Next(const K& k) {
    return k.key == Qt::Key_PageDown || k.key == Qt::Key_Right || k.key == Qt::Key_Down;
}
bool Enter(const K& k) {
    return k.key == Qt::Key_Return || k.key == Qt::Key_Enter;
}
// Qt's codes for 0–9 and for A–Z are contiguous, so range tests cover them.
bool Digit(const K& k) {
    return k.key >= Qt::Key_0 && k.key <= Qt::Key_9;
}
bool Letter(const K& k) {
    return k.key >= Qt::Key_A && k.key <= Qt::Key_Z;
}
bool Is(const K& k, int key) {
    return k.key == key;
}

// Modes.
bool Any(const V&, const K&) {
    return true;
}
// A thumbnail's full-screen preview is not image view: the thumbnail keys keep acting on the selected cell.
bool Image(const V& v, const K&) {
    return v.ImageView() && !v.State().ThumbsFSPreview;
}
// Drives the catch-all row that swallows every key not taken above it while a banner shows in
// image view. Ctrl, Pause, Escape/F5, the arrows and page keys, and category hotkeys still act;
// score keys and command letters do not.
bool ImageWithBanner(const V& v, const K& k) {
    return Image(v, k) && v.State().BannerVisible;
}
bool Blank(const V& v, const K&) {
    return v.State().BlankscreenMode;
}
bool Stats(const V& v, const K&) {
    return v.State().ViewStatsMode;
}
// While thumbnails load, every key hits the catch-all row, which sits above all other thumbnail
// rows.
bool ThumbsLoading(const V& v, const K&) {
    return v.State().ThumbsMode && v.State().LoadingThumbs;
}
bool Thumbs(const V& v, const K&) {
    return v.State().ThumbsMode;
}
bool Slideshow(const V& v, const K&) {
    return v.State().SlideShowMode;
}
// Only keys forwarded from the properties window match here. The Escape/F5 row excludes them, so
// Escape or F5 from there is not treated as a restore to normal mode.
bool Properties(const V&, const K& k) {
    return k.fromProperties;
}
bool NotFromProperties(const V&, const K& k) {
    return !k.fromProperties;
}

// Declared ahead of kRows because the table names it; its body follows the table.
bool Hotkey(const V& v, const K& k);

// The effect of rows that take a key and do nothing.
void Nothing(V&, const K&) {}

// The rows in the order they are tried.
const std::array kRows{
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_Control); }, Any, false,
           [](V& v, const K&) { v.CtrlKey(true); }},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_Pause); }, Any, false,
           [](V& v, const K&) { v.PauseKey(); }},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_Escape) || Is(k, Qt::Key_F5); },
           NotFromProperties,
           false,
           [](V& v, const K&) { v.EscapeKey(); },
           {{Qt::Key_Escape, "<ESCAPE>", kAllModes, "Restore to Normal Mode"},
            {Qt::Key_F5, "<F5>", kAllModes, "Restore to Normal Mode"}}},
    KeyRow{[](const V&, const K& k) { return Previous(k); },
           Image,
           false,
           [](V& v, const K&) { v.PreviousKey(); },
           {{Qt::Key_Up, "<UP ARROW>", kImg, "Displays Previous Entry"},
            {Qt::Key_Left, "<LEFT ARROW>", kImg, "Displays Previous Entry"},
            {Qt::Key_PageUp, "<PAGE UP>", kImg, "Displays Previous Entry"}}},
    KeyRow{[](const V&, const K& k) { return Next(k); },
           Image,
           false,
           [](V& v, const K&) { v.NextKey(); },
           {{Qt::Key_Down, "<DOWN ARROW>", kImg, "Displays Next Entry"},
            {Qt::Key_Right, "<RIGHT ARROW>", kImg, "Displays Next Entry"},
            {Qt::Key_PageDown, "<PAGE DOWN>", kImg, "Displays Next Entry"}}},
    KeyRow{Hotkey,
           Image,
           true,
           [](V& v, const K& k) { v.CategoryKey(k.key, false); },
           {{0, "", kImg, "View %1 entries"}}},
    KeyRow{[](const V&, const K&) { return true; }, ImageWithBanner, false, Nothing},
    KeyRow{[](const V&, const K& k) {
               // Digits, period, keypad comma, Backspace and Return/Enter all reach ScoreKey with
               // the modifiers passed on.
               return Digit(k) || Is(k, Qt::Key_Period) || (Keypad(k) && Is(k, Qt::Key_Comma)) ||
                      Is(k, Qt::Key_Backspace) || Enter(k);
           },
           Image,
           true,
           [](V& v, const K& k) { v.ScoreKey(k.key, k.modifiers); },
           {{Qt::Key_Period, ". (Decimal Point)", kImg, "Add .5 to Score"},
            {Qt::Key_0, "0-9", kImg, "Capture Score"},
            {Qt::Key_Backspace, "<BACKSPACE>", kImg, "Delete last character of score in memory"},
            {Qt::Key_Return, "<ENTER>", kImg, "Save Score and clears score in memory"}}},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_B); },
           Image,
           false,
           [](V& v, const K&) { v.ToggleImage(); },
           {{Qt::Key_B, "B", kImg, "Blank screen toggle"}}},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_D); },
           Image,
           true,
           [](V& v, const K& k) { v.ScoreKey(k.key, k.modifiers); },
           {{Qt::Key_D, "D", kImg, "Delete saved score"}}},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_R); },
           Image,
           true,
           [](V& v, const K&) { v.ToggleScoreWindow(); },
           {{Qt::Key_R, "R", kImg, "Toggle Score Panel On and Off"}}},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_F); },
           Image,
           false,
           [](V& v, const K&) { v.ToggleFlag(); },
           {{Qt::Key_F, "F", kImg, "Flag/Un-flag entry"}}},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_A); },
           Image,
           true,
           [](V& v, const K&) { v.AwardKey(); },
           {{Qt::Key_A, "A", kImg, "Show Award"}}},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_I); },
           Image,
           false,
           [](V& v, const K&) { v.InfoKey(); },
           {{Qt::Key_I, "I", kImg, "Show Title of entry"}}},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_W); },
           Image,
           true,
           [](V& v, const K&) { v.WinnersKey(); },
           {{Qt::Key_W, "W", kImg, "Calculate Winners / Show Winners"}}},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_P); },
           Image,
           false,
           [](V& v, const K&) { v.PropertiesKey(); },
           {{Qt::Key_P, "P", kImg, "Show Photo Properties"}}},
    KeyRow{Hotkey,
           Blank,
           true,
           [](V& v, const K& k) { v.CategoryKey(k.key, true); },
           {{0, "", kBlank, "View %1 entries"}}},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_F); },
           Blank,
           false,
           [](V& v, const K&) { v.BlankFlaggedKey(); },
           {{Qt::Key_F, "F", kBlank, "View FLAGGED entries"}}},
    KeyRow{[](const V&, const K& k) { return Previous(k) || Next(k); }, Stats, false,
           [](V& v, const K& k) { v.Host().StatsMonth(Previous(k) ? -1 : 1, false); }},
    KeyRow{[](const V&, const K&) { return true; }, ThumbsLoading, false, Nothing},
    KeyRow{[](const V&, const K& k) { return Digit(k) || Is(k, Qt::Key_Backspace); },
           Thumbs,
           true,
           [](V& v, const K& k) { v.VotesKey(k.key); },
           {{Qt::Key_0, "0-9", kThumb, "Capture Votes"},
            {Qt::Key_Backspace, "<BACKSPACE>", kThumb, "Delete last character of votes in memory"}}},
    KeyRow{[](const V&, const K& k) { return Enter(k); },
           Thumbs,
           true,
           [](V& v, const K& k) { v.Host().ThumbsKey(k.key); },
           {{Qt::Key_Return, "<ENTER>", kThumb, "Save Votes and clears votes in memory"}}},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_B); },
           Thumbs,
           false,
           [](V& v, const K& k) { v.Host().ThumbsKey(k.key); },
           {{Qt::Key_B, "B", kThumb, "Blank screen toggle"}}},
    KeyRow{Hotkey,
           Thumbs,
           true,
           [](V& v, const K& k) { v.Host().ThumbsKey(k.key); },
           {{0, "", kThumb, "View %1 entries"}}},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_W); },
           Thumbs,
           true,
           [](V& v, const K&) {
               // The row still takes W when only flagged entries are shown; it just starts no
               // calculation.
               if (!v.FlaggedOnly())
                   v.Host().CalculateWinners();
           },
           {{Qt::Key_W, "W", kThumb, "Calculate Winners / Show Winners"}}},
    KeyRow{[](const V&, const K& k) {
               // These letters go to the host's thumbnail handling unchanged. B, Enter and hotkeys
               // are sent the same way by their own rows, which differ in scoring flag and help
               // text.
               return Is(k, Qt::Key_D) || Is(k, Qt::Key_F) || Is(k, Qt::Key_P) || Is(k, Qt::Key_R);
           },
           Thumbs,
           false,
           [](V& v, const K& k) { v.Host().ThumbsKey(k.key); },
           {{Qt::Key_D, "D", kThumb, "Display detail about photographer"},
            {Qt::Key_F, "F", kThumb, "Flag/Un-flag entry"},
            {Qt::Key_P, "P", kThumb, "Show Photo Properties"},
            {Qt::Key_R, "R", kThumb, "Refresh / Redraw Thumbnails"}}},
    KeyRow{[](const V&, const K& k) { return Keypad(k) && Is(k, Qt::Key_Minus); }, Slideshow, false,
           [](V& v, const K&) { v.Host().SlideshowStaticTime(-500); }},
    KeyRow{[](const V&, const K& k) { return Keypad(k) && Is(k, Qt::Key_Plus); }, Slideshow, false,
           [](V& v, const K&) { v.Host().SlideshowStaticTime(500); }},
    KeyRow{[](const V&, const K& k) { return Enter(k) || Next(k); }, Slideshow, false,
           [](V& v, const K&) { v.SlideshowNext(); }},
    KeyRow{
        [](const V&, const K& k) { return Is(k, Qt::Key_Escape) || Is(k, Qt::Key_P) || Is(k, Qt::Key_F5); },
        Properties, false, [](V& v, const K&) { v.Host().CloseProperties(); }},
};

// A letter counts as a hotkey only when the viewer maps it to a non-empty category name, so an
// unassigned letter falls through to the command rows.
bool Hotkey(const V& v, const K& k) {
    return Letter(k) && !v.CategoryForKey(k.key).isEmpty();
}
} // namespace

// ViewImages is read once before the loop, so every row sees the same answer for this key. The
// result is false when no row matched, leaving the key to the caller.
bool DispatchViewerKey(FullScreenViewer& viewer, const ViewerKey& key) {
    const bool additional = viewer.ViewImages();
    for (const KeyRow& row : kRows) {
        if (row.scoring && additional)
            continue;
        if (!row.mode(viewer, key) || !row.keys(viewer, key))
            continue;
        row.effect(viewer, key);
        return true;
    }
    return false;
}

// Help comes out in table order, one entry per help item, with a key repeated across rows kept
// each time; ViewerShortcutRows relies on this order so the first row wins in each column.
QList<ViewerKeyHelp> ViewerKeyHelpList() {
    QList<ViewerKeyHelp> list;
    for (const KeyRow& row : kRows)
        for (const KeyHelp& h : row.help)
            list.append({h.key, QString::fromLatin1(h.label), h.columns, QString::fromLatin1(h.text)});
    return list;
}

void DispatchViewerWheel(FullScreenViewer& viewer, int wheelDelta) {
    // A zero delta does nothing.
    if (wheelDelta == 0)
        return;
    const bool forward = wheelDelta > 0;
    // Modes are checked in order: image view, statistics, thumbnails. Any other state ignores the
    // wheel.
    const ViewerState& s = viewer.State();
    if (s.ThumbsFSPreview)
        return; // the preview shows one cell's picture; the wheel neither moves on nor scrolls the hidden
                // cells
    if (viewer.ImageView()) {
        // A forward turn steps to the previous entry, just as it steps the statistics back a
        // month. Both calls pass true where the key rows do not.
        if (forward)
            viewer.PreviousKey(true);
        else
            viewer.NextKey(true);
    } else if (s.ViewStatsMode) {
        viewer.Host().StatsMonth(forward ? -1 : 1, true);
    } else if (s.ThumbsMode) {
        // Thumbnails get the raw delta rather than a single step.
        viewer.Host().ThumbsWheel(wheelDelta);
    }
}
