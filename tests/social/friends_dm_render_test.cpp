// The conversation and the inbox as pictures, on the desktop and on the phone, against kept
// references.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QLineEdit>

#include "desk_and_phone.h"
#include "friends_dm_fixture.h"
#include "kept_picture.h"
#include "render_dump.h"

namespace friends_hub_test {

using DmRenderCase = social_render::LayoutCase;
// A reference, not a copy: adding a layout to the shared list runs every test here on it too, and
// each then looks up a reference under the new name.
const auto& DM_RENDER_CASES = social_render::DESK_AND_PHONE;

// Each test draws one screen in one layout. WithParamInterface adds the parameter alone, since the
// hub fixture already brings the gtest base class.
class DmRender : public DmHubTest, public ::testing::WithParamInterface<DmRenderCase> {
protected:
    void SetUp() override
    {
        make(GetParam().window, GetParam().phone);
        signed_in();
    }
    // The layout's name ends the dump's name, so "dm_talk" gives "friends_dm_talk_" plus that name
    // and the layouts don't overwrite each other.
    QImage picture(const QString& what)
    {
        step(0.3);  // past the fade and the two frames before the view goes to the end
        settle();
        return test_render::grab(
            window.get(),
            QStringLiteral("friends_%1_%2").arg(what, QLatin1String(GetParam().name)));
    }
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_SOCIAL_REFERENCES)};
};

TEST_P(DmRender, AConversationLooksAsKept)
{
    hub->open();
    deliver(list({person("ana", "Ana Beatriz", "online")}));
    hub->open_dm("ana", person("ana", "Ana Beatriz", "online"));
    QJsonArray messages;
    // The long line has to wrap, and the last would lose its tags if bodies were read as rich
    // text.
    const char* lines[][2] = {
        {"ana", "Oi! Bora jogar uma partida hoje à noite?"},
        {"me", "Bora! Depois das 20h fica bom pra você?"},
        {"ana",
         "Fica ótimo. Vou treinar aberturas até lá, se prepare porque hoje eu não "
         "perco de jeito nenhum."},
        {"me", "Veremos 😄"},
        {"ana", "<b>sem formatação</b> & texto puro"},
    };
    int id = 10;
    for (const auto& l : lines)
        messages.append(message(id++, l[0], QString::fromUtf8(l[1]),
                                QStringLiteral("2027-01-01T14:%1:00Z").arg(id, 2, 10, QChar('0'))));
    // The peer matches the conversation just opened; no before_id is sent, so this is the newest
    // page, with older ones still to fetch.
    deliver(history("ana", messages, true, true));
    find<QLineEdit>("DmInput")->setText(QStringLiteral("Até mais tarde"));
    EXPECT_TRUE(
        kept.matches(picture("dm_talk"), QStringLiteral("dm_talk_%1").arg(GetParam().name)));
}

TEST_P(DmRender, AConversationThatCannotSendLooksAsKept)
{
    // Zeca is in no friends list here, so his name comes from the person given to open_dm.
    hub->open();
    deliver(list({}));
    hub->open_dm("zeca", person("zeca", "Zeca"));
    deliver(history("zeca", {}, false, false, "Vocês precisam ser amigos para conversar."));
    EXPECT_TRUE(
        kept.matches(picture("dm_closed"), QStringLiteral("dm_closed_%1").arg(GetParam().name)));
}

TEST_P(DmRender, TheInboxLooksAsKept)
{
    // No history is delivered: the inbox is drawn from the friends list alone.
    hub->open_inbox();
    deliver(list({person("ana", "Ana Beatriz", "online", 1), person("bia", "Bia", "offline", 4),
                  person("caio", "Caio", "in_match")}));
    EXPECT_TRUE(kept.matches(picture("inbox"), QStringLiteral("inbox_%1").arg(GetParam().name)));
}

// gtest needs these names unique, with only letters, digits and underscores. They also end the
// reference names, so renaming a layout means renaming its pictures.
INSTANTIATE_TEST_SUITE_P(Layouts, DmRender, ::testing::ValuesIn(DM_RENDER_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace friends_hub_test
