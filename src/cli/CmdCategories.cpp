// categories, subjects: list them one a line in the lists' initial orders (categories by name, subjects
// newest first). category-add and subject-set run the dialogs' checks and messages, then write and save.
#include "admin/CategoryEditing.h"
#include "admin/SubjectEditing.h"
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliTables.h"
#include "core/AppContext.h"
#include "db/FieldNames.h"

#include <optional>

namespace {
// Joins the cells with tabs. An empty list gives an empty line.
QString Tabbed(const QStringList& cells) {
    return cells.join(QLatin1Char('\t'));
}

// Name, indicator, folder, hotkey, maximum, the five flags and the description as stored.
int RunCategories(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("categories"), arguments);
    args.Positional(0);
    if (!args.Ok())
        return args.Usage();
    if (!OpenCliTables(ctx, QStringLiteral("categories")))
        return CliFailed;
    const Table& c = ctx.db.categories;
    using namespace FieldName;
    // The order of this list sets the output column order: eleven columns per category.
    const QStringList fields{CatName,  EntryInd,  Folder,    Hotkey,    MemCompMax, CompReq,
                             SubjLink, MustScore, IncWebExp, Anonymous, Desc};
    // Prints one line per record, in the table's record order.
    for (int r = 0; r < c.RecordCount(); ++r) {
        QStringList cells;
        for (const QString& f : fields)
            cells << c.GetValue(r, f).AsString();
        CliPrint(Tabbed(cells));
    }
    return CliOk;
}

// The month as YYYY-MM and the subject.
int RunSubjects(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("subjects"), arguments);
    args.Positional(0);
    if (!args.Ok())
        return args.Usage();
    if (!OpenCliTables(ctx, QStringLiteral("subjects")))
        return CliFailed;
    const Table& s = ctx.db.subjects;
    // Each subject's CompDate is printed as year and month only, followed by the subject text
    // after a tab.
    for (int r = 0; r < s.RecordCount(); ++r)
        CliPrint(Tabbed({s.GetValue(r, FieldName::CompDate).AsDate().toString(QStringLiteral("yyyy-MM")),
                         s.GetValue(r, FieldName::Subject).AsString()}));
    return CliOk;
}

// Matches Yes or No in any letter case, such as "YES" or "no". Anything else, including "y" or "
// Yes" with a leading space, gives nullopt.
std::optional<bool> YesNoOption(const QString& text) {
    if (text.compare(QStringLiteral("Yes"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QStringLiteral("No"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

int RunCategoryAdd(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("category-add"), arguments);
    QHash<QString, QString> options;
    // All options are gathered into a hash first, so every missing or malformed option is recorded
    // with Fail before the one usage exit.
    for (const char* name : {"--desc", "--folder", "--ind", "--hotkey", "--max", "--comp-req", "--subj-link",
                             "--must-score", "--web", "--anonymous"}) {
        if (const std::optional<QString> value = args.Option(QString::fromLatin1(name)))
            options.insert(QString::fromLatin1(name), *value);
    }
    // Exactly one positional argument, the category name, is taken.
    const QStringList name = args.Positional(1);
    // These five options are required. Each missing one records its own message.
    for (const char* required : {"--desc", "--folder", "--ind", "--hotkey", "--max"})
        if (!options.contains(QString::fromLatin1(required)))
            args.Fail(QStringLiteral("Missing option: ") + QString::fromLatin1(required));
    // The form exists this early only so the flags table can point at its members. The parsed flag
    // values wait in flagValues, because form is overwritten by NewCategoryForm below.
    CategoryForm form;
    const std::pair<const char*, bool*> flags[] = {{"--comp-req", &form.compReq},
                                                   {"--subj-link", &form.subjLink},
                                                   {"--must-score", &form.mustScore},
                                                   {"--web", &form.incWebExp},
                                                   {"--anonymous", &form.anonymous}};
    // One slot per flag. A slot stays empty when its option was not given, which leaves the new
    // form's own default in place.
    std::optional<bool> flagValues[std::size(flags)];
    for (size_t i = 0; i < std::size(flags); ++i) {
        const QString key = QString::fromLatin1(flags[i].first);
        if (!options.contains(key))
            continue;
        flagValues[i] = YesNoOption(options.value(key));
        if (!flagValues[i])
            args.Fail(key + QStringLiteral(" takes Yes or No."));
    }
    if (!args.Ok())
        return args.Usage();
    if (!OpenCliTables(ctx, QStringLiteral("category-add")))
        return CliFailed;

    // NewCategoryForm replaces every field, so it needs the open tables and must come before the
    // typed values are copied in.
    form = NewCategoryForm(ctx);
    form.catName = name.first();
    form.desc = options.value(QStringLiteral("--desc"));
    form.folder = options.value(QStringLiteral("--folder"));
    form.entryInd = options.value(QStringLiteral("--ind")).toLower(); // the box takes lower case only
    // The hotkey is stored upper-cased. For example, "k" becomes "K".
    form.hotkey = options.value(QStringLiteral("--hotkey")).toUpper();
    form.maxComp = options.value(QStringLiteral("--max"));
    // Only the flags that were given overwrite the defaults. The pointers still refer to this same
    // form object.
    for (size_t i = 0; i < std::size(flags); ++i)
        if (flagValues[i])
            *flags[i].second = *flagValues[i];
    // On a hotkey problem, the hotkeys the form offers are listed so a free one can be chosen.
    const CategoryField problem = ValidateCategoryForm(ctx, form);
    if (problem == CategoryField::Hotkey)
        CliPrint(QStringLiteral("Hotkeys available: ") + form.hotkeys.join(QLatin1Char(' ')));
    if (problem != CategoryField::None)
        return CliFailed;
    return AppendCategory(ctx, form) ? CliOk : CliFailed;
}

// Sets the month's subject: adds it, or changes the text of the month's existing subject.
int RunSubjectSet(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("subject-set"), arguments);
    // Exactly two positional arguments are required: the month and the text.
    const QStringList values = args.Positional(2);
    // The month's range is the form's own check, with its message.
    const std::optional<std::pair<int, int>> month = ParseCliYearMonth(values.value(0));
    // The month is judged only when the positionals were fine. values.value(0) gives an empty
    // string rather than failing when the list is short.
    if (args.Ok() && !month)
        args.Fail(QStringLiteral("Not a month: ") + values.value(0));
    if (!args.Ok())
        return args.Usage();
    if (!OpenCliTables(ctx, QStringLiteral("subject-set")))
        return CliFailed;
    SubjectForm form = NewSubjectForm(ctx);
    // month is present here, because a missing month made args fail and returned above.
    form.year = month->first;
    form.month = month->second;
    form.subject = values[1];
    const QDate date = SubjectFormDate(form);
    // If the month already has a subject, the form switches to editing, so StoreSubject changes
    // that subject instead of adding a second one. An invalid date takes the append path, and
    // validation then reports it.
    if (date.isValid() && SubjectExists(ctx.db.subjects, date)) {
        form.editing = true;
        form.title = QStringLiteral("View/Edit Subject");
    }
    if (ValidateSubjectForm(ctx, form) != SubjectField::None)
        return CliFailed;
    // The subject is written only after validation passes. The result decides the exit code.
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
