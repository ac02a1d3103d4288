#pragma once

#include "admin/CategoryEditing.h"
#include "core/AppContext.h"
#include "core/LoadDataSets.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"

#include <gtest/gtest.h>

// A work folder whose seven tables were created as on a first start, in their initial orders, with the
// start-up messages forgotten.
struct AdminApp : TestApp {
    AdminApp() {
        ui.Answer(MsgButton::Ok);
        EXPECT_EQ(LoadDataSets(*ctx), LoadDataSetsResult::Ready);
        SaveMainTables(*ctx);
        ctx->db.categories.SetOrder(QStringLiteral("CatName"), SortDirection::Ascending);
        ctx->db.subjects.SetOrder(QStringLiteral("CompDate"), SortDirection::Descending);
        ui.shown.clear();
        ui.answers.clear();
    }

    // A category added as the dialog would accept it.
    void AddCategory(const QString& name, const QString& folder, const QString& ind, const QString& hotkey,
                     int max = 4) {
        CategoryForm f = NewCategoryForm(*ctx);
        f.catName = name;
        f.desc = name + QStringLiteral(" images");
        f.folder = folder;
        f.entryInd = ind;
        f.hotkey = hotkey;
        f.maxComp = QString::number(max);
        ASSERT_TRUE(CheckCategoryForm(ctx->db.categories, f).Ok())
            << CheckCategoryForm(ctx->db.categories, f).message.toStdString();
        ASSERT_TRUE(AppendCategory(*ctx, f));
    }

    void AddEntry(const QDate& month, const QString& category, const QString& file) {
        SeedEntry(ctx->db.entries, {.file = file,
                                    .month = month,
                                    .category = category,
                                    .title = QStringLiteral("A title"),
                                    .dir = Path(QStringLiteral("Categories/x/"))});
        ctx->db.entries.Save(TablePath(*ctx, TableId::Entries));
    }
};

// A dialog stand-in: applies the user's edits, then presses OK the way the dialog does (the checks run,
// their message is shown, the dialog stays open); a refused form is then cancelled.
inline CategoryDialog CategoryDialogTyping(AppContext& ctx, std::function<void(CategoryForm&)> typing,
                                           CategoryForm* opened = nullptr) {
    return [&ctx, typing, opened](CategoryForm& form) {
        if (opened)
            *opened = form;
        typing(form);
        return ValidateCategoryForm(ctx, form) == CategoryField::None;
    };
}
