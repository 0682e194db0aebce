// The phone home controller: which form each page takes, the list page and its layout, the
// leaf backdrop, the settings list and the hooks the hub calls. The profile list is in
// mobile_profile_list.cpp.
#include "hub/mobile_home.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include "account/login_widgets.h"
#include "emote/emote_prefs.h"
#include "hub/cached_picture.h"
#include "hub/crowns_entry.h"
#include "premium/crowns_doors.h"
#include "hub/main_hub.h"
#include "hub/menu_entry.h"
#include "monetization/club_home_entry.h"
#include "monetization/premium_entry.h"
#include "hub/mobile_home_ref.h"
#include "hub/mobile_hotspot.h"
#include "hub/mobile_ref_page.h"
#include "hub/settings_page.h"
#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "ui_kit/app_download_button.h"
#include "ui_kit/fullscreen_control.h"
#include "ui_kit/hud_button.h"
#include "ui_kit/mobile_layout.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/touch_scroll.h"

namespace hub {

namespace {

// The backdrop: the leaf tile repeated with nearest sampling, darkened with a green cast,
// over a near-black fill.
class LeafBackdrop : public QWidget {
public:
    // The darkening is baked into the pixmap once, so a repaint only fills and tiles. With no tile
    // the plain fill remains.
    LeafBackdrop(const QImage& tile, QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("MobileBackdrop"));
        // This tells Qt not to clear behind the widget, so paintEvent must cover every pixel of
        // the exposed area itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        if (!tile.isNull()) {
            QImage dark = tile.convertToFormat(QImage::Format_RGB32);
            QPainter p(&dark);
            p.setCompositionMode(QPainter::CompositionMode_Multiply);
            // Multiplying keeps 44, 62 and 48 parts of 255 of the channels: a grey of 200 becomes
            // about 35, 49 and 38, hence the green cast.
            p.fillRect(dark.rect(), QColor(0x2c, 0x3e, 0x30));
            _tile = QPixmap::fromImage(dark);
        }
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.fillRect(e->rect(), QColor(0x04, 0x07, 0x05));
        if (!_tile.isNull()) p.drawTiledPixmap(rect(), _tile);
    }

private:
    QPixmap _tile;
};

// The atlas is loaded on the first call and kept for the process. Rows are seven equal strips
// counted from 0; if the image can't be read the result is a null pixmap, and a MenuEntry given
// that draws its text alone.
QPixmap atlas_row(int row)
{
    static const QImage atlas(
        platform::AssetLocator().path(QStringLiteral("ui_v022/assets/menu_atlas.png")));
    if (atlas.isNull()) return {};
    const int h = atlas.height() / 7;
    return QPixmap::fromImage(atlas.copy(0, h * row, atlas.width(), h));
}

}  // namespace

MobileHome::MobileHome(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

MobileHome::~MobileHome() = default;

bool MobileHome::app_banner()
{
    static const bool show = ui_kit::AppDownloadButton::should_show(
        QCoreApplication::arguments().mid(1), ui_kit::PlatformTags::current(), nullptr);
    return show;
}

// A null host, or one that is not a MainHub, makes the cast null and the call does nothing.
void MobileHome::open_pass(HomeHost* hub)
{
    if (auto* home = dynamic_cast<MainHub*>(hub)) crowns_doors(*home).open_pass();
}

// Needs at least 160 px each way, otherwise returns a null image. The cut is clamped to stay
// inside: a 1000x600 forest gives x 820, y 48, while a 500 px wide one gives x 340 instead of 410.
QImage MobileHome::make_leaf_tile(const QImage& forest)
{
    if (forest.width() < 160 || forest.height() < 160) return {};
    // A square of foliage from the upper right of the forest, mirrored four ways so that the
    // tile repeats without seams.
    const QRect cut(std::min(forest.width() - 160, int(forest.width() * 0.82)),
                    std::min(forest.height() - 160, int(forest.height() * 0.08)), 160, 160);
    // Each half faces its own mirror image, so the left and right edges carry the same pixels, as
    // do top and bottom, and the join vanishes when the tile repeats.
    const QImage a = forest.copy(cut).convertToFormat(QImage::Format_RGB32);
    QImage tile(320, 320, QImage::Format_RGB32);
    QPainter p(&tile);
    p.drawImage(0, 0, a);
    p.drawImage(160, 0, a.mirrored(true, false));
    p.drawImage(0, 160, a.mirrored(false, true));
    p.drawImage(160, 160, a.mirrored(true, true));
    return tile;
}

MainHub* MobileHome::hub() const
{
    return _hub;
}

// Must run before show_page and layout, which use the backdrop, heading, back button and scroll
// area without testing them. The hub may be null: touch scrolling is then left out and viewport
// falls back to a fixed size.
void MobileHome::setup(MainHub* owner_hub)
{
    _hub = owner_hub;
    _home = owner_hub;
    const QImage forest(platform::AssetLocator().path(QString::fromLatin1(LEAF_SOURCE)));
    _leaf = make_leaf_tile(forest);
    _backdrop = new LeafBackdrop(_leaf, this);
    _leaves = _backdrop;
    _heading = new ui_kit::OutlineLabel(QStringLiteral("VELDOR RIVORU"), this);
    _heading->setObjectName(QStringLiteral("MobileHeading"));
    _heading->setTextFormat(Qt::PlainText);
    _heading->setFont(platform::Fonts::title_font(22));
    _heading->set_color(QColor(0xf4, 0xce, 0x7f));
    _heading->set_outline(QColor(0x10, 0x0a, 0x04, 230), 3);
    _heading->set_shadow(QColor(0, 0, 0, 170), QPoint(0, 2));
    auto* back = new account::OrnateButton(QStringLiteral("VOLTAR"), this);
    back->setObjectName(QStringLiteral("MobileBack"));
    back->label = QStringLiteral("VOLTAR");
    back->font_size = 20;
    connect(back, &QPushButton::clicked, this, [this] {
        if (_hub) {
            _hub->back();
            _hub->play_ui_cue();
        }
    });
    _back = back;
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("MobileScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setWidgetResizable(true);
    _scroll->viewport()->setAutoFillBackground(false);
    _scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("MobileScrollBody"));
    holder->setAutoFillBackground(false);
    auto* holder_column = new QVBoxLayout(holder);
    holder_column->setContentsMargins(0, 0, 0, 0);
    // The scroll area takes ownership of the holder, which stays in place; show_page swaps only
    // what is inside its layout.
    _scroll->setWidget(holder);
    if (_hub) ui_kit::TouchScroll::attach(_scroll, _hub->frame_clock(), _hub->mobile_layout);
    // The clock starts at the first reading and is shared by all instances. Adding ASK_GAP_MS
    // makes that first reading at least the gap instead of zero.
    _now_ms = [] {
        static QElapsedTimer started = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return started.elapsed() + ASK_GAP_MS;
    };
}

QSizeF MobileHome::viewport() const
{
    if (!_hub) return QSizeF(390, 844);
    return QSizeF(_hub->size());
}

QRectF MobileHome::safe_rect() const
{
    const QRectF visible(QPointF(), viewport());
    if (_hub && _hub->mobile_layout) return _hub->mobile_layout->safe_rect(visible, window());
    return visible;
}

// Height is compared with a multiple of the width, so a zero width needs no special case; an empty
// viewport counts as tall.
bool MobileHome::use_ref_home() const
{
    const QSizeF v = viewport();
    return v.height() >= TALL_RATIO * v.width();
}

bool MobileHome::desk_home_on() const
{
    return current_page == QLatin1String("main") && !use_ref_home() && !side_modal_on;
}

bool MobileHome::ref_page_on() const
{
    return _ref_page && !_ref_page->isHidden();
}

// Switches to a page by discarding the old content and building the new, also when the id is the
// current one; layout relies on that to rebuild the main page. current_page is set first because
// layout reads it.
void MobileHome::show_page(const QString& id)
{
    current_page = id;  // 1
    const bool main_art = id == QLatin1String("main") && use_ref_home();
    if (_ref_home && !main_art) _ref_home->hide();  // 2
    // 3: the list page's content goes.
    if (QLayout* holder = _scroll->widget()->layout()) {
        // takeAt only detaches an item, so the widget and the item are freed apart; the stretch
        // has no widget. deleteLater lets a row whose click led here finish its handler first.
        while (QLayoutItem* item = holder->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
    }
    // The old rows live until their deferred deletion, so the pointers are cleared now to keep
    // _refresh_toggles off them.
    _column = nullptr;
    _premove_row = nullptr;
    _emotes_row = nullptr;
    // 4: the bar and the heading.
    _back->setVisible(id != QLatin1String("main"));
    _heading->setText(id == QLatin1String("settings") ? QStringLiteral("CONFIGURAÇÕES")
                                                       : QStringLiteral("VELDOR RIVORU"));
    // 5: the side chooser.
    side_modal_on = id == QLatin1String("bot_side") && _hub && _hub->side_chooser();
    // If the hub is missing or its side_chooser returns false, side_modal_on is false and the id
    // goes on like any other page.
    if (side_modal_on) {
        _heading->hide();
        _scroll->hide();
        _back->hide();
    }
    // 6: the art pages.
    const bool art_page = MobileRefPage::handles(id);
    if (art_page) {
        if (!_ref_page) {
            _ref_page = new MobileRefPage(this);
            _ref_page->setup(_hub, this);
        }
        _ref_page->raise();
        _heading->hide();
        _scroll->hide();
        _back->hide();
        _ref_page->open(id);
    } else if (_ref_page && !_ref_page->isHidden()) {
        _ref_page->close();
    } else if (_ref_page) {
        _ref_page->close();
    }
    // 7: a list page.
    if (!side_modal_on && !art_page) {
        // Only the settings id gets rows here; with any other the column stays empty. On the art
        // main page, layout hides the scroll area altogether.
        _column = new QWidget(_scroll->widget());
        _column->setObjectName(id == QLatin1String("settings")
                                   ? QStringLiteral("SettingsContentMobile")
                                   : QStringLiteral("MobileColumn"));
        auto* column = new QVBoxLayout(_column);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        static_cast<QVBoxLayout*>(_scroll->widget()->layout())->addWidget(_column);
        if (main_art) _show_ref_home();
        else if (id == QLatin1String("settings")) _build_settings(_column);
        static_cast<QVBoxLayout*>(_scroll->widget()->layout())->addStretch(1);
    }
    // 8: to the top, the fit after this frame, then the hub's layout.
    _scroll->verticalScrollBar()->setValue(0);
    QPointer<MobileHome> self = this;
    // Fresh rows get their real widths only when Qt lays them out, and elide_caption measures
    // against the width, so the fit waits for the event loop. The safe width is read again then.
    QTimer::singleShot(0, this, [self] {
        if (self) self->_fit_width(self->safe_rect().width() < PORTRAIT_LIST_WIDTH);
    });
    if (_hub) _hub->_layout();
}

void MobileHome::layout()
{
    // 1: the safe rectangle and the backdrop over the whole viewport. Qt clips children to
    // their parent, so the controller spans the viewport and keeps its own controls inside
    // the safe rectangle (offset `o`).
    const QRectF safe = safe_rect();
    const QSizeF v = viewport();
    // The size is set before _fit_width below, which limits pictures by width().
    setGeometry(QRect(QPoint(), v.toSize()));
    const QPointF o = safe.topLeft();
    const QRectF full(QPointF(), v);
    _backdrop->setGeometry(full.toAlignedRect());
    const bool portrait = safe.width() < PORTRAIT_LIST_WIDTH;
    // 2: a rotation (or a first portrait layout) rebuilds the main page after this frame.
    const bool art_shown = _ref_home && !_ref_home->isHidden();
    // _main_pending keeps several layouts before the timer from queueing several rebuilds.
    // Deferring keeps show_page out of a running layout, and the page is tested again because it
    // may have changed. After the rebuild the two forms agree, so it does not repeat.
    if (current_page == QLatin1String("main") && use_ref_home() != art_shown && !_main_pending) {
        _main_pending = true;
        QPointer<MobileHome> self = this;
        QTimer::singleShot(0, this, [self] {
            if (!self) return;
            self->_main_pending = false;
            if (self->current_page == QLatin1String("main")) self->show_page(QStringLiteral("main"));
        });
    }
    // 3: the art home.
    if (art_shown && current_page == QLatin1String("main")) {
        _backdrop->hide();
        _heading->hide();
        _back->hide();
        _scroll->hide();
        // The art may run up to 8 px into the top and bottom insets. With a height of 844 and a
        // safe area from 47 to 810, top is 39, bottom 26 and the box 779 px high; side insets are
        // not applied.
        const double top = std::max(0.0, safe.top() - 8.0);
        const double bottom = std::max(0.0, v.height() - safe.bottom() - 8.0);
        const QRectF box(0, top, v.width(), v.height() - top - bottom);
        _ref_home->layout(box, full);
        return;
    }
    // 4: an art page.
    if (ref_page_on()) {
        _backdrop->hide();
        _heading->hide();
        _back->hide();
        _scroll->hide();
        _ref_page->layout(full);
        return;
    }
    // 5: the list page (or the side chooser over the leaves).
    _backdrop->show();
    _backdrop->lower();
    _scroll->setVisible(!side_modal_on);
    _heading->setVisible(!side_modal_on && current_page != QLatin1String("main"));
    _back->setVisible(!side_modal_on && current_page != QLatin1String("main"));
    _heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    _heading->setFont(platform::Fonts::title_font(22));
    _fit_width(portrait);
    const double w = safe.width();
    const double h = safe.height();
    if (portrait) {  // 6
        // Stacked rows: heading from 4 to 38, back button from 42 to 88, list from 98 to 4 px
        // above the bottom. A safe area of 390x800 gives a list of 374x698; the 60 px minimum
        // keeps the height positive on a very low one.
        _heading->setGeometry(QRectF(o + QPointF(8, 4), QSizeF(w - 16, 34)).toAlignedRect());
        _fit_heading(w - 16);
        _back->setGeometry(QRectF(o + QPointF(8, 42), QSizeF(w - 16, 46)).toAlignedRect());
        _scroll->setGeometry(
            QRectF(o + QPointF(8, 98), QSizeF(w - 16, std::max(60.0, h - 98 - 4))).toAlignedRect());
    } else {  // 7
        // One top row, with the back button near the right edge: at a width of 800 the heading
        // spans 8 to 533 and the button 634 to 792. The floor of 120 takes effect below a width of
        // 395.
        const double room = std::max(120.0, w - 275);
        _heading->setGeometry(QRectF(o + QPointF(8, 7), QSizeF(room, 36)).toAlignedRect());
        _fit_heading(room);
        _back->setGeometry(QRectF(o + QPointF(w - 8 - 158, 8), QSizeF(158, 46)).toAlignedRect());
        _scroll->setGeometry(
            QRectF(o + QPointF(8, 54), QSizeF(w - 16, std::max(60.0, h - 54 - 4))).toAlignedRect());
    }
}

// Tries sizes from 22 down and stops at 13, where a longer text may still overflow. Starting again
// from 22 on each call lets the heading grow back when the room or the text changes.
void MobileHome::_fit_heading(double room)
{
    _heading->setWordWrap(false);
    int size = 22;
    QFont f = platform::Fonts::title_font(size);
    while (size > 13 && QFontMetricsF(f).horizontalAdvance(_heading->text()) > room - 4) {
        f = platform::Fonts::title_font(--size);
    }
    _heading->setFont(f);
}

// Builds the art home once, then shows and refreshes it on every visit. club_row and sound_button
// are pointed at its controls, and refresh_sound comes last because it returns at once while
// sound_button is null.
void MobileHome::_show_ref_home()
{
    if (!_ref_home) {  // 1
        _ref_home = new MobileHomeRef(this);
        _ref_home->stackUnder(_heading);
        _ref_home->setup(_hub, this);
    }
    _ref_home->show();  // 2
    _ref_home->refresh();
    if (_hub) refresh_online(_hub->casual_available());
    club_row = _ref_home->club_entry.data();  // 3
    sound_button = _ref_home->sound_button;
    fullscreen_button = nullptr;
    refresh_sound();
}

// Hooks.

void MobileHome::refresh_sound()
{
    if (!sound_button || !_hub) return;
    sound_button->glyph = _hub->home_sound_off() ? QStringLiteral("sound_off")
                                                 : QStringLiteral("sound_on");
    sound_button->setToolTip(QStringLiteral("Volume (música e efeitos)"));
    sound_button->update();
}

void MobileHome::refresh_fullscreen()
{
    if (_hub) _hub->refresh_fullscreen_button();
}

void MobileHome::refresh_online(bool on)
{
    if (!_ref_home) return;
    QWidget* hot = _ref_home->buttons.value(QStringLiteral("JOGAR ONLINE"));
    if (!hot) return;
    if (auto* sub = hot->findChild<ui_kit::OutlineLabel*>(QStringLiteral("RefSubtitle"))) {
        sub->setText(on ? QStringLiteral("Partida casual · fila automática")
                        : QString::fromUtf8(MainHub::ONLINE_OFF_TEXT));
        sub->set_color(on ? QColor(0xf6, 0xf2, 0xe8) : QColor(0xff, 0xb0, 0x8f));
    }
    if (auto* title = hot->findChild<QWidget*>(QStringLiteral("RefTitle"))) {
        title->setProperty("dimmed", !on);
        MobileHomeRef::set_opacity(title, on ? 1.0 : 0.6);
    }
    _ref_home->refit();
}

void MobileHome::queue_redraw_cards()
{
    if (_ref_home && _ref_home->isVisible()) _ref_home->refresh();
}

void MobileHome::refresh_club(bool on)
{
    // club_row may be null or hold another kind of button; the cast lets only a ClubHomeEntry
    // through.
    if (auto* entry = qobject_cast<monetization::ClubHomeEntry*>(club_row.data())) entry->set_active(on);
    if (_ref_home && _ref_home->isVisible()) _ref_home->refresh();
}

// Builders.

QPushButton* MobileHome::_button(QWidget* parent, const QString& text, std::function<void()> action)
{
    auto* b = new account::OrnateButton(text, parent);
    b->label = text;
    b->font_size = 17;
    b->setMinimumHeight(50);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The click handler holds the hub through a QPointer, so it may be gone by the time the action
    // returns; the cue follows the action, as in MenuEntry.
    QPointer<MainHub> hub = _hub;
    connect(b, &QPushButton::clicked, b, [action = std::move(action), hub] {
        if (action) action();
        if (hub) hub->play_ui_cue();
    });
    if (parent && parent->layout()) parent->layout()->addWidget(b);
    return b;
}

QLabel* MobileHome::_text(QWidget* parent, const QString& text, int font_size)
{
    auto* label = new ui_kit::OutlineLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Clicks and drags pass through the text to the widget below, so a drag may begin on it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setFont(platform::Fonts::body_font(font_size));
    label->set_color(QColor(0xf1, 0xe6, 0xc8));
    label->set_outline(QColor(0x10, 0x0a, 0x04, 200), 2);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (parent && parent->layout()) parent->layout()->addWidget(label);
    return label;
}

// A linear search by title that returns the first match; null means no hub or no such entry, so
// the caller must test it.
QPushButton* MobileHome::_source_button(const QString& title) const
{
    if (!_hub) return nullptr;
    for (MenuEntry* e : _hub->menu_buttons())
        if (MainHub::title_of(e) == title) return e;
    return nullptr;
}

namespace {

// The picture buttons' text margins follow their width: 23.2 % on the left (clear of the
// painted icon) and 9.4 % on the right, set again on every resize.
class MarginFit : public QObject {
public:
    using QObject::QObject;
    // Margins come from the current width: 400 px gives 92 left and 37 right, with top and bottom
    // kept. A button whose first direct child is missing or has no layout is left as it is.
    static void apply(QWidget* button)
    {
        const QList<QWidget*> kids = button->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QWidget* first = kids.isEmpty() ? nullptr : kids.first();
        QLayout* box = first ? first->layout() : nullptr;
        if (!box) return;
        const QMargins m = box->contentsMargins();
        box->setContentsMargins(int(button->width() * 0.232), m.top(), int(button->width() * 0.094),
                                m.bottom());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) apply(static_cast<QWidget*>(watched));
        return false;
    }
};

// A plain button whose caption is wider than it loses the end of it to "…" (the picture and
// ornate buttons fit their own captions).
void elide_caption(QPushButton* b)
{
    if (qobject_cast<MenuEntry*>(b) || qobject_cast<account::OrnateButton*>(b) ||
        qobject_cast<MobileHotspot*>(b) || b->width() <= 0)
        return;
    // full_text holds the uncut caption from the first cut on, so later calls measure that and not
    // the shortened text, and a wider button gets its words back. At 100 px wide, 84 are left for
    // text.
    QString full = b->property("full_text").toString();
    if (full.isEmpty()) full = b->text();
    const QString shown =
        b->fontMetrics().elidedText(full, Qt::ElideRight, std::max(0, b->width() - 16));
    if (shown != b->text()) {
        b->setProperty("full_text", full);
        b->setText(shown);
    }
}

}  // namespace

// Walks the whole subtree and adjusts what exists now, so it must run after the rows are added. It
// can run again: the mobile_fit mark keeps a second filter off an entry.
void MobileHome::_touch_content(QWidget* node)
{
    if (!node) return;
    for (QObject* child : node->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w) continue;
        if (qobject_cast<MenuEntry*>(w)) {
            w->setMinimumHeight(std::max(56, w->minimumHeight()));
            if (!w->property("mobile_fit").toBool()) {
                w->setProperty("mobile_fit", true);
                w->installEventFilter(new MarginFit(w));
                QPointer<QWidget> button = w;
                QTimer::singleShot(0, w, [button] {
                    if (button) MarginFit::apply(button);
                });
            }
        }
        if (auto* slider = qobject_cast<QSlider*>(w))
            if (slider->orientation() == Qt::Horizontal) slider->setMinimumHeight(48);
        _touch_content(w);
    }
}

// Lowers minimum widths so that they do not force the list wider than the screen, as the
// horizontal scroll bar is off. It runs on every list layout, so each step must give the same
// result when repeated.
void MobileHome::_fit_width(bool portrait)
{
    if (!_scroll || !_scroll->widget()) return;
    QWidget* content = _scroll->widget();
    const QList<QWidget*> all = content->findChildren<QWidget*>();
    for (QWidget* w : all) {
        // Grids: two columns in portrait when they hold picture buttons, else one.
        if (auto* grid = qobject_cast<QGridLayout*>(w->layout()); grid && portrait) {
            const bool pictures = !w->findChildren<MenuEntry*>().isEmpty();
            regrid(grid, pictures ? 2 : 1);
        }
        if (auto* b = qobject_cast<QPushButton*>(w)) elide_caption(b);
        if (portrait && qobject_cast<MenuEntry*>(w))
            w->setMinimumSize(std::min(84, w->minimumWidth()), std::min(84, w->minimumHeight()));
        if (qobject_cast<ui_kit::PictureNode*>(w) || qobject_cast<CachedPicture*>(w))
            w->setMinimumWidth(std::min(w->minimumWidth(), std::max(0, width() - 24)));
        if (qobject_cast<QLineEdit*>(w) || w->parentWidget() == content || w->parentWidget() == _column)
            w->setMinimumWidth(0);
    }
}

// Items keep their index order: five in two columns land at (0,0), (0,1), (1,0), (1,1) and (2,0),
// each one cell in size whatever it spanned before. A grid already in shape is left untouched, as
// portrait list layouts come here on every pass, and columns below 1 are refused before they can
// divide.
void MobileHome::regrid(QGridLayout* grid, int columns)
{
    if (!grid || columns < 1) return;
    bool in_shape = true;
    for (int i = 0; i < grid->count() && in_shape; ++i) {
        int row = 0, col = 0, rs = 0, cs = 0;
        grid->getItemPosition(i, &row, &col, &rs, &cs);
        in_shape = row == i / columns && col == i % columns;
    }
    if (in_shape) return;
    QList<QLayoutItem*> items;
    while (grid->count() > 0) items.append(grid->takeAt(0));
    for (int i = 0; i < items.size(); ++i) grid->addItem(items.at(i), i / columns, i % columns);
}

// Accepting the press stops it here; an ignored one would go on to the parent widget.
void MobileHome::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

// The settings list.

void MobileHome::_settings_section(QWidget* column, const QString& text)
{
    auto* label = new ui_kit::OutlineLabel(text, column);
    label->setTextFormat(Qt::PlainText);
    label->setFont(platform::Fonts::title_font(18));
    label->set_color(QColor(0xf4, 0xce, 0x7f));
    label->set_outline(QColor(0x10, 0x0a, 0x04, 220), 2);
    label->setContentsMargins(0, 10, 0, 0);
    column->layout()->addWidget(label);
}

// The column and its rows are discarded on the next page change, and the hub may go first, so the
// handlers reach the hub and this object through QPointers and test them.
void MobileHome::_build_settings(QWidget* column)
{
    if (!_hub) return;
    QPointer<MainHub> hub = _hub;
    auto* layout = column->layout();
    // 1: the premium entry.
    auto* premium = new monetization::PremiumEntry(column);
    premium->setObjectName(QStringLiteral("PremiumEntryMobile"));
    premium->bind_clock(hub->frame_clock());
    QObject::connect(premium, &QPushButton::clicked, column, [hub] {
        if (!hub) return;
        hub->open_premium();
        hub->play_ui_cue();
    });
    layout->addWidget(premium);
    // 2-6: the sound.
    _settings_section(column, QStringLiteral("ÁUDIO"));
    // start is a fraction that is scaled to the slider's 0 to 100, while apply receives the slider
    // value itself.
    const auto slider_row = [&](const QString& label_name, const QString& slider_name,
                                const QString& caption, double start,
                                std::function<void(double)> apply) {
        QLabel* label = _text(column, QString(), 18);
        label->setObjectName(label_name);
        const auto write = [label, caption](int v) {
            label->setText(QStringLiteral("%1  ·  %2%").arg(caption).arg(v));
        };
        auto* slider = new QSlider(Qt::Horizontal, column);
        slider->setObjectName(slider_name);
        slider->setRange(0, 100);
        slider->setSingleStep(1);
        // Rounding matters: 0.29 * 100 comes out just under 29 and a plain cast would give 28.
        slider->setValue(int(std::lround(start * 100.0)));
        // The label takes the slider's value, not start, so it shows the number after the slider
        // has clamped it to its range.
        write(slider->value());
        // Connected after setValue, so showing the stored volume does not apply it again.
        connect(slider, &QSlider::valueChanged, label, [apply, write](int v) {
            apply(v);
            write(v);
        });
        layout->addWidget(slider);
    };
    slider_row(QStringLiteral("MusicVolumeLabelMobile"), QStringLiteral("MusicVolumeMobile"),
               QStringLiteral("MÚSICA"), _hub->music_volume(), [hub](double v) {
                   if (hub) hub->_set_music_volume(v);
               });
    slider_row(QStringLiteral("EffectsVolumeLabelMobile"), QStringLiteral("EffectsVolumeMobile"),
               QStringLiteral("EFEITOS SONOROS"), _hub->volume(), [hub](double v) {
                   if (hub) hub->_set_volume(v);
               });
    // 7-10: the match.
    _settings_section(column, QStringLiteral("PARTIDA"));
    const QPixmap row1 = atlas_row(1);
    const auto page_button = [&](const QString& name, const QString& title, const QString& sub,
                                 std::function<void()> action) {
        auto* b = new MenuEntry(title, sub, column);
        b->setObjectName(name);
        b->set_picture(row1.toImage());
        // 66 px is the height at which MenuEntry draws its text unscaled, 18 for the title and 14
        // for the subtitle.
        b->setMinimumHeight(66);
        b->set_action(std::move(action));
        b->set_after_press([hub] {
            if (hub) hub->play_ui_cue();
        });
        layout->addWidget(b);
        return b;
    };
    QPointer<MobileHome> self = this;
    // Created without texts; _refresh_toggles writes them once both rows exist and again after
    // each switch.
    _premove_row = page_button(QStringLiteral("PremoveToggleMobile"), QString(), QString(), [hub, self] {
        if (hub) hub->_toggle_premove();
        if (self) self->_refresh_toggles();
    });
    page_button(QStringLiteral("BoardColorsMobile"), QStringLiteral("TABULEIRO E PEÇAS"),
                QStringLiteral("Cores das casas e das peças"), [hub] {
                    if (hub) hub->open_board_colors();
                });
    _emotes_row = page_button(QStringLiteral("EmotesToggleMobile"), QString(), QString(),
                              [] { emote::EmotePrefs::toggle(); });
    // The emote row's action only toggles the preference. The text follows the changed signal, so
    // a change signalled from elsewhere shows here too, and the connection ends with the row.
    connect(emote::EmotePrefs::notifier(), &emote::EmotePrefs::changed, _emotes_row,
            [self] {
                if (self) self->_refresh_toggles();
            });
    _refresh_toggles();
    // 11-12: the screen.
    if (_hub->screen_mode && _hub->screen_mode->supported()) {
        _settings_section(column, QStringLiteral("TELA"));
        QPointer<ui_kit::FullscreenControl> mode = _hub->screen_mode;
        _button(column, QStringLiteral("TELA CHEIA"), [mode] {
            if (mode) mode->toggle();
        })->setObjectName(QStringLiteral("FullscreenToggleMobile"));
    }
    // 13-15: account and privacy.
    _settings_section(column, QStringLiteral("CONTA E PRIVACIDADE"));
    _button(column, QStringLiteral("TERMOS · PRIVACIDADE · EXCLUIR CONTA"), [hub] {
        if (hub) hub->open_legal(QStringLiteral("termos"));
    })->setObjectName(QStringLiteral("LegalMobile"));
    _button(column, QStringLiteral("MINHAS COMPRAS"), [hub] {
        if (hub) hub->open_premium(QStringLiteral("purchases"));
    })->setObjectName(QStringLiteral("PurchasesMobile"));
    // 16-17: the notes.
    QLabel* note = _text(column,
                         QStringLiteral("Preferências salvas automaticamente. O botão de som da "
                                        "tela inicial abre o volume."),
                         14);
    note->setObjectName(QStringLiteral("SettingsNoteMobile"));
    static_cast<ui_kit::OutlineLabel*>(note)->set_color(QColor(0xc4, 0xcb, 0xbd));
    QLabel* version =
        _text(column,
              QStringLiteral("VELDOR Rivoru · versão %1").arg(QLatin1String(MainHub::APP_VERSION)),
              13);
    version->setObjectName(QStringLiteral("SettingsVersionMobile"));
    static_cast<ui_kit::OutlineLabel*>(version)->set_color(QColor(0xc4, 0xcb, 0xbd));
    _touch_content(column);
}

void MobileHome::_refresh_toggles()
{
    // Each row is tested by itself, since show_page clears both pointers and off the settings page
    // neither is set.
    if (_hub && _premove_row) {
        const bool on = _hub->premove_enabled;
        // MenuEntry reads its title from this property, but setting it does not ask for a repaint;
        // the set_subtitle_text call that follows does, so the two belong together.
        _premove_row->setProperty(
            "title", QStringLiteral("PRÉ-MOVE: ") +
                         (on ? QStringLiteral("LIGADO") : QStringLiteral("DESLIGADO")));
        static_cast<MenuEntry*>(_premove_row.data())
            ->set_subtitle_text(on ? QStringLiteral("Jogue na vez do adversário")
                                   : QStringLiteral("Toque para ligar"));
    }
    if (_emotes_row) {
        const bool on = emote::EmotePrefs::enabled();
        _emotes_row->setProperty(
            "title", QStringLiteral("EMOTES: ") +
                         (on ? QStringLiteral("LIGADOS") : QStringLiteral("DESLIGADOS")));
        static_cast<MenuEntry*>(_emotes_row.data())
            ->set_subtitle_text(on ? QStringLiteral("Faixas ao lado da foto na partida")
                                   : QStringLiteral("Toque para ligar"));
    }
}

}  // namespace hub
