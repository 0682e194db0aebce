#pragma once

// Small pictures made in the test, in the exact byte layouts the photo road has to cope
// with: JPEGs with Exif (either byte order, after an XMP segment), cut-off files, and a
// PNG whose header claims an enormous size.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QString>

namespace photo_fixtures {

inline QByteArray encode(const QImage& img, const char* format, int quality = 92)
{
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    QImageWriter w(&b, format);
    w.setQuality(quality);
    w.write(img);
    return out;
}

// A picture whose every quarter has its own colour, so any turn or mirror shows.
inline QImage quadrants(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool right = x >= w / 2, bottom = y >= h / 2;
            img.setPixel(x, y, !right && !bottom ? qRgb(230, 20, 20)
                               : right && !bottom ? qRgb(20, 200, 30)
                               : !right            ? qRgb(20, 40, 230)
                                                   : qRgb(240, 230, 30));
        }
    return img;
}

// Camera-like noise: the hardest case for a lossy encoder.
inline QImage noise(int w, int h, quint32 seed = 7)
{
    QRandomGenerator rng(seed);
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) line[x] = 0xff000000u | (rng.generate() & 0xffffffu);
    }
    return img;
}

inline QByteArray segment(int marker, const QByteArray& payload)
{
    QByteArray out;
    const int len = int(payload.size()) + 2;
    out.append(char(0xFF)).append(char(marker)).append(char(len >> 8)).append(char(len & 255));
    return out + payload;
}

// An Exif APP1 with one IFD0 entry (or none when `orientation` is 0).
inline QByteArray exif_segment(int orientation, bool little)
{
    QByteArray t;
    const auto u16 = [&](int v) {
        if (little) t.append(char(v & 255)).append(char(v >> 8));
        else t.append(char(v >> 8)).append(char(v & 255));
    };
    const auto u32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i) {
            const int shift = little ? 8 * i : 8 * (3 - i);
            t.append(char((v >> shift) & 255));
        }
    };
    t.append(little ? "II" : "MM");
    u16(42);
    u32(8);
    if (orientation > 0) {
        u16(2);
        u16(0x010F);  // Make, before the orientation
        u16(2);
        u32(4);
        u32(0x4f4b4f4b);
        u16(0x0112);
        u16(3);
        u32(1);
        u16(orientation);
        u16(0);
    } else {
        u16(1);
        u16(0x010F);
        u16(2);
        u32(4);
        u32(0x4f4b4f4b);
    }
    u32(0);
    return segment(0xE1, QByteArray("Exif\0\0", 6) + t);
}

inline QByteArray xmp_segment()
{
    return segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>", 41));
}

// The JPEG with extra segments put right after its start-of-image marker.
inline QByteArray with_segments(const QByteArray& jpeg, const QByteArray& segments)
{
    return jpeg.left(2) + segments + jpeg.mid(2);
}

inline quint32 crc32(const QByteArray& data)
{
    quint32 c = 0xffffffffu;
    for (char ch : data) {
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

inline QByteArray png_chunk(const char* type, const QByteArray& data)
{
    QByteArray out;
    const quint32 n = quint32(data.size());
    for (int s : {24, 16, 8, 0}) out.append(char((n >> s) & 255));
    const QByteArray body = QByteArray(type, 4) + data;
    out += body;
    const quint32 crc = crc32(body);
    for (int s : {24, 16, 8, 0}) out.append(char((crc >> s) & 255));
    return out;
}

// A valid PNG header that claims w x h pixels, followed by a token of image data.
inline QByteArray png_claiming(quint32 w, quint32 h)
{
    QByteArray ihdr;
    for (quint32 v : {w, h})
        for (int s : {24, 16, 8, 0}) ihdr.append(char((v >> s) & 255));
    ihdr.append(char(8)).append(char(6)).append(char(0)).append(char(0)).append(char(0));
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + png_chunk("IHDR", ihdr) +
           png_chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) +
           png_chunk("IEND", {});
}

}  // namespace photo_fixtures
