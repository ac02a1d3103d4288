/*
 * Checks and carries out the welcome window's "Start a new club" form. CheckNewClubForm validates
 * the club name, each ticked starter category and the first subject, without writing anything. For
 * the category checks it uses a scratch Categories table that it fills one row at a time.
 * StartNewClub repeats these checks, refuses a folder that already holds table files and stores
 * the club name. It then creates and saves every table, appends the ticked categories and ends by
 * adding the subject.
 */
#include "admin/NewClub.h"

#include "admin/CategoryEditing.h"
#include "admin/CategoryForm.h"
#include "admin/SubjectEditing.h"
#include "admin/SubjectForm.h"
#include "core/AppContext.h"
#include "core/CreateTables.h"
#include "core/FirstStart.h"
#include "core/LoadDataSets.h"
#include "core/SettingsFile.h"
#include "db/FieldNames.h"
#include "db/Table.h"
#include "db/TableDefs.h"
#include "db/TableError.h"

namespace {
// The prefix of this file's log lines.
const QString kOp = QStringLiteral("StartNewClub - ");

// The trimmed category name fills the name, description and folder. The indicator is stored in
// lower case and the hotkey in upper case. `hotkeys` lists those already in `above`, so each
// category is checked against the ones added before it.
CategoryForm CategoryFormOf(const StarterCategory& c, const Table& above) {
    CategoryForm form;
    form.title = QStringLiteral("Add Category");
    form.catName = c.name.trimmed();
    form.desc = c.name.trimmed();
    form.folder = c.name.trimmed();
    form.entryInd = c.indicator.trimmed().toLower();
    form.hotkey = c.hotkey.trimmed().toUpper();
    form.maxComp = QStringLiteral("3");
    form.subjLink = c.subjLink;
    form.mustScore = true;
    form.incWebExp = true;
    form.hotkeys = HotkeyList(above);
    return form;
}

// The row the checks of the next category compare against (every required field filled).
void AddRow(Table& t, const CategoryForm& f) {
    // Besides the name, folder, indicator and hotkey, the row gets a MemCompMax of 3 and "No" in
    // each flag field, so the checks of the next category find a complete row.
    const QString no = QStringLiteral("No");
    t.Append();
    t.SetValue(FieldName::CatName, f.catName);
    t.SetValue(FieldName::Desc, f.desc);
    t.SetValue(FieldName::Folder, f.folder);
    t.SetValue(FieldName::EntryInd, f.entryInd);
    t.SetValue(FieldName::Hotkey, f.hotkey);
    t.SetValue(FieldName::MemCompMax, 3);
    for (const QString& field : {FieldName::CompReq, FieldName::SubjLink, FieldName::MustScore,
                                 FieldName::IncWebExp, FieldName::Anonymous})
        t.SetValue(field, no);
    t.Post();
}
} // namespace

NewClubForm NewClubFormFor(const AppContext& ctx) {
    NewClubForm form;
    form.month = EntriesPageMonth(ctx);
    // Five starter rows: Creative is unticked, and only "Set Subject" is linked to the set
    // subject.
    form.categories = {
        {true, QStringLiteral("Open"), QStringLiteral("o"), QStringLiteral("O"), false},
        {true, QStringLiteral("Nature"), QStringLiteral("n"), QStringLiteral("N"), false},
        {true, QStringLiteral("Monochrome"), QStringLiteral("m"), QStringLiteral("M"), false},
        {true, QStringLiteral("Set Subject"), QStringLiteral("s"), QStringLiteral("S"), true},
        {false, QStringLiteral("Creative"), QStringLiteral("c"), QStringLiteral("C"), false},
    };
    return form;
}

QString CheckNewClubForm(const NewClubForm& form) {
    const QString name = form.clubName.trimmed();
    if (name.isEmpty())
        return QStringLiteral("Please capture the Club's Name.");
    if (name.size() > kClubNameMaxLength)
        return QStringLiteral("The Club's Name may not be longer than %1 characters.")
            .arg(kClubNameMaxLength);
    // The scratch table is defined in memory only and is never saved. Ticked categories are added
    // to it in form order, so the second of two ticked categories is checked with the first
    // already in it.
    Table above(TableName(TableId::Categories));
    above.Define(TableFields(TableId::Categories));
    int ticked = 0;
    for (const StarterCategory& c : form.categories) {
        if (!c.use)
            continue;
        ++ticked;
        const CategoryForm f = CategoryFormOf(c, above);
        const CategoryProblem problem = CheckCategoryForm(above, f);
        if (!problem.Ok())
            return QStringLiteral("Category \"") + c.name.trimmed() + QStringLiteral("\": ") +
                   problem.message;
        try {
            AddRow(above, f);
        } catch (const TableError& e) {
            return QStringLiteral("Category \"") + c.name.trimmed() + QStringLiteral("\": ") + e.Message();
        }
    }
    // The category checks run before the month and subject checks, so a category failure is
    // reported first even when the subject is empty too.
    if (ticked == 0)
        return QStringLiteral("Please tick at least one Category to start with.");
    if (!form.month.isValid())
        return QStringLiteral(
            "Unable to encode date using the selected values - please verify and try again.");
    if (form.subject.trimmed().isEmpty())
        return QStringLiteral("Please capture the Subject for ") +
               form.month.toString(QStringLiteral("MMM yyyy")) + QLatin1Char('.');
    // The length limit applies to the trimmed subject.
    if (form.subject.trimmed().size() > kSubjectMaxLength)
        return QStringLiteral("The Subject may not be longer than %1 characters.").arg(kSubjectMaxLength);
    return {};
}

bool StartNewClub(AppContext& ctx, const NewClubForm& form) {
    // The same checks as the form's OK button, so nothing is written for a form that would be
    // refused.
    const QString problem = CheckNewClubForm(form);
    if (!problem.isEmpty()) {
        ctx.ui.ShowMessage(problem);
        return false;
    }
    // Never over a club: the welcome window comes only where no table file is.
    if (!HoldsNoTableFile(ctx)) {
        const QString text = QStringLiteral("The folder ") + ctx.workFolder +
                             QStringLiteral(" already holds club tables - no new club was started.");
        ctx.ui.ShowError(text);
        ctx.LogError(kOp + text);
        return false;
    }
    RememberSetting(ctx, &Settings::ClubName, form.clubName.trimmed());
    // The loop stops at the first table that cannot be created. The club name set above is kept
    // even then.
    for (TableId id : kAllTables) {
        if (!CreateTableDS(ctx, id))
            return false;
    }
    FixTablePaths(ctx);
    try {
        // Empty files first: a category or subject written below must not be the only table on disk.
        SaveMainTables(ctx);
        // These three tables get their files here, beside the main tables, so that every table
        // exists on disk before any category or subject is written.
        for (TableId id : {TableId::Cameras, TableId::Salons, TableId::SalonMembers})
            ctx.db.Get(id).Save(TablePath(ctx, id));
    } catch (const TableError& e) {
        ctx.ui.ShowError(QStringLiteral("Unable to create the new club's tables: ") + e.Message());
        ctx.LogError(kOp + e.Message());
        return false;
    }
    for (const StarterCategory& c : form.categories) {
        // Each category is built against the live categories table, so its hotkey list includes
        // the categories appended just before it. The first failure stops the start.
        if (c.use && !AppendCategory(ctx, CategoryFormOf(c, ctx.db.categories)))
            return false;
    }
    SubjectForm subject;
    subject.title = QStringLiteral("Add Subject");
    subject.month = form.month.month();
    subject.year = form.month.year();
    subject.subject = form.subject;
    // The outcome of adding the subject is the outcome of the whole start.
    return AppendSubject(ctx, subject);
}
