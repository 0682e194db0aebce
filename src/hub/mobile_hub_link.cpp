// The hub's side of the phone layout: the phone home controller is made at the end of the
// build on the phone layout, every page change is mirrored to it, and each layout pass
// decides between the desk home and the controller.
#include "bot/bot_ladder.h"
#include "bot/bot_progress.h"
#include "hub/cached_picture.h"
#include "hub/desk_art.h"
#include "hub/main_hub.h"
#include "hub/mobile_home.h"
#include "hub/mobile_ref_page.h"
#include "hub/presentation_frame.h"
#include "hub/side_chooser.h"
#include "platform/asset_locator.h"
#include "ui_kit/mobile_layout.h"
#include "ui_kit/scaled_page.h"

namespace hub {

MobileHome* MainHub::mobile_home() const
{
    return qobject_cast<MobileHome*>(mobile_ui.data());
}

void MainHub::_build_mobile()
{
    if (mobile_ui || !mobile_layout || !mobile_layout->active() || !_root) return;
    auto* mobile = new MobileHome(_root);
    mobile_ui = mobile;
    mobile->setup(this);
    mobile->hide();
}

bool MainHub::_mobile_knows(const QString& id) const
{
    // The phone shows the hub's pages that the desk has not built as its own art pages.
    return mobile_home() && (MobileRefPage::handles(id) || id == QLatin1String(PAGE_SETTINGS));
}

void MainHub::_mirror_to_mobile(const QString& id)
{
    if (MobileHome* m = mobile_home()) m->show_page(id);
}

bool MainHub::_layout_mobile()
{
    MobileHome* m = mobile_home();
    if (!m) return false;
    const bool desk = m->desk_home_on();
    set_desk_art(desk);
    _canvas->setVisible(desk);
    _frame->setVisible(desk);
    m->setVisible(!desk);
    if (!desk) {
        m->raise();
        m->layout();
    }
    // The side chooser overlay stays above the phone home.
    if (_side) _side->raise();
    return true;
}

void MainHub::set_desk_art(bool on)
{
    if (on == _desk_art_awake) return;
    _desk_art_awake = on;
    // The forest is the largest picture of the run; while the phone's own pages are in front
    // nothing shows it, so it is let go and read again when the desk home returns.
    if (on) {
        const QString art = platform::AssetLocator().path(QString::fromLatin1(DeskArt::FOREST_PATH));
        if (!art.isEmpty()) _forest_art = QImage(art);
        _forest->set_image(_forest_art);
    } else {
        _forest->set_image(QImage());
        _forest_art = QImage();
    }
    _frame->update();
}

void MainHub::_choose_difficulty(const QString& bot_id)
{
    if (!bot_progress() || !bot_progress()->is_unlocked(bot_id)) return;
    const auto entry = bot::BotLadder::entry(bot_id);
    selected_difficulty = bot_id;
    if (_side) _side->set_opponent(QStringLiteral("Adversário: ") + (entry ? entry->name : bot_id));
    show_page(QString::fromLatin1(PAGE_BOT_SIDE));
}

}  // namespace hub
