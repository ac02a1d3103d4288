/*
 * Runs the viewer that shows competition entries full screen for judging and presentation, driven
 * by the entries table's cursor. ViewerState `s_` holds the mode flags and the values of the entry
 * on screen, and ViewEntries opens a collection, sizes the display, then shows a banner or the
 * first picture through ViewImage. Keys and the wheel arrive through DispatchViewerKey and
 * DispatchViewerWheel, which call the key methods below. Score keys go to `capture_`, which writes
 * to a TableScoreTarget made for each picture shown. CloseCurrView resets state on every mode
 * change, and each state change ends with Changed() so the host redraws.
 */
#include "viewer/FullScreenViewer.h"

#include "core/AppContext.h"
#include "core/JudgeChoices.h"
#include "core/KeptJudgePanel.h"
#include "core/ListFilters.h"
#include "core/MonitorSetup.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"
#include "scoring/SaveEntriesTable.h"
#include "scoring/ScoringSources.h"
#include "viewer/DisplayCache.h"
#include "viewer/ThumbCacheFill.h"
#include "viewer/TitleText.h"
#include "viewer/ViewerHost.h"
#include "viewer/ViewerKeyMap.h"
#include "viewer/ViewerOverlays.h"

#include <QFileInfo>

namespace {
// The image area used until SetupDisplay or SetImageArea gives the chosen display's real size.
const QSize kDefaultArea(1920, 1080);

// The values of the entry at the cursor that the title box, award box and score window show.
void ReadEntryValues(const Table& e, ViewerState& s) {
    // Reads the record under the table's cursor, so the caller must have put the cursor on the
    // entry first.
    s.ssTitle = e.AsString(FieldName::Title);
    s.ssMemID = int(e.AsInt(FieldName::MemberID));
    s.ssMark = e.AsString(FieldName::Mark);
    s.ssCat = e.AsString(FieldName::Category);
    s.ssAward = e.AsString(FieldName::Award);
    s.ssFlggd = e.AsString(FieldName::Flagged);
    s.TitleText = TitleText(s.ssTitle);
    // Any text other than "Yes" (in any case), including an empty field, counts as not flagged.
    s.Flagged = s.ssFlggd.compare(QStringLiteral("Yes"), Qt::CaseInsensitive) == 0;
}
} // namespace

// Scoring options are read from the settings here and read again at each ViewEntries and
// GridDoubleClick, so a settings change takes effect at the next opening. The picture geometry
// starts at the default area with the current resize settings.
FullScreenViewer::FullScreenViewer(AppContext& ctx, ViewerHost& host, ViewerOverlays& overlays,
                                   PictureSource source)
    : ctx_(ctx), host_(host), overlays_(overlays), options_(ScoringOptionsFrom(ctx.settings)),
      capture_(ctx.judges, options_, ctx.awards, ctx.ui, &ctx.log), pictures_(std::move(source)) {
    // The viewer starts on the whole month's entries.
    s_.Collection = kAllMonth;
    pictures_.SetGeometry({kDefaultArea, ctx.settings.ResizeLargeImages, ctx.settings.ResizeSmallImages});
}

// Detaches `capture_` from `target_` so that, while the members are destroyed, the capture holds
// no pointer to a target that is already gone.
FullScreenViewer::~FullScreenViewer() {
    capture_.SetTarget(nullptr);
}

// Fills the display cache only when the display size changes, because RememberDisplayArea returns
// false for the area it already holds. For example, moving from 1920 x 1080 to 1280 x 720 queues
// the file of every row with a file name once. Showing on the same display again queues nothing.
void FullScreenViewer::RefillDisplayCache(const PictureGeometry& geometry) {
    if (ctx_.workFolder.isEmpty())
        return;
    const DisplayCache cache(DisplayCacheFolder(ctx_.workFolder));
    if (!cache.RememberDisplayArea(geometry.area))
        return;
    QStringList paths;
    for (int row = 0; row < ctx_.db.entries.RecordCount(); ++row) {
        const QString file = NeighbourFile(row);
        if (!file.isEmpty())
            paths.append(file);
    }
    // The fill object is created on first use and then reused, so later refills are added to the
    // same one.
    if (!refill_)
        refill_ = std::make_unique<ThumbCacheFill>(ThumbCache());
    refill_->AddDisplay(paths, cache, geometry);
}

// Both callbacks are optional, and each runs only when it is set.
void FullScreenViewer::Changed() {
    if (onChanged)
        onChanged();
    if (onStateChanged)
        onStateChanged();
}

QString FullScreenViewer::JudgeMark(int judge, const QString& mark) {
    // The judge and mark are taken before the mark is entered, so that FollowStoredScore refreshes
    // the judge lists only when the entry changed. The capture's failure text is returned to the
    // caller unchanged.
    const QString before = StoredScoreKey();
    const QString failure = capture_.EnterJudgeMark(judge, mark);
    ForwardAwardBox();
    FollowStoredScore(before);
    Changed();
    return failure;
}

QImage FullScreenViewer::Picture() const {
    // A slide frame, when one exists, wins over every other mode. Statistics mode returns its
    // sheet even while that sheet is still null. Otherwise there is nothing to draw while the
    // picture is hidden, outside full screen, or with no entry on screen.
    if (s_.SlideShowMode && !slideFrame_.isNull())
        return slideFrame_;
    if (s_.ViewStatsMode)
        return statsSheet_;
    if (s_.ImageHidden || !s_.FullscreenMode || s_.EntryOnScreen == 0)
        return {};
    return pictures_.OnScreen();
}

bool FullScreenViewer::ViewImages() const {
    return ctx_.state.entryFilter.additionalImagesShown;
}

void FullScreenViewer::SetImageArea(const QSize& area) {
    // An empty size, for example from a window not yet laid out, is ignored so the last good area
    // stays.
    if (area.isEmpty())
        return;
    PictureGeometry g = pictures_.Geometry();
    g.area = area;
    pictures_.SetGeometry(g);
}

QString FullScreenViewer::CategoryForKey(int key) const {
    return CategoryForViewerKey(ctx_, key);
}

bool FullScreenViewer::FlaggedOnly() const {
    return ctx_.state.entryFilter.flaggedOnly;
}

QString FullScreenViewer::ModeName() const {
    // The checks run in priority order. A thumbnail shown full screen reports "image" rather than
    // "thumbnails", because ThumbsFSPreview also sets FullscreenMode.
    if (s_.SlideShowMode)
        return QStringLiteral("slideshow");
    if (s_.ThumbsMode && !s_.ThumbsFSPreview)
        return QStringLiteral("thumbnails");
    if (s_.ViewStatsMode)
        return QStringLiteral("statistics");
    if (s_.BlankscreenMode)
        return QStringLiteral("blank");
    if (s_.FullscreenMode)
        return QStringLiteral("image");
    return QStringLiteral("normal");
}

qint64 FullScreenViewer::CursorEntryID() const {
    const Table& e = ctx_.db.entries;
    // 0 means "no entry" throughout this class: an undefined or empty table, or a cursor off
    // either end, gives 0.
    if (!e.IsDefined() || e.IsEmpty() || e.RecNo() < 0 || e.RecNo() >= e.RecordCount())
        return 0;
    return e.GetValue(e.RecNo(), FieldName::EntryID).AsInt();
}

QString FullScreenViewer::CursorFileName() const {
    const Table& e = ctx_.db.entries;
    if (CursorEntryID() == 0)
        return {};
    return e.GetValue(e.RecNo(), FieldName::FileName).AsString();
}

// Builds the path by joining DirLocation and FileName directly, so DirLocation must carry its
// trailing separator. Rows outside the table, for example row - 1 on the first row, give an empty
// path.
QString FullScreenViewer::NeighbourFile(int row) const {
    const Table& e = ctx_.db.entries;
    if (row < 0 || row >= e.RecordCount())
        return {};
    const QString name = e.GetValue(row, FieldName::FileName).AsString();
    if (name.isEmpty())
        return {};
    return e.GetValue(row, FieldName::DirLocation).AsString() + name;
}

bool FullScreenViewer::PutCursorOn(qint64 entryId) {
    // Entry id 0 is never searched for. Locate works within the table's current filter, so an
    // entry filtered out is not found.
    if (entryId == 0)
        return false;
    return ctx_.db.entries.Locate({{FieldName::EntryID, entryId}});
}

void FullScreenViewer::CountLabel() {
    const Table& e = ctx_.db.entries;
    // RecNo counts from 0, so the third of ten rows reads "3 of 10".
    s_.CountLabel = QStringLiteral("%1 of %2").arg(e.RecNo() + 1).arg(e.RecordCount());
    host_.SetCountLabel(s_.CountLabel);
}

void FullScreenViewer::SetupDisplay() {
    const QList<QRect> displays = host_.Displays();
    // Decides which display shows the viewer and whether the main window previews keys.
    const MonitorChoice c = SetupMonitors(host_.MainWindowDisplay(), int(displays.size()),
                                          ctx_.settings.ViewSecondary, ctx_.settings.ReactMainFormKeyStrokes);
    host_.SetKeyPreview(c.previewKeys);
    // Records whether the operator sees the viewer, which ShowRefusal uses to decide where a
    // refusal appears.
    viewerOnOperatorDisplay_ = c.imageViewMonitor == c.mainFormMonitor;
    // A display that went away keeps the viewer where it was.
    const QRect chosen = displays.value(c.imageViewMonitor);
    if (chosen.isValid() && !chosen.isEmpty())
        bounds_ = chosen;
    // `bounds_` stays invalid until a display has once been chosen; until then the area keeps its
    // earlier value.
    if (bounds_.isValid())
        SetImageArea(bounds_.size());
    PictureGeometry g = pictures_.Geometry();
    g.resizeLarge = ctx_.settings.ResizeLargeImages;
    g.resizeSmall = ctx_.settings.ResizeSmallImages;
    pictures_.SetGeometry(g);
    // The cache is filled only after the area and resize settings are final, so its copies match
    // what `pictures_` will prepare.
    RefillDisplayCache(g);
    host_.OpenViewerWindow(bounds_, ctx_.settings.AlwaysOnTop);
}

void FullScreenViewer::DisplayBanner(const BannerRequest& banner) {
    if (!ctx_.settings.DisplayGroupBanner)
        return;
    // The counter records nested banners, and CloseBanner clears them all at once.
    ++s_.BannerCntr;
    s_.BannerVisible = true;
    overlays_.HideTitle();
    s_.TitleShowing = false;
    // Records that the score window was up, so that CloseBanner and ViewEntries can reopen it
    // after the banner.
    if (s_.ShowingScore)
        s_.ScoreVisible = true;
    overlays_.ShowScoreWindow(false);
    overlays_.ShowBanner(banner);
}

void FullScreenViewer::CloseBanner() {
    if (!s_.BannerVisible)
        return;
    // Banners opened inside one another close together; the entry is shown once.
    s_.BannerVisible = false;
    s_.BannerCntr = 0;
    overlays_.CloseBanner();
    // The deferred first picture is shown only if the viewer is still full screen. Otherwise the
    // request is dropped on the next line.
    if (pendingShow_ && s_.FullscreenMode) {
        pendingShow_ = false;
        ViewImage(true);
        if (s_.ScoreVisible) {
            s_.ShowingScore = true;
            overlays_.ShowScoreWindow(true);
        }
    }
    pendingShow_ = false;
    Changed();
}

void FullScreenViewer::ViewEntries(bool BSMode, bool CurrViewSlideShowStart) {
    capture_.SetMustShowNext(false);
    capture_.SetWaitForOverride(false);
    options_ = ScoringOptionsFrom(ctx_.settings);
    // An empty collection name means the whole month.
    const QString item = s_.Collection.isEmpty() ? kAllMonth : s_.Collection;
    const Table& entries = ctx_.db.entries;
    // The main window's controls are turned off before a particular collection is chosen, while
    // there are entries to choose from.
    if (item != kAllMonth && entries.IsDefined() && !entries.IsEmpty())
        host_.SetControlsEnabled(false);

    const CollectionOutcome o = ChooseCollection(ctx_, item, order_);
    if (o.kind != CollectionOutcome::Kind::Found) {
        if (o.showEntries)
            host_.ShowEntriesPage();
        // A category key pressed from the blank screen that finds nothing keeps the blank screen
        // rather than leaving the viewer.
        if (BSMode && s_.BlankscreenMode) {
            Changed();
            return;
        }
        // The winners and empty views go back to the month; a category or the flagged entries leave the
        // filter as the choice left it.
        if (item == kWinnersCollection || o.kind == CollectionOutcome::Kind::Empty)
            RestoreNormalMode();
        else
            LeaveWithoutShowing();
        return;
    }

    // Discards any half-typed mark before the new collection starts.
    capture_.Restart();
    // A panel kept from another evening still scores: the operator sees whose it is before the first mark.
    const QString keptFrom = KeptPanelFromOtherMonthNote(ctx_, ctx_.state.entryFilter.month);
    if (!keptFrom.isEmpty())
        ctx_.ui.SetStatus(keptFrom);
    s_.BlankscreenMode = false;
    s_.PauseBreakMode = false;
    s_.DoubleClickView = false;
    s_.FullscreenMode = true;
    s_.ImageHidden = false;
    // The display is set up before the picture is cleared and the score target dropped. Nothing
    // from the previous view can then take a mark.
    SetupDisplay();
    overlays_.HideTitle();
    s_.TitleShowing = false;
    overlays_.ShowScoreWindow(false);
    pictures_.Clear();
    s_.EntryOnScreen = 0;
    capture_.SetTarget(nullptr);
    target_.reset();

    // A slideshow start skips the group banner.
    if (!CurrViewSlideShowStart)
        DisplayBanner(o.banner);
    if (s_.BannerVisible) {
        // Shown when the banner closes (by itself, or dismissed by a key).
        pendingShow_ = true;
        Changed();
        return;
    }
    ViewImage(true);
    if (s_.ScoreVisible) {
        s_.ShowingScore = true;
        overlays_.ShowScoreWindow(true);
    }
    Changed();
}

void FullScreenViewer::ViewImage(bool NextImage) {
    // Clears both pending-score flags, so the first Next on the new picture is judged afresh.
    capture_.SetMustShowNext(false);
    capture_.SetWaitForOverride(false);
    overlays_.HideTitle();
    s_.TitleShowing = false;
    capture_.Restart();
    // Records the award-box count at this point, so ForwardAwardBox shows only boxes raised for
    // this picture.
    awardBoxesSeen_ = capture_.AwardBoxCount();

    Table& e = ctx_.db.entries;
    const qint64 id = CursorEntryID();
    const QString name = id ? e.AsString(FieldName::FileName) : QString();
    // With no entry or no file name under the cursor, the viewer is left entirely.
    if (name.isEmpty()) {
        RestoreNormalMode();
        return;
    }
    const QString folder = e.AsString(FieldName::DirLocation);
    const QString file = folder + name;
    // The picture on screen stays (and so does the entry that marks go to), but the cursor stays on the
    // entry that could not be shown, so that the next key moves past it.
    auto refuse = [&](const QString& message) {
        ctx_.ui.ShowMessage(message);
        ctx_.LogError(QStringLiteral("ViewImage - ") + message);
        CountLabel();
        Changed();
    };
    if (!QFileInfo::exists(file)) {
        refuse(QStringLiteral("File not found: ") + file);
        return;
    }
    const int row = e.RecNo();
    // The previous and next rows' files go to Show with the direction of travel. Either one is
    // empty at the ends of the table.
    const QImage picture = pictures_.Show(file, NextImage, NeighbourFile(row - 1), NeighbourFile(row + 1));
    if (picture.isNull()) {
        refuse(QStringLiteral("The picture could not be read: ") + file);
        return;
    }

    s_.EntryOnScreen = id;
    s_.imgPreviewFN = file;
    s_.NextBmpFN = pictures_.NextFile();
    s_.PrevBmpFN = pictures_.PrevFile();
    s_.CurrViewImgFN = name;
    s_.CurrViewImgFolder = folder;
    s_.ImageHidden = false;
    ReadEntryValues(e, s_);

    // A fresh score target for each entry shown. Marks are suspended while the additional images
    // are shown.
    target_ = std::make_unique<TableScoreTarget>(ctx_, id);
    capture_.SetTarget(target_.get());
    capture_.SetSuspended(ViewImages());
    capture_.ResumeKeptMarks();
    capture_.SetMonthJudge(ctx_.state.entryFilter.monthJudge);
    if (s_.ShowingScore)
        overlays_.ShowScoreWindow(true);

    const Settings& st = ctx_.settings;
    // A thumbnail's preview never opens the title box by itself.
    if (!s_.SlideShowMode && !s_.ThumbsFSPreview &&
        ((s_.FullscreenMode && st.TitlesWhenViewing && !s_.DoubleClickView) ||
         (s_.DoubleClickView && st.TitleWhenDoubleClickView)))
        ShowTitleText();
    CountLabel();
    Changed();
}

bool FullScreenViewer::EntryCategoryAnonymous() const {
    // Answers for the category of the entry on screen (`ssCat`). It is true only when that
    // category exists and its Anonymous field is "Yes".
    Table& c = ctx_.db.categories;
    if (!c.IsDefined())
        return false;
    TableWalk walk(c);
    // The filter is cleared so that a category the current filter hides is still found.
    c.ClearFilter();
    return c.Locate({{FieldName::CatName, s_.ssCat}}) &&
           c.AsString(FieldName::Anonymous).compare(QStringLiteral("Yes"), Qt::CaseInsensitive) == 0;
}

void FullScreenViewer::ShowTitleText() {
    overlays_.ShowTitle(s_.TitleText, s_.Flagged);
    s_.TitleShowing = true;
}

// The slideshow methods change only the overlays and the values on screen. They never load a
// picture or make a score target.
void FullScreenViewer::ShowSlideTitle(const QString& text, bool flagged) {
    overlays_.ShowTitle(text, flagged);
    s_.TitleShowing = true;
    Changed();
}

void FullScreenViewer::ShowSlideAward(int memberId, int score, const QString& award,
                                      const QString& category) {
    overlays_.ShowAwardBox(memberId, score, QString(), award, category);
    s_.TitleShowing = true;
    Changed();
}

void FullScreenViewer::ShowSlideEntry() {
    const qint64 id = CursorEntryID();
    if (id == 0)
        return;
    Table& e = ctx_.db.entries;
    s_.EntryOnScreen = id;
    s_.CurrViewImgFN = e.AsString(FieldName::FileName);
    s_.CurrViewImgFolder = e.AsString(FieldName::DirLocation);
    s_.imgPreviewFN = s_.CurrViewImgFolder + s_.CurrViewImgFN;
    ReadEntryValues(e, s_);
    // The audience sees this slide's own score, or no score window at all.
    if (s_.ShowingScore)
        overlays_.ShowScoreWindow(e.AsInt(FieldName::Mark) > 0);
    Changed();
}

void FullScreenViewer::HideSlideTitle() {
    overlays_.HideTitle();
    s_.TitleShowing = false;
    Changed();
}

int FullScreenViewer::StoredMark() {
    // Reads the mark from the table rather than from the target, so it returns -1 for no entry on
    // screen, for an entry that cannot be found, or for a null mark.
    Table& e = ctx_.db.entries;
    if (!e.IsDefined() || s_.EntryOnScreen == 0)
        return -1;
    TableWalk walk(e);
    if (!PutCursorOn(s_.EntryOnScreen)) {
        // The entry may be filtered out, for example when it is unflagged under the flagged-only
        // filter. The search is then tried once more with no filter.
        e.ClearFilter();
        if (!PutCursorOn(s_.EntryOnScreen))
            return -1;
    }
    const Value mark = e.GetValue(e.RecNo(), FieldName::Mark);
    return mark.IsNull() ? -1 : int(mark.AsInt());
}

void FullScreenViewer::ShowStoredAward() {
    if (!target_)
        return;
    // What is stored now: a score typed since the picture appeared counts.
    const int mark = StoredMark();
    // A missing mark (-1) shows as an empty mark rather than "-1".
    s_.ssMark = mark < 0 ? QString() : QString::number(mark);
    s_.ssAward = target_->Award();
    overlays_.ShowAwardBox(target_->MemberID(), mark, QString(), s_.ssAward, s_.ssCat);
    s_.TitleShowing = true;
}

void FullScreenViewer::ForwardAwardBox() {
    // Comparing counts shows each award box the capture raises exactly once. With no target,
    // member id 0 is sent.
    if (capture_.AwardBoxCount() == awardBoxesSeen_)
        return;
    awardBoxesSeen_ = capture_.AwardBoxCount();
    const AwardBoxRequest& r = capture_.AwardBox();
    overlays_.ShowAwardBox(target_ ? target_->MemberID() : 0, r.score, r.message, r.award, s_.ssCat);
    s_.TitleShowing = true;
}

bool FullScreenViewer::ScreenKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // Changed runs after every key, whether or not a handler took it.
    const bool taken = DispatchViewerKey(*this, {key, modifiers, false});
    Changed();
    return taken;
}

void FullScreenViewer::ScreenKeyUp(int key) {
    if (key == Qt::Key_Control)
        s_.CtrlKeyDown = false;
}

void FullScreenViewer::MouseWheel(int WheelDelta) {
    DispatchViewerWheel(*this, WheelDelta);
    // A wheel move never leaves a pending "show next" or override behind.
    capture_.SetMustShowNext(false);
    capture_.SetWaitForOverride(false);
    Changed();
}

void FullScreenViewer::CtrlKey(bool down) {
    s_.CtrlKeyDown = down;
}

void FullScreenViewer::PauseKey() {
    // The blank screen comes first, then the pause banner. The banner has a border only when a
    // pause caption is set.
    BlankScreenMode();
    s_.PauseBreakMode = true;
    BannerRequest b;
    b.caption = ctx_.settings.PauseBreakText.trimmed();
    b.displayBorder = !b.caption.isEmpty();
    DisplayBanner(b);
}

void FullScreenViewer::EscapeKey() {
    // While thumbnails are loading, Escape only stops the loading.
    if (s_.ThumbsMode && s_.LoadingThumbs) {
        host_.StopLoadingThumbs();
        return;
    }
    // The title box is up most of each slide: one press must stop the show, box and all.
    if (s_.SlideShowMode) {
        overlays_.HideTitle();
        s_.TitleShowing = false;
        RestoreNormalMode();
        return;
    }
    CloseAltScreen();
}

void FullScreenViewer::PreviousKey(bool wheel) {
    capture_.StopBlink();
    // An open banner takes the key: the first press closes it and moves nothing.
    if (s_.BannerVisible) {
        CloseBanner();
        return;
    }
    // In presentation mode, a score waiting for its override blocks moving back by key, but the
    // wheel still moves.
    if (!wheel && presentationMode && capture_.WaitForOverride())
        return;
    Table& e = ctx_.db.entries;
    // The first row, or no cursor, stays put.
    if (e.RecNo() <= 0)
        return;
    e.Prior();
    ViewImage(false);
}

void FullScreenViewer::NextKey(bool wheel) {
    capture_.StopBlink();
    if (s_.BannerVisible) {
        CloseBanner();
        return;
    }
    // In presentation mode, Next by key is two steps on an anonymous or marked entry. For example,
    // on an entry marked 12 the first press shows the award box and sets MustShowNext. The second
    // press gets past this test and moves on, and ViewImage clears the flag. The wheel and
    // additional-images view skip this.
    if (!wheel && presentationMode && !capture_.MustShowNext() && target_ && !ViewImages()) {
        // A calculated score awaiting its override is stored (or refused) as Enter would: moving on would
        // drop it.
        if (capture_.WaitForOverride()) {
            ScoreKey(Qt::Key_Return, Qt::NoModifier);
            return;
        }
        if (EntryCategoryAnonymous() || target_->Mark() >= 1) {
            ShowStoredAward();
            capture_.SetMustShowNext(true);
            return;
        }
        // A mark typed but not entered is stored as Enter would store it, instead of being lost by
        // the move.
        if (!capture_.Buffer().trimmed().isEmpty()) {
            ScoreKey(Qt::Key_Return, Qt::NoModifier);
            return;
        }
    }
    Table& e = ctx_.db.entries;
    // The last row, or no cursor, stays put.
    if (e.RecNo() < 0 || e.RecNo() >= e.RecordCount() - 1)
        return;
    e.Next();
    ViewImage(true);
}

void FullScreenViewer::CategoryKey(int key, bool fromBlank) {
    // A key that maps to no category does nothing. `fromBlank` becomes ViewEntries' BSMode, so an
    // empty category opened from the blank screen keeps it blank.
    const QString category = CategoryForViewerKey(ctx_, key);
    if (category.isEmpty())
        return;
    s_.Collection = category;
    ViewEntries(fromBlank);
}

void FullScreenViewer::BlankFlaggedKey() {
    s_.Collection = kFlaggedCollection;
    ViewEntries(true);
}

void FullScreenViewer::ScoreKey(int key, Qt::KeyboardModifiers modifiers) {
    // Storing a mark finds the entry on screen in the table; the cursor may be waiting on an entry whose
    // picture could not be shown, and stays there so that the next key still moves past it.
    const qint64 atCursor = CursorEntryID();
    const QString before = StoredScoreKey();
    capture_.KeyPress(key, modifiers);
    // Puts the cursor back on the entry it was on before the key, as the comment above describes.
    if (atCursor != 0 && CursorEntryID() != atCursor)
        PutCursorOn(atCursor);
    ForwardAwardBox();
    FollowStoredScore(before);
    // Enter stops the blinking before it judges the mark: blinking afterwards means this mark was refused.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && capture_.Blinking())
        ShowRefusal(capture_.FailureText());
}

QString FullScreenViewer::StoredScoreKey() const {
    // Gives "judge|mark", for example "A|12". With no target the key is empty, so getting a target
    // also counts as a change.
    return target_ ? target_->Judge() + QLatin1Char('|') + QString::number(target_->Mark()) : QString();
}

void FullScreenViewer::FollowStoredScore(const QString& before) {
    // The main window's judge box and judge picker follow the scores as they come in.
    if (StoredScoreKey() != before) {
        RefreshJudgeChoices(ctx_);
        host_.JudgeChoicesChanged();
    }
}

void FullScreenViewer::ShowRefusal(const QString& text) {
    ctx_.ui.SetStatus(text);
    // The score window carries it when it is up; otherwise a banner on the viewer, but only where the
    // operator looks at the viewer (it shares the main window's display), never on a projector.
    overlays_.ShowRefusal(text, !s_.ShowingScore && viewerOnOperatorDisplay_);
}

void FullScreenViewer::ToggleImage() {
    // Hiding also closes the title and score window. Showing again reopens only the title, and
    // only when the settings ask for it.
    if (!s_.ImageHidden) {
        s_.ImageHidden = true;
        overlays_.HideTitle();
        s_.TitleShowing = false;
        overlays_.ShowScoreWindow(false);
        return;
    }
    s_.ImageHidden = false;
    if (ctx_.settings.TitleOnBlankScreenToggle)
        ShowTitleText();
}

void FullScreenViewer::ToggleScoreWindow() {
    s_.ShowingScore = !s_.ShowingScore;
    overlays_.ShowScoreWindow(s_.ShowingScore);
}

void FullScreenViewer::ToggleFlag() {
    // Acts on the entry on screen. The cursor is moved back to it first, because it may wait on a
    // row that could not be shown.
    if (s_.EntryOnScreen == 0)
        return;
    Table& e = ctx_.db.entries;
    if (CursorEntryID() != s_.EntryOnScreen && !PutCursorOn(s_.EntryOnScreen))
        return;
    // Whether the entry is the last row is taken before the edit, because after the post the
    // filter may have removed the row.
    const bool wasLast = e.RecNo() == e.RecordCount() - 1;
    // The flag toggles between "Yes" and an empty value.
    const QString flag = s_.Flagged ? QString() : QStringLiteral("Yes");
    try {
        e.Edit();
        e.SetValue(FieldName::Flagged, flag);
        e.Post();
    } catch (const TableError& err) {
        // A failed edit is cancelled, and the flag, state and screen stay as they were.
        e.Cancel();
        ctx_.ui.ShowError(QStringLiteral("Error: ") + err.Message());
        ctx_.LogError(QStringLiteral("ToggleFlag - ") + err.Message());
        return;
    }
    // The table is saved only outside the additional-images view.
    if (!ViewImages())
        SaveEntriesTable(ctx_, QStringLiteral("ToggleFlag"));
    s_.Flagged = !s_.Flagged;
    s_.ssFlggd = flag;

    // The flagged-only filter may have taken the entry out of the view: what sits under the cursor now is
    // shown. Titles are no test of that (two entries may share one); the entry's id is.
    const bool stillHere = CursorEntryID() == s_.EntryOnScreen;
    if (!stillHere) {
        // After removing the last row, the new last row is shown as a step back. Otherwise the row
        // that slid under the cursor is shown as a step forward.
        if (wasLast || e.RecNo() >= e.RecordCount()) {
            e.Last();
            ViewImage(false);
        } else {
            ViewImage(true);
        }
    } else if (ctx_.settings.TitleWhenFlagChanged) {
        ShowTitleText();
    }
    // The host is told after every successful toggle, whether or not the entry stayed in view.
    host_.FlaggedCountChanged();
}

void FullScreenViewer::AwardKey() {
    // The key toggles: it closes any title or award box first. An entry that is neither anonymous
    // nor marked shows nothing.
    if (s_.TitleShowing) {
        overlays_.HideTitle();
        s_.TitleShowing = false;
        return;
    }
    if (!target_)
        return;
    if (EntryCategoryAnonymous() || target_->Mark() > 0)
        ShowStoredAward();
}

void FullScreenViewer::InfoKey() {
    // Toggles the title box the same way the award key toggles the award box.
    if (s_.TitleShowing) {
        overlays_.HideTitle();
        s_.TitleShowing = false;
        return;
    }
    ShowTitleText();
}

void FullScreenViewer::PropertiesKey() {
    s_.PropertiesShowing = !s_.PropertiesShowing;
    host_.ToggleProperties(s_.EntryOnScreen);
}

void FullScreenViewer::WinnersKey() {
    host_.CalculateWinners();
}

void FullScreenViewer::VotesKey(int key) {
    // Backspace drops the last digit, and other keys are taken as digits. For example, typing 1,
    // 2, 3 leaves "23". Every key also goes to the thumbnails.
    if (key == Qt::Key_Backspace) {
        s_.VotesBuffer.chop(1);
        host_.ThumbsKey(key);
        return;
    }
    // Two digits at most: a third pushes the oldest out.
    s_.VotesBuffer += QChar(QLatin1Char(char('0' + (key - Qt::Key_0))));
    s_.VotesBuffer = s_.VotesBuffer.right(2);
    host_.ThumbsKey(key);
}

void FullScreenViewer::BlankScreenMode() {
    // Closes the current view before the blank screen is set up, so no picture or score target
    // survives.
    CloseCurrView();
    s_.BlankscreenMode = true;
    SetupDisplay();
    Changed();
}

void FullScreenViewer::GridDoubleClick() {
    // Opens the entry under the grid's cursor without a collection. DoubleClickView is set before
    // ViewImage, so the title follows TitleWhenDoubleClickView.
    Table& e = ctx_.db.entries;
    const qint64 id = CursorEntryID();
    if (id == 0)
        return;
    const QString file = e.AsString(FieldName::DirLocation) + e.AsString(FieldName::FileName);
    if (!QFileInfo::exists(file)) {
        ctx_.ui.ShowMessage(QStringLiteral("File not found."));
        ctx_.LogError(QStringLiteral("grdEntriesDblClick - File not found: ") + file);
        return;
    }
    options_ = ScoringOptionsFrom(ctx_.settings);
    s_.DoubleClickView = true;
    s_.FullscreenMode = true;
    SetupDisplay();
    ViewImage(false);
}

void FullScreenViewer::FilterEntries() {
    // Reapplies the current collection's filter with a throwaway order, so `order_`, kept for
    // RestoreNormalMode, is not overwritten.
    RememberedOrder scratch;
    ChooseCollection(ctx_, s_.Collection.isEmpty() ? kAllMonth : s_.Collection, scratch);
}

void FullScreenViewer::CloseAltScreen() {
    // Each press closes one layer: the title first, then the banner, then the viewer mode. A pause
    // banner also leaves the viewer.
    if (s_.TitleShowing) {
        overlays_.HideTitle();
        s_.TitleShowing = false;
        return;
    }
    if (s_.BannerVisible) {
        const bool pause = s_.PauseBreakMode;
        CloseBanner();
        if (pause)
            RestoreNormalMode();
        return;
    }
    if (s_.BlankscreenMode || s_.FullscreenMode || s_.SlideShowMode || s_.ThumbsMode || s_.ViewStatsMode)
        RestoreNormalMode();
}

void FullScreenViewer::CloseCurrView(bool Redraw) {
    // Drops the score target and picture and resets all state. Only the Ctrl key, the score-window
    // choices and the collection carry over into the next mode.
    capture_.StopBlink();
    capture_.Restart();
    capture_.SetTarget(nullptr);
    target_.reset();
    pictures_.Clear();
    overlays_.HideTitle();
    overlays_.ShowScoreWindow(false);
    if (s_.BannerVisible)
        overlays_.CloseBanner();
    if (Redraw && s_.ThumbsFSPreview)
        host_.FreeThumbs();
    const bool ctrl = s_.CtrlKeyDown;
    const bool scoreVisible = s_.ScoreVisible;
    const bool showingScore = s_.ShowingScore;
    const QString collection = s_.Collection;
    s_ = ViewerState();
    statsSheet_ = QImage();
    s_.CtrlKeyDown = ctrl;
    s_.ScoreVisible = scoreVisible;
    s_.ShowingScore = showingScore;
    s_.Collection = collection;
    pendingShow_ = false;
}

void FullScreenViewer::EnterThumbsMode() {
    // Thumbnails and statistics each start from a closed view, then set up the display for the new
    // mode.
    CloseCurrView();
    s_.ThumbsMode = true;
    SetupDisplay();
    Changed();
}

void FullScreenViewer::EnterStatsMode() {
    CloseCurrView();
    statsSheet_ = QImage();
    s_.ViewStatsMode = true;
    SetupDisplay();
    Changed();
}

void FullScreenViewer::ShowStatsSheet(const QImage& sheet) {
    // The sheet is kept until the next CloseCurrView or EnterStatsMode.
    statsSheet_ = sheet;
    Changed();
}

void FullScreenViewer::ThumbsPreview(qint64 entryId) {
    // The preview flags are set before the entry is looked up, so Escape returns to the thumbnails
    // even when the entry is not found.
    pictures_.Clear();
    overlays_.HideTitle();
    s_.TitleShowing = false;
    overlays_.ShowScoreWindow(false);
    s_.ThumbsFSPreview = true;
    s_.FullscreenMode = true;
    s_.DoubleClickView = true;
    if (!PutCursorOn(entryId)) {
        Changed();
        return;
    }
    // The path is trimmed of whitespace before the existence test. ViewImage builds its own path
    // from the record again.
    const QString file =
        (ctx_.db.entries.AsString(FieldName::DirLocation) + ctx_.db.entries.AsString(FieldName::FileName))
            .trimmed();
    if (!QFileInfo::exists(file)) {
        ctx_.ui.ShowMessage(QStringLiteral("File not found."));
        Changed();
        return;
    }
    ViewImage(false);
}

void FullScreenViewer::LeaveWithoutShowing() {
    // Leaves the filter and order as the collection choice left them, unlike RestoreNormalMode.
    CloseCurrView();
    s_.Collection = kAllMonth;
    host_.SelectorReset();
    host_.CloseViewerWindow();
    host_.SetControlsEnabled(true);
    s_.CountLabel = QStringLiteral("Count: ") + QString::number(ctx_.db.entries.RecordCount());
    host_.SetCountLabel(s_.CountLabel);
    host_.SetKeyPreview(false);
    Changed();
}

void FullScreenViewer::RestoreNormalMode() {
    // From a thumbnail preview, only the preview closes. The viewer window and thumbnails stay,
    // and the thumbnails are shown again.
    if (s_.ThumbsFSPreview) {
        // Back from a thumbnail shown full-screen to the thumbnails.
        capture_.StopBlink();
        capture_.Restart();
        pictures_.Clear();
        overlays_.HideTitle();
        overlays_.ShowScoreWindow(false);
        s_.ThumbsFSPreview = false;
        s_.FullscreenMode = false;
        s_.TitleShowing = false;
        s_.EntryOnScreen = 0;
        Changed();
        return;
    }
    CloseCurrView();
    host_.FreeThumbs();
    s_.Collection = kAllMonth;
    host_.SelectorReset();
    // The date filter is applied again and the row order saved by ChooseCollection is restored,
    // which returns the main window's list to the month.
    ApplyEntryDateFilter(ctx_);
    RestoreOrder(ctx_, order_);
    host_.CloseViewerWindow();
    host_.SetControlsEnabled(true);
    s_.CountLabel = QStringLiteral("Count: ") +
                    QString::number(ctx_.db.entries.IsDefined() ? ctx_.db.entries.RecordCount() : 0);
    host_.SetCountLabel(s_.CountLabel);
    host_.SetKeyPreview(false);
    Changed();
}
