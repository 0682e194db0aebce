/*
 * Calls the rule checks of AccountRules, BotClaim and LookRules directly, with no server, database
 * or network started, so a failed expectation points at a rule and not at the message handling
 * around it. Most of the tests are tables: a local Case struct holds the input and the expected
 * outcome, a loop runs the rows, and the row's name or input is streamed into the expectation to
 * identify a failure. Two constant move lists, one mate for each side, feed the ladder cases. The
 * tests share no changing state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <QJsonArray>

#include "standin/account_rules.h"
#include "standin/bot_claim.h"
#include "standin/look_rules.h"

using standin::AccountRules;
using standin::BotClaim;
using standin::LookRules;

namespace {

// Builds the JSON array in which a claim carries its moves. Nothing is checked here, so a row can
// pass garbage text on purpose.
QJsonArray moves(std::initializer_list<const char*> list)
{
    QJsonArray out;
    for (const char* m : list) out.append(QString::fromLatin1(m));
    return out;
}

// Fool's mate: White is mated after four plies.
const QJsonArray FOOLS = moves({"f2f3", "e7e5", "g2g4", "d8h4"});
// Scholar's mate: Black is mated after seven plies.
const QJsonArray SCHOLARS = moves({"e2e4", "e7e5", "f1c4", "b8c6", "d1h5", "g8f6", "h5f7"});

}  // namespace

TEST(StandinRules, NicknamesAreCleanedThenChecked)
{
    struct Case {
        QString typed;
        QString cleaned;
        bool ok;
    };
    // The check runs on the cleaned text. A zero-width space or a right-to-left override vanishes
    // and leaves an acceptable name, while three Hangul fillers clean down to nothing and are
    // refused. Two characters are too few and 21 too many. The accented letter and the quotes
    // survive cleaning and fail the check instead.
    const Case cases[] = {
        {QStringLiteral("Ana\u200B"), QStringLiteral("Ana"), true},
        {QStringLiteral("  Rei_do_Xadrez  "), QStringLiteral("Rei_do_Xadrez"), true},
        {QStringLiteral("jo"), QStringLiteral("jo"), false},
        {QStringLiteral("abcdefghijklmnopqrstu"), QStringLiteral("abcdefghijklmnopqrstu"), false},
        {QStringLiteral("Jo\u00E3o"), QStringLiteral("Jo\u00E3o"), false},
        {QStringLiteral("a\u202Eevil"), QStringLiteral("aevil"), true},
        {QStringLiteral("x'); DROP TABLE profiles;--"),
         QStringLiteral("x'); DROP TABLE profiles;--"), false},
        {QStringLiteral("admin' OR '1'='1"), QStringLiteral("admin' OR '1'='1"), false},
        {QStringLiteral("\u3164\u3164\u3164"), QString(), false},
    };
    for (const Case& c : cases) {
        const QString cleaned = AccountRules::clean_nickname(c.typed);
        EXPECT_EQ(cleaned, c.cleaned) << c.typed.toStdString();
        EXPECT_EQ(AccountRules::nickname_error(cleaned).isEmpty(), c.ok) << c.typed.toStdString();
    }
    // Names that differ just in letter case must share one key.
    EXPECT_EQ(AccountRules::nickname_key(QStringLiteral("Ana")),
              AccountRules::nickname_key(QStringLiteral("aNA")));
}

TEST(StandinRules, StatusAndPasswords)
{
    // Unlike in a nickname, the zero-width spaces here end up as one ordinary space, so a and b
    // stay apart. The four spaces before c shrink to one and the ends are trimmed.
    EXPECT_EQ(AccountRules::clean_status(QStringLiteral(" a\u200B\u200Bb    c ")),
              QStringLiteral("a b c"));
    // An empty text means the password is accepted, hence the test on size. Eight characters pass
    // and seven are refused.
    EXPECT_FALSE(AccountRules::password_problem(QStringLiteral("12345678")).size());
    EXPECT_TRUE(AccountRules::password_problem(QStringLiteral("1234567")).size());
    // 37 two-byte letters: fewer than 72 characters, more than 72 bytes.
    EXPECT_TRUE(AccountRules::password_problem(QString(37, QChar(0x00E9))).size());
    EXPECT_TRUE(AccountRules::valid_email(QStringLiteral("a@b.co")));
    // The domain needs a dot, and a space inside the address is refused.
    EXPECT_FALSE(AccountRules::valid_email(QStringLiteral("a@b")));
    EXPECT_FALSE(AccountRules::valid_email(QStringLiteral("a b@c.de")));
}

TEST(StandinRules, LadderWinIsReplayedAndMustBeMate)
{
    struct Case {
        const char* name;
        QString bot;
        QString color;
        QJsonValue moves;
        QStringList defeated;
        const char* code;  // empty: accepted
    };
    const QStringList none;
    // FOOLS is a mate given by Black, so it is accepted for colour b and gives not_mate for w. A
    // game that cannot be replayed to its end gives bad_claim: e2e5 is no pawn move, and e7e5 as
    // the first move is Black's. The ferro bot stays locked until madeira is in the defeated list.
    const Case cases[] = {
        {"real mate as black", "madeira", "b", FOOLS, none, ""},
        {"real mate as white", "madeira", "w", SCHOLARS, none, ""},
        {"mate of the wrong side", "madeira", "w", FOOLS, none, "not_mate"},
        {"no mate at the end", "madeira", "b", moves({"e2e4", "e7e5"}), none, "not_mate"},
        {"illegal move", "madeira", "b", moves({"e2e5"}), none, "bad_claim"},
        {"move by the wrong side", "madeira", "b", moves({"e7e5"}), none, "bad_claim"},
        {"moves after the mate", "madeira", "b", moves({"f2f3", "e7e5", "g2g4", "d8h4", "a2a3"}),
         none, "bad_claim"},
        {"garbage move text", "madeira", "b", moves({"f2f3", "'; --"}), none, "bad_claim"},
        {"not a list", "madeira", "b", QJsonValue(QStringLiteral("f2f3")), none, "bad_claim"},
        {"empty game", "madeira", "b", QJsonArray{}, none, "bad_claim"},
        {"bad colour", "madeira", "x", FOOLS, none, "bad_claim"},
        {"unknown bot", "stockfish", "b", FOOLS, none, "bad_claim"},
        {"locked bot", "ferro", "b", FOOLS, none, "locked"},
        {"next bot once opened", "ferro", "b", FOOLS, {QStringLiteral("madeira")}, ""},
    };
    for (const Case& c : cases) {
        const BotClaim::Verdict v = BotClaim::check(c.bot, c.color, c.moves, c.defeated);
        // An empty code marks an accepted row, so it also decides the expected ok flag.
        EXPECT_EQ(v.ok, QByteArray(c.code).isEmpty()) << c.name;
        EXPECT_EQ(v.code.toStdString(), c.code) << c.name;
        if (!v.ok) {
            EXPECT_FALSE(v.message.isEmpty()) << c.name;
        }
    }
}

TEST(StandinRules, OnlyOwnedLooks)
{
    // fresh has just the defaults, and the others add one kind of entitlement, so a row shows
    // which one opens a look. legend starts as a copy of founder and differs from it in the legend
    // flag alone.
    LookRules::Owner fresh;
    LookRules::Owner beat_madeira;
    beat_madeira.defeated = {QStringLiteral("madeira")};
    LookRules::Owner shopper;
    shopper.owned = {QStringLiteral("av_rei_rubi"), QStringLiteral("estrategista")};
    LookRules::Owner club;
    club.club = true;
    LookRules::Owner founder;
    founder.founder = true;
    LookRules::Owner legend = founder;
    legend.legend = true;
    LookRules::Owner gold;
    gold.highest_league = 4;
    struct Case {
        const char* field;
        const char* id;
        // Points at the owners above, which outlive the loop.
        const LookRules::Owner* owner;
        bool ok;
    };
    // An empty id stands for no badge or no title and is accepted, but an empty avatar_id is
    // refused. A reward needs a win over its own bot: beating madeira does not open ferro_reward.
    // With highest_league at 4, elo_ouro is open and elo_platina is not.
    const Case cases[] = {
        {"avatar_id", "warrior", &fresh, true},
        {"avatar_id", "madeira_reward", &fresh, false},
        {"avatar_id", "madeira_reward", &beat_madeira, true},
        {"avatar_id", "ferro_reward", &beat_madeira, false},
        {"avatar_id", "", &fresh, false},
        {"avatar_id", "x' OR 1=1", &fresh, false},
        {"frame", "liga", &fresh, true},
        {"frame", "elo_madeira", &fresh, true},
        {"frame", "elo_ferro", &fresh, false},
        {"frame", "club", &fresh, false},
        {"frame", "m_chama_eterna", &fresh, false},
        {"badge", "", &fresh, true},
        {"badge", "fundador", &fresh, false},
        {"badge", "club_a", &fresh, false},
        {"title", "", &fresh, true},
        {"title", "lendario", &fresh, false},
        // avatars by group: free for all, bought, Club, founder, legend, unknown
        {"avatar_id", "av_heroi", &fresh, true},
        {"avatar_id", "peao_negro", &fresh, true},
        {"avatar_id", "av_rei_rubi", &fresh, false},
        {"avatar_id", "av_rei_rubi", &shopper, true},
        {"avatar_id", "av_rei_onix", &fresh, false},
        {"avatar_id", "av_rainha_purpura", &fresh, false},
        {"avatar_id", "av_rainha_purpura", &club, true},
        {"avatar_id", "club_avatar_a", &club, true},
        {"avatar_id", "av_grao_mestre", &fresh, false},
        {"avatar_id", "av_grao_mestre", &founder, true},
        {"avatar_id", "av_lenda_mistica", &founder, false},
        {"avatar_id", "av_lenda_mistica", &legend, true},
        {"avatar_id", "av_inventado", &fresh, false},
        {"avatar_id", "../../etc", &fresh, false},
        {"title", "estrategista", &fresh, false},
        {"title", "estrategista", &shopper, true},
        {"title", "lendario", &legend, true},
        {"frame", "elo_ouro", &gold, true},
        {"frame", "elo_platina", &gold, false},
    };
    // refusal returns an empty text when the look is granted.
    for (const Case& c : cases)
        EXPECT_EQ(
            LookRules::refusal(QString::fromLatin1(c.field), QString::fromLatin1(c.id), *c.owner)
                .isEmpty(),
            c.ok)
            << c.field << " " << c.id;
    // The table refuses this same frame to fresh, so the club flag is what opens it.
    EXPECT_TRUE(
        LookRules::refusal(QStringLiteral("frame"), QStringLiteral("club"), club).isEmpty());
}
