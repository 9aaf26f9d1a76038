// One YouTube feed as its screen reads it; FUZZ_FEED picks the feed (one binary each).
#include "fuzz/FuzzSupport.h"
#include "services/Replies.h"
#include "viewsMedia/VideoFeeds.h"

namespace {

void readEntry(const QVariant &record)
{
    const platform::xml::Node entry = viewsMedia::entryOf(record);
    (void)viewsMedia::entryText(record, u"title");
    (void)viewsMedia::firstThumbnailUrl(entry);
    (void)entry.child(u"author").childText(u"name");
    (void)entry.child(u"group").childText(u"videoid");
#if FUZZ_FEED == 1 // uploads: the id is the video's feed address
    (void)services::videoIdFromUploadId(entry.childText(u"id"));
    static const viewsMedia::Months months = viewsMedia::fillMonths();
    (void)viewsMedia::longDate(entry.childText(u"published"), months);
#elif FUZZ_FEED == 2 // channel playlist page
    (void)services::videoIdFromThumbnailUrl(viewsMedia::firstThumbnailUrl(entry));
#elif FUZZ_FEED == 3 // user playlists
    (void)entry.childText(u"playlistId");
#endif
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzing::walkReply(data, size, [](const platform::xml::Node &root) {
#if FUZZ_FEED == 4 // user profile and video by id: the root is the entry
        (void)root.childText(u"username");
        (void)root.child(u"author").childText(u"name");
        (void)root.child(u"thumbnail").attribute(u"url");
        (void)root.childText(u"title");
#endif
        (void)root.childText(u"title");
        for (const QVariant &record : viewsMedia::entryRecords(root))
            readEntry(record);
    });
}
