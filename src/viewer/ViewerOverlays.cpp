/*
 * Turns the viewer's overlays into lines of text. Each Show call builds one line, and Say both
 * records it and sets it as the UI status. Take hands back the record and clears it. ShowBanner
 * also keeps the last banner, ShowScoreWindow speaks only when the shown state changes, and
 * ShowRefusal records without touching the status line.
 */
#include "viewer/ViewerOverlays.h"

#include "core/Ui.h"

QStringList StatusOverlays::Take() {
    QStringList t;
    // Swapping leaves said_ empty, so each line is returned by only one Take.
    t.swap(said_);
    return t;
}

void StatusOverlays::Say(const QString& text) {
    said_.append(text);
    ui_.SetStatus(text);
}

void StatusOverlays::ShowTitle(const QString& text, bool flagged) {
    Say(QStringLiteral("Title: ") + text + (flagged ? QStringLiteral(" *") : QString()));
}

void StatusOverlays::ShowAwardBox(int memberId, int score, const QString& message, const QString& award,
                                  const QString& category) {
    // A non-blank message replaces the member, score and award details; it is trimmed both for the
    // test and for the text.
    if (!message.trimmed().isEmpty()) {
        Say(QStringLiteral("Award box: ") + message.trimmed());
        return;
    }
    Say(QStringLiteral("Award box: member %1, score %2, award \"%3\", category \"%4\"")
            .arg(memberId)
            .arg(score)
            .arg(award, category));
}

void StatusOverlays::ShowBanner(const BannerRequest& banner) {
    lastBanner = banner;
    QString text = QStringLiteral("Banner: ") + banner.caption;
    if (!banner.description.isEmpty())
        text += QStringLiteral(" - ") + banner.description;
    if (!banner.theme.isEmpty())
        text += QStringLiteral(" - ") + banner.theme;
    Say(text);
}

void StatusOverlays::ShowScoreWindow(bool shown) {
    // Repeating the current state says nothing.
    if (shown == scoreShown_)
        return;
    scoreShown_ = shown;
    Say(shown ? QStringLiteral("Score window shown") : QStringLiteral("Score window hidden"));
}

void StatusOverlays::ShowRefusal(const QString& text, bool) {
    // The viewer has put it in the status line already.
    said_.append(QStringLiteral("Refused: ") + text);
}
