/*
 * Offers the badge choices as cards whose look follows the hub's holdings and the stored
 * preference. LookGallery's hooks supply the ids and cards, and the art is loaded into one hash
 * once the cards exist. At paint time a card asks the gallery for state, focus and art, so its
 * gallery pointer must stay valid for as long as it can paint.
 */
#include "profile/badge_gallery.h"

#include <QPainter>
#include <QTimer>

#include "profile/look_gallery_hub.h"
#include "profile/premium_cosmetics.h"
#include "ui_kit/kit.h"

namespace profile {

namespace {

// Locked art keeps its shape but shows at 45 % of its colour.
QImage dimmed(const QImage& art, double shade)
{
    QImage out = art.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    // SourceAtop lays the black only where the art has alpha, so transparent surroundings stay
    // transparent. At shade 0.45 the black has alpha 0.55, which takes an opaque channel of 200 to
    // about 90.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(out.rect(), QColor::fromRgbF(0, 0, 0, float(1.0 - shade)));
    return out;
}

}  // namespace

// The empty second id is a real choice, no badge, so code that handles ids must not treat it as
// missing.
const std::array<QString, 6> BadgeGallery::OPTIONS{
    QStringLiteral("auto"),     QString(),
    QStringLiteral("fundador"), QStringLiteral("club_a"),
    QStringLiteral("club_b"),   QStringLiteral("club_c"),
};

BadgeGallery::BadgeGallery(QWidget* parent) : LookGallery(parent)
{
    setObjectName(QStringLiteral("BadgeGallery"));
}

QStringList BadgeGallery::option_ids() const
{
    return {OPTIONS.begin(), OPTIONS.end()};
}

LookCard* BadgeGallery::make_card(const QString& id)
{
    // The gallery goes in twice: once as the source of state and art, once as the parent widget.
    return new BadgeCard(this, id, this);
}

void BadgeGallery::cards_built()
{
    // Clearing first lets a rebuild start afresh. Ids without art get no entry, so art() returns a
    // null image for them.
    _art.clear();
    for (const QString& id : OPTIONS) {
        const QImage large = PremiumCosmetics::badge_texture(id, false);
        if (!large.isNull()) _art.insert(id, large);
    }
    // Once more after this frame, when the page has laid the cards out.
    QTimer::singleShot(0, this, [this] { update_states(); });
}

QString BadgeGallery::display_name(const QString& id)
{
    if (id == QLatin1String("auto")) return QStringLiteral("Automático");
    const QString name = PremiumCosmetics::badge_name(id);
    return name.isEmpty() ? id : name;
}

bool BadgeGallery::unlocked(const QString& id) const
{
    // Without a hub everything counts as locked, even the automatic choice and none.
    if (!hub()) return false;
    if (id.isEmpty() || id == QLatin1String("auto")) return true;
    return PremiumCosmetics::allowed(u"badge", id, hub()->holdings());
}

QString BadgeGallery::state_of(const QString& id) const
{
    // This test must come first: it shows a stored badge that is no longer held as locked rather
    // than selected, and passing it proves that hub() is not null for the next line.
    if (!unlocked(id)) return QStringLiteral("locked");
    if (hub()->cosmetic_pref(QStringLiteral("badge")) == id) return QStringLiteral("selected");
    return QStringLiteral("unlocked");
}

QString BadgeGallery::hint(const QString& id) const
{
    return PremiumCosmetics::lock_hint(u"badge", id);
}

QString BadgeGallery::tooltip_of(const QString& id) const
{
    QString tip = display_name(id).toUpper();
    if (state_of(id) == QLatin1String("locked"))
        tip += QStringLiteral("  ·  BLOQUEADO · ") + hint(id);
    return tip;
}

// --- The card.

BadgeCard::BadgeCard(BadgeGallery* gallery, const QString& id, QWidget* parent)
    : LookCard(id, parent), _gallery(gallery)
{
    // The empty id gets the suffix "none", so its card can still be found by object name.
    setObjectName(QStringLiteral("BadgeCard_") + (id.isEmpty() ? QStringLiteral("none") : id));
}

QRectF BadgeCard::picture_rect() const
{
    // Keeps 8 px free at each side and 46 px of height for the top margin and the text lines. A
    // 120 by 140 card gives min(104, 94) = 94, placed at x = 13. The clamp to 0 avoids a negative
    // size on a tiny card.
    const double side = std::max(0, std::min(width() - 16, height() - 46));
    return {(width() - side) / 2, 8, side, side};
}

QString BadgeCard::status_text() const
{
    const QString state = _gallery->state_of(item());
    if (state == QLatin1String("locked")) return QStringLiteral("BLOQUEADO");
    if (state == QLatin1String("selected")) return QStringLiteral("EM USO");
    return QStringLiteral("Disponível");
}

LookCard::NameLine BadgeCard::name_line() const
{
    return fit_name(BadgeGallery::display_name(item()).toUpper(), width() - 8, 13, 9);
}

// The disc and the dash return before the art lookup and ignore `locked`; only real art is
// darkened.
void BadgeCard::_paint_picture(QPainter& p, bool locked)
{
    const QRectF r = picture_rect();
    if (item() == QLatin1String("auto")) {
        const QPointF c = r.center();
        // For a 94 px picture the radius is 35.7 and the text size int(17.86) = 17; the floor of 9
        // keeps the word legible on small cards.
        const double rad = r.width() * 0.38;
        p.setPen(QPen(QColor::fromRgb(GOLD), 2));
        p.setBrush(QColor(0x10, 0x14, 0x1c));
        p.drawEllipse(c, rad, rad);
        p.setPen(QPen(QColor(255, 217, 138, 90), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, rad - 5, rad - 5);
        p.setFont(ui_kit::Kit::font_bold(std::max(9, int(rad * 0.5))));
        p.setPen(QColor::fromRgb(GOLD));
        p.drawText(r, Qt::AlignCenter, QStringLiteral("AUTO"));
        return;
    }
    if (item().isEmpty()) {
        p.setFont(ui_kit::Kit::font_bold(std::max(12, int(r.height() * 0.4))));
        p.setPen(QColor::fromRgb(MUTED));
        p.drawText(r, Qt::AlignCenter, QStringLiteral("—"));
        return;
    }
    const QImage art = _gallery->art(item());
    if (art.isNull()) return;
    // Fits the art inside the square without distortion: 200 by 100 art in a 94 px square becomes
    // 94 by 47, centred with 23.5 px above and below.
    const QSizeF s = QSizeF(art.size()).scaled(r.size(), Qt::KeepAspectRatio);
    const QRectF target(r.center() - QPointF(s.width() / 2, s.height() / 2), s);
    p.drawImage(target, locked ? dimmed(art, 0.45) : art);
}

void BadgeCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QString state = _gallery->state_of(item());
    const bool locked = state == QLatin1String("locked");
    paint_box(p, {locked, state == QLatin1String("selected"), _gallery->is_focused(item()), hot()});
    _paint_picture(p, locked);
    paint_lines(p, name_line(), QColor::fromRgb(locked ? MUTED : GOLD), status_text(),
                QColor::fromRgb(locked                               ? SALMON
                                : state == QLatin1String("selected") ? EMERALD
                                                                     : MUTED));
}

}  // namespace profile
