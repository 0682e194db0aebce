// The global chat modal over its real line to a session fed the server's messages: the send
// queue paced by the frame clock, the silent resend on "rate_limited", echoes matched by
// text, unread marks, the 240-line cap, silencing, reports, local times and its pictures.
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <ctime>

#include "zone_guard.h"
#include "friends/global_chat_line.h"
#include "home_modals_fixture.h"
#include "social/global_chat_ui.h"

namespace home_modals_test {
namespace {

using social::GlobalChatUi;

// One chat line as the server writes it. The defaults put it in geral at a fixed UTC time, so
// tests that don't care about either can leave them out.
QJsonObject line(qint64 id, const QString& uid, const QString& nick, const QString& text,
                 const QString& channel = QStringLiteral("geral"),
                 const QString& ts = QStringLiteral("2026-12-31T23:59:30"))
{
    return {{"id", id}, {"user_id", uid}, {"nickname", nick},  {"title", ""},
            {"ts", ts}, {"text", text},   {"channel", channel}};
}

// Turns a line into a live message by adding the type. Lines inside a history go without it.
QJsonObject msg(QJsonObject m)
{
    m.insert("type", "gchat_msg");
    return m;
}

QJsonObject history(const QJsonArray& lines, bool can_send = true, int online = 3)
{
    return {
        {"type", "gchat_history"}, {"messages", lines}, {"can_send", can_send}, {"online", online}};
}

class GlobalChat : public ModalTest {
protected:
    // This hides the parent's function of the same name, so the parent's has to be called by hand.
    static void SetUpTestSuite()
    {
        ModalTest::SetUpTestSuite();
        // Brasília keeps UTC-3 all year, so the local times below are fixed.
        qputenv("TZ", "America/Sao_Paulo");
        // The C library may hold on to the old zone until tzset reads TZ again. The setting is for
        // the whole process, not just this suite.
        tzset();
    }
    void SetUp() override { make(QSize(1920, 1080)); }
    // Builds a new window with a chat line and an open chat. Tests may call it again after SetUp,
    // as the guest test does with ready off.
    void make(QSize size, bool ready = true)
    {
        // The old window goes first and takes its children with it, which leaves chat_line and
        // chat dangling until they are set below.
        window.reset();
        // Drops what the earlier window sent, so counts such as that of gchat_join speak of the
        // new one.
        account.sent.clear();
        make_window(size);
        // Settled before the chat opens, because opening is the moment the join is sent, or not
        // sent for a guest.
        account.ready(ready);
        // The window is its parent and deletes it. It is made before open_in, which is given the
        // window but not this line.
        chat_line = new friends::GlobalChatLine(window.get());
        chat_line->setup(session, &account);
        chat = GlobalChatUi::open_in(window.get(), nullptr, &account, &clock);
        step(0.3);
    }
    QStringList sends() const
    {
        QStringList out;
        for (const QJsonObject& m : account.sent)
            if (m.value("type") == "gchat_send") out << m.value("text").toString();
        return out;
    }
    // Sends as a player would, with Return in the field. It does not step the clock, so a second
    // line typed straight after the first stays queued.
    void type_and_send(const QString& text)
    {
        auto* field = find<QLineEdit>("GchatField");
        field->setText(text);
        QTest::keyClick(field, Qt::Key_Return);
        settle();
    }
    // Reads the row's properties and not a label, so the comparison sees the nickname and text as
    // they came, markup characters included.
    static QString line_of(QWidget* row)
    {
        QWidget* l = row->findChild<QWidget*>("GchatLine");
        return l->property("nickname").toString() + ": " + l->property("text").toString();
    }
    // The rows shown, as "nick: text", pending ones as "…: text".
    QStringList rows() const
    {
        QStringList out;
        auto* list = find<QWidget>("GchatList");
        // Direct children alone, in the order the list holds them, so widgets inside a row are not
        // counted as rows.
        for (QWidget* w : list->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w->objectName() == "GchatRow")
                out << line_of(w);
            else if (w->objectName() == "GchatPendingRow")
                out << QStringLiteral("…: ") + w->findChild<QLabel*>("GchatPendingText")->text();
        }
        return out;
    }
    // Null when the line is not listed, for instance because it is in another channel or its
    // author is silenced.
    QWidget* row_of(qint64 id) const
    {
        for (QWidget* w : find<QWidget>("GchatList")->findChildren<QWidget*>("GchatRow"))
            if (w->property("message_id").toLongLong() == id) return w;
        return nullptr;
    }
    void tap(qint64 id)
    {
        QWidget* row = row_of(id);
        // A failed assert leaves this helper but not the test that called it, which goes on to its
        // next line.
        ASSERT_TRUE(row);
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(10, 10));
        settle();
    }
    QString tab(const char* id) const
    {
        return find<QPushButton>(QStringLiteral("GchatTab_") + id)->text();
    }

    // Both pointers die with the window, so a copy kept by a test is no good after another make.
    friends::GlobalChatLine* chat_line = nullptr;  // the window's
    GlobalChatUi* chat = nullptr;
};

TEST_F(GlobalChat, AGuestGetsTheNoLinkLineSendsNoJoinAndSeesTheGuestLine)
{
    make(QSize(1920, 1080), false);
    // SetUp did open a chat that was ready, but make emptied the record, so 0 is the guest's own
    // count.
    EXPECT_EQ(account.count("gchat_join"), 0);
    EXPECT_EQ(text_of("GchatStatus"),
              QStringLiteral("Sem conexão com o servidor. Tente de novo em instantes."));
    EXPECT_TRUE(find("GchatGuest")->isVisible());
    EXPECT_FALSE(find("GchatInput")->isVisible());
}

// Follows three lines from the field to their echoes. A pending row appears as soon as a line is
// typed, whether it has gone out or still waits in the queue.
TEST_F(GlobalChat, LinesGoOutOneBySpacedByTheGapAndLeaveThePendingRowsAsTheyComeBack)
{
    EXPECT_EQ(account.count("gchat_join"), 1);
    EXPECT_EQ(text_of("GchatStatus"), QStringLiteral("Entrando no chat…"));
    deliver(history({line(1, "b", "Beto", "oi")}));
    EXPECT_EQ(text_of("GchatOnline"),
              QStringLiteral("3 pessoas no chat agora  ·  toque numa mensagem para ver o perfil"));
    ASSERT_TRUE(find("GchatInput")->isVisible());

    // The spaces at both ends are trimmed before sending, and the echo is matched against the
    // trimmed text.
    type_and_send(QStringLiteral("  um  "));
    EXPECT_EQ(sends(), QStringList{"um"});  // the first goes at once
    step(0.5);
    type_and_send("dois");
    type_and_send("dois");
    EXPECT_EQ(rows(), (QStringList{"Beto: oi", "…: um", "…: dois", "…: dois"}));
    // 0.5 + 0.75 = 1.25 s since the first send, still too soon; the next 0.1 s is what lets the
    // second line go.
    step(0.75);
    EXPECT_EQ(sends().size(), 1);
    step(0.1);  // 1.35 s after the first
    EXPECT_EQ(sends(), (QStringList{"um", "dois"}));
    // The gap starts again with each send: 1.2 s after the second line is too soon, and 1.35 s is
    // enough.
    step(1.2);
    EXPECT_EQ(sends().size(), 2);
    step(0.15);
    EXPECT_EQ(sends(), (QStringList{"um", "dois", "dois"}));

    // One echo of a repeated text clears one row; its channel does not matter.
    deliver(msg(line(2, "eu", "Eu", "dois", "ajuda")));
    deliver(msg(line(3, "eu", "Eu", "um")));
    // The echoed "dois" is not listed because it belongs to ajuda and geral is open, yet it has
    // taken one pending row with it. "um" was found although it was not the latest sent.
    EXPECT_EQ(rows(), (QStringList{"Beto: oi", "Eu: um", "…: dois"}));
    EXPECT_EQ(chat->sent().size(), 1);
    // A server that changed the text leaves the row.
    deliver(msg(line(4, "eu", "Eu", "Dois")));
    // "Dois" and "dois" differ, so the match minds upper and lower case and the remaining line
    // goes on waiting.
    EXPECT_EQ(chat->sent().size(), 1);
}

// A line the server turns down for speed keeps its pending row and goes out again by itself, with
// no status shown.
TEST_F(GlobalChat, ARateLimitAnswerSendsTheLineAgainAfterTheGapWithoutAWord)
{
    deliver(history({}));
    type_and_send("oi");
    step(0.2);
    deliver({{"type", "gchat_error"}, {"code", "rate_limited"}, {"message", "Calma!"}});
    EXPECT_EQ(text_of("GchatStatus"), QString());
    EXPECT_EQ(rows(), QStringList{"…: oi"});
    // This is 1.45 s after the first send, longer than the gap, and still nothing goes. The wait
    // is counted from the refusal at 0.2 s, so 1.25 s is too soon and 1.35 s is enough.
    step(1.25);
    EXPECT_EQ(sends(), QStringList{"oi"});
    step(0.1);
    EXPECT_EQ(sends(), (QStringList{"oi", "oi"}));
    deliver(msg(line(1, "eu", "Eu", "oi")));
    EXPECT_EQ(rows(), QStringList{"Eu: oi"});

    // With nothing sent it is an error like any other; a refusal drops the pending row.
    struct Case {
        QJsonObject error;
        const char* status;
    };
    const Case cases[] = {
        {{{"type", "gchat_error"}, {"code", "rate_limited"}, {"message", "Calma!"}}, "Calma!"},
        {{{"type", "gchat_error"}, {"code", "bad_text"}}, "Não foi possível enviar."},
    };
    // No line is waiting for an echo here, so there is nothing to resend. The server's message is
    // shown when there is one, and the chat's own wording otherwise.
    for (const Case& c : cases) {
        deliver(c.error);
        EXPECT_EQ(text_of("GchatStatus"), QString::fromUtf8(c.status));
    }
    // Lets the gap after the last send run out, so the next line goes at once and the refusal has
    // a sent line to drop.
    step(2);
    type_and_send("feio");
    deliver({{"type", "gchat_error"}, {"code", "bad_text"}, {"message", "Não pode."}});
    EXPECT_EQ(rows(), QStringList{"Eu: oi"});
    EXPECT_TRUE(chat->sent().isEmpty());
}

TEST_F(GlobalChat, AFailedSendDropsTheWholeQueue)
{
    deliver(history({}));
    type_and_send("um");
    type_and_send("dois");
    // Cut after the first line went out and while the second is queued, so it is the paced send at
    // 1.4 s that fails.
    account.link = false;
    step(1.4);
    EXPECT_EQ(text_of("GchatStatus"),
              QStringLiteral("Sem conexão com o servidor. Sua mensagem não foi enviada."));
    EXPECT_TRUE(chat->queued().isEmpty());
    EXPECT_EQ(rows(), QStringList{"…: um"});  // sent before, still waiting for its echo
}

TEST_F(GlobalChat, UnreadMarksTheCapAndChannels)
{
    deliver(
        history({line(1, "b", "Beto", "velho", "ajuda"), line(2, "b", "Beto", "sem canal", "")}));
    // History marks nothing; a line without a known channel is in geral.
    EXPECT_EQ(tab("ajuda"), QStringLiteral("DÚVIDAS E AJUDA"));
    // The line in ajuda is kept but not listed, as geral is the open channel.
    EXPECT_EQ(rows(), QStringList{"Beto: sem canal"});
    deliver(msg(line(3, "c", "Caio", "bora?", "parceiros")));
    deliver(msg(line(4, "c", "Caio", "alguém?", "parceiros")));
    // Two new lines leave a single mark; it says that there is something unread, not how much.
    EXPECT_EQ(tab("parceiros"), QStringLiteral("PROCURANDO PARCEIROS  •"));
    press("GchatTab_parceiros");
    EXPECT_EQ(tab("parceiros"), QStringLiteral("PROCURANDO PARCEIROS"));
    EXPECT_EQ(find<QLineEdit>("GchatField")->placeholderText(),
              QStringLiteral("Ex.: alguém pra uma Rápida 5 min?"));
    EXPECT_EQ(rows(), (QStringList{"Caio: bora?", "Caio: alguém?"}));
    EXPECT_EQ(text_of("GchatStatus"), QString());

    // At most 240 lines of all channels, the oldest dropped.
    for (int i = 0; i < 250; ++i)
        deliver(msg(line(10 + i, "d", "Dani", QString::number(i), "geral")));
    EXPECT_EQ(chat->messages().size(), 240);
    // Four lines were there before the loop, so 254 came in all and 14 had to go: those four and
    // the texts 0 to 9.
    EXPECT_EQ(chat->messages().front().value("text").toString(), "10");
    EXPECT_EQ(tab("geral"), QStringLiteral("GERAL  •"));
    press("GchatTab_geral");
    // The cap is over all channels together, and geral has filled it, so the 240 rows are
    // everything the chat still holds.
    EXPECT_EQ(rows().size(), 240);
    deliver(msg(line(999, "d", "Dani", "mais um")));
    EXPECT_EQ(rows().size(), 240);
    // One more line pushes out "10", so the list starts at "11" and keeps its length.
    EXPECT_EQ(rows().front(), QStringLiteral("Dani: 11"));
    EXPECT_EQ(rows().back(), QStringLiteral("Dani: mais um"));
    press("GchatTab_ajuda");
    // Beto's old line in ajuda was among those dropped, so the channel counts as empty and shows
    // its invitation to write.
    EXPECT_EQ(text_of("GchatStatus"),
              QStringLiteral("Ninguém escreveu aqui ainda. Tem alguma dúvida? Pergunte aqui!"));
}

// Taps open and close a line's actions, then one player is reported, silenced and brought back.
// The third line has an empty nickname, which the texts below show as "Jogador".
TEST_F(GlobalChat, AnotherPlayersLineOpensItsActionsToSilenceAndReport)
{
    deliver(history(
        {line(1, "b", "Beto", "oi"), line(2, "eu", "Eu", "meu"), line(3, "c", "", "sem nome")}));
    tap(2);  // an own line has no actions
    // -1 means that no line is selected.
    EXPECT_EQ(chat->selected(), -1);
    tap(1);
    EXPECT_EQ(chat->selected(), 1);
    ASSERT_TRUE(find("GchatProfile"));
    step(0.2);
    tap(1);  // within 450 ms: ignored
    EXPECT_EQ(chat->selected(), 1);
    // 0.5 s since the tap that opened the actions but 0.3 s since the ignored one. As this tap
    // works, an ignored tap does not restart the 450 ms.
    step(0.3);
    tap(1);
    EXPECT_EQ(chat->selected(), -1);
    step(0.5);

    tap(3);
    press("GchatReport");
    EXPECT_EQ(account.sent.back(), (QJsonObject{{"type", "gchat_report"}, {"id", 3}}));
    deliver({{"type", "gchat_reported"}, {"id", 3}});
    EXPECT_EQ(text_of("GchatStatus"),
              QStringLiteral("Denúncia enviada. Obrigado por ajudar a manter o chat limpo."));
    step(0.5);
    // Opens the actions again to see that the report is remembered: its button is now disabled and
    // reads as done.
    tap(3);
    EXPECT_EQ(find<QPushButton>("GchatReport")->text(), QStringLiteral("DENUNCIADA"));
    EXPECT_FALSE(find<QPushButton>("GchatReport")->isEnabled());
    press("GchatMute");
    EXPECT_EQ(text_of("GchatStatus"),
              QStringLiteral("Você não verá mais as mensagens de Jogador. Para voltar a ver, "
                             "toque em REATIVAR lá em cima."));
    EXPECT_EQ(rows(), (QStringList{"Beto: oi", "Eu: meu"}));
    ASSERT_TRUE(find("GchatMutedBar")->isVisible());
    EXPECT_EQ(find<QPushButton>("GchatUnmute_c")->text(), QStringLiteral("Jogador  ·  REATIVAR"));

    // A silenced player's line is not listed but counts and marks its channel.
    deliver(msg(line(4, "c", "", "escondido", "ajuda")));
    // Three lines from the history and the hidden one. Silencing filters what is listed, not what
    // is stored, so the lines can come back.
    EXPECT_EQ(chat->messages().size(), 4);
    EXPECT_EQ(tab("ajuda"), QStringLiteral("DÚVIDAS E AJUDA  •"));
    press("GchatUnmute_c");
    EXPECT_EQ(text_of("GchatStatus"), QStringLiteral("Você voltou a ver as mensagens de Jogador."));
    EXPECT_FALSE(find("GchatMutedBar")->isVisible());
    // The silenced line in geral is listed again; the one in ajuda belongs to another channel.
    EXPECT_EQ(rows().size(), 3);
}

// Closes the chat with one line sent and one queued. The queue runs on the frame clock, not on the
// chat being visible, so the second line still goes out.
TEST_F(GlobalChat, ClosingLeavesAndTheQueueGoesOnWhileHidden)
{
    deliver(history({}));
    type_and_send("um");
    type_and_send("dois");
    press("ModalBack");
    EXPECT_EQ(account.count("gchat_leave"), 1);
    EXPECT_FALSE(chat->is_open());
    step(1.4);
    EXPECT_EQ(sends(), (QStringList{"um", "dois"}));
    chat->show_chat();
    // One join from SetUp and one from showing the chat again.
    EXPECT_EQ(account.count("gchat_join"), 2);
    EXPECT_EQ(rows(), (QStringList{"…: um", "…: dois"}));
}

// The server's times are UTC and are shown three hours earlier: 12:34 becomes 09:34, and 01:05
// becomes 22:05 of the day before, with no date shown. A fraction and a Z are accepted; a time
// without seconds, or text that is no time, gives an empty string.
TEST_F(GlobalChat, LocalTimesFromTheServersUtc)
{
    struct Case {
        const char* ts;
        const char* shown;
    };
    const Case cases[] = {
        {"2027-01-01T12:34:56", "09:34"},
        {"2027-01-01T01:05:00.123Z", "22:05"},
        {"2027-01-01T12:34", ""},
        {"ontem às três horas", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlobalChatUi::local_time(QString::fromLatin1(c.ts)), QString::fromLatin1(c.shown))
            << c.ts;
}

TEST_F(GlobalChat, TimesStayBrasiliasOnADeviceElsewhere)
{
    // Nine hours ahead of UTC, the device's own zone would give 21:34, so 09:34 shows that the
    // conversion does not follow the device.
    const test::ZoneGuard tokyo("Asia/Tokyo");
    EXPECT_EQ(GlobalChatUi::local_time(QStringLiteral("2027-01-01T12:34:56")), QStringLiteral("09:34"));
}

TEST_F(GlobalChat, OtherPlayersTextsAreShownAsPlainText)
{
    deliver(history({line(1, "b", "<b>Beto</b>", "<img src=x> & <i>oi</i>")}));
    // Goes through every label in the list, so one added to the rows later is checked as well.
    for (QLabel* l : find<QWidget>("GchatList")->findChildren<QLabel*>())
        EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->objectName().toStdString();
    EXPECT_EQ(rows(), QStringList{"<b>Beto</b>: <img src=x> & <i>oi</i>"});
    EXPECT_EQ(find<QLineEdit>("GchatField")->maxLength(), 200);
}

// Takes just the window size from the layout; the phone flag is not passed on, as make has no use
// for it.
class GlobalChatPictures : public GlobalChat,
                           public ::testing::WithParamInterface<social_render::LayoutCase> {
protected:
    void SetUp() override { make(GetParam().window); }
};

// Puts several states in one picture: two lines in geral, a pending row, the open actions of
// Beto's line and an unread mark on parceiros. The ajuda line came with the history and so leaves
// no mark.
TEST_P(GlobalChatPictures, TheChatWithLinesPendingAndActions)
{
    deliver(history({line(1, "b", "Beto", "Alguém pra uma partida rápida agora?", "geral",
                          "2027-01-01T12:00:00"),
                     line(2, "eu", "Eu", "Bora! Me chama.", "geral", "2027-01-01T12:01:00"),
                     line(3, "c", "Caio", "Como faço pra mudar o tabuleiro?", "ajuda",
                          "2027-01-01T12:02:00")}));
    deliver(msg(line(4, "c", "Caio", "Vou jogar XEQUE daqui a pouco, quem vem?", "parceiros",
                     "2027-01-01T12:03:00")));
    type_and_send("Já te chamei");
    step(0.5);
    tap(1);
    EXPECT_TRUE(looks_as_kept(QStringLiteral("global_chat_") + GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Layouts, GlobalChatPictures,
                         ::testing::ValuesIn(social_render::DESK_AND_PHONE),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace home_modals_test
