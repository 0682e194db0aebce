// The support modal: the form's checks in their order, one wait per send, the server's
// answers, the list and its updates, the typing kept across rebuilds, and its pictures.
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "friends/support_desk.h"
#include "home_modals_fixture.h"
#include "social/support_ui.h"

namespace home_modals_test {
namespace {

QJsonObject ticket(const char* id, const char* label, const char* subject, const char* message,
                   const char* status, const char* created, const char* reply = "")
{
    return {{"ticket_id", id},          {"category_label", label}, {"subject", subject},
            {"message", message},       {"status", status},        {"created_at", created},
            {"reply", reply}};
}

QJsonObject list(const QJsonArray& items, bool available = true)
{
    return {{"type", "ticket_list"}, {"available", available}, {"items", items}};
}

class Support : public ModalTest {
protected:
    void SetUp() override { make(QSize(1920, 1080)); }
    void make(QSize size)
    {
        modal = nullptr;
        make_window(size);
        desk = std::make_unique<friends::SupportDesk>(window.get());
        desk->setup(session, &account);
        social::SupportUi::open_in(window.get(), nullptr, &account, &clock);
        modal = find<social::SupportUi>("SupportUI");
        step(0.3);
    }
    void type(const QString& subject, const QString& message)
    {
        find<QLineEdit>("SupportSubject")->setText(subject);
        find<QPlainTextEdit>("SupportMessage")->setPlainText(message);
    }
    QPushButton* send_button() const { return find<QPushButton>("SupportSend"); }
    QStringList cards() const
    {
        QStringList out;
        auto* mine = find<QWidget>("SupportMine");
        // Only direct children are read, so widgets nested inside a card are not taken for cards.
        // Their order is what the tests compare as the list's order; `mid(7)` cuts "Ticket_" and
        // leaves the id.
        for (QWidget* w : mine->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->objectName().startsWith("Ticket_")) out << w->objectName().mid(7);
        return out;
    }
    QString in_card(const char* id, const char* part) const
    {
        auto* card = find<QWidget>(QStringLiteral("Ticket_") + id);
        // The markers tell a missing card and a missing label from a label with empty text, which
        // is the expected result for a time too short to read.
        if (!card) return QStringLiteral("<no card>");
        auto* l = card->findChild<QLabel*>(QString::fromLatin1(part));
        return l ? l->text() : QStringLiteral("<none>");
    }

    std::unique_ptr<friends::SupportDesk> desk;
    social::SupportUi* modal = nullptr;
};

// The kind is checked before the message, so an empty form complains about the kind alone.
// Trimming comes before the length check: "   abcd   " has 10 characters but counts as 4 and is
// refused, while "  abcde  " counts as 5 and is sent.
TEST_F(Support, TheFormChecksInOrderAndSendsTheTrimmedTicketWithItsContext)
{
    ASSERT_TRUE(modal && modal->is_open());
    EXPECT_EQ(account.count("ticket_list"), 1);  // asked at the opening
    struct Case {
        const char* category;  // "" presses none
        const char* message;
        const char* status;
    };
    const Case refused[] = {
        {"", "", "Escolha o TIPO da mensagem."},
        {"", "Uma mensagem boa", "Escolha o TIPO da mensagem."},
        {"duvida", "   abcd   ", "Escreva a sua mensagem (pelo menos 5 letras)."},
        {"duvida", "", "Escreva a sua mensagem (pelo menos 5 letras)."},
    };
    for (const Case& c : refused) {
        // The second "duvida" row presses the chosen kind again and still gets the complaint about
        // the message, so a repeated press must not clear the choice.
        if (*c.category) press(QStringLiteral("SupportCat_") + c.category);
        type("", QString::fromUtf8(c.message));
        press("SupportSend");
        EXPECT_EQ(text_of("SupportStatus"), QString::fromUtf8(c.status)) << c.message;
        EXPECT_EQ(account.count("ticket_send"), 0);
    }
    press("SupportCat_pagamento");
    type("  Cobrança dupla  ", "  abcde  ");
    press("SupportSend");
    ASSERT_EQ(account.count("ticket_send"), 1);
    const QJsonObject sent = account.sent.last();
    EXPECT_EQ(sent.value("category").toString(), "pagamento");
    EXPECT_EQ(sent.value("subject").toString(), "Cobrança dupla");
    EXPECT_EQ(sent.value("message").toString(), "abcde");
    const QJsonObject context = sent.value("context").toObject();
    EXPECT_EQ(context.value("platform").toString(), "linux");
    EXPECT_EQ(context.value("screen").toString(), "suporte");
    // The default is true, so a missing `mobile` key fails the check as well as a true one.
    EXPECT_FALSE(context.value("mobile").toBool(true));
    EXPECT_TRUE(context.contains("version"));
    EXPECT_EQ(text_of("SupportStatus"), "Enviando…");
    EXPECT_FALSE(send_button()->isEnabled());
    // A pending send ignores further presses.
    send_button()->click();
    EXPECT_EQ(account.count("ticket_send"), 1);

    deliver({{"type", "ticket_ok"}});
    EXPECT_EQ(text_of("SupportStatus"), "Mensagem enviada! A resposta aparece em MEUS TICKETS.");
    EXPECT_TRUE(send_button()->isEnabled());
    EXPECT_EQ(find<QLineEdit>("SupportSubject")->text(), "");
    EXPECT_EQ(find<QPlainTextEdit>("SupportMessage")->toPlainText(), "");
    EXPECT_EQ(modal->category(), "");
    // Cleared: a send needs a kind again.
    type("", "Outra mensagem");
    press("SupportSend");
    EXPECT_EQ(text_of("SupportStatus"), "Escolha o TIPO da mensagem.");
}

// Counted from the first send, the refusal comes at 1 s and the second send at 6 s. At 12.5 s the
// first wait would have ended, but the second runs until 18 s, so the modal is still sending; at
// 18.1 s it is over. A wait left running after the refusal would free the button too early.
TEST_F(Support, EachSendWaitsItsOwnTwelveSecondsAndARefusalShowsTheServersWords)
{
    press("SupportCat_problema");
    type("", "A partida travou");
    press("SupportSend");
    step(1.0);
    deliver({{"type", "ticket_error"}, {"message", "Muitas mensagens seguidas."}});
    EXPECT_EQ(text_of("SupportStatus"), "Muitas mensagens seguidas.");
    EXPECT_TRUE(send_button()->isEnabled());
    step(5.0);
    // Kind and message are not entered again: a refusal leaves the form filled, and so does a wait
    // that runs out, which the later presses rely on.
    press("SupportSend");  // six seconds after the first
    EXPECT_FALSE(send_button()->isEnabled());
    step(6.5);  // the first send's twelve seconds are over: the second still waits
    EXPECT_TRUE(modal->sending());
    EXPECT_EQ(text_of("SupportStatus"), "Enviando…");
    step(5.6);
    EXPECT_FALSE(modal->sending());
    EXPECT_TRUE(send_button()->isEnabled());
    EXPECT_EQ(text_of("SupportStatus"), "O servidor não respondeu. Tente de novo em instantes.");
    // A refusal without words, and a lost send: the same wait covers it.
    press("SupportSend");
    deliver({{"type", "ticket_error"}});
    EXPECT_EQ(text_of("SupportStatus"), "Não foi possível enviar.");
    account.link = false;
    press("SupportSend");
    step(12.1);
    EXPECT_EQ(text_of("SupportStatus"), "O servidor não respondeu. Tente de novo em instantes.");
}

TEST_F(Support, TheListTakesUpdatesInPlaceOrFirstAndShowsEachTicketsState)
{
    // `findChild` without a name returns the first label it meets, so the message for an empty
    // list must come before any other label there.
    EXPECT_EQ(find<QWidget>("SupportMine")->findChild<QLabel*>()->text(),
              "Você ainda não mandou nenhuma mensagem. A resposta da equipe aparece aqui.");
    // The bare 7 must be skipped without losing the tickets around it. An empty subject also
    // leaves out the separator in the header. The time is shown three hours behind the stored
    // text, so 01:30 on 1 May reads 22:30 on 30 April.
    deliver(list({ticket("t1", "Problema", "", "Travou", "open", "2024-05-01T01:30:00"),
                  QJsonValue(7),
                  ticket("t2", "Dúvida", "Ligas", "Como subo?", "weird", "2024-05-0")}));
    EXPECT_EQ(cards(), (QStringList{"t1", "t2"}));
    EXPECT_EQ(in_card("t1", "TicketHeader"), "PROBLEMA");
    EXPECT_EQ(in_card("t1", "TicketTime"), "30/04 22:30");
    EXPECT_EQ(in_card("t1", "TicketStatus"), "AGUARDANDO RESPOSTA");
    EXPECT_EQ(in_card("t2", "TicketHeader"), "DÚVIDA  ·  Ligas");
    EXPECT_EQ(in_card("t2", "TicketStatus"), "AGUARDANDO RESPOSTA");  // unknown: open
    EXPECT_EQ(in_card("t2", "TicketTime"), "");                       // too short
    EXPECT_EQ(in_card("t1", "TicketReply"), "<none>");

    // Typing in the form survives a list rebuild.
    press("SupportCat_sugestao");
    type("Assunto", "Texto em andamento");
    // Tickets are matched by id: t1 is already held and keeps its place, t3 is new and goes to the
    // front, so the order becomes t3, t1, t2.
    deliver({{"type", "ticket_update"},
             {"ticket", ticket("t1", "Problema", "", "Travou", "answered", "2024-05-01T01:30:00",
                               "Já corrigimos!")}});
    deliver({{"type", "ticket_update"},
             {"ticket", ticket("t3", "Sugestão", "Temas", "Mais temas", "open",
                               "2027-01-01T12:00:00")}});
    EXPECT_EQ(cards(), (QStringList{"t3", "t1", "t2"}));
    EXPECT_EQ(in_card("t1", "TicketStatus"), "RESPONDIDO");
    EXPECT_EQ(in_card("t1", "TicketReply"), "RESPOSTA DO VELDOR: Já corrigimos!");
    EXPECT_TRUE(find<QWidget>("Ticket_t1")->styleSheet().contains("#7fd68a"));
    EXPECT_TRUE(find<QWidget>("Ticket_t3")->styleSheet().contains("#f4ce7f"));
    EXPECT_EQ(find<QLineEdit>("SupportSubject")->text(), "Assunto");
    EXPECT_EQ(find<QPlainTextEdit>("SupportMessage")->toPlainText(), "Texto em andamento");

    // Support not offered here; other players' text stays plain.
    deliver(list({}, false));
    EXPECT_EQ(find<QWidget>("SupportMine")->findChild<QLabel*>()->text(),
              "O suporte pelo jogo ainda não está ligado neste servidor. Fale com a gente no "
              "Discord.");
    // The texts hold markup on purpose. A label left at Qt's default format would detect rich text
    // and render the tags; as plain text they appear as typed.
    deliver(list({ticket("t9", "<b>x</b>", "", "<i>oi</i>", "closed", "")}));
    for (QLabel* l : find<QWidget>("Ticket_t9")->findChildren<QLabel*>())
        EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->objectName().toStdString();
    EXPECT_EQ(in_card("t9", "TicketStatus"), "FECHADO");
}

TEST_F(Support, TypingAndTheKindSurviveAResizeAndALongPasteIsCut)
{
    press("SupportCat_reclamacao");
    type("Assunto", "Uma mensagem");
    window->resize(500, 900);  // narrow and upright
    step(0.1);
    settle();
    EXPECT_EQ(find<QLineEdit>("SupportSubject")->text(), "Assunto");
    EXPECT_EQ(find<QPlainTextEdit>("SupportMessage")->toPlainText(), "Uma mensagem");
    EXPECT_EQ(modal->category(), "reclamacao");
    // A spare button styled as chosen gives the expected sheet, so the check follows the modal's
    // own style and needs no fixed text.
    QPushButton on;
    modal->style_button(&on, true);
    EXPECT_EQ(find<QPushButton>("SupportCat_reclamacao")->styleSheet(), on.styleSheet());
    // 2500 letters go in and 2000 stay: a text that is too long is shortened, not refused.
    find<QPlainTextEdit>("SupportMessage")->setPlainText(QString(2500, u'x'));
    EXPECT_EQ(find<QPlainTextEdit>("SupportMessage")->toPlainText().size(), 2000);
    // The five kinds share one size that fits each label.
    const int size = find<QPushButton>("SupportCat_reclamacao")->font().pixelSize();
    for (const char* id : {"sugestao", "duvida", "problema", "pagamento"})
        EXPECT_EQ(find<QPushButton>(QStringLiteral("SupportCat_") + id)->font().pixelSize(), size);
}

// The fixture has already opened the modal, which sent one `ticket_list`. The record is cleared
// and the modal closed and shown again, so the count covers only the opening without a profile.
TEST_F(Support, WithoutAProfileThereIsNoFormAndNoRequest)
{
    account.profile = false;
    account.sent.clear();
    modal->close();
    modal->show_support();
    settle();
    EXPECT_EQ(account.count("ticket_list"), 0);
    EXPECT_EQ(find<QWidget>("SupportSend"), nullptr);
    EXPECT_EQ(find<QWidget>("SupportMine")->findChild<QLabel*>()->text(),
              "As suas mensagens e as respostas aparecem aqui.");
}

// The signal `changed` can come without a change of account, so who is signed in has to be
// compared before tickets are dropped. The second signal brings the same account and keeps the one
// ticket; the third brings another and must empty both the desk and the cards on screen.
TEST_F(Support, AnotherAccountsSignInDropsTheTicketsHeld)
{
    account.ready(true, QStringLiteral("ana"));
    emit account.changed();
    deliver(list({ticket("t1", "Problema", "", "Travou", "open", "2027-01-01T12:00:00")}));
    EXPECT_EQ(cards(), QStringList{"t1"});
    // The same account again keeps them; another one never sees them.
    emit account.changed();
    EXPECT_EQ(desk->items().size(), 1);
    account.ready(true, QStringLiteral("bia"));
    emit account.changed();
    settle();
    EXPECT_TRUE(desk->items().isEmpty());
    EXPECT_EQ(cards(), QStringList{});
}

class SupportRender : public Support,
                      public ::testing::WithParamInterface<social_render::LayoutCase> {
protected:
    // Replaces the parent's `SetUp` without calling it, so the window is made once, at the size of
    // the layout.
    void SetUp() override { make(GetParam().window); }
};

TEST_P(SupportRender, TheFormAndTheTicketsLookAsKept)
{
    // One ticket has a subject and a reply, the other has neither, so both shapes of card are in
    // the picture. The timestamps are fixed to keep it the same from run to run.
    deliver(list({ticket("t1", "Problema", "A partida travou no fim",
                         "O relógio parou no último lance e a partida não terminou.", "answered",
                         "2027-01-01T12:00:00", "Obrigado! Corrigimos na versão 1.1."),
                  ticket("t2", "Sugestão", "", "Mais temas de tabuleiro, por favor.", "open",
                         "2026-12-30T09:15:00")}));
    press("SupportCat_duvida");
    type("Ligas", "Como funciona a subida de liga?");
    // The layout's name is part of the picture's name, so each layout is compared with its own
    // picture.
    EXPECT_TRUE(looks_as_kept(QStringLiteral("support_%1").arg(GetParam().name)));
}

// The layout names become part of the test names, so googletest needs them unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, SupportRender,
                         ::testing::ValuesIn(social_render::DESK_AND_PHONE),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace home_modals_test
