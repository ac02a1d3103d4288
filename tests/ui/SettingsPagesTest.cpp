/*
 * Tests the entry options and application settings pages: that every value survives saving and a
 * reload through a fresh AppContext, that ticks and choices enable or untick related controls,
 * that a bad graph range is refused unsaved, and how the file name preview and table path boxes
 * behave. Controls maps each input's object name to its shown value, ChangeEveryControl moves each
 * generic control off its value, and comparing maps before, after and after Reopened shows each
 * value went through the settings file. Type sends one key press per character so validators and
 * edit handlers run as for typing.
 */
#include "core/CreateTables.h"
#include "core/IniFile.h"
#include "core/SettingsFile.h"
#include "support/TempWorkFolder.h"
#include "ui/settings/AppSettingsPage.h"
#include "ui/settings/EntryOptionsPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <gtest/gtest.h>

#include <map>

namespace {
using Snapshot = std::map<QString, QString>;

// Line edits inside a SettingsPathBox are left out of the snapshot because the box's full Path()
// is recorded instead, while its edit may show a shortened path.
bool InsidePathBox(const QWidget* w) {
    for (const QObject* p = w->parent(); p; p = p->parent())
        if (qobject_cast<const SettingsPathBox*>(p))
            return true;
    return false;
}

// Every input control of a page, by object name, as the user sees its value.
Snapshot Controls(const QWidget& page) {
    // Checks and radios become "on" or "off", doubles keep 2 decimals so 312.75 compares exactly,
    // colours become their number, and only labels with "Font" in the name are kept since fonts
    // have no input control; edtSampleName is skipped as a derived preview. Controls sharing an
    // object name share one map key and the last one written wins.
    Snapshot s;
    for (const QCheckBox* w : page.findChildren<QCheckBox*>())
        s[w->objectName()] = w->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    for (const QRadioButton* w : page.findChildren<QRadioButton*>())
        s[w->objectName()] = w->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    for (const QSpinBox* w : page.findChildren<QSpinBox*>())
        s[w->objectName()] = QString::number(w->value());
    for (const QDoubleSpinBox* w : page.findChildren<QDoubleSpinBox*>())
        s[w->objectName()] = QString::number(w->value(), 'f', 2);
    for (const QComboBox* w : page.findChildren<QComboBox*>())
        s[w->objectName()] = w->currentText();
    for (const QLineEdit* w : page.findChildren<QLineEdit*>())
        if (!InsidePathBox(w) && w->objectName() != QStringLiteral("edtSampleName"))
            s[w->objectName()] = w->text();
    for (const SettingsColourButton* w : page.findChildren<SettingsColourButton*>())
        s[w->objectName()] = QString::number(w->Value());
    for (const SettingsPathBox* w : page.findChildren<SettingsPathBox*>())
        s[w->objectName()] = w->Path();
    for (const QLabel* w : page.findChildren<QLabel*>())
        if (w->objectName().contains(QStringLiteral("Font")))
            s[w->objectName()] = w->text();
    return s;
}

// A value other than the present one for every generic control.
void ChangeEveryControl(QWidget& page) {
    // Each kind is pushed off its present value: spin boxes go to minimum + 1, or to the minimum
    // when already there (range 0..100: 50 gives 1, 1 gives 0); combos step to the next item,
    // wrapping to 0; colour buttons swap between two fixed values. Line edits, double spins,
    // radios and path boxes are left to each test.
    for (QCheckBox* w : page.findChildren<QCheckBox*>())
        w->setChecked(!w->isChecked());
    for (QSpinBox* w : page.findChildren<QSpinBox*>())
        w->setValue(w->value() == w->minimum() + 1 ? w->minimum() : w->minimum() + 1);
    for (QComboBox* w : page.findChildren<QComboBox*>())
        w->setCurrentIndex((w->currentIndex() + 1) % w->count());
    for (SettingsColourButton* w : page.findChildren<SettingsColourButton*>())
        w->SetValue(w->Value() == 0x00102030 ? 0x00302010 : 0x00102030);
}

void Type(QWidget* w, const QString& text) {
    for (QChar c : text) {
        // Key code 0 with the character as event text, so the widget takes the character as typed.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// Adds and posts one category row: the name fills CatName, Desc and Folder, the indicator's first
// letter becomes the hotkey, MemCompMax is 2 and every yes/no field is "No".
void AddCategory(AppContext& ctx, const QString& name, const QString& ind) {
    Table& t = ctx.db.categories;
    t.Append();
    t.SetValue("CatName", Value(name));
    t.SetValue("Desc", Value(name));
    t.SetValue("Folder", Value(name));
    t.SetValue("EntryInd", Value(ind));
    t.SetValue("Hotkey", Value(ind.left(1)));
    t.SetValue("MemCompMax", Value(2));
    for (const char* yn : {"CompReq", "SubjLink", "MustScore", "IncWebExp", "Anonymous"})
        t.SetValue(yn, Value(QStringLiteral("No")));
    t.Post();
}

// The same work folder opened again, as after a restart.
std::unique_ptr<AppContext> Reopened(TestApp& app) {
    // A new AppContext on the same work folder and ui, with settings read back by LoadSettings, so
    // only what was saved to disk reaches it.
    auto ctx = std::make_unique<AppContext>(app.ctx->workFolder, app.ui);
    LoadSettings(*ctx);
    return ctx;
}
} // namespace

TEST(SettingsPages, EntryOptionsRoundTripThroughSaveAndRestart) {
    TestApp app;
    LoadSettings(*app.ctx);
    EntryOptionsPage page(*app.ctx);
    const Snapshot defaults = Controls(page);
    ChangeEveryControl(page);
    // Set by hand because ChangeEveryControl leaves them alone or would break the graph rule:
    // limits 12 and 44 keep low below high and both within the maximum of 50.
    page.valMaxScore->setValue(50);
    page.valGraphLow->setValue(12);
    page.valGraphHigh->setValue(44);
    page.valDefaultMemberFee->setValue(312.75);
    page.edtEntryFieldSep->setText(QStringLiteral("_"));
    page.edtEntryFormatString->setText(QStringLiteral(" %PHOTO_TITLE%_%MEMBER_ENTRY_NAME% "));
    const Snapshot chosen = Controls(page);
    // Every control but labels must differ from its default, so a setting the test forgot to move
    // is named in the failure.
    for (const auto& [name, value] : chosen)
        if (!name.startsWith(QStringLiteral("lbl")))
            EXPECT_NE(value, defaults.at(name)) << qPrintable(name) << " was not changed by the test";

    // Saving must raise no message at all; any that are raised are printed.
    page.btnSaveFormat->click();
    EXPECT_TRUE(app.ui.Messages().isEmpty()) << qPrintable(app.ui.Messages().join('\n'));
    // The format string is stored trimmed, and the box shows what was kept.
    EXPECT_EQ(app.ctx->settings.EntryFormatString, QStringLiteral("%PHOTO_TITLE%_%MEMBER_ENTRY_NAME%"));
    // Only the format string differs from what was typed: its spaces are trimmed before the
    // reload.
    Snapshot expected = chosen;
    expected["edtEntryFormatString"] = QStringLiteral("%PHOTO_TITLE%_%MEMBER_ENTRY_NAME%");

    auto again = Reopened(app);
    EntryOptionsPage reloaded(*again);
    EXPECT_EQ(Controls(reloaded), expected);
}

TEST(SettingsPages, ApplicationSettingsRoundTripThroughSaveAndRestart) {
    TestApp app;
    LoadSettings(*app.ctx);
    // Fonts come from their dialog; the page shows what the settings hold.
    app.ctx->settings.TitleFontName = QStringLiteral("DejaVu Serif");
    app.ctx->settings.TitleFontStyle = FontStyle::Bold | FontStyle::Italic;
    app.ctx->settings.ScoreFontSize = 28;
    app.ctx->settings.WebExportFontStyle = FontStyle::Strikeout;
    AppSettingsPage page(*app.ctx);
    const Snapshot defaults = Controls(page);
    ChangeEveryControl(page);
    page.edtPauseBreakText->setText(QStringLiteral("Coffee"));
    page.edtClubName->setText(QStringLiteral("Hillside Camera Club"));
    page.edtWebExportSeparator->setText(QStringLiteral(" * "));
    page.radLastDay->setChecked(true);
    page.radWebExportOneLine->setChecked(true);
    const QString elsewhere = app.Path(QStringLiteral("elsewhere/"));
    // Every table path points to a file of the same name in an elsewhere folder, so each path box
    // changes.
    for (TableId id : kAllTables)
        page.pthTable[int(id)]->SetPath(elsewhere + TableFileName(id));
    page.pthWatermark->SetPath(app.Path(QStringLiteral("mark.png")));
    page.pthClubLogo->SetPath(app.Path(QStringLiteral("logo.png")));
    const Snapshot chosen = Controls(page);
    // These three radios are exempt from the must-differ check.
    for (const auto& [name, value] : chosen)
        if (!name.startsWith(QStringLiteral("lbl")) && name != QStringLiteral("radDayOfMonth") &&
            name != QStringLiteral("radFirstDay") && name != QStringLiteral("radWebExportTwoLines"))
            EXPECT_NE(value, defaults.at(name)) << qPrintable(name) << " was not changed by the test";

    page.btnSaveSettings->click();
    EXPECT_TRUE(app.ui.Messages().isEmpty()) << qPrintable(app.ui.Messages().join('\n'));

    auto again = Reopened(app);
    AppSettingsPage reloaded(*again);
    EXPECT_EQ(Controls(reloaded), chosen);
    EXPECT_EQ(reloaded.lblTitleFontStyle->text(), QStringLiteral("Title Font Style: Bold, Italic"));
    EXPECT_EQ(reloaded.lblWebExportFontStyle->text(), QStringLiteral("Font Style: Strikeout"));
    // The typed separator " * " is held with a bar on each side, as "| * |".
    EXPECT_EQ(again->settings.WebExportSeparatortext, QStringLiteral("| * |"));
}

TEST(SettingsPages, PhoneScoringPortBesideTheJudgingOptionsUpToTheLargestPort) {
    TestApp app;
    LoadSettings(*app.ctx);
    AppSettingsPage page(*app.ctx);
    QSpinBox* port = page.valPhoneScoringPort;
    ASSERT_TRUE(port);
    // 8765 is what the test expects after loading settings in a fresh work folder.
    EXPECT_EQ(port->value(), 8765);
    EXPECT_EQ(port->parentWidget(), page.valOverrideUp->parentWidget()) << "in the judging group";
    // Typed as a user types it: the largest port is taken, a digit more is refused.
    port->selectAll();
    // selectAll makes each typed number replace the old one; the last 65535 is typed again so the
    // value saved is known.
    Type(port, QStringLiteral("65535"));
    EXPECT_EQ(port->value(), 65535);
    port->selectAll();
    Type(port, QStringLiteral("65536"));
    EXPECT_NE(port->text(), QStringLiteral("65536"));
    EXPECT_LE(port->value(), 65535);
    port->selectAll();
    Type(port, QStringLiteral("65535"));

    // The port is checked three times: in the settings after saving, in a reopened context, and in
    // a fresh page built on it.
    page.btnSaveSettings->click();
    EXPECT_TRUE(app.ui.Messages().isEmpty()) << qPrintable(app.ui.Messages().join('\n'));
    EXPECT_EQ(app.ctx->settings.PhoneScoringPort, 65535);
    auto again = Reopened(app);
    EXPECT_EQ(again->settings.PhoneScoringPort, 65535);
    AppSettingsPage reloaded(*again);
    EXPECT_EQ(reloaded.valPhoneScoringPort->value(), 65535);
}

TEST(SettingsPages, GraphRangeRefusalSavesNothingAndFocusesTheLowestScore) {
    TestApp app;
    LoadSettings(*app.ctx);
    EntryOptionsPage page(*app.ctx);
    page.show();
    // EntryMaxWidth is changed beside the refused range to show that a refusal saves nothing: the
    // setting stays 1920 and the key is absent from the file. Low equal to high is enough to be
    // refused.
    page.valEntryMaxWidth->setValue(2000);
    page.valGraphLow->setValue(20);
    page.valGraphHigh->setValue(20);
    // Focus starts on the save button, so focus landing on valGraphLow comes from the refusal.
    page.btnSaveFormat->setFocus();
    page.btnSaveFormat->click();
    EXPECT_EQ(app.ui.LastMessage(),
              QStringLiteral("Graph Lowest Score may not be bigger than or equal to Graph Highest Score"));
    EXPECT_EQ(page.focusWidget(), page.valGraphLow);
    EXPECT_EQ(app.ctx->settings.EntryMaxWidth, 1920);
    EXPECT_FALSE(IniFile(SettingsFilePath(*app.ctx))
                     .KeyExists(QStringLiteral("General"), QStringLiteral("EntryMaxWidth")));

    // Lowering the highest possible score pulls both graph limits down at once.
    page.valGraphLow->setValue(25);
    // With low 25 and high 28, a maximum score of 20 clamps high to 20 and low to 19, one below,
    // and caps low's maximum at 19, so low stays below high.
    page.valGraphHigh->setValue(28);
    page.valMaxScore->setValue(20);
    EXPECT_EQ(page.valGraphLow->value(), 19);
    EXPECT_EQ(page.valGraphHigh->value(), 20);
    EXPECT_EQ(page.valGraphLow->maximum(), 19);
}

TEST(SettingsPages, EnableRulesOfTheApplicationSettings) {
    TestApp app;
    LoadSettings(*app.ctx);
    AppSettingsPage page(*app.ctx);
    // Defaults: fading in and out, auto-hide, banners on; adding and overriding off; a given turn day.
    EXPECT_TRUE(page.valTitleFadeRateIn->isEnabled());
    EXPECT_TRUE(page.valTitleFadeRateOut->isEnabled());
    EXPECT_TRUE(page.valTitleDisplayTime->isEnabled());
    EXPECT_TRUE(page.chkShowCategoryDescriptionOnBanner->isEnabled());
    EXPECT_FALSE(page.chkDropLowestScore->isEnabled());
    EXPECT_FALSE(page.valOverrideDown->isEnabled());
    EXPECT_FALSE(page.valOverrideUp->isEnabled());
    EXPECT_TRUE(page.valTurnDaySpecific->isEnabled());

    struct Toggle {
        QAbstractButton* box;
        std::vector<QWidget*> follows; // enabled exactly when the box is ticked
    };
    const Toggle toggles[] = {
        {page.chkAutoHideTitle, {page.valTitleDisplayTime}},
        {page.chkDisplayGroupBanner, {page.chkShowCategoryDescriptionOnBanner}},
        {page.chkAddJudgesScores, {page.chkDropLowestScore}},
        {page.chkMayOverrideScore, {page.valOverrideDown, page.valOverrideUp}},
    };
    // Each box goes on, off, on, clicked only when its tick differs, so the page's click handlers
    // run, and each follower is checked after every step.
    for (const Toggle& t : toggles)
        for (bool on : {true, false, true}) {
            if (t.box->isChecked() != on)
                t.box->click();
            for (QWidget* w : t.follows)
                EXPECT_EQ(w->isEnabled(), on) << qPrintable(t.box->objectName()) << " " << on;
        }
    // Only the day-of-month choice enables the specific turn day.
    page.radFirstDay->click();
    EXPECT_FALSE(page.valTurnDaySpecific->isEnabled());
    page.radLastDay->click();
    EXPECT_FALSE(page.valTurnDaySpecific->isEnabled());
    page.radDayOfMonth->click();
    EXPECT_TRUE(page.valTurnDaySpecific->isEnabled());

    // Sliding and fading exclude each other when ticked; each rate box follows its movement.
    page.chkSlideTitle->click();
    // Slide unticks both fades while their rate boxes stay enabled; fade out then unticks slide,
    // so fade in's rate, with neither slide nor fade in ticked, is disabled; unticking fade out
    // disables its own rate.
    EXPECT_FALSE(page.chkFadeTitleIn->isChecked());
    EXPECT_FALSE(page.chkFadeTitleOut->isChecked());
    EXPECT_TRUE(page.valTitleFadeRateIn->isEnabled());
    EXPECT_TRUE(page.valTitleFadeRateOut->isEnabled());
    page.chkFadeTitleOut->click();
    EXPECT_FALSE(page.chkSlideTitle->isChecked());
    EXPECT_FALSE(page.valTitleFadeRateIn->isEnabled());
    EXPECT_TRUE(page.valTitleFadeRateOut->isEnabled());
    page.chkFadeTitleOut->click();
    EXPECT_FALSE(page.valTitleFadeRateOut->isEnabled());

    // Web-export caption: line count needs both parts, the separator the one-line choice, the rest a caption.
    auto expectCaption = [&](bool lines, bool separator, bool rest) {
        EXPECT_EQ(page.radWebExportOneLine->isEnabled(), lines);
        EXPECT_EQ(page.radWebExportTwoLines->isEnabled(), lines);
        EXPECT_EQ(page.edtWebExportSeparator->isEnabled(), separator);
        EXPECT_EQ(page.cmbWebExportTextPos->isEnabled(), rest);
        EXPECT_EQ(page.valWebExportTextOffset->isEnabled(), rest);
        EXPECT_EQ(page.btnWebExportFont->isEnabled(), rest);
        EXPECT_EQ(page.btnWebExportFontCol->isEnabled(), rest);
        EXPECT_EQ(page.btnWebExportBackgroundCol->isEnabled(), rest);
    };
    // Two lines by default leaves the separator disabled; one line enables it; dropping the
    // photographer leaves one part, so the line count is disabled; dropping the title too leaves
    // no caption, so everything is disabled. Both include boxes are taken to start ticked.
    expectCaption(true, false, true); // two lines by default
    page.radWebExportOneLine->click();
    expectCaption(true, true, true);
    page.chkWebExportIncludePhotographer->click();
    expectCaption(false, true, true);
    page.chkWebExportIncludeTitle->click();
    expectCaption(false, false, false);
}

TEST(SettingsPages, SettingsFileWithSlideAndFadeShowsFading) {
    TestApp app;
    {
        // The block closes the IniFile before LoadSettings reads the same file.
        IniFile ini(SettingsFilePath(*app.ctx));
        ini.WriteBool(QStringLiteral("General"), QStringLiteral("SlideTitle"), true);
        ini.WriteBool(QStringLiteral("General"), QStringLiteral("FadeTitleIn"), true);
        ini.WriteBool(QStringLiteral("General"), QStringLiteral("FadeTitleOut"), false);
    }
    LoadSettings(*app.ctx);
    AppSettingsPage page(*app.ctx);
    // Slide and fade in both set in the file load as fade in only; fade out is false, so its rate
    // box is disabled.
    EXPECT_FALSE(page.chkSlideTitle->isChecked());
    EXPECT_TRUE(page.chkFadeTitleIn->isChecked());
    EXPECT_TRUE(page.valTitleFadeRateIn->isEnabled());
    EXPECT_FALSE(page.valTitleFadeRateOut->isEnabled());
}

TEST(SettingsPages, PreviewWithoutAndWithCategoriesAndTheSeparatorEdit) {
    TestApp app;
    LoadSettings(*app.ctx);
    EntryOptionsPage page(*app.ctx);
    // No categories table at all: the sample starts with "S" and the labels say so.
    EXPECT_EQ(page.edtSampleName->text(), QStringLiteral("s1-smith john-my best photo.jpg"));
    // With no table every label shows the same message, shortened differently per label, e.g. "No
    // Cate..." for the entry number.
    EXPECT_EQ(page.lblCategoryInd->text(), QStringLiteral("No Categories ..."));
    EXPECT_EQ(page.lblEntryNumber->text(), QStringLiteral("No Cate..."));
    EXPECT_EQ(page.lblEntryName->text(), QStringLiteral("No Categories captured"));
    EXPECT_EQ(page.lblTitle->text(), QStringLiteral("No Categories captured"));

    ASSERT_TRUE(CreateCategoriesDS(*app.ctx));
    AddCategory(*app.ctx, QStringLiteral("Open"), QStringLiteral("o"));
    AddCategory(*app.ctx, QStringLiteral("Monochrome"), QStringLiteral("m"));
    // First puts the cursor on the "Open" row, so after AttachTables the sample uses its indicator
    // "o" and entry number 1.
    app.ctx->db.categories.First();
    page.AttachTables();
    EXPECT_EQ(page.edtSampleName->text(), QStringLiteral("o1-smith john-my best photo.jpg"));
    EXPECT_EQ(page.lblCategoryInd->text(), QStringLiteral("o"));
    EXPECT_EQ(page.lblEntryNumber->text(), QStringLiteral("1"));
    EXPECT_EQ(page.lblEntryName->text(), QStringLiteral("smith john"));
    EXPECT_EQ(page.lblTitle->text(), QStringLiteral("my best photo"));

    // A new separator rewrites the format string and renews the sample, with nothing saved.
    page.edtEntryFieldSep->clear();
    // Typing "_" rewrites every separator in the format string and the sample at once, while the
    // stored EntryFieldSep stays "-" until saved.
    Type(page.edtEntryFieldSep, QStringLiteral("_"));
    EXPECT_EQ(page.edtEntryFormatString->text(),
              QStringLiteral("%CATEGORY_AND_ENTRY_NUMBER%_%MEMBER_ENTRY_NAME%_%PHOTO_TITLE%"));
    EXPECT_EQ(page.edtSampleName->text(), QStringLiteral("o1_smith john_my best photo.jpg"));
    EXPECT_EQ(page.lblEntryName->text(), QStringLiteral("smith john"));
    EXPECT_EQ(app.ctx->settings.EntryFieldSep, QStringLiteral("-"));

    // A letter cannot separate fields: the box is emptied and the format string stays.
    page.edtEntryFieldSep->clear();
    Type(page.edtEntryFieldSep, QStringLiteral("x"));
    EXPECT_EQ(page.edtEntryFieldSep->text(), QString());
    EXPECT_EQ(page.edtEntryFormatString->text(),
              QStringLiteral("%CATEGORY_AND_ENTRY_NUMBER%_%MEMBER_ENTRY_NAME%_%PHOTO_TITLE%"));
    // Saved with the box left empty, the separator the format string was written for is kept.
    page.btnSaveFormat->click();
    EXPECT_EQ(app.ctx->settings.EntryFieldSep, QStringLiteral("_"));

    // Upper case only: the sample follows; a format that does not parse leaves the labels empty.
    page.cmbAllowedEntryNameCase->setCurrentIndex(1);
    // Index 1 upper-cases the whole sample, extension included. A format with an X before the
    // first field no longer parses, so the labels empty, and Load Default restores the "-" format
    // and refills them, still in upper case.
    EXPECT_EQ(page.edtSampleName->text(), QStringLiteral("O1_SMITH JOHN_MY BEST PHOTO.JPG"));
    EXPECT_EQ(page.lblCategoryInd->text(), QStringLiteral("O"));
    page.edtEntryFormatString->setText(QStringLiteral("X%CATEGORY_AND_ENTRY_NUMBER%_%PHOTO_TITLE%"));
    EXPECT_EQ(page.lblCategoryInd->text(), QString());
    EXPECT_EQ(page.lblTitle->text(), QString());
    page.btnLoadDefault->click();
    EXPECT_EQ(page.edtEntryFormatString->text(),
              QStringLiteral("%CATEGORY_AND_ENTRY_NUMBER%-%MEMBER_ENTRY_NAME%-%PHOTO_TITLE%"));
    EXPECT_EQ(page.edtSampleName->text(), QStringLiteral("O1-SMITH JOHN-MY BEST PHOTO.JPG"));
    EXPECT_EQ(page.lblTitle->text(), QStringLiteral("MY BEST PHOTO"));
}

TEST(SettingsPages, TablePathBrowseShortenedDisplayAndSalonMembersFollow) {
    TestApp app;
    LoadSettings(*app.ctx);
    AppSettingsPage page(*app.ctx);
    // Choose supplies the file the browse prompt returns; picking the salons file also moves the
    // salon members path into the same folder under its own name, db_salonmems.cds, and salon
    // members has no browse button of its own.
    const QString chosen =
        app.Path(QStringLiteral("a rather long folder name for the club tables/db_salons.cds"));
    app.ui.Choose(chosen);
    page.pthTable[int(TableId::Salons)]->browse->click();
    EXPECT_EQ(app.ui.lastFileChoice.title, QStringLiteral("Browse to database file for the Salons database"));
    EXPECT_EQ(app.ui.lastFileChoice.filter, QStringLiteral("Database Files|*.cds|All files|*.*"));
    EXPECT_EQ(page.pthTable[int(TableId::Salons)]->Path(), chosen);
    EXPECT_EQ(page.pthTable[int(TableId::SalonMembers)]->Path(),
              app.Path(QStringLiteral("a rather long folder name for the club tables/db_salonmems.cds")));
    // Not saved until "Save Settings".
    EXPECT_NE(app.ctx->settings.DBSalonsPath, chosen);

    // Cancelled: nothing changes.
    page.pthTable[int(TableId::Members)]->browse->click();
    EXPECT_EQ(app.ui.lastFileChoice.title,
              QStringLiteral("Browse to database file for the Members database"));
    EXPECT_EQ(page.pthTable[int(TableId::Members)]->Path(), app.ctx->settings.DBMembersPath);
    EXPECT_EQ(page.pthTable[int(TableId::SalonMembers)]->browse, nullptr);

    // Shown in a narrow box: leading characters, "..." and the file name; widened: the whole path.
    SettingsPathBox box(true);
    // At 220 pixels the box shows a leading piece of the path, "..." and the file name, while
    // Path() still returns the whole path; at the text's width plus 80 the whole path shows.
    box.SetPath(chosen);
    box.resize(220, box.sizeHint().height());
    box.show();
    EXPECT_TRUE(box.ShownText().contains(QStringLiteral("...")));
    EXPECT_TRUE(box.ShownText().endsWith(QStringLiteral("/db_salons.cds")));
    // The part before "..." must be a prefix of the chosen path.
    EXPECT_TRUE(chosen.startsWith(box.ShownText().section(QStringLiteral("..."), 0, 0)));
    EXPECT_EQ(box.Path(), chosen);
    box.resize(box.fontMetrics().horizontalAdvance(chosen) + 80, box.height());
    EXPECT_EQ(box.ShownText(), chosen);
}

TEST(SettingsPages, ImportRefillsThePage) {
    TestApp app;
    LoadSettings(*app.ctx);
    AppSettingsPage page(*app.ctx);
    const QString source = app.Path(QStringLiteral("other.ini"));
    {
        IniFile ini(source);
        ini.WriteString(QStringLiteral("General"), QStringLiteral("ClubName"),
                        QStringLiteral("Riverside PS"));
        ini.WriteInteger(QStringLiteral("General"), QStringLiteral("TitleFontStyle"), FontStyle::Underline);
        ini.WriteBool(QStringLiteral("General"), QStringLiteral("MayOverrideScore"), true);
    }
    bool imported = false;
    QObject::connect(&page, &AppSettingsPage::SettingsImported, [&] { imported = true; });
    // Yes answers the import question and Choose gives the file; the import must emit
    // SettingsImported, fill the controls and rerun the enable rules, so the override box turns
    // on.
    app.ui.Answer(MsgButton::Yes);
    app.ui.Choose(source);
    page.btnImportSettings->click();
    EXPECT_TRUE(imported);
    EXPECT_EQ(page.edtClubName->text(), QStringLiteral("Riverside PS"));
    EXPECT_EQ(page.lblTitleFontStyle->text(), QStringLiteral("Title Font Style: Underline"));
    EXPECT_TRUE(page.chkMayOverrideScore->isChecked());
    EXPECT_TRUE(page.valOverrideDown->isEnabled());
}
