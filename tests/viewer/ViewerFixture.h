/*
 * Builds a one-month club database with one member, four categories and a subject, then drives a
 * FullScreenViewer by key names and reads back what it did. RecordingHost and RecordingOverlays
 * implement the viewer's host and overlay interfaces by storing each call in public fields, so a
 * test can inspect them after pressing keys. ViewerMonth owns the app, the context, both recorders
 * and the viewer. Viewer() saves the tables and applies the date filter only when it first creates
 * the viewer, so entries are added before that call. Keys, OnScreen and AtCursor dereference
 * viewer, so Viewer() or Open() must come first.
 */
#pragma once

#include "core/ListFilters.h"
#include "core/LoadDataSets.h"
#include "core/TablePaths.h"
#include "db/TableWalk.h"
#include "support/ClubSeed.h"
#include "support/QtPrinters.h"
#include "support/TempWorkFolder.h"
#include "viewer/FullScreenViewer.h"
#include "viewer/ViewerHost.h"
#include "viewer/ViewerKeyNames.h"
#include "viewer/ViewerOverlays.h"

#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <gtest/gtest.h>

// Records what the viewer asks of the main window.
struct RecordingHost : ViewerHost {
    void SetControlsEnabled(bool enabled) override { controlsEnabled = enabled; }
    void SetCountLabel(const QString& text) override { count = text; }
    void SetKeyPreview(bool on) override { keyPreview = on; }
    void ShowEntriesPage() override { ++entriesPageShown; }
    QList<QRect> Displays() const override { return displays; }
    int MainWindowDisplay() const override { return mainDisplay; }
    // Only the bounds are kept; the second parameter is ignored.
    void OpenViewerWindow(const QRect& b, bool) override {
        windowOpen = true;
        bounds = b;
    }
    void CloseViewerWindow() override { windowOpen = false; }
    void CalculateWinners() override { ++winners; }
    // Stores the key as QKeySequence text, so Qt::Key_Return is recorded as "Return" and a digit
    // key as its digit.
    void ThumbsKey(int key) override { thumbKeys << QKeySequence(key).toString(); }
    // A wheel step is recorded as "wheel" followed by its delta, so it can be told apart from
    // keys.
    void ThumbsWheel(int delta) override { thumbKeys << QStringLiteral("wheel%1").arg(delta); }

    bool controlsEnabled = true;
    QString count;
    bool keyPreview = false;
    int entriesPageShown = 0;
    // One full-HD display by default; multi-display tests replace the list.
    QList<QRect> displays{QRect(0, 0, 1920, 1080)};
    // Index into displays; a test sets it past the end to model a display that went away.
    int mainDisplay = 0;
    bool windowOpen = false;
    QRect bounds;
    int winners = 0;
    QStringList thumbKeys; // what reached the thumbnail view
};

// Records what would be drawn over the picture.
struct RecordingOverlays : ViewerOverlays {
    void ShowTitle(const QString& text, bool flagged) override {
        // Flagged titles end in "*", e.g. "title:Same*".
        said << QStringLiteral("title:") + text + (flagged ? QStringLiteral("*") : QString());
    }
    void HideTitle() override {}
    void ShowAwardBox(int memberId, int score, const QString& message, const QString& award,
                      const QString& category) override {
        // With an empty message the record joins member id, score, award and category with ':',
        // e.g. "award:1:25::Open" when the award is empty; otherwise only the message is kept.
        said << (message.isEmpty()
                     ? QStringLiteral("award:%1:%2:%3:%4").arg(memberId).arg(score).arg(award, category)
                     : QStringLiteral("award:") + message);
    }
    void ShowBanner(const BannerRequest& b) override {
        // The whole request is kept so tests can check caption, border and auto-close time.
        banner = b;
        said << QStringLiteral("banner:") + b.caption;
    }
    void CloseBanner() override {}
    void ShowScoreWindow(bool shown) override { scoreWindow = shown; }
    void ShowRefusal(const QString& text, bool banner) override {
        // The suffix records whether the refusal went to a banner or to the score window.
        said << QStringLiteral("refused:") + text +
                    (banner ? QStringLiteral(":banner") : QStringLiteral(":window"));
    }

    QStringList said;
    BannerRequest banner;
    bool scoreWindow = false;
};

// March 2026 with categories "Open" (hotkey O), "Set" (S, linked to the subject), "Secret" (X, anonymous)
// and "Bogus" holding the reserved letter B; member 1 Ann Lee rated 1. Pictures come from a stand-in
// source: any existing file gives a small picture, a file holding "bad" none.
struct ViewerMonth {
    // The month used for every entry, the subject and the entry filter.
    static QDate March() { return QDate(2026, 3, 1); }

    // ctx binds to a member of app; app is declared first, so it is built before ctx is
    // initialised.
    ViewerMonth() : ctx(*app.ctx) {
        ClubSeed seed(ctx);
        seed.MainTables();
        // Add writes its picture files into this folder, so it must exist first.
        QDir().mkpath(app.Path("photos"));
        seed.Member({.last = "Lee", .first = "Ann", .entryName = "Ann Lee", .rating = "1"});
        AddCategory("Open", "O", "Anything goes", false, false);
        AddCategory("Set", "S", "The set subject<br>of the month", true, false);
        AddCategory("Secret", "X", "Judged blind", false, true);
        AddCategory("Bogus", "B", "Old file", false, false);
        seed.Subject(March(), "Doors");
        // Titles are off by default so said holds only what a test turns on.
        ctx.settings.TitlesWhenViewing = false;
        // Limits the entry filter to March so the month's collection holds the entries added here.
        ctx.state.entryFilter.month = March();
    }

    void AddCategory(const QString& name, const QString& hotkey, const QString& desc, bool linked,
                     bool anon) {
        // Every category gets the same settings; only name, hotkey, description, subject link and
        // anonymity differ, and ind is the name's first letter.
        ClubSeed(ctx).Category({.name = name,
                                .ind = name.left(1),
                                .max = 2,
                                .hotkey = hotkey,
                                .mustScore = true,
                                .incWebExp = true,
                                .desc = desc,
                                .subjLink = linked,
                                .anonymous = anon});
    }

    // Tests fill this positionally, e.g. {"b.jpg", "Open", {}, {}, {}, {}, 1000, false} to reach
    // onDisk, so the field order matters.
    struct EntryPlan {
        QString file;
        QString category = QStringLiteral("Open");
        std::optional<int> mark = std::nullopt;
        QString title = QString();
        QString flagged = QString();
        QString pos = QString();
        int sizeB = 1000;
        bool onDisk = true;
    };

    qint64 Add(const EntryPlan& p) {
        TableWalk walk(ctx.db.entries);
        const qint64 id =
            ClubSeed(ctx).Entry({.file = p.file,
                                 .month = March(),
                                 .category = p.category,
                                 .title = p.title.isEmpty() ? QFileInfo(p.file).completeBaseName() : p.title,
                                 .dir = Folder(),
                                 .mark = p.mark,
                                 .pos = p.pos,
                                 .flagged = p.flagged,
                                 .sizeB = p.sizeB});
        // With onDisk false only the table row exists, so the viewer meets a missing file. Files
        // written here hold "jpeg" and load as a picture.
        if (p.onDisk) {
            QFile f(Folder() + p.file);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("jpeg");
        }
        return id;
    }

    QString Folder() const { return app.Path("photos/"); }

    // Saves the tables (the viewer saves the entries file after flags and scores) and opens the viewer.
    FullScreenViewer& Viewer() {
        // Created once; later calls return the same viewer, so settings changed afterwards reach
        // it directly.
        if (!viewer) {
            SaveMainTables(ctx);
            ApplyEntryDateFilter(ctx);
            viewer = std::make_unique<FullScreenViewer>(
                ctx, host, overlays, [](const QString& file, const PictureGeometry&) {
                    QFile f(file);
                    if (!f.open(QIODevice::ReadOnly) || f.readAll() == "bad")
                        return QImage();
                    QImage i(4, 3, QImage::Format_RGB888);
                    i.fill(Qt::gray);
                    return i;
                });
        }
        return *viewer;
    }

    // Sets the collection, then starts viewing it. The default collection is the whole month.
    FullScreenViewer& Open(const QString& collection = QStringLiteral("<All (Month)>")) {
        FullScreenViewer& v = Viewer();
        v.SetCollection(collection);
        v.ViewEntries();
        return v;
    }

    // Keys named as the command line names them; each is pressed and released.
    void Keys(const QString& names) {
        // Empty parts are skipped, so an empty string presses nothing.
        for (const QString& n : names.split(' ', Qt::SkipEmptyParts)) {
            const std::optional<NamedViewerKey> k = ParseViewerKeyName(n);
            // On an unknown name the assertion returns from Keys, and the remaining keys are not
            // pressed.
            ASSERT_TRUE(k) << n.toStdString();
            // Wheel names go to MouseWheel with their delta and send no key events.
            if (k->wheel) {
                viewer->MouseWheel(k->wheel);
                continue;
            }
            // Control is pressed before the key and released after it, so the viewer sees Ctrl
            // held during the key.
            if (k->ctrl)
                viewer->ScreenKeyDown(Qt::Key_Control);
            viewer->ScreenKeyDown(k->key, k->modifiers);
            viewer->ScreenKeyUp(k->key);
            if (k->ctrl)
                viewer->ScreenKeyUp(Qt::Key_Control);
        }
    }

    QString OnScreen() const {
        const qint64 id = viewer->State().EntryOnScreen;
        // An id of 0 means no entry is on screen, e.g. while a banner waits.
        if (!id)
            return QString();
        TableWalk walk(ctx.db.entries);
        // The filter is cleared so Locate finds the id even when the viewer's filter hides the
        // entry.
        ctx.db.entries.ClearFilter();
        ctx.db.entries.Locate({{"EntryID", id}});
        return ctx.db.entries.AsString("FileName");
    }
    QString AtCursor() const { return viewer->CursorFileName(); }

    // Reads a field of the stored entry row by id, so tests see what the viewer saved.
    Value Stored(qint64 id, const QString& field) const { return StoredEntryValue(ctx, id, field); }

    TestApp app;
    AppContext& ctx;
    RecordingHost host;
    RecordingOverlays overlays;
    std::unique_ptr<FullScreenViewer> viewer;
};
