#pragma once

#include <QHash>
#include <QImage>
#include <QStringList>

#include "profile/look_gallery_hub.h"

namespace look_fixtures {

// A hub with the rights and choices a test sets; counts how often the galleries ask what the
// player holds.
class FakeLookHub : public profile::LookGalleryHub {
public:
    bool founder = false;
    bool club = false;
    bool legend = false;
    QStringList owned;
    QHash<QString, QString> prefs;
    QString league = QStringLiteral("madeira");
    int highest = 0;  // the highest league reached
    mutable int asked = 0;
    QImage picture = [] {
        QImage img(64, 64, QImage::Format_ARGB32);
        img.fill(QColor(40, 160, 220));
        return img;
    }();

    player::Holdings holdings() const override
    {
        ++asked;
        return {founder, club, legend, owned, highest};
    }
    QString cosmetic_pref(const QString& kind) const override { return prefs.value(kind); }
    QImage current_picture() const override { return picture; }
    QString current_league() const override { return league; }
};

}  // namespace look_fixtures
