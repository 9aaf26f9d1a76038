#include <QStandardPaths>
#include <QTest>

#include "NewsTestSupport.h"
#include "services/Settings.h"
#include "viewsNews/ArticlePage.h"
#include "viewsNews/NewsDetails.h"
#include "viewsNews/SteamBBCode.h"

using testing_support::ScreenHarness;
using namespace newsTests;

namespace {

const QString clanImages = QStringLiteral("https://clan.akamai.steamstatic.com/images");
const viewsNews::BBCodeHosts hosts{clanImages, QStringLiteral("https://i.ytimg.com"),
                                   QStringLiteral("https://www.youtube.com")};

QString repeated(const char *piece, int times)
{
    return QString::fromLatin1(piece).repeated(times);
}

} // namespace

// Steam's BBCode bodies read as the article page's HTML, and which bodies are BBCode.
class BBCodeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
    }

    void convertsToThePageStructure_data()
    {
        QTest::addColumn<QString>("bbcode");
        QTest::addColumn<QString>("html");
        // Structure.
        QTest::newRow("headings and paragraphs") << "[h1]Title[/h1][h2]Sub[/h2][h3]Small[/h3][p]One[/p][p]Two[/p]"
                                                 << "<h1>Title</h1><h2>Sub</h2><h3>Small</h3><p>One</p><p>Two</p>";
        QTest::newRow("inline styles") << "[b]b[/b] [i]i[/i] [u]u[/u] [strike]s[/strike]"
                                       << "<b>b</b> <i>i</i> <u>u</u> <s>s</s>";
        QTest::newRow("nested") << "[p][b]bold [i]both[/i][/b][/p]" << "<p><b>bold <i>both</i></b></p>";
        QTest::newRow("any case") << "[B]x[/b][P]y[/P]" << "<b>x</b><p>y</p>";
        QTest::newRow("quote and rule") << "[quote]q[/quote]a[hr][/hr]b" << "<blockquote>q</blockquote>a<hr>b";
        QTest::newRow("line breaks") << "one\ntwo\r\nthree" << "one<br>two<br>three";
        QTest::newRow("line breaks beside blocks") << "[p]a[/p]\n[p]b[/p]\nc\n[h2]d[/h2]"
                                                   << "<p>a</p><p>b</p>c<h2>d</h2>";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("older line-break form")
            << "[ MAPS ]\n[list]\n[*]a\n[*]b\n[/list]\n[ MISC ]\n[img]{STEAM_CLAN_IMAGE}/1/x.jpg[/img]\nMore: [url]http://a.example/[/url]"
            << "[ MAPS ]<ul><li>a</li><li>b</li></ul>[ MISC ]<br><img src=\"" + clanImages
                   + "/1/x.jpg\"><br>More: <a href=\"http://a.example/\">http://a.example/</a>";
        // Broken nesting.
        QTest::newRow("misnested inline tags") << "[b]bold [i]both[/b] italic[/i]"
                                               << "<b>bold <i>both</i></b><i> italic</i>";
        QTest::newRow("unclosed tags end with the body") << "[p][b]bold" << "<p><b>bold</b></p>";
        QTest::newRow("a block's end closes its inline tags") << "[p][b]x[/p]y" << "<p><b>x</b></p>y";
        QTest::newRow("stray closing tags") << "text[/b] more[/list][/url]" << "text more";
        QTest::newRow("deep nesting shows as text") << repeated("[b]", 40) + "x"
                                                    << repeated("<b>", 32) + repeated("[b]", 8) + "x" + repeated("</b>", 32);
        // Links count towards the depth as every other tag, refused or nested ones too.
        QTest::newRow("deep nesting of links shows as text")
            << repeated("[url=https://a.example/]", 40) + "x"
            << "<a href=\"https://a.example/\">" + repeated("[url=https://a.example/]", 8) + "x</a>";
        QTest::newRow("a link past the depth shows as text")
            << repeated("[b]", 32) + "[url=https://a.example/]x[/url]"
            << repeated("<b>", 32) + "[url=https://a.example/]x" + repeated("</b>", 32);
        QTest::newRow("a picture past the depth shows as text")
            << repeated("[b]", 32) + "[img]https://a.example/p.png[/img]"
            << repeated("<b>", 32) + "[img]https://a.example/p.png" + repeated("</b>", 32);
        // Links.
        QTest::newRow("url with =") << "[url=https://store.example/app/730]Store[/url]"
                                    << "<a href=\"https://store.example/app/730\">Store</a>";
        QTest::newRow("url with quoted =") << "[url=\"https://a.example/?a=1&b=2\"]A & B[/url]"
                                           << "<a href=\"https://a.example/?a=1&amp;b=2\">A &amp; B</a>";
        QTest::newRow("url with styled text") << "[URL=http://a.example/][b]bold[/b] link[/URL]"
                                              << "<a href=\"http://a.example/\"><b>bold</b> link</a>";
        QTest::newRow("url without =") << "[url]https://a.example/x[/url]"
                                       << "<a href=\"https://a.example/x\">https://a.example/x</a>";
        QTest::newRow("url without = never closed") << "[url]https://a.example/x" << "[url]https://a.example/x";
        QTest::newRow("url with = never closed") << "[url=https://a.example/]x"
                                                 << "<a href=\"https://a.example/\">x</a>";
        QTest::newRow("link inside a link") << "[url=https://a.example/]a [url=https://b.example/]b[/url][/url]"
                                            << "<a href=\"https://a.example/\">a b</a>";
        QTest::newRow("relative address") << "[url=/news]n[/url]" << "n";
        // Images.
        QTest::newRow("img with the clan image host") << "[img]{STEAM_CLAN_IMAGE}/3381077/header.png[/img]"
                                                      << "<img src=\"" + clanImages + "/3381077/header.png\">";
        QTest::newRow("img src= form") << "[p][img src=\"{STEAM_CLAN_IMAGE}/1/a.jpg\"][/img][/p]"
                                       << "<p><img src=\"" + clanImages + "/1/a.jpg\"></p>";
        QTest::newRow("img with a plain address") << "[img]https://cdn.example/a.gif[/img]"
                                                  << "<img src=\"https://cdn.example/a.gif\">";
        QTest::newRow("img never closed") << "[img]https://cdn.example/a.gif" << "[img]https://cdn.example/a.gif";
        // Lists.
        QTest::newRow("list") << "[list][*]one[*]two[/list]" << "<ul><li>one</li><li>two</li></ul>";
        QTest::newRow("olist on lines") << "[olist]\n[*]one\n[*]two\n[/olist]" << "<ol><li>one</li><li>two</li></ol>";
        QTest::newRow("items closed by hand") << "[list][*]one[/*][*]two[/*][/list]" << "<ul><li>one</li><li>two</li></ul>";
        QTest::newRow("nested lists") << "[list][*]a[list][*]b[/list][*]c[/list]"
                                      << "<ul><li>a<ul><li>b</li></ul></li><li>c</li></ul>";
        QTest::newRow("an item closes the styles of the last") << "[list][*][b]a[*]b[/list]"
                                                               << "<ul><li><b>a</b></li><li>b</li></ul>";
        QTest::newRow("list never closed") << "[list][*]a[*]b" << "<ul><li>a</li><li>b</li></ul>";
        QTest::newRow("item outside a list") << "[*]lonely" << "[*]lonely";
        // Text that is no markup.
        QTest::newRow("unknown tags") << "[bold]y[/bold] [color=red]z[/color] [emoticon]x[/emoticon]"
                                      << "[bold]y[/bold] [color=red]z[/color] [emoticon]x[/emoticon]";
        QTest::newRow("brackets that are no tags") << "[ MAPS ] a[0] [b [url" << "[ MAPS ] a[0] [b [url";
        QTest::newRow("HTML-looking text") << "[p]<script>alert(1)</script> <b onclick=\"x\">&amp;</b> it's[/p]"
                                           << "<p>&lt;script&gt;alert(1)&lt;/script&gt; &lt;b onclick=&quot;x&quot;&gt;"
                                              "&amp;&lt;/b&gt; it&#39;s</p>";
        // Today's bodies: entities and the editor's escaped brackets.
        QTest::newRow("entities decoded once")
            << "[p]Fixed a bug &amp; more &lt;3 &amp;lt; &quot;q&#39; &#x263A;&#9731; &bogus; AT&T &#0; &#xD800;[/p]"
            << "<p>Fixed a bug &amp; more &lt;3 &amp;lt; &quot;q&#39; \u263A\u2603 &amp;bogus; AT&amp;T &amp;#0; &amp;#xD800;</p>";
        QTest::newRow("escaped brackets") << "[p]\\[ MISC ][/p]\\[b\\]not bold\\[/b\\] a\\b"
                                          << "<p>[ MISC ]</p>[b]not bold[/b] a\\b";
        QTest::newRow("list of paragraphs") << "[p]\\[ MISC ][/p][list][*][p]Fixed a bug &amp; more[/p][/*][/list]"
                                            << "<p>[ MISC ]</p><ul><li><p>Fixed a bug &amp; more</p></li></ul>";
        QTest::newRow("rule between escaped labels") << "\\[ MAPS \\][hr][/hr]\\[ MISC \\]"
                                                     << "[ MAPS ]<hr>[ MISC ]";
        QTest::newRow("noparse") << "[noparse][b]x[/b] [url=javascript:y]z[/url] &amp;[/noparse][b]y[/b]"
                                 << "[b]x[/b] [url=javascript:y]z[/url] &amp;<b>y</b>";
        QTest::newRow("noparse never closed") << "a[noparse][b]x[i]" << "a[b]x[i]";
        QTest::newRow("code") << "[code]\nif (a[i] &amp;&amp; b) [b]c[/b];\n[/code]after"
                              << "<pre>if (a[i] &amp;&amp; b) [b]c[/b];</pre>after";
        QTest::newRow("quote with its author") << "[quote=Gabe &amp; co]Hi[/quote]"
                                               << "<blockquote><div class=\"bb_quoteauthor\">Originally posted by "
                                                  "<b>Gabe &amp; co</b>:</div>Hi</blockquote>";
        QTest::newRow("spoiler") << "a [spoiler]the [b]end[/b][/spoiler] b"
                                 << "a <span class=\"bb_spoiler\">the <b>end</b></span> b";
        QTest::newRow("url quoted, more attributes") << "[url=\"https://a.example/x\" style=\"button\"]Go[/url]"
                                                     << "<a href=\"https://a.example/x\">Go</a>";
        QTest::newRow("url with an entity in its address") << "[url=\"https://a.example/?a=1&amp;b=2\"]A &amp; B[/url]"
                                                           << "<a href=\"https://a.example/?a=1&amp;b=2\">A &amp; B</a>";
        QTest::newRow("dynamiclink") << "[dynamiclink href=\"https://store.example/app/730\"][/dynamiclink]"
                                     << "<a href=\"https://store.example/app/730\">https://store.example/app/730</a>";
        QTest::newRow("dynamiclink to a script") << "[dynamiclink href=\"javascript:alert(1)\"][/dynamiclink]"
                                                 << "[dynamiclink href=&quot;javascript:alert(1)&quot;][/dynamiclink]";
        QTest::newRow("img src= with the localised clan image host")
            << "[img src=\"{STEAM_CLAN_LOC_IMAGE}/1/a.png\" alt=\"x\"][/img]"
            << "<img src=\"" + clanImages + "/1/a.png\">";
        QTest::newRow("table") << "[table equalcells=1]\n[tr][th]Map[/th][th]Pool[/th][/tr]\n"
                                  "[tr][td]Mirage[/td][td]Active &amp; Premier[/td][/tr]\n[/table]"
                               << "<table><tr><th>Map</th><th>Pool</th></tr>"
                                  "<tr><td>Mirage</td><td>Active &amp; Premier</td></tr></table>";
        QTest::newRow("table cells left open") << "[table][tr][td]a[td]b[tr][th]c[/table]d"
                                               << "<table><tr><td>a</td><td>b</td></tr><tr><th>c</th></tr></table>d";
        QTest::newRow("cell outside a row") << "[td]x[/td] [tr]y" << "[td]x [tr]y";
        QTest::newRow("previewyoutube") << "[previewyoutube=\"UMFI1hdm96E;full\"][/previewyoutube]"
                                        << "<a href=\"https://www.youtube.com/watch?v=UMFI1hdm96E\"><img "
                                           "src=\"https://i.ytimg.com/vi/UMFI1hdm96E/hqdefault.jpg\"></a>";
        QTest::newRow("previewyoutube, other id form") << "[previewyoutube=a-B_9;leftthumb][/previewyoutube]x"
                                                       << "<a href=\"https://www.youtube.com/watch?v=a-B_9\"><img "
                                                          "src=\"https://i.ytimg.com/vi/a-B_9/hqdefault.jpg\"></a>x";
        QTest::newRow("previewyoutube with no video id") << "[previewyoutube=\"../x\\\" onerror=y;full\"][/previewyoutube]"
                                                         << "[previewyoutube=&quot;../x\\&quot; onerror=y;full&quot;][/previewyoutube]";
        QTest::newRow("video") << "[video mp4=\"{STEAM_CLAN_IMAGE}/1/v.mp4\" webm=\"{STEAM_CLAN_IMAGE}/1/v.webm\" "
                                  "poster=\"{STEAM_CLAN_IMAGE}/1/p.png\" autoplay=\"true\" controls=\"false\"][/video]"
                               << "<a href=\"" + clanImages + "/1/v.mp4\"><img src=\"" + clanImages + "/1/p.png\"></a>";
        QTest::newRow("video without a poster") << "[video webm=\"https://a.example/v.webm\"][/video]"
                                                << "<a href=\"https://a.example/v.webm\">https://a.example/v.webm</a>";
        QTest::newRow("video of scripts") << "[video mp4=\"javascript:a()\" poster=\"file:///p.png\"][/video]"
                                          << "[video mp4=&quot;javascript:a()&quot; poster=&quot;file:///p.png&quot;][/video]";
        // Addresses that could run script or reach local files: the text stays, the link goes.
        QTest::newRow("javascript: link") << "[url=javascript:alert(1)]click[/url]" << "click";
        QTest::newRow("javascript: link, mixed case and spaces") << "[url= JaVaScRiPt:alert(1)]click[/url]" << "click";
        QTest::newRow("javascript: link without =") << "[url]javascript:alert(1)[/url]" << "[url]javascript:alert(1)[/url]";
        QTest::newRow("data: link") << "[url=data:text/html,<script>alert(1)</script>]d[/url]" << "d";
        QTest::newRow("file: link") << "[url=file:///etc/passwd]f[/url]" << "f";
        QTest::newRow("javascript: picture") << "[img]javascript:alert(1)[/img]" << "[img]javascript:alert(1)[/img]";
        QTest::newRow("file: picture") << "[img=file:///etc/hostname]" << "[img=file:///etc/hostname]";
        // The same schemes with a host: the scheme alone decides.
        QTest::newRow("javascript: link with a host") << "[url=javascript://host/%0Aalert(1)]j[/url]" << "j";
        QTest::newRow("javascript: link with a host, without =")
            << "[url]javascript://host/%0Aalert(1)[/url]" << "[url]javascript://host/%0Aalert(1)[/url]";
        QTest::newRow("data: link with a host") << "[url=data://x/text/html,<script>alert(1)</script>]d[/url]" << "d";
        QTest::newRow("file: link with a host") << "[url=file://host/etc/passwd]f[/url]" << "f";
        QTest::newRow("vbscript: link with a host") << "[url=vbscript://host/msgbox(1)]v[/url]" << "v";
        QTest::newRow("ftp: link") << "[url=ftp://files.example/a.zip]a[/url]" << "a";
        QTest::newRow("javascript: picture with a host")
            << "[img]javascript://host/%0Aalert(1)[/img]" << "[img]javascript://host/%0Aalert(1)[/img]";
        QTest::newRow("file: picture with a host") << "[img=file://host/etc/hostname]" << "[img=file://host/etc/hostname]";
        QTest::newRow("quote out of the link's attribute") << "[url=https://a.example/\" onmouseover=\"alert(1)]x[/url]"
                                                           << "<a href=\"https://a.example/%22%20onmouseover=%22alert(1)\">x</a>";
        QTest::newRow("quote out of the picture's attribute") << "[img]https://a.example/a.png\" onerror=\"alert(1)[/img]"
                                                              << "<img src=\"https://a.example/a.png%22%20onerror=%22alert(1)\">";
        QTest::newRow("markup in a link's text") << "[url]https://a.example/?q=<b>[/url]"
                                                 << "<a href=\"https://a.example/?q=%3Cb%3E\">https://a.example/?q=&lt;b&gt;</a>";
    }

    void convertsToThePageStructure()
    {
        QFETCH(QString, bbcode);
        QFETCH(QString, html);
        QCOMPARE(viewsNews::bbcodeToHtml(bbcode, hosts), html);
    }

    void previewsNeedTheirHosts()
    {
        const QString preview = QStringLiteral("[previewyoutube=UMFI1hdm96E;full][/previewyoutube]");
        QCOMPARE(viewsNews::bbcodeToHtml(preview, clanImages), preview);
    }

    void titlesAsTheListsShowThem_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::newRow("entities") << "Fixes &amp; more &quot;maps&quot; &amp;lt;3" << "Fixes & more \"maps\" &lt;3";
        QTest::newRow("escaped brackets") << "\\[ UPDATE \\] Notes" << "[ UPDATE ] Notes";
        QTest::newRow("plain") << "A & B <b>" << "A & B <b>";
    }

    void titlesAsTheListsShowThem()
    {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        QCOMPARE(viewsNews::steamNewsTitle(title), shown);
    }

    void manyUnclosedTagsStayText()
    {
        // Tags that never close, and pictures with one closing tag far behind them.
        const QString body = repeated("[img]x[url]y", 500);
        QCOMPARE(viewsNews::bbcodeToHtml(body, clanImages), body);
        const QString pictures = repeated("[img=https://a.example/p.png]x", 500) + "[/img]";
        QCOMPARE(viewsNews::bbcodeToHtml(pictures, clanImages),
                 repeated("<img src=\"https://a.example/p.png\">x", 500));
    }

    void tellsBBCodeFromHtml_data()
    {
        QTest::addColumn<QString>("contents");
        QTest::addColumn<QString>("feedname");
        QTest::addColumn<bool>("bbcode");
        const QString announcements = QStringLiteral("steam_community_announcements");
        QTest::newRow("announcement in BBCode") << "[p]Hi[/p]" << announcements << true;
        QTest::newRow("BBCode in another feed") << "[b]Hi[/b]" << "steam_updates" << true;
        QTest::newRow("BBCode without a feed name") << "[list][*]a[/list]" << "" << true;
        QTest::newRow("link tag only") << "See [url=https://a.example/]this[/url]" << "" << true;
        QTest::newRow("less-than in BBCode") << "[p]1 < 2 > 0[/p]" << "" << true;
        QTest::newRow("HTML quoted in an announcement") << "[p]Type <b>x</b>[/p]" << announcements << true;
        QTest::newRow("HTML announcement of old") << "<p>[ GAMEPLAY ]</p><ul><li>x</li></ul>" << announcements << false;
        QTest::newRow("HTML in another feed") << "<p>Hi</p>" << "pcgamer" << false;
        QTest::newRow("HTML with BBCode-looking text") << "<p>Press [b] to buy</p>" << "pcgamer" << false;
        QTest::newRow("HTML comment and BBCode") << "<!-- x -->[b]y[/b]" << "" << false;
        QTest::newRow("plain text") << "No tags at all" << announcements << false;
        QTest::newRow("brackets that are no tags") << "[ MAPS ] fixed" << "" << false;
        QTest::newRow("unknown tags only") << "[bold]x[/bold] [color=red]y[/color]" << "" << false;
        QTest::newRow("spoiler") << "[spoiler]x[/spoiler]" << "" << true;
        QTest::newRow("YouTube preview only") << "[previewyoutube=\"abc;full\"][/previewyoutube]" << "" << true;
        QTest::newRow("table") << "[table][tr][td]x[/td][/tr][/table]" << "" << true;
    }

    void tellsBBCodeFromHtml()
    {
        QFETCH(QString, contents);
        QFETCH(QString, feedname);
        QFETCH(bool, bbcode);
        QCOMPARE(viewsNews::isBBCodeBody(contents, feedname), bbcode);
    }

    void clanImageHostOfTheSettings()
    {
        services::Settings settings;
        settings.newsImageHost = QStringLiteral("clan.fastly.steamstatic.com");
        QCOMPARE(viewsNews::clanImageBase(settings), QStringLiteral("https://clan.fastly.steamstatic.com/images"));
        settings.schemeOverride = QStringLiteral("http");
        QCOMPARE(viewsNews::clanImageBase(settings), QStringLiteral("http://clan.fastly.steamstatic.com/images"));
        QCOMPARE(services::Settings::fromBuild().newsImageHost.isEmpty(), false);
    }

    // The announcements reply (written by hand in today's form) read by the news screens.
    void articleOfEachForm_data()
    {
        QTest::addColumn<services::ServiceForms>("forms");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("body"); // {{HOST}} stands for the stand-in
        const QString autumn = QStringLiteral(
            "[h1]Autumn Update[/h1][p]New [b]maps[/b] & [i]fixes[/i].[/p][p][img]{STEAM_CLAN_IMAGE}/3381077/header.png"
            "[/img][/p][list][*]Grail[*]Jura[/list][p][url=https://www.counter-strike.net/news]Notes[/url][/p]");
        QTest::newRow("today: BBCode") << services::ServiceForms::Today << 0
                                       << "<h1>Autumn Update</h1><p>New <b>maps</b> &amp; <i>fixes</i>.</p><p><img "
                                          "src=\"http://{{HOST}}/images/3381077/header.png\"></p><ul><li>Grail</li>"
                                          "<li>Jura</li></ul><p><a href=\"https://www.counter-strike.net/news\">Notes</a></p>";
        QTest::newRow("today: script in BBCode")
            << services::ServiceForms::Today << 1
            << "<p>Console tip: &lt;script&gt;alert(1)&lt;/script&gt; is just text here.</p><p>not a link</p>";
        QTest::newRow("today: HTML unchanged") << services::ServiceForms::Today << 2
                                               << "<p>An <b>HTML</b> announcement of old.</p>";
        QTest::newRow("today: BBCode in today's real form")
            << services::ServiceForms::Today << 3
            << "<p>[ MAPS ]</p><ul><li><p>Fixed a bug &amp; more</p></li></ul><hr><p><img "
               "src=\"http://{{HOST}}/images/3381077/notes.png\"></p><a href=\"http://{{HOST}}/watch?v=UMFI1hdm96E\">"
               "<img src=\"http://{{HOST}}/vi/UMFI1hdm96E/hqdefault.jpg\"></a><a "
               "href=\"http://{{HOST}}/images/3381077/clip.mp4\"><img src=\"http://{{HOST}}/images/3381077/clip.png\">"
               "</a><table><tr><th>Map</th><th>Pool</th></tr><tr><td>Train</td><td>Premier</td></tr></table><p>[b] "
               "opens bold; see <a href=\"https://store.steampowered.com/app/730\">https://store.steampowered.com/app/"
               "730</a></p>";
        QTest::newRow("seed: BBCode unchanged") << services::ServiceForms::Seed << 0 << autumn;
        QTest::newRow("seed: today's real form unchanged")
            << services::ServiceForms::Seed << 3
            << "[p]\\[ MAPS ][/p][list][*][p]Fixed a bug &amp; more[/p][/*][/list][hr][/hr][p][img "
               "src=\"{STEAM_CLAN_IMAGE}/3381077/notes.png\"][/img][/p][previewyoutube=\"UMFI1hdm96E;full\"][/"
               "previewyoutube][video mp4=\"{STEAM_CLAN_IMAGE}/3381077/clip.mp4\" "
               "poster=\"{STEAM_CLAN_IMAGE}/3381077/clip.png\" autoplay=\"true\"][/video][table][tr][th]Map[/th][th]"
               "Pool[/th][/tr][tr][td]Train[/td][td]Premier[/td][/tr][/table][p][noparse][b][/noparse] opens bold; see "
               "[dynamiclink href=\"https://store.steampowered.com/app/730\"][/dynamiclink][/p]";
        QTest::newRow("seed: HTML unchanged") << services::ServiceForms::Seed << 2
                                              << "<p>An <b>HTML</b> announcement of old.</p>";
    }

    void articleOfEachForm()
    {
        QFETCH(services::ServiceForms, forms);
        QFETCH(int, row);
        QFETCH(QString, body);
        ScreenHarness harness(dataDir(), forms);
        const QString url = QStringLiteral("http://") + harness.server().hostAndPort()
            + QStringLiteral("/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730&feeds=steam_community_announcements");
        auto *details = harness.push<viewsNews::NewsDetails>(
            QStringLiteral("viewsNews.NewsDetails"), QVariantMap{{"label", "Announcements"}, {"url", url}});
        QVERIFY(ScreenHarness::waitFor([&] { return !details->myBusy(); }));
        QCOMPARE(details->newsList()->count(), 4);
        details->openItem(row);
        QCOMPARE(harness.stack().currentKind(), QStringLiteral("viewsNews.NewsItemDetails"));
        QVERIFY(harness.webViews().lastView());
        const QString expected = QString(body).replace(QStringLiteral("{{HOST}}"), harness.server().hostAndPort());
        QCOMPARE(harness.webViews().lastView()->html(),
                 forms == services::ServiceForms::Today
                     ? viewsNews::articlePage(expected, 100, viewsNews::todayArticleRules())
                     : viewsNews::articlePage(expected, 100));
    }

    // Titles carry entities in the reply as bodies do: the list and the title bar decode them once.
    void titlesOfEachForm_data()
    {
        QTest::addColumn<services::ServiceForms>("forms");
        QTest::addColumn<QString>("title");
        QTest::newRow("today") << services::ServiceForms::Today << "Release Notes for 10/9/2025 & more";
        QTest::newRow("seed") << services::ServiceForms::Seed << "Release Notes for 10/9/2025 &amp; more";
    }

    void titlesOfEachForm()
    {
        QFETCH(services::ServiceForms, forms);
        QFETCH(QString, title);
        ScreenHarness harness(dataDir(), forms);
        const QString url = QStringLiteral("http://") + harness.server().hostAndPort()
            + QStringLiteral("/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730&feeds=steam_community_announcements");
        auto *details = harness.push<viewsNews::NewsDetails>(
            QStringLiteral("viewsNews.NewsDetails"), QVariantMap{{"label", "Announcements"}, {"url", url}});
        QVERIFY(ScreenHarness::waitFor([&] { return !details->myBusy(); }));
        QCOMPARE(details->newsList()->labelAt(3), title);
        QCOMPARE(details->newsList()->labelAt(0), QStringLiteral("Autumn Update"));
        details->openItem(3);
        QCOMPARE(harness.current()->title(), title);
    }

    // Today's blog and group events are Steam's own rendering of BBCode: its brackets read plain
    // and its classes are styled; other HTML stays as it is.
    void blogBodyOfEachForm_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<services::ServiceForms>("forms");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("body");
        const QString steam = QStringLiteral("<p class=\"bb_paragraph\">\\[ MAPS \\]</p><ul class=\"bb_ul\"><li>x</li></ul>");
        const QString other = QStringLiteral("<p>Match \\[a-z\\] in a regex</p>");
        for (const char *screen : {"viewsNews.RSSDetails", "viewsTools.EventDetails"}) {
            const QString kind = QLatin1String(screen);
            QTest::addRow("%s, today, Steam's rendering", screen)
                << kind << services::ServiceForms::Today << steam
                << "<p class=\"bb_paragraph\">[ MAPS ]</p><ul class=\"bb_ul\"><li>x</li></ul>";
            QTest::addRow("%s, today, other HTML", screen) << kind << services::ServiceForms::Today << other << other;
            QTest::addRow("%s, seed", screen) << kind << services::ServiceForms::Seed << steam << steam;
        }
    }

    void blogBodyOfEachForm()
    {
        QFETCH(QString, screen);
        QFETCH(services::ServiceForms, forms);
        QFETCH(QString, description);
        QFETCH(QString, body);
        ScreenHarness harness(dataDir(), forms);
        const QByteArray item = "<item><title>T</title><description>" + description.toHtmlEscaped().toUtf8()
            + "</description></item>";
        harness.push(screen, QVariant::fromValue(parse(item)));
        QVERIFY(harness.webViews().lastView());
        const QString html = harness.webViews().lastView()->html();
        QCOMPARE(html, forms == services::ServiceForms::Today
                           ? viewsNews::articlePage(body, 100, viewsNews::todayArticleRules())
                           : viewsNews::articlePage(body, 100));
        QCOMPARE(html.contains(QStringLiteral(".bb_paragraph {")), forms == services::ServiceForms::Today);
    }
};

QTEST_MAIN(BBCodeTest)
#include "tst_bbcode.moc"
