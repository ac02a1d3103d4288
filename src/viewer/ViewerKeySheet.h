#pragma once

#include <QList>
#include <QString>

#include <utility>

// One row of the printed key reference: the key and what it does in image viewing, thumbnail and blank
// screen / test pattern mode (empty where it does nothing).
struct ViewerSheetRow {
    QString key;
    QString image;
    QString thumbs;
    QString blank;
    bool operator==(const ViewerSheetRow&) const = default;
};

// The key reference as the key map defines it: one row per printed key (single keys in character order,
// then the arrows, page keys, Backspace, Enter, Escape and F5), then one row per category hotkey in the
// order given (hotkey, category name).
QList<ViewerSheetRow> ViewerShortcutRows(const QList<std::pair<QString, QString>>& hotkeyCategories);
