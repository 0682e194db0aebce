/*
 * Checks that an animated frame advances through the FrameClock its hub hands out, both on a worn
 * portrait and in the gallery's preview. Each test puts a clock into a small hub, lets a factory
 * build the widget from that hub, shows it, then steps the clock by hand and reads the frame's t.
 * Stepping by hand makes the result exact, with no waiting on real time.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "monetization/club_frame.h"
#include "platform/frame_clock.h"
#include "profile/frame_gallery.h"
#include "profile/frame_preview.h"
#include "profile/look_gallery_hub.h"
#include "profile/player_portrait.h"

namespace {

// A home that hands out its frame clock and plain pictures.
class ClockHub : public profile::PortraitHub {
public:
    // Borrowed, not owned. Left null, it stands for a home without a clock.
    platform::FrameClock* clock = nullptr;
    QImage avatar_texture(const QString&) const override
    {
        QImage img(8, 8, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::darkGray);
        return img;
    }
    QImage avatar_texture_for(const QVariantMap&) const override { return avatar_texture({}); }
    QString current_badge() const override { return {}; }
    QString current_title() const override { return {}; }
    QString current_frame() const override { return "club"; }
    platform::FrameClock* frame_clock() const override { return clock; }
};

}  // namespace

// A portrait wearing an animated frame moves with the home's clock, small or large; a still
// art frame and "liga" do not, and without a clock the frame stays where it is.
TEST(PortraitFrame, AnimatedFramesMoveWithTheHomeClock)
{
    struct Case {
        const char* frame;
        int side;
        bool with_clock;
        bool moves;
        bool compact;
    };
    // The third row repeats the first without a clock, so the clock alone accounts for the
    // different result. The two sides also pin the compact form: 48 is compact, 128 is not.
    const Case cases[] = {
        {"club", 128, true, true, false},
        {"fundador", 48, true, true, true},
        {"club", 128, false, false, false},
        {"m_noite_estrelada", 128, true, false, false},
    };
    for (const Case& c : cases) {
        // Clock and hub are declared before the portrait, so they are destroyed after it and the
        // pointers it was given stay valid for its whole life.
        platform::FrameClock clock;
        ClockHub hub;
        if (c.with_clock) hub.clock = &clock;
        std::unique_ptr<profile::PlayerPortrait> portrait(profile::PlayerPortrait::make(
            &hub, {{QStringLiteral("frame"), QString::fromLatin1(c.frame)}}, c.side));
        portrait->show();
        QCoreApplication::processEvents();
        monetization::ClubFrame* frame = portrait->frame_node();
        ASSERT_NE(frame, nullptr) << c.frame;
        EXPECT_EQ(frame->compact, c.compact) << c.frame;
        clock.step(0.25);
        EXPECT_DOUBLE_EQ(frame->t, c.moves ? 0.25 : 0.0) << c.frame << " " << c.with_clock;
    }
}

namespace {

class ClockGalleryHub : public profile::LookGalleryHub {
public:
    platform::FrameClock* clock = nullptr;
    player::Holdings holdings() const override { return {}; }
    QString cosmetic_pref(const QString&) const override { return {}; }
    QImage current_picture() const override { return {}; }
    platform::FrameClock* frame_clock() const override { return clock; }
};

}  // namespace

// The frame gallery's preview of an animated frame moves with the owner's clock.
TEST(PortraitFrame, GalleryPreviewMovesWithTheOwnersClock)
{
    platform::FrameClock clock;
    ClockGalleryHub hub;
    hub.clock = &clock;
    // Both passes share one clock, yet the second expects 0.5 and not 1.0: t adds up the steps a
    // frame has received, and each pass builds a new frame.
    for (const char* id : {"club", "fundador"}) {
        std::unique_ptr<profile::FramePreview> preview(
            profile::FrameGallery::preview(&hub, QString::fromLatin1(id), 120));
        preview->show();
        // The cast gives null for any other widget type, so the assert below checks the type as
        // well as the presence.
        auto* frame = qobject_cast<monetization::ClubFrame*>(preview->frame_widget());
        ASSERT_NE(frame, nullptr) << id;
        clock.step(0.5);
        EXPECT_DOUBLE_EQ(frame->t, 0.5) << id;
    }
}
