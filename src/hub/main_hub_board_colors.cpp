// The home hub's side of board colours and piece colour sets: what unlocks them, the stored
// choices, the effective pair and the modal.
#include "cosmetics/board_colors.h"
#include "hub/board_colors_ui.h"
#include "hub/main_hub.h"
#include "league/catalog.h"
#include "monetization/entitlements.h"
#include "player/standing.h"
#include "platform/ini_settings.h"

#include <utility>

namespace hub {

using cosmetics::BoardColors;

// Decides which board and piece colours the player may use and which pair is in force. The three
// questions here (founder, club, league reached) belong to the hub that is passed to BoardColors
// for its unlock tests. The stored choices stay as they are; the effective pair is worked out from
// them on request and published in statics of BoardColors. A new choice runs through unlock test,
// save, recomputed pair and then the signal.
bool MainHub::is_founder() const
{
    return entitlements() && entitlements()->is_founder();
}

bool MainHub::club_active() const
{
    return entitlements() && entitlements()->club_active();
}

// Review mode answers yes before the id is even looked up. Otherwise a negative index or a missing
// standing means locked, and an index equal to unlock_index() still counts as reached.
bool MainHub::league_unlocked(const QString& league_id) const
{
    if (review_all) return true;
    const int index = league::Catalog::index_of(league_id);
    return index >= 0 && standing() && index <= standing()->unlock_index();
}

// Although const, this also writes the shared BoardColors::current_board. A locked or unknown
// preference falls back to MADEIRA without being erased, so it takes effect again once its unlock
// holds.
QString MainHub::effective_board_color() const
{
    const QString id = BoardColors::is_board(board_color_pref) &&
                               BoardColors::board_unlocked(board_color_pref, this)
                           ? board_color_pref
                           : BoardColors::MADEIRA.toString();
    BoardColors::current_board = id;
    return id;
}

QString MainHub::effective_piece_color() const
{
    const QString id = BoardColors::is_piece_set(piece_color_pref) &&
                               BoardColors::pieces_unlocked(piece_color_pref, this)
                           ? piece_color_pref
                           : BoardColors::ORIGINAL.toString();
    BoardColors::current_pieces = id;
    return id;
}

void MainHub::set_board_colors(const QString& board_id, const QString& piece_set_id)
{
    // In the league review mode every league colour may be put on show, but only what the
    // player truly reached is written to the file; the rest lasts for this run.
    const platform::IniSettings stored(_prefs_path);
    // Starting from the file's own values keeps a colour that is only on show from replacing the
    // last earned one.
    QString file_board = stored.string_value(QStringLiteral("board"), QStringLiteral("casas"),
                                             BoardColors::MADEIRA.toString());
    QString file_pieces = stored.string_value(QStringLiteral("board"), QStringLiteral("pecas"),
                                              BoardColors::ORIGINAL.toString());
    // Repeats an unlock test with review mode switched off for its duration, then puts the flag
    // back.
    const auto truly = [this](const auto& test) {
        const bool review = review_all;
        const_cast<MainHub*>(this)->review_all = false;
        const bool ok = test();
        const_cast<MainHub*>(this)->review_all = review;
        return ok;
    };
    if (!board_id.isEmpty() && BoardColors::is_board(board_id) &&
        BoardColors::board_unlocked(board_id, this)) {
        board_color_pref = board_id;
        if (truly([&] { return BoardColors::board_unlocked(board_id, this); }))
            file_board = board_id;
    }
    if (!piece_set_id.isEmpty() && BoardColors::is_piece_set(piece_set_id) &&
        BoardColors::pieces_unlocked(piece_set_id, this)) {
        piece_color_pref = piece_set_id;
        if (truly([&] { return BoardColors::pieces_unlocked(piece_set_id, this); }))
            file_pieces = piece_set_id;
    }
    // The members carry the file's values only while saving. With MADEIRA on file and an unearned
    // board on show, MADEIRA is in the member during the save and the shown board returns
    // afterwards.
    std::swap(board_color_pref, file_board);
    std::swap(piece_color_pref, file_pieces);
    _save_preferences();
    std::swap(board_color_pref, file_board);
    std::swap(piece_color_pref, file_pieces);
    // Called for their side effect: the shared current pair must be up to date before listeners
    // hear the signal.
    effective_board_color();
    effective_piece_color();
    emit board_colors_changed();
}

void MainHub::open_board_colors()
{
    auto* modal = qobject_cast<BoardColorsUi*>(board_colors_ui.data());
    if (!modal) {
        modal = new BoardColorsUi(window());
        modal->setup(this);
        board_colors_ui = modal;
    }
    modal->open();
}

}  // namespace hub
