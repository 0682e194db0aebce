#pragma once

#include <QJsonObject>

namespace online {

// One family of game-server messages as its owner sees it. The session hands a channel each
// message whose type starts with a prefix the channel claimed, in arrival order, on the GUI
// thread, and tells every channel when the link drops.
class Channel {
public:
    virtual ~Channel() = default;

    // One message of this channel's family.
    virtual void receive(const QJsonObject& msg) = 0;
    // The link was lost: requests in flight will not be answered on it.
    virtual void link_lost() = 0;
};

}  // namespace online
