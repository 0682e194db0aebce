#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>

#include "online/channel.h"
#include "protocol/matches.h"

namespace online {
class Session;
}

namespace ranked {

class RankedController;

// The channel of the shared "match_" family (node "MatchChannel"). A message that names a match
// goes to the controller playing it or holding its result; any other goes to every controller,
// and each applies its own rule for the generic types (the mode named, else the one in a
// match, else the one queueing).
class MatchChannel : public QObject, public online::Channel {
    Q_OBJECT

public:
    inline static constexpr QLatin1StringView PREFIX = protocol::matches::GENERIC_PREFIX;

    explicit MatchChannel(QObject* parent = nullptr);

    void setup(online::Session& session, QList<RankedController*> controllers);

    // online::Channel
    void receive(const QJsonObject& msg) override;
    void link_lost() override {}

private:
    QList<QPointer<RankedController>> _controllers;
};

}  // namespace ranked
