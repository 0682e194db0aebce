#pragma once

#include <QString>

#include "audio/board_snapshot.h"

namespace world {
class BoardModel;
}

namespace audio {

// Reads the board model into what the game audio compares frame by frame. The visual theme
// lives on the drawn board, not the model, so the caller passes it in. The stage wires it as
//
//   audio.set_scene_source([&] {
//       return GameAudio::Scene{mode, BoardFeed::snapshot(board, theme)};
//   });
//   connect(&board, &world::BoardModel::music_toggle_requested, &audio,
//           &GameAudio::toggle_music);
class BoardFeed {
public:
    static BoardSnapshot snapshot(const world::BoardModel& board, const QString& visual_theme);
};

}  // namespace audio
