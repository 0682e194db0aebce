#pragma once

#include <QJsonObject>
#include <QObject>
#include <functional>

#include "online/channel.h"

namespace online {

// A channel whose owner answers with functions: for a composition root that routes a family
// on to several screens without becoming a channel itself.
class CallbackChannel : public QObject, public Channel {
    Q_OBJECT

public:
    explicit CallbackChannel(std::function<void(const QJsonObject&)> on_message,
                             std::function<void()> on_lost = {}, QObject* parent = nullptr)
        : QObject(parent), _on_message(std::move(on_message)), _on_lost(std::move(on_lost))
    {
    }

    void receive(const QJsonObject& msg) override
    {
        if (_on_message) _on_message(msg);
    }
    void link_lost() override
    {
        if (_on_lost) _on_lost();
    }

private:
    std::function<void(const QJsonObject&)> _on_message;
    std::function<void()> _on_lost;
};

}  // namespace online
