#pragma once

#include <QStringList>
#include <QTest>

#include "support/ScreenHarness.h"

namespace media_tests {

using testing_support::ScreenHarness;

// The media test data: the stand-in's YouTube folder with real and crafted feeds.
inline QString mediaData()
{
    return QStringLiteral(VORANDEL_MEDIA_DATA);
}

// A feed of one title, as the playlist lookup reads it.
inline QByteArray playlistFeed(const QString &title)
{
    return "<?xml version='1.0' encoding='UTF-8'?><feed xmlns='http://www.w3.org/2005/Atom'><title>"
        + title.toHtmlEscaped().toUtf8() + "</title></feed>";
}

} // namespace media_tests

// Loads the current screen's page and fails the test on any QML warning.
#define MEDIA_VERIFY_PAGE_LOADS(harness)                                                                  \
    do {                                                                                                  \
        QStringList warnings;                                                                             \
        const bool loaded = (harness).loadCurrentPage(&warnings) != nullptr;                              \
        QVERIFY2(loaded && warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));            \
    } while (false)
