/*
 * Keeps a one-bit picture in packed rows and writes it out as a PNG. Pixels start white and
 * fill_black clears their bits; png() frames the rows as checksummed chunks and leaves the picture
 * as it was, so drawing may go on afterwards.
 */
#include "standin/png_writer.h"

#include <QtEndian>
#include <algorithm>
#include <array>

namespace standin {

namespace {

constexpr std::array<quint32, 256> crc_table()
{
    std::array<quint32, 256> t{};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        // The CRC takes the lowest bit first, hence the right shift and the bit-reversed
        // polynomial.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}
constexpr std::array<quint32, 256> CRC_TABLE = crc_table();

quint32 crc32(const QByteArray& bytes)
{
    quint32 c = 0xFFFFFFFFu;
    for (const char b : bytes) c = CRC_TABLE[(c ^ quint8(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

void chunk(QByteArray& out, const char* type, const QByteArray& data)
{
    // The length counts the data alone, while the CRC covers the type and the data.
    put32(out, quint32(data.size()));
    const QByteArray body = QByteArray(type, 4) + data;
    out.append(body);
    put32(out, crc32(body));
}

}  // namespace

// Members are initialised in the order the class declares them, and the last two read earlier
// ones, so that order must stay. A width of 116 takes 15 bytes a row.
MonoImage::MonoImage(int width, int height)
    : _width(std::max(1, width)),
      _height(std::max(1, height)),
      _row_bytes((_width + 7) / 8),
      _rows(QByteArray(qsizetype(_row_bytes) * _height, char(0xFF)))
{
}

void MonoImage::fill_black(int x, int y, int w, int h)
{
    // Clipping at _width leaves the spare bits at a row's end at 1. Pixel 10 of a row is mask 0x20
    // in byte 1.
    for (int yy = std::max(0, y); yy < std::min(_height, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(_width, x + w); ++xx)
            _rows[qsizetype(yy) * _row_bytes + xx / 8] &= char(~(0x80 >> (xx % 8)));
}

bool MonoImage::black(int x, int y) const
{
    // Nothing is clipped here: x and y must lie inside the picture.
    return !(quint8(_rows[qsizetype(y) * _row_bytes + x / 8]) & (0x80 >> (x % 8)));
}

QByteArray MonoImage::png() const
{
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    put32(header, quint32(_width));
    put32(header, quint32(_height));
    header.append(char(1));     // bits a pixel
    header.append(char(0));     // grey
    header.append(3, char(0));  // deflate, filters of type 0, no interlace
    chunk(out, "IHDR", header);
    QByteArray raw;
    raw.reserve((_row_bytes + 1) * _height);
    for (int y = 0; y < _height; ++y) {
        raw.append(char(0));  // no filter
        raw.append(_rows.constData() + qsizetype(y) * _row_bytes, _row_bytes);
    }
    // qCompress puts the length before the zlib stream; PNG wants the stream alone.
    chunk(out, "IDAT", qCompress(raw).mid(4));
    chunk(out, "IEND", {});
    return out;
}

}  // namespace standin
