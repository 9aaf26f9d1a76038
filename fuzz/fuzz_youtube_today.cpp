// Today's YouTube readers on arbitrary bytes; FUZZ_TODAY picks the reply form (one binary each).
#include "fuzz/FuzzSupport.h"
#include "services/YouTubeAddress.h"
#include "services/YouTubeReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzing::ensureApplication();
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
#if FUZZ_TODAY == 0 // the public Atom feeds
    if (const std::optional<services::AtomFeed> feed = services::readAtomFeed(body)) {
        for (const services::YouTubeVideo &video : feed->videos)
            (void)services::videoRecordOf(video);
    }
    (void)services::feedProblem({true, 200, "text/xml", body});
#elif FUZZ_TODAY == 1 // oEmbed
    (void)services::readOEmbed(body);
#elif FUZZ_TODAY == 3 // channel pages, and the same bytes as a pasted address
    (void)services::readCanonicalChannelId(body);
    (void)services::channelPageProblem({true, 200, "text/html", body});
    const QString typed = QString::fromUtf8(body);
    (void)services::readChannelName(typed);
    (void)services::readPlaylistId(typed);
    (void)services::readVideoId(typed);
#else // every Data API list reply and its error form
    (void)services::readPlaylistItems(body);
    (void)services::readSearch(body);
    (void)services::readVideos(body);
    (void)services::readChannels(body);
    (void)services::readPlaylists(body);
    (void)services::apiProblem({true, 403, "application/json", body});
#endif
    return 0;
}
