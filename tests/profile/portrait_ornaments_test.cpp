#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <functional>
#include <memory>

#include "../support/kept_picture.h"
#include "monetization/club_frame.h"
#include "profile/player_portrait.h"

namespace {

constexpr QRgb BACKDROP = 0x14181e;

// A home with a plain photo and no clock, so the frames stand still.
class PhotoHub : public profile::PortraitHub {
public:
    QImage avatar_texture(const QString&) const override
    {
        QImage img(64, 64, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&img);
        QLinearGradient g(0, 0, 64, 64);
        g.setColorAt(0, QColor(0x4a78a8));
        g.setColorAt(1, QColor(0x2a3f5a));
        p.fillRect(img.rect(), g);
        return img;
    }
    QImage avatar_texture_for(const QVariantMap&) const override { return avatar_texture({}); }
    QString current_badge() const override { return {}; }
    QString current_title() const override { return {}; }
    QString current_frame() const override { return "club"; }
};

struct Worn {
    const char* frame;
    bool round_shape;
};

// Portraits laid in a panel of a window, as the screens place them.
struct Panel {
    PhotoHub hub;
    std::unique_ptr<QWidget> window;
    QWidget* panel = nullptr;
    QList<profile::PlayerPortrait*> faces;

    explicit Panel(const QList<Worn>& worn, int side = 96)
    {
        window = std::make_unique<QWidget>();
        window->resize(150 * int(worn.size()) + 30, 200);
        window->setStyleSheet(QStringLiteral("background:#14181e;"));
        panel = new QWidget(window.get());
        panel->setGeometry(window->rect());
        for (const Worn& w : worn) {
            auto* p = profile::PlayerPortrait::make(
                &hub, {{QStringLiteral("frame"), QString::fromLatin1(w.frame)}}, side, false,
                panel);
            p->frame_node()->round_shape = w.round_shape;
            p->move(40 + 150 * int(faces.size()), 60);
            faces << p;
        }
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
};

// The share of pixels in `r` of `image` that are not the backdrop.
double worn_share(const QImage& image, const QRect& r)
{
    int differing = 0;
    const QColor bg = QColor::fromRgb(BACKDROP);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::max({std::abs(c.red() - bg.red()), std::abs(c.green() - bg.green()),
                          std::abs(c.blue() - bg.blue())}) > 24)
                ++differing;
        }
    return double(differing) / double(r.width() * r.height());
}

}  // namespace

// The medallion over the top edge, the halo and the art beyond the picture show whole around
// a portrait laid in a panel, in the square and the round form and with a still art frame.
TEST(PortraitOrnaments, FramesShowWholeAroundThePortrait)
{
    Panel panel({{"club", false}, {"club", true}, {"m_noite_estrelada", false}});
    const QImage shot = panel.shot();
    test_render::KeptPicture kept;
    kept.folder = QStringLiteral(VELDOR_PROFILE_REFERENCES);
    kept.size = shot.size();
    EXPECT_TRUE(kept.matches(shot, QStringLiteral("portrait_ornaments")));

    for (profile::PlayerPortrait* p : panel.faces) {
        const QString style = p->frame_node()->style();
        const QRect face = p->geometry();
        // The band just above the top edge, where the medallion's discs or the art lie.
        const QRect above(face.left() + face.width() / 3, face.top() - 16, face.width() / 3, 12);
        EXPECT_GT(worn_share(shot, above), 0.5) << style.toStdString();
        // Beside the portrait: the halo (faint) or the art.
        const QRect beside(face.right() + 2, face.top() + 20, 6, face.height() - 40);
        EXPECT_GT(worn_share(shot, beside), 0.3) << style.toStdString();
    }
}

// The ornaments lie over the portrait's rectangle grown by the room its frame takes, with the
// picture in the frame's face, and follow the portrait as it moves, grows, hides, shows and
// changes parent; they take no clicks.
TEST(PortraitOrnaments, FollowThePortrait)
{
    Panel panel({{"club", false}});
    profile::PlayerPortrait* p = panel.faces.front();
    QWidget* worn = p->ornaments();
    monetization::ClubFrame* frame = p->frame_node();
    auto other = std::make_unique<QWidget>(panel.window.get());
    other->setGeometry(0, 0, 400, 200);
    other->show();

    struct Step {
        const char* what;
        std::function<void()> act;
        bool visible;
    };
    const Step steps[] = {
        {"laid", [] {}, true},
        {"moved", [&] { p->move(70, 80); }, true},
        {"grown", [&] { p->setGeometry(30, 70, 120, 120); }, true},
        {"shrunk", [&] { p->resize(48, 48); }, true},
        {"hidden", [&] { p->hide(); }, false},
        {"moved while hidden", [&] { p->move(20, 90); }, false},
        {"shown", [&] { p->show(); }, true},
        {"panel hidden", [&] { panel.panel->hide(); }, false},
        {"panel shown", [&] { panel.panel->show(); }, true},
        {"rehosted",
         [&] {
             p->setParent(other.get());
             p->move(10, 60);
             p->show();
         },
         true},
        {"raised",
         [&] {
             p->lower();
             p->raise();
         },
         true},
        {"liga",
         [&] {
             p->set_info({{QStringLiteral("frame"), QStringLiteral("liga")}});
         },
         true},
        {"art",
         [&] {
             p->set_info({{QStringLiteral("frame"), QStringLiteral("elo_ouro")}});
         },
         true},
    };
    for (const Step& s : steps) {
        s.act();
        QCoreApplication::processEvents();
        const std::string what = s.what;
        ASSERT_EQ(worn->parentWidget(), p->parentWidget()) << what;
        EXPECT_EQ(worn->isVisible(), s.visible) << what;
        EXPECT_EQ(p->isVisible(), s.visible) << what;
        // A hidden widget hears of its moves when it shows again.
        if (!s.visible) continue;
        const QRect face = p->geometry();
        const bool framed = !frame->isHidden();
        const QMargins room =
            framed ? monetization::ClubFrame::reach(frame->style(), frame->compact,
                                                    frame->round_shape, QSizeF(face.size()))
                   : QMargins();
        const QRect g = worn->geometry();
        EXPECT_TRUE(g.contains(face.marginsAdded(room))) << what;
        EXPECT_LE(g.width() - face.width() - room.left() - room.right(), 12) << what;
        if (framed) {
            EXPECT_EQ(frame->geometry(), worn->rect()) << what;
            EXPECT_EQ(frame->face().toRect(), QRect(face.topLeft() - g.topLeft(), face.size()))
                << what;
        }
        // Just above the portrait, so what lay above it before still does.
        const QObjectList& kids = p->parentWidget()->children();
        EXPECT_EQ(kids.indexOf(worn), kids.indexOf(p) + 1) << what;
        // A click on the ornaments reaches what lies under them.
        const QPoint outside(face.center().x(), face.top() - 4);
        QWidget* hit = p->parentWidget()->childAt(outside);
        EXPECT_TRUE(hit == nullptr || (hit != worn && hit != frame)) << what;
    }

    // They go with the portrait.
    QPointer<QWidget> gone = worn;
    delete p;
    EXPECT_TRUE(gone.isNull());
}

// A portrait with no parent wears its ornaments inside itself, where they are cut at its edge.
TEST(PortraitOrnaments, APortraitWithoutParentHoldsThem)
{
    PhotoHub hub;
    std::unique_ptr<profile::PlayerPortrait> p(profile::PlayerPortrait::make(
        &hub, {{QStringLiteral("frame"), QStringLiteral("club")}}, 80));
    p->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(p->ornaments()->parentWidget(), p.get());
    EXPECT_TRUE(p->frame_node()->isVisibleTo(p.get()));
    const QRect face = p->frame_node()->face().toRect();
    EXPECT_EQ(p->frame_node()->mapTo(p.get(), face.topLeft()), QPoint(0, 0));
    EXPECT_EQ(face.size(), p->size());
}
