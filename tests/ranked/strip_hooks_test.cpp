// What the match strips take from the stage's services: each side's voice state from the
// match voice (a fake here), with the speaking rings drawn around the portrait, and the player
// card's hover, leave and press hooks with the info of the strip's own seat.
#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QSet>
#include <QTest>

#include "ranked/match_strips.h"
#include "ranked/player_plaque.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "ranked/voice_seats.h"

namespace {

class FakeVoice : public ranked::VoiceSeats {
public:
    bool on = false;
    QList<int> others;
    QSet<int> speaking;
    QSet<int> muted;
    bool active() const override { return on; }
    QList<int> remote() const override { return others; }
    bool is_speaking(int seat) const override { return speaking.contains(seat); }
    bool is_participant_muted(int seat) const override { return muted.contains(seat); }
};

// A player card that notes every call, in the shape the hooks look for.
class FakeCard : public QObject {
    Q_OBJECT

public:
    QStringList calls;
    QVariantMap last_info;
    QRect last_rect;
    Q_INVOKABLE void hover(const QString& key, const QVariantMap& info, const QRect& rect)
    {
        calls << "hover " + key;
        last_info = info;
        last_rect = rect;
    }
    Q_INVOKABLE void unhover(const QString& key) { calls << "unhover " + key; }
    Q_INVOKABLE void toggle(const QString& key, const QVariantMap& info, const QRect& rect)
    {
        calls << "toggle " + key;
        last_info = info;
        last_rect = rect;
    }
};

class StripHooks : public ::testing::Test {
protected:
    QWidget stage;
    ranked::RankedController controller;
    ranked::RankedUi* ui = nullptr;
    FakeVoice voice;

    void SetUp() override
    {
        stage.resize(1280, 720);
        controller.kind = "casual";
        ui = new ranked::RankedUi(&stage);
        ui->kind = "casual";
        ui->stage.phone = [] { return false; };
        ui->stage.mode = [] { return QStringLiteral("casual"); };
        ui->stage.voice = [this]() -> const ranked::VoiceSeats* { return &voice; };
        ui->setup(nullptr, &controller);
        stage.show();
        ui->resize(stage.size());
        controller.match_id = "m1";
        controller.mode = "casual_5min";
        controller.mode_name = "Rápida";
        controller.status = "playing";
        controller.white = {{"nickname", "Eu"}};
        controller.black = {{"nickname", "Ana"}, {"user_id", "u-ana"}, {"title", "x"}};
        ui->hud->show();
        ui->layout_hud(QRectF(200, 40, 640, 640), false, false, QRectF(0, 0, 1280, 720), {}, {});
    }
    void mine(char colour)
    {
        controller.human_color = colour;
        controller.opponent = colour == 'w' ? controller.black : controller.white;
    }
    ranked::MatchStrips* strips() const { return ui->match_strips(); }
    // A press straight to the strip, without the pointer moving over the window.
    static void press(QWidget* w, Qt::MouseButton button)
    {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QMouseEvent e(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
};

TEST_F(StripHooks, EachSideTakesItsVoiceStateFromItsSeat)
{
    const struct {
        char me;
        bool on;
        QList<int> others;
        QSet<int> speaking, muted;
        const char* top;
        const char* bottom;
    } cases[] = {
        {'w', false, {2}, {2}, {}, "", ""},              // voice off: nobody has a state
        {'w', true, {}, {}, {}, "", "in"},               // alone in the voice
        {'w', true, {2}, {2}, {}, "speaking", "in"},
        {'w', true, {2}, {}, {2}, "deaf", "in"},          // the opponent muted by us
        {'w', true, {2}, {1, 2}, {1, 2}, "speaking", "speaking"},
        {'b', true, {1}, {}, {1}, "deaf", "in"},          // playing Black: we are seat 2
        {'b', true, {2}, {2}, {}, "", "speaking"},        // seat 1 is not in the voice
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.me) + " " + c.top + "/" + c.bottom);
        mine(c.me);
        voice.on = c.on;
        voice.others = c.others;
        voice.speaking = c.speaking;
        voice.muted = c.muted;
        ui->tick(0);
        for (auto [strip, want] : {std::pair{&strips()->top, c.top}, std::pair{&strips()->bottom, c.bottom}}) {
            EXPECT_EQ(strip->plaque->voice_state, want);
            EXPECT_EQ(strip->front->voice_state, want);
            EXPECT_EQ(strip->front->speaking, QString(want) == "speaking");
        }
    }
}

TEST_F(StripHooks, TheSpeakingRingsAreDrawnAroundThePortrait)
{
    mine('w');
    voice.on = true;
    voice.others = {2};
    const auto ring_pixel = [this] {
        ui->tick(0);
        ranked::MatchStrips::Strip& s = strips()->top;
        QImage img(s.bg->size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::black);
        s.bg->render(&img);
        const QRectF pr = s.front->portrait_rect;
        const auto rings = s.front->rings();
        const double r = rings.isEmpty() ? pr.width() / 2 + 1 : rings.first().radius;
        // Left of the portrait, on the first ring.
        return img.pixelColor(QPointF(pr.center().x() - r, pr.center().y()).toPoint());
    };
    const QColor quiet = ring_pixel();
    voice.speaking = {2};
    const QColor talking = ring_pixel();
    EXPECT_GT(talking.green(), talking.red() + 40);
    EXPECT_GT(talking.green(), quiet.green() + 40);
    voice.on = false;  // the voice goes: no rings
    EXPECT_EQ(ring_pixel(), quiet);
}

TEST_F(StripHooks, ThePlayerCardHearsHoverLeaveAndPressOfTheStripsSeat)
{
    FakeCard card;
    ui->stage.bind_card(&card);
    mine('w');
    ui->tick(0);
    QWidget* top = strips()->top.bg;
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(top, &enter);
    ASSERT_EQ(card.calls, QStringList{"hover chess_b"});
    EXPECT_EQ(card.last_info.value("name").toString(), "Ana");
    EXPECT_EQ(card.last_info.value("user_id").toString(), "u-ana");
    EXPECT_EQ(card.last_info.value("mode_label").toString(), "CASUAL · RÁPIDA");
    EXPECT_EQ(card.last_info.value("subtitle").toString(), "PRETAS");
    EXPECT_EQ(card.last_rect, QRect(top->mapToGlobal(QPoint()), top->size()));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(top, &leave);
    press(strips()->bottom.bg, Qt::RightButton);  // only the left button opens it
    press(strips()->bottom.bg, Qt::LeftButton);
    EXPECT_EQ(card.calls, (QStringList{"hover chess_b", "unhover chess_b", "toggle chess_w"}));
    EXPECT_EQ(card.last_info.value("name").toString(), "Você");
    // Colours swap in the next match: the same strip now stands for the other seat.
    mine('b');
    ui->tick(0);
    press(strips()->top.bg, Qt::LeftButton);
    EXPECT_EQ(card.calls.last(), "toggle chess_w");
    EXPECT_EQ(card.last_info.value("name").toString(), "Eu");
    // A card that offers none of the calls leaves the hooks empty, and the strips still work.
    QObject plain;
    ui->stage.bind_card(&plain);
    EXPECT_FALSE(ui->stage.card_hover);
    EXPECT_FALSE(ui->stage.card_toggle);
    QCoreApplication::sendEvent(top, &enter);
    press(top, Qt::LeftButton);
    EXPECT_EQ(card.calls.size(), 4);
}

}  // namespace

#include "strip_hooks_test.moc"
