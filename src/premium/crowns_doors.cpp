/*
 * Opens the economy panels over the home, making each one at its first opening and reusing it
 * afterwards. A call that opens another panel first closes the crowns panel through _leave_panel,
 * whose answer decides whether back_to leads there again. The wallet's signals drive the rest: a
 * changed balance is written on the chips and a reward raises the toast. setup comes before the
 * open calls, since it supplies the widget the panels are made on and the states passed to them.
 */
#include "premium/crowns_doors.h"

#include <QFontMetrics>
#include <QWidget>

#include "account/account_service.h"
#include "platform/fonts.h"
#include "player/season_pass.h"
#include "player/wallet.h"
#include "player/creator_link.h"
#include "player/tournaments.h"
#include "premium/creator_ui.h"
#include "premium/crown_store_ui.h"
#include "premium/crowns_ui.h"
#include "premium/missions_ui.h"
#include "premium/reward_toast.h"
#include "premium/season_pass_ui.h"
#include "premium/tournaments_ui.h"
#include "ui_kit/hud_button.h"

namespace premium {

CrownsDoors::CrownsDoors(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void CrownsDoors::setup(const Home& home, account::AccountService* account, player::Wallet* wallet,
                        player::SeasonPass* pass, player::CreatorLink* creator,
                        player::Tournaments* tournaments)
{
    // Without this, a second setup with the same wallet would leave two sets of connections, and
    // one reward would call show_toast twice.
    if (_wallet) disconnect(_wallet, nullptr, this, nullptr);
    _home = home;
    _account = account;
    _wallet = wallet;
    _pass = pass;
    _creator = creator;
    _tournaments = tournaments;
    // A null wallet is allowed: the other states are kept, logged_in() is false and chip_text()
    // gives the dash.
    if (!wallet) return;
    connect(wallet, &player::Wallet::changed, this, &CrownsDoors::refresh_chips);
    connect(wallet, &player::Wallet::balance_told, this, &CrownsDoors::refresh_chips);
    connect(wallet, &player::Wallet::rewarded, this, [this](int gained, const QStringList& lines) {
        if (gained > 0) show_toast(gained, lines);
    });
    refresh_chips();
}

player::Wallet* CrownsDoors::wallet() const { return _wallet; }
account::AccountService* CrownsDoors::account() const { return _account; }
CrownsUi* CrownsDoors::panel() const { return _panel; }
CrownStoreUi* CrownsDoors::store_panel() const { return _store; }
MissionsUi* CrownsDoors::missions_panel() const { return _missions; }
SeasonPassUi* CrownsDoors::pass_panel() const { return _pass_panel; }
CreatorUi* CrownsDoors::creator_panel() const { return _creator_panel; }
TournamentsUi* CrownsDoors::tournament_panel() const { return _tournament_panel; }
player::SeasonPass* CrownsDoors::pass() const { return _pass; }
RewardToast* CrownsDoors::toast() const { return _toast; }

bool CrownsDoors::logged_in() const
{
    return _wallet && _wallet->signed_in();
}

bool CrownsDoors::_leave_panel()
{
    if (!_panel || !_panel->is_open()) return false;
    _panel->close();
    return true;
}

void CrownsDoors::open_panel()
{
    if (!_panel) {
        _panel = new CrownsUi(_home.over);
        _panel->setup(this);
    }
    // The panel shows the state at hand first and the wallet is asked after that; CrownsUi
    // rebuilds on Wallet::changed, so news that comes later still reaches the open panel.
    _panel->show_crowns();
    if (_wallet) _wallet->request();
}

void CrownsDoors::open_missions()
{
    if (!_missions) {
        _missions = new MissionsUi(_home.over);
        _missions->setup(this);
    }
    const bool from_panel = _leave_panel();
    // The panel is reused, so back_to is written at every opening: the nullptr clears a way back
    // left from an earlier opening out of the crowns panel.
    _missions->back_to = from_panel ? std::function<void()>([this] { open_panel(); }) : nullptr;
    _missions->show_missions();
    if (_wallet) _wallet->request();
}

void CrownsDoors::open_store(const QString& tab)
{
    // Without a wallet there is no store: the crowns panel stays rather than closing on nothing.
    if (!_wallet || !_wallet->offered()) return;
    const bool from_panel = _leave_panel();
    if (!_store) {
        _store = new CrownStoreUi(_home.over);
        _store->setup(this);
    }
    _store->back_to = from_panel ? std::function<void()>([this] { open_panel(); }) : nullptr;
    _store->show_store(tab);
    _wallet->request();
}

void CrownsDoors::open_pass()
{
    if (!_pass_panel) {
        _pass_panel = new SeasonPassUi(_home.over);
        _pass_panel->setup(this, _pass);
    }
    const bool from_panel = _leave_panel();
    _pass_panel->back_to = from_panel ? std::function<void()>([this] { open_panel(); }) : nullptr;
    _pass_panel->show_pass();
}

void CrownsDoors::open_tournament(const QString& game)
{
    if (!_tournament_panel) {
        _tournament_panel = new TournamentsUi(_home.over);
        _tournament_panel->setup(this, _tournaments);
    }
    const bool from_panel = _leave_panel();
    _tournament_panel->back_to = from_panel ? std::function<void()>([this] { open_panel(); }) : nullptr;
    _tournament_panel->show_tournament(game);
}

void CrownsDoors::open_creator()
{
    if (!_creator_panel) {
        _creator_panel = new CreatorUi(_home.over);
        _creator_panel->setup(this, _creator);
    }
    const bool from_panel = _leave_panel();
    _creator_panel->back_to = from_panel ? std::function<void()>([this] { open_panel(); }) : nullptr;
    _creator_panel->show_creator();
}

void CrownsDoors::show_toast(int gained, const QStringList& lines)
{
    // One toast serves all rewards; it is made again only if the widget has been destroyed, which
    // sets the QPointer to null.
    if (!_toast) _toast = new RewardToast(_home.over, _home.clock);
    _toast->show_reward(gained, lines);
}

QString CrownsDoors::chip_text() const
{
    return _wallet && _wallet->available() ? player::Wallet::fmt(_wallet->balance())
                                           : QStringLiteral("—");
}

// Looks the chips up by name in the whole window on each call, so no chip pointer can go stale
// here. A chip made or resized later keeps its old text and font size until the next call.
void CrownsDoors::refresh_chips()
{
    if (!_home.over) return;
    QWidget* window = _home.over->window();
    const QString t = chip_text();
    for (const char* name : {CHIP_NAME, CHIP_NAME_MOBILE}) {
        for (ui_kit::HudButton* chip :
             window->findChildren<ui_kit::HudButton*>(QString::fromLatin1(name))) {
            chip->setToolTip(QStringLiteral("Coroas: %1").arg(t));
            const int h = chip->height();
            if (chip->icon_only) {
                // Icon-only chips carry the balance as sub text. A height of 60 gives 14 (0.24 *
                // 60 = 14.4, cut), 40 is raised to 11 and 100 is held at 20. The loop then shrinks
                // the font until the text leaves 12 pixels of the width free, but stops at 9 even
                // if it is still too wide.
                int size = std::clamp(static_cast<int>(0.24 * h), 11, 20);
                QFont f = platform::Fonts::display_font(size, QFont::Bold);
                while (size > 9 && QFontMetrics(f).horizontalAdvance(t) > chip->width() - 12) {
                    --size;
                    f.setPixelSize(size);
                }
                chip->sub_font = f;
                chip->sub_size = size;
                chip->sub_text = t;
            } else {
                // Here the balance is the button's own text, beside the icon, so icon_box is taken
                // off the room too. A height of 50 starts at 20, and the shrinking stops at 10.
                int size = std::clamp(static_cast<int>(0.4 * h), 13, 26);
                QFont f = platform::Fonts::display_font(size, QFont::Bold);
                const int room = chip->width() - static_cast<int>(chip->icon_box) - 12;
                while (size > 10 && QFontMetrics(f).horizontalAdvance(t) > room) {
                    --size;
                    f.setPixelSize(size);
                }
                chip->setFont(f);
                chip->setText(t);
            }
            // sub_font, sub_size and sub_text are plain fields, so writing them repaints nothing
            // by itself.
            chip->update();
        }
    }
}

}  // namespace premium
