// Phone scoring over loopback. (1) A judge's mark from a phone to the entries table file on disk: the time
// from sending the WebSocket message to the answer, which the server sends only once the score is saved
// (single judge: every mark stores the score). Moving to the next entry is outside the timing. 200 marks;
// the median and the worst are reported. (2) 7 judges' phones and 200 voting phones connected at once: the
// time for a round of 200 votes, from the first ballot sent to the last answer, every vote counted.
#include "../tests/remote/PhoneClients.h"

#include "core/JudgePanel.h"
#include "remote/BattleVotes.h"
#include "remote/PhoneScoringServer.h"
#include "support/GuiApp.h"
#include "viewer/ViewerFixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// One judge at full weight and 200 entries. The server starts on port 0 and is given a loopback
// host, and a single judge phone connects to seat 1.
void BM_PhoneMarkToDisk(benchmark::State& state) {
    EnsureGuiApp();
    const int marks = 200;
    ViewerMonth m;
    m.ctx.judges.Judges = {QStringLiteral("Kim Ward")};
    m.ctx.judges.JudgeWeights = {100};
    m.ctx.settings.RequestStandInJudgeName = false;
    m.ctx.settings.DisplayGroupBanner = false;
    QList<qint64> ids;
    for (int i = 0; i < marks; ++i)
        ids.append(m.Add({.file = QStringLiteral("e%1.jpg").arg(i, 3, 10, QLatin1Char('0'))}));
    m.Open();
    PhoneScoringServer server(m.ctx, *m.viewer);
    server.SetLinkHost(QStringLiteral("127.0.0.1"));
    if (!server.Start(0)) {
        state.SkipWithError("the server did not start");
        return;
    }
    JudgePhone phone(server.SeatLink(1));
    // The first state read happens before the loop, so no timed mark includes it.
    phone.State();
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (int i = 0; i < marks; ++i) {
            // Each mark goes to whichever entry is on screen. The timer stops when MarkAnswer
            // returns: an empty answer means the mark was taken, and any other answer is reported
            // as the error.
            const qint64 id = m.viewer->State().EntryOnScreen;
            QElapsedTimer t;
            t.start();
            // Marks cycle through 1 to 30, e.g. i = 45 sends 16.
            const QString answer = phone.MarkAnswer(id, QString::number(1 + i % 30));
            const double took = double(t.nsecsElapsed()) / 1e6;
            if (!answer.isEmpty()) {
                state.SkipWithError(answer.toUtf8().constData());
                return;
            }
            ms.push_back(took);
            // PageDown moves the viewer on, and the spin waits until the phone's state names the
            // new entry on screen. This wait falls outside the per-mark timer but inside the
            // iteration, so the counters, not the iteration time, are the measure.
            m.Keys("PageDown");
            SpinUntil([&] {
                return qint64(phone.State().value("entry").toObject().value("id").toDouble()) ==
                       m.viewer->State().EntryOnScreen;
            });
        }
    }
    // Each stored Mark is read back from the table file and must equal what was sent; for example,
    // the entry for i = 45 must hold 16.
    for (int i = 0; i < marks; ++i) {
        if (StoredEntryValue(m.ctx, ids[i], QStringLiteral("Mark")).AsInt() != 1 + i % 30) {
            state.SkipWithError("a mark is missing from the table file");
            return;
        }
    }
    std::sort(ms.begin(), ms.end());
    // With 200 sorted samples, the median is the mean of the 100th and 101st.
    state.counters["median_ms"] = (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2;
    state.counters["worst_ms"] = ms.back();
    state.counters["best_ms"] = ms.front();
}
BENCHMARK(BM_PhoneMarkToDisk)->Iterations(1)->Unit(benchmark::kMillisecond);

// Seven equally weighted judges and three entries. Seven judge phones connect on their seat links,
// and 200 browser phones each load the vote page once, all before timing starts.
void BM_VotingRoundOf200(benchmark::State& state) {
    EnsureGuiApp();
    const int voters = 200;
    ViewerMonth m;
    QStringList names;
    for (int j = 1; j <= 7; ++j)
        names << QStringLiteral("Judge %1").arg(j);
    m.ctx.judges.Judges = names;
    m.ctx.judges.JudgeWeights = SplitWeightsEqually(7);
    m.ctx.settings.DisplayGroupBanner = false;
    QList<qint64> ids;
    for (int i = 0; i < 3; ++i)
        ids.append(m.Add({.file = QStringLiteral("b%1.jpg").arg(i)}));
    m.Open();
    PhoneScoringServer server(m.ctx, *m.viewer);
    server.SetLinkHost(QStringLiteral("127.0.0.1"));
    if (!server.Start(0)) {
        state.SkipWithError("the server did not start");
        return;
    }
    std::vector<std::unique_ptr<JudgePhone>> judges;
    for (int j = 1; j <= 7; ++j) {
        judges.push_back(std::make_unique<JudgePhone>(server.SeatLink(j)));
        judges.back()->State();
    }
    const QUrl page(QStringLiteral("http://127.0.0.1:%1/vote").arg(server.Port()));
    const QUrl ballot(QStringLiteral("http://127.0.0.1:%1/vote/ballot").arg(server.Port()));
    std::vector<std::unique_ptr<BrowserPhone>> phones(voters);
    for (auto& p : phones) {
        p = std::make_unique<BrowserPhone>();
        if (p->Get(page).status != 200) {
            state.SkipWithError("a voting phone was refused");
            return;
        }
    }
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new round is opened on the three entries with timing paused. Each ballot carries the
        // server's current round number, and the entries are taken in turn by i % 3.
        server.Votes().Open({{ids[0], "One"}, {ids[1], "Two"}, {ids[2], "Three"}}, "Vote");
        ++round;
        std::vector<std::unique_ptr<QNetworkReply>> replies;
        state.ResumeTiming();
        for (int i = 0; i < voters; ++i) {
            QNetworkRequest r(ballot);
            r.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
            replies.emplace_back(phones[i]->nam.post(r, QStringLiteral(R"({"round":%1,"entry":%2})")
                                                            .arg(server.Votes().Round())
                                                            .arg(ids[i % 3])
                                                            .toUtf8()));
        }
        // Waits up to 60,000 ms for every reply to finish; the timed span runs from the first post
        // to the last answer.
        SpinUntil(
            [&] {
                return std::all_of(replies.begin(), replies.end(), [](auto& r) { return r->isFinished(); });
            },
            60000);
        state.PauseTiming();
        // The counts over all entries must add up to 200, and every reply must have HTTP status
        // 200; otherwise the run fails.
        int counted = 0;
        for (const int n : server.Votes().Counts())
            counted += n;
        const bool allOk = std::all_of(replies.begin(), replies.end(), [](auto& r) {
            return r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
        });
        if (counted != voters || !allOk) {
            state.SkipWithError("not every vote was counted");
            return;
        }
        // The rate limit of each phone refills between rounds.
        SpinUntil([] { return false; }, 600);
        state.ResumeTiming();
    }
    state.counters["votes_per_round"] = voters;
    state.counters["judges_connected"] = server.SeatConnected(7) ? 7 : 0;
}
// Five rounds, measured in wall-clock time, since the work is spread across the server and 200
// network replies.
BENCHMARK(BM_VotingRoundOf200)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
