/*
 * Builds the page's category and subject grids next to the salons panel and routes their buttons
 * to the shared category and subject editing functions, which receive the page's dialogs as
 * callbacks. Nothing is shown until AttachTables creates the models, which must wait until the
 * tables are loaded. Bind then links each grid to its table both ways: a row picked in the grid
 * moves the table's cursor, and a table change reloads the grid. The syncing flag on each List
 * stops one direction from echoing back into the other. Header clicks change that list's
 * SubjectPageOrder, re-sort the table and redraw the header's arrow and bold title.
 */
#include "ui/main/SubjectsPage.h"
#include "db/FieldNames.h"

#include "admin/CategoryEditing.h"
#include "admin/SubjectEditing.h"
#include "core/AppContext.h"
#include "ui/TableModel.h"
#include "ui/dialogs/TfrmCategories.h"
#include "ui/dialogs/TfrmSubjects.h"
#include "ui/main/SalonsPanel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The grid's model with the primary order column's title in bold.
class OrderedModel : public TableModel {
public:
    // Holds a reference, not a copy, so the bold title follows every later change to the page's
    // order object; that object must outlive the model.
    OrderedModel(Table& table, QList<Column> columns, const SubjectPageOrder& order, QObject* parent)
        : TableModel(table, std::move(columns), parent), order_(order) {}

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Only the column titles' font is replaced; other roles, the row header and out-of-range
        // sections are left to the base model.
        if (orientation == Qt::Horizontal && role == Qt::FontRole && section >= 0 &&
            section < columnCount()) {
            QFont font;
            // The match ignores case, so an order naming "subject" still makes the "Subject"
            // column bold.
            font.setBold(ColumnAt(section).field.compare(order_.primary, Qt::CaseInsensitive) == 0);
            return font;
        }
        return TableModel::headerData(section, orientation, role);
    }

private:
    const SubjectPageOrder& order_;
};

// Read-only grids with one selected row, so the grid's current row always stands for one record;
// the clickable headers drive the list's order.
QTableView* Grid(const QString& name, QWidget* parent) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Records change only through the dialogs, never by typing in a cell.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    // Without this, sectionClicked is not emitted, because the view's own sorting is never turned
    // on.
    grid->horizontalHeader()->setSectionsClickable(true);
    // Only the order column is bold, not every column of the selected row.
    grid->horizontalHeader()->setHighlightSections(false);
    return grid;
}

QPushButton* Button(const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

// The grid above a row of buttons; the trailing stretch keeps the buttons at the left.
QGroupBox* Group(const QString& title, QTableView* grid, const QList<QPushButton*>& buttons) {
    auto* box = new QGroupBox(title);
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons)
        row->addWidget(b);
    row->addStretch();
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(grid);
    layout->addLayout(row);
    return box;
}
} // namespace

SubjectsPage::SubjectsPage(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    grdCategories = Grid(QStringLiteral("grdCategories"), this);
    grdSubjects = Grid(QStringLiteral("grdSubjects"), this);
    salonsPanel = new SalonsPanel(ctx, this);
    // The page exposes the salons grid alongside its own two grids, but the panel owns and drives
    // it.
    grdSalons = salonsPanel->grdSalons;
    btnAddCategory = Button(QStringLiteral("btnAddCategory"), QStringLiteral("Add"));
    btnEditCategory = Button(QStringLiteral("btnEditCategory"), QStringLiteral("View/Edit"));
    btnDeleteCategory = Button(QStringLiteral("btnDeleteCategory"), QStringLiteral("Delete"));
    btnAddSubject = Button(QStringLiteral("btnAddSubject"), QStringLiteral("Add"));
    btnEditSubject = Button(QStringLiteral("btnEditSubject"), QStringLiteral("View/Edit"));
    btnDeleteSubject = Button(QStringLiteral("btnDeleteSubject"), QStringLiteral("Delete"));

    auto* layout = new QGridLayout(this);
    // Categories span both columns of the top row; subjects and salons share the bottom row, and
    // the two rows get equal height.
    layout->addWidget(Group(QStringLiteral("Categories"), grdCategories,
                            {btnAddCategory, btnEditCategory, btnDeleteCategory}),
                      0, 0, 1, 2);
    layout->addWidget(Group(QStringLiteral("Monthly Subjects"), grdSubjects,
                            {btnAddSubject, btnEditSubject, btnDeleteSubject}),
                      1, 0);
    layout->addWidget(salonsPanel, 1, 1);
    layout->setRowStretch(0, 1);
    layout->setRowStretch(1, 1);

    connect(btnAddCategory, &QPushButton::clicked, this, &SubjectsPage::btnAddCategoryClick);
    connect(btnEditCategory, &QPushButton::clicked, this, &SubjectsPage::btnEditCategoryClick);
    // A double-click on a category opens the same edit path as View/Edit.
    connect(grdCategories, &QTableView::doubleClicked, this, &SubjectsPage::btnEditCategoryClick);
    connect(btnDeleteCategory, &QPushButton::clicked, this, &SubjectsPage::btnDeleteCategoryClick);
    connect(btnAddSubject, &QPushButton::clicked, this, &SubjectsPage::btnAddSubjectClick);
    connect(btnEditSubject, &QPushButton::clicked, this, &SubjectsPage::btnEditSubjectClick);
    connect(btnDeleteSubject, &QPushButton::clicked, this, &SubjectsPage::btnDeleteSubjectClick);
}

// The models read the tables at construction, which is why this waits for the tables to load; each
// model is parented to the page.
void SubjectsPage::AttachTables() {
    categories_.table = &ctx_.db.categories;
    categories_.grid = grdCategories;
    categories_.order = &categoryOrder_;
    // Each column is a field, a title and an optional display format; the categories are shown
    // with no format.
    categories_.model = new OrderedModel(ctx_.db.categories,
                                         {{FieldName::CatName, QStringLiteral("Category"), {}},
                                          {FieldName::EntryInd, QStringLiteral("Ind."), {}},
                                          {FieldName::Folder, QStringLiteral("Sub-folder"), {}},
                                          {FieldName::Hotkey, QStringLiteral("Hotkey"), {}},
                                          {FieldName::MemCompMax, QStringLiteral("Max"), {}},
                                          {FieldName::CompReq, QStringLiteral("Required"), {}},
                                          {FieldName::SubjLink, QStringLiteral("Subj. Link"), {}},
                                          {FieldName::MustScore, QStringLiteral("Scored"), {}},
                                          {FieldName::IncWebExp, QStringLiteral("Web"), {}},
                                          {FieldName::Anonymous, QStringLiteral("Anonymous"), {}},
                                          {FieldName::Desc, QStringLiteral("Description"), {}}},
                                         categoryOrder_, this);
    subjects_.table = &ctx_.db.subjects;
    subjects_.grid = grdSubjects;
    subjects_.order = &subjectOrder_;
    subjects_.model =
        new OrderedModel(ctx_.db.subjects,
                         {{FieldName::CompDate, QStringLiteral("Month"), QStringLiteral("MMM yyyy")},
                          {FieldName::Subject, QStringLiteral("Subject"), {}}},
                         subjectOrder_, this);
    Bind(categories_);
    Bind(subjects_);
    // The salons list has its own model and order, attached by the panel itself.
    salonsPanel->AttachTables();
}

// The lambdas below capture the List by reference, so it must be one of the page's own members,
// alive as long as the page.
void SubjectsPage::Bind(List& list) {
    list.grid->setModel(list.model);
    QHeaderView* header = list.grid->horizontalHeader();
    header->setSortIndicatorShown(true);
    connect(header, &QHeaderView::sectionClicked, this,
            [this, &list](int section) { HeaderClicked(list, section); });
    connect(list.grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [&list](const QModelIndex& current) {
                // When Follow selects a row itself, this signal still fires; the flag keeps that
                // from moving the table back. An invalid index, as during a reload, is ignored.
                if (list.syncing || !current.isValid())
                    return;
                list.syncing = true;
                // The grid's row number is used as the table's record position, so the grid rows
                // must be in the table's current order.
                list.table->MoveTo(current.row());
                list.syncing = false;
            });
    // The grid follows the table: rows, order and the current row.
    list.table->SetChangeHandler([this, &list] {
        if (!list.syncing)
            Follow(list);
    });
    // Fills the grid at once with the table's rows and current record.
    Follow(list);
}

// Returns at once when the list has no model yet, which is the case until AttachTables runs.
void SubjectsPage::Follow(List& list) {
    if (!list.model)
        return;
    list.syncing = true;
    list.model->Reload();
    // The table's record number becomes the grid row to select; an undefined table gives -1 and
    // the grid is left without a selected row.
    const int row = list.table->IsDefined() ? list.table->RecNo() : -1;
    if (row >= 0)
        list.grid->selectRow(row);
    list.syncing = false;
    ShowOrder(list);
}

void SubjectsPage::HeaderClicked(List& list, int section) {
    // Clicks on an undefined table are ignored, so the order never changes for rows that cannot be
    // re-sorted.
    if (!list.table->IsDefined())
        return;
    // The order is updated first and then applied to the table, so the table and the arrow drawn
    // next always use the same order.
    list.order->Click(list.model->ColumnAt(section).field);
    list.order->ApplyTo(*list.table);
    ShowOrder(list);
}

void SubjectsPage::ShowOrder(const List& list) {
    QHeaderView* header = list.grid->horizontalHeader();
    // Only the first column whose field matches the primary order gets the arrow; when none
    // matches, the indicator stays as it was.
    for (int c = 0; c < list.model->columnCount(); ++c)
        if (list.model->ColumnAt(c).field.compare(list.order->primary, Qt::CaseInsensitive) == 0) {
            // Qt draws a downward arrow for its ascending order; the lists show "up" for ascending.
            header->setSortIndicator(c, list.order->direction == SortDirection::Ascending
                                            ? Qt::DescendingOrder
                                            : Qt::AscendingOrder);
            break;
        }
    // The model does not signal the font change, so the header is repainted to move the bold title
    // to the new order column.
    header->viewport()->update();
}

void SubjectsPage::CategoriesChangedBy(bool changed) {
    // False means the dialog was cancelled or nothing was deleted: the order, the grid and the
    // pick-lists stay as they are.
    if (!changed)
        return;
    // A change rebuilds the category tables, which puts the list back in name order.
    categoryOrder_ = SubjectPageOrder::Categories();
    Follow(categories_);
    // Emitted only after the grid shows the rebuilt tables, so listeners see the new categories.
    Q_EMIT categoriesChanged();
}

void SubjectsPage::btnAddCategoryClick() {
    // The editing function opens the dialog through this callback and reports whether anything was
    // saved.
    CategoriesChangedBy(
        AddCategoryClick(ctx_, [this](CategoryForm& f) { return TfrmCategories::Execute(ctx_, f, this); }));
}

void SubjectsPage::btnEditCategoryClick() {
    CategoriesChangedBy(
        EditCategoryClick(ctx_, [this](CategoryForm& f) { return TfrmCategories::Execute(ctx_, f, this); }));
}

void SubjectsPage::btnDeleteCategoryClick() {
    CategoriesChangedBy(DeleteCategoryClick(ctx_));
}

void SubjectsPage::btnAddSubjectClick() {
    // Subject changes neither reset the order nor emit a signal; the grid follows them only
    // through the table's change handler.
    AddSubjectClick(ctx_, [this](SubjectForm& f) { return TfrmSubjects::Execute(ctx_, f, this); });
}

void SubjectsPage::btnEditSubjectClick() {
    EditSubjectClick(ctx_, [this](SubjectForm& f) { return TfrmSubjects::Execute(ctx_, f, this); });
}

void SubjectsPage::btnDeleteSubjectClick() {
    DeleteSubjectClick(ctx_);
}
