/*
 * Routes incoming match messages to the ranked controllers. setup stores the controllers and
 * registers the channel with the session; receive then hands a message to the first controller
 * that owns its match, or to all live ones if none does.
 */
#include "ranked/match_channel.h"

#include "online/session.h"
#include "ranked/ranked_controller.h"

namespace ranked {

MatchChannel::MatchChannel(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("MatchChannel"));
}

void MatchChannel::setup(online::Session& session, QList<RankedController*> controllers)
{
    for (RankedController* c : controllers) _controllers.append(c);
    const auto added = session.add_channel(QString(PREFIX), this);
    if (!added) qWarning("[partida] %s", added.error().c_str());
}

void MatchChannel::receive(const QJsonObject& msg)
{
    const QString id = protocol::matches::match_of(msg);
    if (!id.isEmpty()) {
        // The pointers turn null when a controller is destroyed, so dead entries are skipped.
        for (const QPointer<RankedController>& c : std::as_const(_controllers)) {
            if (c && c->owns_match(id)) {
                c->handle_message(msg);
                return;
            }
        }
    }
    for (const QPointer<RankedController>& c : std::as_const(_controllers))
        if (c) c->handle_message(msg);
}

}  // namespace ranked
