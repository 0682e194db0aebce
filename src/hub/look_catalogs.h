#pragma once

#include <QString>

namespace hub {

// What the avatar check of the home preferences asks the avatar catalog. The cosmetics
// catalogs implement it; until they are handed to the hub, `FreeLooks` answers that only the
// warrior has art. (Board and piece colours are checked by cosmetics::BoardColors.)

class LookCatalogs {
public:
    virtual ~LookCatalogs() = default;
    virtual bool avatar_has_art(const QString& id) const = 0;
};

class FreeLooks : public LookCatalogs {
public:
    bool avatar_has_art(const QString& id) const override { return id == u"warrior"; }
};

}  // namespace hub
