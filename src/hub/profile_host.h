#pragma once

#include <QImage>
#include <QString>

#include "hub/home_host.h"

namespace hub {

// The home as the profile screens and the crown store see it: the look's operations with the
// note that says how they went, the avatar the player inspects, the own photo and the local
// name.
class ProfileHost : public HomeHost {
public:
    ~ProfileHost() override = default;

    virtual void choose_avatar(const QString& id) = 0;
    virtual bool apply_avatar(const QString& id) = 0;
    virtual bool apply_badge(const QString& id) = 0;
    virtual bool apply_frame(const QString& id) = 0;
    // The avatar card looked at on the profile pages; empty for the one worn.
    virtual QString inspected_avatar() const = 0;
    virtual void set_inspected_avatar(const QString& id) = 0;

    // The own photo, null without one, and the note of its last change.
    virtual QImage custom_avatar() const = 0;
    virtual void pick_photo() = 0;
    virtual void request_remove_photo() = 0;
    virtual QString photo_note() const = 0;
    virtual bool photo_note_is_error() const = 0;

    // The name kept on this device (shown while signed out).
    virtual QString local_name() const = 0;
    virtual void set_local_name(const QString& name) = 0;
};

}  // namespace hub
