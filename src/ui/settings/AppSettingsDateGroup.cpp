/*
 * Builds the group that chooses when a month's entries turn over (first day, last day or a given
 * day) and the month the club year starts, then binds those controls to the settings. Build must
 * run before Bind, because Bind uses the control pointers that Build assigns.
 */
#include "ui/settings/AppSettingsPage.h"
#include "ui/settings/SettingsPageParts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace SettingsPageParts;

// The "Date Turnpoint and Club Year" group: the day a month's entries turn over and the club year's first
// month.
QGroupBox* AppSettingsPage::BuildDateGroup() {
    auto* grpDate = new QGroupBox(QStringLiteral("Date Turnpoint and Club Year"));
    auto* dt = Group(grpDate);
    radFirstDay = new QRadioButton(QStringLiteral("First Day"));
    radFirstDay->setObjectName(QStringLiteral("radFirstDay"));
    radLastDay = new QRadioButton(QStringLiteral("Last Day"));
    radLastDay->setObjectName(QStringLiteral("radLastDay"));
    radDayOfMonth = new QRadioButton(QStringLiteral("Day of Month:"));
    radDayOfMonth->setObjectName(QStringLiteral("radDayOfMonth"));
    // The group makes the three radios exclusive. Its ids 0, 1 and 2 match the TurnDay codes, but
    // the binding below reads the radios directly rather than the ids.
    auto* turnGroup = new QButtonGroup(this);
    turnGroup->addButton(radFirstDay, 0);
    turnGroup->addButton(radLastDay, 1);
    turnGroup->addButton(radDayOfMonth, 2);
    // The bounds 1 and 28 keep a specific day within the days that every month has.
    valTurnDaySpecific = Number("valTurnDaySpecific", 1, 28);
    dt->addLayout(Row({radFirstDay, radLastDay, radDayOfMonth, valTurnDaySpecific}));
    cmbYearlyStartMonth = new QComboBox;
    cmbYearlyStartMonth->setObjectName(QStringLiteral("cmbYearlyStartMonth"));
    // Rows follow month order, so row 0 holds month 1. The system locale changes only the text of
    // each row.
    for (int m = 1; m <= 12; ++m)
        cmbYearlyStartMonth->addItem(QLocale::system().monthName(m, QLocale::LongFormat));
    dt->addLayout(Row({Caption(QStringLiteral("Club year starts in:")), cmbYearlyStartMonth}));
    return grpDate;
}

void AppSettingsPage::BindDateGroup() {
    auto& b = bindings_;
    // TurnDay 0 checks First Day, 1 checks Last Day and any other value checks Day of Month.
    // Collecting maps back the same way, so a stored 5 shows as Day of Month and is saved as 2.
    b.Custom(
        [this](const Settings& s) {
            (s.TurnDay == 0 ? radFirstDay : s.TurnDay == 1 ? radLastDay : radDayOfMonth)->setChecked(true);
        },
        [this](Settings& s) { s.TurnDay = radFirstDay->isChecked()  ? 0
                                          : radLastDay->isChecked() ? 1
                                                                    : 2; });
    b.Number(valTurnDaySpecific, &Settings::TurnDaySpecific);
    b.Choice(cmbYearlyStartMonth, &Settings::YearlyStartMonth, 1);
    // Any radio change re-runs UpdateEnabled, which enables the day spin box only while Day of
    // Month is checked.
    for (QAbstractButton* box :
         std::initializer_list<QAbstractButton*>{radFirstDay, radLastDay, radDayOfMonth})
        connect(box, &QAbstractButton::toggled, this, &AppSettingsPage::UpdateEnabled);
}
