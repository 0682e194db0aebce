#include "standin/bot_claim.h"

#include <QJsonArray>

#include "chess/rules.h"

namespace standin {

namespace {

BotClaim::Verdict refuse(const char* code, const char* message)
{
    return {false, QString::fromLatin1(code), QString::fromUtf8(message)};
}

// "e2e4" or "e7e8q": files a-h, ranks 1-8, an optional promotion letter.
bool parse_uci(const QString& text, chess::Move& move)
{
    if (text.size() != 4 && text.size() != 5) return false;
    const auto cell = [&](int at, chess::Cell& c) {
        const char16_t f = text[at].unicode();
        const char16_t r = text[at + 1].unicode();
        if (f < 'a' || f > 'h' || r < '1' || r > '8') return false;
        c = chess::Cell{int(f - 'a'), 8 - int(r - '0')};
        return true;
    };
    if (!cell(0, move.from) || !cell(2, move.to)) return false;
    move.promotion = 'Q';
    if (text.size() == 5) {
        const char16_t p = text[4].toUpper().unicode();
        if (p != 'Q' && p != 'R' && p != 'B' && p != 'N') return false;
        move.promotion = char(p);
    }
    return true;
}

}  // namespace

const QStringList& BotClaim::ladder()
{
    static const QStringList IDS{
        QStringLiteral("madeira"),       QStringLiteral("ferro"),     QStringLiteral("bronze"),
        QStringLiteral("prata"),         QStringLiteral("ouro"),      QStringLiteral("platina"),
        QStringLiteral("esmeralda"),     QStringLiteral("diamante"),  QStringLiteral("mestre"),
        QStringLiteral("grande_mestre"), QStringLiteral("challenger")};
    return IDS;
}

bool BotClaim::unlocked(const QString& bot_id, const QStringList& defeated)
{
    const qsizetype index = ladder().indexOf(bot_id);
    if (index < 0) return false;
    return index == 0 || defeated.contains(ladder().at(index - 1));
}

BotClaim::Verdict BotClaim::check(const QString& bot_id, const QString& human_color,
                                  const QJsonValue& moves, const QStringList& defeated)
{
    if (!ladder().contains(bot_id)) return refuse("bad_claim", "Bot desconhecido.");
    if (human_color != QLatin1String("w") && human_color != QLatin1String("b"))
        return refuse("bad_claim", "Cor inválida.");
    if (!unlocked(bot_id, defeated)) return refuse("locked", "Este bot ainda não está liberado.");
    if (!moves.isArray()) return refuse("bad_claim", "Lances ausentes.");
    const QJsonArray list = moves.toArray();
    if (list.isEmpty() || list.size() > MAX_PLIES) return refuse("bad_claim", "Partida inválida.");

    chess::Rules rules;
    rules.reset();
    for (const QJsonValue& item : list) {
        // A game that had already ended (mate, stalemate or an automatic draw) has no more moves.
        if (!rules.outcome().empty()) return refuse("bad_claim", "Partida inválida.");
        chess::Move move;
        if (!item.isString() || !parse_uci(item.toString(), move))
            return refuse("bad_claim", "Lance ilegível.");
        if (rules.board.at(move.from).color != rules.turn || !rules.play(move))
            return refuse("bad_claim", "Lance ilegal na partida.");
    }
    const char human = human_color == QLatin1String("w") ? chess::WHITE : chess::BLACK;
    if (rules.outcome() != "mate" || rules.turn == human)
        return refuse("not_mate", "A partida não terminou em xeque-mate a seu favor.");
    return {true, {}, {}};
}

}  // namespace standin
