/*
 * Provides MemberApp, a test work folder whose members, entries, cameras and salon-members tables
 * are created empty and saved before any test runs. Members are ordered by last name and then
 * first name. Helpers seed and save rows, select a member, and read one stored field across the
 * whole list. They also build a scripted member dialog that runs the real dialog checks once. The
 * fixture can write a small JPEG image into the work folder.
 */
#pragma once

#include "admin/MemberChecks.h"
#include "admin/MemberRecords.h"
#include "core/CreateTables.h"
#include "db/TableWalk.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"

#include <QImage>
#include <gtest/gtest.h>

// A work folder whose members, entries, cameras and salon-members tables exist on disk.
struct MemberApp : TestApp {
    MemberApp() {
        for (TableId id : {TableId::Members, TableId::Entries, TableId::Cameras, TableId::SalonMembers}) {
            // Each table is saved right after it is created, so tests that load the file from disk
            // find it even before anything is added.
            EXPECT_TRUE(CreateTableDS(*ctx, id));
            ctx->db.Get(id).Save(TablePath(*ctx, id));
        }
        ctx->db.members.SetOrder(QStringLiteral("LastName;FirstName"), SortDirection::Ascending);
    }

    qint64 AddRow(const QString& last, const QString& first, const QString& rating = QStringLiteral("3"),
                  bool paid = true, qint64 siteId = 0) {
        // Every seeded member's fee expires on 31 December 2025, which is the date the
        // apply-to-filtered tests expect untouched members to keep.
        const qint64 id = SeedMember(ctx->db.members, {.last = last,
                                                       .first = first,
                                                       .rating = rating,
                                                       .paid = paid,
                                                       .siteId = siteId,
                                                       .feeExpires = QDate(2025, 12, 31)});
        ctx->db.members.Save(TablePath(*ctx, TableId::Members));
        return id;
    }

    // A failed ASSERT here only leaves this helper; the calling test goes on, marked as failed.
    void SelectMember(qint64 id) { ASSERT_TRUE(ctx->db.members.Locate({{"MemberID", id}})); }

    // A stored member field, found in the whole list.
    Value Stored(qint64 id, const QString& field) {
        Table& m = ctx->db.members;
        TableWalk walk(m);
        m.ClearFilter();
        for (int i = 0; i < m.RecordCount(); ++i) {
            if (m.GetValue(i, "MemberID").AsInt() == id)
                return m.GetValue(i, field);
        }
        return {};
    }

    // A dialog that "types" the given values and presses OK once: its values when the checks pass.
    MemberDialogRunner Dialog(std::function<void(MemberValues&)> edit) {
        return [this, edit](const MemberDialogSession& s) -> std::optional<MemberValues> {
            MemberValues v = s.values;
            edit(v);
            // A refused check gives nullopt, so the caller treats it like a cancelled dialog. The
            // dialog is only tried once.
            if (!CheckMemberDialog(*ctx, s, v).accepted)
                return std::nullopt;
            return v;
        };
    }

    void AddEntry(qint64 memberId, const QString& dir, const QString& file) {
        SeedEntry(ctx->db.entries, {.member = memberId, .file = file, .dir = dir});
        ctx->db.entries.Save(TablePath(*ctx, TableId::Entries));
    }

    QString MakeImage(const QString& name) {
        const QString path = Path(name);
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        // Writes an 8 by 8 red JPEG into the work folder and returns its path for tests that need
        // a real image file.
        EXPECT_TRUE(img.save(path, "JPG"));
        return path;
    }
};
