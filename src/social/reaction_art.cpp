/*
 * Draws two small chat widgets and animates one of them. The banner paints a plate, a medal and a
 * phrase from its height alone, and the `banner` function lays the emote icon over the painted
 * medal as a child. The bubble measures its text once, when built, and its painting reuses those
 * measures. `play_bubble` then fades a bubble in and out and deletes it, taking the length of the
 * stay from a property the bubble set on itself.
 */
#include "social/reaction_art.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "emote/emote_fx.h"
#include "platform/fonts.h"

namespace social::reaction_art {

namespace {

// Every coordinate is a design unit times `u`, so the picture follows the current height: at 104
// pixels high `u` is 0.5 and the medal's radius of 69 becomes 34.5.
class Banner : public QWidget {
public:
    Banner(const QString& phrase, QWidget* parent) : QWidget(parent), _phrase(phrase.toUpper())
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const double u = height() / 208.0;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath plate;
        plate.addRoundedRect(QRectF(70 * u, 50 * u, 560 * u, 128 * u), 26 * u, 26 * u);
        QLinearGradient wood(0, 50 * u, 0, 178 * u);
        wood.setColorAt(0, QColor(0x4a, 0x2e, 0x16, 235));
        wood.setColorAt(1, QColor(0x24, 0x14, 0x08, 235));
        p.fillPath(plate, wood);
        p.setPen(QPen(QColor(0xc9, 0x9a, 0x45), std::max(1.5, 4 * u)));
        p.drawPath(plate);
        const QPointF c(129 * u, 119 * u);
        QRadialGradient medal(c, 69 * u);
        medal.setColorAt(0, QColor(0x3a, 0x2a, 0x52));
        medal.setColorAt(1, QColor(0x16, 0x10, 0x24));
        p.setBrush(medal);
        p.setPen(QPen(QColor(0xe2, 0xb6, 0x5c), std::max(2.0, 6 * u)));
        p.drawEllipse(c, 69 * u, 69 * u);
        // The phrase: the largest size that fits the plate, outlined.
        const int o = std::max(1, int(std::lround(4 * u)));
        // The room runs from 224 to 568 across and 64 to 164 down, so its centre is (396, 114),
        // the point the phrase is centred on below. The outline's width is kept free at both ends.
        const QRectF room(224 * u + o, 64 * u, 344 * u - 2 * o, 100 * u);
        int px = std::max(6, int(62 * u));
        QFont f = platform::Fonts::title_font(px);
        for (; px > 6; --px) {
            f.setPixelSize(px);
            const QFontMetricsF fm(f);
            if (fm.horizontalAdvance(_phrase) <= room.width() && fm.height() <= room.height()) break;
        }
        // When no size above 6 fits, the loop ends with `px` at 6 but the font still at 7, so the
        // size is set again. At 6 the phrase is drawn whether it fits or not.
        f.setPixelSize(px);
        const QFontMetricsF fm(f);
        const QPointF at(std::round(396 * u - fm.horizontalAdvance(_phrase) / 2),
                         std::round(114 * u - fm.height() / 2 + fm.ascent()));
        QPainterPath text;
        text.addText(at, f, _phrase);
        // The stroke is centred on the glyph edges, so `o` of its `2 * o` pixels fall outside; the
        // fill drawn last covers the inner half.
        p.setPen(QPen(QColor(20, 10, 0, 230), 2 * o, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(text);
        p.fillPath(text, QColor(0xf6, 0xd2, 0x7a));
    }

private:
    QString _phrase;
};

class Bubble : public QWidget {
public:
    Bubble(const QString& name, const QString& text, double max_width, bool mine, QWidget* parent)
        : QWidget(parent), _mine(mine)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        _name = mine ? QStringLiteral("VOCÊ") : name.toUpper().left(24);
        _text = text.left(200);
        // `play_bubble` receives a plain QWidget and reads the text's length from this property.
        setProperty("chars", int(_text.size()));
        _name_font = platform::Fonts::title_font(12);
        _text_font = platform::Fonts::body_font(16, QFont::Bold);
        const QFontMetricsF tm(_text_font);
        const QFontMetricsF nm(_name_font);
        double w = std::min(max_width, tm.horizontalAdvance(_text) + 4);
        // The name may push the bubble past `max_width`: with a limit of 200, a text 300 wide
        // gives 200, but a name 226 wide raises it to 230.
        w = std::max(w, nm.horizontalAdvance(_name) + 4);
        _text_w = w;
        const QRectF wrapped = tm.boundingRect(QRectF(0, 0, w, 1e6),
                                               Qt::TextWordWrap | Qt::TextWrapAnywhere, _text);
        // The text gets four lines at most and one at least, so an empty text still leaves a
        // line's room. `paintEvent` clips whatever runs past this height.
        _text_h = std::min(wrapped.height(), tm.lineSpacing() * 4);
        _text_h = std::max(_text_h, tm.height()) + 2;
        // These margins match the painting: 10 on each side, 6 above the name and 8 below the
        // text.
        resize(int(std::ceil(w + 20)), int(std::ceil(nm.height() + _text_h + 14)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setBrush(_mine ? QColor::fromRgbF(0.12, 0.09, 0.04, 0.95)
                         : QColor::fromRgbF(0.05, 0.09, 0.2, 0.95));
        p.setPen(QPen(QColor(0xc9, 0x9a, 0x45), 2));
        p.drawRoundedRect(box, 10, 10);
        p.setFont(_name_font);
        p.setPen(QColor(0xf4, 0xce, 0x7f));
        const QFontMetricsF nm(_name_font);
        p.drawText(QRectF(10, 6, _text_w, nm.height()), Qt::AlignLeft | Qt::AlignTop, _name);
        p.setFont(_text_font);
        p.setPen(QColor(0xf3, 0xed, 0xe0));
        p.setClipRect(QRectF(10, 6 + nm.height(), _text_w, _text_h));
        p.drawText(QRectF(10, 6 + nm.height(), _text_w, _text_h),
                   Qt::TextWordWrap | Qt::TextWrapAnywhere, _text);
    }

private:
    bool _mine = false;
    QString _name;
    QString _text;
    QFont _name_font;
    QFont _text_font;
    double _text_w = 0;
    double _text_h = 0;
};

}  // namespace

QWidget* banner(const QString& phrase, const QString& emote_id, double height, QWidget* parent)
{
    auto* b = new Banner(phrase, parent);
    const double u = height / 208.0;
    b->resize(int(std::lround(640 * u)), int(std::lround(height)));
    if (!emote_id.isEmpty()) {
        // At full size this is 1.62 * 69 = 111.78, rounded to 112. The centre (129, 119) and the
        // radius 69 repeat the medal in `Banner::paintEvent` and must change with it.
        const int side = int(std::lround(1.62 * 69 * u));
        emote::EmoteFx* icon = emote::EmoteFx::make(emote_id, side, b);
        icon->move(int(std::lround(129 * u - side / 2.0)), int(std::lround(119 * u - side / 2.0)));
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return b;
}

QWidget* bubble(const QString& name, const QString& text, double max_width, bool mine,
                QWidget* parent)
{
    return new Bubble(name, text, max_width, mine, parent);
}

void play_bubble(QWidget* bubble)
{
    auto* fade = new QGraphicsOpacityEffect(bubble);
    fade->setOpacity(0.0);
    bubble->setGraphicsEffect(fade);
    auto* seq = new QSequentialAnimationGroup(bubble);
    // Neither fade has a start value, so each begins from the opacity it finds: 0 here, as set
    // above, and 1 after the pause.
    auto* in = new QPropertyAnimation(fade, "opacity", seq);
    in->setDuration(150);
    in->setEndValue(1.0);
    seq->addAnimation(in);
    // Seconds, held between 3 and 7: 20 characters stay 2.5 + 1.2 = 3.7, while 75 or more reach
    // the limit of 7.
    const double stay = std::clamp(2.5 + 0.06 * bubble->property("chars").toDouble(), 3.0, 7.0);
    seq->addPause(int(stay * 1000));
    auto* out = new QPropertyAnimation(fade, "opacity", seq);
    out->setDuration(400);
    out->setEndValue(0.0);
    seq->addAnimation(out);
    // The effect and the animations belong to the bubble and go with it. A caller that keeps the
    // pointer must allow for the bubble vanishing.
    QObject::connect(seq, &QAbstractAnimation::finished, bubble, &QObject::deleteLater);
    seq->start();
}

}  // namespace social::reaction_art
