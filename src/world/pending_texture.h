#pragma once

#include <QImage>
#include <QString>
#include <future>
#include <memory>

#include "cosmetics/theme_catalog.h"

namespace world {

// A packaged picture read on a worker from set-up on, so the program's first frame does not
// wait for pictures only a match needs; the first use waits for the read if it is still going.
class PendingTexture {
public:
    void start(const QString& path)
    {
        _image.reset();
        _loading = std::async(std::launch::async, [path] { return cosmetics::ThemeCatalog::texture(path); });
    }
    // The picture; none when it is not packaged or not readable.
    const QImage* get() const
    {
        if (_loading.valid()) _image = _loading.get();
        return _image && !_image->isNull() ? _image.get() : nullptr;
    }

private:
    mutable std::future<std::shared_ptr<const QImage>> _loading;
    mutable std::shared_ptr<const QImage> _image;
};

}  // namespace world
