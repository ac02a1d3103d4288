#include "viewer/ViewerKeyMap.h"

#include "viewer/FullScreenViewer.h"
#include "viewer/ViewerCollections.h"
#include "viewer/ViewerHost.h"

#include <array>

namespace {
using V = FullScreenViewer;
using K = ViewerKey;

struct KeyRow {
    bool (*keys)(const V&, const K&);
    bool (*mode)(const V&, const K&);
    bool scoring; // ignored while additional images are shown
    void (*effect)(V&, const K&);
};

bool Keypad(const K& k) {
    return k.modifiers.testFlag(Qt::KeypadModifier);
}
bool Previous(const K& k) {
    return k.key == Qt::Key_PageUp || k.key == Qt::Key_Left || k.key == Qt::Key_Up;
}
bool Next(const K& k) {
    return k.key == Qt::Key_PageDown || k.key == Qt::Key_Right || k.key == Qt::Key_Down;
}
bool Enter(const K& k) {
    return k.key == Qt::Key_Return || k.key == Qt::Key_Enter;
}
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
bool Image(const V& v, const K&) {
    return v.ImageView();
}
bool ImageWithBanner(const V& v, const K&) {
    return v.ImageView() && v.State().BannerVisible;
}
bool Blank(const V& v, const K&) {
    return v.State().BlankscreenMode;
}
bool Stats(const V& v, const K&) {
    return v.State().ViewStatsMode;
}
bool ThumbsLoading(const V& v, const K&) {
    return v.State().ThumbsMode && v.State().LoadingThumbs;
}
bool Thumbs(const V& v, const K&) {
    return v.State().ThumbsMode && !v.State().ThumbsFSPreview;
}
bool Slideshow(const V& v, const K&) {
    return v.State().SlideShowMode;
}
bool Properties(const V&, const K& k) {
    return k.fromProperties;
}
bool NotFromProperties(const V&, const K& k) {
    return !k.fromProperties;
}

bool Hotkey(const V& v, const K& k);

void Nothing(V&, const K&) {}

// The rows in the order they are tried.
const std::array kRows{
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_Control); }, Any, false,
           [](V& v, const K&) { v.CtrlKey(true); }},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_Pause); }, Any, false,
           [](V& v, const K&) { v.PauseKey(); }},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_Escape) || Is(k, Qt::Key_F5); }, NotFromProperties,
           false, [](V& v, const K&) { v.EscapeKey(); }},
    KeyRow{[](const V&, const K& k) { return Previous(k); }, Image, false,
           [](V& v, const K&) { v.PreviousKey(); }},
    KeyRow{[](const V&, const K& k) { return Next(k); }, Image, false, [](V& v, const K&) { v.NextKey(); }},
    KeyRow{Hotkey, Image, true, [](V& v, const K& k) { v.CategoryKey(k.key, false); }},
    KeyRow{[](const V&, const K&) { return true; }, ImageWithBanner, false, Nothing},
    KeyRow{[](const V&, const K& k) {
               return Digit(k) || Is(k, Qt::Key_Period) || (Keypad(k) && Is(k, Qt::Key_Comma)) ||
                      Is(k, Qt::Key_Backspace) || Enter(k);
           },
           Image, true, [](V& v, const K& k) { v.ScoreKey(k.key, k.modifiers); }},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_B); }, Image, false,
           [](V& v, const K&) { v.ToggleImage(); }},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_D); }, Image, true,
           [](V& v, const K& k) { v.ScoreKey(k.key, k.modifiers); }},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_R); }, Image, true,
           [](V& v, const K&) { v.ToggleScoreWindow(); }},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_F); }, Image, false,
           [](V& v, const K&) { v.ToggleFlag(); }},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_A); }, Image, true,
           [](V& v, const K&) { v.AwardKey(); }},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_I); }, Image, false,
           [](V& v, const K&) { v.InfoKey(); }},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_W); }, Image, true,
           [](V& v, const K&) { v.WinnersKey(); }},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_P); }, Image, false,
           [](V& v, const K&) { v.PropertiesKey(); }},
    KeyRow{Hotkey, Blank, true, [](V& v, const K& k) { v.CategoryKey(k.key, true); }},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_F); }, Blank, false,
           [](V& v, const K&) { v.BlankFlaggedKey(); }},
    KeyRow{[](const V&, const K& k) { return Previous(k) || Next(k); }, Stats, false,
           [](V& v, const K& k) { v.Host().StatsMonth(Previous(k) ? -1 : 1); }},
    KeyRow{[](const V&, const K&) { return true; }, ThumbsLoading, false, Nothing},
    KeyRow{[](const V&, const K& k) { return Digit(k) || Is(k, Qt::Key_Backspace); }, Thumbs, true,
           [](V& v, const K& k) { v.VotesKey(k.key); }},
    KeyRow{[](const V&, const K& k) { return Enter(k); }, Thumbs, true,
           [](V& v, const K& k) { v.Host().ThumbsKey(k.key); }},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_B); }, Thumbs, false,
           [](V& v, const K& k) { v.Host().ThumbsKey(k.key); }},
    KeyRow{Hotkey, Thumbs, true, [](V& v, const K& k) { v.Host().ThumbsKey(k.key); }},
    KeyRow{[](const V&, const K& k) { return Is(k, Qt::Key_W); }, Thumbs, true,
           [](V& v, const K&) {
               if (!v.FlaggedOnly())
                   v.Host().CalculateWinners();
           }},
    KeyRow{[](const V&, const K& k) {
               return Is(k, Qt::Key_D) || Is(k, Qt::Key_F) || Is(k, Qt::Key_P) || Is(k, Qt::Key_R);
           },
           Thumbs, false, [](V& v, const K& k) { v.Host().ThumbsKey(k.key); }},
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

bool Hotkey(const V& v, const K& k) {
    return Letter(k) && !v.CategoryForKey(k.key).isEmpty();
}
} // namespace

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

void DispatchViewerWheel(FullScreenViewer& viewer, int wheelDelta) {
    if (wheelDelta == 0)
        return;
    const bool forward = wheelDelta > 0;
    const ViewerState& s = viewer.State();
    if (viewer.ImageView()) {
        if (forward)
            viewer.PreviousKey(true);
        else
            viewer.NextKey(true);
    } else if (s.ViewStatsMode) {
        viewer.Host().StatsMonth(forward ? -1 : 1);
    } else if (s.ThumbsMode) {
        viewer.Host().ThumbsWheel(wheelDelta);
    }
}
