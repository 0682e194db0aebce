/*
 * Lets the player fit a picked picture into a square window and turns the visible square into a
 * finished profile photo. The bytes are decoded and brought down to a bounded source picture,
 * which then stays untouched while dragging and zooming change only a pan offset and a zoom
 * factor. One placement calculation turns these two values into the drawn rectangle, clamps the
 * pan on the way, and serves both the painting and the final crop, so the saved square matches the
 * preview. The view widget holds no picture state and works directly on the editor's private
 * members. A frame can be set before or after a picture is opened, but cropping needs an open
 * picture, and closing drops it.
 */
#include "profile/avatar_editor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSlider>
#include <QTouchEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "platform/lanczos.h"
#include "platform/layer_depths.h"
#include "profile/avatar_store.h"
#include "ui_kit/esc_stack.h"
#include "ui_kit/kit.h"

namespace profile {

namespace {

constexpr QRgb VIEW_FILL = 0xff0a0f1e;
constexpr QRgb PANEL_FILL = 0xf0141c2e;
constexpr double OUTLINE = 2.5;

// The panel: a deep navy plate with a gold double rule, the founder look.
class EditorPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset of 2 leaves room for the 3 pixel pen, which reaches 1.5 pixels outside the
        // rectangle it follows.
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0x1c, 0x26, 0x3e));
        g.setColorAt(1, QColor(PANEL_FILL));
        p.setBrush(g);
        p.setPen(QPen(QColor(ui_kit::Kit::GOLD), 3));
        p.drawRoundedRect(r, 16, 16);
        p.setPen(QPen(QColor(0x9a, 0x68, 0x1c), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(7, 7, -7, -7), 11, 11);
    }
};

// The frame drawn when no frame widget is at hand: a gilded ring around the square.
class RingFrame : public QWidget {
public:
    explicit RingFrame(QWidget* parent) : QWidget(parent)
    {
        // The ring lies over the picture, so it has to let the pointer through or it would block
        // dragging.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The ring is 6 % of the width, 18 pixels on a 300 pixel square. Insetting the rectangle
        // by half of that puts the outer edge of the gold stroke on the widget's edge.
        const double w = width() * 0.06;
        const QRectF r = QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2);
        // Drawn first and 3 pixels wider than the gold, so that a dark rim stays visible along the
        // stroke.
        p.setPen(QPen(QColor(0x1e, 0x10, 0x04), w + 3));
        p.drawRoundedRect(r, w, w);
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, QColor(0xff, 0xf0, 0xb8));
        g.setColorAt(0.5, QColor(ui_kit::Kit::GOLD));
        g.setColorAt(1, QColor(0x9a, 0x68, 0x1c));
        p.setPen(QPen(QBrush(g), w));
        p.drawRoundedRect(r, w, w);
    }
};

QPushButton* make_button(const QString& text, const char* name, bool gold, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(ui_kit::Kit::font_bold(16));
    b->setMinimumHeight(44);
    b->setStyleSheet(gold ? QStringLiteral(
                                "QPushButton{color:#2a1a06;border:2px solid #1e1004;border-radius:10px;"
                                "background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #ffe49a,"
                                "stop:0.5 #f2c66d,stop:1 #b07f22);padding:6px 14px;}"
                                "QPushButton:hover{background:#ffe49a;}")
                          : QStringLiteral(
                                "QPushButton{color:#f1e6c8;border:2px solid #9a681c;border-radius:10px;"
                                "background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #26324e,"
                                "stop:1 #121a2c);padding:6px 14px;}"
                                "QPushButton:hover{background:#2e3c5e;}"));
    return b;
}

}  // namespace

AvatarEditor::AvatarEditor(QWidget* parent)
    : platform::CanvasLayer(platform::LAYER_AVATAR_EDITOR, parent, Input::Block)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    _build();
    hide();
    // Esc counts this editor as open only while it is visible and holds a picture, the same test
    // the owner gets from is_shown.
    ui_kit::EscStack::register_member(
        this, {.esc_open = [this] { return is_shown(); }, .esc_close = [this] { close_editor(); }});
}

void AvatarEditor::_build()
{
    _panel = new EditorPanel(this);
    _panel->setObjectName(QStringLiteral("AvatarEditorPanel"));
    auto* col = new QVBoxLayout(_panel);
    col->setContentsMargins(18 + 8, 18 + 6, 18 + 8, 18 + 6);
    col->setSpacing(12);

    auto* title = new QLabel(QStringLiteral("FOTO DE PERFIL"), _panel);
    title->setObjectName(QStringLiteral("AvatarEditorTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(ui_kit::Kit::font_bold(24));
    title->setStyleSheet(QStringLiteral("color:#f2c66d;"));
    col->addWidget(title);

    _stage = new QWidget(_panel);
    _stage->setObjectName(QStringLiteral("AvatarStage"));
    // The view is created before the overlay because later siblings stack on top. The overlay
    // ignores the mouse, so input over the frame still reaches the view.
    _view = new AvatarView(this, _stage);
    _overlay = new QWidget(_stage);
    _overlay->setObjectName(QStringLiteral("AvatarFrameOverlay"));
    _overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(_stage, 0, Qt::AlignHCenter);

    _status = new QLabel(_panel);
    _status->setObjectName(QStringLiteral("AvatarStatus"));
    _status->setAlignment(Qt::AlignCenter);
    _status->setWordWrap(true);
    _status->setTextFormat(Qt::PlainText);
    _status->setFont(ui_kit::Kit::serif(15));
    _status->setStyleSheet(QStringLiteral("color:#f1e6c8;"));
    col->addWidget(_status);

    auto* zoom_row = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("ZOOM"), _panel);
    caption->setFont(ui_kit::Kit::font_bold(14));
    caption->setStyleSheet(QStringLiteral("color:#f2c66d;"));
    _slider = new QSlider(Qt::Horizontal, _panel);
    _slider->setObjectName(QStringLiteral("AvatarZoom"));
    _slider->setRange(100, 400);  // hundredths: 1.0 to 4.0 in steps of 0.01
    _slider->setValue(100);
    connect(_slider, &QSlider::valueChanged, this, &AvatarEditor::_slider_moved);
    _center = make_button(QStringLiteral("CENTRALIZAR"), "AvatarCenter", false, _panel);
    _center->setMinimumHeight(36);
    connect(_center, &QPushButton::clicked, this, &AvatarEditor::center_photo);
    zoom_row->addWidget(caption);
    zoom_row->addWidget(_slider, 1);
    zoom_row->addWidget(_center);
    col->addLayout(zoom_row);

    auto* buttons = new QHBoxLayout;
    _cancel = make_button(QStringLiteral("CANCELAR"), "AvatarCancel", false, _panel);
    _save = make_button(QStringLiteral("SALVAR FOTO"), "AvatarSave", true, _panel);
    connect(_cancel, &QPushButton::clicked, this, [this] {
        // The signal is emitted here and not in close_editor, because save closes the editor
        // through the same method and must not report a cancellation.
        close_editor();
        emit cancelled();
    });
    connect(_save, &QPushButton::clicked, this, &AvatarEditor::save);
    buttons->addWidget(_cancel, 1);
    buttons->addWidget(_save, 1);
    col->addLayout(buttons);
}

// Keeps 80 pixels across and 300 down free for the rest of the panel, then divides by the frame
// factor. A 1280 x 720 window gives 420, clamped to 330 without a frame, or 420 / 1.5 = 280 with
// one. The lower clamp holds even when the window is too small for it.
int AvatarEditor::side_for(QSize window, bool frame)
{
    const double k = frame ? FRAME_ROOM : 1.0;
    const double side = std::min((window.width() - 80) / k, (window.height() - 300) / k);
    return std::clamp(int(side), SIDE_MIN, SIDE_MAX);
}

bool AvatarEditor::frame_shown() const
{
    return !_frame_id.isEmpty() && _frame_id != QLatin1String("none");
}

void AvatarEditor::_layout()
{
    const QSize window = size();
    const bool frame = frame_shown();
    _preview_size = side_for(window, frame);
    // With a frame the stage is larger than the photo square, which sits in its middle: a side of
    // 280 gives a box of 420 and an offset of 70 on each side.
    const int box = int(std::lround(_preview_size * (frame ? FRAME_ROOM : 1.0)));
    _stage->setFixedSize(box, box);
    const int off = (box - _preview_size) / 2;
    _view->setGeometry(off, off, _preview_size, _preview_size);
    _overlay->setGeometry(_view->geometry());
    if (_frame) _frame->setGeometry(_overlay->rect());
    const int min_width = std::min(window.width() - 24, 520);
    // Before the editor has a real size the computed width can be negative, so it is raised to 0.
    _panel->setMinimumWidth(std::max(0, min_width));
    _panel->adjustSize();
    // The panel is cut to the window if its content asks for more, so the centred position never
    // becomes negative.
    const QSize panel = _panel->size().boundedTo(window);
    _panel->setGeometry(QRect(QPoint((window.width() - panel.width()) / 2,
                                     (window.height() - panel.height()) / 2),
                              panel));
}

int AvatarEditor::decode_reduction(const QByteArray& bytes)
{
    // Formats other than JPEG, and JPEGs whose size can't be read, are decoded whole.
    if (AvatarStore::sniff(bytes) != QLatin1String("jpg")) return 1;
    const QSize size = AvatarStore::declared_size(bytes);
    if (!size.isValid()) return 1;
    const int longer = std::max(size.width(), size.height());
    const int shorter = std::min(size.width(), size.height());
    // Reduced only while the result still passes the minimum test as the whole picture
    // would, and stays near the kept size: the last step to it is a slight Lanczos stretch
    // at most (a 4000 px photo decodes at 2000 and is stretched by 2.4 %).
    int reduce = 1;
    // Each round tests the next halving before taking it. The floor is 2048 x 0.9 = 1843.2, so
    // 8000 x 6000 passes at 4000 and at 2000, fails at 1000, and returns 4.
    while (reduce < 8 && longer / (reduce * 2) >= MAX_SOURCE * REDUCED_DECODE_FLOOR &&
           shorter / (reduce * 2) >= MIN_SOURCE)
        reduce *= 2;
    return reduce;
}

// Every error return comes before the first change to the editor's state, so a rejected picture
// leaves picture, zoom and pan as they were. After that the order matters: the geometry is set
// before _layout, which reads the editor's size.
QString AvatarEditor::open_with(const QByteArray& bytes)
{
    const int reduce = decode_reduction(bytes);
    QImage picture = AvatarStore::decode(bytes, reduce);
    if (picture.isNull()) return MSG_UNREADABLE;
    // A reduced picture needs no test here, since decode_reduction stops before the shorter side
    // would fall below the minimum.
    if (reduce == 1 && (picture.width() < MIN_SOURCE || picture.height() < MIN_SOURCE))
        return MSG_TOO_SMALL;
    // The kept size comes from the whole picture's size, upright, whatever the decoder did.
    QSize whole = picture.size() * reduce;
    if (reduce > 1) {
        const QSize declared = AvatarStore::declared_size(bytes);
        // The declared size is the one stored in the file, while the decoded picture may have been
        // rotated upright. If one is landscape and the other is not, the declared sides are
        // swapped.
        const bool turned =
            (picture.width() > picture.height()) != (declared.width() > declared.height());
        whole = turned ? declared.transposed() : declared;
    }
    const int longer = std::max(whole.width(), whole.height());
    // The limit applies to the whole picture, not to the reduced one. A 4096 x 3072 JPEG has a
    // target of 2048 x 1536, which decoding at half size already gives, so the resize is skipped.
    if (longer > MAX_SOURCE) {
        const double k = double(MAX_SOURCE) / longer;
        const QSize to(std::max(1, int(whole.width() * k)), std::max(1, int(whole.height() * k)));
        if (picture.size() != to)
            picture = platform::Lanczos::resize(picture, to).convertToFormat(QImage::Format_RGBA8888);
    }
    _source = picture;
    _zoom = 1.0;
    _pan = {};
    // Resetting the slider would otherwise call back into set_zoom through valueChanged.
    _slider_quiet = true;
    _slider->setValue(100);
    _slider_quiet = false;
    _status->setText(STATUS_OPEN);
    if (parentWidget()) setGeometry(parentWidget()->rect());
    show();
    raise();
    // Needed even if the window size has not changed, because set_frame skips the layout while the
    // editor is hidden.
    _layout();
    update();
    _view->update();
    return {};
}

void AvatarEditor::close_editor()
{
    hide();
    // Dropping the picture frees its memory and turns drag_by, save and the view's pointer
    // handlers into no-ops.
    _source = QImage();
}

void AvatarEditor::set_frame(const QString& frame_id, const QString& league)
{
    _frame_id = frame_id;
    _league_id = league;
    _rebuild_frame();
    if (isVisible()) _layout();
}

void AvatarEditor::_rebuild_frame()
{
    // _frame is a QPointer, so it becomes null on deletion. The early return below therefore
    // leaves no dangling pointer when the new id means no frame.
    if (_frame) delete _frame;
    if (!frame_shown()) return;
    QWidget* frame = _frame_factory ? _frame_factory(_overlay, _frame_id, _league_id) : nullptr;
    // The plain ring stands in both when no factory is set and when the factory returns null.
    if (!frame) frame = new RingFrame(_overlay);
    frame->setParent(_overlay);
    frame->setObjectName(QStringLiteral("Frame"));
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setGeometry(_overlay->rect());
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    frame->show();
    _frame = frame;
    _view->update();
}

// Clears only the offset; the zoom stays as the player set it.
void AvatarEditor::center_photo()
{
    _pan = {};
    _status->setText(STATUS_CENTERED);
    _view->update();
}

// Scaling the pan with the zoom keeps the same picture point in the middle of the square: a pan of
// 30 at zoom 1.5 becomes 60 at 3.0. The pan is not clamped here but by placed() at the next paint,
// which matters when zooming out near an edge. The division is sound because _zoom never goes
// below ZOOM_MIN.
void AvatarEditor::set_zoom(double value)
{
    if (_source.isNull()) {
        _zoom = std::clamp(value, ZOOM_MIN, ZOOM_MAX);
        return;
    }
    const double old_zoom = _zoom;
    _zoom = std::clamp(value, ZOOM_MIN, ZOOM_MAX);
    // The scale is base x zoom, so the ratio of scales is the ratio of zooms.
    _pan *= _zoom / old_zoom;
    // The slider holds whole hundredths. Without the guard its signal would write the rounded
    // value back, so a zoom of 1.1664 would turn into 1.17.
    _slider_quiet = true;
    _slider->setValue(int(std::lround(_zoom * 100)));
    _slider_quiet = false;
    _view->update();
}

void AvatarEditor::_slider_moved(int value)
{
    if (!_slider_quiet) set_zoom(value / 100.0);
}

void AvatarEditor::drag_by(QPointF delta)
{
    // The pan is clamped right after the move, so pan() is already valid when this returns.
    if (_source.isNull()) return;
    _pan += delta;
    _place();
    _view->update();
}

// At zoom 1 the shorter side of the picture exactly fills the square, and the clamp keeps the
// edges from coming inside it. With a side of 320, an 800 x 400 picture has base 0.8 and is drawn
// at 640 x 320, so x may run from -320 to 0 and rests at -160. A pan of 500 would put x at 340; it
// is clamped to 0 and the pan becomes 160. This is why a getter-like call changes _pan and can't
// be const.
QRectF AvatarEditor::placed()
{
    if (_source.isNull()) return {};
    const double side = _preview_size;
    const double base = side / std::min(_source.width(), _source.height());
    const double s = base * _zoom;
    const QSizeF drawn(_source.width() * s, _source.height() * s);
    QPointF pos = QPointF(side / 2, side / 2) - QPointF(drawn.width() / 2, drawn.height() / 2) + _pan;
    pos.setX(std::clamp(pos.x(), side - drawn.width(), 0.0));
    pos.setY(std::clamp(pos.y(), side - drawn.height(), 0.0));
    // The pan follows the clamp, so a drag past an edge builds up nothing hidden.
    _pan = pos - (QPointF(side / 2, side / 2) - QPointF(drawn.width() / 2, drawn.height() / 2));
    return {pos, drawn};
}

void AvatarEditor::_place()
{
    // Called only for its effect on _pan.
    placed();
}

// Maps the square back to source pixels by dividing by the drawing scale. The centred 800 x 400
// picture from placed(), at x = -160 and scale 0.8, gives x0 = 200, y0 = 0 and a side of 400.
QRect AvatarEditor::crop_rect()
{
    const QRectF r = placed();
    if (r.isNull()) return {};
    const double s = r.width() / _source.width();
    const int x0 = int(std::lround(-r.x() / s));
    const int y0 = int(std::lround(-r.y() / s));
    int side = int(std::lround(_preview_size / s));
    // Origin and side are rounded separately and could together reach a pixel past the picture, so
    // the side is limited to what is left there.
    side = std::clamp(side, 1, std::max(1, std::min(_source.width() - x0, _source.height() - y0)));
    return {x0, y0, side, side};
}

void AvatarEditor::save()
{
    if (_source.isNull()) return;
    // The crop, the scaling and the encoding must all come before close_editor, which clears
    // _source. Receivers of saved then find the editor already closed.
    const QRect cut = crop_rect();
    QImage square = platform::Lanczos::resize(_source.copy(cut), QSize(OUT, OUT))
                        .convertToFormat(QImage::Format_RGBA8888);
    const QByteArray bytes = AvatarStore::encode_webp(square);
    close_editor();
    emit saved(square, bytes);
}

void AvatarEditor::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, int(0.78 * 255)));
}

void AvatarEditor::resizeEvent(QResizeEvent* event)
{
    platform::CanvasLayer::resizeEvent(event);
    // Recomputes the square for the new window size. Pan and zoom keep their values, and the next
    // placement clamps the pan to the new side.
    _layout();
}

// --- The window.

AvatarView::AvatarView(AvatarEditor* editor, QWidget* parent) : QWidget(parent), _editor(editor)
{
    setObjectName(QStringLiteral("AvatarView"));
    // Without this attribute Qt delivers no touch events to the widget, and pinching would not
    // work.
    setAttribute(Qt::WA_AcceptTouchEvents);
    setCursor(Qt::OpenHandCursor);
}

void AvatarView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(VIEW_FILL));
    // The computed side may lag the real size by a layout pass.
    if (std::abs(width() - _editor->_preview_size) > 1 || std::abs(height() - _editor->_preview_size) > 1)
        _editor->_preview_size = std::min(width(), height());
    const QRectF r = _editor->placed();
    if (!r.isNull()) {
        p.setClipRect(rect());
        p.drawImage(r, _editor->_source);
    }
    // The gold outline marks the square only when no frame does. It is inset by half its width so
    // that the full stroke stays inside the widget.
    if (!_editor->frame_shown()) {
        p.setClipping(false);
        p.setPen(QPen(QColor(ui_kit::Kit::GOLD), OUTLINE));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(OUTLINE / 2, OUTLINE / 2, -OUTLINE / 2, -OUTLINE / 2));
    }
}

void AvatarView::mousePressEvent(QMouseEvent* event)
{
    if (_editor->_source.isNull()) return;
    if (event->button() == Qt::LeftButton) {
        _dragging = true;
        _last = event->position();
        setCursor(Qt::ClosedHandCursor);
    }
    event->accept();
}

void AvatarView::mouseMoveEvent(QMouseEvent* event)
{
    if (_editor->_source.isNull()) return;
    // Pans by the step since the last event and pauses while two fingers are down, so a pinch only
    // zooms. Movement past an edge is dropped by the clamp, and the picture follows again as soon
    // as the pointer turns back.
    if (_dragging && _touches.size() < 2) {
        _editor->drag_by(event->position() - _last);
        _last = event->position();
    }
    event->accept();
}

void AvatarView::mouseReleaseEvent(QMouseEvent* event)
{
    if (_editor->_source.isNull()) return;
    if (event->button() == Qt::LeftButton) {
        _dragging = false;
        setCursor(Qt::OpenHandCursor);
    }
    event->accept();
}

void AvatarView::wheelEvent(QWheelEvent* event)
{
    if (_editor->_source.isNull()) return;
    const int dy = event->angleDelta().y();
    // Only the direction of the wheel counts, not the size of the step. Nine notches up from 1.0
    // give about 2.0, and a notch down undoes a notch up unless a zoom limit was hit.
    if (dy > 0) _editor->set_zoom(_editor->_zoom * AvatarEditor::WHEEL_STEP);
    else if (dy < 0) _editor->set_zoom(_editor->_zoom / AvatarEditor::WHEEL_STEP);
    event->accept();
}

// Keeps the position of each finger by its id and zooms while exactly two are down. The zoom is
// taken from the values at the start of the pinch, so rounding does not add up: starting at zoom 2
// with fingers 100 pixels apart, 150 pixels gives 3.0.
void AvatarView::_touch(QTouchEvent* event)
{
    const int before = int(_touches.size());
    for (const QEventPoint& pt : event->points()) {
        if (pt.state() == QEventPoint::Released) _touches.remove(pt.id());
        else _touches.insert(pt.id(), pt.position());
    }
    // Must be called only with two points in the table. Their order in the hash doesn't matter, as
    // the distance is symmetric.
    const auto distance = [this] {
        const QList<QPointF> pts = _touches.values();
        return std::hypot(pts[0].x() - pts[1].x(), pts[0].y() - pts[1].y());
    };
    // Also runs when a third finger is lifted, so the pinch starts again from the current zoom
    // instead of jumping.
    if (_touches.size() == 2 && before != 2) {
        _pinch_distance = distance();
        // A start distance of 0 is ignored above all because the zoom is divided by it.
        _pinch_zoom = _editor->_zoom;
    } else if (_touches.size() == 2 && _pinch_distance > 0) {
        _editor->set_zoom(_pinch_zoom * distance() / _pinch_distance);
    }
}

bool AvatarView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        if (_editor->_source.isNull()) return QWidget::event(event);
        _touch(static_cast<QTouchEvent*>(event));
        // Touch updates follow only if the begin event is accepted, so the pinch depends on this.
        event->accept();
        return true;
    case QEvent::TouchCancel:
        // No releases follow a cancelled sequence, so fingers left in the table would count in the
        // next pinch.
        _touches.clear();
        return true;
    case QEvent::NativeGesture: {
        auto* g = static_cast<QNativeGestureEvent*>(event);
        if (!_editor->_source.isNull() && g->gestureType() == Qt::ZoomNativeGesture) {
            // The trackpad reports the change of magnification, 0 for none.
            _editor->set_zoom(_editor->_zoom * (1.0 + g->value()));
            event->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

}  // namespace profile
