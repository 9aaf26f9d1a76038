#pragma once

#include <QString>

#include <optional>

// What a text typed or pasted on today's add screens names on YouTube: an id, a handle, a name,
// or one of YouTube's addresses for them, with or without a scheme, "www." or "m.", a trailing
// slash or a query.
namespace services {

struct YouTubeChannelName
{
    enum class Kind {
        ChannelId,   // "UC…"
        Handle,      // "@name", kept with its "@"
        UserName,    // a legacy user name ("/user/NAME", or typed bare)
        CustomName,  // a "/c/NAME" address
    };
    Kind kind = Kind::UserName;
    QString value;
};

// A channel: "UC…", "@handle", a bare user name, or youtube.com/channel/UC…, /@handle, /user/NAME,
// /c/NAME (a channel tab after it, such as /videos, is allowed). Nothing when the text names no
// channel: no text, spaces inside, an address of another site, a video's or playlist's address.
std::optional<YouTubeChannelName> readChannelName(const QString &typed);

// A playlist id, typed bare or in youtube.com/playlist?list=ID or a watch address with a list.
std::optional<QString> readPlaylistId(const QString &typed);

// A video id, typed bare or in youtube.com/watch?v=ID, youtu.be/ID, /shorts/ID, /embed/ID or
// /live/ID.
std::optional<QString> readVideoId(const QString &typed);

} // namespace services
