#pragma once

#include <QByteArray>
#include <QList>

namespace standin {

// A black-and-white picture written as a PNG (one bit a pixel, grey), without the GUI
// libraries the headless server does not link.
class MonoImage {
public:
    MonoImage(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }
    void fill_black(int x, int y, int w, int h);
    bool black(int x, int y) const;
    QByteArray png() const;

private:
    int _width;
    int _height;
    int _row_bytes;
    QByteArray _rows;  // each row packed, most significant bit first; 1 is white
};

}  // namespace standin
