/*
 * Watches key presses across the application and offers those aimed at the stage's window to the
 * stage: Escape goes to its Escape handling, the fullscreen shortcut toggles fullscreen except on
 * the web, and other keys pass on.
 */
#include "stage/esc_guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "stage/stage.h"

namespace stage {

EscGuard::EscGuard(Stage* stage) : QObject(stage), _stage(stage)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    if (qApp) qApp->installEventFilter(this);
}

EscGuard::~EscGuard()
{
    if (qApp) qApp->removeEventFilter(this);
}

bool EscGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !_stage) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != _stage->window()) return false;
    // The stage's answer decides whether the press stops here or continues to the widget.
    if (key->key() == Qt::Key_Escape) return _stage->handle_escape(key->isAutoRepeat());
    if (ui_kit::FullscreenControl::is_toggle_shortcut(*key) && !_stage->is_web()) {
        _stage->toggle_fullscreen();
        return true;
    }
    return false;
}

}  // namespace stage
