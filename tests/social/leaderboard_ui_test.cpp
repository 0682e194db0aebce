// The ranking modal: its formats, the 30 s answer kept per board, answers for a board not
// shown, the columns that follow the tab and the width, the own row, and its pictures.
#include <QJsonArray>
#include <QPushButton>

#include "friends/ranking_boards.h"
#include "home_modals_fixture.h"
#include "social/leaderboard_ui.h"

namespace home_modals_test {
namespace {

using Ui = social::LeaderboardUi;
namespace lb = protocol::leaderboard;

// Checks the ranking's text formats by direct calls, and the modal itself through a window, a
// boards service and server answers built by row() and answer(). A test calls open(), changes
// boards with press(), hands in answers with deliver() and reads the rows, headers and status back
// from the widgets. asks() counts the requests sent, which tells a board shown from a kept answer
// from one asked for again. The service reads its time from now_ms, so ages are set by adding to
// it and nobody waits.
QJsonObject row(int pos, const char* uid, const char* nick, int w, int l, int d, double rate,
                int league = -1, int pl = 0)
{
    QJsonObject r{{"pos", pos}, {"user_id", uid}, {"nickname", nick}, {"pl", pl},
                  {"wins", w},  {"losses", l},    {"draws", d},       {"rate", rate}};
    // Only a negative league leaves the field out; 0 is a league of its own and is sent.
    if (league >= 0) r.insert("league", league);
    return r;
}

QJsonObject answer(const char* board, const QJsonArray& rows, const QJsonObject& me = {},
                   int min_matches = 5)
{
    QJsonObject a{{"type", "leaderboard"},
                  {"board", board},
                  {"available", true},
                  {"min_matches", min_matches},
                  {"rows", rows}};
    // Without an own entry the field is absent altogether, not sent as an empty object.
    if (!me.isEmpty()) a.insert("me", me);
    return a;
}

TEST(RankingFormats, RatesAndTheOwnLine)
{
    // One decimal with a comma, and none when it rounds to zero: 33.34 gives "33,3%", while
    // 50.0000000001 gives "50%", so the decimal must be judged after rounding.
    const std::pair<double, const char*> rates[] = {
        {66.666, "66,7%"}, {50, "50%"}, {0, "0%"}, {100, "100%"}, {33.34, "33,3%"},
        {50.0000000001, "50%"}};
    for (const auto& [rate, text] : rates) EXPECT_EQ(Ui::rate_text(rate), text) << rate;

    const auto me = [](int pos, int missing) {
        lb::Me m;
        m.pos = pos;
        m.missing = missing;
        m.rate = 66.666;
        m.wins = 4;
        m.losses = 2;
        m.draws = 0;
        return std::optional<lb::Me>(m);
    };
    // A position above 0 wins; at 0 the missing matches are told, and with none missing the player
    // is merely outside the top.
    EXPECT_EQ(Ui::me_text(me(3, 0), true).toStdString(), "SUA POSIÇÃO: 3º · 66,7% · 4V 2D 0E");
    EXPECT_EQ(Ui::me_text(me(0, 1), true), "Faltam 1 partida para você entrar no ranking.");
    EXPECT_EQ(Ui::me_text(me(0, 3), true), "Faltam 3 partidas para você entrar no ranking.");
    EXPECT_EQ(Ui::me_text(me(0, 0), true), "Você ainda não está no top.");
    // No own entry says nothing while signed in; signed out, the line asks the player to sign in.
    EXPECT_EQ(Ui::me_text(std::nullopt, true), "");
    EXPECT_EQ(Ui::me_text(std::nullopt, false), "Entre na sua conta para aparecer no ranking.");
}

class Ranking : public ModalTest {
protected:
    void SetUp() override
    {
        account.ready(true);
        make(QSize(1920, 1080));
    }
    void make(QSize size)
    {
        make_window(size);
        boards = std::make_unique<friends::RankingBoards>(window.get());
        boards->setup(session, &account);
        // The lambda reads the member at each call, so a later change to now_ms takes effect at
        // once.
        boards->now_ms = [this] { return now_ms; };
    }
    void open()
    {
        Ui::open_in(window.get(), nullptr, &account, &clock);
        modal = find<Ui>("LeaderboardUI");
        step(0.3);
    }
    int asks(const char* board) const
    {
        int n = 0;
        // Each comparison adds 0 or 1. The messages are not cleared in between, so the count runs
        // from the start of the test.
        for (const QJsonObject& m : account.sent)
            n += m.value("type").toString() == "leaderboard_get" &&
                 m.value("board").toString() == QLatin1String(board);
        return n;
    }
    QStringList names() const
    {
        QStringList out;
        for (QWidget* r : find<QWidget>("RankList")->findChildren<QWidget*>("RankRow"))
            out << r->findChild<QLabel*>("RankName")->text();
        return out;
    }
    QStringList headers() const
    {
        QStringList out;
        for (QLabel* l : find<QWidget>("RankHeader")->findChildren<QLabel*>()) out << l->text();
        return out;
    }
    QString status() const
    {
        auto* l = find<QLabel>("RankStatus");
        // A hidden label counts as empty, whatever text it still holds, so "" means that no status
        // is shown.
        return l->isVisibleTo(window.get()) ? l->text() : QString();
    }

    qint64 now_ms = 1000;
    std::unique_ptr<friends::RankingBoards> boards;
    Ui* modal = nullptr;
};

TEST_F(Ranking, AnAnswerIsKeptThirtySecondsPerBoardAndALateOneIsKeptNotShown)
{
    open();
    EXPECT_EQ(modal->board(), "ranked_3min");
    EXPECT_EQ(asks("ranked_3min"), 1);
    EXPECT_EQ(status(), "Carregando o ranking…");
    // This answer arrives with now_ms at 1000, the moment from which its 30 s run.
    deliver(answer("ranked_3min", {row(1, "ana", "Ana", 4, 1, 0, 80, 4, 35)},
                   {{"pos", 0}, {"missing", 2}}));
    EXPECT_EQ(names(), QStringList{"Ana"});
    EXPECT_EQ(status(), "");
    EXPECT_EQ(text_of("RankMe"), "Faltam 2 partidas para você entrar no ranking.");

    // A board not kept: its rows go and the loading line shows until the answer.
    press("RankTab_xeque");
    EXPECT_EQ(asks("xeque"), 1);
    EXPECT_EQ(names(), QStringList{});
    EXPECT_EQ(status(), "Carregando o ranking…");
    EXPECT_EQ(text_of("RankMe"), "");
    press("RankTab_marcha");
    // The answer for xeque comes while marcha is on show: it must be kept without touching the
    // rows or the loading line in view.
    deliver(answer("xeque", {row(1, "bia", "Bia", 5, 0, 0, 100)}));
    EXPECT_EQ(modal->board(), "marcha");
    EXPECT_EQ(names(), QStringList{});
    EXPECT_EQ(status(), "Carregando o ranking…");
    // The clock now reads 30 000, so both answers taken at 1000 are 29 000 ms old and still good.
    now_ms += 29'000;
    press("RankTab_xeque");  // within 30 s of its answer: shown, not asked
    EXPECT_EQ(asks("xeque"), 1);
    EXPECT_EQ(names(), QStringList{"Bia"});
    // The chess tab returns to the chess board shown last, ranked_3min, and not to a request of
    // its own.
    press("RankTab_xadrez");  // 29 s after its answer too
    EXPECT_EQ(asks("ranked_3min"), 1);
    EXPECT_EQ(names(), QStringList{"Ana"});
    // At 31 000 the age is exactly 30 000 ms, which already counts as expired: the limit itself is
    // outside the kept time.
    now_ms += 1'000;
    // Going to another board and back makes ranked_3min be chosen anew, which is when its age is
    // checked.
    press("RankChess_ranked_5min");
    press("RankChess_ranked_3min");  // 30 s old: asked again
    EXPECT_EQ(asks("ranked_3min"), 2);
    EXPECT_EQ(asks("ranked_5min"), 1);
    // The state survives a close: the modal reopens on the last board.
    modal->close();
    // Closing hides the modal but does not destroy it, so the same pointer can show it again.
    modal->show_ranking();
    EXPECT_EQ(modal->board(), "ranked_3min");
}

TEST_F(Ranking, WithoutTheServerNothingIsAskedAndALaterPressAsksAgain)
{
    // Undoes the ready state from SetUp() before the modal opens, so its first request already
    // finds no server.
    account.ready(false);
    open();
    EXPECT_EQ(account.sent.size(), 0);
    EXPECT_EQ(status(), "Sem conexão com o servidor. Tente de novo em instantes.");
    EXPECT_EQ(text_of("RankMe"), "");
    account.ready(true);
    // The failed opening must leave nothing behind that blocks this press from asking.
    press("RankTab_xeque");
    EXPECT_EQ(asks("xeque"), 1);
    EXPECT_EQ(status(), "Carregando o ranking…");
}

TEST_F(Ranking, UnavailableBoardsAndAnotherMinimum)
{
    open();
    struct Case {
        QJsonObject answer;
        const char* status;
        const char* rule;
    };
    QJsonObject later = answer("ranked_3min", {});
    later.insert("available", false);
    // A copy of the unavailable answer plus an error: both say available is false, and the error's
    // text must win over "em breve".
    QJsonObject failed = later;
    failed.insert("error", "server_error");
    const Case cases[] = {
        {later, "Ranking deste modo em breve.",
         "Ordem por aproveitamento (vitória = 1, empate = ½) · mínimo de 5 partidas"},
        {failed, "Erro temporário no servidor. Tente de novo.",
         "Ordem por aproveitamento (vitória = 1, empate = ½) · mínimo de 5 partidas"},
        {answer("ranked_3min", {}, {}, 10), "Ninguém com 10 partidas ainda. Jogue e seja o primeiro!",
         "Ordem por aproveitamento (vitória = 1, empate = ½) · mínimo de 10 partidas"},
    };
    // All the answers go to the same open board, so each must fully replace the status and rule
    // left by the one before. In the last case the minimum of 10 from the answer reaches both
    // texts.
    for (const Case& c : cases) {
        deliver(c.answer);
        EXPECT_EQ(status(), QString::fromUtf8(c.status));
        EXPECT_EQ(text_of("RankRule"), QString::fromUtf8(c.rule));
    }
}

TEST_F(Ranking, MedalsTheOwnRowAndTheLeagueColumnThatFollowsTheWidth)
{
    open();
    // Sixty wide letters do not fit the name column, so the third row must end in an ellipsis.
    const QString nick(60, u'N');
    deliver(answer("ranked_3min",
                   {row(1, "ana", "Ana", 9, 1, 0, 90, 10, 100), row(2, "eu", "<b>Eu</b>", 8, 2, 0, 80, 3, 12),
                    row(3, "caio", nick.toUtf8().constData(), 7, 3, 0, 70)},
                   {{"pos", 2}, {"rate", 80}, {"wins", 8}, {"losses", 2}, {"draws", 0}}));
    EXPECT_EQ(headers(), (QStringList{"#", "JOGADOR", "LIGA", "V", "D", "E", "%"}));
    const auto rows = find<QWidget>("RankList")->findChildren<QWidget*>("RankRow");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]->property("border").toString(), "medal");
    EXPECT_EQ(rows[1]->property("border").toString(), "own");  // gold, in place of silver
    EXPECT_EQ(rows[2]->property("border").toString(), "medal");
    QLabel* own = rows[1]->findChild<QLabel*>("RankName");
    EXPECT_EQ(own->text(), "<b>Eu</b>");
    // The nickname holds tags on purpose: as plain text they appear as typed, where automatic
    // detection could render them as bold.
    EXPECT_EQ(own->textFormat(), Qt::PlainText);
    EXPECT_TRUE(own->styleSheet().contains("#f4ce7f"));
    EXPECT_TRUE(rows[2]->findChild<QLabel*>("RankName")->text().endsWith(u'…'));
    QStringList league;
    for (QLabel* l : rows[0]->findChildren<QLabel*>()) league << l->text();
    // Joins the two fields of the first row, league 10 and pl 100, in a single cell.
    EXPECT_TRUE(league.contains("Challenger · 100 PL"));
    EXPECT_TRUE(league.contains("1º"));
    EXPECT_TRUE(league.contains("90%"));
    EXPECT_EQ(text_of("RankMe").toStdString(), "SUA POSIÇÃO: 2º · 80% · 8V 2D 0E");

    // The same answer stays on show while the window narrows: LIGA goes, leaving six headers of
    // seven, and the three rows must survive the rebuild. Widening brings the column back without
    // a new answer.
    window->resize(480, 900);
    step(0.1);
    EXPECT_EQ(headers(), (QStringList{"#", "JOGADOR", "V", "D", "E", "%"}));
    EXPECT_EQ(names().size(), 3);
    window->resize(1920, 1080);
    step(0.1);
    EXPECT_TRUE(headers().contains("LIGA"));
    EXPECT_EQ(names().size(), 3);
    // The four-seat boards have no league column.
    deliver(answer("xeque", {row(1, "bia", "Bia", 5, 0, 0, 100)}));
    // The answer came before the tab was pressed, so the board opens from the kept rows. The
    // choice of chess rhythm has no use here and is hidden.
    press("RankTab_xeque");
    EXPECT_FALSE(headers().contains("LIGA"));
    EXPECT_FALSE(find<QWidget>("RankChess")->isVisible());
}

class RankingRender : public Ranking,
                      public ::testing::WithParamInterface<social_render::LayoutCase> {
protected:
    void SetUp() override
    {
        // Repeats the setup instead of calling Ranking::SetUp(), which would build a 1920 by 1080
        // window in place of the layout's.
        account.ready(true);
        make(GetParam().window);
    }
};

TEST_P(RankingRender, ABoardLooksAsKept)
{
    open();
    // The rates agree with the results, a draw counting half: 18 wins, 2 losses and 1 draw give
    // 18.5 / 21 = 88.095, and 10, 4 and 2 give 11 / 16 = 68.75. The fourth row has no league,
    // while the fifth has league 0 with 0 PL and a long name, so the picture covers both.
    deliver(answer("ranked_3min",
                   {row(1, "ana", "Ana Beatriz", 18, 2, 1, 88.095, 9, 64),
                    row(2, "bruno", "Bruno", 12, 3, 0, 80, 7, 20),
                    row(3, "eu", "Eu Mesmo", 10, 4, 2, 68.75, 6, 5),
                    row(4, "duda", "Duda", 6, 4, 0, 60),
                    row(5, "edu", "EduardoComUmNomeMuitoLongoMesmo", 5, 5, 0, 50, 0, 0)},
                   {{"pos", 3}, {"rate", 68.75}, {"wins", 10}, {"losses", 4}, {"draws", 2}}));
    EXPECT_TRUE(looks_as_kept(QStringLiteral("ranking_%1").arg(GetParam().name)));
}

INSTANTIATE_TEST_SUITE_P(Layouts, RankingRender,
                         ::testing::ValuesIn(social_render::DESK_AND_PHONE),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace home_modals_test
