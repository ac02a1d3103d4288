#pragma once

#include "reports/TCommonPDF.h"
#include "viewer/ViewerKeySheet.h"

// The printed key reference of the presentation viewer: a table of keys per viewer mode (the key map's
// own rows, then one row per category hotkey) and notes on the slideshow, the mouse wheel, Escape and F5,
// the Pause/Break key and presentation remotes.
class TShortcutsPDFs : public TCommonPDF {
public:
    using TCommonPDF::TCommonPDF;

    // Title, margins, the first page and the header: logo, club name, "Arvelle - Shortcuts".
    void SetupPage(const QString& logo, const QString& clubName);
    // The key table for the categories (hotkey, name) in the order given, then the notes.
    void AddShortCutsTable(const QList<std::pair<QString, QString>>& hotkeyCategories);

    // The notes under the table: headings in bold markup, then their lines, as printed.
    static const QList<QStringList>& Notes();

private:
    double WriteRow(const QStringList& texts, const QList<double>& widths, const QList<int>& hAligns,
                    double top, double height, double fontSize, PdfColour text, PdfColour fill);
};
