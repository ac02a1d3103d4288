#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class AppContext;

// "Send Email": a new message in the user's e-mail program to the current member, or blind-copied to
// every member the list shows; with the list filtered on a camera the subject names that camera.

// Hands the "mailto:" text to the system (the desktop: QDesktopServices); false with `error` set when
// that fails.
using OpenMailto = std::function<bool(const QString& text, QString& error)>;

// The "mailto:" text: one recipient "mailto:" + address + "?", several "mailto:?bcc=" + the addresses
// joined by ";" + "&"; then, with a camera, "subject=" + the camera + " user". Addresses and subject are
// percent-encoded as a mailto address needs.
QString MailtoText(const QStringList& recipients, const QString& camera = {});

// False for an address that could add headers or recipients to a mailto text: one holding "?", "&", "#",
// "%", blanks or control characters.
bool MailtoSafeAddress(const QString& address);

struct SendEmailResult {
    bool opened = false;
    QString text;        // the text handed to the system
    QStringList leftOut; // addresses left out as unsafe
};

// `allListed` answers the recipients question instead of asking it (arvelle-cli).
SendEmailResult btnSendEmailClick(AppContext& ctx, const OpenMailto& open,
                                  std::optional<bool> allListed = std::nullopt);
