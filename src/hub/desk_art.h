#pragma once

namespace hub {

// The packaged pictures of the desk home: the forest painting that carries the menu, and the
// frames of the top row's squares on the desktop and on phones.
struct DeskArt {
    inline static constexpr char FOREST_PATH[] = "ui_v022/assets/home_forest_v9.png";
    inline static constexpr char TOP_FRAME_PC[] =
        "ui_v022/assets/r113/moldura_botao_topo_pc_azul.png";
    inline static constexpr char TOP_FRAME_CEL[] =
        "ui_v022/assets/r113/moldura_botao_topo_cel_azul.png";
};

}  // namespace hub
