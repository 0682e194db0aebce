#pragma once

#include <QObject>
#include <functional>

namespace ui_kit {

// What an Escape-stack member offers. Every hook is optional; an empty one is "not offered".
// Designated initialisers name them in this order: {.is_open = ..., .esc_close = ...}.
//
// - `esc_open`: whether the member counts as open; decides alone, before any visibility test.
// - `is_open`: whether it is open, asked only when it is visible in the tree.
// - `esc_layer`: the layer it counts at, instead of its nearest canvas layer.
// - `esc_close`: what Escape does to it; takes precedence over `close`.
// - `close`: closes it when it offers no `esc_close`. With neither, Escape hides it.
// - `awaits_answer`: a question waiting for an answer (the confirm box): while open it outranks
//   every member without the mark, whatever their layers, so Escape answers it first.
struct EscHooks {
    std::function<bool()> esc_open{};
    std::function<bool()> is_open{};
    std::function<int()> esc_layer{};
    std::function<void()> esc_close{};
    std::function<void()> close{};
    bool awaits_answer = false;
};

// The Escape stack every closable overlay shares: one Escape press (or the Android back
// button) closes the topmost open member. It keeps no list: membership is a small hook object
// parented to the member, so a freed member leaves with it, and `top` walks the tree it is
// given in depth-first order. All operations are static and main-loop only.
//
// The topmost member is the open one on the greatest layer (an `awaits_answer` member above
// all others); between equals the later one in depth-first order wins (a later sibling branch,
// or a descendant of the other), which for canvas layers is also the one drawn on top.
//
// A confirm box registers with `awaits_answer`, `esc_open` = not yet answered and
// `esc_close` = answer "no"; it sits on its layer 99 as well.
class EscStack {
public:
    static inline constexpr char GROUP[] = "esc_closable";
    static inline constexpr int NO_LAYER = -1000000000;

    // Adds the node unless it is already a member (the first hooks stay). The C++ keyword
    // `register` cannot be a name, hence the longer one.
    static void register_member(QObject* node, EscHooks hooks = {});
    static bool is_member(const QObject* node);

    // Whether a member counts as open (false for a non-member or null).
    static bool is_open(const QObject* node);
    // `esc_layer` if offered, else the nearest canvas layer of the node and its ancestors,
    // else 0.
    static int layer_of(const QObject* node);

    // The open member of `tree` (the tree's root, itself included) that Escape would close.
    static QObject* top(QObject* tree);
    // `esc_close`, else `close`, else hides a widget.
    static void close(QObject* node);
    // Closes `top(tree)` and answers true, or answers false when no member is open.
    static bool handle(QObject* tree);
};

}  // namespace ui_kit
