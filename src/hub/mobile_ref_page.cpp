/*
 * Shows one phone page at a time as a column of scaled art inside a scroll area. open() stores the
 * page id and calls layout(), which rebuilds through _build() when the page width has changed and
 * then places the panel through _place(). Page builders work in reference units and call the band,
 * piece, label and hotspot helpers; _grow_panel() and _restack() stretch a tiled middle to the
 * height of the live content. setup() has to run before open(), because building uses the scroll
 * area and body made there.
 */
#include "hub/mobile_ref_page.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "bot/bot_progress.h"
#include "hub/home_host.h"
#include "hub/mobile_hotspot.h"
#include "hub/mobile_ref_contents.h"
#include "platform/asset_locator.h"
#include "ui_kit/kit.h"
#include "ui_kit/mobile_layout.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/touch_scroll.h"

namespace hub {

namespace {

// One root for the whole process, shared by all page instances. While it is empty, locator() uses
// the standard roots.
QString& assets_root()
{
    static QString root;
    return root;
}

// Keyed by the piece name as callers write it, not by the resolved path.
QHash<QString, QImage>& piece_cache()
{
    static QHash<QString, QImage> cache;
    return cache;
}

// Built anew on each call, so a changed root takes effect at the next lookup.
platform::AssetLocator locator()
{
    return assets_root().isEmpty() ? platform::AssetLocator()
                                   : platform::AssetLocator(QStringList{assets_root()});
}

}  // namespace

MobileRefPage::MobileRefPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    // The scenery (or its plain fill) covers the whole host.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

MobileRefPage::~MobileRefPage() = default;

QStringList MobileRefPage::pages()
{
    return {QStringLiteral("mais"),    QStringLiteral("about"), QStringLiteral("history"),
            QStringLiteral("ranking"), QStringLiteral("bot"),   QStringLiteral("profile")};
}

bool MobileRefPage::handles(const QString& id)
{
    return pages().contains(id);
}

QImage MobileRefPage::tex(const QString& name)
{
    QHash<QString, QImage>& cache = piece_cache();
    const auto it = cache.constFind(name);
    if (it != cache.constEnd()) return *it;
    // "../pages/x" names ui_kit/pages/x.png; anything else lies in ui_kit/mobile.
    const QString relative = name.startsWith(QLatin1String("../"))
                                 ? QStringLiteral("ui_kit/") + name.mid(3) + QStringLiteral(".png")
                                 : QString::fromLatin1(PIECES_FOLDER) + QLatin1Char('/') + name +
                                       QStringLiteral(".png");
    QImage image;
    const QString file = locator().path(relative);
    if (!file.isEmpty()) image.load(file);
    // A missing or unreadable file is stored too, as a null image, so the disk is searched once
    // per name. A file that turns up later is seen only after the cache is cleared.
    cache.insert(name, image);
    return image;
}

void MobileRefPage::set_assets_root_for_tests(const QString& root)
{
    assets_root() = root;
    // Entries carry no root in their key, so without this the pieces of the former root would
    // still be returned.
    piece_cache().clear();
}

double MobileRefPage::page_width_for(double screen_width, const QString& id)
{
    // A screen 1000 wide gives 460, or 414 for "mais"; a screen 390 wide gives 390, or 351.
    const double w = std::min(screen_width, MAX_W);
    return id == QLatin1String("mais") ? w * MAIS_SCALE : w;
}

void MobileRefPage::setup(HomeHost* owner_hub, MobileHome* owner_mobile)
{
    _hub = owner_hub;
    _mobile = owner_mobile;
    hide();
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("RefScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // _place() sizes the body itself, so the scroll area must not resize it.
    _scroll->setWidgetResizable(false);
    _scroll->setAttribute(Qt::WA_TranslucentBackground);
    _scroll->viewport()->setAutoFillBackground(false);
    _scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    _body = new QWidget;
    _body->setObjectName(QStringLiteral("RefBody"));
    _body->setAutoFillBackground(false);
    _scroll->setWidget(_body);
    // setWidget() switches the body's background fill on, so it has to be switched off again here
    // or the body would hide the scenery.
    _body->setAutoFillBackground(false);
    if (_hub)
        ui_kit::TouchScroll::attach(_scroll, _hub->frame_clock(), _hub->phone_layout());
    // Only the "bot" page shows this progress, so other pages are not rebuilt when it changes.
    // With `this` as context the connection ends with the page.
    if (_hub && _hub->services().bot_progress)
        connect(_hub->services().bot_progress, &bot::BotProgress::changed, this, [this] {
            if (_page_id == QLatin1String("bot")) refresh();
        });
}

void MobileRefPage::open(const QString& id)
{
    _page_id = id;
    // No real width is near -1, so layout() rebuilds even when the new page has the same width as
    // the last one.
    _built_w = -1.0;
    // close() drops the picture to free its memory, so it is read again here. A failed load leaves
    // it null and is tried again at the next open.
    if (_scenery.isNull()) {
        const QString file = locator().path(QString::fromLatin1(SCENE_PATH));
        if (!file.isEmpty()) _scenery.load(file);
        _scenery_scaled = QPixmap();
    }
    show();
    raise();
    // Before the first layout() there is no screen size to build for. That call then builds the
    // page, since the page is already shown and has its id.
    if (_has_full) layout(_full);
}

void MobileRefPage::close()
{
    hide();
    _page_id.clear();
    _clear_body();
    _scenery = QImage();
    _scenery_scaled = QPixmap();
    _built_w = -1.0;
}

void MobileRefPage::_clear_body()
{
    if (!_body) return;
    for (QObject* child : _body->children())
        if (child->isWidgetType()) delete child;
    // These point into the old panel. refresh(), _place() and _restack() test them for null and do
    // nothing while no page is built.
    _panel = nullptr;
    _content = nullptr;
    _strip = nullptr;
    _end = nullptr;
    _tile = QImage();
    _tile_scaled.clear();
}

void MobileRefPage::layout(const QRectF& full)
{
    // The rectangle is kept even while the page is hidden, so that a later open() can build at
    // once.
    _full = full;
    _has_full = true;
    setGeometry(full.toAlignedRect());
    if (_scroll) _scroll->setGeometry(rect());
    if (isHidden() || _page_id.isEmpty()) return;
    const double w = page_width_for(full.width(), _page_id);
    // Compares page widths, not screen widths: going from 600 to 700 leaves the page at 460 and
    // keeps the built panel. _page_w and _s must be set before _build(), since the R() helper and
    // the text sizes depend on them.
    if (std::abs(w - _built_w) > 0.5) {
        _page_w = w;
        _s = w / REF_W;
        _build();
    }
    _place();
}

void MobileRefPage::refresh()
{
    if (!isVisible() || !_panel) return;
    // _build() sends the scroll bar back to 0, so the reader's place is saved first. It is
    // restored on the next pass of the event loop, when the scroll range can follow the new body
    // size; setValue() clamps it if the page became shorter.
    const int offset = _scroll->verticalScrollBar()->value();
    _build();
    _place();
    QTimer::singleShot(0, this, [this, offset] {
        if (_scroll) _scroll->verticalScrollBar()->setValue(offset);
    });
}

void MobileRefPage::_build()
{
    _clear_body();
    _built_w = _page_w;
    // The panel starts with no height; on pages that use _grow_panel(), _restack() gives it one.
    _panel = new QWidget(_body);
    _panel->setObjectName(QStringLiteral("RefPanel_") + _page_id);
    _panel->resize(int(std::lround(_page_w)), 0);
    MobileRefContents::build(*this, _page_id);
    // Must follow the page builder, because it reads the final geometry, region and tint of each
    // picture.
    _bake_pictures();
    _panel->show();
    _scroll->verticalScrollBar()->setValue(0);
}

// The list is searched by size alone, so it holds good for one tile picture only. _clear_body()
// empties it together with _tile.
QImage MobileRefPage::_tile_at(QSize size)
{
    // The tile scaled once per size (rounding gives at most two sizes on a page).
    for (const QImage& made : std::as_const(_tile_scaled))
        if (made.size() == size) return made;
    const QImage made = _tile.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    _tile_scaled.append(made);
    return made;
}

// Reaches only direct children of the panel. The parchment tiles lie inside _strip and get their
// scaled copies from _tile_at() instead.
void MobileRefPage::_bake_pictures()
{
    // The pieces are drawn for the 900-unit reference and shown at s: scale (and tint) each
    // once for its place on the built page, so a frame only copies them.
    for (QObject* child : _panel->children()) {
        auto* node = qobject_cast<ui_kit::PictureNode*>(child);
        if (!node || !node->has_image()) continue;
        // picture_rect() is in the node's own coordinates; adding its position gives panel
        // coordinates, which can serve as the new geometry below.
        const QRect target = node->picture_rect().translated(node->pos()).toAlignedRect();
        if (target.isEmpty()) continue;
        const QImage piece = node->image().copy(node->shown_region());
        QImage baked = piece.size() == target.size()
                           ? piece
                           : piece.scaled(target.size(), Qt::IgnoreAspectRatio,
                                          Qt::SmoothTransformation);
        baked = baked.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Only the colour part is baked in. The alpha stays on the node as a white modulate, so
        // opacity is not applied twice.
        const QColor tint = node->modulate();
        if (tint.rgb() != qRgb(255, 255, 255)) {
            // Multiplied inside the piece's own alpha.
            QImage tinted = baked;
            QPainter tp(&tinted);
            tp.setCompositionMode(QPainter::CompositionMode_Multiply);
            tp.fillRect(tinted.rect(), QColor(tint.rgb()));
            // The solid fill leaves every pixel opaque, even where the piece was clear. This step
            // multiplies by the alpha of the untinted copy and so brings the piece's outline back.
            tp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            tp.drawImage(0, 0, baked);
            tp.end();
            baked = tinted;
            // Keeps the tint readable on the node, whose modulate is white from here on.
            node->setProperty("baked_tint", tint);
            node->set_modulate(QColor(255, 255, 255, tint.alpha()));
        }
        // The crop is already in the baked image, so the old region would cut it a second time.
        // With the geometry equal to the image size, Stretch draws it one to one.
        node->set_region(QRect());
        node->set_image(baked);
        node->set_fit(ui_kit::PictureNode::Fit::Stretch);
        node->setGeometry(target);
    }
}

// Centres the panel in the height left between the safe insets, or puts it at the top when it is
// taller. With height 800 and a safe area from 40 to 780, top_in is 32, bottom_in 12 and room 756:
// a panel of 500 starts at 32 + 128 = 160, while one of 900 starts at 32 and makes the body 944
// high, so it scrolls.
void MobileRefPage::_place()
{
    if (!_panel) return;
    const QSizeF screen = _full.size();
    QRectF safe(QPointF(), screen);
    if (_hub && _hub->phone_layout()) safe = _hub->phone_layout()->safe_rect(safe, window());
    const double top_in = std::max(0.0, safe.top() - 8.0);
    const double bottom_in = std::max(0.0, screen.height() - safe.bottom() - 8.0);
    const double room = screen.height() - top_in - bottom_in;
    const double y = top_in + std::max(0.0, (room - _panel->height()) / 2.0);
    _panel->move(int(std::lround((screen.width() - _page_w) / 2.0)), int(std::lround(y)));
    const QSize least(int(std::ceil(screen.width())),
                      int(std::ceil(y + _panel->height() + bottom_in)));
    // The minimum goes first: resize() cannot go below it, so a shorter page would otherwise stay
    // at the former height.
    _body->setMinimumSize(least);
    _body->resize(least);
}

ui_kit::PictureNode* MobileRefPage::_band(QWidget* parent, const QString& name, double y,
                                          double* height)
{
    const QImage art = tex(name);
    // One art pixel counts as one reference unit in height, so a band 120 pixels high covers 60
    // screen pixels when s is 0.5. The width is stretched to the full page whatever the picture's
    // own width.
    const double h = art.isNull() ? 0.0 : art.height();
    auto* node = new ui_kit::PictureNode(parent);
    node->setObjectName(QStringLiteral("Band_") + name);
    node->setAttribute(Qt::WA_TransparentForMouseEvents);
    node->set_fit(ui_kit::PictureNode::Fit::Stretch);
    if (!art.isNull()) node->set_image(art);
    node->setGeometry(R(0, y, REF_W, h).toAlignedRect());
    node->show();
    if (height) *height = h;
    return node;
}

// Returns a node even when the art is missing; it then has its place but no image. The picture is
// stretched to ref_rect without regard to its own aspect.
ui_kit::PictureNode* MobileRefPage::_piece(QWidget* parent, const QString& name,
                                           const QRectF& ref_rect)
{
    auto* node = new ui_kit::PictureNode(parent);
    // Only the last part of the path goes into the name: "../pages/x" gives "Piece_x".
    node->setObjectName(QStringLiteral("Piece_") + name.section(QLatin1Char('/'), -1));
    node->setAttribute(Qt::WA_TransparentForMouseEvents);
    node->set_fit(ui_kit::PictureNode::Fit::Stretch);
    const QImage art = tex(name);
    if (!art.isNull()) node->set_image(art);
    node->setGeometry(R(ref_rect.x(), ref_rect.y(), ref_rect.width(), ref_rect.height())
                          .toAlignedRect());
    node->show();
    return node;
}

int MobileRefPage::scaled(double px, int min_px) const
{
    // With s = 390 / 900, a size of 40 becomes 17, while 12 would become 5 and is raised to the
    // default floor of 9.
    return std::max(min_px, int(std::lround(px * _s)));
}

QFont MobileRefPage::serif(double px, bool bold, int min_px) const
{
    const int size = scaled(px, min_px);
    return bold ? ui_kit::Kit::serif_bold(size) : ui_kit::Kit::serif(size);
}

ui_kit::OutlineLabel* MobileRefPage::_label(QWidget* parent, const QString& text,
                                            const QRectF& rect, double px, const QColor& colour,
                                            const QFont& font, Qt::Alignment align,
                                            double outline, bool fit)
{
    auto* label = new ui_kit::OutlineLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAlignment(align | Qt::AlignVCenter);
    QFont f = font;
    // The size comes from `px`; whatever size `font` carries is replaced, so only its other
    // properties count.
    int size = std::max(9, int(std::lround(px * _s)));
    f.setPixelSize(size);
    // Shrinks one pixel at a time until the line fits with 2 pixels to spare, and stops at 9 even
    // if it is still too wide. Texts with line breaks are left out because the measurement treats
    // them as a single line.
    if (fit && !text.contains(QLatin1Char('\n'))) {
        while (size > 9 && QFontMetricsF(f).horizontalAdvance(text) > rect.width() - 2) {
            f.setPixelSize(--size);
        }
    }
    label->setFont(f);
    label->set_color(colour);
    if (outline > 0)
        label->set_outline(QColor(13, 8, 0, 230), std::max(1, int(std::lround(outline * _s))));
    label->setText(text);
    label->setGeometry(rect.toAlignedRect());
    label->show();
    return label;
}

MobileHotspot* MobileRefPage::_hot(QWidget* parent, ui_kit::PictureNode* art,
                                   const QRectF& ref_rect, const QString& caption,
                                   std::function<void()> action)
{
    auto* hot = new MobileHotspot(caption, parent);
    const QRectF px = R(ref_rect.x(), ref_rect.y(), ref_rect.width(), ref_rect.height());
    hot->setGeometry(px.toAlignedRect());
    if (art && art->has_image()) {
        // The part of the art under the hotspot, in the art's own pixels.
        const QImage& picture = art->image();
        // Hotspot and art must share a parent, as their positions are compared directly. For art
        // at x = 100, 200 units wide, with a picture of 400 pixels, fx is 2, and a hotspot at x =
        // 150 starts at picture pixel 100. The floor of 1.0 prevents a division by zero.
        const QSizeF art_ref = QSizeF(art->size()) / _s;
        const double fx = picture.width() / std::max(1.0, art_ref.width());
        const double fy = picture.height() / std::max(1.0, art_ref.height());
        const QPointF art_pos = QPointF(art->pos()) / _s;
        const QRectF region((ref_rect.x() - art_pos.x()) * fx, (ref_rect.y() - art_pos.y()) * fy,
                            ref_rect.width() * fx, ref_rect.height() * fy);
        hot->set_glow_art(picture.copy(region.toAlignedRect()));
    }
    hot->set_action(std::move(action));
    HomeHost* owner = _hub;
    // Holds a plain pointer to the hub, which may be null but must otherwise outlive the hotspot.
    hot->set_after([owner] {
        if (owner) owner->play_ui_cue();
    });
    hot->show();
    return hot;
}

QWidget* MobileRefPage::_content_box(double x, double y, double w, double sep)
{
    auto* box = new QWidget(_panel);
    box->setObjectName(QStringLiteral("RefContent"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(std::lround(sep * _s)));
    // Height 0 is only a start: _restack() sets it from what the column asks for.
    box->setGeometry(QRectF(x * _s, y * _s, w * _s, 0).toAlignedRect());
    box->setMinimumWidth(int(std::lround(w * _s)));
    box->show();
    return box;
}

void MobileRefPage::_grow_panel(const QString& top, const QString& tile, const QString& end,
                                double end_room, QWidget* content, double pad)
{
    _band(_panel, top, 0, &_top_h);
    _tile = tex(tile);
    _strip = new QWidget(_panel);
    _strip->setObjectName(QStringLiteral("RefTileStrip"));
    _strip->setAttribute(Qt::WA_TransparentForMouseEvents);
    _strip->setGeometry(R(0, _top_h, REF_W, 0).toAlignedRect());
    _strip->show();
    _end = _band(_panel, end, _top_h, &_end_h);
    // Reference units by which content and padding may reach down over the end band; _restack()
    // subtracts them from the tiled middle.
    _end_room = end_room;
    _pad = pad;
    _content = content;
    if (_content) {
        // The strip and the end band were created after the content and would otherwise be painted
        // over it.
        _content->raise();
        _content->installEventFilter(this);
    }
    _restack();
}

int MobileRefPage::tile_count() const
{
    if (!_strip) return 0;
    int n = 0;
    for (QObject* c : _strip->children())
        if (c->isWidgetType()) ++n;
    return n;
}

void MobileRefPage::_restack()
{
    if (!_panel || !_strip || _restacking) return;
    // Resizing the content below sends a Resize event through eventFilter(), which calls back into
    // this method; the flag stops that recursion.
    _restacking = true;
    // The content box has the height its column asks for at its width.
    if (_content) {
        QLayout* column = _content->layout();
        if (column) {
            // Applies pending layout changes now, so the height asked for below is current.
            column->activate();
            const int w = _content->width();
            const int h = column->hasHeightForWidth() ? column->totalHeightForWidth(w)
                                                      : column->totalSizeHint().height();
            if (_content->height() != h) _content->resize(w, h);
        }
    }
    const double need =
        _content ? (_content->y() + _content->height()) / _s + _pad : _pad;
    // If content plus padding ends at 740, the top band is 200 high and end_room is 60, mid is
    // 480. Tiles of 100 then give n = 5, and with an end band of 150 the panel is 830 units high.
    const double mid = std::max(0.0, need - _top_h - _end_room);
    const double th = _tile.isNull() ? 1.0 : double(_tile.height());
    // The small subtraction keeps rounding noise from adding a tile when mid is an exact multiple
    // of the tile height.
    const int n = int(std::ceil(mid / th - 1e-9));
    // Tile picture and scale stay the same until the next build, so existing tiles can stay while
    // their number is right.
    if (tile_count() != n) {
        for (QObject* c : _strip->children())
            if (c->isWidgetType()) delete c;
        for (int i = 0; i < n; ++i) {
            auto* t = new ui_kit::PictureNode(_strip);
            t->setObjectName(QStringLiteral("RefTile"));
            t->setAttribute(Qt::WA_TransparentForMouseEvents);
            t->set_fit(ui_kit::PictureNode::Fit::Stretch);
            // One extra unit hides the seams between tiles.
            const QRect at = QRectF(0, i * th * _s, REF_W * _s, th * _s + 1).toAlignedRect();
            if (!_tile.isNull()) t->set_image(_tile_at(at.size()));
            t->setGeometry(at);
            t->show();
        }
    }
    // The strip clips its children, so the last tile is cut off at mid and does not run on below
    // the end band's start.
    _strip->setGeometry(QRectF(0, _top_h * _s, REF_W * _s, mid * _s).toAlignedRect());
    if (_end) _end->move(0, int(std::lround((_top_h + mid) * _s)));
    _panel->resize(_panel->width(), int(std::lround((_top_h + mid + _end_h) * _s)));
    _restacking = false;
    // The panel's height may have changed, which moves its centre and the scroll range.
    _place();
}

// Lets content shrink to its column: minimum widths are dropped and labels wrap, at any depth, so
// a long text grows downwards, not sideways. The walk does not enter buttons.
void MobileRefPage::_fit_inside(QWidget* node)
{
    if (!node) return;
    for (QObject* child : node->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w) continue;
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            b->setMinimumWidth(0);
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (!label->wordWrap()) label->setWordWrap(true);
            label->setMinimumWidth(0);
        }
        if (!w->children().isEmpty()) _fit_inside(w);
    }
}

bool MobileRefPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _content &&
        (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)) {
        // The filter sees a LayoutRequest before the content box has handled it, so restacking
        // waits for the next event loop pass. A Resize is already in effect and is followed at
        // once.
        if (event->type() == QEvent::LayoutRequest) QTimer::singleShot(0, this, [this] { _restack(); });
        else _restack();
    }
    // The event is not swallowed, so the content box still handles it itself.
    return QWidget::eventFilter(watched, event);
}

void MobileRefPage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!_scenery.isNull()) {
        // The scenery covers the screen, kept in aspect; scaled once per size.
        if (_scenery_scaled.size() != size() && !size().isEmpty()) {
            // A scenery of 1000 by 500 on a page of 400 by 800 is scaled to 1600 by 800, and the
            // middle 400 columns, from x = 600, are kept.
            const QSize cover = _scenery.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
            const QImage scaled = _scenery.scaled(cover, Qt::IgnoreAspectRatio,
                                                  Qt::SmoothTransformation);
            const QRect cut((cover.width() - width()) / 2, (cover.height() - height()) / 2,
                            width(), height());
            // The veil is laid over once, with the scaling.
            QImage veiled = scaled.copy(cut).convertToFormat(QImage::Format_RGB32);
            QPainter vp(&veiled);
            vp.fillRect(veiled.rect(), QColor::fromRgba(VEIL));
            vp.end();
            _scenery_scaled = QPixmap::fromImage(veiled);
        }
        p.drawPixmap(0, 0, _scenery_scaled);
    } else {
        // The first fill must be opaque and cover the whole widget, since Qt does not erase the
        // background of an opaque-paint widget.
        p.fillRect(rect(), QColor(0x06, 0x09, 0x0e));
        p.fillRect(rect(), QColor::fromRgba(VEIL));
    }
}

void MobileRefPage::resizeEvent(QResizeEvent*)
{
    // No layout manages the scroll area, so it has to follow the page's size by hand.
    if (_scroll) _scroll->setGeometry(rect());
}

void MobileRefPage::mousePressEvent(QMouseEvent* event)
{
    // Nothing under the page takes the pointer.
    event->accept();
}

}  // namespace hub
