#pragma once

class QWidget;

namespace ui_kit {
class PictureNode;
}

namespace ui_kit {

// Sleeping sprites: a large scenery picture gives up its picture while it is hidden on screen
// (its own visibility or an ancestor's) and loads it again, from its packaged path, when it is
// shown. Pictures made at run time (no path) are kept. Marks: `sleepy` (attached) and
// `sleepy_path` (the path of the picture it gave up).
class SleepySprite {
public:
    // Attaches once (a second call does nothing). The sprite is watched for its whole life.
    static void attach(ui_kit::PictureNode* sprite);
    // Attaches every picture node under `root` (the forest scenery and its children).
    static void attach_tree(QWidget* root);
    static bool is_attached(const ui_kit::PictureNode* sprite);
    // Looks at the sprite's visibility now (the watch does this on every show and hide).
    static void check(ui_kit::PictureNode* sprite);
    // How many pictures have been loaded again, for tests.
    static int reloads();
};

}  // namespace ui_kit
