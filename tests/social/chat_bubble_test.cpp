/*
 * Builds chat bubbles on their own and checks the text they keep, the size they choose, how they
 * fade and what they draw. A bubble from ChatBubble::make already has its cut text and its wrapped
 * lines; play then creates a fade under an owner object, and that fade drives the opacity and
 * finally ends the bubble. The fade test pauses the animation and seeks through it instead of
 * waiting. Bubbles and fades may be freed by deferred deletion, so the tests flush those events
 * before they look at their guarded pointers.
 */
#include "social/chat_bubble.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPointer>
#include <QVariantAnimation>
#include <cmath>
#include <memory>

#include "platform/fonts.h"
#include "render_dump.h"

namespace {

using social::ChatBubble;

class Bubble : public testing::Test {
protected:
    // Loads the fonts once before the first test, since the wrapping and the expected sizes depend
    // on their metrics.
    static void SetUpTestSuite() { platform::Fonts::apply(); }
    // An object released with deleteLater lives until its DeferredDelete event is handled. No
    // event loop runs in these tests, so the events are sent by hand; the null receiver means
    // those of every object.
    static void free_deferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

QString repeat(const char* piece, int times)
{
    QString s;
    for (int i = 0; i < times; ++i) s += QString::fromUtf8(piece);
    return s;
}

TEST_F(Bubble, CutsTheNameAndTheTextAndShowsAtMostFourLines)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two halves
    // Names are cut to 24 characters and texts to 200, counted as whole characters and not as
    // QString's 16-bit units. In the last row 199 letters and the emoji make 200 characters but
    // 201 units, so a cut at 200 units would split the emoji. An own bubble shows VOCÊ whatever
    // the name.
    const struct {
        const char* name;
        QString who;
        QString text;
        bool mine;
        QString want_name;
        int want_chars;
        double want_stay;
    } cases[] = {
        {"own", "maria", "oi", true, "VOCÊ", 2, 3.0},
        {"upper case", "Maria Clara", "boa!", false, "MARIA CLARA", 4, 3.0},
        {"long name", repeat("abcdef", 5), "x", false, repeat("ABCDEF", 4), 1, 3.0},
        {"no name", "", "olá", false, "", 3, 3.0},
        {"markup stays text", "<b>eu</b>", "<i>oi</i>", false, "<B>EU</B>", 9, 3.04},
        {"name cut keeps whole characters", repeat("a", 23) + emoji + "zz", "x", false,
         repeat("A", 23) + emoji, 1, 3.0},
        {"300 characters", "ana", repeat("palavra ", 38).left(300), false, "ANA", 200, 7.0},
        {"20 characters", "ana", repeat("a", 20), false, "ANA", 20, 3.7},
        {"75 characters", "ana", repeat("b ", 38).left(75), false, "ANA", 75, 7.0},
        {"text cut keeps whole characters", "ana", repeat("a", 199) + emoji + "b", false, "ANA", 200,
         7.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made without a parent, so the unique_ptr is the sole owner.
        std::unique_ptr<ChatBubble> b(ChatBubble::make(c.who, c.text, 300, c.mine));
        EXPECT_EQ(b->objectName(), "ChatBubble");
        EXPECT_TRUE(b->testAttribute(Qt::WA_TransparentForMouseEvents));
        EXPECT_EQ(b->name_line(), c.want_name);
        EXPECT_EQ(ChatBubble::length(b->text()), c.want_chars);
        // What is kept is a plain prefix of the text, with no ellipsis added.
        EXPECT_TRUE(c.text.startsWith(b->text()));
        EXPECT_NEAR(b->stay(), c.want_stay, 1e-9);
        EXPECT_GE(b->lines().size(), 1);
        EXPECT_LE(b->lines().size(), ChatBubble::MAX_LINES);
    }
}

// The text wraps at word boundaries, breaks a word longer than a line, and stays within the
// width; the bubble is as narrow as its content allows.
TEST_F(Bubble, WrapsInTheWidthItChose)
{
    // These must be the fonts the bubble itself draws with, or the expected widths and heights
    // below would not match.
    const QFontMetricsF text_fm(platform::Fonts::body_font(16, QFont::Bold));
    const QFontMetricsF name_fm(platform::Fonts::title_font(12, QFont::Bold));
    const struct {
        const char* name;
        QString who;
        QString text;
        double max_width;
        int want_lines;  // 0: more than one
    } cases[] = {
        {"short", "ana", "oi", 380, 1},
        {"long name widens it", "joaquim bernardo da silva", "ok", 380, 1},
        {"sentence wraps", "ana", "essa foi por pouco, quase que eu perdi a dama ali no fim", 160, 0},
        {"one long word breaks", "ana", repeat("x", 80), 120, 0},
        {"explicit line breaks", "ana", "um\ndois\ntres", 380, 3},
        {"never past four lines", "ana", repeat("muitas palavras ", 30), 140, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ChatBubble> b(ChatBubble::make(c.who, c.text, c.max_width, false));
        const QRectF frame = b->frame_rect();
        const double inner = frame.width() - 2 * ChatBubble::MARGIN_X;
        if (c.want_lines) EXPECT_EQ(b->lines().size(), c.want_lines);
        else EXPECT_GT(b->lines().size(), 1);
        double widest_line = 0;
        for (const QString& line : b->lines()) {
            EXPECT_FALSE(line.isEmpty());
            widest_line = std::max(widest_line, text_fm.horizontalAdvance(line));
            EXPECT_LE(text_fm.horizontalAdvance(line), inner + 0.5) << line.toStdString();
        }
        // The width: the text on one line (or the maximum), at least the name line.
        double one_line = 0;
        // An explicit line break starts a new line anyway, so the longest part decides the width
        // and not the whole text.
        for (const QString& part : b->text().split('\n')) one_line = std::max(one_line, text_fm.horizontalAdvance(part));
        // With a maximum of 380, a text 100 wide and a name 60 wide, this gives max(min(380, 104),
        // 64) = 104. The name line is not held to the maximum: a name wider than that widens the
        // bubble.
        const double want = std::max(std::min(c.max_width, one_line + 4), name_fm.horizontalAdvance(b->name_line()) + 4);
        EXPECT_NEAR(inner, want, 1.0);
        // The height: margins, the name line, the lines of text and 2.
        const double height = 2 * ChatBubble::MARGIN_Y + name_fm.height() + ChatBubble::GAP +
                              text_fm.height() * b->lines().size() + 2;
        EXPECT_NEAR(frame.height(), height, 1.0);
    }
}

// The fade, driven step by step: in over 0.15 s, held, out over 0.4 s, then the bubble is gone.
TEST_F(Bubble, FadesInStaysFadesOutAndFreesItself)
{
    QWidget owner;
    owner.resize(400, 200);
    // The guarded pointer turns null when the bubble is destroyed, which is how its end is seen
    // below.
    QPointer<ChatBubble> b = ChatBubble::make("ana", repeat("a", 20), 300, false, &owner);
    EXPECT_EQ(b->fade(), nullptr);
    b->play(&owner);
    ASSERT_NE(b->fade(), nullptr);
    // Kept apart because b->fade() can no longer be called once the bubble is gone.
    QVariantAnimation* fade = b->fade();
    EXPECT_EQ(fade->parent(), &owner);
    EXPECT_DOUBLE_EQ(b->opacity(), 0.0) << "starts transparent";
    // Paused, the animation does not move with real time, but setCurrentTime still seeks in it.
    fade->pause();
    // Twenty characters: 2.5 + 20 * 0.06 = 3.7 s.
    const double stay = 3.7;
    EXPECT_EQ(fade->duration(), int(std::lround((0.15 + stay + 0.4) * 1000)));
    // The last two rows lie in the fade-out: 0.1 s into its 0.4 s leaves 1 - 0.1 / 0.4 = 0.75, and
    // 0.3 s leaves 0.25.
    const struct {
        double t;
        double opacity;
    } steps[] = {
        {0.0, 0.0}, {0.075, 0.5}, {0.15, 1.0}, {1.0, 1.0}, {0.15 + stay, 1.0},
        {0.15 + stay + 0.1, 0.75}, {0.15 + stay + 0.3, 0.25},
    };
    for (const auto& s : steps) {
        fade->setCurrentTime(int(std::lround(s.t * 1000)));
        EXPECT_NEAR(b->opacity(), s.opacity, 0.01) << s.t;
    }
    fade->setCurrentTime(fade->duration());
    // Read before the flush, while the bubble still exists; its release is only pending at this
    // point.
    EXPECT_DOUBLE_EQ(b->opacity(), 0.0);
    free_deferred();
    EXPECT_TRUE(b.isNull()) << "freed at the end";
    // A second round handles deletions that were requested while the first one ran.
    free_deferred();
    EXPECT_EQ(owner.findChildren<QVariantAnimation*>().size(), 0) << "its fade goes too";
}

TEST(BubbleStay, GrowsWithTheTextBetweenThreeAndSevenSeconds)
{
    const struct {
        int chars;
        double stay;
    } cases[] = {{0, 3.0}, {8, 3.0}, {9, 3.04}, {40, 4.9}, {74, 6.94}, {75, 7.0}, {200, 7.0}};
    for (const auto& c : cases) EXPECT_NEAR(ChatBubble::stay_for(c.chars), c.stay, 1e-9) << c.chars;
}

// Cut short either way, the bubble and its fade go together: a bubble replaced early takes
// its fade along, and a fade whose owner goes takes its bubble.
TEST_F(Bubble, ABubbleAndItsFadeNeverOutliveEachOther)
{
    QWidget screen;
    QPointer<ChatBubble> b = ChatBubble::make("ana", "oi", 300, true, &screen);
    b->play(&screen);
    QPointer<QVariantAnimation> fade = b->fade();
    delete b.data();
    free_deferred();
    EXPECT_TRUE(fade.isNull());

    // An owner apart from the bubble's parent: the screen stays alive, so only the end of the fade
    // can take the bubble away.
    auto owner = std::make_unique<QObject>();
    b = ChatBubble::make("ana", "oi", 300, false, &screen);
    b->play(owner.get());
    b->play(owner.get());  // played again: the first fade is let go, the bubble stays
    free_deferred();
    ASSERT_FALSE(b.isNull());
    // The flush has removed the replaced fade, and its removal did not end the bubble.
    EXPECT_EQ(owner->findChildren<QVariantAnimation*>().size(), 1);
    owner.reset();
    free_deferred();
    EXPECT_TRUE(b.isNull());
}

// Drawn offscreen: the own bubble's fill is dark brown, anyone else's dark blue, inside a gold
// border, with the name and the text on it.
TEST_F(Bubble, RendersTheFrameInTheSendersColours)
{
    for (bool mine : {true, false}) {
        SCOPED_TRACE(mine);
        QWidget host;
        host.resize(420, 160);
        // A plain white page behind the bubble lets the last check tell untouched pixels by their
        // exact colour.
        host.setAutoFillBackground(true);
        QPalette pal;
        pal.setColor(QPalette::Window, Qt::white);
        host.setPalette(pal);
        ChatBubble* b = ChatBubble::make("rival", "boa partida, amigo", 380, mine, &host);
        b->move(10, 10);
        host.show();
        const QImage img = test_render::grab(&host, mine ? "chat_bubble_mine" : "chat_bubble_other")
                               .convertToFormat(QImage::Format_RGB32);
        // The frame is given in the bubble's own coordinates; the shift by (10, 10) matches the
        // move above and takes it to the picture's.
        const QRectF f = b->frame_rect().translated(10, 10);
        // Close to the bottom right corner, inside the border and away from the letters, so that
        // only the fill is sampled.
        const QRgb fill = img.pixel(QPointF(f.right() - 6, f.bottom() - 5).toPoint());
        if (mine) {
            EXPECT_GT(qRed(fill), qBlue(fill));
            EXPECT_LT(qRed(fill), 60);
        } else {
            EXPECT_GT(qBlue(fill), qRed(fill) + 20);
            EXPECT_LT(qBlue(fill), 80);
        }
        const QRgb border = img.pixel(QPointF(f.center().x(), f.top() + 1).toPoint());
        EXPECT_GT(qRed(border), 150);
        EXPECT_GT(qRed(border), qBlue(border) + 60);
        // Letters: light pixels inside the frame.
        int light = 0;
        // Starts 4 px inside the frame so that the border is not counted as letters.
        for (int y = int(f.top()) + 4; y < int(f.bottom()) - 4; ++y)
            for (int x = int(f.left()) + 4; x < int(f.right()) - 4; ++x)
                light += qGreen(img.pixel(x, y)) > 180;
        EXPECT_GT(light, 80);
        // Outside the frame and its shadow: the page shows through.
        EXPECT_EQ(img.pixel(int(f.right()) + 8, int(f.top())), qRgb(255, 255, 255));
    }
}

}  // namespace
