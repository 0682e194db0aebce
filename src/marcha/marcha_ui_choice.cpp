// The move choice of the MARCHA REAL screen: the taps on cards, choice-box options, divisions
// of the 7 and pieces that make one legal move of the rules object.
#include <algorithm>

#include "marcha/marcha_ui.h"
#include "marcha/move_key.h"

namespace marcha {

namespace {

// Exits pass this test, since only the burn and the two discards are ruled out. Callers that treat
// an exit differently have to check for it themselves.
bool is_piece_move(const Move& m)
{
    return m.kind != MoveKind::burn && m.kind != MoveKind::discard &&
           m.kind != MoveKind::discard_all;
}

// The piece a move moves first (a split's first part).
PawnRef first_piece(const Move& m)
{
    // A split without parts falls back to the move's own piece, so parts[0] is never read from an
    // empty list.
    return m.kind == MoveKind::split && !m.parts.empty() ? m.parts[0].pawn : m.pawn;
}

// The distinct choices among moves, the first met kept: all exits count as one, the burn as
// one, each split by its parts, any other move by kind, piece and target.
std::vector<Move> options_of(const std::vector<Move>& moves)
{
    std::vector<Move> out;
    std::vector<std::string> seen;
    for (const Move& m : moves) {
        std::string key;
        if (m.kind == MoveKind::exit) key = "exit";
        else if (m.kind == MoveKind::burn) key = "burn";
        else {
            // Rank and card are set to fixed values on a copy before the key is made, so two moves
            // that differ only in those fields count as one choice. The move kept in the result
            // still has its real rank and card.
            Move k = m;
            k.rank = Rank::R2;
            k.card = 0;
            key = move_key(k);
        }
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
        seen.push_back(key);
        out.push_back(m);
    }
    return out;
}

QString upper_name(const QString& name)
{
    return name.toUpper();
}

}  // namespace

// Has no range check of its own: g must exist and sel_card must index the player's hand. _is_jack
// and _is_seven test both first, and two_choices relies on all_moves having returned something.
Rank MarchaUi::_sel_rank() const
{
    return g->hands[0][std::size_t(sel_card)];
}

bool MarchaUi::_is_jack() const
{
    return g && sel_card >= 0 && sel_card < int(g->hands[0].size()) && _sel_rank() == Rank::J;
}

bool MarchaUi::_is_seven() const
{
    return g && sel_card >= 0 && sel_card < int(g->hands[0].size()) && _sel_rank() == Rank::R7;
}

// Drops every part of the choice together, the prepared move and the played-card flag included, so
// nothing tapped for one card can be confirmed for another. It does not redraw; callers do that
// once their own changes are done.
void MarchaUi::clear_selection()
{
    sel_card = -1;
    sel_pawn.reset();
    sel_target.reset();
    split_first = 0;
    sel_second.reset();
    split_chosen = false;
    pending.reset();
    choice_open = false;
    card_mode.clear();
    ace_steps = 0;
    card_played = false;
}

// The selected card's legal moves before any choice-box option narrows them. It is empty without a
// game or with a selection outside the hand.
std::vector<Move> MarchaUi::all_moves() const
{
    if (!g || sel_card < 0 || sel_card >= int(g->hands[0].size())) return {};
    return g->legal_moves(0, sel_card);
}

// Narrows all_moves by the choice-box option. After "move11", card_mode is "move" and ace_steps is
// 11, so exits and one-step moves go. For a 10 played as "move", ace_steps stays 0 and nothing is
// filtered, and the same holds for "burn". That is why callers still skip or search for burn moves
// themselves.
std::vector<Move> MarchaUi::my_moves() const
{
    std::vector<Move> moves = all_moves();
    if (card_mode == QLatin1String("exit")) {
        std::erase_if(moves, [](const Move& m) { return m.kind != MoveKind::exit; });
    } else if (card_mode == QLatin1String("move") && ace_steps > 0) {
        const int steps = ace_steps;
        std::erase_if(moves, [steps](const Move& m) {
            return m.kind != MoveKind::move || m.steps != steps;
        });
    }
    return moves;
}

// The key joins every piece's zone and position, the player's hand and the move, which makes a
// cached preview valid only for that exact position. The separators keep neighbouring numbers
// apart: 1 then 12 gives "1:12," and 11 then 2 gives "11:2,".
QString MarchaUi::_preview_key(const Move& move) const
{
    QString key;
    for (const auto& seat : g->pawns)
        for (const Cell& c : seat) key += QString::number(int(c.zone)) + ':' + QString::number(c.pos) + ',';
    key += '|';
    for (Rank r : g->hands[0]) key += QString::number(rank_index(r)) + ',';
    key += '|' + QString::fromStdString(move_key(move));
    return key;
}

// Finds the outcome by playing the move as seat 0 on a clone and reading the events, so the game
// on screen does not change. Burns and discards give an empty preview without being played.
MarchaUi::Preview MarchaUi::captures_of(const std::optional<Move>& move)
{
    if (!g || !move || move->kind == MoveKind::discard || move->kind == MoveKind::discard_all ||
        move->kind == MoveKind::burn)
        return {};
    const QString key = _preview_key(*move);
    if (auto it = _previews.find(key); it != _previews.end()) return it->second;
    Preview out;
    Rules copy = g->clone();
    for (const Event& e : copy.apply(0, *move)) {
        // Only crowns of the player's own team are reported, while captures are kept for both
        // teams in separate lists.
        if (e.type == EventType::crown && Rules::team_of(e.pawn.seat) == 0) out.crown.push_back(e.pawn);
        if (e.type == EventType::capture) {
            if (Rules::team_of(e.pawn.seat) != 0) out.enemy.push_back(e.pawn);
            else out.ally.push_back(e.pawn);
        }
    }
    // The whole cache is emptied instead of its oldest entry. The test comes before the insert, so
    // the cache holds at most PREVIEW_CACHE + 1 previews.
    if (int(_previews.size()) > PREVIEW_CACHE) _previews.clear();
    _previews.emplace(key, out);
    return out;
}

// Recomputes the per-card marks only when the pieces, the hand, the turn or the round differ from
// the last run, because each run plays every legal move of the hand on a clone or finds it in the
// cache. Outside the player's turn the marks and the key are emptied, which forces a new run when
// the turn returns.
void MarchaUi::_hand_flags()
{
    if (!my_turn()) {
        _can_capture.clear();
        _can_crown.clear();
        _flags_key.clear();
        return;
    }
    QString key;
    for (const auto& seat : g->pawns)
        for (const Cell& c : seat) key += QString::number(int(c.zone)) + ':' + QString::number(c.pos) + ',';
    key += '|';
    for (Rank r : g->hands[0]) key += QString::number(rank_index(r)) + ',';
    key += QStringLiteral("|%1|%2").arg(g->turn).arg(g->round_no);
    if (key == _flags_key) return;
    _flags_key = key;
    const int n = int(g->hands[0].size());
    _can_capture.assign(std::size_t(n), false);
    _can_crown.assign(std::size_t(n), false);
    for (int i = 0; i < n; ++i) {
        for (const Move& m : g->legal_moves(0, i)) {
            const Preview p = captures_of(m);
            // One capturing move is enough to mark the card. Captures of the player's own team do
            // not count.
            if (!p.enemy.empty()) _can_capture[std::size_t(i)] = true;
            if (!p.crown.empty()) _can_crown[std::size_t(i)] = true;
        }
    }
}

// Refreshes the marks before reading them, so it can be asked at any time. The bounds test also
// covers the emptied list outside the player's turn, where the answer is false.
bool MarchaUi::card_can_capture(int i)
{
    _hand_flags();
    return i >= 0 && i < int(_can_capture.size()) && _can_capture[std::size_t(i)];
}

bool MarchaUi::card_can_crown(int i)
{
    _hand_flags();
    return i >= 0 && i < int(_can_crown.size()) && _can_crown[std::size_t(i)];
}

// Builds the choice-box entries from all_moves, not my_moves, so the list stays the same after an
// option has been taken. A 10 gives two entries or none; an Ace with a legal move gives three, the
// impossible ones disabled with a reason; other ranks give none.
std::vector<MarchaUi::Choice> MarchaUi::two_choices() const
{
    const std::vector<Move> moves = all_moves();
    if (moves.empty()) return {};
    const Rank rank = _sel_rank();
    const auto any = [&moves](auto pred) { return std::any_of(moves.begin(), moves.end(), pred); };
    if (rank == Rank::R10) {
        const bool burn = any([](const Move& m) { return m.kind == MoveKind::burn; });
        const bool walk = any([](const Move& m) { return m.kind == MoveKind::move; });
        // With only one of the two uses available there is nothing to choose, so no box is offered
        // and pick_card goes on along its ordinary path.
        if (!burn || !walk) return {};
        return {{QStringLiteral("move"), QStringLiteral("ANDAR 10 CASAS"),
                 QStringLiteral("um peão seu avança 10"), true},
                {QStringLiteral("burn"),
                 QStringLiteral("%1 PERDE A VEZ").arg(upper_name(seat_name(g->burn_target(0)))),
                 QStringLiteral("descarta 1 carta da mão (sorteada)"), true}};
    }
    if (rank == Rank::A) {
        const bool exit = any([](const Move& m) { return m.kind == MoveKind::exit; });
        const auto walks = [&any](int steps) {
            return any([steps](const Move& m) { return m.kind == MoveKind::move && m.steps == steps; });
        };
        // The reasons are tested in order: the exit is legal, then no piece is at home, and what
        // remains is put down to the occupied gate.
        const QString why = exit ? QStringLiteral("um peão sai da base para o Portão")
                            : g->in_home(g->controlled(0)) == 0 ? QStringLiteral("nenhum peão na base")
                                                                 : QStringLiteral("o seu Portão está ocupado");
        const bool w11 = walks(11), w1 = walks(1);
        return {{QStringLiteral("exit"), QStringLiteral("TIRAR UM PEÃO DA BASE"), why, exit},
                {QStringLiteral("move11"), QStringLiteral("ANDAR 11 CASAS"),
                 w11 ? QStringLiteral("um peão seu avança 11") : QStringLiteral("nenhum peão pode andar 11"), w11},
                {QStringLiteral("move1"), QStringLiteral("ANDAR 1 CASA"),
                 w1 ? QStringLiteral("um peão seu avança 1") : QStringLiteral("nenhum peão pode andar 1"), w1}};
    }
    return {};
}

QString MarchaUi::choice_title() const
{
    return sel_card >= 0 && g ? QStringLiteral("O QUE VOCÊ QUER FAZER?") : QString();
}

// Gives the piece to pick automatically when the moves leave only one. Burns are ignored, and no
// moves or several pieces give none.
std::optional<PawnRef> MarchaUi::sole_pawn() const
{
    std::vector<PawnRef> pieces;
    for (const Move& m : my_moves()) {
        if (m.kind == MoveKind::burn) continue;
        if (m.kind == MoveKind::exit) {
            if (card_mode == QLatin1String("move")) continue;
            // An exit still on offer rules out an automatic pick, because candidate_pawns offers
            // the home pieces as a group.
            return std::nullopt;
        }
        if (!is_piece_move(m)) continue;
        const PawnRef p = first_piece(m);
        if (std::find(pieces.begin(), pieces.end(), p) == pieces.end()) pieces.push_back(p);
    }
    if (pieces.size() == 1) return pieces[0];
    return std::nullopt;
}

// Lists the pieces a tap may land on now, each once. There are three cases: the partner for a
// Jack's swap, the second piece of a divided 7, or a first piece. Until the card itself has been
// played the list is empty, since awaiting_play holds the taps back.
std::vector<PawnRef> MarchaUi::candidate_pawns() const
{
    if (!g || sel_card < 0 || !my_turn() || busy || choice_open ||
        card_mode == QLatin1String("burn") || awaiting_play())
        return {};
    std::vector<PawnRef> out;
    const auto add = [&out](PawnRef p) {
        if (p.valid() && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    };
    const std::vector<Move> moves = my_moves();
    if (_is_jack() && sel_pawn) {
        for (const Move& m : moves) {
            if (m.kind != MoveKind::swap) continue;
            // Swaps of the chosen piece offer their target. The other swaps offer their own first
            // piece, so the player can still change which piece is swapped.
            if (m.pawn == *sel_pawn) add(m.target);
            else add(m.pawn);
        }
        return out;
    }
    if (_is_seven() && sel_pawn && split_first >= 1 && split_first <= 6) {
        // Only divisions that start with the chosen piece and the chosen count qualify. With
        // split_first at 3, the pieces offered are those that can walk the remaining 4.
        for (const Move& m : moves)
            if (m.kind == MoveKind::split && m.parts.size() == 2 && m.parts[0].pawn == *sel_pawn &&
                m.parts[0].steps == split_first)
                add(m.parts[1].pawn);
        return out;
    }
    for (const Move& m : moves) {
        if (m.kind == MoveKind::burn) continue;
        if (m.kind == MoveKind::exit) {
            if (card_mode == QLatin1String("move")) continue;
            const int seat = m.pawn.seat;
            // Every piece at home in the exit's seat is offered, not just the one the move names.
            for (int i = 0; i < PAWNS; ++i)
                if (g->pawns[std::size_t(seat)][std::size_t(i)].zone == Zone::home) add({seat, i});
            continue;
        }
        if (is_piece_move(m)) add(first_piece(m));
    }
    return out;
}

// Collects the different step counts the chosen piece can take as the first part of a 7, largest
// first, for example 7, 4, 3. It is empty until a 7 and a piece are both selected.
std::vector<int> MarchaUi::split_options() const
{
    std::vector<int> out;
    if (!_is_seven() || !sel_pawn) return out;
    for (const Move& m : my_moves()) {
        if (m.kind != MoveKind::split || m.parts.empty() || m.parts[0].pawn != *sel_pawn) continue;
        const int steps = m.parts[0].steps;
        if (std::find(out.begin(), out.end(), steps) == out.end()) out.push_back(steps);
    }
    std::sort(out.begin(), out.end(), std::greater<int>());
    return out;
}

// Tells whether the player still has a piece or a division to tap. The choice box and the burn
// need no piece, so both give false.
bool MarchaUi::needs_pieces() const
{
    if (!g || sel_card < 0 || sel_card >= int(g->hands[0].size()) || choice_open ||
        card_mode == QLatin1String("burn"))
        return false;
    // These kinds are complete as soon as they are prepared, whichever piece they name.
    if (pending && (pending->kind == MoveKind::discard || pending->kind == MoveKind::exit ||
                    pending->kind == MoveKind::burn))
        return false;
    if (!pending) return !my_moves().empty();
    // A 7 can have a prepared move and still be undecided. If pick_pawn prepared the full 7 but
    // the piece could also walk 4 first, split_options holds 7 and 4, and the answer stays true
    // until a division is chosen.
    if (_is_seven() && !split_chosen && !sel_second && split_options().size() > 1) return true;
    return false;
}

// True while the card must be put down before its pieces can be tapped. Once card_played is set,
// the same needs_pieces state means waiting for taps instead.
bool MarchaUi::awaiting_play() const
{
    return !card_played && needs_pieces();
}

// Covers both uses of the play action: putting down a card that still needs pieces, and playing a
// move that is already complete.
bool MarchaUi::can_play() const
{
    return g && my_turn() && !busy && !waiting_server && (awaiting_play() || pending.has_value());
}

// Needs at least two cards and no legal move for any of them. discard_all relies on this when it
// reads the first card.
bool MarchaUi::can_discard_all() const
{
    return g && mode == QLatin1String("game") && my_turn() && !busy && !waiting_server &&
           g->hands[0].size() >= 2 && !g->has_any_move(0);
}

// The tests run from the most specific state to the most general, and the first match gives the
// text. The 7's division is asked before the play hint because a prepared full 7 would otherwise
// hide it.
QString MarchaUi::tap_hint() const
{
    if (!g || !my_turn() || busy || waiting_server || choice_open || menu_open || confirm_quit || tut_page >= 0 ||
        sel_card < 0 || sel_card >= int(g->hands[0].size()))
        return {};
    if (pending && pending->kind == MoveKind::discard) return QStringLiteral("Toque em DESCARTAR CARTA.");
    if (_is_seven() && sel_pawn && !sel_second) {
        if (!split_chosen && split_options().size() > 1) return QStringLiteral("Escolha como dividir o 7.");
        // The second piece walks what the first leaves over: with split_first at 2 the text says
        // 5.
        if (split_first >= 1 && split_first <= 6 && !awaiting_play())
            return QStringLiteral("Toque no segundo peão: ele anda %1.").arg(7 - split_first);
    }
    if (awaiting_play()) return QStringLiteral("Toque em JOGAR CARTA e depois no peão.");
    if (pending) return card_played ? QString() : QStringLiteral("Toque em JOGAR CARTA.");
    if (candidate_pawns().empty()) return {};
    if (_is_jack())
        return sel_pawn ? QStringLiteral("Toque no peão que troca de lugar com o seu.")
                        : QStringLiteral("Toque no seu peão que vai trocar de lugar.");
    if (_sel_rank() == Rank::R4) return QStringLiteral("Toque no peão que vai recuar.");
    return QStringLiteral("Toque no peão que vai andar.");
}

void MarchaUi::_prepare(const Move& move)
{
    pending = move;
}

// Lets the tap that completes a played card send the move without a second press. needs_pieces
// being false also makes awaiting_play false, so confirm goes straight to playing the move.
void MarchaUi::_check_for_play()
{
    if (card_played && pending && !needs_pieces()) confirm();
}

// Selects a card and settles as much of the move as leaves no choice. A single legal option or a
// single movable piece is picked for the player, but nothing is played here because card_played
// has just been cleared.
void MarchaUi::pick_card(int i)
{
    if (busy || !g || !my_turn() || i < 0 || i >= int(g->hands[0].size())) return;
    // 1.
    clear_selection();
    sel_card = i;
    const Rank rank = g->hands[0][std::size_t(i)];
    const std::vector<Move> moves = all_moves();
    // This asks about the whole hand, not the tapped card. Only when no card can move does the tap
    // prepare a discard; a dead card beside a playable one just shows a message.
    if (!g->has_any_move(0)) {
        // 2.
        Move d;
        d.card = i;
        d.rank = rank;
        d.kind = MoveKind::discard;
        _prepare(d);
    } else if (moves.empty()) {
        // 3.
        _flash(QStringLiteral("Esta carta não tem jogada agora."));
    } else {
        // 4.
        std::vector<Choice> enabled;
        for (const Choice& c : two_choices())
            if (c.enabled) enabled.push_back(c);
        const std::vector<Move> options = options_of(moves);
        if (enabled.size() >= 2) {
            choice_open = true;
        } else if (enabled.size() == 1) {
            // choose_function returns at once unless the box is open, so it is opened even though
            // the option is taken immediately. The true argument keeps the card from being played
            // by this automatic choice.
            choice_open = true;
            choose_function(enabled[0].option, true);
        } else if (rank == Rank::J) {
            // The player taps the two pieces.
        } else if (options.size() == 1) {
            const Move& only = options[0];
            _prepare(only);
            // pick_pawn clears the move just prepared and finds it again from the piece, which
            // also fills sel_pawn. Exits skip this and keep the prepared move.
            if (only.kind != MoveKind::exit && is_piece_move(only)) pick_pawn(first_piece(only));
        } else if (const auto sole = sole_pawn()) {
            pick_pawn(*sole);
        }
    }
    _redraw();
}

// Applies one option of the choice box. A tap by the player also plays the card, while an
// automatic choice from pick_card stops after preparing.
void MarchaUi::choose_function(const QString& option, bool automatic)
{
    if (!choice_open || !g) return;
    const auto entries = two_choices();
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&option](const Choice& c) { return c.option == option; });
    if (it == entries.end() || !it->enabled) return;
    // 1.
    choice_open = false;
    QString picked = option;
    if (option == QLatin1String("move11") || option == QLatin1String("move1")) {
        // Both Ace walks become the mode "move", and only ace_steps tells them apart. A 10 keeps
        // ace_steps at 0.
        ace_steps = option == QLatin1String("move11") ? 11 : 1;
        picked = QStringLiteral("move");
    }
    card_mode = picked;
    // 2.
    if (picked == QLatin1String("burn")) {
        pick_burn();
    } else if (picked == QLatin1String("exit")) {
        for (const Move& m : my_moves())
            if (m.kind == MoveKind::exit) {
                _prepare(m);
                break;
            }
    } else if (picked == QLatin1String("move")) {
        if (const auto sole = sole_pawn()) pick_pawn(*sole);
    }
    // 3.
    _redraw();
    if (automatic) return;
    // Tapping an option stands for putting the card down. If a piece is still needed, the card is
    // marked played and the taps open; if the move is complete, it is confirmed here. The
    // pick_pawn call above cannot have confirmed it already, because card_played was still false.
    if (needs_pieces()) {
        card_played = true;
        _cue(QStringLiteral("card"));
    } else if (pending) {
        confirm();
    }
}

// my_moves does not filter for the burn mode, so the burn is searched for among all the card's
// moves.
void MarchaUi::pick_burn()
{
    sel_pawn.reset();
    for (const Move& m : my_moves())
        if (m.kind == MoveKind::burn) {
            _prepare(m);
            break;
        }
    _redraw();
}

// Handles a tap on a piece as the second piece of a Jack or a 7 when it fits, and otherwise as a
// new first piece. A tap that matches no second move therefore restarts the piece choice instead
// of being refused.
void MarchaUi::pick_pawn(PawnRef piece)
{
    if (!g || sel_card < 0 || sel_card >= int(g->hands[0].size()) || busy || choice_open) return;
    if (!piece.valid()) return;
    const Cell& at = g->pawns[std::size_t(piece.seat)][std::size_t(piece.pawn)];
    if (card_mode == QLatin1String("move") && at.zone == Zone::home) return;
    const std::vector<Move> moves = my_moves();
    const Rank rank = _sel_rank();
    // 1. The Jack's second piece.
    if (rank == Rank::J && sel_pawn && piece != *sel_pawn && piece.seat != sel_pawn->seat) {
        for (const Move& m : moves) {
            if (m.kind == MoveKind::swap && m.pawn == *sel_pawn && m.target == piece) {
                sel_target = piece;
                _prepare(m);
                _redraw();
                _check_for_play();
                return;
            }
        }
    }
    // 2. The 7's second piece.
    if (rank == Rank::R7 && split_first >= 1 && split_first <= 6 && sel_pawn && piece != *sel_pawn) {
        for (const Move& m : moves) {
            if (m.kind == MoveKind::split && m.parts.size() == 2 && m.parts[0].pawn == *sel_pawn &&
                m.parts[0].steps == split_first && m.parts[1].pawn == piece) {
                sel_second = piece;
                _prepare(m);
                _redraw();
                _check_for_play();
                return;
            }
        }
    }
    // 3. A first piece.
    sel_pawn = piece;
    sel_target.reset();
    split_first = 0;
    split_chosen = false;
    sel_second.reset();
    // Cleared before the search, so a piece without a move leaves nothing to confirm.
    pending.reset();
    std::vector<Move> own;
    for (const Move& m : moves)
        if (m.kind != MoveKind::burn && is_piece_move(m) && first_piece(m) == piece) own.push_back(m);
    if (rank == Rank::A || rank == Rank::K) {
        for (const Move& m : own) {
            const bool exit = m.kind == MoveKind::exit;
            // A piece at home takes the exit and one on the board takes a walk. For an Ace the
            // walk must match the box: with ace_steps at 11 the one-step move is passed over, and
            // with 0 the first walk is taken.
            if (at.zone == Zone::home ? exit : (!exit && (rank != Rank::A || ace_steps == 0 ||
                                                          m.steps == ace_steps))) {
                _prepare(m);
                break;
            }
        }
    } else if (rank == Rank::R7) {
        for (const Move& m : own) {
            // Walking all 7 with one piece is stored as a split with a single part. It is prepared
            // by default, even when other divisions remain open.
            if (m.kind == MoveKind::split && m.parts.size() == 1 && m.parts[0].steps == 7) {
                _prepare(m);
                split_first = 7;
                break;
            }
        }
        // A piece whose only division needs a second piece: that division is taken, so the
        // second pieces are offered (no division box shows for a single one).
        const std::vector<int> divisions = split_options();
        // If 3 is the only division, split_first becomes 3 and candidate_pawns offers the pieces
        // that can walk 4.
        if (!pending && divisions.size() == 1 && divisions[0] < 7) split_first = divisions[0];
    } else if (rank != Rank::J) {
        if (!own.empty()) _prepare(own.front());
    }
    // 4.
    _redraw();
    _check_for_play();
}

// Takes the division tapped for the 7. A 7 is complete and prepared here; 1 to 6 leave no prepared
// move, and the next tap in pick_pawn supplies it.
void MarchaUi::pick_split(int steps)
{
    if (!_is_seven() || !sel_pawn) return;
    split_first = steps;
    // Must be set before _check_for_play, since needs_pieces otherwise keeps asking for a division
    // when several exist.
    split_chosen = true;
    sel_second.reset();
    pending.reset();
    if (steps == 7) {
        for (const Move& m : my_moves())
            if (m.kind == MoveKind::split && m.parts.size() == 1 && m.parts[0].pawn == *sel_pawn &&
                m.parts[0].steps == 7) {
                _prepare(m);
                break;
            }
    }
    _redraw();
    _check_for_play();
}

// Works in two stages. While pieces are still needed it only puts the card down, and a later call
// with a complete move plays it.
void MarchaUi::confirm()
{
    if (busy || !g || !my_turn()) return;
    if (awaiting_play()) {
        card_played = true;
        _cue(QStringLiteral("card"));
        _redraw();
        return;
    }
    if (!pending) return;
    // A copy is taken, so the move stays intact if playing it clears the selection.
    const Move move = *pending;
    if (online) {
        _online_send(move);
        return;
    }
    _play_move(0, move);
}

// The move carries card 0 and its rank only to fill the fields; the kind makes it cover the hand.
// can_discard_all has already ensured that the first card exists.
void MarchaUi::discard_all()
{
    if (!can_discard_all()) return;
    Move m;
    m.card = 0;
    m.rank = g->hands[0][0];
    m.kind = MoveKind::discard_all;
    if (online) {
        _online_send(m);
        return;
    }
    _play_move(0, m);
}

void MarchaUi::cancel()
{
    clear_selection();
    _redraw();
}

}  // namespace marcha
