/*
 * Frees the picture of a sprite while it is not visible and reads it from its path again when it
 * is shown. `attach` marks the sprite and gives it a watcher, which calls `check` on show and hide
 * events; `check` looks only at the present state, so repeated calls do no extra work.
 */
#include "ui_kit/sleepy_sprite.h"

#include <QEvent>
#include <QImageReader>
#include <QPointer>
#include <QWidget>

#include "platform/node_marks.h"
#include "ui_kit/picture_node.h"

namespace ui_kit {

namespace {

int& reload_count()
{
    static int count = 0;
    return count;
}

// Watches one sprite and every ancestor for show and hide: a hidden ancestor hides it too.
class SleepWatch : public QObject {
public:
    // The sprite owns its watcher, so both go away together.
    explicit SleepWatch(ui_kit::PictureNode* sprite) : QObject(sprite), _sprite(sprite)
    {
        for (QObject* o = sprite; o; o = o->parent()) o->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ShowToParent:
            case QEvent::HideToParent:
                if (_sprite) SleepySprite::check(_sprite);
                break;
            // Earlier ancestors stay watched too; their events merely cause another `check`.
            case QEvent::ParentChange:
                // A new ancestor line: watch it as well.
                if (_sprite)
                    for (QObject* o = _sprite->parent(); o; o = o->parent())
                        o->installEventFilter(this);
                break;
            default:
                break;
        }
        // The events are only observed and go on to their receivers.
        return false;
    }

private:
    QPointer<ui_kit::PictureNode> _sprite;
};

}  // namespace

void SleepySprite::attach(ui_kit::PictureNode* sprite)
{
    // The mark makes a second `attach` do nothing, so a sprite gets one watcher.
    if (!sprite || platform::has_mark(sprite, platform::MARK_SLEEPY)) return;
    platform::set_mark(sprite, platform::MARK_SLEEPY);
    new SleepWatch(sprite);
    // A sprite that is already hidden gives up its picture here, without waiting for an event.
    check(sprite);
}

void SleepySprite::attach_tree(QWidget* root)
{
    if (!root) return;
    if (auto* self = qobject_cast<ui_kit::PictureNode*>(root)) attach(self);
    for (ui_kit::PictureNode* node : root->findChildren<ui_kit::PictureNode*>()) attach(node);
}

bool SleepySprite::is_attached(const ui_kit::PictureNode* sprite)
{
    return platform::has_mark(sprite, platform::MARK_SLEEPY);
}

void SleepySprite::check(ui_kit::PictureNode* sprite)
{
    if (!sprite) return;
    const bool shown = sprite->isVisible();
    // A picture without a path could not be read back, so it is kept even while hidden.
    if (!shown && sprite->has_image() && !sprite->path().isEmpty()) {
        // Hidden: give the picture up, keep where it came from.
        platform::set_mark(sprite, platform::MARK_SLEEPY_PATH, sprite->path());
        sprite->clear_image();
        return;
    }
    if (shown && !sprite->has_image()) {
        // With no remembered path, this sprite never gave up a picture here and there is nothing
        // to load.
        const QString path = platform::mark(sprite, platform::MARK_SLEEPY_PATH).toString();
        if (path.isEmpty()) return;
        QImageReader reader(path);
        sprite->set_image_from(reader.read(), path);
        ++reload_count();
    }
}

int SleepySprite::reloads()
{
    return reload_count();
}

}  // namespace ui_kit
