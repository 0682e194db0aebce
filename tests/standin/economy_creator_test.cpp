#include <gtest/gtest.h>

#include "economy_fixture.h"

// Creator codes on the real stand-in: the operator's creators, a link of 30 days, a renewal,
// the first link's gift once, and the codes refused.
namespace standin_test {
namespace {

class Creator : public EconomyFixture {};

TEST_F(Creator, ALinkLastsThirtyDaysRenewsAndGivesItsGiftOnce)
{
    EXPECT_EQ(http.post(game("/standin/creator"), {{"code", "LIA10"}, {"name", "Lia"}}).status, 403);
    for (const char* bad : {"LI", "lia10", "LIA-10", "ABCDEFGHIJKLMNOPQRSTU"})
        EXPECT_EQ(control("/standin/creator", {{"code", bad}, {"name", "Lia"}}).status, 400) << bad;
    EXPECT_EQ(control("/standin/creator", {{"code", "LIA10"}, {"name", "Lia"}}).status, 200);
    EXPECT_EQ(control("/standin/creator", {{"code", "BETO"}, {"name", "Beto"}}).status, 200);

    Player p = player(QStringLiteral("fa@exemplo.com"), QStringLiteral("Fa_1"));
    QJsonObject s = p.ws->ask({{"type", "creator_get"}}, "creator_state");
    EXPECT_TRUE(s.value("available").toBool());
    EXPECT_FALSE(s.contains("linked"));

    struct Refused {
        QJsonValue code;
        const char* message;
    };
    for (const Refused& r : {Refused{"AB", "Código inválido: use de 3 a 20 letras e números."},
                             Refused{"lia10", "Código inválido: use de 3 a 20 letras e números."},
                             Refused{"LIA 10", "Código inválido: use de 3 a 20 letras e números."},
                             Refused{3, "Código inválido."},
                             Refused{"NINGUEM", "Criador não encontrado. Confira o código."}}) {
        const QJsonObject e = p.ws->ask({{"type", "creator_set"}, {"code", r.code}}, "creator_error");
        EXPECT_EQ(text(e, "message"), QString::fromUtf8(r.message));
    }

    s = p.ws->ask({{"type", "creator_set"}, {"code", "LIA10"}}, "creator_state");
    EXPECT_EQ(text(s, "just_linked"), QStringLiteral("Lia"));
    EXPECT_EQ(s.value("gift").toInt(), 100);
    const QJsonObject linked = s.value("linked").toObject();
    EXPECT_EQ(text(linked, "code"), QStringLiteral("LIA10"));
    EXPECT_EQ(text(linked, "expires_at").left(10), QStringLiteral("2027-02-14"));
    const QJsonObject gift = p.ws->wait("crowns_reward");
    EXPECT_EQ(gift.value("gained").toInt(), 100);
    EXPECT_EQ(gift.value("balance").toInt(), START + 100);

    // Twenty days on, the code again renews for thirty days from then; no second gift.
    now += 20 * 86400;
    s = p.ws->ask({{"type", "creator_set"}, {"code", "LIA10"}}, "creator_state");
    EXPECT_EQ(s.value("gift").toInt(), 0);
    EXPECT_EQ(text(s.value("linked").toObject(), "expires_at").left(10), QStringLiteral("2027-03-06"));
    // Another creator takes the link's place.
    s = p.ws->ask({{"type", "creator_set"}, {"code", "BETO"}}, "creator_state");
    EXPECT_EQ(text(s.value("linked").toObject(), "name"), QStringLiteral("Beto"));
    EXPECT_EQ(s.value("gift").toInt(), 0);
    EXPECT_EQ(crowns(p).value("balance").toInt(), START + 100);

    // Past its thirty days the link is gone.
    now += 30 * 86400 + 1;
    EXPECT_FALSE(p.ws->ask({{"type", "creator_get"}}, "creator_state").contains("linked"));

    // Without an account there is nothing to link.
    auto guest = link();
    guest->ask({{"type", "guest_auth"}}, "guest_state");
    EXPECT_FALSE(
        text(guest->ask({{"type", "creator_set"}, {"code", "LIA10"}}, "creator_error"), "message")
            .isEmpty());
    EXPECT_EQ(books(), QStringList());
}

}  // namespace
}  // namespace standin_test
