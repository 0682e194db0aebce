/*
 * Runs the premium overlay: a fixed shell of backdrop, header, test banner and scroll area, around
 * a column that is emptied and filled again for each page. The shell is made once in the
 * constructor; open() measures the window, and show_page() then sets the current page and rebuilds
 * crumbs and column. Page builders read the scale and the narrow flag that _relayout() leaves in
 * the hub, so measuring has to come before building. The button factories, the picture caches and
 * the single modal slot are shared by the pages, and back() unwinds modal, page and overlay in
 * that order.
 */
#include "premium/premium_hub.h"

#include <QFontMetrics>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "monetization/entitlements.h"
#include "monetization/monetization_catalog.h"
#include "monetization/premium_art.h"
#include "monetization/premium_cta.h"
#include "monetization/premium_frame.h"
#include "monetization/premium_glyph.h"
#include "monetization/premium_sparkles.h"
#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "platform/layer_depths.h"
#include "premium/payment_real_ui.h"
#include "premium/personalize_ui.h"
#include "premium/premium_home.h"
#include "premium/premium_pages.h"
#include "monetization/premium_stamp.h"
#include "ui_kit/esc_stack.h"
#include "ui_kit/gold_scroll.h"
#include "ui_kit/mobile_layout.h"
#include "ui_kit/touch_scroll.h"

namespace premium {

using monetization::PremiumArt;

namespace {

// The backdrop and the pointer wall: nothing under the overlay can be touched.
class PremiumRoot : public QWidget {
public:
    explicit PremiumRoot(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("PremiumRoot"));
    }
    // Filled by _relayout() at the size of the view; painting only copies it.
    QImage backdrop;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The picture is drawn unscaled, so one of another size would leave gaps or be cut. Until
        // a matching one exists a plain dark fill stands in.
        if (backdrop.size() == size())
            p.drawImage(0, 0, backdrop);
        else
            p.fillRect(rect(), QColor(8, 8, 12));
    }
    // An ignored mouse event would travel on to the parent widget; accepting it ends it here.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void wheelEvent(QWheelEvent* e) override { e->accept(); }
};

// Darkens the overlay behind a modal, at 184 of 255 or about 72% black, and swallows presses
// beside the modal. Such a press does not close it.
class ModalDim : public QWidget {
public:
    explicit ModalDim(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("ModalDim"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), QColor(0, 0, 0, 184));
    }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
};

// Turns a section title into an object name: spaces become underscores, other punctuation is
// dropped and accented letters stay, so "Por que?" gives "Por_que". Titles that differ only in
// punctuation get the same name.
QString node_safe(QString title)
{
    QString out;
    for (QChar c : title.replace(QLatin1Char(' '), QLatin1Char('_')))
        if (c.isLetterOrNumber() || c == u'_') out += c;
    return out;
}

}  // namespace

PremiumHub::PremiumHub(PremiumHome* home_host, QWidget* parent)
    : CanvasLayer(platform::LAYER_PREMIUM_HUB, parent, Input::Block), home(home_host)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    // Escape takes the same path as the back button, so it closes a modal first and leaves the
    // overlay only when back() would.
    ui_kit::EscStack::register_member(
        this, {.is_open = [this] { return isVisible(); }, .esc_close = [this] { back(); }});
    _build();
    hide();
}

// Makes the parts that outlive page changes. Sizes given here are unscaled starting values;
// _relayout() sets the back button's font and minimum size, the stamp and the banner text for the
// real window.
void PremiumHub::_build()
{
    auto* root = new PremiumRoot(this);
    auto* sparkles = new monetization::Sparkles(40, QColor(PremiumArt::GOLD), root);
    sparkles->setObjectName(QStringLiteral("PremiumSparkles"));
    if (home) sparkles->bind_clock(home->frame_clock());
    _sparkles = sparkles;
    // Created after the sparkles, so it stacks above them within the same parent.
    _outer = new QWidget(root);
    _outer->setObjectName(QStringLiteral("PremiumOuter"));
    auto* outer = new QVBoxLayout(_outer);
    outer->setSpacing(10);

    _header = new QWidget(_outer);
    _header->setObjectName(QStringLiteral("PremiumHeader"));
    auto* head = new QHBoxLayout(_header);
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(18);
    _back = cta(QStringLiteral("VOLTAR"), QStringLiteral("dark"), 58, 19, _header);
    _back->setObjectName(QStringLiteral("PremiumBack"));
    connect(_back, &QPushButton::clicked, this, &PremiumHub::back);
    head->addWidget(_back);
    _crumb_row = new QWidget(_header);
    _crumb_row->setObjectName(QStringLiteral("PremiumCrumbs"));
    // The row starts empty. _rebuild_crumbs() finds this layout through the widget and casts it to
    // QHBoxLayout, so its type must stay the same.
    new QHBoxLayout(_crumb_row);
    head->addWidget(_crumb_row, 1);
    auto* stamp = new monetization::Stamp(QStringLiteral("MODO TESTE"), QStringLiteral("test"), 15,
                                          _header);
    stamp->setObjectName(QStringLiteral("HeaderTestStamp"));
    head->addWidget(stamp, 0, Qt::AlignVCenter);
    _test_stamp = stamp;
    outer->addWidget(_header);

    auto* banner = new monetization::Frame(QStringLiteral("test"), 10, _outer);
    banner->setObjectName(QStringLiteral("TestBanner"));
    auto* brow = new QHBoxLayout;
    brow->addStretch(1);
    brow->addWidget(new monetization::Glyph(QStringLiteral("lock"), 20, QColor(0xffd2b0), false,
                                            banner));
    // Left empty because _relayout() chooses between the long and the short wording by measuring
    // the window.
    QLabel* btext = label({}, 15, 0xffd2b0, true, banner);
    btext->setObjectName(QStringLiteral("TestBannerText"));
    btext->setAlignment(Qt::AlignCenter);
    btext->setWordWrap(false);
    brow->addWidget(btext);
    brow->addStretch(1);
    banner->body()->addLayout(brow);
    _test_banner = banner;
    outer->addWidget(banner);

    _scroll = ui_kit::gold_scroll(_outer, QStringLiteral("PremiumScroll"));
    // Has no parent until setWidget() hands it to the scroll area. The stretches on both sides
    // keep the fixed-width column centred.
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("PremiumColumnHolder"));
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(0, 0, 0, 0);
    _column = new QWidget(holder);
    _column->setObjectName(QStringLiteral("PremiumColumn"));
    _column_layout = new QVBoxLayout(_column);
    _column_layout->setContentsMargins(0, 0, 0, 0);
    _column_layout->setSpacing(22);
    centre->addStretch(1);
    centre->addWidget(_column);
    centre->addStretch(1);
    _scroll->setWidget(holder);
    outer->addWidget(_scroll, 1);
    ui_kit::TouchScroll::attach(_scroll, home ? home->frame_clock() : nullptr,
                                home ? home->phone_layout() : nullptr);
}

void PremiumHub::draw_icon(QPainter& p, const QString& kind, const QRectF& rect,
                           const QColor& colour)
{
    PremiumArt::icon(p, kind, rect, colour);
}

const QImage& PremiumHub::art(const QString& path)
{
    auto it = _art.find(path);
    // A picture that fails to load is stored too, as a null image, so the file is not tried again
    // on later calls. Callers have to test isNull() before drawing.
    if (it == _art.end()) it = _art.insert(path, QImage(platform::AssetLocator().path(path)));
    return *it;
}

// A known key returns at once without calling draw, so the key must name everything the picture
// depends on, such as size and text. The image is returned by value, so a caller's copy survives
// the cache being emptied.
QImage PremiumHub::drawn(const QString& key, const std::function<QImage()>& draw)
{
    auto it = _drawn.find(key);
    if (it != _drawn.end()) return *it;
    // Window sizes come and go: keep the last few only.
    if (_drawn.size() >= 160) _drawn.clear();
    return *_drawn.insert(key, draw());
}

int PremiumHub::fs(double n) const
{
    // Text never gets smaller than 12 pixels: at a scale of 0.64, 44 becomes 28, while 17 would
    // become 11 and is raised to 12.
    return std::max(12, static_cast<int>(std::lround(n * k)));
}

int PremiumHub::px(double n) const
{
    // Unlike fs() there is no lower limit: 16 at a scale of 0.74 gives 12, and very small lengths
    // can round to 0.
    return static_cast<int>(std::lround(n * k));
}

// Height and font size are used as given. Callers that want them to follow the window pass px()
// and fs() values.
QPushButton* PremiumHub::cta(const QString& text, const QString& style, int height, int font_px,
                             QWidget* parent) const
{
    auto* b = new monetization::Cta(text, style, height, font_px, parent);
    if (home) b->bind_clock(home->frame_clock());
    // The button's cache callback may still run after the hub is gone; the guarded pointer then
    // reads null and the button draws its picture directly. The const_cast is there because
    // drawn() writes to the cache.
    QPointer<PremiumHub> keeper(const_cast<PremiumHub*>(this));
    b->picture_cache = [keeper](const QString& key, const std::function<QImage()>& draw) {
        return keeper ? keeper->drawn(key, draw) : draw();
    };
    return b;
}

QLabel* PremiumHub::label(const QString& text, int font_px, QRgb colour, bool bold,
                          QWidget* parent) const
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setWordWrap(true);
    l->setFont(bold ? platform::Fonts::title_font(font_px)
                    : platform::Fonts::body_font(font_px, QFont::DemiBold));
    // The mask drops the alpha byte and the padding keeps six digits: 0xff0a0b0c becomes "0a0b0c",
    // where an unpadded number would give five digits and no valid colour.
    l->setStyleSheet(QStringLiteral("color:#%1;background:transparent;")
                         .arg(colour & 0xffffff, 6, 16, QLatin1Char('0')));
    // Lets presses through to the widget under the text, so a label does not block what it lies
    // on.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// Returns the frame's body layout, already holding the heading row, for the caller to fill. The
// frame joins the parent's layout if there is one; with no layout, placing it is left to the
// caller.
QVBoxLayout* PremiumHub::section(QWidget* parent, const QString& title, const QString& icon_kind,
                                 const QString& variant)
{
    auto* frame = new monetization::Frame(variant, static_cast<int>(std::lround(24 * k)), parent);
    frame->setObjectName(QStringLiteral("Section_") + node_safe(title));
    QVBoxLayout* col = frame->body();
    col->setSpacing(static_cast<int>(std::lround(12 * k)));
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(new monetization::Glyph(icon_kind,
                                           static_cast<int>(std::lround(34 * std::max(k, 0.8))),
                                           QColor(PremiumArt::GOLD), false, frame));
    QLabel* head = label(title, fs(28), PremiumArt::GOLD, true, frame);
    head->setObjectName(QStringLiteral("SectionTitle"));
    head->setWordWrap(false);
    row->addWidget(head, 1);
    col->addLayout(row);
    if (parent && parent->layout()) parent->layout()->addWidget(frame);
    return col;
}

// The row is returned without a parent, so the caller owns it until it is put into a layout or
// given a parent.
QWidget* PremiumHub::fair_play_note()
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("FairPlayNote"));
    auto* lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addStretch(1);
    lay->addWidget(
        new monetization::Glyph(QStringLiteral("shield"), 22, PremiumArt::acc_text(), false, row));
    QLabel* text = label(QStringLiteral("VELDOR não é pay-to-win: nada aqui altera PL, "
                                        "matchmaking, tempo, regras ou resultado."),
                         fs(16), PremiumArt::acc_text().rgb(), false, row);
    // A wide window keeps the sentence on one line between the two stretches. A narrow one wraps
    // it and gives it a stretch of its own.
    text->setWordWrap(narrow);
    text->setAlignment(Qt::AlignCenter);
    lay->addWidget(text, narrow ? 1 : 0);
    lay->addStretch(1);
    return row;
}

void PremiumHub::open(const QString& page_id)
{
    // Remembered so that back() can tell the page the player came in by from one reached inside
    // the overlay.
    entry_page = page_id;
    show();
    raise();
    restack(parentWidget());
    // Comes before show_page(), whose builders read the view size, the scale and the narrow flag
    // set here.
    _relayout();
    _request_offer();
    show_page(page_id);
}

void PremiumHub::show_page(const QString& id)
{
    // A modal belongs to the page that opened it, so it goes before the page changes.
    close_modal();
    // Set before the rebuild, because crumbs, back button and page builder all look up this id.
    page = id;
    // Asked before the rebuild, so whatever the request changes in the hub straight away is
    // already in the page that gets built.
    if (id == QLatin1String(PAGE_PURCHASES)) _request_purchases();
    if (id == QLatin1String(PAGE_SALAO)) _request_founders();
    _rebuild();
    _scroll->verticalScrollBar()->setValue(0);
}

// Undoes one step per call: an open modal, then the page, then the overlay. A page marked
// closes_from_entry shuts the overlay only if the player entered there; reached from another page,
// it leads to its back_to page, or to the hub when that is empty.
void PremiumHub::back()
{
    if (_modal) {
        close_modal();
        return;
    }
    const PremiumPage& here = premium_page(page);
    if (page == entry_page && here.closes_from_entry) {
        close();
        return;
    }
    if (page != QLatin1String(PAGE_HUB)) {
        show_page(here.back_to.isEmpty() ? QString::fromLatin1(PAGE_HUB) : QString(here.back_to));
        return;
    }
    close();
}

void PremiumHub::close()
{
    close_modal();
    hide();
    // Sent last, so a listener finds the overlay already hidden and its modal gone.
    emit closed();
}

QString PremiumHub::_crumb(bool narrow_window) const
{
    // A narrow header shows this crumb alone and so needs a word even for an unknown page. A wide
    // one already starts with the overlay's name, and crumbs() drops the empty string.
    if (!is_premium_page(page)) return narrow_window ? QStringLiteral("PREMIUM") : QString();
    const PremiumPage& p = premium_page(page);
    return QString::fromUtf8(narrow_window ? p.crumb_narrow : p.crumb_wide);
}

QStringList PremiumHub::crumbs() const
{
    if (narrow) return {_crumb(true)};
    QStringList out{QStringLiteral("VELDOR PREMIUM")};
    const QString last = _crumb(false);
    if (!last.isEmpty()) out << last;
    return out;
}

void PremiumHub::_rebuild_crumbs()
{
    auto* lay = static_cast<QHBoxLayout*>(_crumb_row->layout());
    while (QLayoutItem* item = lay->takeAt(0)) {
        // Crumbs can be deleted on the spot: they are labels and star glyphs, with no click
        // handler whose own press could have led here. For the stretch item widget() is null, and
        // deleting null does nothing.
        delete item->widget();
        delete item;
    }
    const QStringList list = crumbs();
    for (int i = 0; i < list.size(); ++i) {
        if (i > 0)
            lay->addWidget(new monetization::Glyph(QStringLiteral("star"), 12,
                                                   QColor(PremiumArt::GOLD), false, _crumb_row));
        const bool last = i == list.size() - 1;
        QLabel* c = label(list[i], last ? fs(narrow ? 15 : 20) : fs(15),
                          last ? PremiumArt::GOLD : PremiumArt::MUTED, last, _crumb_row);
        c->setObjectName(QStringLiteral("Crumb"));
        c->setWordWrap(false);
        lay->addWidget(c, narrow ? 1 : 0);
    }
    if (!narrow) lay->addStretch(1);
    // Only the caption changes; the target is still decided by back() at the click.
    _back->setText(narrow || page == QLatin1String(PAGE_HUB) ? QStringLiteral("VOLTAR")
                                                             : QStringLiteral("VELDOR PREMIUM"));
}

// Empties the column and builds the current page anew, leaving the scroll position to the caller.
// It serves page changes as well as resizes, since builders fix sizes for the scale they find.
void PremiumHub::_rebuild()
{
    // A call made while a page is being built is dropped, not queued; otherwise it would clear the
    // column under the running builder.
    if (_rebuilding) return;
    _rebuilding = true;
    update();
    _rebuild_crumbs();
    // Only widgets placed straight in the column are removed. Deleting a nested layout leaves its
    // widgets behind on _column, so a builder should wrap such a group in a widget, as the
    // founders hall does with its grid.
    while (QLayoutItem* item = _column_layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Out of the tree at once; freed later, since the press that rebuilt may be one
            // of its own buttons.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    _build_page();
    if (monetization::dev_tools_enabled()) _dev_tools(_column);
    // A phone layout object may exist without being in use, so both are tested. Phones get a
    // second back button at the end of the page, besides the one in the header.
    const bool phone = home && home->phone_layout() && home->phone_layout()->active();
    if (phone) {
        QPushButton* end = cta(QStringLiteral("VOLTAR"), QStringLiteral("dark"), 58, 20, _column);
        end->setObjectName(QStringLiteral("PremiumBackEnd"));
        end->setMinimumWidth(260);
        connect(end, &QPushButton::clicked, this, &PremiumHub::back);
        _column_layout->addWidget(end, 0, Qt::AlignHCenter);
    }
    // The bottom gap is a widget, so the clearing loop above removes it with the rest.
    auto* spacer = new QWidget(_column);
    spacer->setFixedHeight(narrow ? 40 : 24);
    _column_layout->addWidget(spacer);
    _rebuilding = false;
}

void PremiumHub::_build_page()
{
    // The page table's entry for this id supplies the builder, just as it supplies the crumbs and
    // the way back.
    premium_page(page).build(this, _column);
}

// Measures the window and fits the lasting parts to it. It does not touch the page's content, so a
// caller that changes the size has to rebuild afterwards.
void PremiumHub::_relayout()
{
    view = size();
    narrow = view.width() < NARROW_BELOW;
    compact = view.height() < COMPACT_BELOW;
    k = view.width() >= 1100 ? 1.0 : view.width() >= NARROW_BELOW ? 0.84 : 0.74;
    // A low but wide window is capped at 0.64, even at 1280 pixels across where the width alone
    // gives 1.0. A narrow one keeps 0.74 whatever its height.
    if (compact && !narrow) k = std::min(k, 0.64);
    const bool phone = home && home->phone_layout() && home->phone_layout()->active();
    const int gutter = phone || narrow ? 16 : 40;
    const int top = compact ? 10 : narrow ? 14 : 22;
    for (QWidget* w :
         findChildren<QWidget*>(QStringLiteral("PremiumRoot"), Qt::FindDirectChildrenOnly))
        w->setGeometry(rect());
    _outer->setGeometry(rect());
    _outer->layout()->setContentsMargins(gutter, top, gutter, 8);
    // At 1400 pixels wide with a gutter of 40, 1302 would be free and the cap makes it 1240; at
    // 1000 it is 902. The lower bound of 0 keeps a tiny window from asking for a negative width.
    _column->setFixedWidth(std::max(0, std::min(view.width() - 2 * gutter - 18, 1240)));
    _back->setMinimumWidth(narrow ? 150 : compact ? 210 : 260);
    _back->setMinimumHeight(compact ? 42 : narrow ? 52 : 58);
    _back->setFont(platform::Fonts::title_font(narrow || compact ? 16 : 19));
    // The overlay is the one writer of the stamps' width cap.
    monetization::Stamp::stamp_cap = narrow ? std::max(0, view.width() - 150) : 0;
    const bool mock = monetization::is_mock();
    const bool small = narrow || compact;
    if (auto* stamp = static_cast<monetization::Stamp*>(_test_stamp)) {
        stamp->font_size = small ? 12 : 15;
        stamp->set_text(narrow ? QStringLiteral("TESTE") : QStringLiteral("MODO TESTE"));
        stamp->setVisible(mock);
    }
    if (auto* text = _test_banner->findChild<QLabel*>(QStringLiteral("TestBannerText"))) {
        const QString whole = QStringLiteral("SIMULAÇÃO DE DESENVOLVIMENTO  ·  preços de teste "
                                             "R$ 0,00  ·  nenhum pagamento é processado e "
                                             "nenhum dado financeiro é pedido");
        // The whole line only where it fits beside the lock, else the short one.
        const int room = view.width() - 2 * gutter - 90;
        const bool fits = !small && QFontMetrics(platform::Fonts::title_font(15))
                                            .horizontalAdvance(whole) <= room;
        text->setText(fits ? whole
                           : QStringLiteral("SIMULAÇÃO · R$ 0,00 de teste · nenhum pagamento é "
                                            "processado"));
        text->setFont(platform::Fonts::title_font(fits || !small ? 15 : 12));
    }
    _test_banner->setVisible(mock);
    // An open modal follows the resize, but only children whose name starts with "Payment" are
    // stretched with it. A confirm frame keeps the size and place _fit_confirm() gave it.
    if (_modal) {
        _modal->setGeometry(rect());
        // The payment modals fill their host.
        for (QWidget* w : _modal->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->objectName().startsWith(u"Payment")) w->setGeometry(_modal->rect());
    }

    // The backdrop depends on the page and the size: drawn once here, copied on paint.
    auto* root = findChild<PremiumRoot*>(QStringLiteral("PremiumRoot"), Qt::FindDirectChildrenOnly);
    const bool club = premium_page(page).club_backdrop;
    // Redrawn only when the size or the kind of backdrop differs from the stored one. An empty
    // view is skipped, since a painter cannot open on an image without pixels.
    if (root && !view.isEmpty() &&
        (root->backdrop.size() != view || _backdrop_page != (club ? "club" : "founder"))) {
        _backdrop_page = club ? QStringLiteral("club") : QStringLiteral("founder");
        QImage img(view, QImage::Format_ARGB32_Premultiplied);
        img.fill(QColor(6, 6, 10));
        QPainter p(&img);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QImage& art = this->art(QString::fromLatin1(club ? CLUB_ARENA : FOUNDER_ARENA));
        if (!art.isNull()) {
            // Scales the art to cover the view and centres it, cutting what sticks out. For art of
            // 1600×900 in a view of 1000×1000 that means about 1778×1000, drawn from x = -389.
            const QSizeF s =
                QSizeF(art.size()).scaled(QSizeF(view), Qt::KeepAspectRatioByExpanding);
            p.setOpacity(0.4);
            p.drawImage(
                QRectF(QPointF((view.width() - s.width()) / 2, (view.height() - s.height()) / 2),
                       s),
                art);
            // Restored so that the washes and lines below are not drawn at 0.4 as well.
            p.setOpacity(1);
        }
        p.fillRect(img.rect(), QColor(4, 6, 12, 120));
        const double edge = view.width() * 0.06;
        // Shades both sides with twelve overlapping strips that all start at the edge. At 1200
        // pixels wide they run from 72 down to 6 pixels, so the outermost pixels are covered
        // twelve times, about 49% black, and the innermost once, about 5%.
        for (int i = 0; i < 12; ++i) {
            const double w = edge * (12 - i) / 12.0;
            p.fillRect(QRectF(0, 0, w, view.height()), QColor(0, 0, 0, 14));
            p.fillRect(QRectF(view.width() - w, 0, w, view.height()), QColor(0, 0, 0, 14));
        }
        p.setRenderHint(QPainter::Antialiasing);
        // Ten faint circles around a point just above the top edge add up to a soft light,
        // strongest in the middle. At 1000 pixels wide their radii grow from 120 to 570, and each
        // fades to fully clear at its rim.
        for (int i = 0; i < 10; ++i) {
            const double r = view.width() * (0.12 + 0.05 * i);
            QRadialGradient glow(QPointF(view.width() / 2.0, -20), r);
            glow.setColorAt(0, QColor(255, 200, 110, 10));
            glow.setColorAt(1, QColor(255, 200, 110, 0));
            p.fillRect(img.rect(), glow);
        }
        p.fillRect(QRectF(0, 0, view.width(), 2), QColor(PremiumArt::GOLD_MID));
        p.fillRect(QRectF(0, view.height() - 2, view.width(), 2), QColor(PremiumArt::GOLD_MID));
        // The painter is closed before the image is handed over, because Qt copies all the pixels
        // of an image that is still being painted instead of sharing them.
        p.end();
        root->backdrop = img;
        root->update();
    }
}

void PremiumHub::resizeEvent(QResizeEvent* event)
{
    CanvasLayer::resizeEvent(event);
    // Until _build() has made the outer widget there is nothing to lay out.
    if (!_outer) return;
    _relayout();
    // While hidden, only the measures are refreshed; open() builds the page when it is shown
    // again.
    if (isVisible()) _rebuild();
}

void PremiumHub::keyPressEvent(QKeyEvent* event)
{
    // Escape reaches the overlay through the stage's Escape stack; here only swallow it so
    // nothing below sees the key.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    CanvasLayer::keyPressEvent(event);
}

// Returns an empty dimmed layer for a new modal and closes the one before it, so there is at most
// one. The layer is already visible, so widgets added to it need their own show().
QWidget* PremiumHub::_modal_host()
{
    close_modal();
    auto* dim = new ModalDim(this);
    dim->setGeometry(rect());
    dim->show();
    dim->raise();
    _modal = dim;
    return dim;
}

void PremiumHub::close_modal()
{
    if (!_modal) return;
    QWidget* m = _modal;
    // Cleared before the payments are told to leave, so a call that comes back here meanwhile
    // returns at once.
    _modal = nullptr;
    // Freed later: the modal stops following its order now.
    for (PaymentRealUi* payment : m->findChildren<PaymentRealUi*>()) payment->leave();
    m->hide();
    m->setParent(nullptr);
    // Deleted later because the click that closes a modal usually comes from a button inside it,
    // whose handler is still running.
    m->deleteLater();
}

// Shows a question with one or two buttons. An empty cancel text leaves out the cancel button, yet
// back() and Escape still close the modal without running on_ok. The returned frame lives only as
// long as the modal.
QWidget* PremiumHub::open_confirm(const QString& title, const QString& body,
                                  const QString& cancel_text, const QString& ok_text,
                                  std::function<void()> on_ok, const QString& tone)
{
    QWidget* host = _modal_host();
    auto* frame = new monetization::Frame(
        tone == u"club" ? QStringLiteral("club") : QStringLiteral("founder"),
        static_cast<int>(std::lround(26 * k)), host);
    frame->setObjectName(QStringLiteral("ConfirmModal"));
    QVBoxLayout* col = frame->body();
    col->setSpacing(14);
    QLabel* t = label(title, fs(30), PremiumArt::GOLD, true, frame);
    t->setObjectName(QStringLiteral("ConfirmTitle"));
    t->setAlignment(Qt::AlignCenter);
    col->addWidget(t);
    QLabel* b = label(body, fs(19), PremiumArt::CREAM, false, frame);
    b->setObjectName(QStringLiteral("ConfirmBody"));
    b->setAlignment(Qt::AlignCenter);
    col->addWidget(b);
    QBoxLayout* row = narrow ? static_cast<QBoxLayout*>(new QVBoxLayout)
                             : static_cast<QBoxLayout*>(new QHBoxLayout);
    row->setSpacing(14);
    QPointer<PremiumHub> self(this);
    if (!cancel_text.isEmpty()) {
        QPushButton* cancel = cta(cancel_text, QStringLiteral("dark"), 58, 19, frame);
        cancel->setObjectName(QStringLiteral("ConfirmCancel"));
        connect(cancel, &QPushButton::clicked, this, [self] {
            if (self) self->close_modal();
        });
        row->addWidget(cancel, 1);
    }
    QPushButton* ok = cta(
        ok_text, tone == u"club" ? QStringLiteral("green") : QStringLiteral("gold"), 58, 19, frame);
    ok->setObjectName(QStringLiteral("ConfirmOk"));
    connect(ok, &QPushButton::clicked, this, [self, on_ok] {
        if (!self) return;
        // Closes first and runs the action second, so the action may open another modal without it
        // being closed right after. The handler and its on_ok stay alive meanwhile, since the
        // button is only marked for deletion.
        self->close_modal();
        if (on_ok) on_ok();
    });
    row->addWidget(ok, 1);
    col->addLayout(row);
    // Sized and placed before it is shown, so the frame does not appear in one spot and jump to
    // another.
    _fit_confirm(frame);
    frame->show();
    return frame;
}

void PremiumHub::_fit_confirm(QWidget* frame)
{
    QWidget* host = frame->parentWidget();
    // Leaves 16 pixels on each side up to a width of 760: a 390-pixel window gives 358, a
    // 1000-pixel one gives 760.
    const int w = std::min(width() - 32, 760);
    frame->setMinimumWidth(w);
    frame->setMaximumWidth(std::max(w, width() - 32));
    frame->adjustSize();
    // Wrapped text makes the height depend on the width, so it is asked for at the chosen width. A
    // layout without that dependence answers -1, and the size hint is used instead.
    frame->resize(
        w, frame->heightForWidth(w) > 0 ? frame->heightForWidth(w) : frame->sizeHint().height());
    if (host)
        frame->move((host->width() - frame->width()) / 2, (host->height() - frame->height()) / 2);
}

}  // namespace premium
