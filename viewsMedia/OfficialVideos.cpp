/*
 * Turns a compiled-in table of videos into list rows once, in the constructor, so there is no list
 * to load when the screen becomes active. The row functions read the same two keys that
 * officialItems writes, and playVideo hands the chosen label and videoID to the player screen.
 */
#include "viewsMedia/OfficialVideos.h"

#include <array>

#include "services/YouTubeRequests.h"
#include "viewsMedia/VideoFeeds.h"

namespace viewsMedia {

namespace {

struct OfficialVideo
{
    const char *label;
    const char *videoID;
};

// The size must match the entries: more than 8 do not compile, while fewer leave null pointers
// that turn into rows without a name or video.
constexpr std::array<OfficialVideo, 8> officialVideos{{
    {"Counter-Strike: Global Offensive - Launch Trailer", "edYCtaNueQY"},
    {"CS:GO - Arms Deal Update", "Lqb9ZT1nG0U"},
    {"CS:GO - Operation Payback", "9EpXJmKfX7Y"},
    {"CS:GO - Operation Bravo", "2ZgBUtu8Vh4"},
    {"CS:GO - Operation Phoenix", "k8sDLq4sq1E"},
    {"CS:GO - Operation Breakout", "vCtFn6e1aKs"},
    {"CS:GO - The Map Workshop", "q1l7vT3uzsU"},
    {"CS:GO - Winter Offensive Update", "Hq3w0Ld7V2g"},
}};

const QString labelKey = QStringLiteral("label");
const QString videoIdKey = QStringLiteral("videoID");

} // namespace

QString OfficialVideosInnerClass0::myIconFunction(const QVariant &item) const
{
    return services::videoThumbnail(*m_settings, item.toMap().value(videoIdKey).toString()).toString();
}

QString OfficialVideosInnerClass0::myLabelFunction(const QVariant &)
{
    return {};
}

QString OfficialVideosInnerClass0::myMessageFunction(const QVariant &item)
{
    return item.toMap().value(labelKey).toString();
}

// The lambda keeps a copy because the constructor calls this on a temporary. The copy still points
// to the shared settings, which must outlive the list.
ui::RowFunctions OfficialVideosInnerClass0::functions() const
{
    return {[row = *this](const QVariant &item) { return row.myIconFunction(item); }, &myLabelFunction,
            &myMessageFunction};
}

OfficialVideos::OfficialVideos(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record), m_myList(OfficialVideosInnerClass0(context.settings).functions())
{
    setTitle(QStringLiteral("Official Videos"));
    m_myList.setRecords(officialItems());
}

QVariantList OfficialVideos::officialItems()
{
    QVariantList items;
    for (const OfficialVideo &video : officialVideos) {
        items.append(QVariantMap{{labelKey, QString::fromUtf8(video.label)},
                                 {videoIdKey, QString::fromLatin1(video.videoID)}});
    }
    return items;
}

void OfficialVideos::playVideo(int row)
{
    const QVariantMap item = m_myList.recordAt(row).toMap();
    // An empty map means there is no video at that row, and nothing is pushed.
    if (!item.isEmpty())
        push(QStringLiteral("viewsMedia.VideoDetails"),
             videoRecord(item.value(labelKey).toString(), item.value(videoIdKey).toString()));
}

} // namespace viewsMedia
