// The match chat's screens as pictures: the panel beside or below the board, folded into its
// restore button, the phone sheet with the emote picker, and the reactions beside the
// portraits (an emote banner moving off the open panel, speech bubbles on a phone with the
// sheet closed). Each screen also checks where its controls stand.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QJsonArray>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "account/account_service.h"
#include "kept_picture.h"
#include "platform/canvas_layer.h"
#include "social/chat_bubble.h"
#include "social/chat_input.h"
#include "social/chat_reactions.h"
#include "social/emote_banner.h"
#include "social/match_chat.h"

namespace {

using social::MatchChat;

class Account : public account::AccountService {
public:
    bool send_server(const QJsonObject&) override { return true; }
};

// The screen under the chat: a dark ground and a plain board where the stage would put it.
class Ground : public QWidget {
public:
    QRectF board;
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x1d, 0x24, 0x1c));
        if (board.isEmpty()) return;
        const double s = board.width() / 8;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                p.fillRect(QRectF(board.left() + c * s, board.top() + r * s, s, s),
                           (r + c) % 2 ? QColor(0x8a, 0x62, 0x3c) : QColor(0xe6, 0xd2, 0xa8));
    }
};

QJsonObject line(const char* from, const QString& text, const char* emote = nullptr)
{
    QJsonObject m{{"type", "chat_msg"}, {"match_id", "m1"}, {"from_color", from},
                  {"nickname", "Beatriz"}, {"text", text}};
    if (emote) m.insert("emote", emote);
    return m;
}

QJsonArray conversation()
{
    return {line("b", "Boa tarde! Boa sorte na partida."), line("w", "Obrigado, pra você também!"),
            line("b", "Olá!", "emote_ola"), line("w", "Essa abertura eu não conhecia, vou pensar um pouco."),
            line("b", "Uau!", "emote_uau"), line("w", "Boa jogada!", "emote_boa_jogada")};
}

struct Screen {
    const char* name;
    QSize window;
    QRectF board;    // empty on phones
    bool phone;
    QRectF panel;    // where the panel stands; empty: hidden
    QRectF restore;  // where the restore button stands; empty: hidden
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

class MatchChatScreens : public ::testing::TestWithParam<Screen> {
protected:
    Ground ground;
    Account account;
    MatchChat* chat = nullptr;
    QRectF my_portrait;

    void SetUp() override
    {
        const Screen& s = GetParam();
        ground.resize(s.window);
        ground.board = s.board;
        chat = new MatchChat(&ground);
        chat->setup(&account);
        chat->emotes_on = [] { return true; };
        chat->avatar_rect = [this](bool mine) { return mine ? my_portrait : QRectF(); };
        ground.show();
        chat->bind(QStringLiteral("m1"), QStringLiteral("w"));
        chat->receive({{"type", "chat_history"}, {"match_id", "m1"}, {"messages", conversation()}});
    }
    void lay()
    {
        const Screen& s = GetParam();
        chat->layout(s.board, s.phone, QRectF(QPointF(0, 0), QSizeF(s.window)));
    }
    QRect on_screen(QWidget* w) const { return QRect(w->mapTo(&ground, QPoint(0, 0)), w->size()); }
    void settle()
    {
        // The reactions come in whole, and the list's scroll to its end lands.
        const auto in = [this] {
            QWidget* overlay = chat->reactions()->overlay();
            if (!overlay) return true;
            for (auto* b : overlay->findChildren<social::EmoteBanner*>())
                if (b->opacity() < 1.0 || b->scale() != 1.0) return false;
            for (auto* b : overlay->findChildren<social::ChatBubble*>())
                if (b->opacity() < 1.0) return false;
            return true;
        };
        EXPECT_TRUE(QTest::qWaitFor(in, 3000));
        QTest::qWait(40);
        QApplication::processEvents();
    }
    void picture(const QString& name)
    {
        const QImage shot = ground.grab().toImage();
        const test_render::KeptPicture kept{QStringLiteral(VELDOR_SOCIAL_REFERENCES),
                                            ground.width() > ground.height() ? QSize(480, 270) : QSize(270, 480)};
        if (!qEnvironmentVariableIsEmpty("VELDOR_RENDER_DUMP"))
            shot.save(qEnvironmentVariable("VELDOR_RENDER_DUMP") + "/" + name + ".png");
        EXPECT_TRUE(kept.matches(shot, name));
    }
};

TEST_P(MatchChatScreens, PlacedAndDrawn)
{
    const Screen& s = GetParam();
    const QString name = QStringLiteral("match_chat_") + QString::fromLatin1(s.name);
    if (!s.restore.isEmpty()) {
        // Folded: two opponent lines wait behind the button.
        chat->set_minimized(true);
        lay();
        chat->receive(line("b", "Você ainda está aí?"));
        chat->receive(line("b", "Sua vez!"));
    } else if (s.phone && !s.panel.isEmpty()) {
        chat->set_mobile_open(true);
        lay();
        chat->emote_button->click();
    } else if (!s.phone) {
        // The player's portrait lies where its banner would cover the panel.
        my_portrait = QRectF(s.panel.left() - 24, s.panel.top() + 20, 80, 80);
        lay();
        chat->receive(line("w", "Respeito!", "emote_respeito"));
    } else {
        lay();
        chat->receive(line("b", "Essa foi por pouco, quase perdi a dama!"));
        chat->receive(line("w", "Haha, eu vi"));
    }
    settle();

    EXPECT_EQ(chat->panel->isVisible(), !s.panel.isEmpty());
    if (!s.panel.isEmpty()) { EXPECT_EQ(on_screen(chat->panel), s.panel.toAlignedRect()); }
    EXPECT_EQ(chat->restore_button->isVisible(), !s.restore.isEmpty());
    if (!s.restore.isEmpty()) {
        EXPECT_EQ(on_screen(chat->restore_button), s.restore.toAlignedRect());
        EXPECT_EQ(chat->restore_button->text(), "CHAT (2)");
    }
    // The form's own controls and sizes.
    EXPECT_EQ(chat->close_button->isVisibleTo(chat->panel), s.phone);
    EXPECT_EQ(chat->minimize_button->isVisibleTo(chat->panel), !s.phone);
    EXPECT_EQ(chat->input->height(), s.phone ? 44 : 48);
    EXPECT_EQ(chat->input->font().pixelSize(), s.phone ? 15 : 20);
    if (chat->panel->isVisible()) {
        QScrollBar* bar = chat->scroll->verticalScrollBar();
        EXPECT_EQ(bar->value(), bar->maximum()) << "the list shows its last line";
    }

    social::ChatReactions* r = chat->reactions();
    if (!s.phone && s.restore.isEmpty()) {
        // The banner moved off the open panel: above it at its right end, or below it.
        QWidget* b = r->item("EmoteBubble_me");
        ASSERT_NE(b, nullptr);
        const QRect at = on_screen(b);
        EXPECT_FALSE(at.intersects(s.panel.toAlignedRect().adjusted(-4, -4, 4, 4)) &&
                     s.panel.top() - at.height() - 8 >= 4)
            << "over the panel";
        if (s.panel.top() - at.height() - 8 >= 4) {
            EXPECT_EQ(at.right() + 1, int(std::floor(s.panel.right() - 6)));
            EXPECT_EQ(at.bottom() + 1, int(std::floor(s.panel.top() - 8)));
        }
    }
    if (s.phone && s.panel.isEmpty()) {
        // No portraits: the opponent's bubble below the stand-in square, the player's above.
        auto* opp = qobject_cast<social::ChatBubble*>(r->item("ChatBubble_opp"));
        auto* me = qobject_cast<social::ChatBubble*>(r->item("ChatBubble_me"));
        ASSERT_TRUE(opp && me);
        const QRectF fo = opp->frame_rect().translated(on_screen(opp).topLeft());
        const QRectF fm = me->frame_rect().translated(on_screen(me).topLeft());
        EXPECT_EQ(fo.topLeft(), QPointF(12, std::floor(0.12 * s.window.height() + 64 + 8)));
        EXPECT_EQ(fm.topLeft(), QPointF(12, std::floor(0.72 * s.window.height() - fm.height() - 8)));
        EXPECT_EQ(me->name_line(), "VOCÊ");
        EXPECT_EQ(opp->name_line(), "BEATRIZ");
    }
    picture(name);
}

// The layouts the placement names: beside the board with room to its left, below it (more
// room below than above), folded on the desktop, and the phone's sheet open and closed.
INSTANTIATE_TEST_SUITE_P(
    Layouts, MatchChatScreens,
    ::testing::Values(
        Screen{"beside", {1280, 720}, {600, 60, 600, 600}, false, {132, 60, 440, 600}, {}},
        // 150 - 36 = 114 left of the board: below, 1000 - 620 - 90 = 290 high, 560 wide.
        Screen{"below", {900, 1000}, {150, 20, 600, 600}, false, {170, 632, 560, 290}, {}},
        Screen{"minimised", {1280, 720}, {600, 60, 600, 600}, false, {}, {410, 608, 170, 52}},
        // min(0.62 x 844, 460) high, its top 52 above the sheet's bottom edge.
        Screen{"phone_sheet", {390, 844}, {}, true, {0, 844 - 460 - 52, 390, 460}, {}},
        Screen{"phone_bubbles", {390, 844}, {}, true, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
