#pragma once

#include <QString>
#include <QStringList>

class AppContext;

// What the winners calculation asks the viewer to show.
enum class WinnerSelection {
    Winners,     // "<Winners>": the entries of the current filter holding position 1, 2 or 3
    AllFiltered, // "<All (Filtered)>": the current filtered set (a battle for positions)
};

// The viewer as the winners calculation sees it: the battle and winner displays of the thumbnail view.
// The thumbnail view implements it; until then ReportingWinnerDisplay tells the user what it would show.
class WinnerDisplay {
public:
    virtual ~WinnerDisplay() = default;

    // The viewer is open in thumbnail or image mode.
    virtual bool ViewerOpen() const = 0;
    // Additional (non-competition) images are on screen: the entries table is then not saved.
    virtual bool AdditionalImagesShown() const { return false; }
    // Opens the thumbnail view (closing it first when open) on the selection of the entries table as it is
    // filtered and ordered now, with the caption in its control panel.
    virtual void Show(AppContext& ctx, WinnerSelection selection, const QString& caption) = 0;
    // Switches the main window to its "Competition Entries" page.
    virtual void ShowEntriesPage() {}
};

// The display names of the selections.
QString WinnerSelectionName(WinnerSelection selection);

// The lines describing the entries a selection would show, in the order shown: "• " then, for winners,
// "Position 1: ", the entry's id, its title in quotes, "Score: " and "Votes: ". Empty when no entry
// qualifies. The entries table's view is left as it was.
QStringList WinnerDisplayLines(AppContext& ctx, WinnerSelection selection);

// Reports what the thumbnail view would show through the Ui port: a report box titled with the selection,
// headed by the caption, one line per entry; "No Winners found" when the winners selection is empty.
class ReportingWinnerDisplay : public WinnerDisplay {
public:
    bool ViewerOpen() const override { return viewerOpen; }
    void Show(AppContext& ctx, WinnerSelection selection, const QString& caption) override;

    bool viewerOpen = false;
    // The last display asked for.
    int shown = 0;
    WinnerSelection lastSelection = WinnerSelection::Winners;
    QString lastCaption;
    QStringList lastLines;
};
