#include <QAbstractButton>
#include <QImage>

#include "../support/kept_picture.h"
#include "hub/account_card.h"
#include "hub/desk_geometry.h"
#include "hub/presentation_frame.h"
#include "hub/profile_plate.h"
#include "hub_fixture.h"
#include "monetization/club_home_entry.h"
#include "ui_kit/scaled_page.h"

namespace hub::testing {
namespace {

using G = DeskGeometry;

struct Shape {
    int w;
    int h;
    const char* name;
};

// From 4:3 to 21:9, with the tall window where the bands showed a second desk and the
// controls were cut at the edges.
constexpr Shape SHAPES[] = {{1360, 1105, "desk_home_1360x1105"},
                            {1024, 768, "desk_home_4x3"},
                            {2560, 1080, "desk_home_21x9"},
                            {1920, 1080, "desk_home_16x9"}};

// The window rectangle of every control the player may press along the art's edges: the
// canvas's own buttons and the profile plate by its frame (its soft under-plate may be cut).
QList<std::pair<QString, QRectF>> edge_controls(MainHub* hub)
{
    auto* canvas = static_cast<ui_kit::ScaledPage*>(hub->canvas_widget());
    QList<std::pair<QString, QRectF>> out;
    for (auto* b : canvas->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        if (!b->isVisible()) continue;
        out.append({b->objectName() + QStringLiteral(" ") + b->text(), QRectF(b->geometry())});
    }
    const QRectF plate = ui_kit::ScaledPage::placed_rect(hub->profile_plate());
    const QRectF frame = G::PROFILE_FRAME.translated(G::PROFILE_BODY.topLeft());
    out.append({QStringLiteral("ProfilePlate"),
                canvas->to_screen(frame.translated(plate.topLeft() - ProfilePlate::outer_rect().topLeft()))});
    return out;
}

class DeskShapeTest : public HubTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(DeskShapeTest, BandsAreTheFrameAndEveryControlStaysInside)
{
    const Shape s = GetParam();
    resize(s.w, s.h);
    const QImage shot = grab(QString::fromLatin1(s.name));
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_HUB_REFERENCES)};
    EXPECT_TRUE(kept.matches(shot, QString::fromLatin1(s.name)));

    // The Club entry's caption is whole inside the entry at every shape, the 4:3 window's
    // small one included.
    auto* club = hub->findChild<monetization::ClubHomeEntry*>(QStringLiteral("ClubHomeEntry"));
    ASSERT_NE(club, nullptr);
    EXPECT_TRUE(QRectF(club->rect()).contains(club->caption_rect()));

    const QRectF window(0, 0, s.w, s.h);
    for (const auto& [name, r] : edge_controls(hub))
        EXPECT_TRUE(window.adjusted(-1, -1, 1, 1).contains(r))
            << qPrintable(name) << " at " << r.x() << "," << r.y() << " " << r.width() << "x"
            << r.height();

    // Above and below the art only the plain fill shows: no copy of the desk with its objects.
    auto* frame = hub->findChild<PresentationFrame*>();
    ASSERT_NE(frame, nullptr);
    const QRectF art = frame->art_rect();
    for (const double y : {art.top() / 2, (art.bottom() + s.h) / 2}) {
        if (y < 0 || y >= s.h || (y > art.top() && y < art.bottom())) continue;
        int off = 0;
        for (int x = 0; x < s.w; ++x)
            if (shot.pixelColor(x, int(y)) != QColor(0x0f, 0x16, 0x25)) ++off;
        EXPECT_EQ(off, 0) << "row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, DeskShapeTest, ::testing::ValuesIn(SHAPES),
                         [](const auto& info) { return std::string(info.param.name); });

// While a desk page shows, none of the home's own controls lies above it where they overlap
// (the account card alone is kept above framed pages, fading out over full art ones).
TEST_F(HubTest, EveryDeskPageCoversTheHomeControls)
{
    resize(1920, 1080);
    QWidget* canvas = hub->canvas_widget();
    const auto children = [&] { return canvas->findChildren<QWidget*>(Qt::FindDirectChildrenOnly); };
    QList<QWidget*> home;
    for (QWidget* w : children())
        if (w->isVisible()) home.append(w);
    for (const char* id : {"bot", "settings", "ranking", "about", "history", "profile"}) {
        SCOPED_TRACE(id);
        if (!hub->has_page(QString::fromLatin1(id))) continue;
        hub->show_page(QString::fromLatin1(id));
        step(0.3);
        QWidget* page = nullptr;
        for (QWidget* w : children())
            if (w->isVisible() && !home.contains(w) && w->objectName() != QLatin1String("RefMenuCover"))
                page = w;
        ASSERT_NE(page, nullptr);
        const auto order = children();
        for (QWidget* w : home) {
            if (!w->isVisible() || qobject_cast<AccountCard*>(w) ||
                !w->geometry().intersects(page->geometry()))
                continue;
            EXPECT_LT(order.indexOf(w), order.indexOf(page)) << qPrintable(w->objectName());
        }
        hub->back();
    }
}

TEST_F(HubTest, RankingPageOverTheHome)
{
    if (!hub->has_page(QStringLiteral("ranking"))) GTEST_SKIP();
    resize(1920, 1080);
    hub->show_page(QStringLiteral("ranking"));
    step(0.3);
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_HUB_REFERENCES)};
    EXPECT_TRUE(kept.matches(grab(QStringLiteral("desk_ranking")), QStringLiteral("desk_ranking")));
}

}  // namespace
}  // namespace hub::testing
