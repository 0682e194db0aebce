#include "monetization/club_frame.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <memory>

#include "../support/kept_picture.h"
#include "../support/paint_spy.h"
#include "platform/frame_clock.h"

using monetization::ClubFrame;

namespace {

// A dark window with one portrait in it and a frame laid over the portrait, as the home and
// the player card place them.
struct Portrait {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QWidget* photo = nullptr;
    ClubFrame* frame = nullptr;

    Portrait(const QString& style, int side, bool round_shape, bool compact, double t)
    {
        window->resize(side + 80, side + 80);
        window->setStyleSheet(QStringLiteral("background:#14181e;"));
        photo = new QWidget(window.get());
        photo->setGeometry(40, 40, side, side);
        photo->setStyleSheet(QStringLiteral("background:#3a4a5a;"));
        frame = new ClubFrame(photo);
        frame->set_style(style);
        frame->round_shape = round_shape;
        frame->compact = compact;
        frame->t = t;
        window->show();
        QCoreApplication::processEvents();
    }

    QImage shot() const
    {
        QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        window->render(&image);
        return image;
    }
    // A point of the portrait, in the picture `shot` takes.
    QColor at(const QImage& image, int x, int y) const { return image.pixelColor(40 + x, 40 + y); }
};

int farthest_channel(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

test_render::KeptPicture kept()
{
    test_render::KeptPicture k;
    k.folder = QStringLiteral(VELDOR_MONETIZATION_REFERENCES);
    k.size = QSize(560, 420);
    return k;
}

}  // namespace

// Every form and kind of frame side by side, each on a 128 px portrait unless its size is the
// point (compact at 40 px, the ceiling of the band at 200 px).
TEST(ClubFrame, EveryFormAsDrawn)
{
    struct Case {
        const char* style;
        bool round_shape;
        bool compact;
        int side;
    };
    const Case cases[] = {
        {"club", false, false, 128},
        {"club", true, false, 128},
        {"fundador", false, false, 128},
        {"fundador", true, false, 128},
        {"club", false, true, 40},
        {"club", true, true, 40},
        {"fundador", false, true, 40},
        {"club", true, false, 200},
        {"elo_ouro", false, false, 128},
        {"m_chama_eterna", false, false, 128},
        {"elo_grande_mestre", false, false, 128},
        {"m_noite_estrelada", false, false, 128},
    };
    const int cell = 280;
    QImage sheet(4 * cell, 3 * cell, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x0b0e12));
    QPainter p(&sheet);
    int i = 0;
    for (const Case& c : cases) {
        Portrait portrait(QString::fromLatin1(c.style), c.side, c.round_shape, c.compact, 0.7);
        const QImage shot = portrait.shot();
        p.drawImage(QPointF((i % 4) * cell + (cell - shot.width()) / 2.0,
                            (i / 4) * cell + (cell - shot.height()) / 2.0),
                    shot);
        ++i;
    }
    p.end();
    if (const QString dir = qEnvironmentVariable("VELDOR_RENDER_DUMP"); !dir.isEmpty())
        sheet.save(dir + QStringLiteral("/club_frames.png"));
    EXPECT_TRUE(kept().matches(sheet, QStringLiteral("club_frames")));
}

// The emblem under the top edge: the crown's foot shows in ffe6a0, except on the square
// founder frame, which carries the founder seal, and on compact frames, which have no
// medallion.
TEST(ClubFrame, MedallionEmblemByStyleAndForm)
{
    struct Case {
        const char* style;
        bool round_shape;
        bool compact;
        bool crown;
    };
    const Case cases[] = {
        {"club", false, false, true},    {"club", true, false, true},
        {"fundador", true, false, true}, {"fundador", false, false, false},
        {"club", false, true, false},    {"club", true, true, false},
    };
    for (const Case& c : cases) {
        Portrait portrait(QString::fromLatin1(c.style), 128, c.round_shape, c.compact, 0.0);
        const QImage shot = portrait.shot();
        // The foot of the crown: 0.87 of its box below its top, under the top edge.
        const double cs = c.round_shape ? 32.0 : 0.34 * 128;
        const double mid_y = c.round_shape ? -0.1 * cs : -0.12 * cs;
        const int foot_y = int(mid_y - 0.36 * cs + 0.87 * 0.72 * cs);
        const QColor foot = portrait.at(shot, 64, foot_y);
        const bool is_crown = farthest_channel(foot, QColor(0xffe6a0)) < 12;
        EXPECT_EQ(is_crown, c.crown) << c.style << " round " << c.round_shape << " compact "
                                     << c.compact << " " << foot.name().toStdString();
    }
}

// The still layers are kept between frames; a frame whose look, size or form changed draws
// exactly what a new frame with the final look draws.
TEST(ClubFrame, ChangedFrameDrawsAsNew)
{
    struct Case {
        const char* what;
        std::function<void(Portrait&)> change;
        const char* style;
        int side;
        bool round_shape;
        bool compact;
    };
    const std::vector<Case> cases{
        {"style", [](Portrait& x) { x.frame->set_style("fundador"); }, "fundador", 128, false,
         false},
        {"to art", [](Portrait& x) { x.frame->set_style("elo_ouro"); }, "elo_ouro", 128, false,
         false},
        {"compact", [](Portrait& x) { x.frame->compact = true; }, "club", 128, false, true},
        {"round", [](Portrait& x) { x.frame->round_shape = true; }, "club", 128, true, false},
        {"size", [](Portrait& x) { x.photo->resize(96, 96); }, "club", 96, false, false},
    };
    for (const Case& c : cases) {
        Portrait changed(QStringLiteral("club"), 128, false, false, 1.3);
        changed.shot();
        c.change(changed);
        changed.window->resize(c.side + 80, c.side + 80);
        QCoreApplication::processEvents();
        const Portrait fresh(QString::fromLatin1(c.style), c.side, c.round_shape, c.compact, 1.3);
        EXPECT_EQ(changed.shot(), fresh.shot()) << c.what;
    }
}

// A tick of the clock repaints the portrait's rectangle and nothing else of the window; a
// still art frame is not repainted at all, and a hidden frame's clock waits.
TEST(ClubFrame, TickRepaintsOnlyThePortrait)
{
    for (const bool round_shape : {false, true}) {
        Portrait portrait(QStringLiteral("club"), 128, round_shape, false, 0.0);
        platform::FrameClock clock;
        portrait.frame->bind_clock(&clock);
        test_support::PaintSpy spy;
        portrait.window->installEventFilter(&spy);
        clock.step(1.0 / 60.0);
        QCoreApplication::processEvents();
        EXPECT_EQ(spy.painted, QRegion(portrait.photo->geometry())) << round_shape;
        const QImage before = portrait.shot();
        clock.step(0.5);
        QCoreApplication::processEvents();
        EXPECT_NE(portrait.shot(), before) << "the light and the halo move";

        portrait.frame->hide();
        clock.step(1.0);
        EXPECT_DOUBLE_EQ(portrait.frame->t, 1.0 / 60.0 + 0.5);
        portrait.frame->show();
        portrait.frame->set_style(QStringLiteral("m_brasa"));
        QCoreApplication::processEvents();
        spy.clear();
        clock.step(1.0 / 60.0);
        QCoreApplication::processEvents();
        EXPECT_EQ(spy.paints, 0);
    }
}

// The colours of the band, the medallion, the halo and the gems by style.
TEST(ClubFrame, ColoursByStyle)
{
    ClubFrame frame;
    frame.set_style(QStringLiteral("club"));
    EXPECT_EQ(frame.medallion_color(), QColor(0x0f1b32));
    EXPECT_EQ(frame.gem_color(), QColor(0xfff3cf));
    EXPECT_EQ(frame.band_color(0.0), ClubFrame::gold_at(0.08));
    EXPECT_EQ(frame.band_color(1.0), ClubFrame::gold_at(0.92));
    EXPECT_EQ(ClubFrame::halo_color(), QColor::fromRgbF(1.0f, 0.85f, 0.4f));
    frame.set_style(QStringLiteral("fundador"));
    EXPECT_EQ(frame.medallion_color(), QColor(0x140d06));
    EXPECT_EQ(frame.gem_color(), QColor(0xd8423a));
    EXPECT_EQ(frame.band_color(0.1), ClubFrame::gold_at(0.35));
    EXPECT_EQ(frame.band_color(0.9), ClubFrame::gold_at(0.55));
    // The bronze is darkest across the middle of the band.
    EXPECT_EQ(frame.band_color(0.5), QColor(0x1b150e));
    EXPECT_LT(frame.band_color(0.5).lightness(), frame.band_color(0.3).lightness());
}
