/*
 * Draws the online queue lobby as a scrolling column of art bands with live text and invisible
 * buttons laid over them. open() loads the scenery, shows the page and calls layout(), which fits
 * the page to its parent, derives the scale from the width, runs _build() when that width changed
 * and then _place(). _build() throws the old panel away and walks down the page in reference
 * units, while the helpers it calls turn those units into pixels. A tap on an invisible button is
 * passed on to the lobby's own button, looked up at that moment. The scenery and the notice belong
 * to the page and not to the panel, so they outlive a rebuild and do not scroll.
 */
#include "ranked/mobile_ranked_art.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "account/account_service.h"
#include "cosmetics/theme_catalog.h"
#include "league/catalog.h"
#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "ranked/online_art.h"
#include "ranked/ranked_ui.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/touch_scroll.h"

namespace ranked {

namespace {

using Ph = OnlineArt::Phone;

const QColor CREAM(0xef, 0xe6, 0xcf);
const QColor GOLD(0xf5, 0xcf, 0x6a);
const QColor MUTED(0xc3, 0xc9, 0xbb);
const QColor ERROR_RED(0xff, 0x9a, 0x82);
// The veil over the scenery: (0.014, 0.019, 0.029) at 62 %, as on the home's phone pages.
const QColor VEIL(4, 5, 7, 158);

// The floor of 1 matters because Qt rejects a pixel size of zero or less and would keep the font's
// former size.
QFont page_font(bool title, int px)
{
    QFont f = title ? platform::Fonts::title_font(px, QFont::Bold) : platform::Fonts::body_font(px, QFont::DemiBold);
    f.setPixelSize(std::max(1, px));
    return f;
}

// An invisible button over a painted plate: its caption is its (unseen) text, which the click
// tracking and the back-button pulse read, and a faint light veil shows while it is held.
class RefHit : public QPushButton {
public:
    RefHit(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
    {
        // hit() searches by this object name, so both sides must go through hit_name().
        setObjectName(MobileRankedArt::hit_name(caption));
        setFlat(true);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // At rest nothing is painted, which leaves the plate in the band's art fully visible.
        if (!isDown()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), height() * 0.2, height() * 0.2);
    }
};

// The PL bar of a ranked card, filled to a share of its well.
class PlBar : public QWidget {
public:
    // The share is clamped before it is stored, so the property and the painting see the same
    // value: 1.5 becomes 1 and a negative share becomes 0.
    PlBar(double fill, QWidget* parent) : QWidget(parent), _fill(std::clamp(fill, 0.0, 1.0))
    {
        setObjectName(QStringLiteral("RankedArtBar"));
        setProperty("fill", _fill);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (_fill <= 0) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Only the width follows the fill; the gradient runs from top to bottom and so looks the
        // same at every share.
        const QRectF r(0, 0, width() * _fill, height());
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0xff, 0xe4, 0x8a));
        g.setColorAt(1, QColor(0xb0, 0x74, 0x1c));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(r, height() / 2.0, height() / 2.0);
    }

private:
    double _fill;
};

// A recessed dark board with a thin gold rule, over a card that offers nothing to press.
class ClosedBoard : public QWidget {
public:
    explicit ClosedBoard(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("RankedArtClosed"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        const double radius = height() * 0.08;
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(3, 5, 10));
        g.setColorAt(1, QColor(10, 14, 26));
        p.setBrush(g);
        p.setPen(QPen(QColor(0xc9, 0x9a, 0x3e), 1.2));
        p.drawRoundedRect(r, radius, radius);
    }
};

}  // namespace

MobileRankedArt::MobileRankedArt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("RankedArtScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The body is not stretched to the viewport, because _place() gives it its size and that size
    // decides how far the page scrolls.
    _scroll->setWidgetResizable(false);
    _scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    _scroll->viewport()->setAutoFillBackground(false);
    _body = new QWidget;
    _body->setObjectName(QStringLiteral("RankedArtBody"));
    _scroll->setWidget(_body);
    _body->setAutoFillBackground(false);  // after setWidget, which turns it on
    hide();
}

void MobileRankedArt::setup(RankedUi* owner)
{
    _owner = owner;
    hide();
}

// Attaches touch scrolling once: a null clock is ignored, and so is a call made when a TouchScroll
// is already found under the scroll area.
void MobileRankedArt::attach_clock(platform::FrameClock* clock)
{
    if (clock && !_scroll->findChild<ui_kit::TouchScroll*>())
        ui_kit::TouchScroll::attach(_scroll, clock);
}

// "BUSCAR ranked_5min" becomes "Ref_BUSCAR_ranked_5min". Two captions that differ only in a space
// against an underscore would share one name.
QString MobileRankedArt::hit_name(const QString& caption)
{
    QString name = caption;
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return QStringLiteral("Ref_") + name;
}

// The search covers the current panel only, so a returned pointer dies with the next _build().
// Before the first build the result is null.
QPushButton* MobileRankedArt::hit(const QString& caption) const
{
    return _panel ? _panel->findChild<QPushButton*>(hit_name(caption)) : nullptr;
}

// Without an owner or a texture source the result is a null image, which _band() turns into a band
// of zero height.
QImage MobileRankedArt::_tex(const QString& name) const
{
    if (_owner && _owner->stage.mobile_tex) return _owner->stage.mobile_tex(name);
    return {};
}

// Falls back to the whole page when the stage gives no safe area, which makes the insets in
// _place() zero.
QRectF MobileRankedArt::_safe() const
{
    if (_owner && _owner->stage.safe_rect) return _owner->stage.safe_rect();
    return QRectF(rect());
}

void MobileRankedArt::open()
{
    // close() drops the image, so each reopening loads it again; a second open() without a close()
    // keeps the one in memory.
    if (_scene.isNull() && _owner && !_owner->stage.scene_path.isEmpty())
        _scene.load(platform::AssetLocator().path(_owner->stage.scene_path));
    // The page must be shown before layout(), which stops early while the page is not visible.
    show();
    raise();
    // No real width comes within half a pixel of -1, so the next visible layout() has to build
    // afresh, even at an unchanged width.
    _built_w = -1;
    layout();
    _scroll->verticalScrollBar()->setValue(0);
}

void MobileRankedArt::close()
{
    hide();
    _scene = QImage();  // the scenery is held only while the page shows
}

void MobileRankedArt::rebuild()
{
    if (!isVisible()) return;
    // The position is read before _build() deletes the panel, and is put back once _place() has
    // sized the body again.
    const int at = _scroll->verticalScrollBar()->value();
    _build();
    _place();
    _scroll->verticalScrollBar()->setValue(at);
    // The rebuilt panel settles its size after this frame; the place is put back then too.
    QTimer::singleShot(0, this, [this, at] { _scroll->verticalScrollBar()->setValue(at); });
}

// Sizes come first because the scale depends on the page's width. On a visible page setGeometry()
// can re-enter here through resizeEvent(); the inner call finds the geometry already right and
// builds, and the outer one then sees a matching _built_w and only places.
void MobileRankedArt::layout()
{
    QWidget* host = parentWidget();
    if (host && geometry() != host->rect()) setGeometry(host->rect());
    if (_scroll->geometry() != rect()) _scroll->setGeometry(rect());
    if (!isVisible()) return;
    // A page 390 wide gives a scale of 390 / 900 = 0.433. One 1000 wide is held to 460, scale
    // 0.511, and _place() centres the column.
    const double w = std::min<double>(width(), MAX_W);
    // A change of height alone, or of width beyond MAX_W, skips the build and only moves the
    // panel.
    if (!_panel || std::abs(w - _built_w) > 0.5) {
        _w = w;
        _s = w / Ph::W;
        _build();
    }
    _place();
}

void MobileRankedArt::resizeEvent(QResizeEvent*)
{
    if (isVisible()) layout();
}

// Steps the size down by one pixel until the text fits. The floor of 8 holds for the starting size
// only: a text that is still too wide goes on shrinking, and the stop at 1 ends the loop even for
// a box that nothing fits. A single line is never checked against the height.
int MobileRankedArt::fit_px(const QString& text, const QFont& font, double px, const QSizeF& box)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    int size = std::max(8, int(std::lround(px)));
    for (;; --size) {
        QFont f = font;
        f.setPixelSize(size);
        const QFontMetricsF fm(f);
        double widest = 0;
        for (const QString& l : lines) widest = std::max(widest, fm.horizontalAdvance(l));
        const bool fits = widest <= box.width() - 2 &&
                          (lines.size() < 2 || fm.lineSpacing() * lines.size() <= box.height() + 4);
        if (fits || size <= 1) return size;
    }
}

// Adds a full-width picture whose height follows the art's proportions, and returns that height in
// reference units: art of 1800 x 400 gives 200 on a width of 900. Null art leaves an empty widget
// and returns 0.
double MobileRankedArt::_band(const QString& name, double y)
{
    const QImage art = _tex(name);
    auto* band = new ui_kit::PictureNode(_panel);
    band->setObjectName(QStringLiteral("Band_") + name);
    band->set_image(art);
    band->setAttribute(Qt::WA_TransparentForMouseEvents);
    const double h = art.isNull() ? 0 : art.height() * _w / std::max(1, art.width());
    // Edges rounded on their own and one pixel more, so stacked bands never leave a gap.
    const int top = int(std::lround(y * _s)), bottom = int(std::lround(y * _s + h));
    // With a top at 100.4 and a height of 50.3 the band covers pixels 100 to 151, and the next
    // one, starting at 150.7, rounds to 151: they share one row.
    band->setGeometry(0, top, int(std::lround(_w)), art.isNull() ? 0 : bottom - top + 1);
    band->show();
    return art.isNull() ? 0 : art.height() * Ph::W / art.width();
}

// A piece of a band's own art laid over another place of it (covering a painted caption).
void MobileRankedArt::_patch(const QImage& art, const QRectF& from, const QRectF& to, double y)
{
    if (art.isNull()) return;
    // Converts reference units to the art's own pixels, so art 1800 wide on a 900 reference gives
    // 2. Both rectangles count from the band's top left corner, and y is added only to the target.
    const double f = art.width() / Ph::W;
    auto* patch = new ui_kit::PictureNode(_panel);
    patch->setObjectName(QStringLiteral("Patch"));
    patch->set_image(art.copy(QRectF(from.topLeft() * f, from.size() * f).toRect()));
    patch->setAttribute(Qt::WA_TransparentForMouseEvents);
    patch->setGeometry(QRectF(to.x() * _s, (y + to.y()) * _s, to.width() * _s, to.height() * _s).toRect());
    patch->show();
}

// Places one text in a box given in reference units below y. Widgets stack in the order they are
// made, so a label has to come after the band or patch it is written on.
QLabel* MobileRankedArt::_label(const QString& text, const QRectF& ref, double px, const QColor& colour,
                                bool title, double y, bool wrap)
{
    auto* l = new ui_kit::OutlineLabel(_panel);
    l->setTextFormat(Qt::PlainText);  // nicknames never reach here, but server texts may
    const QRectF r(ref.x() * _s, (y + ref.y()) * _s, ref.width() * _s, ref.height() * _s);
    QFont f = page_font(title, std::max(8, int(std::lround(px * _s))));
    // Only unwrapped text is shrunk to its box. Wrapped text keeps the scaled size and breaks into
    // lines, so its box must leave room for them.
    if (!wrap) f.setPixelSize(fit_px(text, f, px * _s, r.size()));
    l->setFont(f);
    l->setWordWrap(wrap);
    l->setAlignment(Qt::AlignCenter);
    l->set_color(colour);
    // The outline scales with the page but never falls below one pixel: 6 units at 0.433 are 2.6,
    // rounded to 3.
    if (title) l->set_outline(QColor(13, 8, 0, 230), std::max(1, int(std::lround(6 * _s))));
    l->setText(text);
    l->setGeometry(r.toRect());
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->show();
    return l;
}

// Lays an invisible button over a plate. The target is a function and not a pointer, so the click
// acts on the lobby's button as it is then, and does nothing when that button is absent or
// disabled.
QPushButton* MobileRankedArt::_hit(const QRectF& ref, double y, const QString& caption,
                                   std::function<QPushButton*()> target)
{
    auto* b = new RefHit(caption, _panel);
    b->setGeometry(QRectF(ref.x() * _s, (y + ref.y()) * _s, ref.width() * _s, ref.height() * _s).toRect());
    connect(b, &QPushButton::clicked, this, [target] {
        QPushButton* real = target ? target() : nullptr;
        if (real && real->isEnabled()) real->click();
    });
    b->show();
    return b;
}

void MobileRankedArt::_ranked_card(double y, const QString& id, const QString& name, int minutes)
{
    _band(QStringLiteral("rk_card"), y);
    // With no owner, no account or no entry for this mode the map is empty, and every figure below
    // reads as 0.
    const QVariantMap stats = _owner && _owner->account() ? _owner->account()->ranked().value(id).toMap() : QVariantMap();
    // Keeps the league within 0 to 10 before it picks the badge and the league line.
    const int league = std::clamp(stats.value(QStringLiteral("league")).toInt(), 0, 10);
    const int pl = stats.value(QStringLiteral("pl")).toInt();
    auto* crest = new ui_kit::PictureNode(_panel);
    crest->setObjectName(QStringLiteral("RankedArtCrest"));
    crest->setProperty("league", league);
    crest->set_image(cosmetics::ThemeCatalog::badge_texture(league::Catalog::id_at(league)));
    crest->set_fit(ui_kit::PictureNode::Fit::KeepAspect);
    crest->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QRectF c = Ph::CREST.adjusted(18, 18, -18, -18);
    crest->setGeometry(QRectF(c.x() * _s, (y + c.y()) * _s, c.width() * _s, c.height() * _s).toRect());
    crest->show();
    _label(name, Ph::NAME, 52, GOLD, true, y);
    _label(QStringLiteral("%1 min por jogador").arg(minutes), Ph::MINUTES, 32, CREAM, false, y);
    _label(RankedUi::league_line(league, pl), Ph::LINE, 30, GOLD, false, y);
    // The points are read as hundredths of the bar: 45 fills 0.45 of it, and PlBar clamps anything
    // above 100 to full.
    auto* bar = new PlBar(pl / 100.0, _panel);
    bar->setGeometry(QRectF(Ph::BAR.x() * _s, (y + Ph::BAR.y()) * _s, Ph::BAR.width() * _s,
                            Ph::BAR.height() * _s).toRect());
    bar->show();
    const int matches = stats.value(QStringLiteral("matches")).toInt();
    const int wins = stats.value(QStringLiteral("wins")).toInt();
    // The check avoids a division by zero for a player without matches. Otherwise 7 wins in 12
    // matches give 58.3, shown as 58.
    const int rate = matches > 0 ? int(std::lround(100.0 * wins / matches)) : 0;
    _label(QStringLiteral("%1V · %2D · %3E · %4 partidas · %5%")
               .arg(wins)
               .arg(stats.value(QStringLiteral("losses")).toInt())
               .arg(stats.value(QStringLiteral("draws")).toInt())
               .arg(matches)
               .arg(rate),
           Ph::RECORD, 28, MUTED, false, y)
        ->setObjectName(QStringLiteral("RankedArtRecord"));
    // The id appears in both names: for ranked_5min the hit is "BUSCAR ranked_5min" and the lobby
    // button it presses is "Queue_ranked_5min".
    _hit(Ph::BUTTON, y, QStringLiteral("BUSCAR ") + id, [this, id] {
        return _owner ? _owner->button(QStringLiteral("Queue_") + id) : nullptr;
    });
}

// Paints the card only; _build() adds the hit, as the invite card shares the same art but needs
// another target.
void MobileRankedArt::_casual_card(double y, const QString& name, int minutes)
{
    _band(QStringLiteral("rk_card_casual"), y);
    _label(name, Ph::NAME, 52, GOLD, true, y);
    _label(QStringLiteral("%1 min por jogador").arg(minutes), Ph::MINUTES, 32, CREAM, false, y);
    _label(QStringLiteral("PARTIDA CASUAL · SEM PL"), Ph::LINE, 30, GOLD, false, y);
    _label(QStringLiteral("Não altera sua liga nem o Ranked"), Ph::RECORD, 28, MUTED, false, y);
}

void MobileRankedArt::_build()
{
    // Deleting the panel takes its bands, labels and hits with it. The notice is a child of the
    // page and stays.
    delete _panel;  // nothing of the old build survives
    _panel = new QWidget(_body);
    _panel->setObjectName(QStringLiteral("RankedArtPanel"));
    _panel->setAttribute(Qt::WA_TranslucentBackground);
    // Set before the owner check, so a page without an owner counts as built with an empty panel
    // until open() or rebuild() runs again.
    _built_w = _w;
    if (!_owner) return;
    const bool casual = !_owner->rated();
    _band(casual ? QStringLiteral("rk_top_casual") : QStringLiteral("rk_top"), 0);  // 2
    if (casual) {
        QLabel* title = _label(QStringLiteral("JOGAR\nONLINE"), Ph::TITLE, 84, GOLD, true, 0);
        title->setObjectName(QStringLiteral("RankedArtTitle"));
        _label(QStringLiteral("Partida casual contra outro jogador. Não vale PL e não altera o Ranked."),
               Ph::INTRO, 30, CREAM, false, 0, true);
    }
    const QList<ModeInfo> modes = _owner->mode_list();
    // y is where the next card goes and last is the top of the latest one. After two modes y is
    // TOP_H + 2 * CARD_H and last is TOP_H + CARD_H.
    double y = Ph::TOP_H;
    double last = y;
    for (const ModeInfo& m : modes) {  // 3
        last = y;
        if (casual) {
            _casual_card(y, m.name, m.minutes);
            // A copy of the id is captured by value, because the click comes long after this loop
            // and its list are gone.
            const QString id = m.id;
            _hit(Ph::BUTTON, y, QStringLiteral("BUSCAR ") + id, [this, id] {
                return _owner ? _owner->button(QStringLiteral("Queue_") + id) : nullptr;
            });
        } else {
            _ranked_card(y, m.id, m.name, m.minutes);
        }
        y += Ph::CARD_H;
    }
    // The invite card needs at least one open mode and an invite button in the lobby. Whether that
    // button is enabled is tested only at the click.
    if (casual && !modes.isEmpty() && _owner->button(QStringLiteral("InviteFriendButton"))) {  // 4
        last = y;
        _band(QStringLiteral("rk_card_casual"), y);
        // Must follow the band and precede the label: it hides the caption painted on the plate so
        // that the new one can be written there.
        _patch(_tex(QStringLiteral("rk_card_casual")), Ph::BUTTON_PLAIN, Ph::BUTTON_TEXT, y);
        _label(QStringLiteral("JOGAR COM UM AMIGO"), Ph::NAME, 48, GOLD, true, y);
        _label(QStringLiteral("Chame um amigo online para uma partida casual."),
               Ph::MINUTES.united(Ph::LINE), 30, CREAM, false, y, true);
        _label(QStringLiteral("CONVIDAR AMIGO"), Ph::BUTTON_TEXT, 40, CREAM, true, y);
        _hit(Ph::BUTTON, y, QStringLiteral("CONVIDAR AMIGO"), [this] {
            return _owner ? _owner->button(QStringLiteral("InviteFriendButton")) : nullptr;
        });
        y += Ph::CARD_H;
    }
    // This holds for ranked and casual alike; the loop added no card and the invite was skipped,
    // so y is still TOP_H here.
    if (modes.isEmpty()) {  // 5
        last = y;
        _band(QStringLiteral("rk_card"), y);
        // Nothing to queue for: a closed board lies over the card's crest, bar and plate.
        auto* closed = new ClosedBoard(_panel);
        closed->setGeometry(QRectF(Ph::CLOSED.x() * _s, (y + Ph::CLOSED.y()) * _s, Ph::CLOSED.width() * _s,
                                   Ph::CLOSED.height() * _s).toRect());
        closed->show();
        _label(_owner->unavailable_title(), Ph::CLOSED_TITLE, 40, GOLD, true, y, true)
            ->setObjectName(QStringLiteral("RankedArtUnavailable"));
        _label(QStringLiteral("Novas filas serão abertas em breve."), Ph::CLOSED_LINE, 30, CREAM, false, y, true);
        y += Ph::CARD_H;
    }
    // Measured from the top of the last card and not from y. The band is made last, so it lies
    // over that card wherever the two overlap.
    const double end_y = last + Ph::END_AT;  // 6
    _band(QStringLiteral("rk_end"), end_y);
    _hit(Ph::BACK, end_y, QStringLiteral("VOLTAR"), [this] {
        return _owner ? _owner->button(QStringLiteral("BackButton")) : nullptr;
    });
    _panel->resize(int(std::lround(_w)), int(std::lround((end_y + Ph::END_H) * _s)));
    // A child created under a parent that is already visible stays hidden until it is shown
    // explicitly.
    _panel->show();
    // The lobby's own notice comes first; the test-server line fills in only when that is empty
    // and the account has no persistent backend. With neither, the empty text hides the box.
    QString note = _owner->notice ? _owner->notice->text() : QString();  // 7
    if (note.isEmpty() && _owner->account() && !_owner->account()->persistent_backend()) note = TEST_SERVER;
    set_notice(note);
}

// Centres a short panel in the free height and starts a tall one at the top inset. On a page 844
// high with a safe area from 47 to 810, the insets are 39 and 26 and the room is 779: a panel of
// 600 starts at 128.5, while one of 1500 starts at 39 and makes the body 1565 high.
void MobileRankedArt::_place()
{
    if (!_panel) return;
    const QRectF full(rect());
    const QRectF safe = _safe();
    const double top_in = std::max(0.0, safe.top() - full.top() - 8);
    const double bottom_in = std::max(0.0, full.bottom() - safe.bottom() - 8);
    const double room = full.height() - top_in - bottom_in;
    const double y = top_in + std::max(0.0, (room - _panel->height()) / 2);
    _panel->move(int(std::lround((full.width() - _w) / 2)), int(std::lround(y)));
    _body->resize(int(full.width()), int(std::lround(y + _panel->height() + bottom_in)));
    // Passing the same text again only recomputes the box for the present safe area.
    if (_notice && _notice->isVisible()) set_notice(_notice->text());
}

void MobileRankedArt::set_notice(const QString& text)
{
    // The box is hidden and not deleted, so later texts reuse it with its styling.
    if (text.isEmpty()) {
        if (_notice) _notice->hide();
        return;
    }
    if (!_notice) {
        // Made on first use as a child of the page, so it stays in place while the column scrolls.
        _notice = new QLabel(this);
        _notice->setObjectName(QStringLiteral("RankedArtNotice"));
        _notice->setTextFormat(Qt::PlainText);  // server texts
        _notice->setWordWrap(true);
        _notice->setAlignment(Qt::AlignCenter);
        _notice->setFont(platform::Fonts::body_font(15, QFont::DemiBold));
        _notice->setStyleSheet(QStringLiteral(
            "QLabel { color: #ff9a82; background: rgba(8, 10, 18, 235); border: 2px solid #c99a3e;"
            " border-radius: 8px; padding: 8px 12px; }"));
    }
    if (_notice->text() != text) _notice->setText(text);
    const QRectF safe = _safe();
    const int w = int(std::min(NOTICE_MAX_W, safe.width() - 16));
    // The height depends on both the text and the width, so it is asked for after setText(). A
    // safe area 390 wide gives a width of 374; from 436 on it stays at 420.
    const int h = _notice->heightForWidth(w);
    _notice->setGeometry(int(safe.center().x() - w / 2.0), int(safe.bottom() - 6 - h), w, h);
    _notice->show();
    // The scroll area fills the page too, so the box is lifted above it.
    _notice->raise();
}

void MobileRankedArt::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!_scene.isNull()) {
        // The scenery covers the screen and keeps its aspect.
        const QSizeF s = QSizeF(_scene.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The overflow is split evenly between both sides: scenery of 1920 x 1080 on a 390 x 844
        // page grows to about 1500 x 844 and starts at x = -555.
        p.drawImage(QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s), _scene);
        p.fillRect(rect(), VEIL);
    } else {
        // rgb() drops the veil's alpha, which makes this fill opaque.
        p.fillRect(rect(), VEIL.rgb());  // without scenery the page still hides what lies under it
    }
}

void MobileRankedArt::mousePressEvent(QMouseEvent* event)
{
    // An ignored press would travel on to the parent widget.
    event->accept();  // the page takes the pointer while it shows
}

}  // namespace ranked
