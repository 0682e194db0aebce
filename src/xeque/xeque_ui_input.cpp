// What the XEQUE screen's controls do, the player's card actions, Escape, the player card of
// a seat and the table chat's block and dock.
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

#include "party/player_card.h"
#include "party/table_chat.h"
#include "party/table_host.h"
#include "protocol/party.h"
#include "protocol/party_xeque.h"
#include "ui_kit/mode_sound.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view.h"

namespace xeque {

namespace {

// Turns presses, hovers and Escape into card moves, menu changes and calls to the host, and works
// out the seat, clock and chat state the screen shows. A point is looked up among the hits, and
// the id found there decides what happens. The player's moves pass a can_human_ check, lock the
// input, then either run on the local rules in g or, online, are only sent to the server. While
// phase is set a challenge is being played out: moves are refused, and seat and clock answers
// follow the presentation where g is already ahead of it.
QString seat_key(int seat)
{
    return QStringLiteral("xeque_seat_%1").arg(seat);
}

// The number after a prefix ("card_2" → 2), or -1.
int index_after(const QString& id, const QString& prefix)
{
    if (!id.startsWith(prefix)) return -1;
    bool ok = false;
    const int n = id.mid(prefix.size()).toInt(&ok);
    // An id with the prefix but no valid number, such as "card_x", gives -1 as well, so callers
    // only need to test for >= 0.
    return ok ? n : -1;
}

}  // namespace

// Searches from the back, so where areas overlap the one added last wins. The pointer aims into
// hits and is good only until that list changes; null means nothing is there.
const XequeUi::Hit* XequeUi::hit_at(QPointF p) const
{
    for (auto it = hits.crbegin(); it != hits.crend(); ++it) {
        if (it->rect.contains(p)) return &*it;
    }
    return nullptr;
}

// Hits are kept in layout units, while popups and cards need widget pixels: scale by layout.k,
// then shift by layout.origin. With origin (100, 0) and k 0.5, a 60x60 hit at (200, 40) becomes
// 30x30 at (200, 20). An unknown id gives an empty rectangle.
QRect XequeUi::hit_screen_rect(const QString& id) const
{
    for (auto it = hits.crbegin(); it != hits.crend(); ++it) {
        if (it->id == id) {
            const QRectF r(layout.origin + it->rect.topLeft() * layout.k, it->rect.size() * layout.k);
            return r.toAlignedRect();
        }
    }
    return {};
}

void XequeUi::on_press(QPointF p)
{
    const Hit* hit = hit_at(p);
    if (!hit) return;
    // Copied, because the actions below may change hits and leave the pointer dangling.
    const QString id = hit->id;
    if (const int seat = index_after(id, QStringLiteral("seat_")); seat >= 0) {
        if (host) host->table_player_card().toggle(seat_key(seat), seat_info(seat), hit_screen_rect(id));
        return;
    }
    if (const int card = index_after(id, QStringLiteral("card_")); card >= 0) {
        // The same conditions as in toggle_card, tested here too so that a press on a card out of
        // turn makes no sound and no redraw.
        const bool allowed = match_shown() && g->turn() == 0 && !input_locked && phase.isEmpty() &&
                             g->state() == State::TURN_WAITING &&
                             card < int(g->private_hand(0).size());
        if (allowed) {
            toggle_card(card);
            _cue(QStringLiteral("ui"));
            _redraw();
        }
        return;
    }
    // From here on each press clicks, before its action runs; seats and cards have returned
    // already.
    _cue(QStringLiteral("ui"));
    if (id == QLatin1String("play")) {
        human_play();
    } else if (id == QLatin1String("play_empty")) {
        _flash(QStringLiteral("Escolha de 1 a 3 cartas da sua mão."));
    } else if (id == QLatin1String("xeque")) {
        human_challenge();
    } else if (id == QLatin1String("accept")) {
        human_accept();
    } else if (id == QLatin1String("mute_music")) {
        _popover(QStringLiteral("music"), id);
    } else if (id == QLatin1String("mute_fx")) {
        _popover(QStringLiteral("fx"), id);
    } else if (id == QLatin1String("fullscreen")) {
        if (host) host->toggle_fullscreen();
    } else if (id == QLatin1String("voice")) {
        if (host) host->voice_press();
    } else if (id == QLatin1String("voice_off")) {
        if (host) host->voice_leave(QStringLiteral("user"));
    } else if (id == QLatin1String("voice_info")) {
        _flash(QStringLiteral("A voz funciona nas partidas online com outros jogadores."));
    } else if (id == QLatin1String("voice_ear")) {
        if (host) host->voice_toggle_speaker();
    } else if (id == QLatin1String("help")) {
        _open_tutorial_from_game();
    } else if (id == QLatin1String("menu")) {
        menu_open = true;
    } else if (id == QLatin1String("menu_continue")) {
        menu_open = false;
    } else if (id == QLatin1String("menu_tutorial")) {
        menu_open = false;
        _open_tutorial_from_game();
    } else if (id == QLatin1String("menu_quit")) {
        menu_open = false;
        confirm_quit = true;
    } else if (id == QLatin1String("quit_yes")) {
        quit_match();
        // Returns here, as after close_screen below, so the final redraw is not asked of a screen
        // that has just been left.
        return;
    } else if (id == QLatin1String("quit_no")) {
        confirm_quit = false;
    } else if (id == QLatin1String("tut_back")) {
        // The tutorial has two ways in: from a running match, which it must go back to, or on its
        // own, where going back closes the screen.
        if (tutorial_from_game) {
            _return_to_match();
        } else {
            close_screen();
            return;
        }
    } else if (id == QLatin1String("tut_bots")) {
        if (!tutorial_from_game) start_game();
    } else if (id == QLatin1String("tut_online")) {
        if (!tutorial_from_game && host) {
            const QString text = host->table_queue(QStringLiteral("xeque"));
            // A non-empty answer from the host is a message for the player.
            if (!text.isEmpty()) _flash(text);
        }
    } else if (id == QLatin1String("tut_invite")) {
        invite_friend();
    } else if (id == QLatin1String("again")) {
        // Accepted only where no match is waiting behind the screen. The host gets the first say;
        // a local game starts only when there is no host or it declines.
        if (mode == QLatin1String("over") ||
            (mode == QLatin1String("tutorial") && !tutorial_from_game)) {
            if (!host || !host->table_choice(QStringLiteral("xeque"))) start_game();
        }
    } else if (id == QLatin1String("over_tutorial")) {
        mode = QStringLiteral("tutorial");
        // Cleared so that leaving this tutorial closes the screen instead of returning to the
        // finished match.
        tutorial_from_game = false;
    } else if (id == QLatin1String("over_menu")) {
        close_screen();
        return;
    }
    _redraw();
}

// Leaves g, the phase and the selection untouched, so the match can be picked up where it was.
void XequeUi::_open_tutorial_from_game()
{
    if (!match_shown()) return;
    tutorial_from_game = true;
    mode = QStringLiteral("tutorial");
}

void XequeUi::_return_to_match()
{
    tutorial_from_game = false;
    // Set before _begin_turn, which does nothing unless the match is shown.
    mode = QStringLiteral("game");
    // The server went on meanwhile; whatever it sent is shown now.
    if (online && phase.isEmpty()) {
        // Skipped during a resolution, because _end_resolution drains the queue itself. Offline
        // nothing is restarted, so the selection, the turn clock and a bot's wait carry on from
        // where they stood.
        _begin_turn();
        _drain_events();
    }
}

void XequeUi::on_hover(QPointF p)
{
    // Before the first drawing nothing is known to be under the pointer.
    if (hits.isEmpty()) return;
    const Hit* hit = hit_at(p);
    // With nothing under the pointer the id is empty, which matches no seat and so ends any seat
    // hover below.
    const QString id = hit ? hit->id : QString();
    const int seat = index_after(id, QStringLiteral("seat_"));
    if (seat >= 0 && match_shown()) {
        _hover_seat(seat);
    } else {
        _leave_hover();
    }
    // Pointer moves arrive in great numbers; only a change of control is worth a redraw.
    if (id != hover_id) {
        hover_id = id;
        _redraw();
    }
}

// Lets go of the former seat before taking the new one, so at most one seat is hovered. Moving
// within the same seat does nothing.
void XequeUi::_hover_seat(int seat)
{
    if (seat == hovered_seat || !host) return;
    if (hovered_seat >= 0) host->table_player_card().unhover(seat_key(hovered_seat));
    hovered_seat = seat;
    host->table_player_card().hover(seat_key(seat), seat_info(seat),
                              hit_screen_rect(QStringLiteral("seat_%1").arg(seat)));
}

void XequeUi::_leave_hover()
{
    if (hovered_seat < 0) return;
    if (host) host->table_player_card().unhover(seat_key(hovered_seat));
    hovered_seat = -1;
}

void XequeUi::_popover(const QString& kind, const QString& hit_id)
{
    if (!host) return;
    QRectF rect = hit_screen_rect(hit_id);
    // When the control is not among the hits, the popup is anchored to a 60x60 square near the top
    // right: at width 1280 it starts at x 1140.
    if (rect.isEmpty()) rect = QRectF(width() - 80 - 60, 10, 60, 60);
    ui_kit::ModeSound::volume_popup(host->sound_hub(), kind, rect, host->frame_clock());
}

// Undoes one layer per press, topmost first: quit question, menu, tutorial over a match. With none
// of these open it opens the menu during a match and otherwise closes the screen. False means the
// key was not used, because the screen is hidden.
bool XequeUi::on_escape()
{
    if (!isVisible()) return false;
    if (confirm_quit) {
        confirm_quit = false;
    } else if (menu_open) {
        menu_open = false;
    } else if (tutorial_from_game) {
        _return_to_match();
    } else if (match_shown()) {
        menu_open = true;
    } else {
        close_screen();
        return true;
    }
    _redraw();
    return true;
}

// --- the player's cards ---

void XequeUi::toggle_card(int i)
{
    if (!match_shown() || g->turn() != 0 || input_locked || !phase.isEmpty() ||
        g->state() != State::TURN_WAITING || i < 0 || i >= int(g->private_hand(0).size())) {
        return;
    }
    if (selected.contains(i)) {
        selected.removeAll(i);
    } else if (selected.size() < Rules::MAX_PLAY) {
        selected.append(i);
    }
}

bool XequeUi::can_human_play() const
{
    if (!match_shown() || !phase.isEmpty() || input_locked || selected.isEmpty() ||
        selected.size() > Rules::MAX_PLAY) {
        return false;
    }
    // The tests above cover the screen's state and the size of the selection; whether the play is
    // legal is left to the rules.
    return g->can_play(0, std::vector<int>(selected.begin(), selected.end()));
}

bool XequeUi::can_human_challenge() const
{
    return match_shown() && phase.isEmpty() && !input_locked && g->can_challenge(0);
}

bool XequeUi::can_human_accept() const
{
    return match_shown() && phase.isEmpty() && !input_locked && g->can_accept(0);
}

void XequeUi::human_play()
{
    if (!can_human_play()) return;
    // Locked before anything else so a second press cannot play twice. _begin_turn sets the lock
    // anew.
    input_locked = true;
    // Copied before the selection is cleared, since both ways below still need the positions.
    const std::vector<int> idx(selected.begin(), selected.end());
    selected.clear();
    if (online) {
        // Online g is not touched here; the move goes to the server.
        _online_send(protocol::xeque_table::write(
            protocol::xeque_table::Action{QString(protocol::party::act::PLAY), idx}));
        return;
    }
    // If the rules refuse, the record is empty and _after_play simply opens the turn again.
    _after_play(0, g->play(0, idx));
}

void XequeUi::human_challenge()
{
    if (!can_human_challenge()) return;
    xeque_hint_used();
    input_locked = true;
    if (online) {
        _online_send(protocol::xeque_table::write(
            protocol::xeque_table::Action{QString(protocol::party::act::CHALLENGE), {}}));
        return;
    }
    // An empty resolution, when the rules refuse, makes _on_challenge reopen the turn.
    _on_challenge(g->challenge(0), 0);
}

void XequeUi::human_accept()
{
    if (!can_human_accept()) return;
    input_locked = true;
    if (online) {
        _online_send(protocol::xeque_table::write(
            protocol::xeque_table::Action{QString(protocol::party::act::ACCEPT), {}}));
        return;
    }
    // Accepting also yields a resolution, so it shares the path of a challenge; the accept flag in
    // it leaves out the reveal.
    _on_challenge(g->accept(0), 0);
}

// --- seats ---

QVariantMap XequeUi::seat_look(int seat) const
{
    if (!online || seat < 0 || seat >= players.size()) return {};
    QVariantMap look = players[seat].toMap();
    look.remove(QStringLiteral("name"));
    return look;
}

QVariantMap XequeUi::seat_info(int seat) const
{
    QVariantMap info;
    info.insert(QStringLiteral("name"), seat_name(seat));
    info.insert(QStringLiteral("mode"), QStringLiteral("xeque"));
    info.insert(QStringLiteral("mode_label"), QStringLiteral("XEQUE"));
    if (seat >= 0 && seat < SEATS) info.insert(QStringLiteral("avatar"), avatars[std::size_t(seat)]);
    QString subtitle = seat == 0 ? QStringLiteral("VOCÊ") : QString();
    if (online) {
        const QVariantMap entry = seat >= 0 && seat < players.size() ? players[seat].toMap() : QVariantMap{};
        // A missing entry or flag counts as a bot, so no seat passes for a person without the
        // server saying so.
        const bool bot = entry.value(QStringLiteral("bot"), true).toBool();
        info.insert(QStringLiteral("user_id"), entry.value(QStringLiteral("user_id")).toString());
        info.insert(QStringLiteral("bot"), bot);
        if (!bot) {
            if (seat != 0) subtitle = QStringLiteral("AMIGO");
            const QVariantMap look = seat_look(seat);
            for (auto it = look.cbegin(); it != look.cend(); ++it) {
                // Only fills gaps: the name, mode, avatar and user id set above win over the same
                // keys in the entry.
                if (!info.contains(it.key())) info.insert(it.key(), it.value());
            }
        }
    } else {
        const bool mine = seat == 0;
        // Offline only the player's own seat can carry a user id, and only with a profile; bots
        // get an empty one.
        info.insert(QStringLiteral("user_id"),
                    mine && host && host->has_profile() ? host->user_id() : QString());
        info.insert(QStringLiteral("bot"), !mine);
    }
    // Inserted last, so it replaces a subtitle that came in with the server's entry.
    info.insert(QStringLiteral("subtitle"), subtitle);
    return info;
}

QString XequeUi::seat_tag(int seat) const
{
    if (online && seat >= 1 && seat <= 3 && seat < players.size()) {
        const QVariantMap p = players[seat].toMap();
        // A person who has left the table is shown as a bot from then on.
        if (!p.value(QStringLiteral("bot"), true).toBool() && !p.value(QStringLiteral("left")).toBool()) {
            return QStringLiteral("AMIGO");
        }
    }
    return QStringLiteral("BOT");
}

// The first match wins, so the order is the priority: elimination, the running resolution, the
// turn, the last declaration, a low clock, plain waiting.
XequeUi::SeatStatus XequeUi::seat_status(int seat) const
{
    const QString waiting = QStringLiteral("aguardando");
    if (!g) return {QStringLiteral("AGUARDANDO"), waiting};
    // The rules settle a challenge at once, so a loser may be out in g while the reveal is still
    // playing. Holding back "ELIMINADO" until these phases are over keeps the outcome from being
    // given away.
    const bool shown_loser = result && result->loser == seat &&
                             (phase == QLatin1String("reveal") || phase == QLatin1String("clock") ||
                              phase == QLatin1String("mate"));
    if (!g->alive(seat) && !shown_loser) return {QStringLiteral("ELIMINADO"), QStringLiteral("eliminado")};
    if (!phase.isEmpty() && result) {
        if (result->loser == seat && phase == QLatin1String("mate")) {
            return {QStringLiteral("XEQUE-MATE!"), QStringLiteral("xeque_mate")};
        }
        if (result->loser == seat && phase == QLatin1String("clock")) {
            return {QStringLiteral("COM O RELÓGIO"), QStringLiteral("com_o_relogio")};
        }
        if (seat == 0 && xeque_caller == 0) return {QStringLiteral("VOCÊ DUVIDOU"), waiting};
    }
    if (phase.isEmpty() && g->state() == State::TURN_WAITING && g->turn() == seat) {
        return seat == 0 ? SeatStatus{QStringLiteral("SUA VEZ"), QStringLiteral("sua_vez")}
                         : SeatStatus{QStringLiteral("PENSANDO..."), QStringLiteral("pensando")};
    }
    const bool portrait = layout.name == QLatin1String("portrait");
    if (bubble.seat == seat) {
        // The upright layout gets the short form, with the count but not the declared card.
        if (portrait) return {QStringLiteral("JOGOU %1").arg(bubble.count), QStringLiteral("declarou")};
        return {QStringLiteral("DISSE: ") +
                    QString::fromStdString(g->declared_text(bubble.count, bubble.target)),
                QStringLiteral("declarou")};
    }
    if (g->clock_left(seat) <= 2) return {QStringLiteral("EM RISCO"), QStringLiteral("em_risco")};
    if (seat == 0 && portrait) return {QStringLiteral("AGUARDE"), waiting};
    return {QStringLiteral("AGUARDANDO"), waiting};
}

QStringList XequeUi::help_text() const
{
    // Two blank lines, so the result has two entries in each case.
    if (!match_shown() || !phase.isEmpty() || g->state() != State::TURN_WAITING) return {{}, {}};
    if (g->turn() != 0) {
        return {QStringLiteral("Vez de *%1*").arg(seat_name(g->turn())),
                QStringLiteral("aguarde a jogada")};
    }
    // Tested before the selection, because here the choice is only between challenging and
    // accepting.
    if (g->last_holder(0)) {
        return {QStringLiteral("Só você tem cartas: *XEQUE* na última jogada"),
                QStringLiteral("ou *ACEITAR* (aciona o seu relógio)")};
    }
    if (selected.isEmpty()) {
        return {QStringLiteral("Escolha de *1 a 3* cartas"),
                g->can_challenge(0) ? QStringLiteral("ou duvide com *XEQUE*")
                                    : QStringLiteral("e baixe viradas para baixo")};
    }
    return {QStringLiteral("Você vai dizer: *%1*")
                .arg(QString::fromStdString(g->declared_text(int(selected.size())))),
            QStringLiteral("toque em *JOGAR CARTAS*")};
}

// --- the clock ---

namespace {

// g already holds the count after the pull while the reveal and clock phases are shown. If the
// loser had 4 slots before and 3 after, this gives 4 until "mate" or "safe" begins, so the drawing
// does not run ahead.
int slots_shown(const XequeUi& ui, int seat)
{
    const bool before_pull = ui.result && ui.result->loser == seat &&
                             (ui.phase == QLatin1String("reveal") || ui.phase == QLatin1String("clock"));
    return before_pull ? ui.result->clock_left_before : ui.g->clock_left(seat);
}

}  // namespace

// Picks the look by phase for the loser, then by elimination, then by slots left: 5 or 4 pulse, 3
// is danger, 2 or 1 is almost, and other counts are neutral.
QString XequeUi::clock_visual(int seat) const
{
    if (seat < 0 || seat >= SEATS || !g) return QStringLiteral("neutro");
    if (result && result->loser == seat) {
        if (phase == QLatin1String("mate")) return QStringLiteral("disparado");
        if (phase == QLatin1String("clock")) return QStringLiteral("pulsando");
    }
    // A seat out of the match keeps the clock that fired on it, not a fresh one.
    if (!g->alive(seat) && !(result && result->loser == seat && !phase.isEmpty()))
        return QStringLiteral("disparado");
    switch (slots_shown(*this, seat)) {
    case 5:
    case 4: return QStringLiteral("pulsando");
    case 3: return QStringLiteral("perigo");
    case 2:
    case 1: return QStringLiteral("quase");
    default: return QStringLiteral("neutro");
    }
}

// The loser's clock during a resolution, otherwise the player's own.
int XequeUi::clock_focus() const
{
    return !phase.isEmpty() && result && result->loser >= 0 ? result->loser : 0;
}

int XequeUi::clock_used(int seat) const
{
    if (seat < 0 || seat >= SEATS || !g) return 0;
    // Built on slots_shown, so the used count and the chance derived from it also wait for the
    // pull to be shown.
    return Rules::CLOCK_SLOTS - slots_shown(*this, seat);
}

double XequeUi::clock_next_chance(int seat) const
{
    // The used slots pick the entry: 2 used reads CLOCK_CHANCES[2]. The clamp keeps the index
    // within 0 to 5, even for a clock with no slots left.
    return Rules::CLOCK_CHANCES[std::size_t(std::clamp(clock_used(seat), 0, 5))];
}

// Runs from 0 to 1 for card i, each starting FLIP_STAGGER after the one before. _on_challenge
// spaces the flip sounds by the same step, so changing only one would pull sound and picture
// apart.
double XequeUi::flip_progress(int i) const
{
    return std::clamp((phase_t - FLIP_START - FLIP_STAGGER * i) / FLIP_T, 0.0, 1.0);
}

QPointF XequeUi::shake_offset() const
{
    if (shake_amp <= 0.05) return {};
    return QPointF(std::sin(73 * t) + 0.5 * std::sin(31 * t),
                   std::cos(59 * t) + 0.5 * std::cos(23 * t)) *
           shake_amp;
}

// --- the table chat ---

bool XequeUi::chat_blocked() const
{
    // The countdown, the deck intro and the announcements take the whole screen too.
    return menu_open || confirm_quit || mode != QLatin1String("game") ||
           (host && host->result_overlay_showing()) || _countdown_running() || intro_anim >= 0 ||
           slam.t >= 0;
}

void XequeUi::_sync_chat_dock()
{
    if (!host) return;
    // Stays empty when no match is shown or when an offline match has no local chat, which takes
    // the dock away.
    QRect dock;
    if (is_open() && match_shown() && (online || host->table_chat().local())) {
        const QRectF r = view ? view->chat_rect() : QRectF();
        dock = QRectF(layout.origin + r.topLeft() * layout.k, r.size() * layout.k).toAlignedRect();
    }
    // Upright, the view draws the chat's button in its play row; elsewhere the chat draws its own.
    // Sent on every drawing: an unbind in between forgets the dock, and the chat takes an
    // unchanged one for nothing.
    host->table_chat().set_dock(dock, layout.name == QLatin1String("portrait"));
    // Since this runs on every drawing, an update without a change would keep the view repainting
    // forever.
    if (dock == _dock) return;
    _dock = dock;
    if (view) view->update();
}

}  // namespace xeque
