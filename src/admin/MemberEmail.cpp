/*
 * Builds a "mailto:" text for the current member, or for every listed member, and hands it to the
 * open callback. btnSendEmailClick collects trimmed, non-empty addresses and splits them with
 * MailtoSafeAddress into recipients and left-out addresses, which are logged and reported.
 * MailtoText then percent-encodes and joins the recipients, adding a camera subject when the
 * camera filter is shown and set. The result records the text, the left-out addresses and whether
 * opening succeeded.
 */
#include "admin/MemberEmail.h"

#include "core/AppContext.h"
#include "db/FieldNames.h"

#include <QUrl>

namespace {
// What the address may keep unencoded besides letters, digits and "-._~".
const QByteArray kAddressKeeps = QByteArrayLiteral("@!$'()*+,=:");

// Control characters shown, so that a report line stays one line.
QString Visible(const QString& address) {
    QString out;
    for (QChar c : address) {
        if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else if (c.category() == QChar::Other_Control)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}
} // namespace

bool MailtoSafeAddress(const QString& address) {
    for (QChar c : address) {
        // '?', '&' and '#' would start or split the mailto's header fields; blanks include line
        // breaks.
        if (c == QLatin1Char('?') || c == QLatin1Char('&') || c == QLatin1Char('#') ||
            c == QLatin1Char('%') || c.isSpace() || c.category() == QChar::Other_Control ||
            c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

QString MailtoText(const QStringList& recipients, const QString& camera) {
    QStringList encoded;
    for (const QString& r : recipients)
        encoded << QString::fromLatin1(QUrl::toPercentEncoding(r, kAddressKeeps));
    QString text = recipients.size() == 1
                       ? QStringLiteral("mailto:") + encoded.first() + QLatin1Char('?')
                       : QStringLiteral("mailto:?bcc=") + encoded.join(QLatin1Char(';')) + QLatin1Char('&');
    if (!camera.isEmpty())
        text += QStringLiteral("subject=") +
                QString::fromLatin1(QUrl::toPercentEncoding(camera + QStringLiteral(" user")));
    return text;
}

SendEmailResult btnSendEmailClick(AppContext& ctx, const OpenMailto& open, std::optional<bool> allListed) {
    SendEmailResult result;
    Table& members = ctx.db.members;
    const int count = members.IsDefined() ? members.RecordCount() : 0;
    if (count == 0) {
        ctx.ui.ShowMessage(QStringLiteral("No members found - check the filter options."));
        return result;
    }
    bool all = false;
    // With a single member listed, no question is asked and only the current member is used.
    if (count >= 2)
        all = allListed ? *allListed
                        : ctx.ui.AskYesNo(QStringLiteral("Do you want to send email to all the members "
                                                         "currently displayed in the grid?"),
                                          QStringLiteral("Confirm recipients"));
    // Read through the view without moving the cursor: the current member stays current.
    struct Address {
        QString name;
        QString address;
    };
    QList<Address> addresses;
    // Blank addresses are skipped without a report; the name is trimmed, so a missing first name
    // leaves just the last name.
    const auto take = [&](const QString& last, const QString& first, const QString& email) {
        const QString trimmed = email.trimmed();
        if (!trimmed.isEmpty())
            addresses.append({(first + QLatin1Char(' ') + last).trimmed(), trimmed});
    };
    if (all) {
        for (int r = 0; r < count; ++r)
            take(members.GetValue(r, FieldName::LastName).AsString(),
                 members.GetValue(r, FieldName::FirstName).AsString(),
                 members.GetValue(r, FieldName::EMail).AsString());
    } else if (members.RecNo() >= 0) {
        take(members.AsString(FieldName::LastName), members.AsString(FieldName::FirstName),
             members.AsString(FieldName::EMail));
    }
    QStringList recipients;
    QStringList lines;
    for (const Address& a : addresses) {
        if (MailtoSafeAddress(a.address)) {
            recipients << a.address;
        } else {
            result.leftOut << a.address;
            lines << QStringLiteral("• ") + a.name + QStringLiteral(": ") + Visible(a.address);
        }
    }
    if (!lines.isEmpty()) {
        // The log keeps every left-out line on one line, without bullets and joined by "; ".
        ctx.LogError(
            QStringLiteral("btnSendEmailClick - Addresses left out: ") +
            QStringList(lines).replaceInStrings(QStringLiteral("• "), QString()).join(QStringLiteral("; ")));
        ShowReportList(ctx.ui, QStringLiteral("Send Email"),
                       QStringLiteral("These e-mail addresses were left out: they hold \"?\", \"&\", \"#\", "
                                      "\"%\", blanks or control characters."),
                       lines);
    }
    // Reached when every collected address was blank or unsafe.
    if (recipients.isEmpty()) {
        ctx.ui.ShowMessage(
            QStringLiteral("No recipients found - check the email address of the selected members."));
        return result;
    }
    const MemberFilterState& f = ctx.state.memberFilter;
    // The subject names the camera only when the camera filter is visible and a specific camera is
    // picked.
    const bool cameraSubject = f.camerasVisible && f.camera.kind != CameraPick::Kind::All;
    result.text = MailtoText(recipients, cameraSubject ? f.camera.text : QString());
    QString error;
    // On failure, opened stays false but result.text still holds the text that was tried.
    if (!open(result.text, error)) {
        ctx.ui.ShowError(QStringLiteral("Unable to send Email - ") + error);
        ctx.LogError(QStringLiteral("btnSendEmailClick - Unable to send Email - ") + error);
        return result;
    }
    result.opened = true;
    return result;
}
