// Steam BBCode read as the article page's HTML: a real-sized announcement, and hostile bodies of
// many tags that never close (each must cost about as much as plain text of the same length).
#include <QFile>
#include <benchmark/benchmark.h>

#include <functional>

#include "../common/Ratios.h"
#include "platform/Xml.h"
#include "viewsNews/SteamBBCode.h"

namespace {

const QString clanImages = QStringLiteral("https://clan.akamai.steamstatic.com/images");

QString announcement()
{
    QFile file(QStringLiteral(VORANDEL_ANNOUNCEMENTS_FILE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto document = platform::xml::Document::parse(file.readAll());
    return document.root().child(u"newsitems").child(u"newsitem").childText(u"contents");
}

void BM_Announcement(benchmark::State &state)
{
    const QString body = announcement();
    for (auto _ : state)
        benchmark::DoNotOptimize(viewsNews::bbcodeToHtml(body, clanImages));
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size() * 2);
}
BENCHMARK(BM_Announcement);

// The time per character should stay flat as the body grows.
void BM_UnclosedTags(benchmark::State &state)
{
    const QString body = QStringLiteral("[img]x[url]y[img=https://a.example/p.png]").repeated(int(state.range(0)))
        + QStringLiteral("[/img]");
    for (auto _ : state)
        benchmark::DoNotOptimize(viewsNews::bbcodeToHtml(body, clanImages));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UnclosedTags)->RangeMultiplier(4)->Range(256, 65536)->Complexity();

// Embeds whose one closing tag is far behind them, and table cells outside any table.
void BM_UnclosedEmbeds(benchmark::State &state)
{
    const viewsNews::BBCodeHosts hosts{clanImages, QStringLiteral("https://i.ytimg.com"),
                                       QStringLiteral("https://www.youtube.com")};
    const QString body = QStringLiteral("[video mp4=https://a.example/v.mp4][previewyoutube=abc;full][td]x"
                                        "[dynamiclink href=https://a.example/]&amp;\\[")
                             .repeated(int(state.range(0)))
        + QStringLiteral("[/video][/previewyoutube][/dynamiclink]");
    for (auto _ : state)
        benchmark::DoNotOptimize(viewsNews::bbcodeToHtml(body, hosts));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UnclosedEmbeds)->RangeMultiplier(4)->Range(256, 16384)->Complexity();

void BM_PlainText(benchmark::State &state)
{
    const QString body = QStringLiteral("plain text, no tags at all. ").repeated(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(viewsNews::bbcodeToHtml(body, clanImages));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlainText)->RangeMultiplier(4)->Range(256, 65536)->Complexity();

// The goal lines: a hostile body's cost per character stays flat from 256 repetitions to 16
// times as many (linear = 1), in pairs of both sizes in alternating order; against plain text
// of the same length as a reference.
using Convert = std::function<QString(const QString &)>;

double msPerCharacter(const Convert &convert, const QString &body)
{
    constexpr int runs = 5;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(bench::millisecondsOf([&] { benchmark::DoNotOptimize(convert(body)); }));
    return bench::quantile(times, 0.5) / double(body.size());
}

void recordGrowth(const std::string &name, const Convert &convert, const QString &piece, const QString &tail)
{
    const QString small = piece.repeated(256) + tail;
    const QString large = piece.repeated(256 * 16) + tail;
    const QString plain = QStringLiteral("plain text, no tags at all. ").repeated(large.size() / 28 + 1);
    std::vector<double> growth, toPlain;
    for (int round = 0; round < 12; ++round) {
        const bench::Pair pair = bench::runPair([&] { return msPerCharacter(convert, large); },
                                                [&] { return msPerCharacter(convert, small); }, round % 2 == 0);
        growth.push_back(pair.a / pair.b);
        toPlain.push_back(pair.a / msPerCharacter(convert, plain));
    }
    bench::record("news_" + name + "_cost_per_character_16x_longer_vs_shorter", growth, 1.5, bench::Goal::AtMost);
    bench::reference("news_" + name + "_cost_per_character_vs_plain_text", toPlain,
                     "the longer body against plain text of about its length");
}

} // namespace

int main(int argc, char **argv)
{
    if (!bench::runBenchmarks(argc, argv))
        return 2;
    const viewsNews::BBCodeHosts hosts{clanImages, QStringLiteral("https://i.ytimg.com"),
                                       QStringLiteral("https://www.youtube.com")};
    recordGrowth("unclosed_tags", [](const QString &body) { return viewsNews::bbcodeToHtml(body, clanImages); },
                 QStringLiteral("[img]x[url]y[img=https://a.example/p.png]"), QStringLiteral("[/img]"));
    recordGrowth("unclosed_embeds", [&hosts](const QString &body) { return viewsNews::bbcodeToHtml(body, hosts); },
                 QStringLiteral("[video mp4=https://a.example/v.mp4][previewyoutube=abc;full][td]x"
                                "[dynamiclink href=https://a.example/]&amp;\\["),
                 QStringLiteral("[/video][/previewyoutube][/dynamiclink]"));
    return bench::printVerdictsAndStatus();
}
