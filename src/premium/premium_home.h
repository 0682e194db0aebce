#pragma once

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

namespace account {
class AccountService;
}
namespace analysis {
class AnalysisHistory;
}
namespace cosmetics {
class ThemeManager;
}
namespace monetization {
class Entitlements;
}
namespace platform {
class FrameClock;
}
namespace player {
class Look;
class Standing;
}  // namespace player
namespace premium_link {
class PaymentLink;
}
namespace ui_kit {
class MobileLayout;
}

namespace premium {

// The home as the premium screens see it: its rights, the look they change, the board's
// colours and the Laboratory switch, the openers they lead to, and the services a purchase
// goes through. The home hub answers through a small link of its own.
class PremiumHome : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Null: fades and animations end at once.
    virtual platform::FrameClock* frame_clock() const = 0;
    // Null: the desktop layout.
    virtual const ui_kit::MobileLayout* phone_layout() const = 0;
    virtual monetization::Entitlements* entitlements() const = 0;
    virtual account::AccountService* account() const = 0;
    virtual player::Look* look() const = 0;
    virtual player::Standing* standing() const = 0;
    virtual cosmetics::ThemeManager* theme_manager() const = 0;

    virtual bool is_founder() const = 0;
    virtual bool club_active() const = 0;
    bool early_access() const { return is_founder() || club_active(); }

    virtual bool crowns_store_offered() const = 0;
    virtual void open_store(const QString& tab) = 0;
    virtual void open_board_colors() = 0;
    // Without an id, the picture the local player shows.
    virtual QImage avatar_texture(const QString& id = {}) const = 0;
    virtual QString effective_board_color() const = 0;
    virtual QString effective_piece_color() const = 0;

    // The stored Laboratory switch, and whether it shows now (it needs early access).
    virtual bool lab_coords() const = 0;
    virtual bool lab_coordinates_on() const = 0;
    virtual bool set_lab_coordinates(bool on) = 0;

    // The server side of a real purchase (null without one), and the game server link's
    // address.
    virtual premium_link::PaymentLink* payments() const = 0;
    virtual QString server_url() const = 0;

    // The player's analysed games, and the screens My Club leads to; false: not opened.
    virtual analysis::AnalysisHistory* analysis_history() const { return nullptr; }
    virtual bool open_training_moves(const QJsonArray& moves)
    {
        (void)moves;
        return false;
    }
    virtual bool open_history_report(const QJsonObject& summary)
    {
        (void)summary;
        return false;
    }

signals:
    void board_colors_changed();
};

}  // namespace premium
