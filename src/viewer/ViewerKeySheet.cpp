#include "viewer/ViewerKeySheet.h"

#include "viewer/ViewerKeyMap.h"

#include <algorithm>

namespace {

// Keys with a character come first, in character order; the named keys follow in the order a reader looks
// for them; a named key not listed here still appears, at the end.
qint64 SheetRank(int key) {
    static const int named[] = {Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Left,      Qt::Key_Right,
                                Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Backspace, Qt::Key_Return,
                                Qt::Key_Escape, Qt::Key_F5};
    if (key < Qt::Key_Escape)
        return key;
    const auto it = std::find(std::begin(named), std::end(named), key);
    if (it != std::end(named))
        return 0x100000000LL + (it - std::begin(named));
    return 0x200000000LL + key;
}

void Fill(ViewerSheetRow& row, int columns, const QString& text) {
    // The first row of the key map that takes a key in a mode is the one that acts.
    if ((columns & ViewerSheetImage) && row.image.isEmpty())
        row.image = text;
    if ((columns & ViewerSheetThumbs) && row.thumbs.isEmpty())
        row.thumbs = text;
    if ((columns & ViewerSheetBlank) && row.blank.isEmpty())
        row.blank = text;
}

} // namespace

QList<ViewerSheetRow> ViewerShortcutRows(const QList<std::pair<QString, QString>>& hotkeyCategories) {
    const QList<ViewerKeyHelp> help = ViewerKeyHelpList();
    struct Keyed {
        qint64 rank;
        ViewerSheetRow row;
    };
    QList<Keyed> keyed;
    QList<const ViewerKeyHelp*> hotkeys;
    for (const ViewerKeyHelp& h : help) {
        if (h.label.isEmpty()) {
            hotkeys.append(&h);
            continue;
        }
        auto it =
            std::find_if(keyed.begin(), keyed.end(), [&](const Keyed& k) { return k.row.key == h.label; });
        if (it == keyed.end()) {
            keyed.append({SheetRank(h.key), ViewerSheetRow{h.label, {}, {}, {}}});
            it = keyed.end() - 1;
        }
        Fill(it->row, h.columns, h.text);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.rank < b.rank; });

    QList<ViewerSheetRow> rows;
    for (const Keyed& k : keyed)
        rows.append(k.row);
    for (const auto& [hotkey, catName] : hotkeyCategories) {
        ViewerSheetRow row{hotkey, {}, {}, {}};
        for (const ViewerKeyHelp* h : hotkeys)
            Fill(row, h->columns, h->text.arg(catName));
        rows.append(row);
    }
    return rows;
}
