// Steam BBCode read as the article page's HTML: a real-sized announcement, and hostile bodies of
// many tags that never close (each must cost about as much as plain text of the same length).
#include <QFile>
#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
