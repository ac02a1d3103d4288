/*
 * Renders the viewer's key reference. SetupPage writes the header. AddShortCutsTable then writes a
 * caption, a grey header row and one row for each entry of ViewerShortcutRows, followed by the
 * lines of Notes. WriteRow writes one row at a time, breaks pages and returns the top for the next
 * row. FColCaps and FColWidths hold the table's columns only while it is drawn. On return,
 * FCellBottom is the table's bottom and FVertPos is the bottom of the last note.
 */
#include "reports/TShortcutsPDFs.h"

namespace {
const QString kArial = QStringLiteral("Arial");
const QString kArialBold = QStringLiteral("Arial-Bold");
} // namespace

// The static list is built once, on the first call, and every caller gets a reference to that same
// list. In each inner list the first text is the heading and the rest are its lines.
const QList<QStringList>& TShortcutsPDFs::Notes() {
    // Line breaks are fixed: each text is one printed line.
    static const QList<QStringList> notes{
        {QStringLiteral("<B>Slideshow Mode</B>"),
         QStringLiteral(
             "While the Slideshow Mode is active, the <+> and <-> keys on the far right of the keyboard "
             "(number pad) can be used to increase or decrease the"),
         QStringLiteral(
             "Slideshow static time with 500 ms per key-press.  The updated time will also be displayed "
             "on the Application Settings tab and can be saved."),
         QStringLiteral("While the Slideshow Mode is active, you can fade to the next image immediately by "
                        "selecting any of the following keys:"),
         QStringLiteral("<ENTER>, <DOWN ARROW>, <RIGHT ARROW> or <PAGE DOWN>.")},
        {QStringLiteral("<B>Mouse-wheel</B>"),
         QStringLiteral(
             "The mouse-wheel can be used to scroll through the images while in Image Viewing Mode or "
             "Thumbnail Mode.  The arrow keys, <PAGE UP> key,"),
         QStringLiteral(
             "<PAGE DOWN> key and the mouse-wheel can also be used to scroll through the monthly stats "
             "while viewing it on-screen (View Stats button)."),
         QStringLiteral(
             "Scroll forward (up) => previous image/month, scroll backwards (down) => next image/month.")},
        {QStringLiteral("<B><ESCAPE> or <F5> key</B>"),
         QStringLiteral(
             "The <ESCAPE> or <F5> key is used to navigate back to a previous state.  While viewing "
             "images it will close the images and restore Normal Mode."),
         QStringLiteral(
             "When the Title/Award box or Photo Properties window is displayed and the <ESCAPE> or "
             "<F5> key is selected, the Title/Award box or Photo"),
         QStringLiteral(
             "Properties box will be hidden and if the <ESCAPE> or <F5> key is selected again, it will "
             "return the application to Normal Mode.  If the"),
         QStringLiteral(
             "<ESCAPE> or <F5> key is selected while thumbnails are being drawn the drawing process will "
             "stop.  If a thumbnail is double-clicked to display"),
         QStringLiteral(
             "full-screen, the <ESCAPE> or <F5> key can be used to close the full-screen image and "
             "return to the thumbnails.  While an image is displayed"),
         QStringLiteral(
             "in Image Viewing Mode you can also double-click anywhere on or next to the displayed image "
             "to close it and to return to Normal Mode.")},
        {QStringLiteral("<B>Pause/Break key</B>"),
         QStringLiteral(
             "The Pause/Break key can be used to display the captured Pause/Break message, regardless "
             "of the current mode.  If no Pause/Break message is"),
         QStringLiteral("captured, a <Blank> screen will be displayed.")},
        {QStringLiteral("<B>Presentation Mode</B>"),
         QStringLiteral(
             "When using a Presentation Remote, set it to PC/Windows mode.  The Backward and Forward "
             "buttons on the remote will simulate the <Page Up>"),
         QStringLiteral("and <Page Down> keyboard actions.  If the remote has a Blank Screen button it will "
                        "simulate the \"B\" key on the keyboard and if it has a"),
         QStringLiteral(
             "Slideshow Start / Stop button it will simulate the <F5> and <ESCAPE> keys.  Please refer "
             "to the table and additional information above for more"),
         QStringLiteral("information regarding the various keyboard shortcuts.")},
    };
    return notes;
}

void TShortcutsPDFs::SetupPage(const QString& logo, const QString& clubName) {
    // The table's caption starts 15 above the cursor; it must stay clear of the second header line.
    StartReport({QStringLiteral("Shortcuts"),
                 31,
                 41,
                 35,
                 35,
                 logo,
                 50,
                 370,
                 {{clubName, 0, 17}, {QStringLiteral("Arvelle - Shortcuts"), 20, 12}},
                 55});
}

// Cells are written left to right, and each WriteCell returns the x where the next cell starts.
// Every cell gets the same fixed height, so the returned top - height is where the next row
// begins.
double TShortcutsPDFs::WriteRow(const QStringList& texts, const QList<double>& widths,
                                const QList<int>& hAligns, double top, double height, double fontSize,
                                PdfColour text, PdfColour fill) {
    // A row that does not fit moves to the next page as a whole rather than being split.
    if (top - height < FBottomMargin) {
        NewPage();
        top = PageTop();
        // FVertPos is kept in step with the new page's top.
        FVertPos = top;
    }
    double x = FLeftMargin;
    // QList::value gives 0 for an index past the end, so a text with no matching width or
    // alignment gets 0 for both.
    for (qsizetype c = 0; c < texts.size(); ++c)
        x = WriteCell(kArial, kArialBold, texts[c], text, fill, 1, hAligns.value(c), height, widths.value(c),
                      top, x, 3, 0.5, true, fontSize);
    return top - height;
}

void TShortcutsPDFs::AddShortCutsTable(const QList<std::pair<QString, QString>>& hotkeyCategories) {
    const double textWidth = PageWidth() - FLeftMargin - FRightMargin;
    // The key column is fixed at 75 and the three mode columns share the rest equally. With
    // textWidth 520, each mode column is (520 - 75) / 3 ≈ 148.3.
    const double modeWidth = (textWidth - 75) / 3;
    FColCaps = {QStringLiteral("Key"), QStringLiteral("Image Viewing Mode"), QStringLiteral("Thumbnail Mode"),
                QStringLiteral("Blank Screen / Test Pattern")};
    FColWidths = {75, modeWidth, modeWidth, modeWidth};

    // The cursor rises 15 for the caption. The caption reports its bottom through bottom, and the
    // header row starts there.
    FVertPos += 15;
    double bottom = 0;
    WriteCell(kArial, kArialBold, QStringLiteral("Active Shortcut Keys while in the following modes:"),
              PdfColours::Black, PdfColours::White, 0, 0, 18, 400, FVertPos, FLeftMargin, 3, 0, false, 10,
              &bottom);

    // The captions are wrapped in bold markup and written white on grey. They use alignment 1,
    // like the key column, while the mode texts use 0.
    QStringList header;
    for (const QString& caption : FColCaps)
        header.append(QStringLiteral("<B>") + caption + QStringLiteral("</B>"));
    double pos =
        WriteRow(header, FColWidths, {1, 1, 1, 1}, bottom, 16, 9, PdfColours::White, PdfColours::HeaderGrey);
    for (const ViewerSheetRow& row : ViewerShortcutRows(hotkeyCategories))
        pos = WriteRow({row.key, row.image, row.thumbs, row.blank}, FColWidths, {1, 0, 0, 0}, pos, 14, 8,
                       PdfColours::Black, PdfColours::White);
    FColCaps.clear();
    FColWidths.clear();
    // The table's bottom is left in FCellBottom after the column arrays are cleared.
    FCellBottom = pos;

    // The notes start 7 points below the table.
    double top = pos - 7;
    bool first = true;
    for (const QStringList& note : Notes()) {
        for (qsizetype i = 0; i < note.size(); ++i) {
            // Each heading after the first gets 5 extra points above it, which separates the notes
            // visually.
            if (i == 0 && !first)
                top -= 5;
            double cellBottom = 0;
            // Each line is given a 13-point cell. The next line starts at the bottom that
            // WriteCell reports, not at a fixed offset.
            WriteCell(kArial, kArialBold, note[i], PdfColours::Black, PdfColours::White, 1, 0, 13, textWidth,
                      top, FLeftMargin, 3, 0, false, 8, &cellBottom);
            top = cellBottom;
        }
        first = false;
    }
    // The cursor is left below the last note line.
    FVertPos = top;
}
