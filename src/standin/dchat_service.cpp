/*
 * Runs the chat between an account and the administrators, checking what each side sends before it
 * is stored. The account's messages arrive through `answer` on its link, and the operator's
 * requests through `control`, which returns a status and a JSON body. Both paths write to the same
 * DchatStore, and a stored message then goes to the account through Links. An operator's message
 * may carry a gift, in which case the wallet and store states are sent after it. The account can
 * write only while its chat is open, but can still read a closed one.
 */
#include "standin/dchat_service.h"

#include <QDateTime>
#include <QTimeZone>

#include "economy/crown_store_catalog.h"
#include "protocol/store.h"
#include "standin/crown_shop.h"
#include "standin/links.h"
#include "standin/log.h"
#include "standin/standin_config.h"
#include "standin/store.h"

namespace standin {

namespace dchat = protocol::dchat;
using Catalog = economy::CrownStoreCatalog;

namespace {

QJsonObject problem(const char* text)
{
    return {{QStringLiteral("error"), QString::fromLatin1(text)}};
}

// The operator's gift, checked against the catalogs; none with a reason when it is wrong.
std::optional<dchat::Gift> gift_of(const QJsonObject& o, const char*& why)
{
    dchat::Gift g;
    g.kind = o.value(QLatin1StringView("kind")).toString();
    if (g.kind == dchat::KIND_CROWNS) {
        const QJsonValue amount = o.value(QLatin1StringView("amount"));
        // A value that is not a number becomes -1 and fails the range check. Fractions fail the
        // comparison with their whole part: 2.5 becomes 2, which is not equal.
        const double a = amount.toDouble(-1);
        if (!amount.isDouble() || a != double(qint64(a)) || a < 1 ||
            a > DchatService::MAX_GIFT_CROWNS) {
            why = "amount must be a whole number from 1 to 100000";
            return std::nullopt;
        }
        g.amount = int(a);
        return g;
    }
    if (g.kind != dchat::KIND_ITEM) {
        why = "gift kind must be crowns or item";
        return std::nullopt;
    }
    g.item_kind = o.value(QLatin1StringView("item_kind")).toString();
    g.item = o.value(QLatin1StringView("item")).toString();
    bool known = false;
    if (g.item_kind == dchat::ITEM_AVATAR || g.item_kind == dchat::ITEM_EMOTE) {
        // The item must exist in the catalog under the very kind the request names, so an avatar's
        // id sent as an emote is refused unless a pass emote has that id.
        known = Catalog::item(g.item).valid() && Catalog::item(g.item).kind == g.item_kind;
        if (g.item_kind == dchat::ITEM_EMOTE)
            for (const auto& e : Catalog::PASS_EMOTES) known = known || e.id == g.item;
    }
    if (!known) {
        why = "item must be an emote or avatar of the store or pass catalogs";
        return std::nullopt;
    }
    return g;
}

}  // namespace

DchatService::DchatService(const StandinConfig& config, Store& store, Links& links, CrownShop& shop,
                           DchatStore& chats)
    : _config(config), _store(store), _links(links), _shop(shop), _chats(chats)
{
    // One limiter serves two uses: sends are counted under the account's id and whole-chat
    // requests under "get:" and that id, so reading does not use up the allowance for writing.
    _sends.configure(SEND_BURST, SENDS_PER_SECOND, 1000);
}

QList<QLatin1StringView> DchatService::prefixes() const
{
    return {dchat::PREFIX};
}

// Hiding the window is accepted without a reply; only types outside the three known ones return
// false.
bool DchatService::answer(const Call& call)
{
    if (call.type == dchat::SEND)
        _send(call);
    else if (call.type == dchat::GET)
        _get(call);
    else if (call.type != dchat::HIDE)  // hiding the window changes nothing kept here
        return false;
    return true;
}

// The time is UTC and the Z is literal text in the format, so second 0 gives 1970-01-01T00:00:00Z.
QString DchatService::_now_ts() const
{
    return QDateTime::fromSecsSinceEpoch(_config.now_s(), QTimeZone::utc())
        .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

void DchatService::_refuse(const Call& call, QLatin1StringView code, const QString& message)
{
    call.reply(dchat::write(dchat::Error{QString(code), message}));
}

void DchatService::_get(const Call& call)
{
    // The whole chat is the heaviest answer of the family: asked for at a person's pace.
    if (call.has_profile() &&
        !_sends.allow(QStringLiteral("get:") + call.link.user_id, _config.now_ms()))
        return _refuse(call, QLatin1StringView("rate_limited"),
                       QStringLiteral("Muitas mensagens seguidas. Aguarde um pouco."));
    // Only a missing chat is refused. A closed one is still sent, so its history stays readable,
    // and a link without a profile gets the same refusal as an account with no chat.
    const auto chat = call.has_profile() ? _chats.chat(call.link.user_id) : std::nullopt;
    if (!chat) return _refuse(call, dchat::NOT_OPEN, QStringLiteral("Nenhum chat aberto."));
    call.reply(dchat::write(*chat));
}

// Checks run from the account to the chat, the message's form, its content and last the sending
// rate; the first that fails sends its refusal and ends the call. Sender and time are set here and
// not taken from the message.
void DchatService::_send(const Call& call)
{
    if (!call.has_profile())
        return _refuse(call, QLatin1StringView("auth"), QStringLiteral("Entre na sua conta."));
    const QString& me = call.link.user_id;
    const auto chat = _chats.chat(me);
    if (!chat || !chat->open)
        return _refuse(call, dchat::NOT_OPEN, QStringLiteral("Este chat foi encerrado."));
    const auto send = dchat::read_send(call.message);
    if (!send)
        return _refuse(call, QLatin1StringView("bad_message"),
                       QStringLiteral("Mensagem inválida."));
    dchat::Message m;
    m.from = QString(dchat::FROM_PLAYER);
    m.ts = _now_ts();
    if (!send->emote.isEmpty()) {
        // Only an emote the account has; its text is the catalog's, whatever came with it.
        for (const Catalog::Emote& e : Catalog::my_emotes(_shop.owned(me)))
            if (e.id == send->emote) {
                // `emote` is filled only from a match among the account's own emotes, so if it is
                // still empty after the loop, the emote is unknown or not owned.
                m.emote = e.id;
                m.text = e.text;
            }
        if (m.emote.isEmpty())
            return _refuse(call, QLatin1StringView("emote"),
                           QStringLiteral("Este emote não está liberado."));
    } else {
        // Trimming comes before the check, so a message of spaces alone counts as empty.
        m.text = send->text.trimmed();
        switch (dchat::text_problem(m.text)) {
            case dchat::TextProblem::Empty:
                return _refuse(call, QLatin1StringView("empty"),
                               QStringLiteral("Escreva uma mensagem."));
            case dchat::TextProblem::TooLong:
                return _refuse(call, QLatin1StringView("too_long"),
                               QStringLiteral("Mensagem longa demais (máx. %1 caracteres).")
                                   .arg(dchat::TEXT_MAX));
            case dchat::TextProblem::Control:
                return _refuse(call, QLatin1StringView("bad_text"),
                               QStringLiteral("A mensagem tem caracteres inválidos."));
            case dchat::TextProblem::None:
                break;
        }
    }
    // Asked only after the content has passed, so a message refused above never reaches the
    // limiter.
    if (!_sends.allow(me, _config.now_ms()))
        return _refuse(call, QLatin1StringView("rate_limited"),
                       QStringLiteral("Muitas mensagens seguidas. Aguarde um pouco."));
    DchatStore::Refusal refusal{};
    // The id 0 means that the sender chose none. The store can still refuse although the chat was
    // open above, so its reasons are answered one by one.
    const auto added = _chats.add(me, m, 0, refusal);
    if (!added) {
        if (refusal == DchatStore::Refusal::NotOpen)
            return _refuse(call, dchat::NOT_OPEN, QStringLiteral("Este chat foi encerrado."));
        if (refusal == DchatStore::Refusal::Full)
            return _refuse(call, QLatin1StringView("full"),
                           QStringLiteral("A conversa atingiu o limite de mensagens."));
        return _refuse(call, QLatin1StringView("failed"),
                       QStringLiteral("Não foi possível enviar."));
    }
    // The sender gets no separate reply: the stored message goes to the account's links, which
    // keeps its other devices in step as well.
    _links.send_to_account(me, dchat::write_msg(added->message));
}

// Sends an open chat to the socket that just signed in and not to the account's other links.
// Closed chats are not pushed; the client can ask for those.
void DchatService::signed_in(QWebSocket* socket, const QString& user_id)
{
    if (user_id.isEmpty() || !_store.profile(user_id)) return;
    const auto chat = _chats.chat(user_id);
    if (chat && chat->open) _links.send(socket, dchat::write(*chat));
}

// Carries out one operator action and answers with an HTTP-style status and a body. The account
// must have a profile for every action, so this is checked before the action's name is looked at.
DchatService::Reply DchatService::control(const QString& action, const QString& user_id,
                                          const QJsonObject& request)
{
    if (user_id.isEmpty() || !_store.profile(user_id))
        return {404, problem("no account with a profile has that email")};
    if (action == QLatin1String("open")) {
        QString name = request.value(QLatin1StringView("admin_name")).toString().trimmed();
        if (name.isEmpty()) name = QString(dchat::DEFAULT_ADMIN_NAME);
        // Checked after the default is filled in, so a missing or blank name passes on to the
        // default while one that is too long is refused.
        if (name.size() > MAX_NAME || dchat::text_problem(name) != dchat::TextProblem::None)
            return {400, problem("admin_name must be 1 to 40 plain characters")};
        if (!_chats.open(user_id, name)) return {500, problem("the chat could not be opened")};
        // The chat is read back after opening, so the account receives it as stored, with any
        // messages it holds.
        if (const auto chat = _chats.chat(user_id))
            _links.send_to_account(user_id, dchat::write(*chat));
        return {200, {{QStringLiteral("open"), true}}};
    }
    if (action == QLatin1String("close")) {
        const auto chat = _chats.chat(user_id);
        if (!chat) return {404, problem("the account has no chat")};
        // Closing a chat that is already closed succeeds without a second notice to the account.
        if (!chat->open) return {200, {{QStringLiteral("open"), false}}};
        if (!_chats.close(user_id)) return {500, problem("the chat could not be closed")};
        _links.send_to_account(user_id, dchat::write_closed());
        return {200, {{QStringLiteral("open"), false}}};
    }
    if (action == QLatin1String("message")) return _message(user_id, request);
    return {404, problem("unknown action")};
}

// Validates the id, the gift and the text before anything is stored, so a 400 leaves the chat
// unchanged. An id chosen by the operator lets a request be sent again without adding the message
// twice.
DchatService::Reply DchatService::_message(const QString& user_id, const QJsonObject& request)
{
    dchat::Message m;
    m.from = QString(dchat::FROM_ADMIN);
    m.text = request.value(QLatin1StringView("text")).toString().trimmed();
    m.ts = _now_ts();
    const QJsonValue id_value = request.value(QLatin1StringView("id"));
    int id = 0;
    if (!id_value.isUndefined()) {
        // The id must be a whole number from 1 to 1e9, which fits an int; 12.5 and "12" as a
        // string are both refused. An absent id stays 0.
        const double d = id_value.toDouble(-1);
        if (!id_value.isDouble() || d != double(qint64(d)) || d < 1 || d > 1e9)
            return {400, problem("id must be a whole number from 1")};
        id = int(d);
    }
    const QJsonValue gift_value = request.value(QLatin1StringView("gift"));
    if (!gift_value.isUndefined()) {
        // This text stands when the gift is not an object; otherwise `gift_of` replaces it with
        // its own reason.
        const char* why = "gift must be an object";
        std::optional<dchat::Gift> gift;
        if (gift_value.isObject()) gift = gift_of(gift_value.toObject(), why);
        if (!gift) return {400, problem(why)};
        m.gift = *gift;
    }
    // A gift may come without words; text alone must be a message. The team may break lines.
    const QString flat = QString(m.text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Only the copy has its line breaks turned into spaces, so they are not judged as control
    // characters; the stored text keeps them.
    if (!(m.gift && m.text.isEmpty()) && dchat::text_problem(flat) != dchat::TextProblem::None)
        return {400, problem("text must be 1 to 1000 characters without control characters")};
    DchatStore::Refusal refusal{};
    const auto added = _chats.add(user_id, m, id, refusal);
    if (!added) {
        // Refusals caused by the chat's current state answer 409 with a reason. Anything else is
        // logged with the store's error and answered 500 in general words.
        switch (refusal) {
            case DchatStore::Refusal::NotOpen:
                return {409, problem("the chat is not open")};
            case DchatStore::Refusal::IdTaken:
                return {409, problem("that id holds another message")};
            case DchatStore::Refusal::Full:
                return {409, problem("the chat is full")};
            default:
                qCWarning(standin_log) << "admin chat message:" << added.error().c_str();
                return {500, problem("the message could not be written")};
        }
    }
    QJsonObject body{{QStringLiteral("id"), added->message.id},
                     {QStringLiteral("repeated"), added->repeated}};
    if (added->gift_id) body.insert(QStringLiteral("gift_id"), added->gift_id);
    // A repeated request gets the same id back but stops here, so the account is not sent the
    // message or the wallet states a second time.
    if (added->repeated) return {200, body};
    qCInfo(standin_log) << "admin chat message" << added->message.id
                        << (added->gift_id ? "with a gift" : "");
    _links.send_to_account(user_id, dchat::write_msg(added->message));
    // The wallet's new state reaches the account's links with the gift.
    if (m.gift) {
        // The shop is asked the same questions a client would send, first for the crowns and then
        // for the store, and each answer goes out after the message with the gift.
        for (const QJsonObject& reply :
             _shop.replies(user_id, protocol::message(protocol::crowns::GET)))
            _links.send_to_account(user_id, reply);
        for (const QJsonObject& reply :
             _shop.replies(user_id, protocol::message(protocol::store::GET)))
            _links.send_to_account(user_id, reply);
    }
    return {200, body};
}

}  // namespace standin
