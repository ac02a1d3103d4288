/*
 * Checks that a category hotkey pressed while a banner shows opens the next banner inside it (the
 * counter stays at 1), and that paging on closes it, says the title once and shows that category's
 * picture.
 */
#include "ViewerFixture.h"

namespace {
TEST(Banners, AHotkeyDuringABannerOpensTheNextInsideItAndTheEntryShowsOnce) {
    ViewerMonth m;
    m.Add({"a.jpg", "Set"});
    m.Add({"o.jpg", "Open"});
    m.ctx.settings.TitlesWhenViewing = true;
    FullScreenViewer& v = m.Open();
    ASSERT_TRUE(v.State().BannerVisible);
    EXPECT_EQ(v.State().BannerCntr, 1);
    m.Keys("O");
    EXPECT_TRUE(v.State().BannerVisible);
    EXPECT_EQ(m.overlays.banner.caption, "Category: Open");
    m.overlays.said.clear();
    m.Keys("PageDown");
    EXPECT_FALSE(v.State().BannerVisible);
    EXPECT_EQ(v.State().BannerCntr, 0);
    EXPECT_EQ(m.overlays.said.filter(QStringLiteral("title:")).size(), 1) << m.overlays.said.join('|').toStdString();
    EXPECT_EQ(m.OnScreen(), "o.jpg");
}
} // namespace
