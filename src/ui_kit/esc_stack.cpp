#include "ui_kit/esc_stack.h"

#include <QWidget>
#include <utility>

#include "platform/canvas_layer.h"

namespace ui_kit {

namespace {

// The member's hooks, parented to the member so that they die with it.
class EscEntry : public QObject {
public:
    EscEntry(QObject* node, EscHooks hooks) : QObject(node), hooks(std::move(hooks))
    {
        setObjectName(EscStack::GROUP);
    }
    EscHooks hooks;
};

const EscEntry* entry_of(const QObject* node)
{
    if (!node) return nullptr;
    for (const QObject* child : node->children())
        if (auto* entry = dynamic_cast<const EscEntry*>(child)) return entry;
    return nullptr;
}

// Visible in the tree: the widget and every ancestor below its window are shown. The window
// itself is the tree's root and does not count, so an unshown test window still has a tree.
bool visible_in_tree(const QWidget* widget)
{
    if (widget->isWindow()) return !widget->isHidden();
    return widget->isVisibleTo(widget->window());
}

struct Rank {
    bool awaits = false;
    int layer = EscStack::NO_LAYER;
};

// Later in depth-first order wins between equals, hence >=.
bool outranks_or_ties(const Rank& a, const Rank& b)
{
    if (a.awaits != b.awaits) return a.awaits;
    return a.layer >= b.layer;
}

void walk(QObject* node, QObject*& best, Rank& best_rank)
{
    if (const EscEntry* entry = entry_of(node); entry && EscStack::is_open(node)) {
        const Rank rank{entry->hooks.awaits_answer, EscStack::layer_of(node)};
        if (!best || outranks_or_ties(rank, best_rank)) {
            best = node;
            best_rank = rank;
        }
    }
    for (QObject* child : node->children()) walk(child, best, best_rank);
}

}  // namespace

void EscStack::register_member(QObject* node, EscHooks hooks)
{
    if (!node || is_member(node)) return;
    new EscEntry(node, std::move(hooks));
}

bool EscStack::is_member(const QObject* node)
{
    return entry_of(node) != nullptr;
}

bool EscStack::is_open(const QObject* node)
{
    const EscEntry* entry = entry_of(node);
    if (!entry) return false;
    const EscHooks& hooks = entry->hooks;
    if (hooks.esc_open) return hooks.esc_open();
    const auto* widget = node->isWidgetType() ? static_cast<const QWidget*>(node) : nullptr;
    if (widget && !visible_in_tree(widget)) return false;
    if (hooks.is_open) return hooks.is_open();
    // A canvas layer is a widget here, so its own flag is the visibility test above.
    return widget != nullptr;
}

int EscStack::layer_of(const QObject* node)
{
    if (const EscEntry* entry = entry_of(node); entry && entry->hooks.esc_layer)
        return entry->hooks.esc_layer();
    for (const QObject* at = node; at; at = at->parent())
        if (auto* layer = qobject_cast<const platform::CanvasLayer*>(at)) return layer->layer();
    return 0;
}

QObject* EscStack::top(QObject* tree)
{
    if (!tree) return nullptr;
    QObject* best = nullptr;
    Rank best_rank;
    walk(tree, best, best_rank);
    return best;
}

void EscStack::close(QObject* node)
{
    // Copies, because closing may free the member and its hooks with it.
    const EscEntry* entry = entry_of(node);
    if (entry && entry->hooks.esc_close) {
        const auto esc_close = entry->hooks.esc_close;
        esc_close();
    } else if (entry && entry->hooks.close) {
        const auto close = entry->hooks.close;
        close();
    } else if (node && node->isWidgetType()) {
        static_cast<QWidget*>(node)->hide();
    }
}

bool EscStack::handle(QObject* tree)
{
    QObject* member = top(tree);
    if (!member) return false;
    close(member);
    return true;
}

}  // namespace ui_kit
