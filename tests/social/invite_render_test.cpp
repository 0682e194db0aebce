// The invitation card and the invite picker's screens as drawn at the desktop and phone
// layouts, against kept pictures.
#include "friends/invite_service.h"
#include "invite_fixture.h"
#include "desk_and_phone.h"
#include "kept_picture.h"
#include "render_dump.h"

namespace invite_test {
namespace {

using RenderCase = social_render::LayoutCase;
// Brings the invitation card and the picker's screens into chosen states with server messages and
// hub calls, then compares a grab of the window with a kept picture. Both fixtures take a layout
// as their parameter and build the window from its size and phone flag, so each test runs once per
// layout. Their looks_as_kept() first lets time pass and the drawing settle, then looks up the
// picture by state and layout name.
const auto& RENDER_CASES = social_render::DESK_AND_PHONE;

// The folder comes from a macro set by the build; it must expand to a string literal, as
// QStringLiteral takes nothing else.
const test_render::KeptPicture KEPT{QStringLiteral(VELDOR_SOCIAL_REFERENCES)};

class InviteCardRender : public InviteCardTest, public ::testing::WithParamInterface<RenderCase> {
protected:
    void SetUp() override { make(GetParam().window, GetParam().phone); }
    ::testing::AssertionResult looks_as_kept(const char* what)
    {
        // Time moves on and waiting events are handled before the grab, so the last delivered
        // message is on screen.
        step(0.1);
        QCoreApplication::processEvents();
        // State and layout both enter the name: "card_final" gives "invite_card_final_" plus the
        // layout's name, so layouts never share a picture.
        const QString name = QStringLiteral("invite_%1_%2").arg(QLatin1String(what),
                                                                QLatin1String(GetParam().name));
        return KEPT.matches(test_render::grab(window.get(), name), name);
    }
};

TEST_P(InviteCardRender, TheCardLooksAsKept)
{
    QJsonObject i = invite("i1", "recipient", "pending", 42'300);
    // Replaces the sender with a fuller one, so the picture covers the avatar, badge and frame as
    // well.
    i.insert("from", QJsonObject{{"user_id", "ana"}, {"nickname", "Ana Beatriz"},
                                 {"avatar_id", "warrior"}, {"badge", "fundador"},
                                 {"frame", "club"}});
    deliver(about("invite_received", i));
    EXPECT_TRUE(looks_as_kept("card_recipient"));

    deliver(about("invite_sent", invite("i2", "sender", "pending", 15'000)));
    // The error names i2, the invitation now on the card, which ties the refusal to it.
    deliver({{"type", "invite_error"}, {"message", "Seu amigo já está em uma partida."},
             {"invite_id", "i2"}});
    EXPECT_TRUE(looks_as_kept("card_sender"));

    // The same id with a new status, so the card already shown moves to its final form.
    deliver(about("invite_updated", invite("i2", "sender", "declined", 0)));
    EXPECT_TRUE(looks_as_kept("card_final"));
}

// The layout's name becomes the test's suffix, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, InviteCardRender, ::testing::ValuesIn(RENDER_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

class PickerRender : public friends_hub_test::FriendsHubTest,
                     public ::testing::WithParamInterface<RenderCase> {
protected:
    void SetUp() override
    {
        // Builds the window for the layout under test; the hub used below is connected to the
        // service before signing in.
        make(GetParam().window, GetParam().phone);
        invites.setup(session, &account);
        hub->set_invites(&invites);
        signed_in();
    }
    void friends_list()
    {
        using friends_hub_test::person;
        // The long nickname shows how a row copes when space is short, above all on the phone.
        deliver(friends_hub_test::list({person("ana", "Ana Beatriz", "online"),
                                        person("bia", "Bia", "in_match"),
                                        person("caio", "CaioComUmNomeBemLongo", "offline")}));
    }
    ::testing::AssertionResult looks_as_kept(const char* what)
    {
        step(0.3);  // past the fade
        settle();
        const QString name = QStringLiteral("invite_%1_%2").arg(QLatin1String(what),
                                                                QLatin1String(GetParam().name));
        return KEPT.matches(test_render::grab(window.get(), name), name);
    }

    friends::InviteService invites;
};

TEST_P(PickerRender, TheChoiceOfAFriendsGameLooksAsKept)
{
    hub->open();
    friends_list();
    hub->open_invite(friends_hub_test::person("ana", "Ana Beatriz", "online"));
    EXPECT_TRUE(looks_as_kept("pick"));
}

TEST_P(PickerRender, TheFriendPickerLooksAsKept)
{
    hub->open_invite_picker("chess");
    friends_list();
    EXPECT_TRUE(looks_as_kept("friends"));
}

TEST_P(PickerRender, TheTableChoiceLooksAsKept)
{
    hub->open_invite_picker("marcha");
    friends_list();
    // Picks the friend by a direct call instead of a click, which leads on to the choice of table.
    hub->pick_invite_friend(friends_hub_test::person("ana", "Ana Beatriz", "online"));
    EXPECT_TRUE(looks_as_kept("table"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, PickerRender, ::testing::ValuesIn(RENDER_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace invite_test
