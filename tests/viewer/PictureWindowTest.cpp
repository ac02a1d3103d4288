/*
 * Tests a window of pictures kept prepared around the one on screen. Each test builds a
 * PictureWindow from a preparation function, sets a geometry, then calls Show with the wanted
 * picture, a flag (false when moving back) and its two neighbours. CountingSource stands in for
 * the preparation: it counts calls per file, so a test can tell whether a picture was prepared
 * again, and it can hold one file's job on a semaphore. WaitForJobs comes before each later check,
 * so the background jobs have finished and the counts are settled.
 */
#include "viewer/PictureWindow.h"

#include <QHash>
#include <QMutex>
#include <QSemaphore>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace {
// A stand-in preparation that counts its calls per file and can hold a file's job until released.
struct CountingSource {
    // Returns an image one hundredth of the geometry's area in each dimension, tagged with the
    // file name so tests can check which picture Show returned; for example, 1280 x 1024 gives 12
    // x 10.
    QImage operator()(const QString& file, const PictureGeometry& g) {
        {
            // The lock is held only around the count, so a held job does not block other jobs from
            // counting or Calls from reading.
            QMutexLocker lock(&mutex);
            ++calls[file];
        }
        // The semaphore starts with no permits, so the held file's job blocks until the test
        // releases one.
        if (file == held)
            gate.acquire();
        QImage i(g.area.width() / 100, g.area.height() / 100, QImage::Format_RGB888);
        i.fill(Qt::black);
        i.setText("file", file);
        return i;
    }
    int Calls(const QString& file) {
        QMutexLocker lock(&mutex);
        return calls.value(file);
    }
    QMutex mutex;
    QHash<QString, int> calls;
    QString held;
    QSemaphore gate;
};
} // namespace

// Jumping to 2 prepares 1 and 3, and moving forward to 3 prepares only 4, leaving the window on 2
// and 4. So moving back to 2 has to prepare 1 again, which is why 1 ends with two calls.
TEST(PictureWindow, MovesOntoPreparedNeighboursStartOneJobEach) {
    CountingSource src;
    PictureWindow w([&](const QString& f, const PictureGeometry& g) { return src(f, g); });
    w.SetGeometry({QSize(1920, 1080), true, true});
    EXPECT_EQ(w.Show("2", true, "1", "3").text("file"), "2");
    EXPECT_EQ(w.JobsStarted(), 2) << "a jump prepares both neighbours";
    w.WaitForJobs();
    EXPECT_EQ(w.Show("3", true, "2", "4").text("file"), "3");
    EXPECT_EQ(w.JobsStarted(), 3) << "only the new following picture";
    EXPECT_EQ(w.PrevFile(), "2") << "the picture that was on screen is the preceding one";
    w.WaitForJobs();
    EXPECT_EQ(w.Show("2", false, "1", "3").text("file"), "2");
    EXPECT_EQ(w.JobsStarted(), 4) << "only the new preceding picture";
    EXPECT_EQ(w.NextFile(), "3");
    w.WaitForJobs();
    for (const char* f : {"1", "2", "3", "4"})
        EXPECT_EQ(src.Calls(f), f == QString("1") ? 2 : 1) << f << " (1 was dropped once and prepared again)";
}

TEST(PictureWindow, AMoveOntoANeighbourStillBeingPreparedWaitsForThatJob) {
    CountingSource src;
    src.held = "3";
    PictureWindow w([&](const QString& f, const PictureGeometry& g) { return src(f, g); });
    w.SetGeometry({QSize(800, 600), true, true});
    w.Show("2", true, "", "3");
    const int started = w.JobsStarted();
    // The release comes before Show, so the blocked job can finish; Show has to wait on that job
    // rather than start a second one.
    src.gate.release(); // the job may be running or not yet started: either way it is the one waited for
    EXPECT_EQ(w.Show("3", true, "2", "").text("file"), "3");
    EXPECT_EQ(w.JobsStarted(), started) << "no second job for the same file";
    EXPECT_EQ(src.Calls("3"), 1);
}

TEST(PictureWindow, OnlyAMoveThatWaitsForItsPictureSaysSo) {
    CountingSource src;
    PictureWindow w([&](const QString& f, const PictureGeometry& g) { return src(f, g); });
    QStringList said;
    w.onWait = [&](bool waiting) { said << (waiting ? "wait" : "done"); };
    w.SetGeometry({QSize(800, 600), true, true});
    w.Show("2", true, "1", "3");
    EXPECT_EQ(said, QStringList({"wait", "done"})) << "nothing was prepared for the first picture";
    w.WaitForJobs();
    said.clear();
    w.Show("3", true, "2", "4");
    EXPECT_TRUE(said.isEmpty()) << "a prepared neighbour is shown at once";

    // A picture that cannot be read still ends the wait.
    PictureWindow broken(
        [](const QString&, const PictureGeometry&) -> QImage { throw std::runtime_error("bad"); });
    // Copying the handler makes both windows append to the same list.
    broken.onWait = w.onWait;
    EXPECT_TRUE(broken.Show("x", true, "", "").isNull());
    EXPECT_EQ(said, QStringList({"wait", "done"}));
}

TEST(PictureWindow, NewGeometryDropsThePreparedPair) {
    CountingSource src;
    PictureWindow w([&](const QString& f, const PictureGeometry& g) { return src(f, g); });
    w.SetGeometry({QSize(1920, 1080), true, true});
    w.Show("2", true, "1", "3");
    w.WaitForJobs();
    // An equal geometry keeps the prepared pair, while one that differs only in its second flag
    // clears both neighbours.
    w.SetGeometry({QSize(1920, 1080), true, true});
    EXPECT_EQ(w.NextFile(), "3") << "the same geometry keeps them";
    w.SetGeometry({QSize(1920, 1080), false, true});
    EXPECT_EQ(w.NextFile(), "");
    EXPECT_EQ(w.PrevFile(), "");
    w.SetGeometry({QSize(1280, 1024), false, true});
    const QImage next = w.Show("3", true, "2", "4");
    // Integer division gives 1280 / 100 = 12 and 1024 / 100 = 10, so the size shows the picture
    // was prepared for the new area.
    EXPECT_EQ(next.size(), QSize(12, 10)) << "prepared again for the new area";
    EXPECT_EQ(src.Calls("3"), 2);
    w.WaitForJobs();
}

TEST(PictureWindow, UnreadablePictureChangesNothing) {
    PictureWindow w([](const QString& f, const PictureGeometry&) {
        if (f == "bad")
            return QImage();
        QImage i(2, 2, QImage::Format_RGB888);
        i.setText("file", f);
        return i;
    });
    w.Show("1", true, "", "bad");
    w.WaitForJobs();
    // The null result leaves 1 on screen and keeps bad as the following neighbour.
    EXPECT_TRUE(w.Show("bad", true, "1", "").isNull());
    EXPECT_EQ(w.OnScreenFile(), "1");
    EXPECT_EQ(w.NextFile(), "bad");
}
