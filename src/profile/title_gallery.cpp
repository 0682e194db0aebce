/*
 * Shows the titles as cards that wear the title they offer. `TitleGallery` judges an id by the
 * hub's holdings and stored choice; `TitleCard` keeps no copy of that state and asks the gallery
 * again at every refresh and paint. `shown` turns "auto" into the title it gives now, so tag and
 * dash follow the holdings, while name, status and selection stay those of the "auto" card.
 */
#include "profile/title_gallery.h"

#include <QPainter>

#include "economy/crown_store_catalog.h"
#include "profile/dim_effect.h"
#include "profile/look_gallery_hub.h"
#include "profile/premium_cosmetics.h"
#include "profile/title_tag.h"
#include "ui_kit/kit.h"

namespace profile {

TitleGallery::TitleGallery(QWidget* parent) : LookGallery(parent)
{
    setObjectName(QStringLiteral("TitleGallery"));
}

QStringList TitleGallery::all_ids()
{
    QStringList out{QStringLiteral("auto"), QString()};
    for (const auto& t : PremiumCosmetics::TITLES)
        if (!t.id.isEmpty()) out.push_back(t.id.toString());
    return out;
}

QString TitleGallery::display_name(const QString& id)
{
    if (id == QLatin1String("auto")) return QStringLiteral("Automático");
    if (id.isEmpty()) return QStringLiteral("Sem título");
    return PremiumCosmetics::title_text(id);
}

int TitleGallery::price_of(const QString& id)
{
    return economy::CrownStoreCatalog::item(id).price;
}

LookCard* TitleGallery::make_card(const QString& id)
{
    auto* card = new TitleCard(this, id, this);
    card->build();
    return card;
}

void TitleGallery::refresh_card(LookCard* card)
{
    if (auto* c = qobject_cast<TitleCard*>(card)) c->refresh();
}

bool TitleGallery::unlocked(const QString& id) const
{
    // Without a hub even "auto" and the empty id are locked; with one, those two need no holdings.
    if (!hub()) return false;
    if (id.isEmpty() || id == QLatin1String("auto")) return true;
    return PremiumCosmetics::allowed(u"title", id, hub()->holdings());
}

QString TitleGallery::state_of(const QString& id) const
{
    if (!unlocked(id)) return QStringLiteral("locked");
    // Locked ids have returned already, so the hub is set here. The stored choice is compared as
    // it stands: with "auto" stored, the card of the title it gives reads "unlocked" and only the
    // "auto" card "selected".
    return hub()->cosmetic_pref(QStringLiteral("title")) == id ? QStringLiteral("selected")
                                                               : QStringLiteral("unlocked");
}

QString TitleGallery::hint(const QString& id) const
{
    return PremiumCosmetics::lock_hint(u"title", id);
}

QString TitleGallery::tooltip_of(const QString& id) const
{
    QString tip = display_name(id);
    if (state_of(id) == QLatin1String("locked")) tip += QStringLiteral("  ·  ") + hint(id);
    return tip;
}

int TitleGallery::count_unlocked() const
{
    int n = 0;
    // "auto" and the empty id are choices rather than titles and stay out of the count.
    for (const QString& id : card_ids())
        if (id != QLatin1String("auto") && !id.isEmpty() && unlocked(id)) ++n;
    return n;
}

QString TitleGallery::shown(const QString& id) const
{
    if (id != QLatin1String("auto") || !hub()) return id;
    return PremiumCosmetics::effective(u"title", u"auto", hub()->holdings());
}

// --- The card.

TitleCard::TitleCard(TitleGallery* gallery, const QString& id, QWidget* parent)
    : LookCard(id, parent), _gallery(gallery)
{
    setObjectName(QStringLiteral("TitleCard_") + (id.isEmpty() ? QStringLiteral("none") : id));
}

void TitleCard::build()
{
    delete _tag;
    // During `make_card` the card has no minimum size yet, as `setup` sets it afterwards, so the
    // gallery's card size stands in.
    const QSize min = minimumSize().isEmpty() ? _gallery->card_size() : minimumSize();
    _tag = TitleTag::make(_gallery->shown(item()), TAG_PX, Qt::AlignHCenter, this);
    // A 128 x 166 card gives a tag 116 wide at x = 6, with y = 59.76 - 23 cut to 36, so its middle
    // lies near 36% of the height.
    const int w = std::max(8, min.width() - 12);
    _tag->setGeometry((min.width() - w) / 2, int(min.height() * 0.36 - TAG_HEIGHT / 2.0), w,
                      TAG_HEIGHT);
    // The tag owns its effect, so deleting the tag in a rebuild takes the effect along and `_dim`
    // turns null by itself.
    _dim = new DimEffect;
    _tag->setGraphicsEffect(_dim);
}

void TitleCard::refresh()
{
    const QString shown = _gallery->shown(item());
    if (!_tag) build();
    _tag->set_title(shown, TAG_PX);
    const bool locked = _gallery->state_of(item()) == QLatin1String("locked");
    _tag->glow = !locked;
    if (_dim) locked ? _dim->set_dim(0.5, 0.9) : _dim->set_dim(1.0, 1.0);
    setToolTip(_gallery->tooltip_of(item()));
    update();
}

QString TitleCard::status_text() const
{
    const QString state = _gallery->state_of(item());
    if (state == QLatin1String("locked")) {
        const int price = TitleGallery::price_of(item());
        // A locked title priced 250 reads "250 coroas"; without a price above 0 it reads
        // "Bloqueado".
        return price > 0 ? QStringLiteral("%1 coroas").arg(price) : QStringLiteral("Bloqueado");
    }
    if (state == QLatin1String("selected")) return QStringLiteral("EM USO");
    return QStringLiteral("Liberado");
}

LookCard::NameLine TitleCard::name_line() const
{
    // Only the two special cards carry their own name here; the others share one label, as their
    // tag already shows the title.
    const bool special = item().isEmpty() || item() == QLatin1String("auto");
    const QString name =
        special ? TitleGallery::display_name(item()).toUpper() : QStringLiteral("TÍTULO");
    return fit_name(name, width() - 8, 13, 9);
}

void TitleCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QString state = _gallery->state_of(item());
    const bool locked = state == QLatin1String("locked");
    paint_box(p, {locked, state == QLatin1String("selected"), _gallery->is_focused(item()), hot()});
    // Tests the resolved title, so an "auto" that gives none gets the dash as well. The 40-pixel
    // box is centred at 36% of the height, in line with the tag.
    if (_gallery->shown(item()).isEmpty()) {
        p.setFont(ui_kit::Kit::font_bold(22));
        p.setPen(QColor::fromRgb(MUTED));
        p.drawText(QRectF(0, height() * 0.36 - 20, width(), 40), Qt::AlignCenter,
                   QStringLiteral("—"));
    }
    paint_lines(p, name_line(), QColor::fromRgb(locked ? MUTED : GOLD), status_text(),
                QColor::fromRgb(locked                               ? SALMON
                                : state == QLatin1String("selected") ? EMERALD
                                                                     : MUTED));
}

}  // namespace profile
