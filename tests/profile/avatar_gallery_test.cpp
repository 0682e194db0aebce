/*
 * Runs an avatar gallery widget against a fake hub whose fields hold the unlocked ids, the current
 * avatar and the own photo, then checks states, texts, signals and rendered pixels. The gallery
 * reads the hub through a pointer, so the tests declare the hub first and it outlives the gallery.
 * Options such as card_art_dir and ref_cards are assigned before setup, and pictures load only
 * once the gallery is shown. When a test changes the hub or focus_id after that, it calls
 * update_states before it looks at a card again. The drawing tests render a card into an image
 * filled with black and sample chosen pixels.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <functional>
#include <QSignalSpy>

#include "player/avatar_catalog.h"
#include "profile/avatar_gallery.h"

namespace {

using player::AvatarCatalog;
using profile::AvatarGallery;

// The fields are public so that a test can change the hub between two looks at the same gallery.
// Ids missing from `open` count as locked.
class FakeHub : public profile::GalleryHub {
public:
    // Five ids start open, which is the number count_unlocked has to report later.
    QSet<QString> open{"warrior", "archer", "peao_branco", "peao_negro", "av_heroi"};
    QString current = "warrior";
    QImage photo;
    // Mutable because avatar_texture is const in the interface. It lets a test prove that setup
    // alone asks for no picture.
    mutable int pictures_asked = 0;
    bool avatar_unlocked(const QString& id) const override { return open.contains(id); }
    QString avatar_lock_hint(const QString& id) const override
    {
        return id == "av_rei_luz" ? QString::fromUtf8("Na Loja de Coroas · 900 coroas")
                                  : QStringLiteral("Vença o bot");
    }
    QImage avatar_texture(const QString& id) const override
    {
        ++pictures_asked;
        QImage img(64, 64, QImage::Format_ARGB32);
        // Flat colours make the pixel checks simple: the warrior is red (200 against 40), every
        // other avatar is green (200 against 40).
        img.fill(id == "warrior" ? QColor(200, 40, 40) : QColor(40, 200, 90));
        return img;
    }
    QString current_avatar_id() const override { return current; }
    QImage custom_avatar() const override { return photo; }
};

struct StateCase {
    const char* id;
    const char* state;
    const char* status;
};

class GalleryState : public testing::TestWithParam<StateCase> {};

// The state depends on both the hub and the art: an id can be unlocked and still have no art to
// show. card() may give null for an id without a card, so the status text is compared only when
// there is one.
TEST_P(GalleryState, FollowsTheHubAndTheArt)
{
    FakeHub hub;
    hub.open.insert("fantasma");  // unlocked, but no art anywhere
    AvatarGallery gallery;
    gallery.card_art_dir = QStringLiteral("nao_existe/");  // the drawn box's texts
    gallery.setup(&hub, 4);
    EXPECT_EQ(gallery.state_of(GetParam().id), GetParam().state);
    if (auto* card = gallery.card(GetParam().id)) {
        EXPECT_EQ(card->status_text(), QString::fromUtf8(GetParam().status));
    }
}

// Test names must be unique and states repeat, so the index is appended: archer and av_heroi
// become unlocked1 and unlocked2.
INSTANTIATE_TEST_SUITE_P(
    Table, GalleryState,
    testing::Values(StateCase{"warrior", "selected", "SELECIONADO"},
                    StateCase{"archer", "unlocked", "Inicial"},
                    StateCase{"av_heroi", "unlocked", "Inicial"},
                    StateCase{"av_rei_luz", "locked", "BLOQUEADO"},
                    StateCase{"madeira_reward", "locked", "BLOQUEADO"},
                    StateCase{"fantasma", "no_art_unlocked", ""},
                    StateCase{"nao_existe", "locked", ""}),
    [](const auto& info) { return std::string(info.param.state) + std::to_string(info.index); });

// The hub still names the warrior as current, yet an own photo takes precedence, so the warrior
// falls back from selected to unlocked.
TEST(AvatarGallery, OwnPhotoInUseSelectsNoCard)
{
    FakeHub hub;
    // The default photo is a null image and means no own photo; 8 x 8 pixels are enough to make it
    // not null.
    hub.photo = QImage(8, 8, QImage::Format_ARGB32);
    AvatarGallery gallery;
    gallery.setup(&hub, 4);
    for (const QString& id : gallery.card_ids()) EXPECT_NE(gallery.state_of(id), "selected");
    EXPECT_EQ(gallery.state_of("warrior"), "unlocked");
}

TEST(AvatarGallery, OneCardPerEntryInOrderAndTheCountOfUnlocked)
{
    FakeHub hub;
    AvatarGallery gallery;
    gallery.setup(&hub, 4, {152, 190});
    EXPECT_EQ(gallery.card_ids(), AvatarCatalog::ids());
    EXPECT_EQ(gallery.count_unlocked(), 5);
    EXPECT_EQ(gallery.card("av_rei_luz")->minimumSize(), QSize(152, 190));
    // Without a hub the answers differ by method: state_of reports locked while unlocked() gives
    // true and the hint is empty. Code that accepts a null hub must not derive one from the other.
    AvatarGallery none;
    none.setup(nullptr, 3);
    EXPECT_EQ(none.state_of("warrior"), "locked");
    EXPECT_TRUE(none.unlocked("warrior"));
    EXPECT_EQ(none.hint("warrior"), "");
}

TEST(AvatarGallery, LockedTapStillInspectsAndNamesTheWayToUnlock)
{
    FakeHub hub;
    AvatarGallery gallery;
    gallery.setup(&hub, 4);
    // The spy has to be connected before the click, since it records only signals sent after its
    // creation.
    QSignalSpy inspected(&gallery, &AvatarGallery::inspected);
    gallery.card("av_rei_luz")->click();
    ASSERT_EQ(inspected.count(), 1);
    EXPECT_EQ(inspected.at(0).at(0).toString(), "av_rei_luz");
    EXPECT_EQ(gallery.focus_id, "av_rei_luz");
    // A locked card joins the state word and the hub's hint in its tooltip, while an open card
    // shows the avatar's name.
    EXPECT_EQ(gallery.card("av_rei_luz")->toolTip(),
              QString::fromUtf8("BLOQUEADO · Na Loja de Coroas · 900 coroas"));
    EXPECT_EQ(gallery.card("archer")->toolTip(), "Arqueira");
}

TEST(AvatarGallery, PicturesLoadWhenShownAndLeaveWithUnloadArt)
{
    FakeHub hub;
    AvatarGallery gallery;
    gallery.setup(&hub, 4);
    EXPECT_EQ(hub.pictures_asked, 0);  // nothing is shown yet
    gallery.resize(700, 4000);
    gallery.show();
    EXPECT_TRUE(gallery.card("warrior")->has_picture());
    // The gallery stays visible here, so the pictures come back through update_states and not
    // through another show.
    gallery.unload_art();
    for (const QString& id : gallery.card_ids()) EXPECT_FALSE(gallery.card(id)->has_picture());
    gallery.update_states();
    EXPECT_TRUE(gallery.card("warrior")->has_picture());
}

TEST(AvatarGallery, LongNameOnANarrowCardSplitsBeforeItsLastWord)
{
    FakeHub hub;
    AvatarGallery gallery;
    gallery.setup(&hub, 4, {96, 150});
    auto* card = gallery.card("av_rainha_ametista");
    card->resize(96, 150);
    int px = 0;
    // fitted_name returns the lines and writes the font size in pixels through the pointer. At 96
    // px wide the name needs two lines and at most 12 px; at 260 px the same name fits on one
    // line.
    const QStringList lines = card->fitted_name(&px);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "RAINHA DE");
    EXPECT_EQ(lines[1], "AMETISTA");
    EXPECT_LE(px, 12);
    card->resize(260, 320);
    EXPECT_EQ(card->fitted_name(&px).size(), 1);
}

TEST(AvatarGallery, LockedCardIsDrawnGreyAndTheSelectedOneInColour)
{
    FakeHub hub;
    hub.open.insert("av_rei_luz");
    // av_rei_luz and av_heroi swap places in the open set. The hub paints both the same green, so
    // a difference between the two samples comes from the way a locked card is drawn.
    hub.open.remove("av_heroi");
    AvatarGallery gallery;
    gallery.setup(&hub, 4, {152, 190});
    gallery.resize(700, 5000);
    gallery.show();
    const auto middle = [&](const QString& id) {
        auto* card = gallery.card(id);
        QImage shot(card->size(), QImage::Format_ARGB32);
        shot.fill(Qt::black);
        card->render(&shot);
        // Halfway across and 40 px down lies inside the portrait, away from the frame and the
        // labels.
        return shot.pixelColor(card->width() / 2, 40);
    };
    const QColor chosen = middle("warrior"), open = middle("av_rei_luz"), locked = middle("av_heroi");
    EXPECT_GT(chosen.red(), 150);
    EXPECT_GT(open.green(), 150);
    // The hub's green has red and green 160 apart, so a gap below 25 cannot come from the
    // untouched picture.
    EXPECT_LT(std::abs(locked.red() - locked.green()), 25);  // grey
    EXPECT_LT(locked.value(), 120);                          // and dark
}

// Cards keep their last drawing; every change that shows must still reach the screen.
TEST(AvatarGallery, AKeptCardDrawingFollowsEveryVisibleChange)
{
    FakeHub hub;
    AvatarGallery gallery;
    gallery.setup(&hub, 4, {152, 190});
    gallery.resize(700, 5000);
    gallery.show();
    auto* card = gallery.card("archer");
    // A fresh black image for each call means that two shots differ only when the card itself
    // draws differently.
    const auto shot = [&] {
        QImage img(card->size(), QImage::Format_ARGB32);
        img.fill(Qt::black);
        card->render(&img);
        return img;
    };
    const QImage first = shot();
    EXPECT_EQ(shot(), first);  // nothing changed: the same picture
    // The steps add up and their order matters. The own photo changes the archer's look because
    // the first step made it the chosen card, and unfocusing shows because the step before it set
    // the focus.
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"chosen", [&] { hub.current = "archer"; }},
        {"focused", [&] { gallery.focus_id = "archer"; }},
        {"unfocused", [&] { gallery.focus_id.clear(); }},
        {"own photo in use", [&] { hub.photo = QImage(8, 8, QImage::Format_ARGB32); }},
        {"locked", [&] { hub.open.remove("archer"); }},
        {"resized", [&] { card->setFixedSize(128, 166); }},
    };
    QImage before = first;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        // Hub fields and focus_id are plain data and send no signal, so the card learns of them
        // through this call.
        gallery.update_states();
        const QImage now = shot();
        EXPECT_NE(now, before);
        // Each shot is compared with the one just before it, not with the first, because a step
        // may lead back to an earlier look.
        before = now;
    }
}

TEST(AvatarGallery, GreyOutKeepsAlphaAndTintsTheLuminance)
{
    // ARGB32 stores colour without multiplying it by alpha, so white stays 255 next to an alpha of
    // 128.
    QImage img(1, 1, QImage::Format_ARGB32);
    img.setPixel(0, 0, qRgba(255, 255, 255, 128));
    const QRgb g = AvatarGallery::grey_out(img).pixel(0, 0);
    EXPECT_EQ(qAlpha(g), 128);
    // White has luminance 255, giving about 123.3 for red and 129.6 for green; the tolerance of
    // 1.5 leaves room for rounding.
    EXPECT_NEAR(qRed(g), 255 * 0.62 * 0.78, 1.5);
    EXPECT_NEAR(qGreen(g), 255 * 0.62 * 0.82, 1.5);
    // A second argument of 0.0 must give the pixel back unchanged.
    EXPECT_EQ(AvatarGallery::grey_out(img, 0.0).pixel(0, 0), img.pixel(0, 0));
}

}  // namespace

namespace {

// The phone page's art cards: the packaged card frame over the portrait, the labels on its
// plates, gold for open cards and iron for locked ones.
TEST(AvatarGallery, ArtCardsDrawTheFrameArtAndTheirOwnTexts)
{
    FakeHub hub;
    hub.open.insert("fantasma");
    AvatarGallery gallery;
    // Chosen before setup, so that the cards are built with the art look.
    gallery.ref_cards = true;
    gallery.setup(&hub, 3, AvatarGallery::REF_CARD);
    gallery.resize(800, 30000);
    gallery.show();
    const auto shot = [&](const QString& id) {
        auto* card = gallery.card(id);
        QImage img(card->size(), QImage::Format_ARGB32);
        img.fill(Qt::black);
        card->render(&img);
        return img;
    };
    const QImage chosen = shot("warrior"), locked = shot("av_rei_luz");
    // Three pixels in from the left is the frame's rim. Gold has far more red than blue, while
    // iron has nearly equal amounts of both.
    const QColor chosen_edge = chosen.pixelColor(3, 150), locked_edge = locked.pixelColor(3, 150);
    EXPECT_GT(chosen_edge.red(), chosen_edge.blue() + 40) << "gilded frame";
    EXPECT_LT(std::abs(locked_edge.red() - locked_edge.blue()), 30) << "iron frame";
    EXPECT_GT(chosen.pixelColor(111, 100).red(), 150) << "the portrait shows through";
    EXPECT_EQ(gallery.card("warrior")->art_status_text(), "EM USO");
    EXPECT_EQ(gallery.card("archer")->art_status_text(), "Inicial");
    for (const QString& id : gallery.card_ids()) {
        const int px = gallery.card(id)->art_name_px();
        ASSERT_GE(px, 7) << id.toStdString();
        ASSERT_LE(px, 30);
    }
    // Half-size cards scale the design down with them.
    AvatarGallery small;
    small.ref_cards = true;
    small.setup(&hub, 3, {111, 148});
    small.card("archer")->resize(111, 148);
    // Half of the 30 px allowed at full size.
    EXPECT_LE(small.card("archer")->art_name_px(), 15);
}

}  // namespace

namespace {

// The desktop page's standard cards stand on the packaged grounds pf_card, pf_card_sel and
// pf_card_locked, stretched as nine-patches and brightened on hover or focus; without the
// files they draw their own box.
TEST(AvatarGallery, StandardCardsStandOnTheirPackagedGrounds)
{
    FakeHub hub;
    AvatarGallery gallery;
    gallery.setup(&hub, 4, {152, 190});
    gallery.resize(700, 5000);
    gallery.show();
    const auto shot = [&](const QString& id) {
        auto* card = gallery.card(id);
        QImage img(card->size(), QImage::Format_ARGB32);
        img.fill(Qt::black);
        card->render(&img);
        return img;
    };
    // An assertion and not an expectation: without the packaged art the rim checks below would be
    // judging the drawn box.
    for (const char* id : {"warrior", "archer", "av_rei_luz"})
        ASSERT_TRUE(gallery.card(id)->has_card_art()) << id << ": the avatar art has not been painted";
    // The rim's colour names the look: emerald in use, gold when owned, iron when locked.
    const auto rim = [&](const QString& id) { return shot(id).pixelColor(76, 2); };
    const QColor chosen = rim("warrior"), owned = rim("archer"), locked = rim("av_rei_luz");
    EXPECT_GT(chosen.green(), chosen.red() + 40) << chosen.name().toStdString();
    EXPECT_GT(owned.red(), owned.blue() + 60) << owned.name().toStdString();
    EXPECT_LT(std::abs(locked.red() - locked.blue()), 30) << locked.name().toStdString();
    EXPECT_LT(locked.value(), owned.value());
    // The nine-patch keeps its corners: a wide card has the same corner as a narrow one.
    auto* archer = gallery.card("archer");
    const QSize usual = archer->size();
    archer->resize(300, usual.height());
    const QImage wide = shot("archer");
    archer->resize(usual);
    const QImage narrow = shot("archer");
    // Confirms that the wider size held while rendering; otherwise both shots would have the same
    // width and the corners would match trivially.
    ASSERT_EQ(wide.width(), 300);
    int corner_change = 0;
    // The corner outside the portrait, which starts 8 px in.
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            const QColor a = wide.pixelColor(x, y), b = narrow.pixelColor(x, y);
            // Keeps the largest difference in any colour channel over the 49 corner pixels, so one
            // stretched pixel is enough to fail the check.
            corner_change = std::max({corner_change, std::abs(a.red() - b.red()),
                                      std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
        }
    EXPECT_LT(corner_change, 12);
    // Focus brightens the ground (a point of the plate left of the status line).
    const QPoint plate(10, usual.height() - 12);
    const QColor plain = shot("archer").pixelColor(plate);
    gallery.focus_id = "archer";
    gallery.update_states();
    const QColor lit = shot("archer").pixelColor(plate);
    EXPECT_GT(lit.lightness(), plain.lightness()) << plain.name().toStdString() << " " << lit.name().toStdString();
    EXPECT_EQ(gallery.card("warrior")->status_text(), "EM USO");
    // Without the files: the drawn box, and the texts of that look.
    AvatarGallery bare;
    bare.card_art_dir = QStringLiteral("nao_existe/");
    bare.setup(&hub, 4, {152, 190});
    EXPECT_FALSE(bare.card("warrior")->has_card_art());
    EXPECT_EQ(bare.card("warrior")->status_text(), "SELECIONADO");
    bare.resize(700, 5000);
    bare.show();
    auto* box_card = bare.card("warrior");
    QImage box(box_card->size(), QImage::Format_ARGB32);
    box.fill(Qt::black);
    box_card->render(&box);
    const QColor border = box.pixelColor(76, 3);
    EXPECT_GT(border.green(), 150) << "emerald border of the card in use";
}

}  // namespace
