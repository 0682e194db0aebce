#pragma once

namespace world {

// The Board status texts the board and its drivers write. Other parts (audio, recorder,
// phone HUD) read results from the wording, so every setter takes its text from here.
// UTF-8; turn into QString with QString::fromUtf8.
inline constexpr const char* STATUS_WHITE_TO_MOVE = "BRANCAS JOGAM";
inline constexpr const char* STATUS_BLACK_TO_MOVE = "PRETAS JOGAM";
inline constexpr const char* STATUS_CHECK_PREFIX = "XEQUE! ";
inline constexpr const char* STATUS_MATE_WHITE_WINS = "XEQUE-MATE! BRANCAS VENCEM";
inline constexpr const char* STATUS_MATE_BLACK_WINS = "XEQUE-MATE! PRETAS VENCEM";
inline constexpr const char* STATUS_STALEMATE = "EMPATE — AFOGAMENTO";
inline constexpr const char* STATUS_DRAW_MATERIAL = "EMPATE — MATERIAL INSUFICIENTE";
inline constexpr const char* STATUS_DRAW_FIFTY = "EMPATE — REGRA DOS 50 LANCES";
inline constexpr const char* STATUS_DRAW_REPETITION = "EMPATE — REPETIÇÃO";
inline constexpr const char* STATUS_YOUR_TURN_PREFIX = "SUA VEZ · ";
inline constexpr const char* STATUS_THINKING_SUFFIX = " PENSANDO…";
inline constexpr const char* STATUS_RESIGNED = "DERROTA — VOCÊ DESISTIU";
inline constexpr const char* STATUS_OWN_FLAG = "DERROTA — SEU TEMPO ESGOTOU";
inline constexpr const char* STATUS_BOT_FLAG_NO_MATERIAL = "EMPATE — TEMPO ESGOTADO SEM MATERIAL";
inline constexpr const char* STATUS_BOT_FLAG = "VITÓRIA — TEMPO DO BOT ESGOTOU";
inline constexpr const char* STATUS_ROOM_RESIGN_PREFIX = "DESISTÊNCIA — ";
inline constexpr const char* STATUS_WHITE_WINS = "BRANCAS VENCEM";
inline constexpr const char* STATUS_BLACK_WINS = "PRETAS VENCEM";

}  // namespace world
