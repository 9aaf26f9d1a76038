// The same cause of a failed load reads the same on every screen: only what failed differs.
#include <QtTest>

#include "services/Settings.h"
#include "support/ScreenHarness.h"
#include "viewsNews/NewsSource.h"

using testing_support::ScreenHarness;

Q_DECLARE_METATYPE(services::ServiceForms)

namespace {

struct Screen
{
    const char *name;
    QString kind;
    QString stateProperty;
    QString whatFailed;
    // A look-up to start once the screen is up (add screens); none for screens that load.
    const char *lookUp = nullptr;
};

const Screen screens[] = {
    {"news", "viewsNews.NewsDetails", "stateText", "Could not load the news"},
    {"RSS", "viewsNews.RSSView", "stateText", "Could not load this feed"},
    {"events", "viewsTools.GroupDetails", "stateText", "Could not load the events"},
    {"uploads", "viewsMedia.ChannelDetails", "uploadsStateText", "Could not load the uploads"},
    {"saved playlist", "viewsMedia.YoutubePlaylist", "stateText", "Could not load the videos"},
    {"add profile", "viewsStats.AddProfileView", "stateText", "Could not look up the profile", "checkUserProfile"},
    {"add group", "viewsTools.AddGroup", "stateText", "Could not look up the profile", "loadProfileInfo"},
};

QVariant recordFor(const QString &kind, const services::Settings &settings)
{
    if (kind == QLatin1String("viewsNews.NewsDetails"))
        return viewsNews::builtInSources(settings).at(2);
    if (kind == QLatin1String("viewsNews.RSSView"))
        return viewsNews::builtInSources(settings).at(0);
    if (kind == QLatin1String("viewsTools.GroupDetails"))
        return QVariantMap{{"id", 1}, {"groupID", "103582791429521412"}, {"avatarFull", ""},
                           {"groupName", "Valve"}, {"groupURL", "Valve"}, {"groupHeadline", ""}};
    if (kind == QLatin1String("viewsMedia.ChannelDetails"))
        return QVariantMap{{"label", "Zeta"}, {"channelID", "UC9PBzalIcEQCsiIkq36PyUA"}, {"thumbnail", ""},
                           {"id", 1}, {"className", "ChannelDetails"}};
    if (kind == QLatin1String("viewsMedia.YoutubePlaylist"))
        return QVariantMap{{"label", "Saved"}, {"id", "PL1A2B3C4D5E6F7A8B"}, {"className", "YoutubePlaylist"}};
    return {};
}

} // namespace

class FailureWordingTest : public QObject
{
    Q_OBJECT

private slots:
    void noConnection_data()
    {
        QTest::addColumn<services::ServiceForms>("forms");
        QTest::addColumn<int>("screen");
        for (const auto &[formName, forms] : {std::pair{"seed", services::ServiceForms::Seed},
                                             std::pair{"today", services::ServiceForms::Today}}) {
            for (int i = 0; i < int(std::size(screens)); ++i)
                QTest::addRow("%s, %s", screens[i].name, formName) << forms << i;
        }
    }

    void noConnection()
    {
        QFETCH(services::ServiceForms, forms);
        QFETCH(int, screen);
        const Screen &s = screens[screen];
        ScreenHarness harness(QString(), forms);
        QVERIFY(harness.createDatabase());
        harness.server().stop(); // nothing listens on the port any more
        ui::Screen *shown = harness.push(s.kind, recordFor(s.kind, harness.settings()));
        QVERIFY(shown);
        if (s.lookUp) {
            shown->setProperty("typedText", QStringLiteral("sonofthor"));
            QVERIFY(QMetaObject::invokeMethod(shown, s.lookUp));
        }
        QVERIFY(ScreenHarness::waitFor([&] { return !shown->property(qPrintable(s.stateProperty)).toString().isEmpty(); }));
        QCOMPARE(shown->property(qPrintable(s.stateProperty)).toString(), s.whatFailed + QStringLiteral(": no connection."));
        QCOMPARE(harness.current(), shown);
    }

    // YouTube's feeds answer a bad id and their own outages alike, 404: today's line says both.
    // The old feeds' 404 is a server's problem as before.
    void youTubeFeedNotFound_data()
    {
        QTest::addColumn<services::ServiceForms>("forms");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("stateProperty");
        QTest::addColumn<QString>("expected");
        const QVariantMap channel{{"label", "Nobody"}, {"channelID", "UCAAAAAAAAAAAAAAAAAAAAAA"}, {"thumbnail", ""},
                                  {"id", 1}, {"className", "ChannelDetails"}};
        const QVariantMap playlist{{"label", "Gone"}, {"id", "PLAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"},
                                   {"className", "YoutubePlaylist"}};
        const QString seedWords = QStringLiteral(": the server had a problem; try again later.");
        const QString todayWords = QStringLiteral(": not found, or YouTube's feeds are down.");
        for (const auto &[formName, forms, words] :
             {std::tuple{"seed", services::ServiceForms::Seed, seedWords},
              std::tuple{"today", services::ServiceForms::Today, todayWords}}) {
            QTest::addRow("uploads, %s", formName) << forms << "viewsMedia.ChannelDetails" << channel
                                                   << "uploadsStateText" << "Could not load the uploads" + words;
            QTest::addRow("saved playlist, %s", formName) << forms << "viewsMedia.YoutubePlaylist" << playlist
                                                          << "stateText" << "Could not load the videos" + words;
        }
    }

    void youTubeFeedNotFound()
    {
        QFETCH(services::ServiceForms, forms);
        QFETCH(QString, kind);
        QFETCH(QVariantMap, record);
        QFETCH(QString, stateProperty);
        QFETCH(QString, expected);
        ScreenHarness harness(QString(), forms);
        QVERIFY(harness.createDatabase());
        ui::Screen *shown = harness.push(kind, record);
        QVERIFY(shown);
        QVERIFY(ScreenHarness::waitFor([&] { return !shown->property(qPrintable(stateProperty)).toString().isEmpty(); }));
        QCOMPARE(shown->property(qPrintable(stateProperty)).toString(), expected);
    }
};

QTEST_MAIN(FailureWordingTest)
#include "tst_failurewording.moc"
