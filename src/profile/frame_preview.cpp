/*
 * Stacks the player's picture and one ornament in a fixed square. The constructor chooses the
 * ornament once: an art layer over the whole holder, or a frame widget that is a child of the
 * picture. Both inner widgets read their data back from the holder when they paint, so the holder
 * must outlive them, which its being their parent ensures.
 */
#include "profile/frame_preview.h"

#include <QPainter>

#include "monetization/club_frame.h"
#include "profile/league_frame.h"

namespace profile {

// The player's picture, cropped to a square and filling its rectangle.
class FramePicture : public QWidget {
public:
    explicit FramePicture(FramePreview* holder) : QWidget(holder), _holder(holder)
    {
        setObjectName(QString::fromLatin1(FramePreview::PICTURE_NAME));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QImage& img = _holder->_picture;
        if (img.isNull()) {
            p.fillRect(rect(), QColor(0x14, 0x18, 0x20));
            return;
        }
        // A 200 by 100 image in a 60 by 60 widget scales to 120 by 60 and is drawn from x = -30;
        // the widget's edges cut off both sides and leave the middle.
        const QSizeF s = QSizeF(img.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s),
                    img);
    }

private:
    FramePreview* _holder;
};

// The ornament of an art frame, over the picture and reaching past it.
class FrameArtLayer : public QWidget {
public:
    FrameArtLayer(FramePreview* holder) : QWidget(holder), _holder(holder)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The layer covers the holder from its top left corner, so picture_rect() needs no
        // conversion here.
        monetization::ClubFrame::draw_art(p, _holder->art_id(), QRectF(_holder->picture_rect()));
    }

private:
    FramePreview* _holder;
};

FramePreview::FramePreview(const QString& frame_id, const QImage& picture, const QString& league,
                           int side, QWidget* parent)
    : QWidget(parent),
      _frame_id(frame_id),
      _league(league.isEmpty() ? QStringLiteral("madeira") : league),
      _picture(picture)
{
    setObjectName(QStringLiteral("FramePreview"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(side, side);
    const bool liga = frame_id == QLatin1String("liga");
    if (liga) {
        const QString elo = QStringLiteral("elo_") + _league;
        // League art must be both listed and loadable; otherwise _art_id stays empty and a
        // LeagueFrame is made below.
        if (monetization::ClubFrame::is_art(elo) &&
            !monetization::ClubFrame::art_texture(elo).isNull())
            _art_id = elo;
    } else if (monetization::ClubFrame::is_art(frame_id)) {
        _art_id = frame_id;
    }
    _pic = new FramePicture(this);
    // picture_rect() reads width() and _frame_id, so the fixed size has to be set before this. The
    // art layer is created after the picture and therefore lies above it.
    _pic->setGeometry(picture_rect());
    if (!_art_id.isEmpty()) {
        _art_layer = new FrameArtLayer(this);
        _art_layer->setGeometry(rect());
    } else if (liga) {
        auto* frame = new LeagueFrame(_pic);
        frame->league_id = _league;
        _frame = frame;
    } else {
        auto* frame = new monetization::ClubFrame(_pic);
        frame->set_style(frame_id);
        frame->compact = false;
        _frame = frame;
    }
}

// For a side of 100, art and league frames give a 60 px picture at (20, 24), and the others 78 px
// at (11, 11).
QRect FramePreview::picture_rect() const
{
    const bool small =
        _frame_id == QLatin1String("liga") || monetization::ClubFrame::is_art(_frame_id);
    const double side = width();
    const double inner = side * (small ? 0.60 : 0.78);
    const double down = small ? side * 0.04 : 0.0;
    return QRectF((side - inner) / 2, (side - inner) / 2 + down, inner, inner).toRect();
}

void FramePreview::set_picture(const QImage& picture)
{
    // FramePicture reads this member at each paint, so repainting it is enough and the frame stays
    // as built.
    _picture = picture;
    _pic->update();
}

void FramePreview::paintEvent(QPaintEvent*)
{
}

}  // namespace profile
