#pragma once

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QRectF>
#include <QString>
#include <optional>

#include "ui_kit/kept_drawing.h"

namespace ui_kit {

// The small square or pill button of the heads-up controls (desk tools, home button, the
// hub's top row, the crowns chip): an icon drawn from lines by a glyph id, an optional caption,
// key hint box ("ESC"), red count badge and sub text under a raised icon. Three looks: the
// navy pill with a gold border (standard), a caller's picture as a stretched frame (framed),
// and transparent over painted art. The tooltip is the button's ordinary tooltip text.
class HudButton : public QPushButton {
    Q_OBJECT

public:
    static constexpr QRgb GOLD = 0xfff4ce7f;
    static constexpr QRgb GOLD_DIM = 0xffb99555;
    static constexpr QRgb INK = 0xff10141e;
    static constexpr QRgb GLYPH_IDLE = 0xffe9cf8f;
    static constexpr QRgb GLYPH_DISABLED = 0xff7d8479;
    static constexpr QRgb CROSS_RED = 0xffe07a5f;
    static constexpr QRgb BADGE_FILL = 0xffd83a2e;
    static constexpr QRgb BADGE_BORDER = 0xffffe7a8;
    static constexpr int CAPTION_SIZE = 18;
    static constexpr int HINT_FONT_SIZE = 12;
    static constexpr int HINT_BOX_H = 22;
    static constexpr int HINT_RIGHT = 12;

    explicit HudButton(QWidget* parent = nullptr);
    ~HudButton() override;

    // A new button with that glyph, caption and hint; icon-only when the caption is empty.
    static HudButton* make(const QString& glyph_id, const QString& caption = {},
                           const QString& key_hint = {}, QWidget* parent = nullptr);

    // The framed look: `tex` stretched with `margin` pixels kept on every side, tinted by
    // state. No corner gems.
    void set_frame(const QImage& tex, double margin = 14.0);
    // true: transparent over painted art; false: back to the standard look.
    void set_over_art(bool on);
    // Recomputes the text margins (after changing icon_only, icon_box or hint).
    void update_margins();

    QString glyph;
    QString hint() const { return _hint; }
    void set_hint(const QString& hint);
    bool icon_only = false;
    double icon_box = 54.0;
    // The caption's size as a share of CAPTION_SIZE; a button drawn smaller than its design
    // (the wide home's groups) shrinks it with the icon box so the caption still fits.
    double caption_scale = 1.0;
    QString sub_text;
    std::optional<QFont> sub_font;
    int sub_size = 14;
    bool framed = false;
    // The caption is aligned left; the phone home button centres it.
    Qt::Alignment caption_align = Qt::AlignLeft;
    // A caption too long for a button scaled down shrinks to fit in place of being cut short.
    bool caption_shrinks = false;

    int badge() const { return _badge; }
    void set_badge(int count);

    enum class Look { Standard, Framed, OverArt };
    Look look() const { return _look; }

    // Text margins in use (left, right), as `_margins` computes them.
    int margin_left() const { return _margin_left; }
    int margin_right() const { return _margin_right; }

    // Width of a hint in the default font at size 12, plus 12.
    static int hint_width(const QString& hint);
    // "99+" from 100 on; empty for 0 or less.
    static QString badge_text(int count);
    // Badge pill for a button of that size and count text, in button coordinates.
    static QRectF badge_rect(const QSizeF& size, const QString& text);
    // Icon centre and radius for the current fields.
    QPointF icon_centre() const;
    double icon_radius() const;
    double line_width() const;
    // Whether the button draws as lit (pointer over it, held down or toggled on).
    bool lit() const;
    QColor glyph_colour() const;

    // The widget that draws the badge beside the button inside its parent, so that the pill
    // can overhang the corner (a widget cannot draw outside itself); null without a parent,
    // when the button draws a clipped badge itself.
    QWidget* badge_widget() const { return _badge_widget; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void _style();
    void _paint_background(QPainter& p);
    void _paint_caption(QPainter& p);
    void _paint_gems(QPainter& p);
    void _paint_glyph(QPainter& p);
    void _paint_sub_text(QPainter& p);
    void _paint_badge(QPainter& p);
    void _sync_badge();

    friend class HudBadge;
    void _paint_hint(QPainter& p);
    void _paint_all(QPainter& p);
    QString _look_key() const;

    Look _look = Look::Standard;
    QString _hint;
    int _badge = 0;
    QImage _frame;
    QImage _frame_hover;
    QImage _frame_pressed;
    QImage _frame_disabled;
    double _frame_margin = 14.0;
    bool _hovered = false;
    int _margin_left = 0;
    int _margin_right = 16;
    QPointer<QWidget> _badge_widget;
    KeptDrawing _kept;
};

}  // namespace ui_kit
