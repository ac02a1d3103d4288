/*
 * Checks that ShowReportList copies the heading, a blank line and the lines, joined by CRLF, to
 * the clipboard on OK, and copies nothing when cancelled.
 */
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

TEST(ReportList, OkCopiesHeadingAndLinesCancelDoesNot) {
    ScriptedUi ui;
    const QStringList lines{QStringLiteral("• one"), QStringLiteral("• two")};
    EXPECT_TRUE(ShowReportList(ui, QStringLiteral("Cap"), QStringLiteral("Problems:"), lines));
    EXPECT_EQ(ui.clipboard, QStringLiteral("Problems:\r\n\r\n• one\r\n• two"));

    ui.clipboard.clear();
    ui.Answer(MsgButton::Cancel);
    EXPECT_FALSE(ShowReportList(ui, QStringLiteral("Cap"), QStringLiteral("Problems:"), lines));
    EXPECT_TRUE(ui.clipboard.isEmpty());
}
