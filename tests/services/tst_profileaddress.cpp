// How the add screens read what the user typed or pasted to name a profile, and the requests
// that follow: by custom URL name, by SteamID64, and a group by its groupID64.
#include <QTest>

#include "services/ProfileAddress.h"
#include "services/SteamRequests.h"

using namespace services;
Q_DECLARE_METATYPE(services::ServiceForms)

namespace {

Settings realHosts(ServiceForms forms)
{
    Settings settings;
    settings.forms = forms;
    settings.steamCommunityHost = QStringLiteral("steamcommunity.com");
    return settings;
}

const QString byName = QStringLiteral("http://steamcommunity.com/id/%1?xml=1");
// Today's forms ask over HTTPS.
const QString todayByName = QStringLiteral("https://steamcommunity.com/id/%1?xml=1");
const QString byId = QStringLiteral("https://steamcommunity.com/profiles/%1/?xml=1");
const QString id64 = QStringLiteral("76561198092006615");

} // namespace

class TestProfileAddress : public QObject
{
    Q_OBJECT

private slots:
    void todaysLookup_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected"); // empty: no request
        QTest::newRow("custom URL name") << "sonofthor" << todayByName.arg("sonofthor");
        QTest::newRow("name with spaces around") << " sonofthor\t" << todayByName.arg("sonofthor");
        QTest::newRow("SteamID64") << id64 << byId.arg(id64);
        QTest::newRow("SteamID64 with spaces around") << " " + id64 + " " << byId.arg(id64);
        QTest::newRow("16 digits: a name") << "7656119809200661" << todayByName.arg("7656119809200661");
        QTest::newRow("17 digits of another start: a name") << "12345678901234567" << todayByName.arg("12345678901234567");
        QTest::newRow("https address by name") << "https://steamcommunity.com/id/sonofthor" << todayByName.arg("sonofthor");
        QTest::newRow("http address, trailing slash") << "http://steamcommunity.com/id/sonofthor/" << todayByName.arg("sonofthor");
        QTest::newRow("no scheme") << "steamcommunity.com/id/sonofthor" << todayByName.arg("sonofthor");
        QTest::newRow("www, upper-case scheme") << "HTTPS://www.steamcommunity.com/id/sonofthor/" << todayByName.arg("sonofthor");
        QTest::newRow("with a query") << "https://steamcommunity.com/id/sonofthor/?l=english" << todayByName.arg("sonofthor");
        QTest::newRow("with a fragment") << "steamcommunity.com/id/sonofthor#top" << todayByName.arg("sonofthor");
        QTest::newRow("path only") << "/id/sonofthor/" << todayByName.arg("sonofthor");
        QTest::newRow("encoded name") << "https://steamcommunity.com/id/%C3%A6r%C3%B8" << todayByName.arg("%C3%A6r%C3%B8");
        QTest::newRow("https address by id") << "https://steamcommunity.com/profiles/" + id64 << byId.arg(id64);
        QTest::newRow("by id, trailing slash and query")
            << "https://steamcommunity.com/profiles/" + id64 + "/?xml=1" << byId.arg(id64);
        QTest::newRow("by id, no scheme") << "steamcommunity.com/profiles/" + id64 + "/" << byId.arg(id64);
        QTest::newRow("profiles with a name") << "https://steamcommunity.com/profiles/sonofthor" << QString();
        QTest::newRow("another site") << "https://example.com/id/sonofthor" << QString();
        QTest::newRow("another page") << "https://steamcommunity.com/groups/Valve" << QString();
        QTest::newRow("a deeper page") << "https://steamcommunity.com/id/sonofthor/games" << QString();
        QTest::newRow("no name in the address") << "https://steamcommunity.com/id/" << QString();
        QTest::newRow("site only") << "https://steamcommunity.com/" << QString();
        QTest::newRow("empty") << "" << QString();
        QTest::newRow("spaces only") << "  " << QString();
    }

    void todaysLookup()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(profileLookup(realHosts(ServiceForms::Today), typed).toString(QUrl::FullyEncoded), expected);
    }

    // The seed's forms look every text up as a custom URL name.
    void seedLookup_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("name") << " sonofthor " << byName.arg("sonofthor");
        QTest::newRow("SteamID64") << id64 << byName.arg(id64);
        QTest::newRow("empty") << " " << QString();
    }

    void seedLookup()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(profileLookup(realHosts(ServiceForms::Seed), typed).toString(QUrl::FullyEncoded), expected);
    }

    void lookupsByNumber_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("expected");
        const Settings real = realHosts(ServiceForms::Today);
        QTest::newRow("profile by id") << communityProfileById(real, id64) << byId.arg(id64);
        QTest::newRow("group details") << groupDetails(real, QStringLiteral("103582791429521412"))
                                       << "https://steamcommunity.com/gid/103582791429521412/memberslistxml/?xml=1";
        QTest::newRow("group details, no id") << groupDetails(real, QString()) << QString();
        QTest::newRow("group events, no URL name") << groupEvents(real, QString()) << QString();
        QTest::newRow("group events") << groupEvents(real, QStringLiteral("Valve"))
                                      << "https://steamcommunity.com/groups/Valve/rss";
    }

    void lookupsByNumber()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, expected);
        QCOMPARE(url.toString(QUrl::FullyEncoded), expected);
    }
};

QTEST_MAIN(TestProfileAddress)
#include "tst_profileaddress.moc"
