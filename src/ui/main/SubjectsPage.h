#pragma once

#include "admin/SubjectPageOrder.h"

#include <QWidget>

class AppContext;
class QPushButton;
class SalonsPanel;
class QTableView;
class Table;
class TableModel;

// Page "Subjects / Categories / Salons": the categories, the monthly subjects and the salons, each list
// ordered by clicks on its column headers.
class SubjectsPage : public QWidget {
    Q_OBJECT
public:
    explicit SubjectsPage(AppContext& ctx, QWidget* parent = nullptr);

    // Called once the tables are loaded.
    void AttachTables();

    // The buttons' handlers (also reachable from tests).
    void btnAddCategoryClick();
    void btnEditCategoryClick();
    void btnDeleteCategoryClick();
    void btnAddSubjectClick();
    void btnEditSubjectClick();
    void btnDeleteSubjectClick();

    QTableView* grdCategories = nullptr;
    QTableView* grdSubjects = nullptr;
    QTableView* grdSalons = nullptr;
    SalonsPanel* salonsPanel = nullptr;
    QPushButton* btnAddCategory = nullptr;
    QPushButton* btnEditCategory = nullptr;
    QPushButton* btnDeleteCategory = nullptr;
    QPushButton* btnAddSubject = nullptr;
    QPushButton* btnEditSubject = nullptr;
    QPushButton* btnDeleteSubject = nullptr;

    const SubjectPageOrder& CategoryOrder() const { return categoryOrder_; }
    const SubjectPageOrder& SubjectOrder() const { return subjectOrder_; }

Q_SIGNALS:
    // A category was added, changed or deleted: pick-lists built from the categories must be refilled
    // (CategoryLists.h).
    void categoriesChanged();

private:
    struct List {
        Table* table = nullptr;
        QTableView* grid = nullptr;
        TableModel* model = nullptr;
        SubjectPageOrder* order = nullptr;
        bool syncing = false;
    };
    void Bind(List& list);
    void Follow(List& list);
    void HeaderClicked(List& list, int section);
    void ShowOrder(const List& list);
    void CategoriesChangedBy(bool changed);

    AppContext& ctx_;
    SubjectPageOrder categoryOrder_ = SubjectPageOrder::Categories();
    SubjectPageOrder subjectOrder_ = SubjectPageOrder::Subjects();
    List categories_;
    List subjects_;
};
