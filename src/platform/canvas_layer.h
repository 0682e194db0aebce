#pragma once

#include <QWidget>

namespace platform {

// A full-window overlay with a layer number. It always covers its parent (it follows the
// parent's resizes), and the parent's child widgets are kept stacked by layer: a higher layer
// is drawn on top, equal layers keep their creation order, and ordinary (non-layer) children
// count as layer 0.
//
// Pointer input, by `Input` mode:
// - PassEmpty (default): clicks on the layer's own empty area reach what lies below; its child
//   widgets take theirs. A layer in this mode is hit-tested (and drawn) only where its
//   visible children are, so paint its look in child widgets.
// - Block: the whole layer takes every click (a modal backdrop).
// - PassAll: the layer and everything in it let every click through (decoration only).
class CanvasLayer : public QWidget {
    Q_OBJECT

public:
    enum class Input { PassEmpty, Block, PassAll };

    CanvasLayer(int layer, QWidget* parent, Input input = Input::PassEmpty);

    int layer() const { return _layer; }
    void set_layer(int layer);

    Input input() const { return _input; }
    void set_input(Input input);

    // Stacks the child widgets of `parent` by layer (stable). Safe to call at any time.
    static void restack(QWidget* parent);

    // The layer number a child widget counts as: its own for a layer, else 0.
    static int layer_of(const QWidget* widget);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _attach_to_parent();
    void _detach_from_parent();
    void _follow_parent();
    void _update_hit_area();
    void _watch_child(QObject* child);

    int _layer = 0;
    Input _input = Input::PassEmpty;
    QWidget* _watched_parent = nullptr;
};

}  // namespace platform
