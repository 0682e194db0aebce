#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QPointer>
#include <QPolygonF>
#include <QPushButton>
#include <QSizeF>
#include <QTransform>
#include <array>
#include <utility>

namespace platform {
class FrameClock;
}

namespace monetization {

// The home's way into the premium offer: "SEJA MEMBRO", or "CLUB ATIVO" with a seal for a
// member. Drawn whole as a gold ribbon with a medallion (the plate look), or as text and a
// seal over a plate the home art already paints (`over_art`). Its moving parts are layers of
// their own, so a frame repaints only what moves. A press does nothing here; the home that
// creates it opens the premium hub.
class ClubHomeEntry : public QPushButton {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "ClubHomeEntry";
    inline static constexpr char TITLE_OFF[] = "SEJA MEMBRO";
    inline static constexpr char TITLE_ON[] = "CLUB ATIVO";

    explicit ClubHomeEntry(QWidget* parent = nullptr);

    bool active() const { return _active; }
    void set_active(bool value);
    bool compact = false;
    bool over_art = false;
    // The over-art measures below are in the art's own pixels, for an entry of `art_size`;
    // the entry scales them with itself.
    QSizeF art_size{330, 62};
    double art_tx = 79;
    double art_title_y = 31;
    int art_title_size = 23;
    double art_title_room = 196;
    bool art_sub = true;
    double art_sub_y = 50;
    QPointF art_seal{291, 30};

    // Over art: from the art's pixels to the entry's, the art fitted whole and centred.
    double art_scale() const;
    QTransform art_transform() const;
    // Over art: where the title and subtitle are drawn, outlines included, in the entry's pixels.
    QRectF caption_rect() const;

    // The Club gold at `k` (0 top .. 1 bottom), lightened 12 % when lit.
    static QColor gold_at(double k, bool lit = false);
    // A banner with a point at each end, shrunk by `inset`.
    static QPolygonF ribbon(double w, double h, double notch, double inset);
    // The left and right x of the outline at height y.
    static std::pair<double, double> span(double w, double h, double notch, double y);

    void bind_clock(platform::FrameClock* clock);
    // One frame: the clock runs only while the entry is visible.
    void advance(double dt);
    double clock() const { return _t; }
    double pulse() const;
    bool lit() const;
    bool down() const;

    // The plate look's measures.
    int border() const { return compact ? 4 : 5; }
    double medallion() const { return height() - 2 * border() - 2; }
    double notch() const { return std::min(15.0, 0.42 * height()); }
    QPointF medallion_centre() const;
    // Where spark i stands now and how bright it is (hidden below 0.35).
    QPointF spark_at(int i) const;
    double spark_brightness(int i) const;

    // Refreshes the layers and the look state.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    friend class ClubEntryLayer;
    void _build_layers();
    void _place_layers();
    void _paint_plate(QPainter& p);
    void _paint_over_art(QPainter& p);
    struct Caption {
        QPainterPath title, sub;
    };
    Caption _caption(double dy) const;
    struct LookState {
        bool active, lit, down;
        QSize size;
        bool over_art, compact;
        bool operator==(const LookState&) const = default;
    };
    LookState _look() const;
    QString _look_key() const;
    QImage _body;
    QString _body_key;

    bool _active = false;
    double _t = 0.0;
    LookState _drawn{};
    QPointer<platform::FrameClock> _clock;
    QWidget* _halo = nullptr;
    QWidget* _shine = nullptr;
    QWidget* _mid = nullptr;
    QWidget* _glow = nullptr;
    QWidget* _front = nullptr;
    std::array<QWidget*, 5> _sparks{};
    QWidget* _seal_pulse = nullptr;
    QWidget* _seal_top = nullptr;
};

}  // namespace monetization
