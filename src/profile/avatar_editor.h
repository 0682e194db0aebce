#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>

#include "platform/canvas_layer.h"

class QLabel;
class QPushButton;
class QSlider;
class QTouchEvent;

namespace profile {

class AvatarView;

// The photo crop editor, node "AvatarEditor": a full-screen modal in which the player fits
// a picked picture into the square profile photo under their current frame. The picture is
// dragged and zoomed (pointer, wheel, slider, pinch, trackpad magnify) and always covers the
// square; saving cuts the visible square, scales it to 512 x 512 with Lanczos and encodes it
// as WebP under the upload limit.
class AvatarEditor : public platform::CanvasLayer {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "AvatarEditor";
    static constexpr int OUT = 512;
    static constexpr int MAX_SOURCE = 2048;
    static constexpr int MIN_SOURCE = 64;
    static constexpr double ZOOM_MIN = 1.0;
    static constexpr double ZOOM_MAX = 4.0;
    static constexpr double WHEEL_STEP = 1.08;
    static constexpr int SIDE_MIN = 160;
    static constexpr int SIDE_MAX = 330;
    static constexpr double FRAME_ROOM = 1.5;

    inline static const QString MSG_UNREADABLE =
        QStringLiteral("Não foi possível ler esta imagem. Use PNG, JPG ou WebP.");
    inline static const QString MSG_TOO_SMALL =
        QStringLiteral("A imagem é pequena demais (mínimo 64x64).");
    inline static const QString STATUS_OPEN = QStringLiteral(
        "Arraste para mover · use a barra, a roda do mouse ou a pinça para aproximar");
    inline static const QString STATUS_CENTERED =
        QStringLiteral("Foto centralizada · arraste para ajustar");

    // Makes the frame widget drawn over the window: the league frame for "liga" (with its
    // league), a club frame style for any other id. Without one the editor draws a plain
    // gilded ring of its own.
    using FrameFactory =
        std::function<QWidget*(QWidget* overlay, const QString& frame_id, const QString& league)>;

    explicit AvatarEditor(QWidget* parent = nullptr);

    void set_frame_factory(FrameFactory factory) { _frame_factory = std::move(factory); }

    // How much a picked JPEG is reduced while decoding (1, 2, 4 or 8): as far as its longer
    // side stays at least REDUCED_DECODE_FLOOR of MAX_SOURCE and its shorter side MIN_SOURCE.
    static constexpr double REDUCED_DECODE_FLOOR = 0.9;
    static int decode_reduction(const QByteArray& bytes);

    // "" on success (the editor shows), else the Portuguese error (the editor stays hidden).
    QString open_with(const QByteArray& bytes);
    void set_frame(const QString& frame_id, const QString& league = QStringLiteral("madeira"));
    void close_editor();
    void center_photo();
    void set_zoom(double value);
    // SALVAR FOTO: nothing without a picture.
    void save();

    // State, for the owner and tests.
    bool is_shown() const { return isVisible() && !_source.isNull(); }
    const QImage& source() const { return _source; }
    double zoom() const { return _zoom; }
    QPointF pan() const { return _pan; }
    void set_pan(QPointF pan) { _pan = pan; _place(); }
    void drag_by(QPointF delta);
    bool frame_shown() const;
    int preview_size() const { return _preview_size; }
    QString frame_id() const { return _frame_id; }
    QString league_id() const { return _league_id; }
    // The window side the layout gives for a window size.
    static int side_for(QSize window, bool frame);
    // Where the picture lies in window pixels (position and size) after clamping.
    QRectF placed();
    // The source square the save cuts.
    QRect crop_rect();

signals:
    void saved(const QImage& picture, const QByteArray& bytes);
    void cancelled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class AvatarView;
    void _build();
    void _layout();
    void _place();
    void _rebuild_frame();
    void _slider_moved(int value);

    QImage _source;
    double _zoom = 1.0;
    QPointF _pan;
    int _preview_size = 320;
    QString _frame_id;
    QString _league_id = QStringLiteral("madeira");
    FrameFactory _frame_factory;

    QWidget* _panel = nullptr;
    QWidget* _stage = nullptr;
    AvatarView* _view = nullptr;
    QWidget* _overlay = nullptr;
    QPointer<QWidget> _frame;
    QLabel* _status = nullptr;
    QSlider* _slider = nullptr;
    QPushButton* _save = nullptr;
    QPushButton* _cancel = nullptr;
    QPushButton* _center = nullptr;
    bool _slider_quiet = false;
};

// The square window of the editor, node "AvatarView": draws the placed picture and turns
// pointer, wheel, touch and magnify input into pan and zoom.
class AvatarView : public QWidget {
    Q_OBJECT

public:
    explicit AvatarView(AvatarEditor* editor, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    void _touch(QTouchEvent* event);

    AvatarEditor* _editor;
    bool _dragging = false;
    QPointF _last;
    QHash<int, QPointF> _touches;
    double _pinch_distance = 0;
    double _pinch_zoom = 1;
};

}  // namespace profile
