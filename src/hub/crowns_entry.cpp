/*
 * Keeps one set of crowns doors under the hub's home widget. The first call builds them and hands
 * over the window, the look and callbacks into the hub; later calls find the same child and run
 * `setup` again only when something it was given has gone stale.
 */
#include "hub/crowns_entry.h"

#include <QWidget>

#include "hub/profile_host.h"
#include "premium/crowns_doors.h"

namespace hub {

premium::CrownsDoors& crowns_doors(ProfileHost& hub)
{
    QWidget* widget = hub.home_widget();
    auto* doors = widget->findChild<premium::CrownsDoors*>(
        QString::fromLatin1(premium::CrownsDoors::NODE_NAME), Qt::FindDirectChildrenOnly);
    if (doors) {
        // The account, the window the hub lies in and the look may come after the doors were made.
        if ((!doors->account() && hub.account()) || doors->home().over != widget->window() ||
            doors->home().look != hub.services().look) {
            // Starts from the stored copy, so the callbacks, the clock and the phone flag stay as
            // first set, and only the window and the look are replaced.
            premium::CrownsDoors::Home home = doors->home();
            home.over = widget->window();
            home.look = hub.services().look;
            doors->setup(home, hub.account(), hub.services().wallet, hub.services().pass, hub.services().creator,
                         hub.services().tournaments);
        }
        return *doors;
    }
    doors = new premium::CrownsDoors(widget);
    premium::CrownsDoors::Home home;
    home.over = widget->window();
    home.hub = widget;
    home.clock = hub.frame_clock();
    home.phone = hub.phone_layout();
    // The callbacks below keep this bare pointer, so the hub has to outlive their use.
    ProfileHost* h = &hub;
    home.look = hub.services().look;
    home.portraits = &hub;
    home.shows_photo = [h] { return !h->custom_avatar().isNull(); };
    home.wear_avatar = [h](const QString& id) {
        h->set_inspected_avatar({});
        h->choose_avatar(id);
    };
    home.open_premium = [h](const QString& page) { h->open_premium(page); };
    home.not_yet = [h](const QString& what) {
        // Every value other than "pass" gets the creator notice.
        if (what == QLatin1String("pass"))
            h->show_notice(QStringLiteral("PASSE DA TEMPORADA"),
                           QStringLiteral("O Passe da Temporada ainda não abriu por aqui."));
        else
            h->show_notice(QStringLiteral("APOIE UM CRIADOR"),
                           QStringLiteral("Os códigos de criador ainda não abrem por aqui."));
    };
    doors->setup(home, hub.account(), hub.services().wallet, hub.services().pass, hub.services().creator,
                 hub.services().tournaments);
    return *doors;
}

}  // namespace hub
