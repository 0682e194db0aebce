#include "standin/card_service.h"

#include <algorithm>

#include "standin/social_service.h"
#include "standin/social_store.h"
#include "standin/standings.h"
#include "standin/store.h"

namespace standin {

namespace social = protocol::social;
using Relation = SocialStore::Relation;

CardService::CardService(Store& store, Standings& standings, SocialStore& graph,
                         SocialService& social)
    : _store(store), _standings(standings), _graph(graph), _social(social)
{
}

QList<QLatin1StringView> CardService::prefixes() const
{
    return {social::CARD};
}

std::optional<social::Results> CardService::results(const QString& user_id, const QString& mode)
{
    const auto& ranked = social::RANKED_MODES;
    if (std::find(ranked.begin(), ranked.end(), mode) != ranked.end()) {
        const Standing st = _standings.get(user_id, mode);
        return social::Results{st.wins, st.losses, st.draws};
    }
    // Casual games and the four-seat tables are counted beside the friends graph; any other
    // mode has nothing to tell, and the card says the score is not ready.
    if (mode == social::CASUAL || mode == social::XEQUE || mode == social::MARCHA)
        return _graph.results(user_id, mode);
    return std::nullopt;
}

bool CardService::answer(const Call& call)
{
    if (call.type != social::CARD) return false;
    const QString& me = call.link.user_id;
    if (me.isEmpty() || !_store.profile(me)) {
        call.reply(social::write(social::Error{
            QString(social::AUTH_REQUIRED),
            QStringLiteral("Entre na sua conta para ver o placar e adicionar amigos."), {}}));
        return true;
    }
    const auto ask = social::read_card_ask(call.message);
    if (!ask) {
        call.reply(social::write(
            social::Error{QString(social::INVALID), QStringLiteral("Jogador inválido."), {}}));
        return true;
    }
    social::CardReply reply;
    reply.user_id = ask->user_id;
    const QString& other = ask->user_id;
    const auto found = _store.profile(other);
    if (!found || (other != me && _graph.blocks(other, me))) {
        reply.missing = true;
        call.reply(social::write(reply));
        return true;
    }
    const social::Player p = _social.player(*found);
    social::Card& c = reply.card;
    c.nickname = p.nickname;
    c.badge = p.badge;
    c.title = p.title;
    c.frame = p.frame;
    c.relation = other == me ? QString(social::SELF) : wire_relation(_graph.relation(me, other));
    c.stats = results(other, ask->mode);
    c.stats_ready = c.stats.has_value();
    call.reply(social::write(reply));
    return true;
}

}  // namespace standin
