// The screen tracker names every crowns panel the home opens, by the panel's own class.
#include <QApplication>
#include <functional>

#include "hub/crowns_entry.h"
#include "hub_fixture.h"
#include "online/session.h"
#include "premium/crowns_doors.h"
#include "telemetry/screen_tracker.h"
#include "ui_kit/home_modal.h"

namespace hub::testing {
namespace {

// Opens the crowns panels one after another through the hub's doors and checks the label the
// tracker computes while each is up. The fixture adds a session-backed wallet and a tracker rooted
// at the window to the base hub fixture. The loop then closes the open modals before the next
// case, so one panel can't answer for another.
class CrownsScreenNames : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        // A wallet on a session: this build offers the crown store.
        player->wallet.setup(session, nullptr);
        tracker = std::make_unique<telemetry::ScreenTracker>();
        telemetry::ScreenTracker::StageView view;
        view.root = window.get();
        view.manual = true;
        tracker->setup(view, nullptr);
    }
    void TearDown() override
    {
        // The tracker was given the window's raw pointer, so it is destroyed before the base
        // fixture tears down.
        tracker.reset();
        HubTest::TearDown();
    }
    premium::CrownsDoors& doors() { return crowns_doors(*hub); }

    online::Session session;
    std::unique_ptr<telemetry::ScreenTracker> tracker;
};

TEST_F(CrownsScreenNames, EachPanelIsReportedByItsName)
{
    using Open = std::function<void(premium::CrownsDoors&)>;
    const std::tuple<const char*, Open, const char*> cases[] = {
        {"store", [](premium::CrownsDoors& d) { d.open_store(QStringLiteral("frame")); }, "Loja de Coroas"},
        {"crowns", [](premium::CrownsDoors& d) { d.open_panel(); }, "Coroas"},
        {"missions", [](premium::CrownsDoors& d) { d.open_missions(); }, "Missões"},
        {"pass", [](premium::CrownsDoors& d) { d.open_pass(); }, "Passe da Temporada"},
        {"tournaments", [](premium::CrownsDoors& d) { d.open_tournament(QStringLiteral("xeque")); }, "Torneios"},
        {"creator", [](premium::CrownsDoors& d) { d.open_creator(); }, "Apoie um Criador"},
    };
    for (const auto& [what, open, label] : cases) {
        open(doors());
        // Runs the work a door may have queued before the tracker is asked for the current screen.
        QApplication::processEvents();
        EXPECT_EQ(tracker->compute(), QString::fromUtf8(label)) << what;
        // Closes the whole modal group, not just the panel this case opened.
        for (ui_kit::HomeModal* modal : ui_kit::HomeModal::group_members()) modal->close();
        QApplication::processEvents();
    }
}

}  // namespace
}  // namespace hub::testing
