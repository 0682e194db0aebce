/*
 * Carries chat between the two seats of a chess match and keeps the recent lines in memory by
 * match id. `receive` first finds the sender's seat, and everything after it relies on that seat,
 * both to let the sender in and to choose the colour of a line. Texts and emotes meet in
 * `_deliver`, which stores a line and then sends it out. A report copies the opponent's stored
 * lines to a JSON file, so they outlast the match; `open` has to set its path before a report can
 * be kept.
 */
#include "standin/match_chat_service.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

#include "economy/crown_store_catalog.h"
#include "protocol/fields.h"
#include "protocol/text.h"
#include "standin/crown_shop.h"
#include "standin/private_files.h"

namespace standin {

namespace chat = protocol::chat;

namespace {

QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// Line breaks and other control characters would let one line pose as several.
QString clean(QString text)
{
    // Replaced by a space and not removed, so the words around a line break stay apart. A text
    // made only of breaks trims to nothing and is refused as empty.
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
    return text.trimmed();
}

}  // namespace

MatchChatService::MatchChatService(MatchEngine& matches, CrownShop& shop, Sender send)
    : _matches(matches), _shop(shop), _send(std::move(send))
{
    _rate.configure(BURST, PER_MINUTE, 60 * 1000);
    // The milliseconds drive the rate limit; the seconds stamp the reports.
    now_ms = [] { return QDateTime::currentMSecsSinceEpoch(); };
    now_s = [] { return QDateTime::currentSecsSinceEpoch(); };
}

QList<QLatin1StringView> MatchChatService::prefixes() const
{
    return {chat::PREFIX};
}

bool MatchChatService::answer(const Call& call)
{
    if (call.type != chat::SYNC && call.type != chat::SEND && call.type != chat::EMOTE &&
        call.type != chat::REPORT)
        return false;
    // Without the hook the sender has no identity, so `receive` finds no seat and turns the
    // message down.
    receive(call.socket, peer_of ? peer_of(call.link) : MatchEngine::Peer{}, call.message);
    return true;
}

void MatchChatService::_error(QWebSocket* socket, const QString& match_id, const QString& text)
{
    _send(socket, chat::write(chat::Error{text, match_id}));
}

void MatchChatService::receive(QWebSocket* socket, const MatchEngine::Peer& peer,
                               const QJsonObject& msg)
{
    // No timer does this: old histories go when the next chat message arrives, whichever match it
    // is for.
    _prune();
    const QString type = protocol::type_of(msg);
    const QString id = chat::match_of(msg);
    const ChessMatch* m = id.isEmpty() ? nullptr : _matches.match(id);
    // An empty id, an unknown match and a sender without an identity all give -1 and so get the
    // same answer.
    const int seat = m && !peer.identity.isEmpty() ? m->seat_for(socket, peer.identity) : -1;
    if (seat < 0) {
        // Another match's chat is nobody else's business: not even whether it exists.
        _error(socket, {}, QStringLiteral("Você não está nesta partida."));
        return;
    }
    if (type == chat::SYNC) {
        // value() gives an empty list for a match without chat and, unlike operator[], adds no
        // entry for it.
        _send(socket, chat::write(chat::History{id, _history.value(id)}));
        return;
    }
    if (type == chat::REPORT) {
        _report(socket, *m, seat);
        return;
    }
    // Sync and report have returned by now and are not held to this rate. Texts and emotes share
    // one allowance per player, and it is asked for before their content is checked.
    if (!_rate.allow(peer.identity, now_ms())) {
        _error(socket, id, QStringLiteral("Calma! Espere um pouco antes de mandar outra mensagem."));
        return;
    }
    if (type == chat::SEND) {
        const auto sent = chat::read_send(msg);
        // Cleaned before it is measured, so spaces at the ends do not count towards the limit. The
        // size is in UTF-16 units: an emoji outside the basic plane takes two of the 200.
        const QString text = sent ? clean(sent->text) : QString();
        if (text.isEmpty() || text.size() > MAX_TEXT) {
            _error(socket, id, QStringLiteral("Mensagem vazia ou longa demais (máx. %1 caracteres).")
                                   .arg(MAX_TEXT));
            return;
        }
        // Text turned around, or nothing that shows.
        if (!protocol::text::fit(text)) {
            _error(socket, id, QStringLiteral("A mensagem tem caracteres inválidos."));
            return;
        }
        _deliver(*m, seat, text, {});
        return;
    }
    // chat_emote: only the free emotes and the ones the account has.
    const auto asked = chat::read_emote(msg);
    const QString emote = asked ? asked->id : QString();
    // The id is looked up among the emotes this account may use, so an unknown one and one not
    // owned get the same refusal. The text delivered is the catalogue's, not the client's.
    const QStringList owned = peer.user_id.isEmpty() ? QStringList() : _shop.owned(peer.user_id);
    for (const auto& e : economy::CrownStoreCatalog::my_emotes(owned)) {
        if (e.id == emote) {
            _deliver(*m, seat, e.text, e.id);
            return;
        }
    }
    _error(socket, id, QStringLiteral("Esse emote não está disponível para você."));
}

void MatchChatService::_deliver(const ChessMatch& m, int seat, const QString& text,
                                const QString& emote)
{
    QString nickname = m.seats[seat].record.value(QLatin1String("nickname")).toString();
    if (nickname.isEmpty()) nickname = QStringLiteral("Adversário");
    // The colour and nickname come from the seat, not from the message, so a client cannot write
    // in the opponent's name.
    const chat::Line line{m.id, seat == 0 ? QStringLiteral("w") : QStringLiteral("b"), nickname,
                          text, emote};
    QList<chat::Line>& kept = _history[m.id];
    // Appended before trimming, so the newest line stays: with 80 kept, the 81st pushes out the
    // oldest.
    kept.append(line);
    while (kept.size() > KEPT) kept.removeFirst();
    const QJsonObject r = chat::write(line);
    // A seat without a link is passed over; the line is already in the history, where a later sync
    // finds it while it is kept.
    for (const Seat& s : m.seats)
        if (!s.ai && s.socket) _send(s.socket, r);
}

void MatchChatService::_report(QWebSocket* socket, const ChessMatch& m, int seat)
{
    // With two seats, 1 - seat is the opponent: 0 gives 1 and 1 gives 0. `from` is that opponent's
    // colour.
    const Seat& other = m.seats[1 - seat];
    const QString from = seat == 0 ? QStringLiteral("b") : QStringLiteral("w");
    QJsonArray reports = this->reports();
    bool known = false;
    for (const QJsonValue& v : reports) {
        const QJsonObject r = v.toObject();
        // One report is kept per reporter and match. A repeat writes nothing and is still
        // confirmed, and the stored lines stay those of the first report.
        known = known || (str(r, "match_id") == m.id && str(r, "reporter") == m.seats[seat].identity);
    }
    if (!known) {
        QJsonArray lines;
        for (const chat::Line& line : _history.value(m.id))
            if (line.from_color == from) lines.append(chat::write(line));
        reports.append(QJsonObject{{QStringLiteral("match_id"), m.id},
                                   {QStringLiteral("reporter"), m.seats[seat].identity},
                                   {QStringLiteral("reported"), other.ai ? QStringLiteral("computer")
                                                                         : other.identity},
                                   {QStringLiteral("at"), now_s()},
                                   {QStringLiteral("messages"), lines}});
        // The whole list is written anew, but QSaveFile replaces the old file only at commit, so a
        // failure on the way leaves the earlier reports as they were. The conditions run in order
        // and stop at the first failure, before the commit.
        QSaveFile file(_reports_path);
        if (_reports_path.isEmpty() || !file.open(QIODevice::WriteOnly) || !owner_only(file) ||
            file.write(QJsonDocument(reports).toJson(QJsonDocument::Compact)) < 0 || !file.commit()) {
            // A report that was not kept is not confirmed.
            _error(socket, m.id, QStringLiteral("Não foi possível registrar a denúncia. Tente de novo."));
            return;
        }
    }
    _send(socket, chat::write_about(chat::REPORT_OK, m.id));
}

QJsonArray MatchChatService::history(const QString& match_id) const
{
    QJsonArray out;
    for (const chat::Line& line : _history.value(match_id)) out.append(chat::write(line));
    return out;
}

QJsonArray MatchChatService::reports() const
{
    QFile file(_reports_path);
    if (_reports_path.isEmpty() || !file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).array();
}

void MatchChatService::_prune()
{
    // Matches the engine has let go of take their chat with them.
    for (auto it = _history.begin(); it != _history.end();) {
        // erase returns the entry after the removed one, so the iterator is advanced only when an
        // entry is kept.
        if (!_matches.match(it.key()))
            it = _history.erase(it);
        else
            ++it;
    }
}

}  // namespace standin
