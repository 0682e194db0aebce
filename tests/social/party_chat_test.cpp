// The table chat on its own: where its button, panel and reactions go at the window sizes the
// tables use, its channels by table, what it does with the server's messages, what it sends
// as the player types and clicks, the practice table's bots, and its pictures.
#include "social/party_chat.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <cmath>

#include "account/account_service.h"
#include "economy/crown_store_catalog.h"
#include "kept_picture.h"
#include "render_dump.h"
#include "social/chat_bubble.h"
#include "social/chat_input.h"
#include "social/emote_banner.h"
#include "social/party_chat_placement.h"

namespace {

using social::PartyChat;
using P = social::PartyChatPlacement;

// ---------------------------------------------------------------- placement tables

TEST(PartyChatPlacementTable, ScaleAndUprightScreens)
{
    struct Case {
        QSizeF screen;
        double scale;
        bool portrait;
    } cases[] = {
        {{1920, 1080}, 1.15, false}, {{800, 600}, 0.8, false},    {{1280, 720}, 1.0, false},
        {{1600, 720}, 1.0, false},   {{390, 844}, 0.8, true},     {{1000, 1150}, 0.8, false},
        {{1000, 1151}, 0.8, true},   {{2560, 1440}, 1.15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.width());
        EXPECT_DOUBLE_EQ(P::scale(c.screen), c.scale);
        EXPECT_EQ(P::portrait(c.screen), c.portrait);
    }
}

TEST(PartyChatPlacementTable, ButtonPanelAndDock)
{
    // Floating: 10 from the right edge, at 0.46 (0.3 upright) of the height.
    EXPECT_EQ(P::floating_button({1280, 720}, {116, 42}), QRectF(1154, 331, 116, 42));
    EXPECT_EQ(P::floating_button({390, 844}, {92.8, 33.6}), QRectF(287, 253, 92.8, 33.6));
    // The panel 12 from the right and 8 under the button, pulled up to stay on screen.
    EXPECT_EQ(P::panel({1280, 720}, {360, 470}, {1154, 331, 116, 42}), QRectF(908, 242, 360, 470));
    EXPECT_EQ(P::panel({390, 844}, {288, 376}, {287, 253, 92.8, 33.6}), QRectF(90, 294, 288, 376));
    EXPECT_EQ(P::panel({1280, 720}, {360, 470}, {0, 0, 100, 0}), QRectF(908, 8, 360, 470));
    // Wider than the screen: the left edge stays at 8, the top too.
    EXPECT_EQ(P::panel({300, 400}, {360, 470}, {190, 120, 100, 40}), QRectF(8, 8, 360, 470));
    // A button low on the screen, with room above: the panel opens above it, off the button.
    EXPECT_EQ(P::panel({390, 844}, {288, 376}, {200, 790, 180, 44}), QRectF(90, 406, 288, 376));
    // Beside a dock in a column of the table's controls: left of the column, at the dock's top,
    // kept on screen.
    EXPECT_EQ(P::panel_beside({1920, 1080}, {414, 540}, {1592, 330, 250, 64}),
              QRectF(1080, 330, 414, 540));
    EXPECT_EQ(P::panel_beside({1280, 720}, {360, 470}, {1061, 400, 167, 43}),
              QRectF(632, 242, 360, 470));
    EXPECT_EQ(P::panel_beside({400, 720}, {360, 470}, {100, 20, 100, 40}), QRectF(8, 20, 360, 470));
    // The docked font: 0.42 of the height, 14-26.
    struct Dock {
        double h;
        int px;
    } docks[] = {{40, 17}, {20, 14}, {80, 26}, {50, 21}};
    for (const Dock& d : docks) EXPECT_EQ(P::dock_font_px({0, 0, 100, d.h}), d.px) << d.h;
}

TEST(PartyChatPlacementTable, BannersAtTheSeatsClearOfTheButtonAndPanel)
{
    const QSizeF desk(1280, 720), phone(390, 844);
    const QRectF button(1154, 331, 116, 42), panel(900, 10, 360, 470);
    struct Case {
        const char* name;
        QSizeF screen;
        int seat;
        QRectF seat_rect;
        QRectF button;
        QRectF panel;
        double height;
        QPointF at;
    } cases[] = {
        // Inside the bottom of a large seat, as high as a banner goes.
        {"inside the seat", desk, 1, {100, 500, 280, 140}, {}, {}, 70, {132, 566}},
        // Under the floating button: moved above it.
        {"under the button", desk, 2, {1100, 300, 180, 100}, button, {}, 55, {1105, 268}},
        // Under the panel with no room above it: below it.
        {"under the panel", desk, 1, {1000, 100, 200, 100}, {}, panel, 55, {1015, 488}},
        // No seat rectangle: the 80 square in the middle, low for the player, high for others.
        {"player without a seat", desk, 0, {}, {}, {}, 44, {572, 478}},
        {"other without a seat", desk, 3, {}, {}, {}, 44, {572, 118}},
        // Upright: the player's banner goes above its seat.
        {"player upright", phone, 0, {}, {}, {}, 44, {127, 473}},
        // A narrow seat lowers the banner to its width, not under 44.
        {"narrow seat", desk, 1, {100, 100, 160, 200}, {}, {}, 52, {100, 244}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF anchor = P::anchor(c.seat, c.seat_rect, c.screen);
        const double h = P::banner_height(anchor, c.screen);
        EXPECT_NEAR(h, c.height, 0.01);
        EXPECT_EQ(
            P::banner_pos(anchor, c.seat, {h * P::BANNER_ASPECT, h}, c.screen, c.button, c.panel),
            c.at);
    }
    // Bubbles: below the seat, above it for the player upright, on screen.
    EXPECT_EQ(P::bubble_pos({100, 100, 120, 80}, 2, {200, 60}, phone), QPointF(60, 186));
    EXPECT_EQ(P::bubble_pos({100, 700, 120, 80}, 0, {200, 60}, phone), QPointF(60, 634));
    EXPECT_EQ(P::bubble_pos({300, 800, 120, 80}, 1, {200, 60}, phone), QPointF(184, 778));
    EXPECT_EQ(P::bubble_pos({100, 500, 120, 80}, 0, {200, 60}, desk), QPointF(60, 586));
    EXPECT_DOUBLE_EQ(P::bubble_max_width(phone), 0.7 * 390);
    EXPECT_DOUBLE_EQ(P::bubble_max_width(desk), 360);
}

// ---------------------------------------------------------------- the chat itself

class FakeAccount : public account::AccountService {
public:
    bool link_open = true;
    QList<QJsonObject> sent;
    bool send_server(const QJsonObject& msg) override
    {
        if (!link_open) return false;
        sent.append(msg);
        return true;
    }
};

// Four seats drawn as boxes, so the pictures show where the reactions sit.
class Table : public QWidget {
public:
    QRect seat(int s) const
    {
        const int w = width(), h = height();
        switch (s) {
            case 0:
                return {w * 30 / 100, h * 78 / 100, w * 40 / 100, h * 18 / 100};
            case 1:
                return {w * 2 / 100, h * 38 / 100, w * 22 / 100, h * 18 / 100};
            case 2:
                return {w * 35 / 100, h * 4 / 100, w * 30 / 100, h * 18 / 100};
            default:
                return {w * 76 / 100, h * 38 / 100, w * 22 / 100, h * 18 / 100};
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x1d3b2a));
        p.setPen(QPen(QColor(0xc9a45a), 2));
        for (int s = 0; s < 4; ++s) p.fillRect(seat(s), QColor(0x2e5a40)), p.drawRect(seat(s));
    }
};

const QStringList NAMES{"Ana", "Bia", "Caio", "Duda"};

class PartyChatTest : public ::testing::Test {
protected:
    Table stage;
    FakeAccount account;
    PartyChat* chat = nullptr;
    bool phone = false;
    bool emotes = true;

    void SetUp() override { make({1280, 720}); }
    void make(QSize size)
    {
        stage.resize(size);
        chat = new PartyChat(&stage);
        chat->setup(&account);
        chat->phone = [this] { return phone; };
        chat->emotes_on = [this] { return emotes; };
        chat->seat_rect = [this](int s) { return stage.seat(s); };
        chat->seed(20270101);
        stage.show();
    }
    static QJsonObject line(int seat, const QString& text, const QString& room = "xq1",
                            const QString& to = "all", const QString& emote = {},
                            const QString& nickname = {})
    {
        QJsonObject m{{"type", "party_chat_msg"},
                      {"from_seat", seat},
                      {"nickname", nickname.isEmpty() ? NAMES[seat] : nickname},
                      {"text", text}};
        if (!room.isNull()) m.insert("room_id", room);
        if (!to.isEmpty()) m.insert("to", to);
        if (!emote.isEmpty()) m.insert("emote", emote);
        return m;
    }
    void type_and_enter(const QString& text)
    {
        chat->input->setFocus();
        QTest::keyClicks(chat->input, text);
        QTest::keyClick(chat->input, Qt::Key_Return);
    }
    QJsonObject last_sent() const
    {
        return account.sent.isEmpty() ? QJsonObject() : account.sent.last();
    }
    QWidget* reaction(const QString& name) const
    {
        return chat->reactions() ? chat->reactions()->findChild<QWidget*>(name) : nullptr;
    }
};

TEST_F(PartyChatTest, ChannelsByTable)
{
    struct Case {
        const char* name;
        const char* game;
        bool online;
        const char* chosen;
        bool row;
        const char* sent_to;  // null: a local post, which carries no channel
        const char* placeholder;
    } cases[] = {
        {"XEQUE online, ally asked", "xeque", true, "ally", false, "all", "Mensagem para todos…"},
        {"MARCHA online, ally", "marcha", true, "ally", true, "ally", "Mensagem só para o aliado…"},
        {"MARCHA online, all", "marcha", true, "all", true, "all", "Mensagem para todos…"},
        {"MARCHA offline, ally asked", "marcha", false, "ally", false, nullptr,
         "Mensagem para todos…"},
        {"XEQUE offline", "xeque", false, "ally", false, nullptr, "Mensagem para todos…"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chat->unbind();
        account.sent.clear();
        if (c.online) {
            chat->bind("r_" + QString::fromLatin1(c.game), c.game, NAMES);
            EXPECT_EQ(last_sent(),
                      (QJsonObject{{"type", "party_chat_sync"}, {"room_id", chat->room_id}}));
        } else {
            chat->bind_local(c.game, NAMES);
            EXPECT_TRUE(account.sent.isEmpty());
        }
        chat->set_open(true);
        if (QLatin1String(c.chosen) == QLatin1String("ally") && c.row)
            chat->to_ally_button->click();
        else
            chat->set_to(c.chosen);
        EXPECT_EQ(chat->channel_row->isVisible(), c.row);
        EXPECT_EQ(chat->input->placeholderText(), QString::fromUtf8(c.placeholder));
        type_and_enter("oi mesa");
        EXPECT_TRUE(chat->input->text().isEmpty());
        if (c.sent_to) {
            EXPECT_EQ(last_sent(), (QJsonObject{{"type", "party_chat"},
                                                {"room_id", chat->room_id},
                                                {"text", "oi mesa"},
                                                {"to", c.sent_to}}));
            EXPECT_TRUE(chat->lines().isEmpty());  // only the server's echo adds the line
        } else {
            EXPECT_TRUE(account.sent.isEmpty());
            ASSERT_EQ(chat->messages.size(), 1);
            EXPECT_FALSE(chat->messages[0].contains("to"));
            EXPECT_EQ(chat->lines(), QStringList{"Você: oi mesa"});
            EXPECT_EQ(chat->room_id, "local:" + QString::fromLatin1(c.game));
        }
        EXPECT_EQ(chat->title->text(),
                  QStringLiteral("CHAT DA MESA · ") +
                      (QLatin1String(c.game) == QLatin1String("marcha") ? "MARCHA REAL" : "XEQUE") +
                      (c.online ? "" : " (TESTE)"));
    }
    // An online MARCHA REAL table keeps the channel chosen last; any other binding resets it.
    chat->bind("m1", "marcha", NAMES);
    chat->set_to("ally");
    chat->bind("m2", "marcha", NAMES);
    EXPECT_EQ(chat->to, "ally");
    chat->bind("x1", "xeque", NAMES);
    EXPECT_EQ(chat->to, "all");
}

TEST_F(PartyChatTest, OnlyTheBoundRoomsFamilyCountsAndSixtyAreKept)
{
    chat->bind("xq1", "xeque", NAMES);
    chat->receive(line(1, "outra mesa", "xq2"));
    chat->receive(line(1, "sem sala", QString()));
    chat->receive({{"type", "party_start"}, {"room_id", "xq1"}});
    chat->receive(line(2, "oi"));
    EXPECT_EQ(chat->lines(), QStringList{"Caio: oi"});

    for (int i = 0; i < 61; ++i) chat->receive(line(1 + i % 3, QString::number(i)));
    ASSERT_EQ(chat->messages.size(), 60);
    EXPECT_EQ(chat->lines().size(), 60);
    EXPECT_EQ(chat->lines().first(), "Caio: 1");
    EXPECT_EQ(chat->lines().last(), "Bia: 60");

    // The history replaces them whole; a value that is not a list empties them.
    QJsonArray kept{line(0, "meu"), line(3, "Olá!", "xq1", "all", "emote_ola")};
    chat->receive({{"type", "party_chat_history"}, {"room_id", "xq1"}, {"messages", kept}});
    EXPECT_EQ(chat->lines(), (QStringList{"Você: meu", "Duda: “Olá!”"}));
    chat->receive({{"type", "party_chat_history"}, {"room_id", "xq1"}, {"messages", "nada"}});
    EXPECT_TRUE(chat->lines().isEmpty());

    // Errors on the status line, blank without a message.
    chat->set_open(true);
    chat->receive({{"type", "party_chat_error"}, {"room_id", "xq1"}, {"message", "<b>Calma!</b>"}});
    EXPECT_TRUE(chat->status->isVisible());
    EXPECT_EQ(chat->status->text(), "<b>Calma!</b>");
    EXPECT_EQ(chat->status->textFormat(), Qt::PlainText);
    chat->receive({{"type", "party_chat_error"}, {"room_id", "xq1"}});
    EXPECT_FALSE(chat->status->isVisible());

    // A resumed table keeps its lines and asks again; another table starts empty.
    chat->receive(line(1, "ainda aqui"));
    account.sent.clear();
    chat->bind("xq1", "xeque", NAMES);
    EXPECT_EQ(chat->lines(), QStringList{"Bia: ainda aqui"});
    EXPECT_EQ(last_sent().value("type").toString(), "party_chat_sync");
    chat->bind("xq9", "xeque", NAMES);
    EXPECT_TRUE(chat->lines().isEmpty());
}

TEST_F(PartyChatTest, OutsideTextShowsAsTyped)
{
    chat->bind("mr", "marcha", NAMES);
    chat->receive(
        line(1, "[b]negrito[/b] <img src=x> &amp;", "mr", "all", {}, "<i>Eve</i>[color=red]"));
    chat->receive(line(2, "só nós", "mr", "ally"));
    chat->receive(line(3, "[u]", "mr", "all", "emote_x"));
    QJsonObject nameless = line(1, "anônimo", "mr");
    nameless.remove("nickname");
    chat->receive(nameless);
    EXPECT_EQ(chat->lines(), (QStringList{"<i>Eve</i>[color=red]: [b]negrito[/b] <img src=x> &amp;",
                                          "[ALIADO] Caio: só nós", "Duda: “[u]”", "?: anônimo"}));
    EXPECT_EQ(chat->list->textFormat(), Qt::RichText);
    EXPECT_FALSE(chat->list->text().contains("<img"));
    // The ally's name and tag in blue, a foreign name in light gold.
    EXPECT_TRUE(chat->list->text().contains("#8fd6ff\">[ALIADO]"));
    EXPECT_TRUE(chat->list->text().contains("#8fd6ff\">Caio:"));
    EXPECT_TRUE(chat->list->text().contains("#e8c78a\">&lt;i&gt;Eve"));
}

TEST_F(PartyChatTest, UnreadOnTheDesktopBubblesOnPhones)
{
    chat->bind("xq1", "xeque", NAMES);
    chat->receive(line(1, "oi"));
    chat->receive(line(0, "meu"));
    chat->receive(line(2, "Olá!", "xq1", "all", "emote_ola"));
    EXPECT_EQ(chat->unread, 2);
    EXPECT_EQ(chat->toggle->text(), "CHAT (2)");
    // The emote's banner at its seat; a text makes no bubble on the desktop.
    auto* banner = qobject_cast<social::EmoteBanner*>(reaction("PartyEmote_2"));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->emote_id(), "emote_ola");
    EXPECT_EQ(reaction("PartyText_1"), nullptr);
    // A second emote of the seat replaces the first.
    chat->receive(line(2, "Boa jogada!", "xq1", "all", "emote_boa_jogada"));
    EXPECT_EQ(chat->reactions()->findChildren<social::EmoteBanner*>("PartyEmote_2").size(), 1);
    // With emote banners switched off, the line still comes, the banner does not.
    emotes = false;
    chat->receive(line(1, "Obrigado!", "xq1", "all", "emote_obrigado"));
    EXPECT_EQ(reaction("PartyEmote_1"), nullptr);
    EXPECT_EQ(chat->unread, 4);
    emotes = true;
    chat->toggle->click();
    EXPECT_TRUE(chat->opened);
    EXPECT_EQ(chat->unread, 0);
    EXPECT_EQ(chat->toggle->text(), "CHAT");
    chat->receive(line(3, "com o painel aberto"));
    EXPECT_EQ(chat->unread, 0);
    chat->close_button->click();
    EXPECT_FALSE(chat->opened);

    // Phones: no count, a bubble at the sender's seat instead; an ally's name is marked.
    phone = true;
    chat->bind("mr", "marcha", NAMES);
    chat->receive(line(2, "vem comigo", "mr", "ally"));
    chat->receive(line(1, "   "));
    EXPECT_EQ(chat->unread, 0);
    auto* bubble = qobject_cast<social::ChatBubble*>(reaction("PartyText_2"));
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->name_line(), "CAIO (ALIADO)");  // the bubble writes names in capitals
    EXPECT_EQ(bubble->text(), "vem comigo");
    EXPECT_EQ(reaction("PartyText_1"), nullptr);  // blank: nothing
    chat->set_open(true);
    chat->receive(line(3, "aberto"));
    EXPECT_EQ(reaction("PartyText_3"), nullptr);
}

TEST_F(PartyChatTest, ARefusedSendKeepsTheTextAndTheEmoteRowSends)
{
    chat->bind("xq1", "xeque", NAMES);
    chat->set_open(true);
    account.link_open = false;
    type_and_enter("  perdido  ");
    EXPECT_EQ(chat->input->text(), "  perdido  ");
    EXPECT_EQ(chat->status->text(), "Sem conexão. Tente de novo em instantes.");
    EXPECT_TRUE(chat->status->isVisible());
    account.link_open = true;
    chat->send_button->click();
    EXPECT_EQ(last_sent().value("text").toString(), "perdido");
    EXPECT_TRUE(chat->input->text().isEmpty());
    EXPECT_FALSE(chat->status->isVisible());
    // Blank: nothing goes.
    account.sent.clear();
    type_and_enter("    ");
    EXPECT_TRUE(account.sent.isEmpty());

    // The emote row holds the free emotes; a click sends one and the row stays.
    const auto chips = chat->emote_row->findChildren<QPushButton*>("PartyChatEmote");
    ASSERT_EQ(chips.size(), qsizetype(economy::CrownStoreCatalog::FREE_EMOTES.size()));
    EXPECT_EQ(chips[0]->text(), "Olá!");
    chips[1]->click();
    EXPECT_EQ(
        last_sent(),
        (QJsonObject{{"type", "party_emote"}, {"room_id", "xq1"}, {"id", "emote_boa_jogada"}}));
    EXPECT_TRUE(chat->emote_row->isVisible());
    account.link_open = false;
    chips[0]->click();
    EXPECT_EQ(chat->status->text(), "Sem conexão. Tente de novo em instantes.");
}

TEST_F(PartyChatTest, BlockedAndDocked)
{
    chat->bind("xq1", "xeque", NAMES);
    EXPECT_TRUE(chat->isVisible());
    EXPECT_EQ(chat->toggle->geometry(), QRect(1154, 331, 116, 42));
    chat->toggle->click();
    EXPECT_TRUE(chat->panel->isVisible());
    EXPECT_EQ(chat->panel->geometry(), QRect(908, 242, 360, 470));
    // Blocked: both hidden, the open flag kept; the panel comes back with the block's end.
    chat->set_blocked(true);
    EXPECT_FALSE(chat->toggle->isVisible());
    EXPECT_FALSE(chat->panel->isVisible());
    EXPECT_TRUE(chat->opened);
    chat->set_blocked(false);
    EXPECT_TRUE(chat->panel->isVisible());
    // Docked with the table's own art: exactly over it, invisible, still taking the presses.
    chat->set_dock(QRect(20, 14, 90, 44), true);
    EXPECT_EQ(chat->toggle->geometry(), QRect(20, 14, 90, 44));
    EXPECT_TRUE(chat->toggle->styleSheet().contains("color: transparent"));
    QTest::mouseClick(chat->toggle, Qt::LeftButton);
    EXPECT_FALSE(chat->opened);
    QTest::mouseClick(chat->toggle, Qt::LeftButton);
    EXPECT_TRUE(chat->opened);
    // Docked without art: drawn, with a font from the dock's height.
    chat->set_dock(QRect(20, 14, 90, 44), false);
    EXPECT_TRUE(chat->toggle->styleSheet().contains("font-size: 18px"));
    // A window of another size rescales the floating button.
    chat->set_dock(QRect(), false);
    stage.resize(1920, 1080);
    EXPECT_EQ(chat->toggle->geometry(), QRect(1920 - 10 - 133, int(0.46 * 1080), 133, 48));
    // Unbound: hidden, undocked, unblocked, emptied.
    chat->set_dock(QRect(20, 14, 90, 44), true);
    chat->set_blocked(true);
    chat->unbind();
    EXPECT_FALSE(chat->isVisible());
    EXPECT_TRUE(chat->dock_rect.isNull());
    EXPECT_FALSE(chat->blocked);
    EXPECT_FALSE(chat->opened);
    EXPECT_TRUE(chat->room_id.isEmpty());
}

// The bots answer emotes only, about three times in four, 1.0-1.8 s later, from seats 1-3,
// with a free emote; the same seed answers the same way.
TEST_F(PartyChatTest, PracticeBotsAnswerEmotesOnly)
{
    const auto run = [this](quint32 seed, int emotes) {
        chat->unbind();
        chat->seed(seed);
        chat->bind_local("xeque", NAMES);
        for (int i = 0; i < emotes; ++i) chat->send_emote("emote_ola");
        chat->send_current();
        chat->input->setText("um texto");
        chat->send_current();
        QTest::qWait(900);
        EXPECT_EQ(chat->messages.size(), emotes + 1);  // nobody answered yet
        QTest::qWait(1100);
        return chat->messages;
    };
    const QList<QJsonObject> first = run(7, 20);
    const int answers = int(first.size()) - 21;
    EXPECT_GE(answers, 10);
    EXPECT_LE(answers, 19);
    QStringList free_ids;
    for (const auto& [id, text] : economy::CrownStoreCatalog::FREE_EMOTES)
        free_ids << id.toString();
    for (int i = 21; i < first.size(); ++i) {
        const int seat = first[i].value("from_seat").toInt();
        EXPECT_GE(seat, 1);
        EXPECT_LE(seat, 3);
        EXPECT_EQ(first[i].value("nickname").toString(), NAMES[seat]);
        EXPECT_TRUE(free_ids.contains(first[i].value("emote").toString()));
    }
    EXPECT_EQ(run(7, 20), first);

    // Two names: only seat 1 answers. One name: nobody.
    chat->unbind();
    chat->bind_local("xeque", {"Ana", "Bot"});
    for (int i = 0; i < 8; ++i) chat->send_emote("emote_ola");
    QTest::qWait(1900);
    ASSERT_GT(chat->messages.size(), 8);
    for (int i = 8; i < chat->messages.size(); ++i)
        EXPECT_EQ(chat->messages[i].value("from_seat").toInt(), 1);
    chat->bind_local("xeque", {"Ana"});
    for (int i = 0; i < 8; ++i) chat->send_emote("emote_ola");
    QTest::qWait(1900);
    EXPECT_EQ(chat->messages.size(), 8);

    // An answer due when the table went online never lands there.
    chat->bind_local("xeque", NAMES);
    for (int i = 0; i < 8; ++i) chat->send_emote("emote_ola");
    chat->bind("xq1", "xeque", NAMES);
    QTest::qWait(1900);
    EXPECT_TRUE(chat->messages.isEmpty());
}

// ---------------------------------------------------------------- pictures

const test_render::KeptPicture KEPT{QStringLiteral(VELDOR_SOCIAL_REFERENCES)};

class PartyChatRender : public PartyChatTest {
protected:
    void SetUp() override {}
    ::testing::AssertionResult looks_as_kept(const char* name)
    {
        QTest::qWait(400);  // the banners and bubbles are in
        const QString n = QString::fromLatin1(name);
        return KEPT.matches(test_render::grab(&stage, n), n);
    }
};

TEST_F(PartyChatRender, XequeDeskOpenWithLinesAndABanner)
{
    make({1280, 720});
    chat->bind("xq1", "xeque", NAMES);
    chat->receive(line(0, "boa sorte, mesa!"));
    chat->receive(line(1, "[b]isso não é negrito[/b]"));
    chat->receive(line(2, "Olá!", "xq1", "all", "emote_ola"));
    chat->receive(line(3, "vou desafiar a próxima carta"));
    chat->set_open(true);
    EXPECT_TRUE(looks_as_kept("party_chat_xeque_desk"));
}

TEST_F(PartyChatRender, MarchaDeskWithTheAllyChannel)
{
    make({1920, 1080});
    chat->bind("mr1", "marcha", NAMES);
    chat->set_open(true);
    chat->set_to("ally");
    chat->receive(line(2, "avança o cavalo", "mr1", "ally"));
    chat->receive(line(0, "certo", "mr1", "ally"));
    chat->receive(line(1, "boa jogada", "mr1"));
    chat->receive({{"type", "party_chat_error"},
                   {"room_id", "mr1"},
                   {"message", "Calma! Espere um pouco antes de mandar outra mensagem."}});
    EXPECT_TRUE(looks_as_kept("party_chat_marcha_wide"));
}

TEST_F(PartyChatRender, XequePhoneClosedWithABubbleAndABanner)
{
    phone = true;
    make({390, 844});
    chat->bind("xq1", "xeque", NAMES);
    chat->receive(line(2, "alguém tem o rei?"));
    chat->receive(line(0, "Boa partida!", "xq1", "all", "emote_boa_partida"));
    EXPECT_TRUE(looks_as_kept("party_chat_xeque_phone"));
}

}  // namespace
