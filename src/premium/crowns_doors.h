#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

namespace account {
class AccountService;
}
namespace platform {
class FrameClock;
}
namespace player {
class CreatorLink;
class Look;
class SeasonPass;
class Tournaments;
class Wallet;
}
namespace profile {
class PortraitHub;
}
namespace ui_kit {
class HudButton;
class MobileLayout;
}

class QWidget;

namespace premium {

class CrownsUi;
class CrownStoreUi;
class CreatorUi;
class MissionsUi;
class SeasonPassUi;
class TournamentsUi;
class RewardToast;

// The home's way into the crowns economy, node "CrownsClient": it makes the economy panels on
// first use and opens them (a panel opened from the crowns panel leads back to it), writes the
// balance on the home's balance chips and shows the reward toast. The wallet below holds the
// states; this object holds only widgets. The home makes one as its child.
class CrownsDoors : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "CrownsClient";
    inline static constexpr char CHIP_NAME[] = "CrownsTopButton";
    inline static constexpr char CHIP_NAME_MOBILE[] = "CrownsTopButtonMobile";

    // What the doors need of the home: the widget its modals lie over, the hub object they
    // remember, its clock and phone layout, and the look the store shows and changes.
    struct Home {
        QWidget* over = nullptr;
        QObject* hub = nullptr;
        platform::FrameClock* clock = nullptr;
        const ui_kit::MobileLayout* phone = nullptr;
        player::Look* look = nullptr;
        // The own picture (the photo when one is shown) and the title and frame worn.
        const profile::PortraitHub* portraits = nullptr;
        std::function<bool()> shows_photo;
        // Wears a store avatar, also in place of the one looked at on the profile pages.
        std::function<void(const QString& id)> wear_avatar;
        std::function<void(const QString& page)> open_premium;
        // The pass and tournaments, until they open here.
        std::function<void(const QString& what)> not_yet;
    };

    explicit CrownsDoors(QObject* parent = nullptr);
    void setup(const Home& home, account::AccountService* account, player::Wallet* wallet,
               player::SeasonPass* pass = nullptr, player::CreatorLink* creator = nullptr,
               player::Tournaments* tournaments = nullptr);

    player::Wallet* wallet() const;
    account::AccountService* account() const;
    player::SeasonPass* pass() const;
    const Home& home() const { return _home; }
    bool logged_in() const;

    void open_panel();
    void open_store(const QString& tab = QStringLiteral("title"));
    void open_missions();
    void open_pass();
    void open_tournament(const QString& game = QStringLiteral("chess"));
    void open_creator();

    void show_toast(int gained, const QStringList& lines);
    // Writes the balance on every chip named as the homes name them.
    void refresh_chips();
    QString chip_text() const;

    CrownsUi* panel() const;
    CrownStoreUi* store_panel() const;
    MissionsUi* missions_panel() const;
    SeasonPassUi* pass_panel() const;
    CreatorUi* creator_panel() const;
    TournamentsUi* tournament_panel() const;
    RewardToast* toast() const;

private:
    // Closes an open crowns panel; true when it was open, so the next panel leads back to it.
    bool _leave_panel();

    Home _home;
    QPointer<account::AccountService> _account;
    QPointer<player::Wallet> _wallet;
    QPointer<CrownsUi> _panel;
    QPointer<CrownStoreUi> _store;
    QPointer<MissionsUi> _missions;
    QPointer<SeasonPassUi> _pass_panel;
    QPointer<player::SeasonPass> _pass;
    QPointer<CreatorUi> _creator_panel;
    QPointer<player::CreatorLink> _creator;
    QPointer<TournamentsUi> _tournament_panel;
    QPointer<player::Tournaments> _tournaments;
    QPointer<RewardToast> _toast;
};

}  // namespace premium
