#pragma once

#include <QColor>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "monetization/premium_art.h"

namespace monetization {

// A small badge with pointed ends carrying a short caption in one of five tones: "new",
// "info", "ok", "soon" and "test" (also any other value). The caption is drawn as plain text.
// Under the kit's stamp cap it wraps, at its " · " separators when it has them, else at
// blanks. Its size is what it measured; pointer input passes through.
class Stamp : public QWidget {
    Q_OBJECT
public:
    // The kit's cap, named here too for the screens that size stamps.
    inline static int& stamp_cap = PremiumArt::stamp_cap;

    explicit Stamp(const QString& text = QString(), const QString& tone = QStringLiteral("test"),
                   int font_size = 14, QWidget* parent = nullptr);

    QString text;
    QString tone;
    int font_size;
    // The caption broken into lines by the last measuring.
    QStringList lines;

    void set_text(const QString& caption);
    // Breaks the caption into lines and fixes the stamp's size; call after setting `text` or
    // `font_size` directly.
    void _measure();

    struct Colours {
        QColor fill, text, rim;
    };
    static Colours colours(const QString& tone);
    // The badge outline with pointed ends over `r`.
    static QPolygonF badge(const QRectF& r, double notch);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace monetization
