#pragma once

#include <QRectF>
#include <QSizeF>
#include <array>

namespace hub {

namespace desk_detail {
constexpr double BAR_X = 566.0;
constexpr double BAR_W = 540.0;
constexpr double BAR_H = 62.0;
constexpr double GRID_W = 264.0;
constexpr double GRID_H = 54.0;
constexpr double GRID_TOP = 526.0;
constexpr double GRID_STEP = 62.0;
constexpr QRectF bar(int i) { return {BAR_X, 300.0 + 72.0 * i, BAR_W, BAR_H}; }
constexpr QRectF cell(int row, bool right)
{
    return {right ? BAR_X + BAR_W - GRID_W : BAR_X, GRID_TOP + GRID_STEP * row, GRID_W, GRID_H};
}
constexpr QRectF top_square(int i) { return {14.0 + 70.0 * i, 100.0, 62.0, 62.0}; }
constexpr QRectF card(int i)
{
    return i < 6 ? QRectF{68.0 + 256.0 * i, 128.0, 240.0, 318.0}
                 : QRectF{196.0 + 256.0 * (i - 6), 462.0, 240.0, 318.0};
}
constexpr QRectF plate(int i)
{
    return {104.0 + 632.0 * (i % 2), 612.0 + 196.0 * (i / 2), 608.0, 172.0};
}
}  // namespace desk_detail

// Where the desk home's painted pieces lie, in design units of the desk artwork
// (ui_v022/assets/home_forest_v9.png, 1672 x 941). The art generator paints the menu, the logo
// and the plaques at these rectangles and the hub lays its hotspots over the same ones, so the
// two cannot drift apart.
struct DeskGeometry {
    static constexpr QSizeF DESIGN{1672.0, 941.0};

    // The eleven menu entries in menu order (which is the keyboard order, not the painted
    // order): three wide bars, then a grid of two columns by four rows.
    static constexpr double BAR_W = desk_detail::BAR_W;
    static constexpr double BAR_H = desk_detail::BAR_H;
    static constexpr double GRID_W = desk_detail::GRID_W;
    static constexpr double GRID_H = desk_detail::GRID_H;
    static constexpr QRectF bar(int i) { return desk_detail::bar(i); }
    static constexpr QRectF cell(int row, bool right) { return desk_detail::cell(row, right); }
    static constexpr std::array<QRectF, 11> PC_MENU{{
        desk_detail::bar(0),  // 0 JOGAR CONTRA O COMPUTADOR
        desk_detail::bar(1),  // 1 JOGAR ONLINE
        desk_detail::bar(2),  // 2 JOGAR RANQUEADO
        desk_detail::cell(1, false),  // 3 LIGAS E RANKING
        desk_detail::cell(0, false),  // 4 MARCHA REAL
        desk_detail::cell(0, true),  // 5 XEQUE
        desk_detail::cell(2, false),  // 6 AMIGOS
        desk_detail::cell(3, false),  // 7 CONFIGURAÇÕES
        desk_detail::cell(2, true),  // 8 CONHEÇA O VELDOR
        desk_detail::cell(1, true),  // 9 HISTÓRICO DE PARTIDAS
        desk_detail::cell(3, true),  // 10 SAIR
    }};
    // The entries' captions (UTF-8), painted into the artwork and kept as each entry's title.
    static constexpr std::array<const char*, 11> TITLES{{
        "JOGAR CONTRA O COMPUTADOR", "JOGAR ONLINE", "JOGAR RANQUEADO", "LIGAS E RANKING",
        "MARCHA REAL", "XEQUE", "AMIGOS", "CONFIGURAÇÕES", "CONHEÇA O VELDOR",
        "HISTÓRICO DE PARTIDAS", "SAIR"}};
    static constexpr std::array<const char*, 11> SUBTITLES{{
        "Treine e evolua seu jogo", "Partida casual · fila automática",
        "Compita, evolua e conquiste seu lugar", "Acompanhe seu progresso",
        "Novo modo · cartas e corrida", "Novo modo · blefe de cartas",
        "Amigos, mensagens e convites", "Áudio, vídeo e preferências", "Sobre o projeto",
        "Suas partidas e análises", "Até a próxima partida!"}};
    // The subtitles painted under the three wide bars.
    static constexpr std::array<const char*, 3> PAINTED_SUBS{{
        "Treine e evolua seu jogo", "Partida casual · fila automática",
        "Compita e conquiste seu lugar"}};

    // The whole painted menu, with its backing board.
    static constexpr QRectF PC_COVER{546.0, 284.0, 580.0, 494.0};
    // The painted logo.
    static constexpr QRectF LOGO{566.0, 44.0, 540.0, 196.0};

    // Top left: the Club plaque, then seven framed squares of 62 with 8 between them.
    static constexpr QRectF CLUB{14.0, 10.0, 346.0, 78.0};
    static constexpr double TOP_Y = 18.0;
    static constexpr QRectF top_square(int i) { return desk_detail::top_square(i); }
    // Under the squares: the season pass card's plate, as wide as the Club plaque, in the
    // plate's shape (the card's box adds the badge's room); the help column follows under it.
    static constexpr QRectF PASS_CARD{14.0, 188.0, 346.0, 85.0};
    // The news ticker under the logo.
    static constexpr QRectF TICKER{641.0, 246.0, 390.0, 29.0};

    // Bottom left: the account plaque, the card laid over it and the round avatar.
    static constexpr QRectF ACCOUNT_PLAQUE{20.0, 834.0, 354.0, 98.0};
    static constexpr QRectF ACCOUNT_CARD{36.0, 847.0, 322.0, 72.0};
    static constexpr QRectF ACCOUNT_AVATAR{42.0, 847.0, 71.0, 71.0};
    // Bottom right: the community button.
    static constexpr QRectF COMMUNITY{1388.0, 856.0, 262.0, 64.0};

    // Top right: the profile plate.
    static constexpr QRectF PROFILE_BODY{1214.0, 22.0, 438.0, 200.0};
    // Plate widgets relative to the plate's corner.
    static constexpr QRectF PROFILE_UNDER{-19.0, -26.0, 476.0, 252.0};
    static constexpr QRectF PROFILE_FRAME{-16.0, -17.0, 470.0, 235.0};
    static constexpr QRectF PROFILE_PORTRAIT{22.0, 22.0, 87.0, 83.0};
    static constexpr QRectF PROFILE_NAME{122.0, 16.0, 150.0, 40.0};
    static constexpr QRectF PROFILE_LEAGUE{122.0, 54.0, 196.0, 30.0};
    static constexpr QRectF PROFILE_BAR{124.0, 88.0, 180.0, 12.6};
    static constexpr QRectF PROFILE_BADGE{344.0, 18.0, 60.0, 76.0};
    static constexpr QRectF PROFILE_STATUS{64.0, 130.0, 284.0, 46.0};
    static constexpr QRectF PROFILE_STATUS_EDIT{352.0, 132.0, 22.0, 22.0};
    // The divider over the phrase (its diamond reaches PROFILE_RULE_DIAMOND up and down) and
    // the member's title line between the league bar and it.
    static constexpr double PROFILE_RULE_Y = 123.0;
    static constexpr double PROFILE_RULE_DIAMOND = 4.0;
    static constexpr QRectF PROFILE_TITLE{118.0, 103.0, 192.0, 16.0};

    // The side chooser art (ui_kit/pages/lado_bg.png, 1122 x 1402).
    static constexpr QSizeF SIDE_REF{1122.0, 1402.0};
    static constexpr QRectF SIDE_OPPONENT{120.0, 300.0, 882.0, 70.0};
    static constexpr QRectF SIDE_WHITE{150.0, 430.0, 822.0, 170.0};
    static constexpr QRectF SIDE_BLACK{150.0, 640.0, 822.0, 170.0};
    static constexpr QRectF SIDE_RANDOM{150.0, 850.0, 822.0, 170.0};
    static constexpr QRectF SIDE_BACK{311.0, 1150.0, 500.0, 110.0};

    // The bot ladder art (ui_kit/pages/bots_bg.png, 1672 x 941): six card places above, five
    // below, the back button and the storage note.
    static constexpr QSizeF BOTS_REF{1672.0, 941.0};
    static constexpr double CARD_W = 240.0;
    static constexpr double CARD_H = 318.0;
    static constexpr QRectF card(int i) { return desk_detail::card(i); }
    static constexpr QRectF BOTS_TITLE{436.0, 34.0, 800.0, 70.0};
    static constexpr QRectF BOTS_BACK{60.0, 818.0, 360.0, 84.0};
    static constexpr QRectF BOTS_LOCAL{1252.0, 818.0, 360.0, 84.0};
    static constexpr QRectF BOTS_NOTE{440.0, 832.0, 792.0, 56.0};

    // The settings art (ui_kit/pages/config_bg_r176.png, 1448 x 1234).
    static constexpr QSizeF CONFIG_REF{1448.0, 1234.0};
    static constexpr QRectF CONFIG_TITLE{324.0, 40.0, 800.0, 80.0};
    static constexpr QRectF CONFIG_BANNER{104.0, 150.0, 1240.0, 130.0};
    static constexpr QRectF CONFIG_MUSIC_CAPTION{150.0, 318.0, 1148.0, 50.0};
    static constexpr QRectF CONFIG_MUSIC_TRACK{150.0, 378.0, 1148.0, 44.0};
    static constexpr QRectF CONFIG_FX_CAPTION{150.0, 456.0, 1148.0, 50.0};
    static constexpr QRectF CONFIG_FX_TRACK{150.0, 516.0, 1148.0, 44.0};
    static constexpr QRectF plate(int i) { return desk_detail::plate(i); }
    static constexpr QRectF CONFIG_BACK{104.0, 1034.0, 460.0, 110.0};
    static constexpr QRectF CONFIG_VERSION{700.0, 1070.0, 644.0, 44.0};
};

}  // namespace hub
