/*
 * Tests the portrait, its club and league frames and the title tag as live widgets, without a real
 * home behind them. FakeHub answers with flat colours, so one pixel at the centre tells which
 * picture a portrait chose, and its counter shows whether the portrait asked at all. Animation is
 * driven by stepping a FrameClock by hand and comparing t. Most portraits here are never shown,
 * which is why visibility is asked relative to the portrait.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>

#include "monetization/club_frame.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "profile/league_frame.h"
#include "profile/player_portrait.h"
#include "profile/title_tag.h"

namespace {

using monetization::ClubFrame;
using profile::LeagueFrame;
using profile::PlayerPortrait;
using profile::TitleTag;

// A hub that counts what the portraits ask.
class FakeHub : public QObject, public profile::PortraitHub {
    Q_OBJECT

public:
    // Mutable because the const getters count. One avatar_texture_for() call that finds no photo
    // adds two, since it goes on to avatar_texture(), so tests compare the count before and after
    // instead of expecting a fixed number.
    mutable int asked = 0;
    // False makes the hub report that it cannot look up a picture by player info, which sends the
    // portrait to avatar_texture() with an avatar id.
    bool with_for = true;
    QHash<QString, QImage> photos;  // user id -> photo
    QImage picture(QColor c) const
    {
        QImage img(64, 64, QImage::Format_ARGB32_Premultiplied);
        img.fill(c);
        return img;
    }
    QImage avatar_texture(const QString& id) const override
    {
        ++asked;
        if (id.isEmpty()) return picture(Qt::blue);
        if (id == "warrior") return picture(Qt::darkGreen);
        if (id == "mage") return picture(Qt::magenta);
        return {};  // no art
    }
    bool has_avatar_texture_for() const override { return with_for; }
    QImage avatar_texture_for(const QVariantMap& info) const override
    {
        ++asked;
        // A photo stored for the user wins over the avatar id in the same info.
        const QString uid = PlayerPortrait::user_id_of(info);
        if (photos.contains(uid)) return photos.value(uid);
        return avatar_texture(info.value("avatar_id").toString());
    }
    // The object whose peer_avatar_ready signal the portrait listens to; the hub is a QObject so
    // that it can be that source itself.
    QObject* peer_avatar_source() override { return this; }
    QString current_badge() const override { return "club_b"; }
    QString current_title() const override { return "club"; }
    QString current_frame() const override { return "liga"; }

signals:
    void peer_avatar_ready(const QString& uid);
};

// Reads the picture itself, not the rendered widget, so neither frame nor seal can cover the
// sampled pixel. It needs a picture that is not null.
QColor centre(const PlayerPortrait& p)
{
    return p.picture().pixelColor(p.picture().width() / 2, p.picture().height() / 2);
}

TEST(PlayerPortrait, ReloadsOnlyWhenTheLookChangesAndFollowsPeerPhotos)
{
    FakeHub hub;
    const QVariantMap look{{"avatar_id", "mage"}, {"frame", "club"}, {"badge", "club_a"},
                           {"user_id", "u7"}};
    std::unique_ptr<PlayerPortrait> p(PlayerPortrait::make(&hub, look, 96));
    EXPECT_EQ(p->reloads(), 1);
    // Taken after the first load, so the checks below prove that an equal look causes neither a
    // reload nor a question to the hub.
    const int asked = hub.asked;
    p->set_info(look);
    EXPECT_EQ(p->reloads(), 1);
    EXPECT_EQ(hub.asked, asked);
    EXPECT_EQ(centre(*p), QColor(Qt::magenta));
    ASSERT_NE(p->frame_node(), nullptr);
    // isVisible() would be false here because the portrait is never shown; isVisibleTo() tells
    // whether the frame would show along with it.
    EXPECT_TRUE(p->frame_node()->isVisibleTo(p.get()));
    EXPECT_FALSE(p->frame_node()->compact);
    EXPECT_TRUE(p->seal_rect()->isVisibleTo(p.get()));
    // The seal is 0.42 of the side: 0.42 x 96 = 40.3, so 40.
    EXPECT_EQ(p->seal_rect()->width(), 40);

    // A photo for someone else changes nothing; one for this player replaces the avatar.
    hub.photos.insert("u7", hub.picture(Qt::yellow));
    // The photo for u7 is already in the hub at this point, so an unchanged count shows that the
    // portrait compares the signal's id with its own.
    emit hub.peer_avatar_ready("u8");
    EXPECT_EQ(p->reloads(), 1);
    emit hub.peer_avatar_ready("u7");
    EXPECT_EQ(p->reloads(), 2);
    EXPECT_EQ(centre(*p), QColor(Qt::yellow));

    // show_seal takes effect at the next differing look; an unknown frame counts as "liga".
    p->show_seal = false;
    p->set_info(look);
    EXPECT_TRUE(p->seal_rect()->isVisibleTo(p.get()));
    QVariantMap other = look;
    other["frame"] = "m_brasa";
    p->set_info(other);
    EXPECT_FALSE(p->seal_rect()->isVisibleTo(p.get()));
    // For "liga" the club frame node is hidden, not removed, so the pointer can still be used.
    EXPECT_FALSE(p->frame_node()->isVisibleTo(p.get()));
    EXPECT_EQ(p->public_frame(), "liga");
}

TEST(PlayerPortrait, FallbacksSmallSizesAndSquaring)
{
    FakeHub hub;
    hub.with_for = false;
    // A hub without avatar_texture_for shows the player by avatar id; no art gives warrior.
    std::unique_ptr<PlayerPortrait> a(
        PlayerPortrait::make(&hub, {{"avatar", "mage"}, {"frame", "fundador"}}, 34));
    EXPECT_EQ(centre(*a), QColor(Qt::magenta));
    ASSERT_NE(a->frame_node(), nullptr);
    EXPECT_TRUE(a->frame_node()->compact);
    std::unique_ptr<PlayerPortrait> b(
        PlayerPortrait::make(&hub, {{"avatar_id", "sem_arte"}, {"badge", "club_c"}}, 34));
    EXPECT_EQ(centre(*b), QColor(Qt::darkGreen));
    EXPECT_NEAR(b->seal_rect()->width(), 14, 1);  // 0.42 x 34 = 14.3
    // Malformed looks never crash and draw the defaults.
    std::unique_ptr<PlayerPortrait> c(PlayerPortrait::make(
        &hub, {{"avatar_id", 5}, {"frame", QVariantList{1}}, {"badge", 3}, {"avatar_url", 9}},
        48));
    EXPECT_EQ(c->public_frame(), "liga");
    EXPECT_FALSE(c->seal_rect()->isVisibleTo(c.get()));
    // Own portrait and self look.
    std::unique_ptr<PlayerPortrait> me(PlayerPortrait::make(&hub, {}, 60, true));
    // Blue is the hub's answer to an empty id, so the own portrait asks for the player's current
    // picture and does not fall back to warrior.
    EXPECT_EQ(centre(*me), QColor(Qt::blue));
    EXPECT_EQ(PlayerPortrait::self_info(&hub).value("badge").toString(), "club_b");
    EXPECT_TRUE(PlayerPortrait::self_info(nullptr).isEmpty());
    // Without a hub the picture is cleared.
    std::unique_ptr<PlayerPortrait> none(PlayerPortrait::make(nullptr, {{"avatar_id", "mage"}}, 60));
    EXPECT_TRUE(none->picture().isNull());
    b->square_frame();
    // An inset of 2 px on every side of the 34 px portrait: 34 - 2 x 2 = 30.
    EXPECT_EQ(b->avatar_rect()->geometry(), QRect(2, 2, 30, 30));
}

TEST(ClubFrame, ArtPlacementBandAndAnimation)
{
    // elo_ouro on 80 x 80: about 116.1 x 126.9, 18.2 left and 28.6 above.
    const QRectF r = ClubFrame::art_rect("elo_ouro", QRectF(0, 0, 80, 80));
    EXPECT_NEAR(r.width(), 116.06, 0.05);
    EXPECT_NEAR(r.height(), 126.88, 0.05);
    EXPECT_NEAR(r.left(), -18.2, 0.05);
    EXPECT_NEAR(r.top(), -28.6, 0.05);
    // "club" and "liga" have no art picture, and the lookups answer with a null rectangle or
    // image.
    EXPECT_TRUE(ClubFrame::art_rect("club", QRectF(0, 0, 80, 80)).isNull());
    EXPECT_TRUE(ClubFrame::art_texture("liga").isNull());
    // Holes are stored as fractions of the art's size, so they are scaled by its width and height
    // to reach a pixel. The second sample lies 2% of the art's height below the hole's lower edge.
    for (const auto& h : monetization::FRAME_HOLES) {
        const QString id = QString::fromLatin1(h.id.data(), qsizetype(h.id.size()));
        const QImage art = ClubFrame::art_texture(id);
        ASSERT_FALSE(art.isNull()) << h.id;
        // The hole is transparent, the band is not.
        EXPECT_EQ(art.pixelColor(int((h.left + h.width / 2) * art.width()),
                                 int((h.top + h.height / 2) * art.height())).alpha(), 0);
        EXPECT_GT(art.pixelColor(int((h.left + h.width / 2) * art.width()),
                                 int((h.top + h.height + 0.02) * art.height())).alpha(), 200)
            << h.id;
    }
    QWidget parent;
    parent.resize(40, 40);
    // Shown before the later resize, because Qt holds back the resize event of a hidden widget
    // until it is shown, and the frame's size is checked straight after.
    parent.show();
    // The parent owns the frame and deletes it.
    auto* f = new ClubFrame(&parent);
    f->compact = true;
    EXPECT_EQ(f->geometry(), parent.rect());
    EXPECT_DOUBLE_EQ(f->band(), 4.0);
    parent.resize(200, 200);
    f->compact = false;
    EXPECT_EQ(f->size(), QSize(200, 200));
    EXPECT_DOUBLE_EQ(f->band(), 14.0);
    platform::FrameClock clock;
    f->bind_clock(&clock);
    // A child added to a parent that is already visible stays hidden until it is shown itself.
    f->show();
    clock.step(0.5);
    EXPECT_DOUBLE_EQ(f->t, 0.5);
    f->set_style("elo_ouro");
    clock.step(0.5);
    EXPECT_DOUBLE_EQ(f->t, 0.5);  // still art stops the clock
    f->set_style("club");
    clock.step(0.25);
    // Changing style does not reset t: 0.5 from before the still art plus this 0.25 step gives
    // 0.75.
    EXPECT_DOUBLE_EQ(f->t, 0.75);
}

TEST(TitleTag, TextColourHidingAndFitting)
{
    platform::Fonts::apply();
    QWidget host;
    std::unique_ptr<TitleTag> tag(TitleTag::make("club", 16, Qt::AlignHCenter, &host));
    EXPECT_EQ(tag->text, "MEMBRO DO CLUB VELDOR");
    EXPECT_EQ(tag->color, QColor(0x5fe39a));
    EXPECT_FALSE(tag->isHidden());
    tag->set_title("");
    EXPECT_TRUE(tag->isHidden());
    tag->set_title("nao_e_titulo");
    // An unknown title id hides the tag just as an empty one does.
    EXPECT_TRUE(tag->isHidden());
    tag->set_title("imperador", 30);
    tag->resize(60, 40);
    EXPECT_EQ(tag->draw_px(), TitleTag::MIN_PX);  // too wide: down to 8 and overflow
    tag->fit_height = 0.72;
    tag->set_title("imperador", 30);
    // With fit_height set, the tag asks for no minimum height; the text size follows from the
    // height it is given.
    EXPECT_EQ(tag->minimumHeight(), 0);
    tag->resize(2000, 46);
    // 0.72 x 46 = 33.1, so 33. The width of 2000 keeps the text from being shrunk to fit, and the
    // 30 passed above no longer decides the size.
    EXPECT_EQ(tag->draw_px(), 33);
    // The glow only runs while visible.
    platform::FrameClock clock;
    tag->bind_clock(&clock);
    // Showing the host shows the tag too, since its last title was a known one and left it
    // unhidden.
    host.show();
    clock.step(0.5);
    EXPECT_DOUBLE_EQ(tag->t, 0.5);
    tag->glow = false;
    clock.step(0.5);
    EXPECT_DOUBLE_EQ(tag->t, 0.5);
}

TEST(LeagueFrame, ArtWhenPackagedElsePlainInTheLeagueColour)
{
    QWidget portrait;
    portrait.resize(100, 100);
    auto* frame = new LeagueFrame(&portrait);
    frame->league_id = "diamante";
    EXPECT_TRUE(frame->draws_art());
    EXPECT_EQ(frame->size(), QSize(100, 100));
    // An empty league id has no art, so the frame draws a plain line in the fallback colour
    // checked below.
    frame->league_id = "";
    EXPECT_FALSE(frame->draws_art());
    EXPECT_EQ(LeagueFrame::league_colour(""), QColor(0xb18750));
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without this fill the transparent centre checked
    // below would mean nothing.
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, which would otherwise fill the image
    // and make the centre opaque.
    frame->render(&image, {}, {}, QWidget::DrawChildren);
    // The 2 px league-coloured line sits 3 px in.
    EXPECT_EQ(image.pixelColor(50, 3).rgb(), QColor(0xb18750).rgb());
    EXPECT_EQ(image.pixelColor(50, 50).alpha(), 0);
}

}  // namespace

#include "widgets_test.moc"
