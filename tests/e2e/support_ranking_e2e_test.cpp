// The support tickets and the ranking through the whole program against the real stand-in
// process: a player files a ticket from the top bar's support button, the team's answer on
// the operator's path shows under it at once, the other player sees none of it; the trophy
// opens the ranking, whose boards come from the server and are kept for a while.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "hub/main_hub.h"
#include "platform/data_dir.h"
#include "social/leaderboard_ui.h"
#include "social/support_ui.h"
#include "stage/stage.h"
#include "telemetry/screen_tracker.h"
#include "two_devices.h"

namespace {

using account::e2e::Player;
using account::e2e::TwoDevices;
using stage::Stage;

// Both tests sign up these same two accounts. That works because gtest builds a new fixture for
// each test, and with it a StandinProcess with its own temporary data folder.
constexpr Player ANA{"ana.suporte@veldor.test", "Ana_Suporte"};
constexpr Player BETO{"beto.suporte@veldor.test", "Beto_Suporte"};
constexpr char ADMIN_KEY[] = "chave-do-teste";

class SupportRankingE2E : public TwoDevices {
protected:
    void SetUp() override
    {
        // Nothing of an earlier test's devices (a stored session above all) reaches these.
        QDir(platform::DataDir::path()).removeRecursively();
        qputenv("VELDOR_STANDIN_ADMIN_KEY", ADMIN_KEY);
        start_devices();
        sign_up(*ana, ANA);
        sign_up(*beto, BETO);
        // Sign-up only sends the request, so the profiles are awaited here. If they don't come,
        // the fatal failure ends SetUp and gtest skips the test body.
        ASSERT_TRUE(frames_until(
            [&] { return ana->account->has_profile() && beto->account->has_profile(); }));
        pass_first_rival();
    }
    void TearDown() override
    {
        TwoDevices::TearDown();
        qunsetenv("VELDOR_STANDIN_ADMIN_KEY");
    }
    // A missing or hidden label reads as empty text, so a wait can poll it before the panel
    // exists. An empty result therefore doesn't prove that the label is there.
    static QString label(QWidget* root, const char* name)
    {
        auto* l = shown<QLabel>(root, name);
        return l ? l->text() : QString();
    }
    // The team's answer, as the operator sends it.
    int answer(const QString& ticket_id, const QString& reply)
    {
        QNetworkAccessManager nam;
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/standin/ticket")
                                         .arg(standin.game_port())));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setRawHeader("x-standin-admin", ADMIN_KEY);
        QNetworkReply* r = nam.post(
            request, QJsonDocument(QJsonObject{{"ticket_id", ticket_id}, {"reply", reply}}).toJson());
        // Waiting through frames_until keeps both devices running while the request is out. If it
        // times out, the status attribute is unset, toInt() gives 0 and the caller's check against
        // 200 fails.
        frames_until([&] { return r->isFinished(); });
        const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        r->deleteLater();
        return status;
    }
    // Reads the first label inside the ticket list, which is the "no messages yet" notice while
    // the player has no tickets.
    static QString mine_text(QWidget* root)
    {
        auto* mine = shown(root, "SupportMine");
        auto* l = mine ? mine->findChild<QLabel*>() : nullptr;
        return l ? l->text() : QString();
    }
};

TEST_F(SupportRankingE2E, ATicketFiledFromTheTopBarGetsTheTeamsAnswerInPlace)
{
    click(*ana, ana->stage()->hub->button(QStringLiteral("SupportTopButton")));
    ASSERT_TRUE(frames_until([&] {
        return mine_text(ana->stage()) == QStringLiteral("Você ainda não mandou nenhuma mensagem. "
                                                      "A resposta da equipe aparece aqui.");
    }));
    EXPECT_EQ(ana->screen_tracker->compute(), QStringLiteral("Suporte"));
    click(*ana, shown(ana->stage(), "SupportCat_problema"));
    auto* subject = shown<QLineEdit>(ana->stage(), "SupportSubject");
    auto* message = shown<QPlainTextEdit>(ana->stage(), "SupportMessage");
    ASSERT_TRUE(subject && message);
    subject->setFocus();
    QTest::keyClicks(subject, QStringLiteral("Partida travou"));
    message->setFocus();
    // The spaces at both ends are deliberate: the ticket card is expected to show the message
    // without them.
    QTest::keyClicks(message, QStringLiteral("  O relogio parou no lance 30.  "));
    click(*ana, shown(ana->stage(), "SupportSend"));
    ASSERT_TRUE(frames_until([&] {
        return label(ana->stage(), "SupportStatus") ==
                   QStringLiteral("Mensagem enviada! A resposta aparece em MEUS TICKETS.") &&
               label(ana->stage(), "TicketMessage") == QStringLiteral("O relogio parou no lance 30.");
    })) << label(ana->stage(), "SupportStatus").toStdString();
    EXPECT_EQ(label(ana->stage(), "TicketHeader"), QStringLiteral("PROBLEMA  ·  Partida travou"));
    EXPECT_EQ(label(ana->stage(), "TicketStatus"), QStringLiteral("AGUARDANDO RESPOSTA"));
    // shown() returns null for a hidden widget, so visibility is tested before its text is read. A
    // hidden form passes, a visible one must have been cleared.
    EXPECT_EQ(subject->isVisible() ? shown<QLineEdit>(ana->stage(), "SupportSubject")->text() : "",
              QString());
    QWidget* card = nullptr;
    // The underscore matters: it keeps out TicketHeader, TicketMessage and TicketStatus, which
    // also begin with "Ticket".
    for (QWidget* w : ana->stage()->findChildren<QWidget*>())
        if (w->isVisible() && w->objectName().startsWith(QStringLiteral("Ticket_"))) card = w;
    ASSERT_TRUE(card);
    // "Ticket_" is 7 characters long, so a card named "Ticket_ab12" gives the id "ab12".
    const QString id = card->objectName().mid(7);

    // The other player has no tickets.
    click(*beto, beto->stage()->hub->button(QStringLiteral("SupportTopButton")));
    ASSERT_TRUE(frames_until([&] {
        return mine_text(beto->stage()).startsWith(QStringLiteral("Você ainda não mandou"));
    }));

    ASSERT_EQ(answer(id, QStringLiteral("Já corrigimos, obrigado!")), 200);
    // Ana's panel has stayed open since sending, so the reply has to appear without her asking
    // again.
    ASSERT_TRUE(frames_until([&] {
        return label(ana->stage(), "TicketReply") ==
               QStringLiteral("RESPOSTA DO VELDOR: Já corrigimos, obrigado!");
    }));
    EXPECT_EQ(label(ana->stage(), "TicketStatus"), QStringLiteral("RESPONDIDO"));
    EXPECT_TRUE(mine_text(beto->stage()).startsWith(QStringLiteral("Você ainda não mandou")));

    // Closed and opened again: the list comes again from the server.
    click(*ana, shown(ana->stage(), "ModalBack"));
    // The panel must be gone first, because click() fails when another widget covers the button.
    ASSERT_TRUE(frames_until([&] { return !shown(ana->stage(), "SupportUI"); }));
    click(*ana, ana->stage()->hub->button(QStringLiteral("SupportTopButton")));
    ASSERT_TRUE(frames_until([&] { return !label(ana->stage(), "TicketReply").isEmpty(); }));
}

TEST_F(SupportRankingE2E, TheTrophyShowsTheServersBoardsAndKeepsAnAnswerAWhile)
{
    click(*ana, ana->stage()->hub->button(QStringLiteral("TrophyTopButton")));
    const QString empty = QStringLiteral("Ninguém com 5 partidas ainda. Jogue e seja o primeiro!");
    ASSERT_TRUE(frames_until([&] { return label(ana->stage(), "RankStatus") == empty; }))
        << label(ana->stage(), "RankStatus").toStdString();
    EXPECT_EQ(label(ana->stage(), "RankMe"),
              QStringLiteral("Faltam 5 partidas para você entrar no ranking."));
    auto* ui = ana->stage()->findChild<social::LeaderboardUi*>(QStringLiteral("LeaderboardUI"));
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->board(), QStringLiteral("ranked_3min"));
    EXPECT_EQ(ana->screen_tracker->compute(), QStringLiteral("Ranking"));

    click(*ana, shown(ana->stage(), "RankTab_xeque"));
    // Read straight after the click with no wait, so the loading text has to be set while the
    // click is handled.
    EXPECT_EQ(label(ana->stage(), "RankStatus"), QStringLiteral("Carregando o ranking…"));
    ASSERT_TRUE(frames_until([&] { return label(ana->stage(), "RankStatus") == empty; }));
    // Back to a board answered moments ago: shown at once, with nothing awaited.
    click(*ana, shown(ana->stage(), "RankTab_xadrez"));
    // Every board here ends on the same empty text, so this line alone can't tell a kept answer
    // from a new one; the empty waiting() below shows that no request is pending.
    EXPECT_EQ(label(ana->stage(), "RankStatus"), empty);
    EXPECT_EQ(ui->waiting(), QString());
    click(*ana, shown(ana->stage(), "RankTab_marcha"));
    // This board hasn't been opened before, so nothing is kept for it and its id stays in
    // waiting() until the server answers.
    EXPECT_EQ(ui->waiting(), QStringLiteral("marcha"));
    ASSERT_TRUE(frames_until([&] { return label(ana->stage(), "RankStatus") == empty; }));
}

}  // namespace
