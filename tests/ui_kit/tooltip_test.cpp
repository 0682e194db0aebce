/*
 * Checks tooltips from text to screen: a control's text is found by climbing its parents, split
 * into a title and a body, measured, and placed beside the control. The host tests then run the
 * whole path. They advance a FrameClock by hand, so delays pass without waiting, and they replace
 * the pointer lookup with a widget chosen by the test. Input events are sent to the controls and
 * not to the host, which has to notice them by itself.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolTip>
#include <QSignalSpy>
#include <QWidget>
#include <memory>

#include "platform/frame_clock.h"
#include "ui_kit/tooltip_host.h"
#include "ui_kit/veldor_tooltip.h"

using ui_kit::TooltipHost;
using ui_kit::VeldorTooltip;

namespace {

TEST(TooltipSplit, TitleAndBody)
{
    // The first separator splits, and later ones stay in the body. A body after a dot or a dash
    // gets a capital letter, while one after a line break keeps its case and has its lines joined
    // with spaces. Without a separator, the length decides between title and body.
    const struct {
        const char* text;
        const char* title;
        const char* body;
    } cases[] = {
        {"Voltar à tela inicial (Esc)", "Voltar à tela inicial (Esc)", ""},
        {"Som desligado · clique para ligar", "Som desligado", "Clique para ligar"},
        {"Marcar para revisar (sem engine): guarda este lance para a análise depois da partida",
         "", "Marcar para revisar (sem engine): guarda este lance para a análise depois da partida"},
        {"Coroa Dourada  ·  BLOQUEADO · alcance a liga Ouro", "Coroa Dourada",
         "BLOQUEADO · alcance a liga Ouro"},
        {"Ranking — veja os melhores", "Ranking", "Veja os melhores"},
        {"  Linha um  \nsegunda\nterceira  ", "Linha um", "segunda terceira"},
        // A separator at index 0 does not split; the text is short, so it is a title.
        {" · só corpo", "· só corpo", ""},
        // Exactly 34 characters is still a title alone; 35 is a body.
        {"abcdefghijabcdefghijabcdefghijabcd", "abcdefghijabcdefghijabcdefghijabcd", ""},
        {"abcdefghijabcdefghijabcdefghijabcde", "", "abcdefghijabcdefghijabcdefghijabcde"},
    };
    for (const auto& c : cases) {
        // Decoded first, so that lengths count characters and not bytes; an accented letter takes
        // two bytes in UTF-8.
        const auto [title, body] = TooltipHost::split(QString::fromUtf8(c.text));
        EXPECT_EQ(title, QString::fromUtf8(c.title)) << c.text;
        EXPECT_EQ(body, QString::fromUtf8(c.body)) << c.text;
    }
}

TEST(TooltipSplit, SeparatorAfterIndex42DoesNotSplit)
{
    const QString at42 = QString(42, QLatin1Char('a')) + QStringLiteral(" · resto");
    // A title split off by a separator may be longer than the 34 characters allowed for a title
    // standing alone.
    EXPECT_EQ(TooltipHost::split(at42).first, QString(42, QLatin1Char('a')));
    const QString at43 = QString(43, QLatin1Char('a')) + QStringLiteral(" · resto");
    EXPECT_EQ(TooltipHost::split(at43).first, QString());
    // Unsplit, the text has 51 characters, so all of it becomes the body, separator included.
    EXPECT_EQ(TooltipHost::split(at43).second, at43);
}

TEST(TooltipTipOf, ClimbsThroughControlsButNotPastButtons)
{
    QWidget panel;
    panel.setToolTip(QStringLiteral("Painel"));
    auto* button = new QPushButton(&panel);
    button->setToolTip(QStringLiteral("Botão"));
    auto* icon = new QWidget(button);  // no text of its own: shows the button's
    EXPECT_EQ(TooltipHost::tip_of(icon), QStringLiteral("Botão"));

    auto* bare = new QPushButton(&panel);  // no text: never the panel's
    // The climb ends at a button even when it has no text; otherwise a button could show the
    // description of the panel around it.
    EXPECT_EQ(TooltipHost::tip_of(bare), QString());

    // Three nodes at most: the panel is the fourth from `deep`.
    auto* a = new QWidget(&panel);
    auto* b = new QWidget(a);
    auto* deep = new QWidget(b);
    // The nodes looked at are b, a and the panel, which is the third and still counts.
    EXPECT_EQ(TooltipHost::tip_of(b), QStringLiteral("Painel"));
    EXPECT_EQ(TooltipHost::tip_of(deep), QString());
}

TEST(TooltipMake, ScalesAndMeasures)
{
    std::unique_ptr<VeldorTooltip> tip(
        VeldorTooltip::make(QStringLiteral("Título"), QStringLiteral("corpo"), 1.5));
    EXPECT_EQ(tip->tfs, 26);  // 25.5 to the nearest
    EXPECT_EQ(tip->bfs, 23);  // 22.5 to the nearest
    // The padding is per side, so it enters the width as 48 and the height as 30 below.
    EXPECT_EQ(tip->pad, QSizeF(24, 15));
    EXPECT_DOUBLE_EQ(tip->max_w, 540);
    EXPECT_TRUE(tip->testAttribute(Qt::WA_TransparentForMouseEvents));
    const QFontMetricsF tm(tip->title_font());
    const QFontMetricsF bm(tip->body_font());
    const double w = std::max(tm.horizontalAdvance(QStringLiteral("Título")),
                              bm.horizontalAdvance(QStringLiteral("corpo")));
    // The 6 pixels between title and body, and the 8 of the arrow's band below, do not grow with
    // the scale.
    const double h = tm.height() + 6 + bm.height();
    EXPECT_EQ(tip->width(), int(std::ceil(w + 48)));
    EXPECT_EQ(tip->height(), int(std::ceil(h + 30 + 8)));
}

TEST(TooltipMake, BodyWrapsGreedilyWithoutBreakingWords)
{
    std::unique_ptr<VeldorTooltip> tip(VeldorTooltip::make(
        {}, QStringLiteral("Marcar para revisar (sem engine): guarda este lance para a análise "
                           "depois da partida")));
    const QStringList lines = tip->lines();
    ASSERT_GE(lines.size(), 2);
    const QFontMetricsF bm(tip->body_font());
    // At scale 1 the tooltip is at most 360 wide, less 16 of padding on each side.
    for (const QString& line : lines) EXPECT_LE(bm.horizontalAdvance(line), 360 - 32);
    // Joining the lines gives the original text back, so wrapping neither loses nor repeats a
    // word.
    EXPECT_EQ(lines.join(QLatin1Char(' ')),
              QStringLiteral("Marcar para revisar (sem engine): guarda este lance para a análise "
                             "depois da partida"));
    std::unique_ptr<VeldorTooltip> long_word(
        VeldorTooltip::make({}, QString(80, QLatin1Char('x')) + QStringLiteral(" y")));
    // A single long word gets a line to itself, whole, even where it is wider than the limit.
    EXPECT_EQ(long_word->lines(), (QStringList{QString(80, QLatin1Char('x')), QStringLiteral("y")}));
}

class TooltipPlacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tooltip has no parent, so the fixture owns it and its position reads directly as
        // screen coordinates.
        _tip.reset(VeldorTooltip::make(QStringLiteral("Ranking"),
                                       QStringLiteral("Os melhores jogadores da temporada")));
    }
    const QRectF _screen{0, 0, 1280, 720};
    std::unique_ptr<VeldorTooltip> _tip;
};

TEST_F(TooltipPlacement, BelowWithArrowUp)
{
    const QRectF control(600, 100, 80, 40);
    _tip->place_near(control, _screen);
    EXPECT_TRUE(_tip->arrow_up);
    // The control's lower edge at 140 plus a gap of 8.
    EXPECT_EQ(_tip->y(), 148);
    EXPECT_NEAR(_tip->x() + _tip->width() / 2.0, 640, 1.0);
    // arrow_x is measured from the tooltip's own left edge, so it points at the control's centre,
    // 640.
    EXPECT_NEAR(_tip->arrow_x, 640 - _tip->x(), 1.0);
}

TEST_F(TooltipPlacement, AtTheBottomEdgeOpensAboveWithArrowDown)
{
    // The control ends at 720, the screen's edge, which leaves no room below.
    const QRectF control(600, 690, 80, 30);
    _tip->place_near(control, _screen);
    EXPECT_FALSE(_tip->arrow_up);
    EXPECT_EQ(_tip->y(), int(std::lround(690 - 8 - _tip->height())));
    // The box is the tooltip less the band at its bottom.
    EXPECT_EQ(_tip->box_rect(), QRectF(0, 0, _tip->width(), _tip->height() - 8));
}

TEST_F(TooltipPlacement, KeptSixPixelsFromTheEdgesArrowEighteenFromItsEnds)
{
    _tip->place_near(QRectF(0, 100, 10, 20), _screen);
    EXPECT_EQ(_tip->x(), 6);
    // The control's centre is at 5, left of the tooltip's edge at 6, so the arrow would fall at -1
    // and is held at 18.
    EXPECT_DOUBLE_EQ(_tip->arrow_x, 18);
    _tip->place_near(QRectF(1270, 100, 10, 20), _screen);
    EXPECT_EQ(_tip->x(), int(std::lround(1280 - 6 - _tip->width())));
    // The mirror case: the centre 1275 would put the arrow one pixel past the right end.
    EXPECT_DOUBLE_EQ(_tip->arrow_x, _tip->width() - 18);
}

TEST_F(TooltipPlacement, SideLeftThenRightNoArrow)
{
    const QRectF tall_mid(700, 0, 60, 720);
    _tip->place_side(tall_mid, _screen);
    // A negative arrow_x means that no arrow is drawn.
    EXPECT_LT(_tip->arrow_x, 0);
    EXPECT_EQ(_tip->x(), int(std::lround(700 - 10 - _tip->width())));
    EXPECT_NEAR(_tip->y() + _tip->height() / 2.0, 360, 1.0);

    const QRectF tall_left(20, 0, 60, 720);
    _tip->place_side(tall_left, _screen);
    // On the left only 20 pixels are free, so the tooltip goes right: 20 + 60 + 10 = 90.
    EXPECT_EQ(_tip->x(), 90);
}

// The host: shows after resting 0.45 s, chooses the side for a control as tall as the screen,
// replaces the tooltip when the text changes, and never holds more than one.
class TooltipHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _window = std::make_unique<QWidget>();
        _window->resize(1280, 720);
        _button = new QPushButton(QStringLiteral("CORREIO"), _window.get());
        _button->setGeometry(600, 100, 80, 40);
        _button->setToolTip(QStringLiteral("Correio · 3 mensagens novas"));
        _host = new TooltipHost(_window.get(), &_clock);
        // Stands in for the real cursor, so a test puts the pointer over a control by setting
        // _under.
        _host->pointer_target = [this] { return _under.data(); };
        _window->show();
    }

    int tooltips() const { return _host->findChildren<VeldorTooltip*>().size(); }

    // Declared before the window so that it outlives the host, which holds a pointer to it.
    platform::FrameClock _clock;
    std::unique_ptr<QWidget> _window;
    QPushButton* _button = nullptr;
    TooltipHost* _host = nullptr;
    // Becomes null if the widget is deleted, so the lookup cannot return a dangling pointer.
    QPointer<QWidget> _under;
};

TEST_F(TooltipHostTest, HoverShowsAfterTheDelay)
{
    EXPECT_EQ(_host->objectName(), QStringLiteral("VeldorTooltips"));
    _under = _button;
    _clock.step(0.016);  // new target: the timer starts
    // 0.40 s falls short of the 0.45 s delay; the further 0.05 s reaches it.
    _clock.step(0.40);
    EXPECT_EQ(_host->tip(), nullptr);
    _clock.step(0.05);
    ASSERT_NE(_host->tip(), nullptr);
    EXPECT_EQ(_host->tip()->objectName(), QStringLiteral("VeldorTooltip"));
    EXPECT_EQ(_host->tip()->title, QStringLiteral("Correio"));
    EXPECT_EQ(_host->tip()->body, QStringLiteral("3 mensagens novas"));
    EXPECT_TRUE(_host->tip()->arrow_up);

    _under = nullptr;  // the pointer leaves
    _clock.step(0.016);
    EXPECT_EQ(_host->tip(), nullptr);
}

TEST_F(TooltipHostTest, ChangedTextIsReplacedAtOnce)
{
    _under = _button;
    _clock.step(0.016);
    _clock.step(0.5);
    ASSERT_NE(_host->tip(), nullptr);
    _button->setToolTip(QStringLiteral("Correio · 4 mensagens novas"));
    // One frame is enough, because a changed text on the same control does not start the delay
    // again.
    _clock.step(0.016);
    ASSERT_NE(_host->tip(), nullptr);
    EXPECT_EQ(_host->tip()->body, QStringLiteral("4 mensagens novas"));
    QApplication::processEvents();  // the old one is freed at the end of the frame
    // processEvents leaves deferred deletions waiting, so they are sent explicitly before the
    // tooltips are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tooltips(), 1);
}

TEST_F(TooltipHostTest, HeldMouseButtonNeverShows)
{
    _under = _button;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), _button->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(_button, &press);
    ASSERT_TRUE(_host->left_held());
    // 60 steps make 0.96 s, about twice the delay.
    for (int i = 0; i < 60; ++i) _clock.step(0.016);
    EXPECT_EQ(_host->tip(), nullptr);
}

TEST_F(TooltipHostTest, KeyPressHidesTheTooltip)
{
    _under = _button;
    _clock.step(0.016);
    _clock.step(0.5);
    ASSERT_NE(_host->tip(), nullptr);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(_button, &key);
    // No clock step comes between the key and this check, so the tooltip is taken down by the
    // event itself.
    EXPECT_EQ(_host->tip(), nullptr);
}

// A page or screen hiding over a control takes its tooltip along at once, with no frame to
// tick and wherever the pointer is: the control itself hidden, or the panel holding it.
TEST_F(TooltipHostTest, TooltipGoesWhenItsOwnerHides)
{
    for (const bool hide_parent : {false, true}) {
        SCOPED_TRACE(hide_parent ? "panel hidden" : "control hidden");
        auto* panel = new QWidget(_window.get());
        panel->setGeometry(0, 0, 400, 300);
        auto* button = new QPushButton(QStringLiteral("PREMIUM"), panel);
        button->setGeometry(20, 20, 120, 40);
        button->setToolTip(QStringLiteral("VELDOR PREMIUM"));
        // A child added to a window already on screen stays hidden until it is shown.
        panel->show();
        _under = button;
        _clock.step(0.016);
        _clock.step(0.5);
        ASSERT_NE(_host->tip(), nullptr);
        (hide_parent ? static_cast<QWidget*>(panel) : button)->hide();
        EXPECT_EQ(_host->tip(), nullptr);
        // The remembered text must go with the tooltip, so that the host does not count it as
        // still shown.
        EXPECT_TRUE(_host->shown_text().isEmpty());
        // Moves the host off the button in a frame of its own before the panel and the button are
        // deleted.
        _under = nullptr;
        _clock.step(0.016);
        delete panel;
    }
}

// With the pointer gone from the window, its last place there wakes no tooltip.
TEST_F(TooltipHostTest, PointerLeavingTheWindowEndsTheTooltip)
{
    // Without the replacement, the host works from the mouse events it sees, so the move below
    // sets the pointer's place.
    _host->pointer_target = nullptr;
    const QPointF local(40, 20);
    QMouseEvent move(QEvent::MouseMove, local, _button->mapToGlobal(local), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(_button, &move);
    _clock.step(0.016);
    _clock.step(0.5);
    ASSERT_NE(_host->tip(), nullptr) << "the pointer rests on the control";
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(_window.get(), &leave);
    EXPECT_EQ(_host->tip(), nullptr);
    // 0.64 s is longer than the delay, so a remembered position would have brought the tooltip
    // back by now.
    for (int i = 0; i < 40; ++i) _clock.step(0.016);
    EXPECT_EQ(_host->tip(), nullptr);
}

TEST_F(TooltipHostTest, ScreenTallControlGetsItsTooltipAtTheSide)
{
    auto* column = new QPushButton(_window.get());
    column->setGeometry(900, 0, 60, 720);
    column->setToolTip(QStringLiteral("Coluna"));
    column->show();
    // Shows at once, without the resting delay.
    _host->show_for(column, column->toolTip());
    ASSERT_NE(_host->tip(), nullptr);
    EXPECT_LT(_host->tip()->arrow_x, 0);
    // The tooltip's right edge is 10 pixels left of the control: 900 - 10.
    EXPECT_EQ(_host->tip()->x() + _host->tip()->width(), 890);
}

// A mouse event the system made from a touch (what a phone's browser or OS hands over).
QMouseEvent touch_mouse(QEvent::Type type, QPointF local, QPointF global, Qt::MouseButtons held)
{
// This constructor, which states the event's source, is deprecated in Qt 6, so the warning is
// silenced for this statement alone.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
    return QMouseEvent(type, local, local, global, Qt::LeftButton, held, Qt::NoModifier,
                       Qt::MouseEventSynthesizedBySystem);
QT_WARNING_POP
}

// On a touch screen a finger held 0.5 s shows the tooltip and cancels the press; moving more
// than 12 px first cancels the hold.
TEST_F(TooltipHostTest, TouchHoldShowsAndCancelsThePress)
{
    QSignalSpy clicked(_button, &QPushButton::clicked);
    _under = _button;
    const QPointF local(10, 10);
    const QPointF global = _button->mapToGlobal(local);
    auto press = touch_mouse(QEvent::MouseButtonPress, local, global, Qt::LeftButton);
    QApplication::sendEvent(_button, &press);
    ASSERT_TRUE(_host->touch_mode());
    // The press first reaches the button as usual; only the completed hold takes it back.
    ASSERT_TRUE(_button->isDown());
    _clock.step(0.25);
    EXPECT_EQ(_host->tip(), nullptr);
    // The second quarter second completes the hold of 0.5 s.
    _clock.step(0.25);
    ASSERT_NE(_host->tip(), nullptr);
    EXPECT_TRUE(_host->hold_shown());
    EXPECT_FALSE(_button->isDown());

    auto release = touch_mouse(QEvent::MouseButtonRelease, local, global, Qt::NoButton);
    QApplication::sendEvent(_button, &release);
    // The button was already let up by the hold, so the finger's release does not count as a
    // click.
    EXPECT_EQ(clicked.count(), 0);
    QApplication::processEvents();
    EXPECT_EQ(_host->tip(), nullptr);
}

TEST_F(TooltipHostTest, TouchMovingMoreThanTwelvePixelsCancelsTheHold)
{
    _under = _button;
    const QPointF local(10, 10);
    const QPointF global = _button->mapToGlobal(local);
    auto press = touch_mouse(QEvent::MouseButtonPress, local, global, Qt::LeftButton);
    QApplication::sendEvent(_button, &press);
    auto near = touch_mouse(QEvent::MouseMove, local + QPointF(12, 0), global + QPointF(12, 0),
                            Qt::LeftButton);
    QApplication::sendEvent(_button, &near);
    EXPECT_GE(_host->hold_t(), 0.0);  // 12 px is still a hold
    // Only 1 pixel from the previous move but 13 from the press: the distance is measured from
    // where the finger went down.
    auto far = touch_mouse(QEvent::MouseMove, local + QPointF(13, 0), global + QPointF(13, 0),
                           Qt::LeftButton);
    QApplication::sendEvent(_button, &far);
    // A negative time means that no hold is running.
    EXPECT_LT(_host->hold_t(), 0.0);
    for (int i = 0; i < 60; ++i) _clock.step(0.016);
    EXPECT_EQ(_host->tip(), nullptr);
    EXPECT_TRUE(_button->isDown());  // the ordinary press goes on
}

TEST_F(TooltipHostTest, PlatformTooltipStaysOff)
{
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), _button->mapToGlobal(QPoint(5, 5)));
    // A true result means the help event was consumed, and Qt's own tooltip must not appear
    // either.
    EXPECT_TRUE(QApplication::sendEvent(_button, &help));
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST(TooltipHostLate, MadeAfterTheWindowShowsStillShows)
{
    platform::FrameClock clock;
    QWidget window;
    window.resize(800, 600);
    auto* button = new QPushButton(QStringLiteral("A"), &window);
    button->setGeometry(100, 100, 80, 30);
    window.show();
    // In the fixture the host exists before the window is shown; here it is added later and, as a
    // new child, would stay hidden unless it shows itself.
    auto* host = new TooltipHost(&window, &clock);
    host->show_for(button, QStringLiteral("Ajuda"));
    ASSERT_NE(host->tip(), nullptr);
    // isVisible is true only if every ancestor is visible too, so this covers the host as well as
    // the tooltip.
    EXPECT_TRUE(host->tip()->isVisible());
}

}  // namespace
