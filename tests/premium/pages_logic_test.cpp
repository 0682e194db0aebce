// The rules of the offer pages: an order's situation and dates, the founders' numbers and the
// player's own tile, the Club's view and validity text, the founder pack's tags and My Club's
// figures from a small set of analysed games.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimeZone>

#include "analysis/club_insights.h"
#include "monetization/monetization_state.h"
#include "premium/premium_club_page.h"
#include "premium/premium_founder_page.h"
#include "premium/premium_founders_hall.h"
#include "premium/premium_my_club.h"
#include "premium/premium_purchases_page.h"
#include "protocol/payment.h"

namespace premium {
namespace {

using protocol::payment::PurchaseItem;

// 2026-01-10T12:00:00Z
constexpr qint64 NOW = 1768046400;

// Feeds small hand-made records to the static rule and text functions of the offer pages and
// compares the exact strings, without showing a page. Wherever a rule depends on the time, NOW or
// WED is passed in, so ages and weeks come out the same on any day. iso_ago() turns an age in
// seconds into a UTC timestamp, so 1800 gives 11:30 on NOW's day; order() and game() build records
// on such times. In the My Club tests ClubInsights first computes the figures and MyClubPage then
// words them, so a failure there can come from either.
QString iso_ago(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(NOW - seconds, QTimeZone::utc())
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

// The defaults describe an order that can be continued, so a table row only has to break the one
// condition it is about. The age counts back from NOW.
PurchaseItem order(const QString& status, const QString& state, qint64 age, bool can_continue = true,
                   const QString& id = QStringLiteral("ch_1"))
{
    PurchaseItem i;
    i.id = id;
    i.product_id = QStringLiteral("club_monthly");
    i.status = status;
    i.state = state;
    i.created_at = iso_ago(age);
    i.can_continue = can_continue;
    return i;
}

TEST(PurchasesRules, SituationAndActions)
{
    struct Case {
        const char* what;
        PurchaseItem item;
        const char* situation;
        bool actionable;
        const char* label;
        const char* tone;
    };
    // A filled state decides before the status: "sold_out" wins over "paid", and a "pending" state
    // keeps a day-old order open. With an empty state, a pending order expires at exactly 1800
    // seconds, while 1799 is still open. A cancelled status reads as expired, but a cancelled
    // state as cancelled. An unknown status passes through and is stamped in capitals.
    const Case cases[] = {
        {"young pending", order("pending", "", 1799), "pending", true, "AGUARDANDO PAGAMENTO", "new"},
        {"pending at 30 minutes", order("pending", "", 1800), "expired", false, "EXPIRADO", "soon"},
        {"cancelled status", order("cancelled", "", 10), "expired", false, "EXPIRADO", "soon"},
        {"cancelled state", order("pending", "cancelled", 10), "cancelled", false, "CANCELADO", "soon"},
        {"server's pending wins over age", order("pending", "pending", 86400), "pending", true,
         "AGUARDANDO PAGAMENTO", "new"},
        {"cannot continue", order("pending", "", 10, false), "pending", false, "AGUARDANDO PAGAMENTO", "new"},
        {"no id", order("pending", "", 10, true, {}), "pending", false, "AGUARDANDO PAGAMENTO", "new"},
        {"paid", order("paid", "", 10), "paid", false, "PAGO", "ok"},
        {"sold out", order("paid", "sold_out", 10), "sold_out", false, "VAGAS ESGOTADAS · REEMBOLSO", "info"},
        {"refunded", order("refunded", "", 10), "refunded", false, "REEMBOLSADO", "info"},
        {"unknown", order("chargeback", "", 10), "chargeback", false, "CHARGEBACK", "soon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString s = PurchasesPage::state_of(c.item, NOW);
        EXPECT_EQ(s, QString::fromUtf8(c.situation));
        // An order can be acted on only while it is pending, may continue and has an id; the two
        // rows that lack one of these stay pending without an action.
        EXPECT_EQ(PurchasesPage::actionable(c.item, NOW), c.actionable);
        EXPECT_EQ(PurchasesPage::stamp_of(s),
                  (QStringList{QString::fromUtf8(c.label), QString::fromUtf8(c.tone)}));
    }
    // A short creation time counts as new.
    PurchaseItem undated = order("pending", "", 0);
    undated.created_at = QStringLiteral("2020-01-01");
    EXPECT_EQ(PurchasesPage::state_of(undated, NOW), u"pending");
}

TEST(PurchasesRules, ShownOrdersSkipFailedAndNonRecords)
{
    const QJsonObject reply = QJsonDocument::fromJson(R"({"type":"payment_history","items":[
        {"id":"a","status":"paid"}, 7, {"id":"b","status":"failed","state":"pending"},
        "x", {"id":"c","status":"pending"}]})")
                                  .object();
    // Of the five entries, the number and the string are dropped because they are no objects, and
    // "b" because its status failed, even though its state says pending. The rest keep their
    // order.
    const QList<PurchaseItem> shown =
        PurchasesPage::visible_items(protocol::payment::read_history(reply));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].id, u"a");
    EXPECT_EQ(shown[1].id, u"c");
}

TEST(PurchasesRules, DatesNamesAndDetail)
{
    // Times are shown three hours behind UTC, which can change the day: 02:30 on the 10th becomes
    // 23:30 on the 9th, and 01:05 on 1 March becomes 22:05 on 28 February.
    EXPECT_EQ(PurchasesPage::date_text(QStringLiteral("2026-01-10T02:30:00Z")), u"09/01/2026 23:30");
    EXPECT_EQ(PurchasesPage::date_text(QStringLiteral("2026-03-01T01:05:09.123+00:00")), u"28/02/2026 22:05");
    // A time without a zone is read as UTC. Without its minutes the text is too short to use and
    // gives an empty string.
    EXPECT_EQ(PurchasesPage::date_text(QStringLiteral("2026-01-10T02:30")), u"09/01/2026 23:30");
    EXPECT_EQ(PurchasesPage::date_text(QStringLiteral("2026-01-10T02")), u"");
    EXPECT_EQ(PurchasesPage::date_text({}), u"");

    PurchaseItem paid;
    paid.product_id = QStringLiteral("founder");
    paid.status = QStringLiteral("paid");
    paid.method = QStringLiteral("pix");
    paid.amount_cents = 4990;
    paid.created_at = QStringLiteral("2026-01-10T02:30:00Z");
    // No paid time: dated by its creation.
    EXPECT_EQ(PurchasesPage::detail_line(paid), u"09/01/2026 23:30  ·  PIX  ·  R$ 49,90");
    // Once there is a payment time it replaces the creation time: 15:00 UTC is shown as 12:00. The
    // amount stays in cents until it is written, 4990 as R$ 49,90.
    paid.paid_at = QStringLiteral("2026-01-11T15:00:00Z");
    EXPECT_EQ(PurchasesPage::detail_line(paid), u"11/01/2026 12:00  ·  PIX  ·  R$ 49,90");

    // An unknown product falls back to its title, then to its id. An unknown method becomes a
    // dash, and without dates the first part is empty but its separator stays.
    PurchaseItem odd;
    odd.product_id = QStringLiteral("gift_box");
    odd.title = QStringLiteral("Caixa");
    odd.method = QStringLiteral("boleto");
    EXPECT_EQ(PurchasesPage::name_of(odd), u"Caixa");
    EXPECT_EQ(PurchasesPage::detail_line(odd), u"  ·  —  ·  R$ 0,00");
    odd.title.clear();
    EXPECT_EQ(PurchasesPage::name_of(odd), u"gift_box");
    // Known products use the page's own names, whatever title the record carries.
    for (const auto& [id, name] : {std::pair{"founder_legend", "Fundador Lendário"},
                                   std::pair{"club_yearly", "Club VELDOR · 1 ano"},
                                   std::pair{"club_monthly", "Club VELDOR · 30 dias"}}) {
        PurchaseItem i;
        i.product_id = QString::fromLatin1(id);
        i.title = QStringLiteral("ignored");
        EXPECT_EQ(PurchasesPage::name_of(i), QString::fromUtf8(name));
    }
    EXPECT_EQ(PurchasesPage::method_name(QStringLiteral("card")), u"Cartão");

    PurchaseItem waiting = order("pending", "", 60);
    // The limit is shown in Brasília time, so 12:29 UTC reads 09:29. Once the order is paid the
    // line is empty.
    waiting.expires_at = QStringLiteral("2026-01-10T12:29:00Z");
    EXPECT_EQ(PurchasesPage::valid_until_line(waiting, NOW), u"Vale até 09:29 (horário de Brasília)");
    waiting.status = QStringLiteral("paid");
    EXPECT_EQ(PurchasesPage::valid_until_line(waiting, NOW), u"");
}

TEST(PurchasesRules, HeroStamps)
{
    // The stamps come as one flat list, a label followed by its tone, so two stamps make four
    // strings. With no facts set, a single stamp says that nothing is active.
    PurchasesFacts f;
    EXPECT_EQ(PurchasesPage::hero_stamps(f), (QStringList{"NENHUMA VANTAGEM ATIVA", "soon"}));
    f.founder_owned = true;
    f.founder_number = 7;
    f.club_real = true;
    f.club_expires_at = QStringLiteral("2026-02-03T23:59:00Z");
    EXPECT_EQ(PurchasesPage::hero_stamps(f),
              (QStringList{"FUNDADOR DO REINO #7", "ok", "CLUB ATIVO ATÉ 03/02/2026", "ok"}));
    // The legend title replaces the plain founder one, a number of 0 leaves out the "#" part, and
    // an expiry too short to hold a day leaves out the date.
    f.legend_owned = true;
    f.founder_number = 0;
    f.club_expires_at = QStringLiteral("2026-02");
    EXPECT_EQ(PurchasesPage::hero_stamps(f), (QStringList{"FUNDADOR LENDÁRIO", "ok", "CLUB ATIVO", "ok"}));
}

TEST(FoundersHallRules, NumbersOwnTileAndCount)
{
    using protocol::payment::Founder;
    // The roll covers a short number, a long one, a null one with an empty nickname, and a missing
    // one. All four entries are kept.
    const QList<Founder> roll = protocol::payment::read_founders(
        QJsonDocument::fromJson(R"({"founders":[{"number":7,"nickname":"ana","tier":"founder"},
            {"number":1234,"nickname":"bia","tier":"legend"},{"number":null,"nickname":""},
            {"nickname":"caio"}]})")
            .object());
    ASSERT_EQ(roll.size(), 4);
    // Numbers are padded to three digits and never cut: 7 becomes #007 and 1234 stays whole. Null
    // and missing numbers both give the dash.
    EXPECT_EQ(FoundersHall::number_text(roll[0]), u"#007");
    EXPECT_EQ(FoundersHall::number_text(roll[1]), u"#1234");
    EXPECT_EQ(FoundersHall::number_text(roll[2]), u"#—");
    EXPECT_EQ(FoundersHall::number_text(roll[3]), u"#—");

    struct Case {
        int entry;
        const char* me;
        const char* kind;
    };
    // The legend tier wins over the player's own tile: "bia" looking at her own entry still gets
    // "legend". An empty player name matches nobody, not even entry 2 with its empty nickname,
    // which stays plain.
    for (const Case& c : {Case{0, "ana", "own"}, Case{0, "bia", "plain"}, Case{1, "bia", "legend"},
                          Case{1, "", "legend"}, Case{2, "", "plain"}, Case{3, "", "plain"}}) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(FoundersHall::tile_kind(roll[c.entry], QString::fromUtf8(c.me)), QString::fromUtf8(c.kind));
    }
    EXPECT_FALSE(FoundersHall::is_own(roll[2], {}));

    EXPECT_EQ(FoundersHall::count_text(0), u"NENHUM FUNDADOR AINDA");
    EXPECT_EQ(FoundersHall::count_text(1), u"1 FUNDADOR");
    EXPECT_EQ(FoundersHall::count_text(12), u"12 FUNDADORES");
    // The first argument set to true gives two columns at 700; without it, width decides, with
    // three at 1099 and four at 1920.
    EXPECT_EQ(FoundersHall::columns(true, 700), 2);
    EXPECT_EQ(FoundersHall::columns(false, 1099), 3);
    EXPECT_EQ(FoundersHall::columns(false, 1920), 4);
}

TEST(ClubRules, ActiveViewOrder)
{
    QTemporaryDir dir;
    qputenv("VELDOR_PAYMENT_MODE", "mock");
    // The state is kept in a file in the temporary directory. It is declared after the directory,
    // so it is destroyed before the directory is removed.
    monetization::MonetizationState state(dir.filePath(QStringLiteral("mock.cfg")));
    struct Case {
        bool real, club, trial;
        const char* view;
    };
    // The server's Club comes first, then the simulated subscription, then the founder trial. The
    // row with all three set must therefore give "server", and the one with both simulated kinds
    // "subscription".
    for (const Case& c : {Case{false, false, false, ""}, Case{true, true, true, "server"},
                          Case{false, true, true, "subscription"}, Case{false, false, true, "trial"},
                          Case{true, false, false, "server"}}) {
        // One state object serves every row, so each flag is written on each pass and nothing is
        // left from the row before. The trial is switched on together with the founder flag.
        state.dev_mock_founder = c.trial;
        state.dev_mock_founder_club_trial = c.trial;
        state.dev_mock_club = c.club;
        EXPECT_EQ(ClubPage::active_view(c.real, &state), QString::fromLatin1(c.view));
    }
    EXPECT_EQ(ClubPage::active_view(false, nullptr), u"");
    // Outside the test payment mode the simulated state shows nothing.
    qputenv("VELDOR_PAYMENT_MODE", "real");
    EXPECT_EQ(ClubPage::active_view(false, &state), u"");
    // The environment is shared by the whole process, so the variable is removed for the tests
    // that follow.
    qunsetenv("VELDOR_PAYMENT_MODE");
}

TEST(ClubRules, ValidityTextAndWarning)
{
    struct Case {
        const char* expires;
        int days;
        const char* text;
        bool warn;
    };
    // The warning covers 0 to 5 days left: 6 is too early, and -1, with no expiry, gives neither
    // warning nor text. Both 1 and 0 read as the last day. An expiry too short to hold a day drops
    // the date but keeps the days left.
    const Case cases[] = {
        {"2026-01-20T10:00:00Z", 10, "  Válido até 20/01/2026 (faltam 10 dias).", false},
        {"2026-01-20T10:00:00Z", 6, "  Válido até 20/01/2026 (faltam 6 dias).", false},
        {"2026-01-20T10:00:00Z", 5, "  Válido até 20/01/2026 (faltam 5 dias).", true},
        {"2026-01-20T10:00:00Z", 1, "  Válido até 20/01/2026 (último dia).", true},
        {"2026-01-20T10:00:00Z", 0, "  Válido até 20/01/2026 (último dia).", true},
        {"", -1, "", false},
        {"2026-01", 3, " (faltam 3 dias).", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(ClubPage::validity_text(QString::fromLatin1(c.expires), c.days), QString::fromUtf8(c.text));
        EXPECT_EQ(ClubPage::renew_warning(c.days), c.warn);
    }
    EXPECT_EQ(ClubPage::benefit_tag(true), u"INCLUSO · DISPONÍVEL");
    EXPECT_EQ(ClubPage::benefit_tag(false), u"DISPONÍVEL");
}

TEST(FounderRules, BenefitTags)
{
    struct Case {
        bool owned, real;
        QStringList now, trial;
    };
    // Without the pack the current benefit has no tag at all, while the trial is announced as a
    // future one. An owned pack that isn't real says so in both tags, as a test and as a
    // simulation.
    const Case cases[] = {
        {false, false, {}, {"BENEFÍCIO FUTURO", "soon"}},
        {true, true, {"LIBERADO", "ok"}, {"90 DIAS DE CLUB INCLUSOS", "ok"}},
        {true, false, {"LIBERADO · TESTE", "ok"}, {"90 DIAS DE CLUB · BENEFÍCIO FUNDADOR · SIMULAÇÃO", "ok"}},
    };
    for (const Case& c : cases) {
        FounderFacts f;
        f.owned = c.owned;
        f.real = c.real;
        f.legend = c.owned;  // a legendary founder's tags show the same 90 days
        EXPECT_EQ(FounderPage::benefit_tag(f, false), c.now);
        EXPECT_EQ(FounderPage::benefit_tag(f, true), c.trial);
    }
    // A number of 0 stands for none and leaves the title without "#".
    EXPECT_EQ(FounderPage::owned_title(0), u"FUNDADOR VELDOR");
    EXPECT_EQ(FounderPage::owned_title(42), u"FUNDADOR VELDOR #42");
}

// Wednesday 2026-01-14 15:00 UTC; that week's Monday is 12/01.
constexpr qint64 WED = 1768402800;

// Builds one analysed game as the JSON that ClubInsights and MyClubPage read. The defaults make a
// ranked game with White and no error data, so a test names only the fields it is about; the time
// is in Unix seconds.
QJsonObject game(qint64 at, const char* result, double accuracy, const char* mode = "ranked",
                 const char* color = "w", QJsonObject phases = {}, QJsonObject counts = {})
{
    return {{"played_at", at},     {"result", result}, {"accuracy", accuracy}, {"mode", mode},
            {"color", color},      {"phases", phases}, {"counts", counts},     {"opponent", "Bot Rei"}};
}

TEST(MyClubFigures, NoGame)
{
    const QJsonObject w = analysis::ClubInsights::weekly({}, WED);
    // Even with no games the week has its start, Monday the 12th.
    EXPECT_EQ(MyClubPage::week_stamp(w.value("start").toInteger()), u"SEMANA DE 12/01 · DADOS REAIS");
    const auto figs = MyClubPage::week_figures(w);
    EXPECT_EQ(figs[0].value, u"0");
    EXPECT_EQ(figs[1].value, u"0");
    // With no games there is no accuracy to average, so the figure is a dash and not 0%.
    EXPECT_EQ(figs[2].value, u"—");
    const auto tips = MyClubPage::week_tips(w);
    EXPECT_EQ(tips[0].value, u"Jogue e analise partidas");
    EXPECT_EQ(tips[1].value, u"Sem erros para treinar");
    EXPECT_EQ(tips[2].value, u"Compare na próxima semana");
    // Compares only the first sentence, which is 33 characters long; the text after it is not
    // checked here.
    EXPECT_EQ(MyClubPage::head_line(0).left(33), u"Ainda não há partidas analisadas.");
    EXPECT_EQ(MyClubPage::mistakes_text(0), u"Nenhum erro guardado ainda: analise partidas para treinar.");
    EXPECT_EQ(MyClubPage::focus_text({}), u"Aparece quando houver erros analisados.");
    EXPECT_EQ(MyClubPage::focus_button({}), u"TREINAR FOCO");
}

TEST(MyClubFigures, OneWinThisWeek)
{
    const QJsonArray games{game(WED - 3600, "win", 84.6)};
    const QJsonObject w = analysis::ClubInsights::weekly(games, WED);
    const auto figs = MyClubPage::week_figures(w);
    // The three figures are joined into one string: "1", "1" and "85%", the last being 84.6
    // rounded.
    EXPECT_EQ(figs[0].value + figs[1].value + figs[2].value, u"1185%");
    EXPECT_EQ(MyClubPage::head_line(1), u"1 partida analisada · análises ilimitadas no Club.");
    EXPECT_EQ(figs[0].caption, u"partida analisada");
    EXPECT_EQ(MyClubPage::head_line(2), u"2 partidas analisadas · análises ilimitadas no Club.");
    const auto cards = MyClubPage::stat_cards(analysis::ClubInsights::stats(games));
    QStringList values;
    for (const auto& c : cards) values << c.value;
    // With a single game the trend card, the third, reads "+0 pts" and not a dash.
    EXPECT_EQ(values, (QStringList{"85%", "1V 0E 0D", "+0 pts", "1 vitória", "85%", "—", "0,0", "0,0"}));
    EXPECT_EQ(cards[0].small, u"melhor: 85%");
    EXPECT_EQ(cards[4].small, u"1 partidas");
    const QJsonArray ch = analysis::ClubInsights::challenges(games, WED, 0);
    // One win this week already completes the second challenge and counts as 1 towards the first.
    EXPECT_TRUE(ch[1].toObject().value("done").toBool());
    EXPECT_EQ(ch[0].toObject().value("progress").toInt(), 1);
}

TEST(MyClubFigures, ModesPhasesAndTrend)
{
    const QJsonObject even{{"opening", 2}, {"middle", 2}, {"end", 2}};
    QJsonArray games;
    // The four losses are 100 seconds apart, newest first, and all newer than the two wins added
    // below, so both time and list position put them at the front.
    for (int i = 0; i < 4; ++i) games.append(game(WED - 100 * (i + 1), "loss", 78, "ranked", "b", even));
    games.append(game(WED - 1000, "win", 60, "bot"));
    games.append(game(WED - 1100, "win", 70, "puzzle_rush"));
    const QJsonObject s = analysis::ClubInsights::stats(games);
    // Each stamp gives the mode, its number of games and their average accuracy. A mode without a
    // name of its own is written as its key in capitals.
    EXPECT_EQ(MyClubPage::mode_stamps(games, s),
              (QStringList{"RANQUEADO · 4 · 78%", "CONTRA O COMPUTADOR · 1 · 60%", "PUZZLE_RUSH · 1 · 70%"}));
    // Equal errors in every phase: the opening is both the strong and the weak point.
    EXPECT_EQ(MyClubPage::strong_weak_line(s), u"Ponto forte: Abertura  ·  Ponto fraco: Abertura");
    EXPECT_EQ(MyClubPage::focus_button(s.value("weakest_phase").toString()), u"TREINAR ABERTURA");
    // Six games: the three newest (78) against the three before (78, 60, 70).
    EXPECT_EQ(MyClubPage::stat_cards(s)[2].value, u"+9 pts");

    EXPECT_EQ(MyClubPage::signed_points(2.6, QStringLiteral(" pts")), u"+3 pts");
    // A small loss that rounds to zero loses its minus sign, while halves round away from zero:
    // -2.5 gives -3, and 84.5 gives 85%.
    EXPECT_EQ(MyClubPage::signed_points(-0.3, QStringLiteral(" pts")), u"0 pts");
    EXPECT_EQ(MyClubPage::signed_points(-2.5, QStringLiteral(" pts")), u"-3 pts");
    EXPECT_EQ(MyClubPage::pct(84.5), u"85%");
}

TEST(MyClubFigures, WeekAgainstLastAndHistoryLines)
{
    // The second game is exactly seven days before WED, so it falls in the week before. The
    // difference of 80 - 77.4 = 2.6 points is shown as +3.
    const QJsonArray games{game(WED - 3600, "win", 80), game(WED - 7 * 86400, "loss", 77.4)};
    const auto tips = MyClubPage::week_tips(analysis::ClubInsights::weekly(games, WED));
    EXPECT_EQ(tips[2].value, u"+3 pts vs. semana passada");

    // Sunday 22:00 in Brazil is Monday 01:00 UTC: the next week, and Monday's date.
    const qint64 sunday_night_brazil = 1768784400;  // 2026-01-19T01:00:00Z
    QJsonObject late = game(sunday_night_brazil, "draw", 66.66, "puzzle_rush", "b", {},
                            QJsonObject{{"blunder", 1}, {"inaccuracy", 4}});
    const QJsonObject w = analysis::ClubInsights::weekly(QJsonArray{late}, sunday_night_brazil);
    // Weeks and game dates count in UTC here, unlike the purchase dates, which are moved to
    // Brasília time.
    EXPECT_EQ(MyClubPage::week_stamp(w.value("start").toInteger()), u"SEMANA DE 19/01 · DADOS REAIS");
    // A count that is missing from the record reads as 0, here the plain errors. The unknown mode
    // keeps its key in small letters, where mode_stamps() writes it in capitals.
    EXPECT_EQ(MyClubPage::history_lines(late),
              (QStringList{"EMPATE  ·  puzzle_rush  ·  vs Bot Rei",
                           "19/01/2026  ·  precisão 67%  ·  1 erros graves · 0 erros · 4 imprecisões  ·  Pretas"}));
    // Without an opponent the "vs" part disappears altogether, and a result that is not a win,
    // draw or loss falls back to the neutral "PARTIDA".
    late.remove("opponent");
    late["result"] = "abandoned";
    late["mode"] = "ranked";
    EXPECT_EQ(MyClubPage::history_lines(late)[0], u"PARTIDA  ·  Ranqueado");
}

}  // namespace
}  // namespace premium
