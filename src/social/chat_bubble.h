#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>

#include "ui_kit/kept_drawing.h"

namespace social {

// A short text beside a sender's portrait, node "ChatBubble": the sender's name line over the
// text (at most 4 lines) in a framed panel, brown for the player's own and blue for anyone
// else's. Click-through. Sized to its content when made; the text is measured once and the
// whole bubble drawn once, so the fade only copies it. The widget's size includes a thin
// margin for the frame's shadow around the panel (`frame_rect`).
class ChatBubble : public QWidget {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "ChatBubble";
    inline static constexpr char OWN_NAME[] = "VOCÊ";
    static constexpr int NAME_CUT = 24;
    static constexpr int TEXT_CUT = 200;
    static constexpr int MAX_LINES = 4;
    static constexpr int NAME_PX = 12;
    static constexpr int TEXT_PX = 16;
    static constexpr double BORDER = 2;
    static constexpr double RADIUS = 10;
    static constexpr double MARGIN_X = 10;
    static constexpr double MARGIN_Y = 6;
    static constexpr double GAP = 2;  // between the name line and the text
    static constexpr double SHADOW = 4;
    // How far the frame's corners reach in from the widget's edge.
    static constexpr double EDGE = SHADOW + RADIUS + BORDER;
    static constexpr double FADE_IN_S = 0.15;
    static constexpr double FADE_OUT_S = 0.4;
    static constexpr QRgb NAME_COLOUR = 0xf4ce7f;
    static constexpr QRgb TEXT_COLOUR = 0xf3ede0;
    static constexpr QRgb BORDER_COLOUR = 0xc99a45;

    explicit ChatBubble(QWidget* parent = nullptr);
    // `max_width` bounds the text's width.
    static ChatBubble* make(const QString& name, const QString& text, double max_width, bool mine,
                            QWidget* parent = nullptr);

    // Fades in, stays, fades out and frees the bubble; the fade lives on `owner`'s tree (the
    // bubble's own when null). The caller adds the bubble to the screen first.
    void play(QObject* owner = nullptr);

    // The first `n` characters of `text` (a character is a code point, never half of one).
    static QString cut(const QString& text, int n);
    static int length(const QString& text);
    // How long a text of `chars` characters stays: 2.5 + 0.06 per character, within 3..7 s.
    static double stay_for(int chars);
    // The opacity `t` seconds into the fade of a text that stays `stay` seconds.
    static double opacity_at(double t, double stay);

    bool mine() const { return _mine; }
    QString name_line() const { return _name; }
    QString text() const { return _text; }
    // The shown lines (at most 4).
    QStringList lines() const { return _lines; }
    double stay() const { return stay_for(length(_text)); }
    double duration() const { return FADE_IN_S + stay() + FADE_OUT_S; }
    QRectF frame_rect() const;
    QColor fill() const;

    double opacity() const { return _opacity; }
    void set_opacity(double opacity);
    // The running fade, or null before play.
    QVariantAnimation* fade() const { return _fade; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _draw(QPainter& p);

    bool _mine = false;
    QString _name;
    QString _text;
    QStringList _lines;
    double _text_w = 0;
    double _name_h = 0;
    double _line_h = 0;
    double _text_h = 0;
    double _opacity = 1.0;
    QPointer<QVariantAnimation> _fade;
    ui_kit::KeptDrawing _kept;
};

}  // namespace social
