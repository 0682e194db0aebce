#include "platform/canvas_layer.h"

#include <QChildEvent>
#include <QEvent>
#include <QRegion>
#include <algorithm>

namespace platform {

CanvasLayer::CanvasLayer(int layer, QWidget* parent, Input input)
    : QWidget(parent), _layer(layer), _input(input)
{
    _attach_to_parent();
    _update_hit_area();
}

void CanvasLayer::set_layer(int layer)
{
    if (layer == _layer) return;
    _layer = layer;
    if (parentWidget()) restack(parentWidget());
}

void CanvasLayer::set_input(Input input)
{
    _input = input;
    _update_hit_area();
}

int CanvasLayer::layer_of(const QWidget* widget)
{
    // While a layer is still being built it is only a QWidget here; its own constructor
    // restacks again once it is whole.
    const auto* layer = qobject_cast<const CanvasLayer*>(widget);
    return layer ? layer->layer() : 0;
}

void CanvasLayer::restack(QWidget* parent)
{
    if (!parent) return;
    QList<QWidget*> children;
    for (QObject* child : parent->children()) {
        if (!child->isWidgetType()) continue;
        auto* widget = static_cast<QWidget*>(child);
        if (!widget->isWindow()) children.append(widget);
    }
    // children() lists widgets bottom to top, so a stable sort keeps the order of equals.
    QList<QWidget*> sorted = children;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QWidget* a, const QWidget* b) { return layer_of(a) < layer_of(b); });
    if (sorted == children) return;
    for (QWidget* widget : sorted) widget->raise();
}

void CanvasLayer::_attach_to_parent()
{
    QWidget* parent = parentWidget();
    _watched_parent = parent;
    if (!parent) return;
    parent->installEventFilter(this);
    _follow_parent();
    restack(parent);
}

void CanvasLayer::_detach_from_parent()
{
    if (_watched_parent) _watched_parent->removeEventFilter(this);
    _watched_parent = nullptr;
}

void CanvasLayer::_follow_parent()
{
    if (_watched_parent && geometry() != _watched_parent->rect())
        setGeometry(_watched_parent->rect());
}

void CanvasLayer::_watch_child(QObject* child)
{
    if (child->isWidgetType()) child->installEventFilter(this);
}

// Input modes map onto Qt's hit testing: a widget transparent for mouse events is skipped
// with all it holds, and a masked widget is hit only inside its mask.
void CanvasLayer::_update_hit_area()
{
    if (_input != Input::PassEmpty) {
        clearMask();
        setAttribute(Qt::WA_TransparentForMouseEvents, _input == Input::PassAll);
        return;
    }
    QRegion area;
    for (QObject* child : children()) {
        if (!child->isWidgetType()) continue;
        const auto* widget = static_cast<const QWidget*>(child);
        if (!widget->isWindow() && !widget->isHidden()) area += widget->geometry();
    }
    // An empty mask would mean "no mask" (all hit), so an empty layer turns transparent.
    setAttribute(Qt::WA_TransparentForMouseEvents, area.isEmpty());
    if (area.isEmpty())
        clearMask();
    else
        setMask(area);
}

bool CanvasLayer::event(QEvent* event)
{
    switch (event->type()) {
        case QEvent::ParentAboutToChange:
            _detach_from_parent();
            break;
        case QEvent::ParentChange:
            _attach_to_parent();
            break;
        case QEvent::ChildAdded:
            _watch_child(static_cast<QChildEvent*>(event)->child());
            _update_hit_area();
            break;
        case QEvent::ChildRemoved:
            _update_hit_area();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

bool CanvasLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _watched_parent) {
        switch (event->type()) {
            case QEvent::Resize:
                _follow_parent();
                break;
            case QEvent::ChildPolished:
                restack(_watched_parent);
                break;
            case QEvent::ChildAdded:
                // The new child is not whole yet; stack it once it is.
                QMetaObject::invokeMethod(
                    this, [this] { restack(_watched_parent); }, Qt::QueuedConnection);
                break;
            default:
                break;
        }
    } else if (watched->parent() == this) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::ShowToParent:
            case QEvent::HideToParent:
                _update_hit_area();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace platform
