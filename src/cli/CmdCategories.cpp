// categories, subjects: list them one a line in the lists' initial orders (categories by name, subjects
// newest first). category-add and subject-set run the dialogs' checks and messages, then write and save.
#include "admin/CategoryEditing.h"
#include "admin/SubjectEditing.h"
#include "cli/CliCommand.h"
#include "core/AppContext.h"
#include "db/LoadDataSets.h"

#include <QRegularExpression>

#include <optional>

namespace {
// Loads the tables as start-up does and puts both lists in their initial orders. False when the tables
// could not be had (the user declined their creation, or saving them failed).
bool LoadTables(AppContext& ctx, const QString& command) {
    if (LoadDataSets(ctx) == LoadDataSetsResult::Quit)
        return false;
    try {
        SaveMainTables(ctx);
    } catch (const TableError& e) {
        CliPrint(e.Message());
        ctx.LogError(command + QStringLiteral(" - ") + e.Message());
        return false;
    }
    if (ctx.db.categories.IsDefined())
        ctx.db.categories.SetOrder(QStringLiteral("CatName"), SortDirection::Ascending);
    if (ctx.db.subjects.IsDefined())
        ctx.db.subjects.SetOrder(QStringLiteral("CompDate"), SortDirection::Descending);
    return true;
}

QString Tabbed(const QStringList& cells) {
    return cells.join(QLatin1Char('\t'));
}

// Name, indicator, folder, hotkey, maximum, the five flags and the description as stored.
int RunCategories(AppContext& ctx, const QStringList& args) {
    if (!args.isEmpty())
        return CliUsage;
    if (!LoadTables(ctx, QStringLiteral("categories")))
        return CliFailed;
    const Table& c = ctx.db.categories;
    const QStringList fields{"CatName",  "EntryInd",  "Folder",    "Hotkey",    "MemCompMax", "CompReq",
                             "SubjLink", "MustScore", "IncWebExp", "Anonymous", "Desc"};
    for (int r = 0; r < c.RecordCount(); ++r) {
        QStringList cells;
        for (const QString& f : fields)
            cells << c.GetValue(r, f).AsString();
        CliPrint(Tabbed(cells));
    }
    return CliOk;
}

// The month as YYYY-MM and the subject.
int RunSubjects(AppContext& ctx, const QStringList& args) {
    if (!args.isEmpty())
        return CliUsage;
    if (!LoadTables(ctx, QStringLiteral("subjects")))
        return CliFailed;
    const Table& s = ctx.db.subjects;
    for (int r = 0; r < s.RecordCount(); ++r)
        CliPrint(
            Tabbed({s.GetValue(r, QStringLiteral("CompDate")).AsDate().toString(QStringLiteral("yyyy-MM")),
                    s.GetValue(r, QStringLiteral("Subject")).AsString()}));
    return CliOk;
}

std::optional<bool> YesNoOption(const QString& text) {
    if (text.compare(QStringLiteral("Yes"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QStringLiteral("No"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

int RunCategoryAdd(AppContext& ctx, const QStringList& args) {
    if (args.isEmpty() || args.first().startsWith(QStringLiteral("--")))
        return CliUsage;
    QHash<QString, QString> options;
    for (int i = 1; i < args.size(); i += 2) {
        static const QStringList known{"--desc", "--folder",   "--ind",       "--hotkey",
                                       "--max",  "--comp-req", "--subj-link", "--must-score",
                                       "--web",  "--anonymous"};
        if (!known.contains(args[i]) || i + 1 >= args.size() || options.contains(args[i]))
            return CliUsage;
        options.insert(args[i], args[i + 1]);
    }
    for (const char* required : {"--desc", "--folder", "--ind", "--hotkey", "--max"})
        if (!options.contains(QString::fromLatin1(required)))
            return CliUsage;
    if (!LoadTables(ctx, QStringLiteral("category-add")))
        return CliFailed;

    CategoryForm form = NewCategoryForm(ctx);
    form.catName = args.first();
    form.desc = options.value(QStringLiteral("--desc"));
    form.folder = options.value(QStringLiteral("--folder"));
    form.entryInd = options.value(QStringLiteral("--ind")).toLower(); // the box takes lower case only
    form.hotkey = options.value(QStringLiteral("--hotkey")).toUpper();
    form.maxComp = options.value(QStringLiteral("--max"));
    const std::pair<const char*, bool*> flags[] = {{"--comp-req", &form.compReq},
                                                   {"--subj-link", &form.subjLink},
                                                   {"--must-score", &form.mustScore},
                                                   {"--web", &form.incWebExp},
                                                   {"--anonymous", &form.anonymous}};
    for (const auto& [name, flag] : flags) {
        const QString key = QString::fromLatin1(name);
        if (!options.contains(key))
            continue;
        const std::optional<bool> value = YesNoOption(options.value(key));
        if (!value)
            return CliUsage;
        *flag = *value;
    }
    const CategoryField problem = ValidateCategoryForm(ctx, form);
    if (problem == CategoryField::Hotkey)
        CliPrint(QStringLiteral("Hotkeys available: ") + form.hotkeys.join(QLatin1Char(' ')));
    if (problem != CategoryField::None)
        return CliFailed;
    return AppendCategory(ctx, form) ? CliOk : CliFailed;
}

// Sets the month's subject: adds it, or changes the text of the month's existing subject.
int RunSubjectSet(AppContext& ctx, const QStringList& args) {
    static const QRegularExpression monthPattern(QStringLiteral("^(\\d{4})-(\\d{1,2})$"));
    if (args.size() != 2)
        return CliUsage;
    const QRegularExpressionMatch m = monthPattern.match(args[0]);
    if (!m.hasMatch())
        return CliUsage;
    if (!LoadTables(ctx, QStringLiteral("subject-set")))
        return CliFailed;
    SubjectForm form = NewSubjectForm(ctx);
    form.year = m.captured(1).toInt();
    form.month = m.captured(2).toInt();
    form.subject = args[1];
    const QDate date = SubjectFormDate(form);
    if (date.isValid() && SubjectExists(ctx.db.subjects, date)) {
        form.editing = true;
        form.title = QStringLiteral("View/Edit Subject");
    }
    if (ValidateSubjectForm(ctx, form) != SubjectField::None)
        return CliFailed;
    const bool ok = form.editing ? StoreSubject(ctx, form) : AppendSubject(ctx, form);
    return ok ? CliOk : CliFailed;
}

const CliRegistrar categoriesReg{
    {QStringLiteral("categories"), QStringLiteral("categories"), &RunCategories}};
const CliRegistrar subjectsReg{{QStringLiteral("subjects"), QStringLiteral("subjects"), &RunSubjects}};
const CliRegistrar categoryAddReg{
    {QStringLiteral("category-add"),
     QStringLiteral("category-add NAME --desc TEXT --folder F --ind I --hotkey K --max N [--comp-req Yes|No] "
                    "[--subj-link Yes|No] [--must-score Yes|No] [--web Yes|No] [--anonymous Yes|No]"),
     &RunCategoryAdd}};
const CliRegistrar subjectSetReg{
    {QStringLiteral("subject-set"), QStringLiteral("subject-set YYYY-MM TEXT"), &RunSubjectSet}};
} // namespace
