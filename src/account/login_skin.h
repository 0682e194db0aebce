#pragma once

#include <QAbstractButton>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "ui_kit/nine_slice.h"

class QLineEdit;

namespace account {

// The textured widget set of the login and account overlay. Every widget here is laid out in
// the panel's reference units and drawn at one scale (`set_ref_scale`): its rectangle in
// pixels is its reference rectangle times the scale, and it paints in reference units. Plates
// are packaged pictures stretched as nine-patches. On the overlay's login page the plates are
// painted into the page art and the widgets are `baked`: they draw only their live parts.
//
// The buttons and links never take keyboard focus and show the pointing hand; only the text
// input inside a field takes focus.

// The shared plate styles and text painters.
class LoginSkinRef {
public:
    LoginSkinRef() = delete;

    inline static constexpr char FIELD_ART[] = "account/art/field.png";
    inline static constexpr char BUTTON_ART[] = "account/art/button_primary.png";
    inline static constexpr char GOOGLE_ART[] = "account/art/button_google.png";
    inline static constexpr char ROW_ART[] = "account/art/link_row.png";
    inline static constexpr char DIVIDER_ART[] = "account/art/divider.png";

    static inline const QColor GOLD{0xf3, 0xd5, 0x8c};
    static inline const QColor CREAM{0xf2, 0xe6, 0xc6};
    static inline const QColor PLACEHOLDER{0xb9, 0xad, 0x8e};

    // Made on first use and kept for the run; empty styles when the pictures are missing.
    static const ui_kit::NineSlice& nine_field();
    static const ui_kit::NineSlice& nine_button();
    static const ui_kit::NineSlice& nine_google();
    static const ui_kit::NineSlice& nine_row();
    static ui_kit::NineSlice nine(const QImage& image, int margin_x, int margin_y);
    static const QImage& divider_image();

    // Four passes at one place: shadow, dark-brown outline, gold text (lighter when lit) and a
    // faint highlight one unit higher. `position` is the left end of the baseline.
    static void gold_text(QPainter& canvas, const QFont& font, QPointF position,
                          const QString& text, double size, bool lit);
    // A head over shoulders, for the "person" link icon.
    static void person_icon(QPainter& canvas, const QRectF& rect, const QColor& colour);
    // Draws an icon kind of the art kit, or "person".
    static void any_icon(QPainter& canvas, const QString& kind, const QRectF& rect,
                         const QColor& colour);
    // The largest size from `start` down to `floor` at which `text` fits `room` (the floor
    // when none does).
    static int fit_size(const QString& text, bool bold, int start, int floor, double room);
};

// A single-line text field on the field plate, with a line icon and, on secret fields, the
// show-password button.
class Field : public QWidget {
    Q_OBJECT

public:
    inline static constexpr QSizeF MINIMUM{738.0, 120.0};

    explicit Field(QWidget* parent = nullptr);

    // Builds the field; set `big` and `baked` first, then configure `line`.
    void setup(const QString& kind, bool secret);

    QLineEdit* line = nullptr;
    QAbstractButton* eye = nullptr;
    QString icon_kind;
    bool secret = false;
    bool big = false;
    bool baked = false;

    void set_ref_scale(double k);
    double ref_scale() const { return _k; }
    // Shows or hides the typed text of a secret field (the eye button's press).
    void toggle_hidden();
    bool text_hidden() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _place();
    double _k = 1.0;
};

// Repaints a button's caption clipped to the upper part of its letters: two of these over the
// engraved caption give it a three-step gold gradient. Ignores the pointer.
class TextBand : public QWidget {
    Q_OBJECT

public:
    explicit TextBand(QWidget* parent = nullptr);

    // Everything in the owner's pixels; repaints only when something changed.
    void set_band(const QFont& font, QPointF baseline, const QString& text, const QColor& colour,
                  double clip_bottom);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont _font;
    QPointF _baseline;
    QString _text;
    QColor _colour;
    double _clip_bottom = 0.0;
};

// A plate button: primary plate or Google plate, a caption that shrinks to fit, optional
// icon, glow, veil and engraved caption. A baked button draws only its glow and its hover and
// press feedback; its text still names it.
class SkinButton : public QPushButton {
    Q_OBJECT

public:
    inline static constexpr int FLOOR = 14;
    inline static constexpr double ICON_GAP = 22.0;

    explicit SkinButton(const QString& text = QString(), QWidget* parent = nullptr);

    bool primary = true;
    bool baked = false;
    QString icon_kind;
    int font_size = 64;
    double side = 260.0;
    bool glow = false;
    bool entrar_style = false;
    bool veil = false;

    // The plate picture drawn: the primary or Google plate, or none when baked.
    QImage plate_texture() const;

    void set_ref_scale(double k);
    double ref_scale() const { return _k; }
    // The caption size after fitting, in reference units.
    int caption_size() const;
    // Seconds the button has glowed; a glowing button repaints every frame.
    void tick(double delta);
    double glow_time() const { return _glow_t; }
    double glow_opacity() const;
    bool pressed_look() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QSizeF _ref_size() const;
    void _paint_glow(QPainter& p, const QRectF& r) const;
    void _paint_plate(QPainter& p, const QRectF& r) const;
    void _paint_caption(QPainter& p, const QRectF& r);
    void _paint_state(QPainter& p, const QRectF& r) const;

    double _k = 1.0;
    double _glow_t = 0.0;
    TextBand* _band_mid = nullptr;
    TextBand* _band_top = nullptr;
};

// A link: a row on the row plate with an icon, or the small centred style of the phone login.
class SkinLink : public QPushButton {
    Q_OBJECT

public:
    inline static constexpr QSizeF MINIMUM{550.0, 72.0};
    inline static constexpr int ROW_FLOOR = 16;
    inline static constexpr int SMALL_FLOOR = 14;

    explicit SkinLink(const QString& text = QString(), QWidget* parent = nullptr);

    QString icon_kind;
    bool baked = false;
    bool small = false;
    bool halo = false;
    int fixed_fs = 0;

    void set_ref_scale(double k);
    double ref_scale() const { return _k; }
    // The text size after fitting, in reference units.
    int text_size() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    double _k = 1.0;
};

// The ornamental divider, drawn whole at its own size (shrunk to a narrower widget, never
// grown). Ignores the pointer.
class Divider : public QWidget {
    Q_OBJECT

public:
    inline static constexpr QSizeF MINIMUM{678.0, 42.0};

    explicit Divider(QWidget* parent = nullptr);
    void set_ref_scale(double k);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double _k = 1.0;
};

}  // namespace account
