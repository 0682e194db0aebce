#include "standin/referral_service.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <algorithm>

#include "protocol/account.h"
#include "standin/chess_match.h"
#include "standin/links.h"
#include "standin/memberships.h"
#include "standin/standin_config.h"
#include "standin/store.h"

namespace standin {

namespace ref = protocol::referral;

namespace {

// 32 symbols without I, O, 0 or 1, which read alike.
constexpr char ALPHABET[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

const QString OFF_TEXT = QStringLiteral(
    "O convite com recompensa ainda não está ligado neste servidor. Você pode chamar os amigos "
    "pelo endereço do jogo.");

}  // namespace

ReferralService::ReferralService(const StandinConfig& config, Store& store, Purchases& purchases,
                                 Links& links)
    : _config(config), _purchases(purchases), _links(links), _db(store)
{
}

QList<QLatin1StringView> ReferralService::prefixes() const
{
    return {ref::PREFIX};
}

bool ReferralService::answer(const Call& call)
{
    if (call.type != ref::GET) return false;
    if (call.link.user_id.isEmpty())
        call.reply(ref::error(QStringLiteral("auth_required"),
                              QStringLiteral("Entre na sua conta para convidar amigos.")));
    else
        call.reply(info(call.link.user_id).json());
    return true;
}

QString ReferralService::_new_code()
{
    QString code;
    for (int i = 0; i < CODE_LENGTH; ++i)
        code.append(QLatin1Char(ALPHABET[QRandomGenerator::system()->bounded(32)]));
    return code;
}

ref::Info ReferralService::info(const QString& user_id)
{
    ref::Info i;
    i.rules = _config.referral;
    if (!_config.referral_enabled) {
        i.message = OFF_TEXT;
        return i;
    }
    i.code = _db.code(user_id, &ReferralService::_new_code);
    i.available = !i.code.isEmpty();
    if (!i.available) i.message = OFF_TEXT;
    const ReferralStore::Counts c = _db.counts(user_id);
    i.invited = c.invited;
    i.qualified = c.qualified;
    i.rewarded_month = _rewarded_this_month(user_id);
    return i;
}

int ReferralService::_rewarded_this_month(const QString& inviter)
{
    const QDate today = QDateTime::fromSecsSinceEpoch(_config.now_s(), Qt::UTC).date();
    const QDate first(today.year(), today.month(), 1);
    const qint64 from = QDateTime(first, QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    const qint64 to = QDateTime(first.addMonths(1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    return _db.rewarded_between(inviter, from, to);
}

void ReferralService::profile_created(const QString& user_id, const QString& code)
{
    if (!_config.referral_enabled || code.isEmpty()) return;
    const QString inviter = _db.owner(code);
    // An unknown code and one's own are dropped; a second record of the account is refused.
    if (inviter.isEmpty() || inviter == user_id) return;
    (void)_db.add_friend(user_id, inviter, _config.now_s());
}

void ReferralService::match_ended(const ChessMatch& m, bool rated)
{
    if (!_config.referral_enabled || !rated) return;
    // Played out: both sides made the minimum of moves, as for the match's crowns.
    const int min_moves = std::max(1, _config.economy.crowns.min_moves);
    if ((m.rules.ply + 1) / 2 < min_moves || m.rules.ply / 2 < min_moves) return;
    for (const Seat& s : m.seats)
        if (s.ai || s.user_id.isEmpty() || s.deleted) return;
    // Against another person: two different accounts.
    if (m.seats[0].user_id == m.seats[1].user_id) return;
    _count(m.seats[0].user_id, m.seats[1].user_id);
    _count(m.seats[1].user_id, m.seats[0].user_id);
}

void ReferralService::_count(const QString& user_id, const QString& opponent_id)
{
    const auto f = _db.friend_of(user_id);
    if (!f || f->qualified_at > 0) return;
    // The inviter's own circle proves no new player: the inviter itself, or another account
    // made with the same code.
    if (opponent_id == f->inviter) return;
    if (const auto o = _db.friend_of(opponent_id); o && o->inviter == f->inviter) return;
    if (_db.count_game(user_id, opponent_id) < _config.referral.games) return;
    const bool reward = _rewarded_this_month(f->inviter) < _config.referral.cap;
    if (reward) {
        const int days = _config.referral.friend_days;
        // The days are written before the mark, each under a reason of its own: a failed
        // write leaves the friend unqualified for the next match to retry, and a retry never
        // gives the same days twice.
        const bool given =
            _give(user_id, days, QStringLiteral("referral_joined"),
                  QStringLiteral("Você e quem te convidou ganharam %1 dias de Club VELDOR!")
                      .arg(days)) &&
            _give(f->inviter, days, QStringLiteral("referral_friend:") + user_id,
                  QStringLiteral("Um amigo que você convidou completou as partidas: você ganhou "
                                 "%1 dias de Club VELDOR!")
                      .arg(days));
        if (!given) return;
    }
    (void)_db.mark_qualified(user_id, _config.now_s(), reward);
}

void ReferralService::purchased(const QString& user_id)
{
    if (!_config.referral_enabled) return;
    const auto f = _db.friend_of(user_id);
    if (!f || f->bought) return;
    const int days = _config.referral.purchase_days;
    // Only the friend's first purchase earns the bonus: its reason is given once.
    if (_give(f->inviter, days, QStringLiteral("referral_purchase:") + user_id,
              QStringLiteral("Um amigo que você convidou apoiou o jogo: você ganhou %1 dias de "
                             "Club VELDOR!")
                  .arg(days)))
        (void)_db.mark_bought(user_id);
}

bool ReferralService::_give(const QString& user_id, int days, const QString& reason,
                            const QString& message)
{
    const Purchases::Give written = _purchases.give_days(user_id, days, reason, _config.now_s());
    if (written == Purchases::Give::Failed) return false;
    if (written == Purchases::Give::AlreadyGiven) return true;
    if (rights_changed) {
        rights_changed(user_id);
    } else {
        _links.send_to_account(
            user_id, {{protocol::TYPE, protocol::account::ENTITLEMENTS},
                      {QStringLiteral("entitlements"),
                       _purchases.grant(user_id, _config.now_s())
                           .json_with_perks(_config.payment.founder_group_url)}});
    }
    _links.send_to_account(user_id, ref::reward(message));
    return true;
}

}  // namespace standin
