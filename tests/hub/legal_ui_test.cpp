// The terms, the privacy policy and the deletion of the account: the texts, the tabs, the
// confirmation rule, the answers, the request that never gets one; then deletion end to end
// through the real stand-in, with the link dropped in the middle of one request.
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <optional>

#include "account/account_service.h"
#include "hub/legal_text.h"
#include "hub/legal_ui.h"
#include "hub_fixture.h"
#include "hub/settings_page.h"
#include "window_tap.h"
#include "standin/standin_server.h"
#include "standin_account.h"
#include "real_time_frames.h"

namespace hub::testing {
namespace {

// Stands in for the account service: it keeps every message it is asked to send and answers
// nothing by itself, so a request stays pending until the test calls answer() or the page's own
// wait runs out. receive() and link_lost() are inherited, so answers go through the base class.
class FakeAccount : public account::AccountService {
public:
    // One flag drives has_profile(), signed_in() and nickname() together; clearing it makes a
    // guest with an empty nickname.
    bool profile = true;
    // What send_server() returns. False plays a hand-over that failed, but the message is still
    // added to sent.
    bool link = true;
    QString nick = QStringLiteral("Dama_Negra");
    QList<QJsonObject> sent;

    bool has_profile() const override { return profile; }
    bool signed_in() const override { return profile; }
    QString nickname() const override { return profile ? nick : QString(); }
    bool send_server(const QJsonObject& msg) override
    {
        sent.append(msg);
        return link;
    }
    // The type "link_lost" is only a marker for calling link_lost(); every other message, one
    // without a type included, goes to receive().
    void answer(const QJsonObject& msg)
    {
        if (msg.value("type").toString() == "link_lost")
            link_lost();
        else
            receive(msg);
    }
};

class LegalTest : public HubTest {
protected:
    // The base SetUp() has to come first, as hub is used right after it, and the account is bound
    // before the page opens on it. A failed ASSERT_ in SetUp() keeps the test body from running
    // with a null legal.
    void SetUp() override
    {
        HubTest::SetUp();
        bind_account(&account);
        hub->open_legal();
        legal = hub->legal_ui();
        ASSERT_NE(legal, nullptr);
    }
    void TearDown() override { HubTest::TearDown(); }
    // Bound by address. gtest runs TearDown() before it destroys the fixture, so the account is
    // still alive while HubTest takes its side down.
    FakeAccount account;
    // Borrowed from the hub; nothing here deletes it.
    LegalUi* legal = nullptr;
};

TEST(LegalTexts, BothTextsCarryTheirSectionsTheUpdateLineAndTheContact)
{
    const QString address = QString::fromUtf8(LegalText::CONTATO);
    for (const QString& text :
         {LegalText::termos_for(address), LegalText::privacidade_for(address)}) {
        EXPECT_TRUE(text.contains(QStringLiteral("Última atualização: 24 de outubro de 2026 · versão 3")));
        // The line break before the number and the dot after it pin the match to a heading: for i
        // = 1 the search is "\n1. ", which "\n10. " does not satisfy.
        for (int i = 1; i <= 10; ++i)
            EXPECT_TRUE(text.contains(QStringLiteral("\n%1. ").arg(i))) << i;
        EXPECT_TRUE(text.contains(QStringLiteral("TERMOS E PRIVACIDADE > EXCLUIR CONTA")));
        EXPECT_TRUE(text.contains(QStringLiteral("10. CONTATO\nE-mail: ")));
        // A percent sign left over would be a placeholder nobody filled, so neither text may use
        // one in its wording.
        EXPECT_FALSE(text.contains(QStringLiteral("%")));
    }
    EXPECT_TRUE(LegalText::termos_for(address).startsWith(QStringLiteral("TERMOS DE USO — VELDOR RIVORU\n")));
    EXPECT_TRUE(LegalText::privacidade_for(address).startsWith(QStringLiteral("POLÍTICA DE PRIVACIDADE — VELDOR RIVORU\n")));
    EXPECT_TRUE(LegalText::privacidade_for(address).contains(QStringLiteral("Lei 13.709/2018")));
    // Without an address both texts point to the in-game channels.
    const QString none = QStringLiteral(
        "(canal de contato em breve — use o CHAT GLOBAL ou fale com a equipe VELDOR)");
    EXPECT_EQ(LegalText::contato(QString()), none);
    EXPECT_TRUE(LegalText::termos(LegalText::contato(QString())).endsWith(none));
    EXPECT_TRUE(LegalText::privacidade(LegalText::contato(QString())).endsWith(none));
    // A contact holding a placeholder is not expanded again.
    EXPECT_TRUE(LegalText::termos(QStringLiteral("%1 %2")).endsWith(QStringLiteral("%1 %2")));
}

// The contact address is the product's setting: the settings page's legal plate opens texts
// that name it, today's address by default, and the placeholder line when it is empty.
TEST_F(HubTest, TheLegalTextsNameTheContactOfTheSettings)
{
    const QString none = QStringLiteral(
        "10. CONTATO\n(canal de contato em breve — use o CHAT GLOBAL ou fale com a equipe VELDOR)");
    struct Case {
        const char* what;
        // An optional keeps "not touched" apart from "set to an empty string", which are two
        // different cases below.
        std::optional<QString> setting;  // none: left at its default
        QString contact_section;
    };
    // The default case has to stay first: the contact is written into hub->product and is not put
    // back between rounds.
    const Case cases[] = {
        {"default", std::nullopt,
         QStringLiteral("10. CONTATO\nE-mail: ") + QString::fromUtf8(LegalText::CONTATO) + "\n"},
        {"set", QStringLiteral("ajuda@exemplo.com.br"),
         QStringLiteral("10. CONTATO\nE-mail: ajuda@exemplo.com.br\n")},
        {"empty", QString(), none},
    };
    hub->show_page(QStringLiteral("settings"));
    step(0.3);
    for (const Case& c : cases) {
        // Set before the tap, so that the page opens on the new contact.
        if (c.setting) hub->product.contact = *c.setting;
        tap(window.get(), hub->settings_page()->plate(3));
        LegalUi* legal = hub->legal_ui();
        ASSERT_NE(legal, nullptr);
        ASSERT_TRUE(legal->is_open()) << c.what;
        for (const char* tab : {"termos", "privacidade"}) {
            tap(window.get(), legal->tab_button(QString::fromLatin1(tab)));
            const QString text = legal->shown_text();
            // The contact is the last section, so a failure prints just the last 300 characters.
            EXPECT_TRUE(text.contains(c.contact_section)) << c.what << " " << tab << "\n"
                                                          << text.right(300).toStdString();
            // The configured address must replace the built-in one, not stand beside it. The
            // default case is left out because there the built-in address is the expected one.
            if (c.setting && !c.setting->isEmpty()) {
                EXPECT_FALSE(text.contains(QString::fromUtf8(LegalText::CONTATO))) << c.what;
            }
        }
        // Without this the next round's is_open() check would pass on the opening left from this
        // round.
        legal->close();
    }
}

TEST_F(LegalTest, TabsShowTheirTextAndAnUnknownTabShowsThePrivacyPolicyUnmarked)
{
    EXPECT_TRUE(legal->is_open());
    EXPECT_EQ(legal->title_label()->text(), "TERMOS E PRIVACIDADE");
    // starts is read only when text is true. An empty marked equals none of the three ids, so all
    // three tabs are then expected unmarked.
    const struct {
        const char* tab;
        bool text;
        const char* starts;
        const char* marked;
    } cases[] = {
        {"termos", true, "TERMOS DE USO", "termos"},
        {"privacidade", true, "POLÍTICA DE PRIVACIDADE", "privacidade"},
        {"excluir", false, "", "excluir"},
        {"qualquer", true, "POLÍTICA DE PRIVACIDADE", ""},
    };
    // One page goes through all the cases in turn, so each also checks that the mark and the view
    // of the tab before it are gone.
    for (const auto& c : cases) {
        legal->show_legal(QString::fromLatin1(c.tab));
        SCOPED_TRACE(c.tab);
        EXPECT_EQ(legal->text_view_shown(), c.text);
        EXPECT_EQ(legal->delete_box_shown(), !c.text);
        if (c.text) {
            EXPECT_TRUE(legal->shown_text().startsWith(QString::fromUtf8(c.starts)));
        }
        for (const char* id : {"termos", "privacidade", "excluir"}) {
            QPushButton* b = legal->tab_button(QString::fromLatin1(id));
            ASSERT_NE(b, nullptr);
            // QLatin1String compares the characters, where two bare const char* would compare
            // addresses. A property that was never set reads as false, so the marked tab is the
            // one that proves the property exists.
            EXPECT_EQ(b->property("current").toBool(), QLatin1String(id) == QLatin1String(c.marked))
                << id;
        }
    }
}

TEST_F(LegalTest, TheButtonWaitsForTheNicknameInAnyCaseAndSpacing)
{
    legal->set_tab("excluir");
    EXPECT_TRUE(legal->info_text().startsWith(QStringLiteral("Excluir a conta é PERMANENTE.")));
    EXPECT_TRUE(legal->info_text().endsWith(QStringLiteral("digite o seu nome de jogador: Dama_Negra")));
    // Outer spaces and case are forgiven, nothing else: "  DAMA_NEGRA  " passes, while "Dama" is
    // only a part, "Dama_Negra2" has one character too many and "Dama Negra" has a space for the
    // underscore.
    const struct {
        const char* typed;
        bool enabled;
    } cases[] = {{"", false},           {"Dama", false},          {"Dama_Negra", true},
                 {"dama_negra", true},  {"  DAMA_NEGRA  ", true}, {"Dama_Negra2", false},
                 {"Dama Negra", false}};
    for (const auto& c : cases) {
        // setText() emits textChanged but not textEdited, so the button has to follow the former.
        legal->name_input()->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(legal->delete_button()->isEnabled(), c.enabled) << c.typed;
    }
    // Sent trimmed, in the case the player typed.
    legal->name_input()->setText(QStringLiteral("  dAMA_nEGRA "));
    // click() does nothing on a disabled button, so the one message counted next also shows that
    // the button was enabled.
    legal->delete_button()->click();
    ASSERT_EQ(account.sent.size(), 1);
    EXPECT_EQ(account.sent.first().value("type").toString(), "acct_delete");
    EXPECT_EQ(account.sent.first().value("confirm").toString(), "dAMA_nEGRA");
    EXPECT_TRUE(legal->deleting());
    EXPECT_EQ(legal->status_text(), "Excluindo a conta…");
    // The typed name still matches; it is the pending request that holds the button down, which
    // prevents a second send.
    EXPECT_FALSE(legal->delete_button()->isEnabled());
    // Reopening keeps the pending request.
    legal->close();
    legal->show_legal("excluir");
    EXPECT_TRUE(legal->deleting());
    EXPECT_FALSE(legal->delete_button()->isEnabled());
}

TEST_F(LegalTest, AGuestSeesOnlyTheLineAskingToSignIn)
{
    // The page was opened in SetUp() with a profile, so set_tab() has to look at the account
    // again.
    account.profile = false;
    legal->set_tab("excluir");
    EXPECT_EQ(legal->info_text(), "Para excluir uma conta, entre nela primeiro (convidados não "
                                  "têm conta para excluir).");
    // isHidden() asks whether the widget itself was hidden, whatever the state of its parents;
    // !isVisible() would also be true under a hidden parent.
    EXPECT_TRUE(legal->name_input()->isHidden());
    EXPECT_TRUE(legal->delete_button()->isHidden());
}

TEST_F(LegalTest, EveryEndOfARequestClearsItAndTellsWhy)
{
    const QString no_link = QStringLiteral("Sem conexão com o servidor. Tente de novo em instantes.");
    // The cases share one page, so anything a request leaves behind shows up in the next round.
    // "deleted" is the one that closes the page, and show_legal() at the top of each round opens
    // it again.
    const struct {
        const char* name;
        std::function<void(FakeAccount&)> end;
        // Empty has two readings, told apart by still_open: the no-connection line when the page
        // stays open, a blank line when it closes.
        const char* status;
        bool still_open;
    } cases[] = {
        {"refused", [](FakeAccount& a) { a.answer({{"type", "acct_delete_error"}, {"message", "Nome não confere."}}); },
         "Nome não confere.", true},
        {"refused without a word", [](FakeAccount& a) { a.answer({{"type", "acct_delete_error"}}); },
         "Não foi possível excluir a conta.", true},
        {"link lost", [](FakeAccount& a) { a.answer({{"type", "link_lost"}}); }, "", true},
        {"deleted", [](FakeAccount& a) { a.answer({{"type", "acct_deleted"}, {"message", "Conta excluída."}}); },
         "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        legal->show_legal("excluir");
        legal->name_input()->setText(QStringLiteral("Dama_Negra"));
        legal->delete_button()->click();
        // Without a pending request the ending below would have nothing to clear and its checks
        // would prove little.
        ASSERT_TRUE(legal->deleting());
        c.end(account);
        EXPECT_FALSE(legal->deleting());
        EXPECT_EQ(legal->status_text(), *c.status ? QString::fromUtf8(c.status)
                                        : (c.still_open ? no_link : QString()));
        EXPECT_EQ(legal->is_open(), c.still_open);
        // While the page stays open the name is still typed, so the player can try again at once;
        // after a deletion the field is emptied.
        if (c.still_open) EXPECT_TRUE(legal->delete_button()->isEnabled());
        else EXPECT_TRUE(legal->name_input()->text().isEmpty());
    }
    // A hand-over that fails never starts the wait.
    account.link = false;
    legal->show_legal("excluir");
    legal->name_input()->setText(QStringLiteral("Dama_Negra"));
    // send_server() returns false here, so the page shows the no-connection line at once instead
    // of waiting for an answer.
    legal->delete_button()->click();
    EXPECT_FALSE(legal->deleting());
    EXPECT_EQ(legal->status_text(), no_link);
}

TEST_F(LegalTest, ARequestWithoutAnAnswerGivesUpAfterItsWait)
{
    // Shortened before the click, as the wait belongs to the request that the click starts.
    legal->set_delete_wait_ms(30);
    legal->show_legal("excluir");
    legal->name_input()->setText(QStringLiteral("Dama_Negra"));
    legal->delete_button()->click();
    ASSERT_TRUE(legal->deleting());
    // qWaitFor() keeps the event loop running and returns as soon as the request is given up; the
    // 5000 ms are only a ceiling.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !legal->deleting(); }, 5000));
    EXPECT_TRUE(legal->status_text().startsWith(QStringLiteral("O servidor não respondeu")));
    EXPECT_TRUE(legal->delete_button()->isEnabled());
    // A late answer after giving up changes nothing but the line.
    account.answer({{"type", "acct_delete_error"}, {"message", "Tarde."}});
    EXPECT_FALSE(legal->deleting());
}

// Deletion through the real stand-in.
class LegalStandinTest : public HubTest {
protected:
    // The order follows the dependencies: the account's options are read from the running server,
    // and the hub is bound to an account that is already set up.
    void SetUp() override
    {
        HubTest::SetUp();
        QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
        start_server();
        account = std::make_unique<account::AccountService>();
        account->setup(test_support::standin_account_options(*server), &clock);
        bind_account(account.get());
    }
    // Taken down from the user to the used: the hub's side first, then the account it was bound
    // to, then the server that account talks to.
    void TearDown() override
    {
        HubTest::TearDown();
        account.reset();
        server.reset();
    }
    // Also called in the middle of a test to bring the server back on the same server_dir. The
    // assignment builds the new server before it drops an old one, so reset server first if one is
    // still running.
    void start_server()
    {
        server = std::make_unique<standin::StandinServer>(
            test_support::quick_standin_config(server_dir.path()));
        const auto started = server->start();
        ASSERT_TRUE(started) << started.error();
    }
    // Steps the fixture's clock frame by frame until done() holds. The limit makes an answer that
    // never comes end in false instead of a hang.
    bool frames_until(const std::function<bool()>& done, int max = 1500)
    {
        return test_support::stepped_frames_until(clock, done, max);
    }
    void sign_up(const QString& email, const QString& nick)
    {
        account->sign_up(email, QStringLiteral("segredo123"), nick);
        ASSERT_TRUE(frames_until([&] { return account->signed_in(); }));
        // Being signed in and having a profile are two states. The nickname is sent again only if
        // the sign-up did not already lead to a profile.
        if (!account->has_profile() && account->needs_nickname()) account->create_profile(nick);
        ASSERT_TRUE(frames_until([&] { return account->has_profile(); }));
    }
    // Declared before the server, so it is destroyed after it and the directory outlives its user.
    QTemporaryDir server_dir;
    std::unique_ptr<standin::StandinServer> server;
    std::unique_ptr<account::AccountService> account;
};

TEST_F(LegalStandinTest, AConfirmedDeletionRemovesTheAccountAndTheGameGoesOnAsAGuest)
{
    sign_up(QStringLiteral("some@veldor.com"), QStringLiteral("Rei_Branco"));
    // Attached after the sign-up, so notices from that step are not in the list.
    QSignalSpy notices(account.get(), &account::AccountService::notice);
    hub->open_legal("excluir");
    LegalUi* legal = hub->legal_ui();
    // The server checks the name again: one that differs is refused even past the button.
    account->delete_account(QStringLiteral("Rei_Preto"));
    ASSERT_TRUE(frames_until([&] { return legal->status_text().contains(QStringLiteral("não confere")); }));
    EXPECT_TRUE(account->has_profile());
    // Registered as Rei_Branco: the page trims the spaces but sends the case as typed, so the
    // server has to accept the lower case too.
    legal->name_input()->setText(QStringLiteral(" rei_branco "));
    legal->delete_button()->click();
    ASSERT_TRUE(frames_until([&] { return !legal->deleting(); }));
    EXPECT_FALSE(legal->is_open());
    EXPECT_FALSE(account->has_profile());
    EXPECT_FALSE(account->signed_in());
    ASSERT_FALSE(notices.isEmpty());
    EXPECT_EQ(notices.last().at(0).toString(),
              "Conta excluída. Você pode continuar jogando como convidado.");
    // The old sign-in is gone for good.
    account->sign_in(QStringLiteral("some@veldor.com"), QStringLiteral("segredo123"));
    // The result is dropped on purpose: when all is well the sign-in never succeeds and all 300
    // frames run out, hence the lower limit.
    frames_until([&] { return account->signed_in(); }, 300);
    EXPECT_FALSE(account->signed_in());
}

TEST_F(LegalStandinTest, ALinkThatDropsMidRequestFreesTheButtonAndKeepsTheAccount)
{
    sign_up(QStringLiteral("drop@veldor.com"), QStringLiteral("Bispo_Azul"));
    hub->open_legal("excluir");
    LegalUi* legal = hub->legal_ui();
    legal->name_input()->setText(QStringLiteral("Bispo_Azul"));
    legal->delete_button()->click();
    ASSERT_TRUE(legal->deleting());
    // The server goes away before it reads the request.
    server.reset();
    // No server is left to answer, so the request can end only on the client's side; the line
    // checked next tells the lost link from a wait that ran out.
    ASSERT_TRUE(frames_until([&] { return !legal->deleting(); }));
    EXPECT_EQ(legal->status_text(), "Sem conexão com o servidor. Tente de novo em instantes.");
    EXPECT_TRUE(legal->is_open());
    // Back on the same data, the account is still there.
    start_server();
    // A fresh service rather than the fixture's, so that the profile and nickname come from the
    // server's data and not from what the first one remembers.
    auto again = std::make_unique<account::AccountService>();
    again->setup(test_support::standin_account_options(*server), &clock);
    again->sign_in(QStringLiteral("drop@veldor.com"), QStringLiteral("segredo123"));
    EXPECT_TRUE(frames_until([&] { return again->has_profile(); }));
    EXPECT_EQ(again->nickname(), "Bispo_Azul");
}

}  // namespace
}  // namespace hub::testing
