#pragma once

#include <functional>

#include "cosmetics/theme_manager.h"
#include "stage/stage_layout.h"

class QWidget;

namespace hub {
class HomeHost;
}
namespace ui_kit {
class MobileLayout;
class PictureNode;
}  // namespace ui_kit
namespace world {
class World;
}

namespace stage {

// What the theme manager changes in the scene: the board's theme and pieces, the forest, the
// backdrop sprite `IronArena` behind the board (a child of the scene widget), and the board's
// size under the bronze desktop rule. The home answers the unlocks.
class SceneTheme : public cosmetics::ThemeTarget {
public:
    struct Scene {
        QWidget* widget = nullptr;  // the backdrop's parent, whose size is the screen
        world::World* game = nullptr;
        ui_kit::PictureNode* forest = nullptr;
        const ::hub::HomeHost* home = nullptr;
        const ui_kit::MobileLayout* phone = nullptr;
        StageLayout::Result* layout = nullptr;  // the last layout, which place_board moves
        const cosmetics::ThemeManager* themes = nullptr;  // holds the backdrop's art
    };
    struct Hooks {
        std::function<void()> relayout;
        // The forest's visibility changed: the scenery pictures fit again.
        std::function<void()> forest_shown;
    };

    void setup(Scene scene, Hooks hooks);

    void set_board_theme(const QString& theme_id) override;
    QHash<QString, QImage> board_piece_textures() const override;
    void set_board_piece_textures(const QHash<QString, QImage>& textures) override;
    void show_forest(bool shown) override;
    void set_home_art(const QString& path) override;
    void relayout() override;
    // The bronze desktop rule's board size, centred on the screen.
    void place_board(double scale) override;
    const cosmetics::UnlockSource* unlocks() const override;
    void set_backdrop(const std::shared_ptr<const QImage>& art) override;
    std::optional<BoardView> board_view() const override;
    void place_backdrop(QPointF centre, double scale) override;

    QWidget* backdrop() const;

private:
    Scene _s;
    Hooks _hooks;
    ui_kit::PictureNode* _backdrop = nullptr;
};

}  // namespace stage
