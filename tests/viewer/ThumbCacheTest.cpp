#include "viewer/ThumbCache.h"
#include "viewer/ThumbCacheFill.h"
#include "../pictures/PictureFixtures.h"
#include "support/TempWorkFolder.h"
#include "viewer/ThumbPicture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <utime.h>

using namespace pictures_test;

namespace {
const QSize kArea(357, 238); // five columns at 1920 wide

QStringList CachedFiles(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

QColor Centre(const QImage& i) {
    return i.pixelColor(i.width() / 2, i.height() / 2);
}
} // namespace

TEST(ThumbCache, SecondPreparationTakesTheCachedEighth) {
    TestApp app;
    const ThumbCache cache(ThumbCacheFolder(app.Path("")));
    const QString photo = WriteJpegFile(app.Path("p.jpg"), HalvesPicture(2000, 1200));

    const ThumbPicture first = PrepareThumbPicture(photo, kArea, cache);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.denominator, 8);
    const QStringList files = CachedFiles(ThumbCacheFolder(app.Path("")));
    ASSERT_EQ(files.size(), 1);

    // Put a green eighth in its place: a picture that comes out green came from the cache.
    QImage green(250, 150, QImage::Format_RGB888);
    green.fill(Qt::green);
    WriteJpegFile(ThumbCacheFolder(app.Path("")) + files[0], green);
    const ThumbPicture second = PrepareThumbPicture(photo, kArea, cache);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.image.size(), first.image.size());
    EXPECT_GT(Centre(second.image).green(), 200);
}

TEST(ThumbCache, AChangedDamagedOrUncacheablePictureIsDecodedFromItsFile) {
    TestApp app;
    const QString folder = ThumbCacheFolder(app.Path(""));
    const ThumbCache cache(folder);
    const QString photo = WriteJpegFile(app.Path("p.jpg"), HalvesPicture(2000, 1200));
    ASSERT_TRUE(PrepareThumbPicture(photo, kArea, cache).ok());

    // Replaced by a portrait picture (same name, new contents): the stale landscape copy is not used.
    WriteJpegFile(photo, HalvesPicture(1200, 2000));
    const ThumbPicture portrait = PrepareThumbPicture(photo, kArea, cache);
    EXPECT_EQ(portrait.image.size(), QSize(142, 238));

    // A damaged copy: the picture still comes from the file, and the copy is written again.
    for (const QString& f : CachedFiles(folder))
        WriteBytes(folder + f, "not a jpeg");
    EXPECT_EQ(PrepareThumbPicture(photo, kArea, cache).image.size(), QSize(142, 238));
    EXPECT_EQ(PrepareThumbPicture(photo, kArea, cache).image.size(), QSize(142, 238));

    // A small picture decoded at half size is not cached.
    QDir(folder).removeRecursively();
    const QString small = WriteJpegFile(app.Path("s.jpg"), NoisePicture(400, 300));
    EXPECT_EQ(PrepareThumbPicture(small, kArea, cache).denominator, 2);
    EXPECT_TRUE(CachedFiles(folder).isEmpty());

    // A cache that cannot be written (a file where its folder should be) only costs time.
    WriteBytes(app.Path("blocked"), "x");
    const ThumbCache blocked(app.Path("blocked/cache"));
    EXPECT_TRUE(PrepareThumbPicture(photo, kArea, blocked).ok());
}

// A picture rewritten in place within the same second with the same size differs only in the nanoseconds
// of its modification time: its old copy is not served.
TEST(ThumbCache, APictureRewrittenInTheSameSecondIsNotServedStale) {
    TestApp app;
    const ThumbCache cache(ThumbCacheFolder(app.Path("")));
    auto solid = [](Qt::GlobalColor colour) {
        QImage i(2000, 1200, QImage::Format_RGB888);
        i.fill(colour);
        return EncodeJpeg(i, 90);
    };
    QByteArray red = solid(Qt::red);
    QByteArray blue = solid(Qt::blue);
    // Padded to the same length: a decoder stops at the end-of-image marker.
    const qsizetype size = qMax(red.size(), blue.size());
    red.append(QByteArray(size - red.size(), '\0'));
    blue.append(QByteArray(size - blue.size(), '\0'));
    const QString photo = app.Path("p.jpg");
    const QByteArray native = QFile::encodeName(photo);
    auto rewrite = [&](const QByteArray& bytes, long nanoseconds) {
        QFile f(photo);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite)); // in place: the same file, the same inode
        ASSERT_EQ(f.write(bytes), bytes.size());
        f.close();
        const timespec when[2] = {{1767225600, nanoseconds}, {1767225600, nanoseconds}};
        ASSERT_EQ(utimensat(AT_FDCWD, native.constData(), when, 0), 0);
    };

    rewrite(red, 100000000);
    const ThumbPicture first = PrepareThumbPicture(photo, kArea, cache);
    ASSERT_TRUE(first.ok());
    ASSERT_EQ(CachedFiles(ThumbCacheFolder(app.Path(""))).size(), 1);
    EXPECT_GT(Centre(first.image).red(), 200);

    rewrite(blue, 600000000);
    const ThumbPicture second = PrepareThumbPicture(photo, kArea, cache);
    ASSERT_TRUE(second.ok());
    EXPECT_GT(Centre(second.image).blue(), 200);
    EXPECT_LT(Centre(second.image).red(), 60);
}

TEST(ThumbCache, PruneKeepsTheMostRecentlyUsedCopies) {
    TestApp app;
    const QString folder = ThumbCacheFolder(app.Path(""));
    const ThumbCache cache(folder);
    QStringList photos;
    for (int i = 0; i < 4; ++i) {
        photos << WriteJpegFile(app.Path(QString("p%1.jpg").arg(i)),
                                NoisePicture(1600, 1200, 7u + unsigned(i)));
        ASSERT_TRUE(PrepareThumbPicture(photos.last(), kArea, cache).ok());
    }
    // Age every copy, then use p0 and p3 again.
    for (const QString& f : CachedFiles(folder)) {
        const utimbuf old{1000000000, 1000000000};
        ::utime(QFile::encodeName(folder + f).constData(), &old);
    }
    ASSERT_FALSE(cache.FindEighth(photos[0]).isNull());
    ASSERT_FALSE(cache.FindEighth(photos[3]).isNull());
    WriteBytes(folder + "left-over.jpg.AbC123", "half"); // a copy whose writer was killed
    const utimbuf old{1000000000, 1000000000};
    ::utime(QFile::encodeName(folder + "left-over.jpg.AbC123").constData(), &old);

    cache.Prune(2);
    EXPECT_EQ(CachedFiles(folder).size(), 2);
    EXPECT_FALSE(cache.FindEighth(photos[0]).isNull());
    EXPECT_FALSE(cache.FindEighth(photos[3]).isNull());
    EXPECT_TRUE(cache.FindEighth(photos[1]).isNull());
}

TEST(ThumbCache, BackgroundFillCachesEveryReadableJpegOnce) {
    TestApp app;
    const QString folder = ThumbCacheFolder(app.Path(""));
    const ThumbCache cache(folder);
    const QString a = WriteJpegFile(app.Path("a.jpg"), HalvesPicture(2000, 1200));
    const QString b = WriteJpegFile(app.Path("b.jpg"), NoisePicture(800, 600));
    WriteBytes(app.Path("c.jpg"), "not a picture");
    {
        ThumbCacheFill fill(cache);
        fill.Add({a, b, app.Path("c.jpg"), app.Path("missing.jpg"), a});
        fill.WaitForDone();
    }
    EXPECT_EQ(CachedFiles(folder).size(), 2);
    EXPECT_EQ(cache.FindEighth(a).size(), QSize(250, 150));
    EXPECT_EQ(cache.FindEighth(b).size(), QSize(100, 75));
    EXPECT_FALSE(CacheThumbEighth(app.Path("c.jpg"), cache));
    // The view then takes it from the cache.
    EXPECT_EQ(PrepareThumbPicture(a, kArea, cache).image.size(), QSize(357, 214));
}
