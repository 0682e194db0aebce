/*
 * Works out which frames the gallery offers and the state of each card, from the hub's holdings
 * and its stored frame preference. The tooltip, dimming, status text and painted box all take
 * their state from state_of, so they agree. A refresh runs from refresh_card to
 * FrameCard::refresh, which calls build again when the frame to show has changed. Without a hub
 * the cards count as locked and the previews have no picture.
 */
#include "profile/frame_gallery.h"

#include <QPainter>

#include "monetization/club_frame.h"
#include "profile/dim_effect.h"
#include "profile/frame_preview.h"
#include "profile/look_gallery_hub.h"
#include "profile/premium_cosmetics.h"

namespace profile {

FrameGallery::FrameGallery(QWidget* parent) : LookGallery(parent)
{
    setObjectName(QStringLiteral("FrameGallery"));
}

QStringList FrameGallery::options()
{
    QStringList out{QStringLiteral("auto")};
    for (const auto& f : PremiumCosmetics::FRAMES)
        if (f.id != u"liga") out.push_back(f.id.toString());
    return out;
}

QString FrameGallery::display_name(const QString& id)
{
    if (id == QLatin1String("auto")) return QStringLiteral("Automática");
    const QString name = PremiumCosmetics::frame_name(id);
    return name.isEmpty() ? id : name;
}

FramePreview* FrameGallery::preview(LookGalleryHub* hub, const QString& id, int side)
{
    auto* shown = new FramePreview(id, hub ? hub->current_picture() : QImage(),
                                   hub ? hub->current_league() : QStringLiteral("madeira"), side);
    // An art frame has no frame widget and the league frame's is of another type; the cast gives
    // null for both, so only a ClubFrame gets the clock.
    auto* club = qobject_cast<monetization::ClubFrame*>(shown->frame_widget());
    if (club && hub && hub->frame_clock()) club->bind_clock(hub->frame_clock());
    return shown;
}

LookCard* FrameGallery::make_card(const QString& id)
{
    auto* card = new FrameCard(this, id, this);
    card->build();
    return card;
}

bool FrameGallery::unlocked(const QString& id) const
{
    // Tested before "auto", so without a hub even that is locked. state_of relies on this: it uses
    // hub() unchecked once this method has returned true.
    if (!hub()) return false;
    if (id.isEmpty() || id == QLatin1String("auto")) return true;
    return PremiumCosmetics::allowed(u"frame", id, hub()->holdings());
}

QString FrameGallery::state_of(const QString& id) const
{
    // Locked wins over selected, so a stored frame the player may not use shows as locked.
    if (!unlocked(id)) return QStringLiteral("locked");
    QString pref = hub()->cosmetic_pref(QStringLiteral("frame"));
    // A stored league frame, or nothing stored, is what "auto" gives.
    if (pref == QLatin1String("liga") || pref.isEmpty()) pref = QStringLiteral("auto");
    return pref == id ? QStringLiteral("selected") : QStringLiteral("unlocked");
}

QString FrameGallery::hint(const QString& id) const
{
    return PremiumCosmetics::lock_hint(u"frame", id);
}

QString FrameGallery::tooltip_of(const QString& id) const
{
    QString tip = display_name(id).toUpper();
    if (state_of(id) == QLatin1String("locked"))
        tip += QStringLiteral("  ·  BLOQUEADO · ") + hint(id);
    return tip;
}

int FrameGallery::count_unlocked() const
{
    int n = 0;
    // "auto" is unlocked whenever there is a hub and would add one to the count.
    for (const QString& id : card_ids())
        if (id != QLatin1String("auto") && unlocked(id)) ++n;
    return n;
}

QString FrameGallery::shown(const QString& id) const
{
    if (id != QLatin1String("auto") || !hub()) return id;
    return PremiumCosmetics::effective(u"frame", u"auto", hub()->holdings());
}

void FrameGallery::refresh_card(LookCard* card)
{
    if (auto* c = qobject_cast<FrameCard*>(card)) c->refresh();
}

// --- The card.

FrameCard::FrameCard(FrameGallery* gallery, const QString& id, QWidget* parent)
    : LookCard(id, parent), _gallery(gallery)
{
    setObjectName(QStringLiteral("FrameCard_") + id);
}

void FrameCard::build()
{
    // Deleting the preview also deletes the DimEffect it owns, which clears both QPointers before
    // new objects are made.
    delete _preview;
    const QSize min = minimumSize().isEmpty() ? _gallery->card_size() : minimumSize();
    // A 120 by 150 card gives min(108, 106) = 106, placed at x 7 and y 4, with 40 px left below it
    // for the text.
    const int side = std::max(8, std::min(min.width() - 12, min.height() - 44));
    _preview_id = _gallery->shown(item());
    _preview = FrameGallery::preview(_gallery->hub(), _preview_id, side);
    _preview->setParent(this);
    _preview->move((min.width() - side) / 2, 4);
    _dim = new DimEffect;
    _preview->setGraphicsEffect(_dim);
    // A child added to a parent already on screen stays hidden until it is shown.
    _preview->show();
}

void FrameCard::refresh()
{
    // Only "auto" can come to show another frame, as when the holdings change; for other ids
    // shown() returns the id itself, so one build is enough.
    if (!_preview || _gallery->shown(item()) != _preview_id) build();
    LookGalleryHub* hub = _gallery->hub();
    _preview->set_picture(hub ? hub->current_picture() : QImage());
    const bool locked = _gallery->state_of(item()) == QLatin1String("locked");
    if (_dim) locked ? _dim->set_dim(0.5, 0.85) : _dim->set_dim(1.0, 1.0);
    setToolTip(_gallery->tooltip_of(item()));
    update();
}

QString FrameCard::status_text() const
{
    const QString state = _gallery->state_of(item());
    if (state == QLatin1String("locked")) return QStringLiteral("BLOQUEADO");
    if (state == QLatin1String("selected")) return QStringLiteral("EM USO");
    return QStringLiteral("Disponível");
}

LookCard::NameLine FrameCard::name_line() const
{
    QString name = FrameGallery::display_name(item()).toUpper();
    // The name is in capitals by now, so one pattern finds the word however it was written.
    name.remove(QStringLiteral("MOLDURA "));
    return fit_name(name, width() - 8, 13, 8);
}

void FrameCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QString state = _gallery->state_of(item());
    const bool locked = state == QLatin1String("locked");
    paint_box(p, {locked, state == QLatin1String("selected"), _gallery->is_focused(item()), hot()});
    paint_lines(p, name_line(), QColor::fromRgb(locked ? MUTED : GOLD), status_text(),
                QColor::fromRgb(locked                               ? SALMON
                                : state == QLatin1String("selected") ? EMERALD
                                                                     : MUTED));
}

}  // namespace profile
