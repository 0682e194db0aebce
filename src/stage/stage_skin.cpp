// What the desktop match skin reaches of the stage: its named controls, the board and the
// services behind the table's tools.
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QPushButton>

#include "bot/bot_view.h"
#include "bot/controller.h"
#include "online/room_client.h"
#include "cosmetics/board_colors.h"
#include "cosmetics/theme_manager.h"
#include "hub/home_host.h"
#include "ranked/board_skin.h"
#include "ranked/mobile_match_hud.h"
#include "ranked/ranked_ui.h"
#include "social/emote_prefs.h"
#include "social/match_chat.h"
#include "social/chat_input.h"
#include "social/profile_popup.h"
#include "stage/analysis_entry.h"
#include "stage/match_clocks.h"
#include "stage/match_plaque.h"
#include "stage/material_hud.h"
#include "stage/sound_button.h"
#include "stage/phone_bar.h"
#include "stage/stage.h"
#include "audio/game_audio.h"
#include "stage/game_result_overlay.h"
#include "stage/match_end.h"
#include "ui_kit/hud_button.h"
#include "ui_kit/mode_sound.h"
#include "ui_kit/picture_node.h"
#include "voice/veldor_voice.h"
#include "voice/voice_control.h"
#include "world/board_geometry.h"
#include "world/world.h"

namespace stage {

using cosmetics::BoardColors;

// Gives a room card as name and side line. Both seats are worked out from the local colour: with
// 'b', the bottom card reads "Você joga de Pretas" and the top one "Brancas · Sala privada".
// Without a room client the local side counts as white.
std::pair<QString, QString> Stage::_room_card(bool bottom) const
{
    // The other seat goes by the name it gave the room, else by "ADVERSÁRIO".
    const bool black = online && online->color == 'b';
    if (bottom) {
        return {home ? home->shown_name() : QString(),
                black ? QStringLiteral("Você joga de Pretas") : QStringLiteral("Você joga de Brancas")};
    }
    const QString other = online ? online->opponent_name : QString();
    return {other.isEmpty() ? QStringLiteral("ADVERSÁRIO") : other,
            black ? QStringLiteral("Brancas · Sala privada") : QStringLiteral("Pretas · Sala privada")};
}

// Fills the host in two ways: plain pointers are copied now, while the lambdas read the stage each
// time the skin calls them. The desk panel and the phone bar are dereferenced here, so both must
// be made first, and any control created later would be missing from the copy. The lambdas hold
// this, so they may not be called after the stage is gone.
ranked::SkinHost Stage::_skin_host()
{
    ranked::SkinHost h;
    h.stage = this;
    h.board = game;
    h.forest = forest;
    h.mode = [this] { return _modes.mode(); };
    h.phone = [this] { return mobile_layout.active(); };
    h.home_button = home_button;
    h.desk_panel = _desk;
    h.desk_person = _desk->person;
    h.desk_voice = _desk->voice;
    h.desk_mark = _desk->mark;
    h.desk_gear = _desk->gear;
    h.desk_music = _desk->music;
    h.desk_fx = _desk->fx;
    h.desk_fullscreen = _desk->fullscreen;
    h.desk_analyze = _desk->analyze;
    h.desk_restart = _desk->restart;
    h.match_plaque = match_plaque;
    h.material_hud = material_hud;
    h.ranked_ui = [this] { return _s->ranked_ui; };
    h.casual_ui = [this] { return _s->casual_ui; };
    // An empty map is the answer for the CLASSICAS set, so the caller must take it as "no
    // recoloured pieces" and not as a failure. Other sets are built from the original pieces, each
    // entry keeping its texture and the region to cut from it. Without a home the ORIGINAL set is
    // used.
    h.colored_pieces = [this] {
        QHash<QString, world::World::Sprite> out;
        const QString set = home ? home->effective_piece_color() : BoardColors::ORIGINAL.toString();
        if (set == BoardColors::CLASSICAS) return out;
        const auto map = BoardColors::pieces(set, BoardColors::original_pieces());
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            out.insert(it.key(), {it->texture, it->region});
        return out;
    };
    // Rectangles and font size count only while on is true; switching off clears the skin flag and
    // leaves the last placement stored. The refresh and repaint run in both cases.
    h.material = [this](bool on, const QRectF& top, const QRectF& bottom, int font_px) {
        if (!material_hud) return;
        material_hud->skin = on;
        if (on) {
            material_hud->compact = true;
            material_hud->skin_font = font_px;
            material_hud->top_rect = top;
            material_hud->bottom_rect = bottom;
        }
        material_hud->refresh();
        material_hud->update();
    };
    // The top rectangle doubles as the switch: an empty one turns the bare clocks off and leaves
    // both stored rectangles as they were, even if bottom holds a value.
    h.bot_clocks = [this](const QRectF& top, const QRectF& bottom, int font_px) {
        if (!match_clocks) return;
        match_clocks->bare = !top.isEmpty();
        match_clocks->bare_font_px = font_px;
        if (!top.isEmpty()) {
            match_clocks->top_rect = top;
            match_clocks->bottom_rect = bottom;
        }
        match_clocks->refresh();
        match_clocks->update();
    };
    // Shared by the card itself and by the profile popup below, so both show the same name. In
    // online mode the room's texts take over. The prefix is added only where it is lacking:
    // "FÁCIL" becomes "BOT FÁCIL", while "BOT FÁCIL" stays as it is.
    const auto card_texts = [this](bool bottom) -> std::pair<QString, QString> {
        if (_modes.mode() == QLatin1String("online")) return _room_card(bottom);
        const bool black = _s->bot_controller && _s->bot_controller->human_color == 'b';
        if (!bottom) {
            const QString name = bot_level_name.startsWith(QLatin1String("BOT "))
                                     ? bot_level_name
                                     : QStringLiteral("BOT ") + bot_level_name;
            return {name, black ? QStringLiteral("Brancas · Computador")
                                : QStringLiteral("Pretas · Computador")};
        }
        return {home ? home->shown_name() : QString(),
                black ? QStringLiteral("Você joga de Pretas") : QStringLiteral("Você joga de Brancas")};
    };
    h.bot_card = card_texts;
    // The bottom seat shows the player's avatar, or an empty image without a home. The top seat
    // takes the king opposite to the local colour: a player with black faces "wK".
    const auto portrait = [this](bool bottom) {
        if (bottom) return home ? home->avatar_texture() : QImage();
        // The computer, and a room's other seat, show as the king of their side.
        const bool black = _modes.mode() == QLatin1String("online")
                               ? online && online->color == 'b'
                               : _s->bot_controller && _s->bot_controller->human_color == 'b';
        // The king comes from the original set whatever piece colour the player has chosen. Its
        // region is cut out of the texture, and a missing key gives an empty image.
        const auto& set = BoardColors::original_pieces();
        const auto it = set.constFind(black ? QStringLiteral("wK") : QStringLiteral("bK"));
        return it == set.constEnd() ? QImage() : it->texture.copy(it->region);
    };
    h.bot_portrait = portrait;
    // Acts only in bot mode. The popup is keyed by the seat's colour, not by its position: with a
    // human on 'b', the top card gives "chess_w" and the bottom one "chess_b". Hover, unhover and
    // toggle must build the same key, or a popup opened by one would not be found by another.
    h.bot_card_pointer = [this, portrait, card_texts](const QString& what, bool bottom, const QRect& rect) {
        if (!_s->profile_popup || !_s->bot_view || _modes.mode() != QLatin1String("bot")) return;
        const char human = _s->bot_view->human_color();
        const QString colour = QString(QChar::fromLatin1(bottom ? human : (human == 'b' ? 'w' : 'b')));
        const QString key = QStringLiteral("chess_") + colour;
        if (what == QLatin1String("unhover")) {
            _s->profile_popup->unhover(key);
            return;
        }
        // The seat info is only a base: the inserts that follow replace its avatar, and for the
        // computer its name, with what the card displays. Leaving the card has already returned
        // above, so none of this is built for it.
        QVariantMap info = ranked::RankedUi::bot_seat_info(*_s->bot_view, colour, _s->account);
        info.insert(QStringLiteral("avatar"), portrait(bottom));
        // The computer goes by the name its card shows ("BOT FÁCIL").
        if (!bottom) info.insert(QStringLiteral("name"), card_texts(false).first);
        if (what == QLatin1String("hover"))
            _s->profile_popup->hover(key, info, rect);
        else if (what == QLatin1String("toggle"))
            _s->profile_popup->toggle(key, info, rect);
    };
    h.bot_moves = [this] { return _s->bot_controller ? _s->bot_controller->san_log() : QStringList(); };
    h.bot_over = [this] { return game && game->model().game_over; };
    // The restart goes through the board's model; the update then asks for a repaint so the fresh
    // position is drawn.
    h.bot_again = [this] {
        game->model().restart_match();
        game->update();
    };
    h.open_analysis = [this] { _analysis_entry->open_analysis(); };
    h.music_muted = [this] { return ui_kit::ModeSound::music_muted(home->home_widget()); };
    h.effects_muted = [this] { return ui_kit::ModeSound::effects_muted(home->home_widget()); };
    h.volume_popup = [this](const QString& kind, const QRectF& anchor) {
        ui_kit::ModeSound::volume_popup(home->home_widget(), kind, anchor, &clock);
    };
    h.fullscreen_on = [this] { return _s->screen_mode && _s->screen_mode->on_cached(); };
    h.fullscreen_supported = [this] { return _s->screen_mode && _s->screen_mode->supported(); };
    h.toggle_fullscreen = [this] {
        if (_s->screen_mode) _s->screen_mode->toggle();
    };
    h.emotes_on = [] { return social::EmotePrefs::enabled(); };
    // The chat follows the switch through its change signal.
    h.toggle_emotes = [] { social::EmotePrefs::toggle(); };
    // Where voice cannot work (the browser back end outside a browser) the tools show as
    // unavailable.
    h.voice_available = [this] { return _desk && _desk->voice->available(); };
    h.voice_state = [this] { return _s->voice ? _s->voice->state : QString(); };
    h.bot_info = _desk->bot_info;
    h.mobile_status = _bar->status;
    h.player_card = _desk->player_card;
    h.mobile_actions = _bar;
    h.mobile_restart = _bar->restart;
    h.mobile_mark = _bar->mark;
    h.mobile_analyze = _bar->analyze;
    h.mobile_fullscreen = _bar->fullscreen;
    h.mobile_promotion = _bar->promotion;
    // The stage's size is read at each call, so the answer follows a resize or a turned phone.
    h.safe_rect = [this] { return mobile_layout.safe_rect(QRectF(QPointF(0, 0), QSizeF(size())), window()); };
    h.go_home = [this] { _modes.request_navigation(QStringLiteral("home")); };
    h.chat_active = [this] { return _s->match_chat && _s->match_chat->active(); };
    // A default SkinChat, with no panel, means there is no chat to place. Otherwise the widgets
    // are handed over as pointers, but active, local, minimized and unread are values of this
    // moment: the skin has to ask again to see them change.
    h.chat = [this] {
        ranked::SkinChat c;
        if (!_s->match_chat || !_s->match_chat->panel) return c;
        social::MatchChat* m = _s->match_chat;
        c.panel = m->panel;
        c.title = m->title;
        c.emote_button = m->emote_button;
        c.mute_button = m->mute_button;
        c.report_button = m->report_button;
        c.minimize_button = m->minimize_button;
        c.scroll = m->scroll;
        c.emote_row = m->emote_row;
        c.status = m->status;
        c.input = m->input;
        c.send_button = m->send_button;
        c.restore_button = m->restore_button;
        c.active = m->active();
        c.local = m->local_mode;
        c.minimized = m->minimized;
        c.unread = m->unread();
        return c;
    };
    h.chat_open = [this] { return _s->match_chat && _s->match_chat->mobile_open(); };
    h.set_chat_open = [this](bool open) {
        if (_s->match_chat) _s->match_chat->set_mobile_open(open);
    };
    // Rounds outwards to whole pixels so nothing of the asked area is lost: a left edge at 10.4
    // with width 100.2 ends at 110.6 and becomes 10 to 111.
    h.place_chat = [this](const QRectF& rect) {
        if (_s->match_chat && _s->match_chat->panel) _s->match_chat->panel->setGeometry(rect.toAlignedRect());
    };
    h.chat_unread = [this] { return _s->match_chat ? _s->match_chat->unread() : 0; };
    // The overlay may be absent, which counts as not showing.
    h.result_showing = [this] {
        const GameResultOverlay* overlay = _match_end->result_overlay();
        return overlay && overlay->isVisible();
    };
    // Stores the board and its scale before the theme manager lays out. The scale is the board's
    // width on screen over its design width, so a board drawn at half that width gives 0.5.
    h.theme_layout = [this](const QRectF& squares) {
        _last_layout.board = squares;
        _last_layout.board_scale = squares.width() / world::BOARD;
        if (_s->theme_manager) _s->theme_manager->layout();
    };
    h.ui_cue = [this] {
        if (_s->game_audio) _s->game_audio->play_cue(QStringLiteral("ui"));
    };
    // Call this once the board widget has its final geometry, since that is read here and kept
    // with the squares and strips in _last_layout. Both the ranked and the casual HUD are then
    // laid out over the full stage, whichever mode is on.
    h.placed = [this](const QRectF& squares, const QRectF& top, const QRectF& bottom) {
        _last_layout.board = squares;
        _last_layout.board_node = QRectF(game->geometry());
        _last_layout.board_scale = squares.width() / world::BOARD;
        _last_layout.strip_top = top;
        _last_layout.strip_bottom = bottom;
        const QRectF screen(QPointF(0, 0), QSizeF(size()));
        _s->ranked_ui->layout_hud(squares, false, false, screen, {}, {});
        _s->casual_ui->layout_hud(squares, false, false, screen, {}, {});
    };
    // The phone counterpart stores nothing: orientation and the two slots come from _last_layout,
    // so the stage's own layout must have filled them beforehand. The HUDs get the safe rectangle
    // instead of the whole stage, and no board squares.
    h.phone_placed = [this] {
        const QRectF safe = mobile_layout.safe_rect(QRectF(QPointF(0, 0), QSizeF(size())), window());
        const StageLayout::Result& r = _last_layout;
        _s->ranked_ui->layout_hud({}, true, r.portrait, safe, r.top_slot, r.bottom_slot);
        _s->casual_ui->layout_hud({}, true, r.portrait, safe, r.top_slot, r.bottom_slot);
    };
    h.relayout = [this] { _layout(); };
    return h;
}

}  // namespace stage
