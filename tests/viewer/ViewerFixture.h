#pragma once

#include "db/CreateTables.h"
#include "db/ListFilters.h"
#include "db/LoadDataSets.h"
#include "db/TablePaths.h"
#include "db/TableWalk.h"
#include "support/TempWorkFolder.h"
#include "viewer/FullScreenViewer.h"
#include "viewer/ViewerHost.h"
#include "viewer/ViewerKeyNames.h"
#include "viewer/ViewerOverlays.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// Records what the viewer asks of the main window.
struct RecordingHost : ViewerHost {
    void SetControlsEnabled(bool enabled) override { controlsEnabled = enabled; }
    void SetCountLabel(const QString& text) override { count = text; }
    void SetKeyPreview(bool on) override { keyPreview = on; }
    void ShowEntriesPage() override { ++entriesPageShown; }
    QList<QRect> Displays() const override { return displays; }
    int MainWindowDisplay() const override { return mainDisplay; }
    void OpenViewerWindow(const QRect& b, bool) override {
        windowOpen = true;
        bounds = b;
    }
    void CloseViewerWindow() override { windowOpen = false; }
    void CalculateWinners() override { ++winners; }

    bool controlsEnabled = true;
    QString count;
    bool keyPreview = false;
    int entriesPageShown = 0;
    QList<QRect> displays{QRect(0, 0, 1920, 1080)};
    int mainDisplay = 0;
    bool windowOpen = false;
    QRect bounds;
    int winners = 0;
};

// Records what would be drawn over the picture.
struct RecordingOverlays : ViewerOverlays {
    void ShowTitle(const QString& text, bool flagged) override {
        said << QStringLiteral("title:") + text + (flagged ? QStringLiteral("*") : QString());
    }
    void HideTitle() override {}
    void ShowAwardBox(int memberId, int score, const QString& message, const QString& award,
                      const QString& category) override {
        said << (message.isEmpty()
                     ? QStringLiteral("award:%1:%2:%3:%4").arg(memberId).arg(score).arg(award, category)
                     : QStringLiteral("award:") + message);
    }
    void ShowBanner(const BannerRequest& b) override {
        banner = b;
        said << QStringLiteral("banner:") + b.caption;
    }
    void CloseBanner() override {}
    void ShowScoreWindow(bool shown) override { scoreWindow = shown; }

    QStringList said;
    BannerRequest banner;
    bool scoreWindow = false;
};

// March 2026 with categories "Open" (hotkey O), "Set" (S, linked to the subject), "Secret" (X, anonymous)
// and "Bogus" holding the reserved letter B; member 1 Ann Lee rated 1. Pictures come from a stand-in
// source: any existing file gives a small picture, a file holding "bad" none.
struct ViewerMonth {
    static QDate March() { return QDate(2026, 3, 1); }

    ViewerMonth() : ctx(*app.ctx) {
        EXPECT_TRUE(CreateMembersDS(ctx) && CreateEntriesDS(ctx) && CreateSubjectDS(ctx) &&
                    CreateCategoriesDS(ctx));
        QDir().mkpath(app.Path("photos"));
        Table& mem = ctx.db.members;
        mem.Append();
        mem.SetValue("LastName", "Lee");
        mem.SetValue("FirstName", "Ann");
        mem.SetValue("EntryName", "Ann Lee");
        mem.SetValue("Rating", "1");
        mem.SetValue("MembershipPD", "Yes");
        mem.SetValue("Committee", "No");
        mem.Post();
        AddCategory("Open", "O", "Anything goes", false, false);
        AddCategory("Set", "S", "The set subject<br>of the month", true, false);
        AddCategory("Secret", "X", "Judged blind", false, true);
        AddCategory("Bogus", "B", "Old file", false, false);
        Table& s = ctx.db.subjects;
        s.Append();
        s.SetValue("CompDate", March());
        s.SetValue("Subject", "Doors");
        s.Post();
        ctx.settings.TitlesWhenViewing = false;
        ctx.state.entryFilter.month = March();
    }

    void AddCategory(const QString& name, const QString& hotkey, const QString& desc, bool linked,
                     bool anon) {
        Table& c = ctx.db.categories;
        c.Append();
        c.SetValue("CatName", name);
        c.SetValue("Desc", desc);
        c.SetValue("Folder", name);
        c.SetValue("EntryInd", name.left(1));
        c.SetValue("Hotkey", hotkey);
        c.SetValue("MemCompMax", 2);
        c.SetValue("CompReq", "No");
        c.SetValue("SubjLink", linked ? "Yes" : "No");
        c.SetValue("MustScore", "Yes");
        c.SetValue("IncWebExp", "Yes");
        c.SetValue("Anonymous", anon ? "Yes" : "No");
        c.Post();
    }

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
        Table& e = ctx.db.entries;
        TableWalk walk(e);
        e.Append();
        e.SetValue("MemberID", 1);
        e.SetValue("CompDate", March());
        e.SetValue("FileName", p.file);
        e.SetValue("DirLocation", Folder());
        e.SetValue("Title", p.title.isEmpty() ? QFileInfo(p.file).completeBaseName() : p.title);
        e.SetValue("Category", p.category);
        e.SetValue("SizeB", p.sizeB);
        if (p.mark)
            e.SetValue("Mark", *p.mark);
        e.SetValue("Flagged", p.flagged);
        e.SetValue("MonthPos", p.pos);
        e.Post();
        if (p.onDisk) {
            QFile f(Folder() + p.file);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("jpeg");
        }
        return e.NextKey() - 1;
    }

    QString Folder() const { return app.Path("photos/"); }

    // Saves the tables (the viewer saves the entries file after flags and scores) and opens the viewer.
    FullScreenViewer& Viewer() {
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

    FullScreenViewer& Open(const QString& collection = QStringLiteral("<All (Month)>")) {
        FullScreenViewer& v = Viewer();
        v.SetCollection(collection);
        v.ViewEntries();
        return v;
    }

    // Keys named as the command line names them; each is pressed and released.
    void Keys(const QString& names) {
        for (const QString& n : names.split(' ', Qt::SkipEmptyParts)) {
            const std::optional<NamedViewerKey> k = ParseViewerKeyName(n);
            ASSERT_TRUE(k) << n.toStdString();
            if (k->wheel) {
                viewer->MouseWheel(k->wheel);
                continue;
            }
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
        if (!id)
            return QString();
        TableWalk walk(ctx.db.entries);
        ctx.db.entries.ClearFilter();
        ctx.db.entries.Locate({{"EntryID", id}});
        return ctx.db.entries.AsString("FileName");
    }
    QString AtCursor() const { return viewer->CursorFileName(); }

    Value Stored(qint64 id, const QString& field) const {
        Table t("Entries");
        t.Load(TablePath(ctx, TableId::Entries));
        t.SetFilter(Predicate::Eq("EntryID", id));
        return t.IsEmpty() ? Value() : t.GetValue(field);
    }

    TestApp app;
    AppContext& ctx;
    RecordingHost host;
    RecordingOverlays overlays;
    std::unique_ptr<FullScreenViewer> viewer;
};
