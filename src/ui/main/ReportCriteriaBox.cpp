/*
 * Builds the reports tab's from/to month and year pickers, the member picker and six rating boxes,
 * then applies SetDefaults. members_ runs parallel to the member picker, so item i is members_[i].
 * Items 0 and 1 are group choices that leave the rating boxes enabled; from index 2 onward a
 * choice disables them. FillMembers rebuilds the picker from ReportMemberItems while keeping the
 * current choice. Selection reads every control back into a ReportSelection.
 */
#include "ui/main/ReportCriteriaBox.h"

#include "core/AppContext.h"
#include "core/CompetitionMonth.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {
QComboBox* Picker(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}
} // namespace

ReportCriteriaBox::ReportCriteriaBox(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    cmbRepActStartMonth = Picker(this, "cmbRepActStartMonth");
    cmbRepActStartYear = Picker(this, "cmbRepActStartYear");
    cmbRepActEndMonth = Picker(this, "cmbRepActEndMonth");
    cmbRepActEndYear = Picker(this, "cmbRepActEndYear");
    // Month pickers hold the names in calendar order, so index 0 is month 1. SetDefaults and
    // Selection both rely on this offset.
    const QStringList months = LongMonthNames();
    QStringList years;
    // Years are stored as text. Selection parses them back with toInt and SetDefaults selects them
    // by text.
    for (int y : PickerYears(ctx.clock.Today()))
        years << QString::number(y);
    for (QComboBox* m : {cmbRepActStartMonth, cmbRepActEndMonth})
        m->addItems(months);
    for (QComboBox* y : {cmbRepActStartYear, cmbRepActEndYear})
        y->addItems(years);
    grid->addWidget(new QLabel(QStringLiteral("From:")), 0, 0);
    grid->addWidget(cmbRepActStartMonth, 0, 1);
    grid->addWidget(cmbRepActStartYear, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("To:")), 0, 3);
    grid->addWidget(cmbRepActEndMonth, 0, 4);
    grid->addWidget(cmbRepActEndYear, 0, 5);

    cmbRepMember = Picker(this, "cmbRepMember");
    cmbRepMember->setMinimumContentsLength(18);
    grid->addWidget(new QLabel(QStringLiteral("Member:")), 1, 0);
    grid->addWidget(cmbRepMember, 1, 1, 1, 2);
    auto* ratings = new QHBoxLayout;
    ratings->addWidget(new QLabel(QStringLiteral("Star rating:")));
    const QString names[6] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                              QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("M")};
    for (int i = 0; i < 6; ++i) {
        chkRepRating[i] = new QCheckBox(names[i], this);
        chkRepRating[i]->setObjectName(QStringLiteral("chkRepRating") + names[i]);
        ratings->addWidget(chkRepRating[i]);
    }
    ratings->addStretch(1);
    grid->addLayout(ratings, 1, 3, 1, 3);
    // A single member has one rating: the boxes say nothing then.
    connect(cmbRepMember, &QComboBox::currentIndexChanged, this, [this](int index) {
        for (QCheckBox* box : chkRepRating)
            box->setEnabled(index < 2);
    });
    SetDefaults();
}

void ReportCriteriaBox::SetDefaults() {
    const QDate today = ctx_.clock.Today();
    const QList<int> years = PickerYears(today);
    // If PickerYears gives no years, the current year is the fallback bound.
    const ClubYearRange r = ClubYearEndingIn(today.year(), ctx_.settings.YearlyStartMonth,
                                             years.isEmpty() ? today.year() : years.first());
    cmbRepActStartMonth->setCurrentIndex(r.startMonth - 1);
    // setCurrentText only selects a year that is present in the list; otherwise the choice stays
    // as it was.
    cmbRepActStartYear->setCurrentText(QString::number(r.startYear));
    cmbRepActEndMonth->setCurrentIndex(r.endMonth - 1);
    cmbRepActEndYear->setCurrentText(QString::number(r.endYear));
    for (QCheckBox* box : chkRepRating)
        box->setChecked(true);
    FillMembers();
    cmbRepMember->setCurrentIndex(0);
}

void ReportCriteriaBox::FillMembers() {
    // The chosen member's id is read before members_ is replaced. An index outside the list yields
    // a default item, and a zero id means no member to look for.
    const qint64 chosenId = members_.value(cmbRepMember->currentIndex()).memberId;
    const int chosen = cmbRepMember->currentIndex();
    members_ = ReportMemberItems(ctx_);
    // The blocker suppresses currentIndexChanged during clear and refill. That is why the rating
    // boxes are enabled by hand at the end.
    QSignalBlocker block(cmbRepMember);
    cmbRepMember->clear();
    // The two group items keep their position; any other choice starts at 0 unless its id turns up
    // again. Example: member id 42 chosen at index 7 and found at index 5 after the refill gives
    // keep = 5.
    int keep = chosen >= 0 && chosen < 2 ? chosen : 0;
    for (int i = 0; i < members_.size(); ++i) {
        cmbRepMember->addItem(members_[i].text);
        if (chosenId != 0 && members_[i].memberId == chosenId)
            keep = i;
    }
    cmbRepMember->setCurrentIndex(keep);
    for (QCheckBox* box : chkRepRating)
        box->setEnabled(keep < 2);
}

ReportSelection ReportCriteriaBox::Selection() const {
    ReportSelection s;
    // Both dates fall on the first of the month.
    s.start = QDate(cmbRepActStartYear->currentText().toInt(), cmbRepActStartMonth->currentIndex() + 1, 1);
    s.end = QDate(cmbRepActEndYear->currentText().toInt(), cmbRepActEndMonth->currentIndex() + 1, 1);
    const int index = cmbRepMember->currentIndex();
    // An empty picker reports -1, which is stored as 0.
    s.memberIndex = std::max(0, index);
    s.memberId = members_.value(index).memberId;
    s.memberText = cmbRepMember->currentText();
    s.ratings.clear();
    for (int i = 0; i < 6; ++i)
        if (chkRepRating[i]->isChecked())
            s.ratings += kAllRatings.at(i);
    return s;
}
