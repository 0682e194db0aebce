#include "audio/cue_deriver.h"

#include <cstdlib>

#include "audio/sound_catalog.h"

namespace audio {

namespace {

QString move_cue(const BoardSnapshot& b, const chess::Board& before, bool captured)
{
    const chess::Piece mover = before.at(b.last_from);
    const chess::Piece arrival = b.pieces.at(b.last_to);
    if (mover.kind == 'P' && !arrival.empty() && arrival.kind != 'P') {
        return QString::fromLatin1(CUE_PROMOTION);  // also a capture that promotes
    }
    if (mover.kind == 'K' && std::abs(b.last_to.x - b.last_from.x) == 2) {
        return QString::fromLatin1(CUE_ROQUE);
    }
    if (captured) return QString::fromLatin1(CUE_CAPTURE);  // en passant grows the lists too
    return QString::fromLatin1(b.visual_theme == QLatin1String(WOOD_THEME) ? CUE_WOOD : CUE_METAL);
}

// The end cue for a finished game's status, or "" for none. `disarm` is false only for a
// status that says nothing yet, so a text set a frame later still sounds.
QString end_cue(const QString& status, bool& disarm)
{
    disarm = true;
    if (status == QLatin1String("PARTIDA ENCERRADA")) return {};
    if (status.startsWith(QLatin1String("EMPATE"))) return QString::fromLatin1(CUE_EMPATE);
    if (status.contains(QLatin1String("MATE")) || status.contains(QLatin1String("VENC")) ||
        status.startsWith(QString::fromUtf8("VITÓRIA")) ||
        status.startsWith(QLatin1String("DERROTA"))) {
        return QString::fromLatin1(CUE_FIM);
    }
    disarm = false;
    return {};
}

}  // namespace

std::vector<CueEvent> CueDeriver::step(const BoardSnapshot& b)
{
    std::vector<CueEvent> out;
    if (!b.game_started) {
        _previous_count = -1;
        _end_armed = false;
        return out;
    }
    const int captures = int(b.captured_white.size() + b.captured_black.size());

    // 1. Move cue: exactly one ply since the last frame.
    bool promoted_now = false;
    if (_previous_count >= 0 && b.move_count == _previous_count + 1) {
        const QString id = move_cue(b, _previous_board, captures > _previous_captures);
        promoted_now = id == QLatin1String(CUE_PROMOTION);
        out.push_back({id, true});
    }

    // 2. A promotion choice that closed without this frame's move being the promotion.
    if (_was_promotion && !b.promotion_pending && _previous_count >= 0 && !promoted_now) {
        out.push_back({QString::fromLatin1(CUE_PROMOTION), false});
    }

    // 3. End cue, only for a game this deriver has seen running.
    if (!b.game_over) {
        _end_armed = true;
    } else if (_end_armed) {
        bool disarm = true;
        const QString id = end_cue(b.status, disarm);
        if (disarm) _end_armed = false;
        if (!id.isEmpty()) out.push_back({id, false});
    }

    _previous_count = b.move_count;
    _previous_captures = captures;
    _previous_board = b.pieces;
    _was_promotion = b.promotion_pending;
    return out;
}

}  // namespace audio
