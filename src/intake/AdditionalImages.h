#pragma once

#include <QSet>
#include <QString>

#include <optional>

class AppContext;

// What the "Additional Images" check box asks of the main window.
class AdditionalImagesPage {
public:
    virtual ~AdditionalImagesPage() = default;
    virtual void SetControlsEnabled(bool enabled) { (void)enabled; }
    // Ticks or unticks the box without running its handler.
    virtual void SetChecked(bool checked) { (void)checked; }
    virtual void SetCountLabel(const QString& text) { (void)text; }
    // The viewer's collection selector goes to its first item.
    virtual void ViewerSelectorFirst() {}
    // The four title boxes and the save button's hint: the additional-images values in red, or the
    // normal ones.
    virtual void ShowTitleSettings(bool additional) { (void)additional; }
    // The entries grid shows the table again.
    virtual void Refresh() {}
};

// The "Additional Images" check box: a folder of JPEG images that are no competition entries takes the
// place of the entries in memory, so that the viewer shows them with all its functions; unticking loads
// the real entries from their file again. While the set is shown (`ViewImages`) the entries table refuses
// every save, so nothing of the set can reach the entries file.
class AdditionalImages {
public:
    AdditionalImages(AppContext& ctx, AdditionalImagesPage& page) : ctx_(ctx), page_(page) {}

    // Both directions; does nothing while it runs already (or while it unticks the box itself).
    void chkAdditionalImagesClick(bool checked);

    // The folder pass alone: renames the folder's JPEG files to their normalised names and appends one
    // record per readable image to the entries table, which must hold the set already. Returns the number
    // added. Raises std::exception when the folder as a whole cannot be read.
    int AddFolder(const QString& folder);

private:
    // The paths of the files the entries file names in `folder`; nothing when the file cannot be read.
    std::optional<QSet<QString>> EntryFilesIn(const QString& folder) const;

    void Show();
    void Hide();
    void Finish();

    AppContext& ctx_;
    AdditionalImagesPage& page_;
    bool running_ = false;
};

// "Count: " + the number of records of the entries view.
QString AdditionalImagesCount(const AppContext& ctx);
