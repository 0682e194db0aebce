/*
 * Checks the friends hub's pictures from single pixels up to whole screens. The first tests call
 * the circle cut, its cache and the choice of frame directly. The layout tests then feed a
 * signed-in hub server messages, let the fade finish, grab the window and compare it with a kept
 * reference. The last part plays the source of players' photos itself, so a test decides when a
 * photo arrives and can see that the row is filled again instead of rebuilt. Messages must follow
 * sign-in and opening, as each test does.
 */
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>

#include "friends_hub_fixture.h"
#include "kept_picture.h"
#include "render_dump.h"
#include "social/friends_pictures.h"
#include "social/friends_rows.h"
#include "social/friends_shell.h"

namespace friends_hub_test {

// --- pictures ---

TEST(FriendsPictures, ThePhotoIsCutToACircleWithASoftEdge)
{
    // A format with alpha, filled with an opaque colour, so any transparency read below was put
    // there by the cut.
    QImage photo(100, 100, QImage::Format_ARGB32);
    photo.fill(Qt::red);
    const QImage round = social::FriendsPictures::circle_cut(photo);
    EXPECT_EQ(qAlpha(round.pixel(50, 50)), 255);
    // The corner is about 70 from the centre (49.5 times the square root of 2), far outside the
    // radius.
    EXPECT_EQ(qAlpha(round.pixel(0, 0)), 0);
    // The centre is (49.5, 49.5) and the radius 47: 46.5 away is inside, 48.5 past the edge.
    EXPECT_EQ(qAlpha(round.pixel(50, 3)), 255);
    EXPECT_EQ(qAlpha(round.pixel(50, 1)), 0);
    // One pixel of soft edge: 47.5 - 47 = 0.5 past the radius keeps half.
    EXPECT_NEAR(qAlpha(round.pixel(97, 49)), 127, 40);
}

// The cache is not trimmed entry by entry: once it holds more than 64 pictures, the next new
// address empties it whole and is then stored alone.
TEST(FriendsPictures, CutPhotosAreKeptByAddressAndEmptiedPastSixtyFour)
{
    social::FriendsPictures pictures;
    QImage photo(20, 20, QImage::Format_ARGB32);
    photo.fill(Qt::blue);
    const QImage a = pictures.cut("https://x/1.webp", photo);
    // Equal cache keys mean both calls returned the same image data, so the photo was not cut a
    // second time.
    EXPECT_EQ(pictures.cut("https://x/1.webp", photo).cacheKey(), a.cacheKey());
    // The numbers run from 2 to 65 and so miss the address already kept: 64 new entries and the
    // first one make 65, still without emptying.
    for (int i = 0; i < 64; ++i) pictures.cut(QStringLiteral("https://x/%1").arg(i + 2), photo);
    EXPECT_EQ(pictures.cut_cache_size(), 65);
    pictures.cut("https://x/more", photo);
    // With 65 entries held, the new address finds the cache past its limit, clears it and goes in
    // as the single entry.
    EXPECT_EQ(pictures.cut_cache_size(), 1);
}

TEST(FriendsPictures, SquareRowsWearTheLeagueFrameAndRoundPicturesNone)
{
    QJsonObject ouro = person("ana", "Ana");
    EXPECT_EQ(social::FriendsPictures::square_frame_id(ouro), QStringLiteral("elo_ouro"));
    ouro.remove("league");
    // A person without a league gets the madeira frame rather than none.
    EXPECT_EQ(social::FriendsPictures::square_frame_id(ouro), QStringLiteral("elo_madeira"));
    // The person is the same one whose square picture wears elo_ouro above, so the missing frame
    // comes from the picture's shape and not from the data.
    social::FriendPicture round(92, false);
    social::FriendsPictures::frame_round(&round, person("ana", "Ana"));
    EXPECT_EQ(round.frame_style(), QString());
}

// Delivers one online friend and one request, then looks in each row for the light and the icon.
// The row's user_id property tells which of the two it is.
TEST_F(FriendsHubTest, ARequestRowHasNoPresenceLightAndAnOnlineFriendHasOne)
{
    signed_in();
    hub->open();
    deliver(list({person("ana", "Ana", "online")}, {person("bia", "Bia")}));
    int dots = 0;
    for (QWidget* row : window->findChildren<QWidget*>(social::FriendsRows::ROW_NAME)) {
        const bool lit = row->findChild<QWidget*>(social::FriendsRows::DOT_NAME) != nullptr;
        const bool icon =
            row->findChild<QWidget*>(social::FriendsRows::PRESENCE_ICON_NAME) != nullptr;
        if (row->property("user_id").toString() == "bia") {
            EXPECT_FALSE(lit);
            EXPECT_FALSE(icon);
        } else {
            EXPECT_TRUE(lit);
            EXPECT_TRUE(icon);  // wide layout
        }
        // Adds 1 for a lit row. The total also guards the loop: if no rows were found its checks
        // would not run, and 0 would fail below.
        dots += lit;
    }
    EXPECT_EQ(dots, 1);
}

// --- whole screens at the three layouts ---

struct RenderCase {
    // Ends both the test's name and the picture's file name, so changing it means renaming the
    // references.
    const char* name;
    QSize window;
    bool phone;
};

// Whether a case is a phone is stated, not worked out from the width: Narrow640 is narrower than
// PhoneLandscape and still uses the desktop setting.
const RenderCase RENDER_CASES[] = {
    {"Narrow640", {640, 480}, false},    {"PhoneLandscape", {844, 390}, true},
    {"PhonePortrait", {390, 844}, true}, {"Wide1920", {1920, 1080}, false},
    {"Wide1280", {1280, 720}, false},
};

// Works on its own copy, so the caller's person is unchanged. An empty string is still written as
// a value, which is not the same as leaving the key out.
QJsonObject looked(QJsonObject p, const char* badge, const char* title, const char* frame)
{
    p.insert("badge", badge);
    p.insert("title", title);
    p.insert("frame", frame);
    return p;
}

class FriendsRender : public FriendsHubTest, public ::testing::WithParamInterface<RenderCase> {
protected:
    void SetUp() override { make(GetParam().window, GetParam().phone); }
    // Grabs the window under a name with a "friends_" prefix, while the references go without it:
    // the grab "friends_list_Wide1920" is compared with "list_Wide1920".
    QImage picture(const QString& what)
    {
        step(0.3);  // past the fade
        settle();
        return test_render::grab(
            window.get(),
            QStringLiteral("friends_%1_%2").arg(what, QLatin1String(GetParam().name)));
    }
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_SOCIAL_REFERENCES)};
};

// One list with friends online, in a match and offline, one of them with a long name, a badge and
// a frame, plus a person in each of the other groups.
TEST_P(FriendsRender, TheListLooksAsKept)
{
    signed_in();
    hub->open();
    deliver(
        list({person("ana", "Ana Beatriz", "online", 2), person("bia", "Bia", "in_match"),
              looked(person("caio", "CaioComUmNomeBemLongo", "offline"), "fundador", "", "club")},
             {person("dan", "Dan")}, {person("eva", "Eva")}, {person("fil", "Fil")}));
    EXPECT_TRUE(kept.matches(picture("list"), QStringLiteral("list_%1").arg(GetParam().name)));
}

TEST_P(FriendsRender, TheProfileLooksAsKept)
{
    signed_in();
    hub->open();
    hub->open_profile("ana");
    QJsonObject p = looked(person("ana", "Ana Beatriz", "in_match"), "fundador", "", "liga");
    p.insert("relation", "friend");
    p.insert("highest_league", 6);
    // The numbers agree with each other, as a real profile's would: 8 + 3 + 1 = 12 matches in one
    // queue and 2 + 1 + 0 = 3 in the other.
    p.insert("ranked", QJsonObject{{"ranked_3min", QJsonObject{{"matches", 12},
                                                               {"league", 5},
                                                               {"pl", 40},
                                                               {"wins", 8},
                                                               {"losses", 3},
                                                               {"draws", 1}}},
                                   {"ranked_10min", QJsonObject{{"matches", 3},
                                                                {"league", 2},
                                                                {"pl", 90},
                                                                {"wins", 2},
                                                                {"losses", 1},
                                                                {"draws", 0}}}});
    // One mode with games and one with zeros throughout, so the picture shows both.
    p.insert("modes",
             QJsonObject{{"casual", QJsonObject{{"wins", 4}, {"losses", 2}, {"draws", 1}}},
                         {"xeque", QJsonObject{{"wins", 0}, {"losses", 0}, {"draws", 0}}}});
    deliver({{"type", "social_profile"}, {"profile", p}});
    EXPECT_TRUE(
        kept.matches(picture("profile"), QStringLiteral("profile_%1").arg(GetParam().name)));
    // And its lower half: the other modes and the actions.
    auto* area =
        window->findChild<QScrollArea*>(QString::fromLatin1(social::SocialUi::SCROLL_NAME));
    ASSERT_NE(area, nullptr);
    // The maximum is right only once the profile has been laid out, which the picture taken above
    // has made sure of. Where everything fits it is 0 and the view stays at the top.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    EXPECT_TRUE(kept.matches(picture("profile_end"),
                             QStringLiteral("profile_end_%1").arg(GetParam().name)));
}

// The three results differ in their relation to the player (none, friend, request received), so
// one picture covers a row of each kind.
TEST_P(FriendsRender, TheSearchAndTheCardLookAsKept)
{
    signed_in();
    hub->open();
    deliver(list({}));
    hub->search("an");
    // Carries the same query as the search just made, so it answers the text now in use.
    deliver({{"type", "social_search"},
             {"query", "an"},
             {"results", QJsonArray{[] {
                                        auto p = person("ana", "Ana");
                                        p.insert("relation", "none");
                                        return p;
                                    }(),
                                    [] {
                                        auto p = person("ani", "Ani");
                                        p.insert("relation", "friend");
                                        return p;
                                    }(),
                                    [] {
                                        auto p = person("anx", "Anx");
                                        p.insert("relation", "request_received");
                                        return p;
                                    }()}}});
    // Comes after the results, while the search is on show, so the card for the new request is in
    // the same picture.
    deliver(
        {{"type", "social_event"}, {"event", "request_received"}, {"user", person("dan", "Dan")}});
    EXPECT_TRUE(kept.matches(picture("search"), QStringLiteral("search_%1").arg(GetParam().name)));
}

// Goes from the profile to the question about removing a friend, then on to the conversation
// screen. The question is left unanswered, so no removal is confirmed.
TEST_P(FriendsRender, TheQuestionAndAScreenToComeLookAsKept)
{
    signed_in();
    hub->open();
    deliver(list({person("ana", "Ana Beatriz", "online")}));
    hub->open_profile("ana");
    QJsonObject p = person("ana", "Ana Beatriz", "online");
    p.insert("relation", "friend");
    deliver({{"type", "social_profile"}, {"profile", p}});
    button("REMOVER AMIGO")->click();
    EXPECT_TRUE(kept.matches(picture("confirm"), QStringLiteral("confirm_%1").arg(GetParam().name)));
    hub->open_dm("ana", p, "profile");
    EXPECT_TRUE(kept.matches(picture("dm"), QStringLiteral("dm_%1").arg(GetParam().name)));
}

// Runs the four layout tests above once for each of the five cases, 20 tests in all.
INSTANTIATE_TEST_SUITE_P(Layouts, FriendsRender, ::testing::ValuesIn(RENDER_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace friends_hub_test

namespace friends_hub_test {

// The home hub's pictures: a peer's photo only once the test says it arrived.
class PeerPhotos : public QObject, public profile::PortraitHub {
    Q_OBJECT

public:
    QImage avatar_texture(const QString& id) const override { return avatar_picture(id); }
    // Gives the photo when it has arrived and the person has an avatar_url; lacking either, it
    // falls back to the art named by avatar_id.
    QImage avatar_texture_for(const QVariantMap& info) const override
    {
        const QString uid = info.value("user_id").toString();
        if (arrived.contains(uid) && !info.value("avatar_url").toString().isEmpty())
            return arrived.value(uid);
        return avatar_texture(info.value("avatar_id").toString());
    }
    // The object whose peer_avatar_ready signal tells that a photo can now be asked for; here that
    // is this same object.
    QObject* peer_avatar_source() override { return this; }
    QString current_badge() const override { return {}; }
    QString current_title() const override { return {}; }
    QString current_frame() const override { return QStringLiteral("liga"); }
    // Stores the photo before the signal, because a directly connected slot runs inside the emit
    // and would otherwise still be given the old art.
    void arrive(const QString& uid)
    {
        QImage photo(160, 160, QImage::Format_ARGB32);
        // Opaque to the corners, so a clear corner in a shown picture can only come from the
        // circle cut.
        photo.fill(QColor(0xd0, 0x40, 0x40));
        arrived.insert(uid, photo);
        emit peer_avatar_ready(uid);
    }

signals:
    void peer_avatar_ready(const QString& user_id);

private:
    QHash<QString, QImage> arrived;
};

class PeerPhoto : public FriendsHubTest {
protected:
    void SetUp() override
    {
        // Set before make, so the hub built there already has these photos.
        hub_pictures = &photos;
        make(QSize(1920, 1080), false);
    }
    PeerPhotos photos;
};

TEST_F(PeerPhoto, ArrivesWithoutRebuildingAndIsCutToACircleOnlyOffTheRows)
{
    signed_in();
    QJsonObject ana = person("ana", "Ana", "online");
    // Needed for the photo to be used at all: with an empty address avatar_texture_for stays with
    // the art, even after arrive.
    ana.insert("avatar_url", "https://fotos/ana.webp");
    hub->open();
    deliver(list({ana}));
    auto* row = find(social::FriendsRows::ROW_NAME);
    ASSERT_NE(row, nullptr);
    auto* square = row->findChild<social::FriendPicture*>();
    ASSERT_NE(square, nullptr);
    // Remembers the art's key, so that a change after the photo arrives shows the picture was
    // really replaced.
    const qint64 art = square->image().cacheKey();
    photos.arrive("ana");
    // The same pointer as before means the row widget lived through the arrival, so the pointer to
    // its picture is still good on the next line.
    EXPECT_EQ(find(social::FriendsRows::ROW_NAME), row);  // the same row, filled again
    EXPECT_NE(square->image().cacheKey(), art);
    EXPECT_EQ(qAlpha(square->image().pixel(0, 0)), 255);  // square in a row

    hub->open_profile("ana");
    QJsonObject p = ana;
    p.insert("relation", "friend");
    deliver({{"type", "social_profile"}, {"profile", p}});
    social::FriendPicture* round = nullptr;
    // The window also holds square pictures and may hold hidden pages. isVisibleTo looks at what
    // is hidden below the window, so it works even if the window itself is not on screen.
    for (auto* pic : window->findChildren<social::FriendPicture*>())
        if (!pic->square() && pic->isVisibleTo(window.get())) round = pic;
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(qAlpha(round->image().pixel(0, 0)), 0);  // cut to a circle
    // The middle of the 160 by 160 photo stays opaque, so the clear corner is a cut and not an
    // empty picture.
    EXPECT_EQ(qAlpha(round->image().pixel(80, 80)), 255);
}

}  // namespace friends_hub_test

#include "friends_render_test.moc"
