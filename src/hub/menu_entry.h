#pragma once

#include <QColor>
#include <QPainter>
#include <QImage>
#include <QPushButton>
#include <QVector3D>
#include <functional>

namespace hub {

// A row button of the home: a title and a subtitle (kept as the metadata `title` and
// `subtitle`, which the phone homes and `title_of` read), focus by keyboard, a pointing hand.
// Its press runs the action and then the "ui" cue (`after_press`).
//
// Over the painted desk menu it is a hotspot (`set_art`): it draws nothing at rest and shows
// its glow, a lit cut of the artwork under it, while the pointer is over it or it has focus:
// the glow stays on a focused entry after the pointer leaves, and goes out when focus moves
// elsewhere even under the pointer. Off the art it draws its atlas picture, tinted (brighter
// when highlighted, darker pressed, grey disabled), with its two text lines.
class MenuEntry : public QPushButton {
    Q_OBJECT

public:
    MenuEntry(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;
    void set_subtitle_text(const QString& text) { _shown_subtitle = text; update(); }
    QString shown_subtitle() const { return _shown_subtitle; }

    void set_action(std::function<void()> action) { _action = std::move(action); }
    void set_after_press(std::function<void()> after) { _after = std::move(after); }

    // Hotspot over the painted entry: `slice` is the artwork under it, lit for the glow.
    void set_art(const QImage& slice);
    bool art_mode() const { return _art; }
    bool glow_visible() const { return _glow_on; }
    void set_picture(const QImage& picture) { _picture = picture; update(); }

    // The tint of the picture: 1.0 plain, the factors of `_highlight` otherwise.
    QVector3D tint() const;
    void highlight(bool active);

    // A lit version of a piece of artwork: warmer, brighter, with a gold rim.
    static QImage lit(const QImage& slice);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _pressed();
    void _set_glow(bool on);

    std::function<void()> _action;
    std::function<void()> _after;
    QString _shown_subtitle;
    // Over the art: the shown subtitle in place of the painted one, when they differ.
    void _paint_art_subtitle(QPainter& p);
    QImage _band;
    QPoint _band_at;
    QString _band_key;
    QImage _slice;
    QImage _glow;
    QImage _picture;
    bool _art = false;
    bool _glow_on = false;
    bool _hover = false;
    bool _held = false;
    bool _active = false;
};

}  // namespace hub
