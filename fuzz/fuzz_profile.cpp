// The community profile as the add-profile and add-group screens read it.
#include "fuzz/FuzzSupport.h"
#include "services/Replies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzing::walkReply(data, size, [](const platform::xml::Node &root) {
        (void)services::isPublicProfile(root);
        for (const char *name : {"steamID64", "steamID", "avatarFull", "privacyState"})
            (void)root.childText(QString::fromLatin1(name));
        for (const platform::xml::Node &group : root.child(u"groups").children(u"group")) {
            for (const char *name : {"groupID64", "groupName", "groupURL", "headline", "avatarFull"})
                (void)group.childText(QString::fromLatin1(name));
            (void)group.attribute(u"isPrimary");
        }
    });
}
