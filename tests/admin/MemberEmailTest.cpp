/*
 * Tests btnSendEmailClick, which gathers the e-mail addresses of the listed members or of the
 * current member, builds a mailto text and passes it to an opener function, along with MailtoText
 * and MailtoSafeAddress, which build that text and vet each address. EmailClub seeds one member
 * per address and replaces the opener with a recorder that can be told to fail. With more than one
 * member, a question chooses between everyone listed (Yes, blind copied) and the current member
 * alone (No).
 */
#include "admin/MemberEmail.h"
#include "core/ListFilters.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"

#include <gtest/gtest.h>

namespace {
struct EmailClub {
    EmailClub(const QList<QString>& addresses) {
        ClubSeed seed(*app.ctx);
        seed.MainTables();
        // Last names "A", "B", "C"… follow the address order and every first name is "Jo", so
        // sorting keeps the given order.
        char last = 'A';
        for (const QString& a : addresses)
            seed.Member({.last = QString(QChar(last++)), .first = "Jo", .email = a});
        app.ctx->db.members.SetOrder("LastName;FirstName", SortDirection::Ascending);
        app.ctx->db.members.First();
    }
    // Without an argument the question is asked; true sends to everyone listed without asking.
    SendEmailResult Send(std::optional<bool> all = std::nullopt) {
        return btnSendEmailClick(
            *app.ctx,
            [this](const QString& text, QString& error) {
                opened << text;
                error = failWith;
                return failWith.isEmpty();
            },
            all);
    }
    TestApp app;
    QStringList opened;
    QString failWith;
};
} // namespace

TEST(MemberEmail, AllListedGoBlindCopiedOneMemberDirectly) {
    // Spaces are trimmed and the empty address is skipped; the bcc addresses are joined by ";" and
    // the text ends in "&" when there is no subject.
    EmailClub club({" ann@example.org ", "", "bob@example.org"});
    club.app.ui.Answer(MsgButton::Yes);
    EXPECT_TRUE(club.Send().opened);
    EXPECT_EQ(club.app.ui.shown.first().text,
              "Do you want to send email to all the members currently displayed in the grid?");
    EXPECT_EQ(club.app.ui.shown.first().caption, "Confirm recipients");
    EXPECT_EQ(club.opened, QStringList{"mailto:?bcc=ann@example.org;bob@example.org&"});

    // No: the current member only, who stays current.
    club.app.ctx->db.members.Last();
    club.app.ui.Answer(MsgButton::No);
    club.Send();
    EXPECT_EQ(club.opened.last(), "mailto:bob@example.org?");
    // The current member is still the last record.
    EXPECT_EQ(club.app.ctx->db.members.RecNo(), 2);

    EmailClub one({"solo@example.org"});
    one.Send();
    EXPECT_EQ(one.opened, QStringList{"mailto:solo@example.org?"});
    EXPECT_TRUE(one.app.ui.Messages().isEmpty()) << "one member: no question";
}

TEST(MemberEmail, ACameraFilterNamesTheCameraInTheSubject) {
    // The subject is the camera name followed by " user", with spaces written as %20; a single
    // recipient goes in the address part rather than bcc.
    EXPECT_EQ(MailtoText({"a@x.org", "b@x.org"}, "Canon EOS 5D"),
              "mailto:?bcc=a@x.org;b@x.org&subject=Canon%20EOS%205D%20user");
    EXPECT_EQ(MailtoText({"a@x.org"}, "NIKON D850"), "mailto:a@x.org?subject=NIKON%20D850%20user");
    // The apostrophe and the plus sign are kept as typed.
    EXPECT_EQ(MailtoText({"o'brien+club@x.org"}), "mailto:o'brien+club@x.org?");
    EmailClub club({"a@x.org", "b@x.org"});
    MemberFilterState& f = club.app.ctx->state.memberFilter;
    f.camerasVisible = true;
    // The pick's display name is what feeds the subject.
    f.camera = {CameraPick::Kind::Camera, "Canon", "EOS 5D", "Canon EOS 5D"};
    club.Send(true);
    EXPECT_EQ(club.opened, QStringList{"mailto:?bcc=a@x.org;b@x.org&subject=Canon%20EOS%205D%20user"});
}

TEST(MemberEmail, AddressesThatCouldAddHeadersAreLeftOutAndReported) {
    // The second address carries a query and the third a line break.
    EmailClub club({"a@x.org", "evil@x.org?cc=all@x.org", "line@x.org\nBcc: more@x.org", "c@x.org"});
    club.app.ui.Answer(MsgButton::Yes); // the question
    club.app.ui.Answer(MsgButton::Ok);  // the report
    const SendEmailResult r = club.Send();
    EXPECT_EQ(club.opened, QStringList{"mailto:?bcc=a@x.org;c@x.org&"});
    EXPECT_EQ(r.leftOut, QStringList({"evil@x.org?cc=all@x.org", "line@x.org\nBcc: more@x.org"}));
    const ScriptedUi::Shown& report = club.app.ui.shown[1];
    EXPECT_EQ(report.kind, "report");
    // Each report line gives the first name, then the last name; the line break is shown as a
    // backslash and n.
    EXPECT_EQ(report.lines,
              QStringList({"• Jo B: evil@x.org?cc=all@x.org", "• Jo C: line@x.org\\nBcc: more@x.org"}));
    // A space, #, %, & and a tab each make an address unsafe.
    for (const QString& bad : {"a b@x.org", "a#b@x.org", "a%0Ab@x.org", "a&b@x.org", "a\tb@x.org"})
        EXPECT_FALSE(MailtoSafeAddress(bad)) << bad.toStdString();
}

TEST(MemberEmail, NothingToSendSaysWhy) {
    EmailClub none({});
    none.Send();
    EXPECT_EQ(none.app.ui.LastMessage(), "No members found - check the filter options.");
    // Only blank addresses: the opener is never called.
    EmailClub noAddress({"", "  "});
    noAddress.Send(true);
    EXPECT_EQ(noAddress.app.ui.LastMessage(),
              "No recipients found - check the email address of the selected members.");
    EXPECT_TRUE(noAddress.opened.isEmpty());
    EmailClub failing({"a@x.org"});
    failing.failWith = "No mail program";
    // The opener's error is added to the message.
    EXPECT_FALSE(failing.Send().opened);
    EXPECT_EQ(failing.app.ui.LastMessage(), "Unable to send Email - No mail program");
}
