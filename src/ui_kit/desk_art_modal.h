#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>
#include <functional>

class QPushButton;
class QVariantAnimation;
class QGraphicsOpacityEffect;

namespace platform {
class FrameClock;
}
namespace ui_kit {
class OutlineLabel;
class PictureNode;
}

namespace ui_kit {

// A modal built on one painted artwork: the picture with texts, pictures, hotspot buttons
// and a PL bar laid over it at positions in the artwork's own units, all scaled together to
// the screen. It covers its parent, takes every pointer event while shown, and lays itself
// out again whenever the parent's size changes. Escape presses its exit hotspot.
class DeskArtModal : public QWidget {
    Q_OBJECT

public:
    static inline const QColor CREAM{0xf4, 0xea, 0xd2};
    static inline const QColor GOLD{0xf7, 0xd2, 0x7a};
    static inline const QColor MUTED{0xc3, 0xc9, 0xbb};
    static inline const QColor RED{0xff, 0x9a, 0x82};
    static inline const QColor EMERALD{0x8f, 0xe6, 0xa6};
    static inline const QColor DIM = QColor::fromRgbF(0.029f, 0.038f, 0.057f, 0.8f);
    enum class Font { Title, Body, Medium };
    static QFont font(Font which, int px);

    static constexpr double WIDTH_SHARE = 0.94;
    static constexpr double NARROW_WIDTH = 700;
    static constexpr double FADE_IN = 0.18;
    static constexpr double BAR_TIME = 0.9;
    static constexpr int MIN_TEXT_PX = 8;
    // Escape presses the first of these that is visible and enabled.
    static inline const QStringList ESC_BUTTONS{"DeskContinue", "DeskBack", "DeskBotHome",
                                                "DeskSettingsClose", "DeskClose"};

    explicit DeskArtModal(QWidget* parent = nullptr);

    // Frames for the PL bar (null: the bar only moves by `advance`).
    void bind_clock(platform::FrameClock* clock);

    void begin(const QImage& artwork, QSizeF ref_size, const QString& kind, bool with_dim = false);
    void clear();

    ui_kit::OutlineLabel* label(const QString& text, const QRectF& rect, double size,
                                const QColor& colour = CREAM, Font font = Font::Body,
                                Qt::Alignment align = Qt::AlignCenter, bool wrap = false);
    ui_kit::PictureNode* image(const QImage& texture, const QRectF& rect, bool circle = false,
                               double zoom = 1.0);
    QPushButton* button(const QRectF& rect, std::function<void()> action, const QString& id,
                        double radius = 18);
    QWidget* add_item(QWidget* control, const QRectF& rect);
    QWidget* bar(const QRectF& rect, double from, double to);
    double bar_value() const;

    void show_modal();
    void close();
    bool is_open() const;
    bool esc_open() const;
    void esc_close();

    double scale_k() const;
    QRectF art_rect() const;
    void advance(double dt);
    // Lays every item out for the current size.
    void relayout();

    QSizeF ref{1254, 1254};
    QString kind;
    double frac = 0.9;
    double below = 0;
    double side_trim = 0;
    // The fade-in's progress 0..1 (1 when shown without animation).
    double opacity() const { return _opacity; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Item {
        QPointer<QWidget> control;
        QRectF rect;
        double size = 0;  // text size in artwork units; 0 for other controls
        double radius = 0;
    };
    void _place(const Item& item, double k, QPointF origin);
    void _set_opacity(double value);

    QImage _artwork;
    bool _dim = false;
    QList<Item> _items;
    QPointer<QWidget> _bar;
    QRectF _bar_rect;
    double _bar_from = 0;
    double _bar_to = 0;
    double _bar_t = 1;
    bool _has_bar = false;
    double _opacity = 1;
    QGraphicsOpacityEffect* _effect = nullptr;
    QVariantAnimation* _fade = nullptr;
    platform::FrameClock* _clock = nullptr;
};

}  // namespace ui_kit
