#pragma once

#include <QImage>
#include <QString>
#include <memory>

#include "cosmetics/theme_catalog.h"

namespace world {

// A packaged picture read on a worker from set-up on, so the program's first frame does not
// wait for pictures only a match needs; the first use takes it (waiting for the read if it
// is still going) through the theme catalog's shared textures.
class PendingTexture {
public:
    void start(const QString& path)
    {
        _path = path;
        _image.reset();
        _taken = false;
        cosmetics::ThemeCatalog::preload(path);
    }
    // The picture; none when it is not packaged or not readable.
    const QImage* get() const
    {
        if (!_taken) {
            _taken = true;
            _image = cosmetics::ThemeCatalog::texture(_path);
        }
        return _image && !_image->isNull() ? _image.get() : nullptr;
    }

private:
    QString _path;
    mutable bool _taken = true;
    mutable std::shared_ptr<const QImage> _image;
};

}  // namespace world
