/*
 * Builds the payment text as nested id, length and value fields, checks the closing CRC of such a
 * text, and draws a text as a QR picture. text() joins the fields, ends them with the id and
 * length of the CRC field and runs crc16 over all of that; crc_ok repeats the sum on a finished
 * code. qr_png does not depend on the struct: libqrencode lays out the modules, and MonoImage
 * paints them and writes the PNG.
 */
#include "standin/pix_code.h"

#include <qrencode.h>

#include <memory>

#include "standin/png_writer.h"

namespace standin {

namespace {

// One field: id, length in two digits, value. Values are plain ASCII here.
QString field(const char* id, const QString& value)
{
    // The value "12" under id "01" becomes "010212". A nested field is passed as a value, so its
    // own id and length count in the outer length.
    return QLatin1StringView(id) + QStringLiteral("%1").arg(value.size(), 2, 10, QLatin1Char('0')) +
           value;
}

// Upper-case ASCII letters, digits and blanks only: the banks' apps show these as they are.
QString plain(const QString& s, int max)
{
    QString out;
    // Form D splits an accented letter into base letter and mark, and the mark then falls to the
    // ASCII test: "São" ends as "SAO".
    for (QChar c : s.normalized(QString::NormalizationForm_D)) {
        if (c.unicode() >= 0x80) continue;
        if (c.isLetterOrNumber() || c == u' ') out.append(c.toUpper());
    }
    return out.left(max);
}

}  // namespace

QString PixCode::text() const
{
    // Whole-number arithmetic keeps the cents exact: 1905 gives "19.05", where the padding keeps
    // the zero.
    const QString amount = QStringLiteral("%1.%2")
                               .arg(amount_cents / 100)
                               .arg(amount_cents % 100, 2, 10, QLatin1Char('0'));
    QString txid_plain;
    for (QChar c : txid)
        if (c.unicode() < 0x80 && c.isLetterOrNumber()) txid_plain.append(c);
    QString code =
        field("00", QStringLiteral("01")) +  // payload format
        field("01", QStringLiteral("12")) +  // one payment only
        field("26", field("00", QStringLiteral("br.gov.bcb.pix")) + field("01", key.left(77))) +
        field("52", QStringLiteral("0000")) + field("53", QStringLiteral("986")) +
        field("54", amount) + field("58", QStringLiteral("BR")) +
        field("59", plain(merchant_name, 25)) + field("60", plain(merchant_city, 15)) +
        field("62", field("05", txid_plain.left(25).isEmpty() ? QStringLiteral("***")
                                                              : txid_plain.left(25))) +
        QStringLiteral("6304");
    // The sum also covers the closing "6304", so its four hex digits can only be added last.
    return code +
           QStringLiteral("%1").arg(crc16(code.toLatin1()), 4, 16, QLatin1Char('0')).toUpper();
}

quint16 PixCode::crc16(const QByteArray& bytes)
{
    quint16 crc = 0xFFFF;
    for (const char b : bytes) {
        crc ^= quint16(quint8(b)) << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

bool PixCode::crc_ok(const QString& code)
{
    if (code.size() < 8 || code.at(code.size() - 8) != u'6' ||
        code.mid(code.size() - 8, 4) != u"6304")
        return false;
    bool ok = false;
    const uint given = code.right(4).toUInt(&ok, 16);
    return ok && given == crc16(code.left(code.size() - 4).toLatin1());
}

QByteArray qr_png(const QString& text, int module_px)
{
    const QByteArray bytes = text.toUtf8();
    const std::unique_ptr<QRcode, void (*)(QRcode*)> qr(
        QRcode_encodeData(int(bytes.size()),
                          reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                          QR_ECLEVEL_M),
        QRcode_free);
    if (!qr || qr->width <= 0) return {};
    constexpr int MARGIN = 4;  // modules of white around, as readers expect
    // The smallest symbol, 21 modules wide, comes to 29 with both margins, or 116 pixels a side at
    // 4 pixels a module.
    const int modules = qr->width + 2 * MARGIN;
    const int side = modules * std::max(1, module_px);
    MonoImage image(side, side);
    for (int y = 0; y < qr->width; ++y)
        for (int x = 0; x < qr->width; ++x)
            if (qr->data[y * qr->width + x] & 1)
                image.fill_black((x + MARGIN) * module_px, (y + MARGIN) * module_px, module_px,
                                 module_px);
    return image.png();
}

}  // namespace standin
