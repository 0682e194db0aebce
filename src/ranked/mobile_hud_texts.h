#pragma once

#include <QString>
#include <QStringList>

namespace ranked {

// The phone match HUD's own texts: the header naming the kind of game, the one-line moves
// line of a bot game and the whole move sheet (rich text; every move is escaped).
class MobileHudTexts {
public:
    inline static constexpr char SEP[] = "  ·  ";
    inline static constexpr char LINE_EMPTY[] = "a partida começa com as BRANCAS";
    inline static constexpr char SHEET_EMPTY[] = "A partida começa com as BRANCAS.";
    inline static constexpr char SHEET_HINT[] = "(toque para fechar)";

    static QString header(const QString& mode, const QString& mode_name);
    // The last six plies, started one earlier when that would begin on a Black ply.
    static QString moves_line(const QStringList& san, int font_px);
    // The first ply of the moves line's window.
    static int line_start(int plies);
    static QString sheet(const QStringList& san);
};

// The actions panel of the phone match HUD: which tiles show now, their captions, the grid.
class MobileHudActions {
public:
    // The tiles, in their fixed order.
    static const QStringList& ids();
    struct State {
        QString mode;            // "bot", "ranked", "casual"
        bool restart_visible = false;
        bool in_match = false;
        QString status;          // the controller's status
        bool own_draw_offer = false;
        bool bot_over = false;
        bool mark_visible = false;
        bool analyze_visible = false;
        bool music_muted = false;
        bool effects_muted = false;
        bool voice_visible = false;
        bool listen_visible = false;
        bool leave_visible = false;
        QString voice_state;
        bool incoming_muted = false;
        bool fullscreen_visible = false;
        bool chat_active = false;
        bool emotes_on = true;
    };
    static bool shown(const QString& id, const State& s);
    static QString caption(const QString& id, const State& s);
    // min(4, n) columns and ceil(n / 4) rows (one at least).
    static QPair<int, int> grid(int n);
};

}  // namespace ranked
