/*
 * Lists the free, pass and store emotes as cards and derives each state from those tables and the
 * hub's holdings. One clock at a time drives the previews, the gallery's own or one given to
 * bind_clock(); its ticks go through _tick() to the cards, which play only while focused or under
 * the mouse. Text and colours are worked out at each paint, but a preview's dimming changes only
 * in refresh(), so a change in holdings needs both.
 */
#include "profile/emote_gallery.h"

#include <QPainter>

#include "economy/crown_store_catalog.h"
#include "emote/emote_fx.h"
#include "profile/look_gallery_hub.h"

namespace profile {

using economy::CrownStoreCatalog;

EmoteGallery::EmoteGallery(QWidget* parent) : LookGallery(parent)
{
    setObjectName(QStringLiteral("EmoteGallery"));
    connect(&_own_clock, &platform::FrameClock::ticked, this, &EmoteGallery::_tick);
}

QStringList EmoteGallery::all_ids()
{
    // The tables are joined in this order without removing duplicates, so an id must appear in
    // only one of them.
    QStringList out;
    for (const auto& [id, text] : CrownStoreCatalog::FREE_EMOTES) out.push_back(id.toString());
    for (const auto& e : CrownStoreCatalog::PASS_EMOTES) out.push_back(e.id.toString());
    for (const auto& item : CrownStoreCatalog::of_kind(u"emote")) out.push_back(item.id.toString());
    return out;
}

QString EmoteGallery::pass_track(const QString& id)
{
    // An empty result means "not a pass emote", and state_of() relies on that, so each pass entry
    // needs a non-empty track.
    for (const auto& e : CrownStoreCatalog::PASS_EMOTES)
        if (e.id == id) return e.track.toString();
    return {};
}

QString EmoteGallery::text_of(const QString& id)
{
    for (const auto& [free_id, text] : CrownStoreCatalog::FREE_EMOTES)
        if (free_id == id) return text.toString();
    for (const auto& e : CrownStoreCatalog::PASS_EMOTES)
        if (e.id == id) return e.text.toString();
    const auto item = CrownStoreCatalog::item(id);
    // An id found in no table is shown as its own text.
    return item.valid() ? item.name.toString() : id;
}

int EmoteGallery::price_of(const QString& id)
{
    return CrownStoreCatalog::item(id).price;
}

bool EmoteGallery::is_free(const QString& id)
{
    for (const auto& [free_id, text] : CrownStoreCatalog::FREE_EMOTES)
        if (free_id == id) return true;
    return false;
}

bool EmoteGallery::owned(const QString& id) const
{
    // Free emotes count as owned even while there is no hub.
    return is_free(id) || (hub() && hub()->holdings().owns(id));
}

QString EmoteGallery::state_of(const QString& id) const
{
    // The order decides: a pass emote already held reads "owned", not "pass". Without a hub, a
    // paid emote falls through to "pass" or "locked".
    if (is_free(id)) return QStringLiteral("free");
    if (hub() && hub()->holdings().owns(id)) return QStringLiteral("owned");
    if (!pass_track(id).isEmpty()) return QStringLiteral("pass");
    return QStringLiteral("locked");
}

QString EmoteGallery::hint(const QString& id) const
{
    const QString state = state_of(id);
    if (state == QLatin1String("pass")) return QStringLiteral("Passe da Temporada");
    if (state == QLatin1String("locked")) return QStringLiteral("Na Loja de Coroas");
    return {};
}

QString EmoteGallery::tooltip_of(const QString& id) const
{
    QString tip = text_of(id).toUpper();
    const QString more = hint(id);
    if (!more.isEmpty()) tip += QStringLiteral("  ·  ") + more;
    return tip;
}

int EmoteGallery::count_unlocked() const
{
    int n = 0;
    for (const QString& id : card_ids()) n += owned(id) ? 1 : 0;
    return n;
}

bool EmoteGallery::locked_look(const QString& id) const
{
    const QString state = state_of(id);
    // EmoteCard::refresh() makes the same test for the preview; change both together, or the box
    // and the preview will disagree.
    return state == QLatin1String("locked") || state == QLatin1String("pass");
}

LookCard* EmoteGallery::make_card(const QString& id)
{
    auto* card = new EmoteCard(this, id, this);
    card->build();
    return card;
}

void EmoteGallery::refresh_card(LookCard* card)
{
    if (auto* c = qobject_cast<EmoteCard*>(card)) c->refresh();
}

void EmoteGallery::bind_clock(platform::FrameClock* clock)
{
    // Dropping the old connection first keeps each tick single, even when the same clock is bound
    // again; otherwise the previews would run at double speed.
    if (_clock) disconnect(_clock, nullptr, this, nullptr);
    _clock = clock;
    _own_clock.stop();
    if (clock) connect(clock, &platform::FrameClock::ticked, this, &EmoteGallery::_tick);
}

void EmoteGallery::showEvent(QShowEvent* event)
{
    LookGallery::showEvent(event);
    // The own clock runs only while the gallery is shown and no other clock is bound.
    if (!_clock) _own_clock.start();
}

void EmoteGallery::hideEvent(QHideEvent* event)
{
    LookGallery::hideEvent(event);
    _own_clock.stop();
}

void EmoteGallery::_tick(double delta)
{
    // A bound clock may go on ticking while the gallery is hidden, as hideEvent() stops only the
    // own one.
    if (!isVisible()) return;
    for (const QString& id : card_ids())
        if (auto* c = qobject_cast<EmoteCard*>(card(id))) c->tick(delta);
}

// --- The card.

EmoteCard::EmoteCard(EmoteGallery* gallery, const QString& id, QWidget* parent)
    : LookCard(id, parent), _gallery(gallery)
{
    setObjectName(QStringLiteral("EmoteCard_") + id);
}

void EmoteCard::build()
{
    // Deleting null is harmless, so a first build and a rebuild share this path.
    delete _fx;
    // Uses the minimum size, not the current one, so the result does not depend on the layout
    // having run. A 140 by 160 minimum gives min(100, 80) = 80, placed at x = 30, y = 14, with 66
    // px left below for text.
    const QSize min = minimumSize().isEmpty() ? _gallery->card_size() : minimumSize();
    const int side = std::max(8, std::min(min.width() - 40, min.height() - 80));
    _fx = emote::EmoteFx::make(item(), side, this);
    _fx->playing = false;
    _fx->move((min.width() - side) / 2, 14);
}

bool EmoteCard::_should_play() const
{
    return _gallery->is_focused(item()) || underMouse();
}

void EmoteCard::refresh()
{
    if (!_fx) build();
    const QString state = _gallery->state_of(item());
    const bool dim = state == QLatin1String("locked") || state == QLatin1String("pass");
    _fx->shade = dim ? 0.45 : 1.0;
    _fx->opacity = dim ? 0.9 : 1.0;
    _fx->playing = _should_play();
    _fx->update();
    setToolTip(_gallery->tooltip_of(item()));
    update();
}

void EmoteCard::tick(double delta)
{
    if (!_fx) return;
    // Checked on every tick, so a preview starts or stops with the mouse without needing a
    // refresh().
    _fx->playing = _should_play();
    _fx->advance(delta);
}

QString EmoteCard::status_text() const
{
    const QString state = _gallery->state_of(item());
    if (state == QLatin1String("free")) return QStringLiteral("Grátis");
    if (state == QLatin1String("owned")) return QStringLiteral("Liberado");
    if (state == QLatin1String("pass"))
        return EmoteGallery::pass_track(item()) == QLatin1String("club")
                   ? QStringLiteral("Passe Club")
                   : QStringLiteral("Passe");
    // Only "locked" gets this far, so the price shown is that of a store emote.
    return QStringLiteral("%1 coroas").arg(EmoteGallery::price_of(item()));
}

QColor EmoteCard::status_colour() const
{
    const QString state = _gallery->state_of(item());
    if (state == QLatin1String("owned")) return QColor::fromRgb(EMERALD);
    if (state == QLatin1String("pass")) return QColor::fromRgb(PASS_BLUE);
    if (state == QLatin1String("locked")) return QColor::fromRgb(SALMON);
    // Only "free" is left here.
    return QColor::fromRgb(MUTED);
}

LookCard::NameLine EmoteCard::name_line() const
{
    return fit_name(EmoteGallery::text_of(item()).toUpper(), width() - 8, 14, 9);
}

void EmoteCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool locked = _gallery->locked_look(item());
    const bool focused = _gallery->is_focused(item());
    // The second flag, selected, stays false because no emote state means "selected". The preview
    // is a child widget that paints itself, so only the box and text are drawn here.
    paint_box(p, {locked, false, focused, focused || underMouse()});
    paint_lines(p, name_line(), QColor::fromRgb(locked ? MUTED : GOLD), status_text(),
                status_colour());
}

}  // namespace profile
