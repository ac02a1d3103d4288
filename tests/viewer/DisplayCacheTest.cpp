#include "viewer/DisplayCache.h"
#include "../pictures/PictureFixtures.h"
#include "support/TempWorkFolder.h"
#include "viewer/IntakeCacheFill.h"
#include "viewer/ThumbCacheFill.h"
#include "viewer/ViewerPictureSource.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <utime.h>

using namespace pictures_test;

namespace {
QStringList CopiesIn(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.rgb")}, QDir::Files, QDir::Name);
}

void SetAge(const QString& file, int secondsAgo) {
    const time_t t = time(nullptr) - secondsAgo;
    const utimbuf times{t, t};
    ASSERT_EQ(::utime(QFile::encodeName(file).constData(), &times), 0);
}
} // namespace

// The copy is what the viewer would prepare from the original, pixel for pixel: shrunk at a DCT scale and
// smoothed, shown as it is, enlarged, and rows whose width leaves padding in memory.
TEST(DisplayCache, TheCachedCopyIsThePictureTheViewerPreparesPixelForPixel) {
    struct Case {
        QSize picture;
        PictureGeometry geometry;
    };
    const Case cases[] = {
        {{2400, 1600}, {{640, 360}, true, true}},   // decoded at 1/4, then smoothed to 540 x 360
        {{2400, 1600}, {{1920, 1080}, true, true}}, // decoded at 1/1 (1/2 would not cover), smoothed
        {{301, 199}, {{1920, 1080}, true, false}},  // small, shown as it is: 903 bytes a row, padded
        {{301, 199}, {{1920, 1080}, true, true}},   // small, enlarged to fill the height
        {{1201, 801}, {{700, 500}, false, true}},   // large, not shrunk
    };
    TestApp app;
    const DisplayCache cache(DisplayCacheFolder(app.Path("")));
    int n = 0;
    for (const Case& c : cases) {
        const QString photo = WriteJpegFile(app.Path(QStringLiteral("p%1.jpg").arg(n++)),
                                            NoisePicture(c.picture.width(), c.picture.height()));
        ASSERT_TRUE(CacheDisplayPicture(photo, c.geometry, cache));
        const QImage prepared = PrepareViewerPicture(photo, c.geometry);
        const QImage cached = cache.Find(photo, c.geometry);
        ASSERT_FALSE(prepared.isNull());
        ASSERT_EQ(cached.format(), prepared.format());
        EXPECT_EQ(cached, prepared) << c.picture.width() << " for " << c.geometry.area.width();
        EXPECT_EQ(CachedViewerPicture(photo, c.geometry, cache), prepared);
    }
    EXPECT_EQ(CopiesIn(DisplayCacheFolder(app.Path(""))).size(), std::size(cases));
}

TEST(DisplayCache, DamagedStaleAndOtherDisplaysCopiesAreNotUsedAndAreWrittenAgain) {
    TestApp app;
    const QString folder = DisplayCacheFolder(app.Path(""));
    const DisplayCache cache(folder);
    const PictureGeometry g{{640, 360}, true, true};
    const QString photo = WriteJpegFile(app.Path("p.jpg"), NoisePicture(1200, 800));
    ASSERT_TRUE(CacheDisplayPicture(photo, g, cache));
    const QImage sound = cache.Find(photo, g);
    ASSERT_FALSE(sound.isNull());
    const QString copy = folder + CopiesIn(folder).value(0);

    // Another display size or other resize settings have copies of their own.
    EXPECT_TRUE(cache.Find(photo, {{1280, 720}, true, true}).isNull());
    EXPECT_TRUE(cache.Find(photo, {{640, 360}, false, true}).isNull());

    // One pixel byte changed on disk, a cut-off copy, a header of nonsense: no picture from the cache.
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray whole = f.readAll();
    const auto writeBack = [&](const QByteArray& bytes) {
        f.resize(0);
        f.seek(0);
        f.write(bytes);
        f.flush();
    };
    QByteArray flipped = whole;
    flipped[whole.size() / 2] = char(flipped[whole.size() / 2] ^ 0x01);
    writeBack(flipped);
    EXPECT_TRUE(cache.Find(photo, g).isNull());
    writeBack(whole.left(whole.size() - 1));
    EXPECT_TRUE(cache.Find(photo, g).isNull());
    QByteArray huge = whole;
    huge[8] = char(0xFF), huge[9] = char(0xFF), huge[10] = char(0xFF), huge[11] = char(0x7F);
    writeBack(huge);
    EXPECT_TRUE(cache.Find(photo, g).isNull());
    f.close();
    // The viewer still shows the picture, from its file; the next fill writes the copy again.
    EXPECT_EQ(CachedViewerPicture(photo, g, cache), sound);
    ASSERT_TRUE(CacheDisplayPicture(photo, g, cache));
    EXPECT_EQ(cache.Find(photo, g), sound);

    // The picture replaced by another of the same size: the old copy is stale.
    WriteJpegFile(photo, HalvesPicture(1200, 800));
    EXPECT_TRUE(cache.Find(photo, g).isNull());
    ASSERT_TRUE(CacheDisplayPicture(photo, g, cache));
    EXPECT_EQ(cache.Find(photo, g), PrepareViewerPicture(photo, g));

    // Not a picture at all: nothing cached, nothing claimed.
    QFile bad(app.Path("bad.jpg"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    EXPECT_FALSE(CacheDisplayPicture(app.Path("bad.jpg"), g, cache));
    EXPECT_FALSE(CacheDisplayPicture(app.Path("missing.jpg"), g, cache));
}

TEST(DisplayCache, PruningKeepsTheMostRecentlyUsedCopiesWithinItsSize) {
    TestApp app;
    const QString folder = DisplayCacheFolder(app.Path(""));
    const DisplayCache cache(folder);
    const PictureGeometry g{{320, 240}, true, true};
    QStringList photos;
    for (int i = 0; i < 3; ++i) {
        photos << WriteJpegFile(app.Path(QStringLiteral("p%1.jpg").arg(i)), NoisePicture(640, 480, 7 + i));
        ASSERT_TRUE(CacheDisplayPicture(photos.last(), g, cache));
    }
    const QStringList copies = CopiesIn(folder);
    ASSERT_EQ(copies.size(), 3);
    const qint64 oneCopy = QFileInfo(folder + copies[0]).size();
    for (const QString& c : copies)
        SetAge(folder + c, 3000);
    // Reading a copy makes it recent.
    ASSERT_FALSE(cache.Find(photos[1], g).isNull());

    cache.Prune(3 * oneCopy); // exactly full: nothing goes
    EXPECT_EQ(CopiesIn(folder).size(), 3);
    cache.Prune(oneCopy); // room for one: the one just used stays
    EXPECT_EQ(CopiesIn(folder).size(), 1);
    EXPECT_FALSE(cache.Find(photos[1], g).isNull());
    EXPECT_TRUE(cache.Find(photos[0], g).isNull());
}

TEST(DisplayCache, AnIntakeFillsBothCachesForTheDisplayLastUsed) {
    TestApp app;
    const QString photo = WriteJpegFile(app.Path("p.jpg"), NoisePicture(1600, 1200));
    const DisplayCache cache(DisplayCacheFolder(app.Path("")));
    // Before the viewer ever ran: 1920 x 1080.
    EXPECT_EQ(CachedDisplayGeometry(*app.ctx).area, QSize(1920, 1080));
    EXPECT_TRUE(cache.RememberDisplayArea({1280, 1024}));
    EXPECT_FALSE(cache.RememberDisplayArea({1280, 1024})); // no change
    EXPECT_EQ(CachedDisplayGeometry(*app.ctx).area, QSize(1280, 1024));

    {
        ThumbCacheFill fill(ThumbCache(ThumbCacheFolder(app.Path(""))));
        FillIntakeCaches(fill, *app.ctx, {photo});
        fill.WaitForDone();
        EXPECT_EQ(fill.Queued(), 2);
        EXPECT_EQ(fill.Done(), 2);
    }
    EXPECT_EQ(QDir(ThumbCacheFolder(app.Path(""))).entryList(QDir::Files).size(), 1);
    const PictureGeometry g = CachedDisplayGeometry(*app.ctx);
    EXPECT_EQ(cache.Find(photo, g), PrepareViewerPicture(photo, g));
}

TEST(DisplayCache, TheViewersPictureSourceTakesTheCachedCopy) {
    TestApp app;
    const DisplayCache cache(DisplayCacheFolder(app.Path("")));
    const PictureGeometry g{{640, 360}, true, true};
    const QString photo = WriteJpegFile(app.Path("p.jpg"), HalvesPicture(1200, 800));
    // A green copy in the picture's place: a green picture on screen came from the cache.
    QImage green(540, 360, QImage::Format_RGB888);
    green.fill(Qt::green);
    cache.Store(photo, g, green);
    EXPECT_EQ(CachedPictureSource(cache)(photo, g), green);
    // Without a cache the same source prepares from the file.
    EXPECT_EQ(CachedPictureSource(DisplayCache())(photo, g), PrepareViewerPicture(photo, g));
}
