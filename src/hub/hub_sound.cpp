// The hub's sound and screen controls: the master mute, the music and effects levels with
// their own mutes on the audio buses, the volume display and popover, the fullscreen square.
#include <QPushButton>
#include <cmath>

#include "audio/audio_buses.h"
#include "hub/menu_entry.h"
#include "hub/main_hub.h"
#include "hub/desk_geometry.h"
#include "hub/mobile_home.h"
#include "hub/settings_page.h"
#include "ui_kit/scaled_page.h"
#include "ui_kit/hud_button.h"
#include "ui_kit/mode_sound.h"
#include "ui_kit/volume_osd.h"

namespace hub {

// Copies the fields that hold the sound state to the audio buses. Without buses it does nothing,
// but the fields keep their values, so a later call brings the buses up to date.
void MainHub::_apply_buses()
{
    if (!_buses) return;
    _buses->ensure_bus(QStringLiteral("Music"));
    _buses->ensure_bus(QStringLiteral("Effects"));
    // The master stays at 0 dB: loudness comes from the two levels below it, and the master
    // carries just the overall mute.
    _buses->master().set_gain_db(0.0);
    _buses->master().set_muted(_muted);
    _buses->ensure_bus(QStringLiteral("Music")).set_level(_music_volume, _music_muted);
    _buses->ensure_bus(QStringLiteral("Effects")).set_level(_volume, _effects_muted);
}

// Made on first use and then kept. Its parent is chosen at that moment: the widget around the hub,
// or the hub itself when it has none.
ui_kit::VolumeOsd* MainHub::_osd_display()
{
    if (!_osd) {
        _osd = new ui_kit::VolumeOsd(parentWidget() ? parentWidget() : this, nullptr, _clock);
        _osd->setObjectName(QString::fromLatin1(ui_kit::VolumeOsd::NODE_NAME));
    }
    return _osd;
}

// Takes a percentage and stores a fraction, so 35 becomes 0.35. With save false the sound and the
// settings page follow, but no preferences are written and no volume display appears. The music
// mute is left as it is, so raising the level here does not unmute.
void MainHub::_set_music_volume(double value, bool save)
{
    _music_volume = std::clamp(value / 100.0, 0.0, 1.0);
    if (_buses) _buses->ensure_bus(QStringLiteral("Music")).set_level(_music_volume, _music_muted);
    if (_settings) _settings->refresh_levels();
    if (save) {
        _save_preferences();
        _osd_display()->show_volume(QStringLiteral("music"), std::round(value));
    }
    _refresh_sound_button();
}

// The same steps for the effects: _volume holds their level alone, not an overall one.
void MainHub::_set_volume(double value, bool save)
{
    _volume = std::clamp(value / 100.0, 0.0, 1.0);
    if (_buses) _buses->ensure_bus(QStringLiteral("Effects")).set_level(_volume, _effects_muted);
    if (_settings) _settings->refresh_levels();
    if (save) {
        _save_preferences();
        _osd_display()->show_volume(QStringLiteral("effects"), std::round(value));
    }
    _refresh_sound_button();
}

// Unlike the two setters above, v is a fraction from 0 to 1, not a percentage. A kind other than
// "music" changes the effects.
void MainHub::set_mode_volume(const QString& kind, double v)
{
    // A NaN would pass through clamp unchanged, so a value that is not finite is first turned into
    // 0, which then mutes.
    v = std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0);
    // Dragging to the bottom mutes that sound and keeps its last level.
    if (kind == QLatin1String("music")) {
        // With music at 0.6, a v of 0 sets the mute and leaves 0.6 stored, so
        // set_music_muted(false) brings 0.6 back.
        _music_muted = v <= 0.0;
        if (v > 0.0) _music_volume = v;
    } else {
        _effects_muted = v <= 0.0;
        if (v > 0.0) _volume = v;
    }
    _apply_buses();
    if (_settings) _settings->refresh_levels();
    _save_preferences();
    _refresh_sound_button();
}

// Changes the flag alone; the stored level stays and is heard again when the mute is lifted.
void MainHub::set_music_muted(bool value)
{
    _music_muted = value;
    _apply_buses();
    if (_settings) _settings->refresh_levels();
    _save_preferences();
    _refresh_sound_button();
}

void MainHub::set_effects_muted(bool value)
{
    _effects_muted = value;
    _apply_buses();
    if (_settings) _settings->refresh_levels();
    _save_preferences();
    _refresh_sound_button();
}

// The overall mute lies over the two separate ones and leaves their flags alone, so lifting it
// does not unmute music or effects that were muted by themselves.
void MainHub::set_sound_muted(bool value)
{
    _muted = value;
    if (_buses) _buses->master().set_muted(value);
    _save_preferences();
    _refresh_sound_button();
}

void MainHub::open_home_volume(QWidget* anchor)
{
    // Under the overall mute no change of level could be heard, so it is lifted before the popover
    // opens.
    if (_muted) set_sound_muted(false);
    // Without an anchor the popover is placed by a 60 pixel square at the top right: in a hub 1280
    // wide it runs from x 1200 to 1260.
    QRectF at(width() - 80, 10, 60, 60);
    if (anchor) at = QRectF(anchor->mapTo(window(), QPoint(0, 0)), anchor->size());
    ui_kit::ModeSound::volume_popup(this, QStringLiteral("both"), at, _clock);
}

void MainHub::_refresh_sound_button()
{
    // The phone home is refreshed before the early return, since it needs the change even when
    // there is no desk button.
    if (MobileHome* m = mobile_home()) m->refresh_sound();
    if (!_sound_button) return;
    _sound_button->glyph = home_sound_off() ? QStringLiteral("sound_off") : QStringLiteral("sound_on");
    _sound_button->setToolTip(_muted ? QStringLiteral("Som desligado · clique para ligar")
                                     : QStringLiteral("Som ligado · clique para silenciar"));
    _sound_button->update();
}

// May be called again with another control, or with null. The button is made once, and its click
// reads screen_mode at that moment, so it follows the control attached last.
void MainHub::attach_screen_mode(ui_kit::FullscreenControl* control, const QString& site_domain)
{
    screen_mode = control;
    _site_domain = site_domain;
    if (!_fullscreen_button && _canvas) {
        _fullscreen_button = make_top_button(QStringLiteral("fullscreen"), QStringLiteral("Tela cheia"),
                                             [this] {
                                                 if (screen_mode) screen_mode->toggle();
                                             });
        _fullscreen_button->setObjectName(QStringLiteral("FullscreenButton"));
        _fullscreen_button->setParent(_canvas);
        _canvas->place(_fullscreen_button, DeskGeometry::top_square(1));
        // It joins the top row late; it moves in with the others.
        _chrome_fit.add(_fullscreen_button);
        _layout();
    }
    if (control) {
        // The unique connection keeps a second call with the same control from refreshing twice
        // for one change.
        connect(control, &ui_kit::FullscreenControl::changed, this,
                &MainHub::refresh_fullscreen_button, Qt::UniqueConnection);
    }
    refresh_fullscreen_button();
    if (MobileHome* m = mobile_home()) m->refresh_fullscreen();
    _build_web_quit_caption();
}

// In a browser page "SAIR" leaves for the product's site, and its tooltip says so; the apps
// just end, so their entry keeps no tooltip.
void MainHub::_build_web_quit_caption()
{
    // The quit entry is taken to be the last one of the menu, so an entry added after it would get
    // this tooltip instead.
    if (!screen_mode || !screen_mode->is_web() || _menu.isEmpty()) return;
    _menu.last()->setToolTip(QStringLiteral("Voltar para o site ") + _site_domain);
}

// A missing control counts as unsupported: the buttons are then hidden and show the "fullscreen"
// glyph.
void MainHub::refresh_fullscreen_button()
{
    const bool ok = screen_mode && screen_mode->supported();
    const bool on = ok && screen_mode->is_on();
    // The desk button, and the phone controller's own when it holds one.
    MobileHome* m = mobile_home();
    auto* phone = m ? qobject_cast<ui_kit::HudButton*>(m->fullscreen_button.data()) : nullptr;
    for (ui_kit::HudButton* b : {_fullscreen_button, phone}) {
        if (!b) continue;
        b->setVisible(ok);
        b->glyph = on ? QStringLiteral("exit_fullscreen") : QStringLiteral("fullscreen");
        b->setToolTip(on ? QStringLiteral("Sair da tela cheia") : QStringLiteral("Tela cheia"));
        b->update();
    }
}

}  // namespace hub
