#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace standin {

// The PIX copy-and-paste code in the EMV layout the banks' apps read ("BR Code"): fields of
// two-digit id, two-digit length and value, closed by a CRC16 over everything before it.
struct PixCode {
    QString key;            // the receiver's PIX key
    QString merchant_name;  // at most 25 characters
    QString merchant_city;  // at most 15 characters
    QString txid;           // letters and digits, at most 25
    qint64 amount_cents = 0;

    QString text() const;

    // CRC-16/CCITT-FALSE (polynomial 0x1021, start 0xFFFF), as the code's field 63 holds it.
    static quint16 crc16(const QByteArray& bytes);
    // True when the text ends in a field 63 whose CRC matches what comes before.
    static bool crc_ok(const QString& code);
};

// The code as a QR image, a PNG of black squares on white with a quiet margin; empty when the
// text cannot be encoded.
QByteArray qr_png(const QString& text, int module_px = 4);

}  // namespace standin
