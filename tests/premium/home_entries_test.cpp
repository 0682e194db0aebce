// The two home entries into the premium offer: the Club entry's gold, ribbon and layers by
// state, the settings banner's fitting and clock, and both drawn as the home shows them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QVBoxLayout>

#include "kept_picture.h"
#include "monetization/club_home_entry.h"
#include "monetization/premium_entry.h"
#include "platform/fonts.h"
#include "render_dump.h"

namespace {

using monetization::ClubHomeEntry;
using monetization::PremiumEntry;

// Checks the two drawn premium entries outside the hub: first the Club entry's colour and shape
// functions, then layers, clocks and text sizes on a plain window, and last whole sheets against
// kept pictures. lightened() gives the expected lit gold by moving each channel 12% of the way to
// white. The picture tests show the sheet first, then refresh the Club entries and advance the
// clocks by fixed amounts before the grab, so the animation stands at a known moment. Entries
// belong to their parent widget, and the sheet or window that holds them frees them.
QColor lightened(QColor c)
{
    return QColor::fromRgbF(float(c.redF() + (1 - c.redF()) * 0.12),
                            float(c.greenF() + (1 - c.greenF()) * 0.12),
                            float(c.blueF() + (1 - c.blueF()) * 0.12));
}

TEST(ClubHomeEntryShapes, GoldRibbonAndSpan)
{
    // Positions outside 0 to 1 take the end colours: -1 gives the same gold as 0, and 2 the same
    // as 1. At 0.09 the expected colour is the midpoint of #fff3cf and #f3d98a, which checks
    // blending between stops and not only the stops themselves.
    const struct {
        double k;
        bool lit;
        QColor want;
    } golds[] = {{-1, false, QColor(0xfff3cf)},
                 {0, false, QColor(0xfff3cf)},
                 {1, false, QColor(0x6e4b18)},
                 {2, false, QColor(0x6e4b18)},
                 {0.5, false, QColor(0x8f6a22)},
                 {0.5, true, lightened(QColor(0x8f6a22))},
                 {0.09, false,
                  QColor::fromRgbF((1.0f + 0xf3 / 255.f) / 2, (0xf3 / 255.f + 0xd9 / 255.f) / 2,
                                   (0xcf / 255.f + 0x8a / 255.f) / 2)}};
    for (const auto& g : golds) {
        const QColor c = ClubHomeEntry::gold_at(g.k, g.lit);
        // The tolerance is just over one step of an 8-bit channel (1/255 is about 0.0039), so
        // rounding passes and an error of two steps fails.
        EXPECT_NEAR(c.redF(), g.want.redF(), 0.004) << g.k;
        EXPECT_NEAR(c.greenF(), g.want.greenF(), 0.004) << g.k;
        EXPECT_NEAR(c.blueF(), g.want.blueF(), 0.004) << g.k;
    }
    // The ribbon is a hexagon: flat edges from 15 to 85 at top and bottom, with tips at x 0 and
    // 100 halfway down.
    EXPECT_EQ(ClubHomeEntry::ribbon(100, 40, 15, 0),
              QPolygonF({{15, 0}, {85, 0}, {100, 20}, {85, 40}, {15, 40}, {0, 20}}));
    // An inset of 5 moves the tips to x 5 and 95 and the flat edges to y 5 and 35, while the
    // corners move only 2, from 15 to 17 and from 85 to 83.
    EXPECT_EQ(ClubHomeEntry::ribbon(100, 40, 15, 5),
              QPolygonF({{17, 5}, {83, 5}, {95, 20}, {83, 35}, {17, 35}, {5, 20}}));
    // span() gives the ribbon's left and right x at a height: full width at the middle, y 20 of
    // 40, and only the flat edge at y 0.
    EXPECT_EQ(ClubHomeEntry::span(100, 40, 15, 20), std::make_pair(0.0, 100.0));
    EXPECT_EQ(ClubHomeEntry::span(100, 40, 15, 0), std::make_pair(15.0, 85.0));
}

class EntryWindow : public ::testing::Test {
public:
    void SetUp() override
    {
        // A function-local static, so the fonts are applied once per process however many tests
        // use the fixture.
        static const bool fonts = platform::Fonts::apply();
        Q_UNUSED(fonts);
        window = std::make_unique<QWidget>();
        window->resize(700, 300);
        window->setStyleSheet(QStringLiteral("background:#101418;"));
    }
    // Searches from the entry's parent, so a layer is found whether it is the entry's child or its
    // sibling. A layer that doesn't exist counts as not shown, so the hidden lists pass for absent
    // layers too.
    bool shown(QWidget* entry, const char* layer) const
    {
        QWidget* w = entry->parentWidget()->findChild<QWidget*>(QString::fromLatin1(layer));
        return w && w->isVisibleTo(window.get());
    }
    std::unique_ptr<QWidget> window;
};

TEST_F(EntryWindow, TheClubEntrysLayersFollowItsLookAndState)
{
    // On the plate, being active adds the halo and glow to the base layers. Over the art those
    // layers stay hidden in both states, and only the seal appears, when active.
    const struct {
        bool over_art, active;
        std::vector<const char*> shown, hidden;
    } cases[] = {
        {false,
         false,
         {"Shine", "Mid", "Front"},
         {"Halo", "Glow", "SealPulse", "SealTop", "Spark0"}},
        {false, true, {"Halo", "Shine", "Mid", "Glow", "Front"}, {"SealPulse", "SealTop"}},
        {true, true, {"SealPulse", "SealTop"}, {"Halo", "Shine", "Mid", "Glow", "Front", "Spark1"}},
        {true, false, {}, {"Halo", "Shine", "Mid", "Front", "SealPulse", "SealTop", "Spark2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.over_art ? "over art" : "plate") + (c.active ? " active" : ""));
        // Each case gets its own holder because shown() takes the first layer of that name under
        // the parent; with a shared parent it could meet a layer of an earlier case. Deleting the
        // holder deletes the entry as well.
        auto* holder = new QWidget(window.get());
        holder->setGeometry(0, 0, 400, 120);
        auto* entry = new ClubHomeEntry(holder);
        entry->over_art = c.over_art;
        entry->setGeometry(20, 20, 330, 62);
        window->show();
        holder->show();
        entry->set_active(c.active);
        entry->refresh();
        for (const char* l : c.shown) EXPECT_TRUE(shown(entry, l)) << l;
        for (const char* l : c.hidden) EXPECT_FALSE(shown(entry, l)) << l;
        EXPECT_EQ(entry->text(), QString::fromUtf8(c.active ? "CLUB ATIVO" : "SEJA MEMBRO"));
        delete holder;
    }
}

TEST_F(EntryWindow, SetActiveTwiceChangesNothingAndAHiddenClockStands)
{
    auto* entry = new ClubHomeEntry(window.get());
    entry->setGeometry(10, 10, 330, 62);
    window->show();
    entry->set_active(true);
    entry->advance(0.5);
    const double t = entry->clock();
    // Setting the state it already has must not restart the animation, so the clock keeps the
    // value read before.
    entry->set_active(true);
    EXPECT_EQ(entry->clock(), t);
    EXPECT_EQ(entry->text(), u"CLUB ATIVO");
    entry->hide();
    entry->advance(1.0);
    EXPECT_EQ(entry->clock(), t);
    entry->show();
    entry->advance(0.25);
    // The second advanced while hidden is dropped, not caught up: only the 0.25 after show() is
    // added.
    EXPECT_DOUBLE_EQ(entry->clock(), t + 0.25);
    // The sparks drift right at 9 px a second along the border.
    const double x0 = entry->spark_at(0).x();
    entry->advance(1.0);
    EXPECT_NEAR(entry->spark_at(0).x() - x0, 9.0, 1e-6);
    // Spark 1 rides the lower edge, on the centre line of the border stroke.
    EXPECT_EQ(entry->spark_at(1).y(), 62 - entry->border() / 2.0);
}

// Over the art, the caption and the seal are measured in the art's pixels and scale with the
// entry: drawn small (a 4:3 desk, a phone held wide) or large, they stay whole in its box.
struct OverArt {
    const char* name;
    bool phone;  // the phone art home's settings
    QSize size;
    bool active;
};

// The sizes keep their art's proportions, about 5.3 to 1 for the desk and 4.9 to 1 for the phone:
// 256x48 is 5.33 and 225x46 is 4.89. The first desk row and the first phone row must stay
// inactive, because the caption test keeps their rectangles as the reference for later inactive
// rows.
constexpr OverArt OVER_ART[] = {
    {"desk_full_hd", false, {379, 71}, false},    {"desk_art", false, {330, 62}, true},
    {"desk_wide_phone", false, {256, 48}, false}, {"desk_4x3", false, {202, 38}, true},
    {"desk_tiny", false, {132, 25}, false},       {"phone_art", true, {355, 73}, false},
    {"phone_small", true, {225, 46}, true},       {"phone_large", true, {488, 100}, false},
};

// The desk rows keep the entry's default art fields; only the phone rows replace them. The parent
// owns the result, though a caller may delete it earlier.
ClubHomeEntry* over_art_entry(QWidget* parent, const OverArt& c)
{
    auto* e = new ClubHomeEntry(parent);
    e->over_art = true;
    if (c.phone) {
        // As the phone art home sets it.
        e->art_size = QSizeF(355, 73);
        e->art_sub = false;
        e->art_tx = 106;
        e->art_title_y = 49;
        e->art_title_size = 30;
        e->art_title_room = 175;
        e->art_seal = QPointF(318, 37);
    }
    e->resize(c.size);
    e->set_active(c.active);
    return e;
}

TEST_F(EntryWindow, OverTheArtTheCaptionScalesWithTheEntryAndStaysWhole)
{
    QRectF at_art[2];  // each look's caption at its art size, in art pixels
    for (const OverArt& c : OVER_ART) {
        SCOPED_TRACE(c.name);
        auto* e = over_art_entry(window.get(), c);
        const double u = e->art_scale();
        const QRectF box(QPointF(), QSizeF(c.size));
        const QRectF caption = e->caption_rect();
        EXPECT_TRUE(box.contains(caption)) << caption.x() << "," << caption.y() << " "
                                           << caption.width() << "x" << caption.height();
        // The seal's outer disc (active) or the arrow, inside the box too.
        const QPointF seal = e->art_transform().map(e->art_seal);
        // The disc reaches 19 art pixels each way from the seal's centre. On the phone art, a seal
        // at (318, 37) covers 299 to 337 across and 18 to 56 down, inside 355x73.
        EXPECT_TRUE(box.contains(QRectF(seal - QPointF(19, 19) * u, QSizeF(38, 38) * u)));
        // The same caption at every size, only scaled: no fixed pixel size anywhere.
        const QRectF in_art = e->art_transform().inverted().mapRect(caption);
        // Desk and phone place their captions differently, so each look has its own reference.
        QRectF& kept = at_art[c.phone ? 1 : 0];
        // The first row of a look only fills the empty slot. Active rows are left out of the
        // comparison because their caption has another text.
        if (kept.isNull()) {
            kept = in_art;
        } else if (!c.active) {
            EXPECT_NEAR(in_art.left(), kept.left(), 0.5);
            EXPECT_NEAR(in_art.top(), kept.top(), 0.5);
            EXPECT_NEAR(in_art.height(), kept.height(), 0.5);
        }
        // The desk writes its subtitle under the title; the phone art home has none.
        EXPECT_NEAR(in_art.bottom(), c.phone ? 49 + 2.5 : e->art_sub_y + 1.5, 6);
        delete e;
    }
}

TEST_F(EntryWindow, OverTheArtSmallAndLargeLookAsKept)
{
    QWidget sheet;
    sheet.resize(620, 420);
    sheet.setObjectName(QStringLiteral("Sheet"));
    // A wood-brown plaque under each entry, as the home art paints one.
    sheet.setStyleSheet(
        QStringLiteral("#Sheet{background:#0d1117;}"
                       "#Plaque{background:#5a3a1e;border:2px solid #c99a45;"
                       "border-radius:6px;}"));
    int x = 10, y = 10, row = 0;
    for (const OverArt& c : OVER_ART) {
        // Starts a new row when the entry would pass the 10-pixel right margin. After the 379-wide
        // first entry x is 399, and 399 + 330 exceeds 610, so the second goes to x 10, y 10 + 71 +
        // 10 = 91.
        if (x + c.size.width() > sheet.width() - 10) {
            x = 10;
            y += row + 10;
            row = 0;
        }
        auto* plaque = new QWidget(&sheet);
        plaque->setObjectName(QStringLiteral("Plaque"));
        plaque->setGeometry(QRect(QPoint(x, y), c.size));
        // Created after its plaque, so it is stacked above it.
        over_art_entry(&sheet, c)->move(x, y);
        x += c.size.width() + 10;
        row = std::max(row, c.size.height());
    }
    sheet.show();
    QCoreApplication::processEvents();
    // The first one lit, as under the pointer or with focus.
    const QList<ClubHomeEntry*> entries = sheet.findChildren<ClubHomeEntry*>();
    // Keyboard focus goes to a widget of the active window, so the sheet is activated before
    // setFocus() and the events run before the lit state counts.
    sheet.activateWindow();
    entries.front()->setFocus();
    QCoreApplication::processEvents();
    for (ClubHomeEntry* e : entries) {
        e->refresh();
        e->advance(0.6);
    }
    // Stops here if focus didn't light the entry, which is clearer than a picture mismatch.
    ASSERT_TRUE(entries.front()->lit());
    const QImage picture = test_render::grab(&sheet, QStringLiteral("entries_over_art"));
    test_render::KeptPicture kept{QStringLiteral(VELDOR_PREMIUM_REFERENCES), sheet.size()};
    EXPECT_TRUE(kept.matches(picture, QStringLiteral("entries_over_art")));
}

TEST_F(EntryWindow, TheSettingsBannerShrinksItsTextsToAFloor)
{
    auto* entry = new PremiumEntry(window.get());
    // At 1196 wide the sizes only need to reach a minimum; at 150 they must sit exactly on the
    // floor, 14 for the title and 11 for the line.
    for (const auto& [w, title_min, line_min] :
         {std::tuple{1196, 24, 15}, std::tuple{150, 14, 11}}) {
        entry->setGeometry(0, 0, w, 188);
        EXPECT_GE(entry->title_size(), title_min) << w;
        EXPECT_GE(entry->line_size(), line_min) << w;
        if (w < 200) {
            EXPECT_EQ(entry->title_size(), 14);
            EXPECT_EQ(entry->line_size(), 11);
        }
    }
    EXPECT_EQ(entry->text(), u"VELDOR PREMIUM");
    EXPECT_GE(entry->minimumHeight(), 92);
    window->show();
    entry->hide();
    entry->advance(2.0);
    // The banner was hidden before its first advance, so its clock is still exactly zero.
    EXPECT_EQ(entry->clock(), 0.0);
}

TEST_F(EntryWindow, TheEntriesLookAsKept)
{
    const struct {
        int width;
        const char* name;
    } sizes[] = {{1920, "entries_wide"}, {700, "entries_narrow"}, {480, "entries_compact"}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.name);
        QWidget sheet;
        sheet.resize(s.width, 560);
        sheet.setObjectName(QStringLiteral("Sheet"));
        sheet.setStyleSheet(QStringLiteral("#Sheet{background:#0d1117;}"));
        // The compact plates follow the sheet within limits: 380 for widths 1920 and 700, and 480
        // - 168 = 312 for the narrowest.
        const int plate_w = std::clamp(s.width - 168, 180, 380);
        struct Place {
            bool over_art, active, compact;
            QRect at;
            double clock;
        } places[] = {
            {false, false, false, {20, 20, 330, 62}, 0.3},
            {false, true, false, {20, 110, 330, 62}, 0.9},
            {false, true, true, {20, 200, plate_w, 54}, 1.7},
            {false, false, true, {20, 280, plate_w, 36}, 0.0},
            {true, true, false, {20, 340, 330, 62}, 0.6},
        };
        for (const Place& p : places) {
            auto* e = new ClubHomeEntry(&sheet);
            e->over_art = p.over_art;
            e->compact = p.compact;
            e->setGeometry(p.at);
            e->set_active(p.active);
        }
        auto* banner = new PremiumEntry(&sheet);
        banner->setGeometry(20, 420, std::min(1196, s.width - 40), 120);
        sheet.show();
        QCoreApplication::processEvents();
        int i = 0;
        // places[i++] pairs clocks with entries by position, so it counts on findChildren()
        // returning the entries in the order they were created above.
        for (ClubHomeEntry* e : sheet.findChildren<ClubHomeEntry*>()) {
            e->refresh();
            e->advance(places[i++].clock);
        }
        banner->advance(1.2);
        const QImage picture = test_render::grab(&sheet, QString::fromLatin1(s.name));
        // The kept picture is half the sheet in each direction, for example 960x280 for the
        // 1920x560 sheet.
        test_render::KeptPicture kept{QStringLiteral(VELDOR_PREMIUM_REFERENCES),
                                      QSize(s.width / 2, 280)};
        EXPECT_TRUE(kept.matches(picture, QString::fromLatin1(s.name)));
    }
}

}  // namespace
