/*
 * Lays out and paints the detail panel of one avatar or frame: a picture on the left or a framed
 * preview in its place, text lines and an apply button. show_frame picks between the two displays,
 * and an empty frame id brings back the round portrait with its ring. Both displays crop their
 * picture through cover, but the portrait keeps the result while the framed preview computes it at
 * each paint. Positions are given in design units through place, and fit_title converts between
 * those and screen pixels using scale().
 */
#include "hub/look_detail.h"

#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "emote/emote_fx.h"
#include "monetization/club_frame.h"
#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "ui_kit/ref_page.h"
#include "profile/avatar_gallery.h"
#include "profile/league_frame.h"

namespace hub {

namespace {

// Scales the picture until it fills size, then keeps the part from the top left corner, so the
// excess is lost at the right or bottom. A 200x300 picture for a 100x100 box becomes 100x150 and
// loses its lowest 50 rows. A null picture or empty size gives a null image.
QImage cover(const QImage& picture, QSize size)
{
    if (picture.isNull() || size.isEmpty()) return {};
    return picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
        .copy(QRect(QPoint(), size));
}

// 0.75 x the luminance in every channel.
QImage grey_of(const QImage& img)
{
    // The cast to QRgb below needs 32-bit pixels, and this format stores colours not multiplied by
    // alpha, so the weights apply to the true colour.
    QImage out = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = row[x];
            // White gives int(0.75 * 255) = 191 and pure red int(0.75 * 0.3 * 255) = 57; alpha is
            // kept, so transparent edges stay transparent.
            const int g = int(0.75 * (0.3 * qRed(c) + 0.59 * qGreen(c) + 0.11 * qBlue(c)));
            row[x] = qRgba(g, g, g, qAlpha(c));
        }
    }
    return out;
}

class Ring : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Looked up at the first paint and shared by all rings from then on. If it is null, each
        // paint draws the two ellipses below.
        static const QImage art = ui_kit::RefPage::tex(QStringLiteral("pf_anel"));
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!art.isNull()) {
            p.drawImage(QRectF(rect()), art);
            return;
        }
        const QRectF r = QRectF(rect()).adjusted(4, 4, -4, -4);
        // Pen widths follow the ring's size with a lower limit: at 200 pixels wide they are 7 and
        // 2, at 50 they stop at 2 and 1.
        QPen pen(QColor(0xb8913f), std::max(2.0, width() * 0.035));
        p.setPen(pen);
        p.drawEllipse(r);
        pen.setColor(QColor(0xf6d27a));
        pen.setWidthF(std::max(1.0, width() * 0.01));
        p.setPen(pen);
        p.drawEllipse(r.adjusted(4, 4, -4, -4));
    }
};

QLabel* words(QWidget* parent, const char* name, QRgb colour)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    // Item names may come from the server's look: never read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setFont(platform::Fonts::body_font(14));
    // The mask drops alpha and the padding keeps six digits: 0xff00a050 becomes "00a050", not
    // "a050".
    l->setStyleSheet(QStringLiteral("color: #%1; background: transparent;")
                         .arg(colour & 0xffffff, 6, 16, QLatin1Char('0')));
    return l;
}

}  // namespace

DetailPortrait::DetailPortrait(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DetailPortrait"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DetailPortrait::set_picture(const QImage& picture)
{
    // Equal cache keys mean the same image data, so setting the same picture again keeps the
    // scaled copy.
    if (picture.cacheKey() == _picture.cacheKey() && !_cached.isNull()) return;
    _picture = picture;
    _cached = {};
    update();
}

void DetailPortrait::set_grey(bool grey)
{
    if (grey == _grey) return;
    _grey = grey;
    // The cached copy has the grey baked in, so it must be made again from _picture.
    _cached = {};
    update();
}

void DetailPortrait::paintEvent(QPaintEvent*)
{
    if (_picture.isNull()) return;
    const QSize side(width(), height());
    // Setters empty the cache and a resize changes side; either way the sizes differ and the copy
    // is rebuilt here. Grey is applied after cropping, so it touches just the pixels that are
    // shown.
    if (_cached.size() != side) {
        _cached = cover(_picture, side);
        if (_grey) _cached = grey_of(_cached);
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    p.setClipPath(circle);
    p.drawImage(0, 0, _cached);
}

// The id fixes which kind of frame widget is built: "liga" takes the league's frame, any other id
// is passed to the club frame as its style. A different id therefore needs a new FramePreview.
FramePreview::FramePreview(const QString& frame_id, const QString& league_id, QWidget* parent)
    : QWidget(parent), _frame_id(frame_id)
{
    setObjectName(QStringLiteral("Preview"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (frame_id == QLatin1String("liga")) {
        auto* f = new profile::LeagueFrame(this);
        f->league_id = league_id;
        _frame = f;
    } else {
        auto* f = new monetization::ClubFrame(this);
        f->set_style(frame_id);
        _frame = f;
    }
}

void FramePreview::set_picture(const QImage& picture, bool grey)
{
    _picture = picture;
    _grey = grey;
    update();
}

void FramePreview::resizeEvent(QResizeEvent*)
{
    if (_frame) _frame->setGeometry(rect());
}

// Paints beneath the frame, since a child widget is drawn after its parent. The picture is inset
// by a ninth on each side, so a 180 pixel preview leaves 20 per side and a 140 pixel picture. The
// dark fill shows until a picture is set.
void FramePreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect inner = rect().adjusted(width() / 9, height() / 9, -width() / 9, -height() / 9);
    p.fillRect(inner, QColor(0x111620));
    if (_picture.isNull()) return;
    QImage img = cover(_picture, inner.size());
    if (_grey) img = profile::AvatarGallery::grey_out(img);
    p.drawImage(inner.topLeft(), img);
}

LookDetail::LookDetail(QWidget* parent) : DesignBox(DESIGN, parent)
{
    setObjectName(QStringLiteral("AvatarDetail"));
    ring = new Ring(this);
    // Creation order is stacking order here: the portrait covers the inside of the ring, and the
    // frame slot lies above both.
    ring->setObjectName(QStringLiteral("DetailRing"));
    ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    // 10.5 units on each side, which takes a box of 138 to 159.
    const double grow = (159.0 - 138.0) / 2;
    place(ring, PORTRAIT.adjusted(-grow, -grow, grow, grow));
    pic = new DetailPortrait(this);
    place(pic, PORTRAIT);
    frame_slot = new QWidget(this);
    frame_slot->setObjectName(QStringLiteral("DetailFrame"));
    place(frame_slot, PORTRAIT.adjusted(-16, -16, 16, 16));
    frame_slot->hide();

    title = words(this, "DetailTitle", 0xf6d27a);
    place(title, QRectF(WORDS.left(), WORDS.top(), WORDS.width(), 44), 28);
    origin = words(this, "DetailOrigin", 0xf4edda);
    place(origin, QRectF(WORDS.left(), WORDS.top() + 96, WORDS.width(), 28), 16);
    status = words(this, "DetailStatus", GOLD);
    place(status, QRectF(WORDS.left(), WORDS.top() + 128, WORDS.width(), 28), 16);
    brief = words(this, "DetailBrief", 0xc4cbbd);
    brief->setWordWrap(true);
    brief->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(brief, QRectF(WORDS.left(), WORDS.top() + 160, WORDS.width(), 60), 13);

    apply = new QPushButton(QStringLiteral("APLICAR AVATAR"), this);
    apply->setObjectName(QStringLiteral("ApplyInspected"));
    apply->setCursor(Qt::PointingHandCursor);
    apply->setFocusPolicy(Qt::StrongFocus);
    apply->setFont(platform::Fonts::title_font(20, QFont::Bold));
    const QString art = platform::AssetLocator().path(QStringLiteral("ui_kit/pages/pf_btn_aplicar.png"));
    // Without the art file the button falls back to a plain painted style with the same set of
    // states.
    if (!art.isEmpty())
        apply->setStyleSheet(QStringLiteral(
            "QPushButton { color: #f6e7bf; font-weight: bold; border-image: url(%1) 0 0 0 0 stretch;"
            " border: 0; }"
            "QPushButton:hover, QPushButton:focus { color: #fff3d0; }"
            "QPushButton:pressed { color: #d8c89f; padding-top: 3px; }"
            "QPushButton:disabled { color: #b7c4b4; }").arg(art));
    else apply->setStyleSheet(QStringLiteral(
        "QPushButton { color: #f6e7bf; font-weight: bold; background: #2a5a36;"
        " border: 2px solid #b8913f; border-radius: 6px; }"
        "QPushButton:hover, QPushButton:focus { background: #336d42; border-color: #f0c45c; }"
        "QPushButton:pressed { background: #1f4428; }"
        "QPushButton:disabled { color: #b7c4b4; background: #2a332c; border-color: #5d6b58; }"));
    place(apply, BUTTON, 20);
}

void LookDetail::set_status(const QString& text, QRgb colour)
{
    status->setText(text);
    _status_colour = QStringLiteral("#%1").arg(colour & 0xffffff, 6, 16, QLatin1Char('0'));
    status->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(_status_colour));
}

void LookDetail::set_button(const QString& text, bool enabled, bool visible)
{
    apply->setText(text);
    apply->setEnabled(enabled);
    apply->setVisible(visible);
}

// A non-empty id swaps the portrait and ring for the frame slot, where the preview paints the
// picture itself. locked greys that picture and also dims the whole slot.
void LookDetail::show_frame(const QString& fid, const QImage& picture, bool locked,
                            const QString& league_id)
{
    if (fid.isEmpty()) {
        frame_slot->hide();
        pic->show();
        ring->show();
        return;
    }
    frame_slot->show();
    pic->hide();
    ring->hide();
    if (!_preview || _preview->frame_id() != fid) {
        delete _preview;
        _preview = new FramePreview(fid, league_id, frame_slot);
        _preview->setGeometry(frame_slot->rect());
        // A child added to a parent that is already shown stays hidden until it is shown itself.
        _preview->show();
    } else {
        // The slot may have been resized since the last call, and the preview is not in a layout
        // that would follow it.
        _preview->setGeometry(frame_slot->rect());
    }
    _preview->set_picture(picture, locked);
    // The grey reaches the picture alone, so the opacity is what fades the frame around it. The
    // effect is created once, belongs to the slot, and is then reused at 0.75 or 1.0.
    if (locked != _slot_dimmed) {
        _slot_dimmed = locked;
        auto* dim = qobject_cast<QGraphicsOpacityEffect*>(frame_slot->graphicsEffect());
        if (!dim) {
            dim = new QGraphicsOpacityEffect(frame_slot);
            frame_slot->setGraphicsEffect(dim);
        }
        dim->setOpacity(locked ? 0.75 : 1.0);
    }
}

// Finds the largest title size from 28 down to 16 that fits on one line, so it has to run after
// the text or the width changes. At 16 the search ends without measuring, and a longer title stays
// too wide.
void LookDetail::fit_title()
{
    // Back to design units: a 180 pixel label at scale 0.5 is a column of 360, and the text may
    // take 356 of it. The 0.01 prevents a division by zero, and 360 stands in while the label has
    // no width.
    const double column = title->width() > 0 ? title->width() / std::max(0.01, scale()) : 360.0;
    int px = 28;
    for (; px > 16; --px) {
        QFont f = platform::Fonts::title_font(px);
        f.setBold(true);
        if (QFontMetricsF(f).horizontalAdvance(title->text()) <= column - 4) break;
    }
    // The size found is in design units, so the font on screen is scaled: 28 at scale 0.5 becomes
    // 14, and never less than 1.
    QFont f = platform::Fonts::title_font(std::max(1, int(px * scale())));
    f.setBold(true);
    title->setFont(f);
    title->setProperty("design_px", px);
}

}  // namespace hub
