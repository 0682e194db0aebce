// The match chat on its own: where it goes at fixed screen sizes, what it does with the
// server's chat messages, what it sends, and the practice chat beside a bot game.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "account/account_service.h"
#include "social/chat_bubble.h"
#include "social/chat_input.h"
#include "social/chat_reactions.h"
#include "social/match_chat.h"
#include "platform/canvas_layer.h"

namespace {

using social::ChatPlacement;
using social::MatchChat;

// ---------------------------------------------------------------- placement tables

TEST(ChatPlacementTable, DesktopPanelAndRestoreButton)
{
    const QRectF screen(0, 0, 1280, 720);
    struct Case {
        const char* name;
        QRectF board;
        QRectF safe;
        bool minimized;
        QRectF panel;    // empty: hidden
        QRectF restore;  // empty: hidden
    } cases[] = {
        // 600 left of the board: 440 wide, board high, 28 left of it.
        {"beside", {600, 60, 600, 600}, screen, false, {132, 60, 440, 600}, {}},
        // Only 300 - 36 = 264 of room: it takes that.
        {"narrow side", {300, 60, 600, 600}, screen, false, {8, 60, 264, 600}, {}},
        // 259 of room: below or above; below 720-660-90 = -30, above 60-0-16 = 44 -> above, 120 high.
        {"above", {295, 60, 600, 600}, screen, false, {315, 60 - 8 - 120, 560, 120}, {}},
        // A tie goes below.
        {"tie below", {100, 100, 400, 400}, QRectF(0, 0, 600, 674), false, {100, 512, 400, 120}, {}},
        // Plenty below: up to 320 high.
        {"below", {100, 20, 400, 400}, QRectF(0, 0, 600, 1000), false, {100, 432, 400, 320}, {}},
        // Minimised: only the button, 190 left of the board, level with its bottom.
        {"minimised", {600, 60, 600, 600}, screen, true, {}, {410, 608, 170, 52}},
        {"minimised at the edge", {100, 60, 600, 600}, screen, true, {}, {8, 608, 170, 52}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChatPlacement p = ChatPlacement::place(c.board, false, c.safe, c.minimized, false);
        EXPECT_EQ(p.panel, !c.panel.isEmpty());
        if (p.panel) { EXPECT_EQ(p.panel_rect, c.panel); }
        EXPECT_EQ(p.restore, !c.restore.isEmpty());
        if (p.restore) { EXPECT_EQ(p.restore_rect, c.restore); }
    }
}

TEST(ChatPlacementTable, PhoneSheet)
{
    const QRectF safe(0, 40, 390, 760);  // 0.62 x 760 = 471.2 -> 460
    ChatPlacement p = ChatPlacement::place({}, true, safe, false, true);
    EXPECT_TRUE(p.panel);
    EXPECT_FALSE(p.restore);
    EXPECT_EQ(p.panel_rect, QRectF(0, 800 - 460 - 52, 390, 460));
    p = ChatPlacement::place({}, true, QRectF(0, 0, 844, 390), true, true);
    EXPECT_EQ(p.panel_rect.height(), 0.62 * 390);  // minimised means nothing on phones
    EXPECT_FALSE(ChatPlacement::place({}, true, safe, false, false).panel);
}

TEST(ChatPlacementTable, BannersBesideThePortraitsAndOffThePanel)
{
    const QSizeF screen(1280, 720);
    struct Case {
        const char* name;
        QRectF anchor;
        bool mine;
        QRectF panel;
        QPointF at;
    } cases[] = {
        // Right of the portrait, 4 % down its height; h = 0.86 x 80 = 68.8, w = 211.7.
        {"right of it", {100, 500, 80, 80}, true, {}, {186, 503}},
        // No room on the right: left of it.
        {"left of it", {1100, 100, 80, 80}, false, {}, {std::floor(1100 - 6 - 68.8 * 640 / 208), 103}},
        // Meets the panel: above it, at its right end for the player...
        {"above the panel, mine", {100, 500, 80, 80}, true, {150, 400, 500, 300},
         {std::floor(650 - 6 - 68.8 * 640 / 208), std::floor(400 - 68.8 - 8)}},
        // ... at its left end for the opponent.
        {"above the panel, theirs", {100, 500, 80, 80}, false, {150, 400, 500, 300},
         {156, std::floor(400 - 68.8 - 8)}},
        // No room above: below the panel, kept on screen.
        {"below the panel", {100, 20, 80, 80}, false, {150, 40, 500, 300}, {186, 348}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double h = ChatPlacement::banner_height(c.anchor);
        const QSizeF size(h * ChatPlacement::BANNER_ASPECT, h);
        EXPECT_EQ(ChatPlacement::banner_pos(c.anchor, c.mine, size, screen, c.panel), c.at);
    }
    // Without a portrait: near the right edge, high for the opponent, low for the player.
    EXPECT_EQ(ChatPlacement::banner_anchor(true, false, screen), QRectF(1280 - 3.9 * 84, 0.72 * 720, 84, 84));
    EXPECT_EQ(ChatPlacement::banner_anchor(false, true, screen), QRectF(1280 - 3.9 * 64, 72, 64, 64));
    EXPECT_EQ(ChatPlacement::banner_height(QRectF(0, 0, 20, 20)), 44);
    EXPECT_EQ(ChatPlacement::banner_height(QRectF(0, 0, 200, 200)), 84);
    // Speech bubbles: the player's above the anchor, the opponent's below, kept on screen.
    const QSizeF phone(390, 844);
    EXPECT_EQ(ChatPlacement::bubble_pos(ChatPlacement::bubble_anchor(true, phone), true, {200, 60}, phone),
              QPointF(12, std::floor(0.72 * 844 - 68)));
    EXPECT_EQ(ChatPlacement::bubble_pos({300, 800, 64, 40}, false, {200, 60}, phone), QPointF(184, 778));
    EXPECT_EQ(ChatPlacement::bubble_max_width(phone), std::min(0.72 * 390, 380.0));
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

class MatchChatTest : public ::testing::Test {
protected:
    QWidget stage;
    FakeAccount account;
    MatchChat* chat = nullptr;
    bool emotes = true;

    void SetUp() override
    {
        stage.resize(1280, 720);
        chat = new MatchChat(&stage);
        chat->setup(&account);
        chat->emotes_on = [this] { return emotes; };
        chat->random = [] { return 0.0; };
        stage.show();
    }
    void bind_online(const QString& id = QStringLiteral("m1"), const QString& color = QStringLiteral("w"))
    {
        chat->bind(id, color);
        chat->layout(QRectF(600, 60, 600, 600), false, QRectF(0, 0, 1280, 720));
    }
    static QJsonObject msg(const QString& from, const QString& text, const QString& id = QStringLiteral("m1"),
                           const QString& emote = {})
    {
        QJsonObject m{{"type", "chat_msg"}, {"from_color", from}, {"nickname", "Rival"}, {"text", text}};
        if (!id.isNull()) m.insert("match_id", id);
        if (!emote.isEmpty()) m.insert("emote", emote);
        return m;
    }
    void server(const QJsonObject& m) { chat->receive(m); }
};

TEST_F(MatchChatTest, BindingSyncsAndOnlyThisMatchsMessagesCount)
{
    bind_online();
    ASSERT_EQ(account.sent.size(), 1);
    EXPECT_EQ(account.sent[0], (QJsonObject{{"type", "chat_sync"}, {"match_id", "m1"}}));
    EXPECT_TRUE(chat->panel->isVisible());
    server(msg("b", "oi", "other"));                 // another match
    server(QJsonObject{{"type", "ranked_state"}, {"match_id", "m1"}});  // not the chat family
    server(msg("b", "sem id", QString()));            // no id: this match
    server(msg("w", "meu"));
    EXPECT_EQ(chat->lines(), (QStringList{"Rival: sem id", "Você: meu"}));
    // The history replaces the kept messages whole; a value that is not a list empties them.
    QJsonArray history;
    for (int i = 0; i < 90; ++i) history.append(msg("b", QString::number(i)));
    server(QJsonObject{{"type", "chat_history"}, {"match_id", "m1"}, {"messages", history}});
    EXPECT_EQ(chat->messages.size(), 90);
    server(QJsonObject{{"type", "chat_history"}, {"messages", "nada"}});
    EXPECT_TRUE(chat->lines().isEmpty());
}

TEST_F(MatchChatTest, KeepsEightyAndMuteHidesOnlyTheOpponent)
{
    bind_online();
    for (int i = 0; i < 81; ++i) server(msg(i % 2 ? "w" : "b", QString::number(i)));
    EXPECT_EQ(chat->messages.size(), 80);
    EXPECT_EQ(chat->messages.first().value("text").toString(), "1");
    EXPECT_EQ(chat->lines().size(), 81);  // the shown list is not cut until it is rebuilt
    chat->mute_button->click();
    EXPECT_EQ(chat->mute_button->text(), "REATIVAR");
    QStringList lines = chat->lines();
    ASSERT_EQ(lines.size(), 41);  // the player's 40, then the note
    EXPECT_EQ(lines.first(), "Você: 1");
    EXPECT_EQ(lines.last(), "Adversário silenciado (40 mensagem(ns) oculta(s)).");
    // A muted line is kept and counted, but adds no line, banner or unread count. The 81st
    // record drops the player's oldest from the kept ones; the shown list waits for a rebuild.
    chat->set_minimized(true);
    server(msg("b", "quieto", QString(), "emote_ola"));
    EXPECT_EQ(chat->unread(), 0);
    EXPECT_EQ(chat->lines().size(), 41);
    EXPECT_EQ(chat->lines().last(), "Adversário silenciado (41 mensagem(ns) oculta(s)).");
    EXPECT_EQ(chat->reactions()->item("EmoteBubble_opp"), nullptr);
    chat->set_minimized(false);
    chat->mute_button->click();
    lines = chat->lines();
    EXPECT_EQ(lines.size(), 80);
    EXPECT_EQ(lines.first(), "Rival: 2");
    EXPECT_EQ(lines.last(), "Rival: “quieto”");
}

TEST_F(MatchChatTest, UnreadCountsOnDesktopOnlyWhileOutOfView)
{
    bind_online();
    server(msg("b", "visto"));
    EXPECT_EQ(chat->unread(), 0);
    chat->set_minimized(true);
    chat->layout(QRectF(600, 60, 600, 600), false, QRectF(0, 0, 1280, 720));
    EXPECT_FALSE(chat->panel->isVisible());
    EXPECT_TRUE(chat->restore_button->isVisible());
    server(msg("b", "um"));
    server(msg("w", "meu"));  // own lines never count
    server(msg("b", "dois"));
    EXPECT_EQ(chat->unread(), 2);
    EXPECT_EQ(chat->restore_button->text(), "CHAT (2)");
    chat->restore_button->click();
    EXPECT_FALSE(chat->minimized);
    EXPECT_EQ(chat->unread(), 0);
    EXPECT_EQ(chat->restore_button->text(), "CHAT");
    // Phones count nothing: a closed sheet shows a speech bubble instead.
    chat->layout({}, true, QRectF(0, 0, 390, 844));
    EXPECT_FALSE(chat->panel->isVisible());
    server(msg("b", "no celular"));
    EXPECT_EQ(chat->unread(), 0);
    ASSERT_NE(chat->reactions()->item("ChatBubble_opp"), nullptr);
    EXPECT_EQ(chat->reactions()->item("ChatBubble_me"), nullptr);
}

TEST_F(MatchChatTest, SendingTextAndEmotes)
{
    bind_online();
    account.sent.clear();
    chat->input->setText("   olá   ");
    chat->send_button->click();
    ASSERT_EQ(account.sent.size(), 1);
    EXPECT_EQ(account.sent[0], (QJsonObject{{"type", "chat_send"}, {"match_id", "m1"}, {"text", "olá"}}));
    EXPECT_TRUE(chat->input->text().isEmpty());
    EXPECT_TRUE(chat->lines().isEmpty());  // the line comes only with the server's echo
    // A blank field sends nothing.
    chat->input->setText("   ");
    chat->send_current();
    EXPECT_EQ(account.sent.size(), 1);
    // No link: the text stays, with the no-connection note.
    account.link_open = false;
    chat->input->setText("de novo");
    QTest::keyClick(chat->input, Qt::Key_Return);
    EXPECT_EQ(chat->input->text(), "de novo");
    EXPECT_FALSE(chat->status->isHidden());
    EXPECT_EQ(chat->status->text(), MatchChat::NO_LINK);
    account.link_open = true;
    chat->send_emote("emote_ola");
    EXPECT_EQ(account.sent.last(), (QJsonObject{{"type", "chat_emote"}, {"match_id", "m1"}, {"id", "emote_ola"}}));
    EXPECT_TRUE(chat->status->isHidden());
    // The picker: one chip per emote the player may send.
    chat->emote_button->click();
    EXPECT_FALSE(chat->emote_row->isHidden());
    QPushButton* chip = chat->emote_row->findChild<QPushButton*>("EmoteChip_emote_ola");
    ASSERT_TRUE(chip);
    chip->click();
    EXPECT_EQ(account.sent.last().value("id").toString(), "emote_ola");
    EXPECT_TRUE(chat->emote_row->isHidden());
    // A server error shows its text, or the fallback.
    server(QJsonObject{{"type", "chat_error"}, {"message", "Devagar."}});
    EXPECT_EQ(chat->status->text(), "Devagar.");
    server(QJsonObject{{"type", "chat_error"}});
    EXPECT_EQ(chat->status->text(), MatchChat::SEND_FAILED);
}

TEST_F(MatchChatTest, ReportStaysDoneAcrossARebind)
{
    bind_online();
    account.sent.clear();
    chat->report_button->click();
    ASSERT_EQ(account.sent.size(), 1);
    EXPECT_EQ(account.sent[0], (QJsonObject{{"type", "chat_report"}, {"match_id", "m1"}}));
    EXPECT_EQ(chat->report_button->text(), "DENUNCIAR");  // nothing until the server confirms
    server(QJsonObject{{"type", "chat_report_ok"}, {"match_id", "m1"}});
    EXPECT_EQ(chat->report_button->text(), "DENUNCIADO");
    EXPECT_FALSE(chat->report_button->isEnabled());
    EXPECT_EQ(chat->status->text(), MatchChat::REPORTED_NOTE);
    chat->unbind();
    bind_online();
    EXPECT_EQ(chat->report_button->text(), "DENUNCIADO");
    EXPECT_FALSE(chat->report_button->isEnabled());
    // A new match starts clean.
    bind_online("m2");
    EXPECT_EQ(chat->report_button->text(), "DENUNCIAR");
    EXPECT_TRUE(chat->report_button->isEnabled());
}

TEST_F(MatchChatTest, EmoteBannersBesideTheSenderUntilEmotesGoOff)
{
    bind_online();
    server(msg("b", "Olá!", "m1", "emote_ola"));
    QWidget* first = chat->reactions()->item("EmoteBubble_opp");
    ASSERT_TRUE(first);
    EXPECT_TRUE(chat->reactions()->overlay()->testAttribute(Qt::WA_TransparentForMouseEvents));
    server(msg("b", "Uau!", "m1", "emote_uau"));
    QWidget* second = chat->reactions()->item("EmoteBubble_opp");
    EXPECT_NE(second, first);  // replaced at once
    server(msg("w", "Olá!", "m1", "emote_ola"));
    EXPECT_TRUE(chat->reactions()->item("EmoteBubble_me"));
    EXPECT_EQ(chat->lines().last(), "Você: “Olá!”");
    emotes = false;
    chat->emotes_pref_changed();
    EXPECT_FALSE(chat->reactions()->item("EmoteBubble_me"));
    EXPECT_FALSE(chat->reactions()->item("EmoteBubble_opp"));
    server(msg("b", "Olá!", "m1", "emote_ola"));
    EXPECT_FALSE(chat->reactions()->item("EmoteBubble_opp"));
    EXPECT_EQ(chat->lines().last(), "Rival: “Olá!”");  // the line still shows
}

TEST_F(MatchChatTest, BotChatAnswersOnTheDeviceAndNeverInALaterGame)
{
    chat->bot_delay_ms = 10;
    chat->bind_local("", "w");
    EXPECT_TRUE(chat->local_mode);
    EXPECT_TRUE(chat->match_id().startsWith("local_"));
    EXPECT_TRUE(chat->report_button->isHidden());
    EXPECT_EQ(chat->lines(), QStringList{QStringLiteral("Computador: ") + QString::fromUtf8(MatchChat::BOT_GREETING)});
    account.sent.clear();
    chat->input->setText("oi");
    chat->send_current();
    EXPECT_TRUE(account.sent.isEmpty());  // never leaves the device
    EXPECT_EQ(chat->lines().last(), "Você: oi");
    ASSERT_TRUE(QTest::qWaitFor([&] { return chat->messages.size() == 3; }, 5000));
    EXPECT_FALSE(chat->messages.last().value("emote").toString().isEmpty());
    EXPECT_EQ(chat->messages.last().value("from_color").toString(), "b");
    // No answer when the draw says so, and none lands after a new game began.
    chat->random = [] { return 0.95; };
    chat->send_emote("emote_ola");
    EXPECT_EQ(chat->lines().last(), "Você: “Olá!”");
    chat->random = [] { return 0.0; };
    chat->send_emote("emote_ola");
    chat->bind_local("Bot Zé", "b");
    QTest::qWait(60);
    EXPECT_EQ(chat->messages.size(), 1);  // only the new greeting
    EXPECT_EQ(chat->messages[0].value("nickname").toString(), "Bot Zé");
    EXPECT_EQ(chat->messages[0].value("from_color").toString(), "w");
}

TEST_F(MatchChatTest, LayoutHidesWhatTheFormHasNoUseFor)
{
    bind_online();
    EXPECT_TRUE(chat->title->isVisible());
    EXPECT_TRUE(chat->minimize_button->isVisible());
    EXPECT_FALSE(chat->close_button->isVisible());
    EXPECT_EQ(chat->panel->geometry(), QRect(132, 60, 440, 600));
    EXPECT_EQ(chat->input->height(), 48);
    chat->set_mobile_open(true);
    chat->layout({}, true, QRectF(0, 0, 390, 844));
    EXPECT_TRUE(chat->close_button->isVisible());
    EXPECT_FALSE(chat->title->isVisible());
    EXPECT_EQ(chat->input->height(), 44);
    EXPECT_EQ(chat->lines().isEmpty(), true);
    chat->close_button->click();
    EXPECT_FALSE(chat->open_mobile);
    chat->unbind();
    chat->layout(QRectF(600, 60, 600, 600), false, QRectF(0, 0, 1280, 720));
    EXPECT_FALSE(chat->panel->isVisible());
    EXPECT_FALSE(chat->restore_button->isVisible());
}

// A history of 80 lines arriving while the panel shows: every line, in order, and the list at
// its end once the next frame has passed. Muting rebuilds it the same way.
TEST_F(MatchChatTest, AWholeHistoryShowsToItsLastLine)
{
    bind_online();
    QJsonArray history;
    for (int i = 0; i < 80; ++i)
        history.append(msg(i % 3 ? "b" : "w", QStringLiteral("linha %1 de uma conversa comprida").arg(i)));
    server(QJsonObject{{"type", "chat_history"}, {"match_id", "m1"}, {"messages", history}});
    QStringList lines = chat->lines();
    ASSERT_EQ(lines.size(), 80);
    EXPECT_EQ(lines.first(), "Você: linha 0 de uma conversa comprida");
    EXPECT_EQ(lines.last(), "Rival: linha 79 de uma conversa comprida");
    QScrollBar* bar = chat->scroll->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->value() == bar->maximum(); }, 1000));
    bar->setValue(0);
    chat->mute_button->click();
    lines = chat->lines();
    ASSERT_EQ(lines.size(), 27 + 1);
    EXPECT_EQ(lines.last(), "Adversário silenciado (53 mensagem(ns) oculta(s)).");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->value() == bar->maximum(); }, 1000));
}

// On a phone with the sheet closed: a speech bubble already fading out gives way to the next
// banner at once; one still standing stays beside it.
TEST_F(MatchChatTest, ABannerClearsABubbleOnItsWayOut)
{
    bind_online();
    chat->layout({}, true, QRectF(0, 0, 390, 844));
    server(msg("b", "até já"));
    auto* bubble = qobject_cast<social::ChatBubble*>(chat->reactions()->item("ChatBubble_opp"));
    ASSERT_TRUE(bubble && bubble->fade());
    server(msg("w", "Olá!", "m1", "emote_ola"));
    EXPECT_EQ(chat->reactions()->item("ChatBubble_opp"), bubble) << "still standing: it stays";
    bubble->fade()->setCurrentTime(int((social::ChatBubble::FADE_IN_S + bubble->stay()) * 1000) + 50);
    QPointer<QWidget> fading = bubble;
    server(msg("w", "Uau!", "m1", "emote_uau"));
    EXPECT_EQ(chat->reactions()->item("ChatBubble_opp"), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fading.isNull(); }, 1000));
    EXPECT_NE(chat->reactions()->item("EmoteBubble_me"), nullptr);
}

// The stage lays a phone screen out before any game: the bot chat's greeting that follows is
// a bubble beside the computer's portrait, never an unread count.
TEST_F(MatchChatTest, OnAPhoneTheFirstBotGreetingIsABubble)
{
    chat->layout({}, true, QRectF(0, 0, 390, 844));
    chat->bind_local("", "w");
    EXPECT_EQ(chat->unread(), 0);
    EXPECT_EQ(chat->toggle_button->text(), "CHAT");
    auto* bubble = qobject_cast<social::ChatBubble*>(chat->reactions()->item("ChatBubble_opp"));
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->name_line(), "COMPUTADOR");
}

}  // namespace
