// The About screen's licences: read from the bundled Debian copyright files, each font's
// authors, licence name and whole licence text as paragraphs, without the packaging's file
// lists, lone "." lines or words broken across lines.
#include <QStandardPaths>
#include <QTest>

#include "support/ScreenHarness.h"
#include "viewsTools/AboutView.h"
#include "viewsTools/LicenceNotice.h"

using testing_support::ScreenHarness;

class AboutTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void copyrightFileIsRead()
    {
        const QString file = QStringLiteral(
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
            "Upstream-Name: Sample Sans\n"
            "\n"
            "Files: scripts/*\n"
            " build.py\n"
            "Copyright: 2001 Someone Else\n"
            "License: GPL-2+\n"
            "\n"
            "Files: *\n"
            "Copyright: 2010 First Author <a@example.org>\n"
            "           2012 Second Author\n"
            "License: OFL-1.1\n"
            "\n"
            "License: OFL-1.1\n"
            " -----------------------------------------------------------\n"
            " SIL OPEN FONT LICENSE Version 1.1 - 26 February 2007\n"
            " -----------------------------------------------------------\n"
            " .\n"
            " PREAMBLE\n"
            " The goals of the licence are to share and improve fonts in partnership\n"
            " with others.\n"
            " .\n"
            " 1) Neither the Font Software nor any of its individual components,\n"
            " may be sold by itself.\n"
            " 2) Original or Modified Versions may be bundled.\n"
            " .\n"
            " THE FONT SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND,\n"
            " EXPRESS OR IMPLIED.\n"
            "\n"
            "License: GPL-2+\n"
            "License-Reference: /usr/share/common-licenses/GPL-2\n");
        const viewsTools::LicenceNotice notice = viewsTools::readCopyrightFile(file);
        QCOMPARE(notice.upstreamName, QStringLiteral("Sample Sans"));
        QCOMPARE(notice.authors, (QStringList{"2010 First Author <a@example.org>", "2012 Second Author"}));
        QCOMPARE(notice.licenceName, QStringLiteral("OFL-1.1"));
        QCOMPARE(notice.paragraphs,
                 (QStringList{"SIL OPEN FONT LICENSE Version 1.1 - 26 February 2007", "PREAMBLE",
                              "The goals of the licence are to share and improve fonts in partnership with others.",
                              "1) Neither the Font Software nor any of its individual components, may be sold by itself.",
                              "2) Original or Modified Versions may be bundled.",
                              "THE FONT SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED."}));
        QVERIFY(notice.licenceReference.isEmpty());

        // A licence given by reference only, and inline text in the main stanza.
        const viewsTools::LicenceNotice referred = viewsTools::readCopyrightFile(QStringLiteral(
            "Files: *\nCopyright: 2015, Google Inc.\nLicense: Apache-2.0\n\n"
            "License: Apache-2.0\nLicense-Reference: /usr/share/common-licenses/Apache-2.0\n"));
        QVERIFY(referred.paragraphs.isEmpty());
        QCOMPARE(referred.licenceReference, QStringLiteral("/usr/share/common-licenses/Apache-2.0"));
        const viewsTools::LicenceNotice inlined = viewsTools::readCopyrightFile(QStringLiteral(
            "Files: *\nCopyright: 2011 A\nLicense: MIT\n Permission is hereby granted,\n free of charge.\n"));
        QCOMPARE(inlined.paragraphs, QStringList{"Permission is hereby granted, free of charge."});
        QVERIFY(viewsTools::readCopyrightFile(QStringLiteral("not a copyright file\n:\n")).licenceName.isEmpty());
    }

    void everyBundledFontShowsItsLicence_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("licence");
        QTest::addColumn<QString>("phrase");
        // The licence's last words: nothing copied along with it after them.
        QTest::addColumn<QString>("ending");
        const QString ofl = QStringLiteral("SIL Open Font License 1.1");
        const QString partnership = QStringLiteral("improved in partnership with others.");
        const QString oflEnd = QStringLiteral("OTHER DEALINGS IN THE FONT SOFTWARE.");
        QTest::newRow("Bebas Neue") << "Bebas Neue" << "Ryoichi Tsunekawa" << ofl << partnership << oflEnd;
        QTest::newRow("League Spartan") << "League Spartan" << "Micah Rich" << ofl << partnership << oflEnd;
        QTest::newRow("Roboto") << "Roboto" << "Google Inc." << "Apache License 2.0"
                                << "\"License\" shall mean the terms and conditions for use, reproduction,"
                                << "limitations under the License.";
        QTest::newRow("Material Design Icons") << "Material Design Icons" << "Austin Andrews"
                                               << "SIL Open Font License 1.1 (the font) and Creative Commons Attribution (the icons)"
                                               << partnership << "Creative Commons may be contacted at creativecommons.org.";
    }

    void everyBundledFontShowsItsLicence()
    {
        QFETCH(QString, name);
        QFETCH(QString, author);
        QFETCH(QString, licence);
        QFETCH(QString, phrase);
        QFETCH(QString, ending);
        ScreenHarness harness;
        auto *about = harness.push<viewsTools::AboutView>(QStringLiteral("viewsTools.AboutView"));
        QVERIFY(about);
        QVariantMap entry;
        for (const QVariant &candidate : about->licences()) {
            if (candidate.toMap().value(QStringLiteral("name")) == name)
                entry = candidate.toMap();
        }
        QVERIFY2(!entry.isEmpty(), qPrintable(name));
        QVERIFY2(entry.value(QStringLiteral("authors")).toString().contains(author),
                 qPrintable(entry.value(QStringLiteral("authors")).toString()));
        QCOMPARE(entry.value(QStringLiteral("licence")).toString(), licence);
        const QString text = entry.value(QStringLiteral("text")).toString();
        QVERIFY2(text.contains(phrase), qPrintable(text.left(400)));
        QVERIFY2(text.endsWith(ending), qPrintable(text.right(200)));
        // Neither the packaging's entries nor the format's markers.
        for (const QString &paragraph : text.split(QStringLiteral("\n\n"))) {
            QVERIFY2(!paragraph.trimmed().isEmpty() && paragraph.trimmed() != QLatin1String("."), qPrintable(name));
            QVERIFY2(!paragraph.contains(QLatin1Char('\n')), qPrintable(paragraph));
            QVERIFY2(!paragraph.startsWith(QLatin1String("Files:")) && !paragraph.contains(QLatin1String("debian/")),
                     qPrintable(paragraph));
        }
    }
};

QTEST_MAIN(AboutTest)
#include "tst_about.moc"
