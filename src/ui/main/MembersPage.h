#pragma once

#include "db/ListFilterState.h"

#include <QList>
#include <QWidget>

class AppContext;
class QCheckBox;
class QComboBox;
class QLabel;
class QTableView;
class TableModel;

// Page "Club Members": the member list with its filters, counts and actions. The controls only set
// ctx.state.memberFilter; the filter itself is ApplyMemberFilter.
class MembersPage : public QWidget {
    Q_OBJECT
public:
    explicit MembersPage(AppContext& ctx, QWidget* parent = nullptr);

    // Attaches the grid once the tables are loaded.
    void AttachTables();
    // Re-applies the member filter and refreshes the counts.
    void Refresh();
    // Shows the results of a filter someone else applied.
    void ShowFilterResults();
    // Fills the camera picker again (after the camera catalogue changed).
    void FillCameraPickList();

    // Tall enough for the wrapped rows of buttons at the narrowest width.
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // A member row was double-clicked: the page asks for it to be opened.
    void MemberActivated();

public:
    QLabel* lblPaidMem = nullptr;
    QComboBox* cmbPaidMem = nullptr;
    QLabel* lblCameras = nullptr;
    QComboBox* cmbCameras = nullptr;
    QCheckBox* chkMemRating[6] = {}; // chkMemRating1 ... chkMemRating5, chkMemRatingM
    QLabel* lblMemRatingAll = nullptr;
    QTableView* grdMembers = nullptr;
    QLabel* lblMemberCount = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowStateInControls();
    void HeaderClicked(int section);

    AppContext& ctx_;
    TableModel* model_ = nullptr;
    QList<CameraPick> cameraItems_;
    bool showing_ = false;
};
