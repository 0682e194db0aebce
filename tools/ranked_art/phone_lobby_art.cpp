// The phone lobby's bands, 900 wide like every phone art page: the ranked and casual top bands,
// the ranked and casual rhythm cards and the end band with its back plate. The bands stack
// into one column (wooden rails with a gold trim down both sides), so a card's rails run on
// into the next band's.
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "ranked/online_art.h"
#include "ranked_art/medallion.h"
#include "ranked_art/ranked_pictures.h"
#include "stage_art/frame_kit.h"

namespace ranked_art {

namespace {

using K = stage_art::FrameKit;
using B = uikit_art::ArtBrush;
using Ph = ranked::OnlineArt::Phone;

constexpr double RAIL = 40.0;
const int W = int(Ph::W);

enum class Cap { None, Top, Bottom };

// The rails, the trim and the night interior of one band; returns the interior.
QPainterPath column(QPainter& p, int h, Cap cap, std::uint32_t seed)
{
    const bool top = cap == Cap::Top, bottom = cap == Cap::Bottom;
    const double y0 = top ? 10 : -60, y1 = bottom ? h - 10 : h + 60;
    const QRectF outer(2, y0, W - 4, y1 - y0);
    const QPainterPath frame = K::rounded(outer, 34);
    const QRectF in_r = outer.adjusted(RAIL, top ? RAIL : 0, -RAIL, bottom ? -RAIL : 0);
    const QPainterPath inner = K::rounded(in_r, 18);
    // Grain runs down the rails and repeats with the band, so stacked bands meet cleanly.
    B::wood(p, frame.subtracted(inner), seed, true, cap == Cap::None ? h : 0, 0.3);
    p.save();
    p.setClipPath(inner);
    for (int x = int(in_r.left()); x < int(in_r.right()); ++x) {
        const double edge = std::min(x - in_r.left(), in_r.right() - x) / in_r.width();
        const double n = B::fbm(x * 0.02, 3.0, 3, seed + 1);
        p.fillRect(QRectF(x, in_r.top(), 1, in_r.height()),
                   B::mix(QColor(0x06, 0x0a, 0x16), QColor(0x15, 0x20, 0x3a),
                          std::clamp(edge * 6.0, 0.0, 1.0) * 0.8 + n * 0.2));
    }
    p.restore();
    B::gold_band(p, B::inset(frame, 5), 5, 2.0, cap == Cap::None);
    B::gold_band(p, inner, 4, 2.0, cap == Cap::None);
    return inner;
}

void caption(QPainter& p, const QString& text, const QRectF& r, double px)
{
    QFont f = K::title_font(px);
    const QFontMetricsF fm(f);
    while (px > 12 && fm.horizontalAdvance(text) > r.width() - 20) {
        px -= 2;
        f = K::title_font(px);
        if (QFontMetricsF(f).horizontalAdvance(text) <= r.width() - 20) break;
    }
    const QFontMetricsF fit(f);
    B::cream_text(p, text, f, QPointF(r.center().x(), r.center().y() + fit.capHeight() / 2), 2.0);
}

QImage top_band(bool casual)
{
    const int h = int(Ph::TOP_H);
    QImage image = B::canvas(W, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath well = column(p, h, Cap::Top, casual ? 811 : 801);
    p.save();
    p.setClipPath(well);
    B::glow(p, QPointF(450, 180), 420, QColor(255, 190, 100, 46));
    p.restore();
    if (casual) {
        // The screen writes the two-line title and the line under it over these wells.
        K::title_plaque(p, Ph::TITLE.adjusted(-40, 10, 40, -10),
                        B::Plate{QColor(0x26, 0x3a, 0x68), QColor(0x0c, 0x15, 0x2b)}, 812);
        K::recess(p, Ph::INTRO.adjusted(-10, -6, 10, 6), 16);
        for (const double x : {90.0, 810.0}) {
            const QPointF c(x, Ph::TITLE.center().y());
            B::gold_fill(p, B::diamond(c, 10, 14), 1.2);
        }
        return image;
    }
    // Ranked: a crowned shield between laurels, the heading and its subtitle painted in.
    const QPointF c(450, 150);
    K::laurel(p, c + QPointF(-20, 80), c + QPointF(-120, -50), 18, -1);
    K::laurel(p, c + QPointF(20, 80), c + QPointF(120, -50), 18, 1);
    K::shield(p, QRectF(c.x() - 56, c.y() - 44, 112, 130), B::wine(), 802);
    K::crown(p, QRectF(c.x() - 50, c.y() - 100, 100, 64));
    const QRectF band(90, 268, 720, 108);
    K::title_plaque(p, band, B::Plate{QColor(0x26, 0x3a, 0x68), QColor(0x0c, 0x15, 0x2b)}, 803);
    QFont f = K::title_font(60);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    K::lettering(p, QStringLiteral("JOGAR RANQUEADO"), f, QPointF(450, band.center().y() + 22),
                 QColor(0xff, 0xe4, 0x8a), QColor(0xb0, 0x74, 0x1c), 3.0);
    QFont sub = K::title_font(30);
    B::cream_text(p, QStringLiteral("CADA RITMO TEM LIGA E PL PRÓPRIOS"), sub, QPointF(450, 436), 2.0);
    K::rule(p, 150, 750, 486);
    return image;
}

QImage card(bool casual)
{
    const int h = int(Ph::CARD_H);
    QImage image = B::canvas(W, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    column(p, h, Cap::None, 821);
    const QRectF plate(58, 20, W - 116, h - 30);
    const QPainterPath shape = K::rounded(plate, 24);
    B::shadow(p, shape, QPointF(0, 6), 8, 0.55);
    B::plate(p, shape, B::Plate{QColor(0x1c, 0x27, 0x42), QColor(0x0a, 0x10, 0x1e)}, 0.6, casual ? 823 : 822);
    B::gold_band(p, shape, 5, 1.6);
    medallion(p, Ph::CREST, 0.86);
    if (casual) {
        // Casual rhythms all wear the crown; the ranked crest is the league's own badge.
        const QRectF c = Ph::CREST;
        K::crown(p, QRectF(c.center().x() - c.width() * 0.3, c.center().y() - c.height() * 0.22,
                           c.width() * 0.6, c.height() * 0.42));
    } else {
        // The well of the PL bar.
        K::recess(p, Ph::BAR.adjusted(-4, -4, 4, 4), 10);
    }
    const QPainterPath button = K::button_plate(p, Ph::BUTTON, B::green(), casual ? 825 : 824);
    caption(p, casual ? QStringLiteral("ENTRAR NA FILA") : QStringLiteral("BUSCAR PARTIDA"),
            button.boundingRect(), 40);
    return image;
}

QImage end_band()
{
    const int h = int(Ph::END_H);
    QImage image = B::canvas(W, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    column(p, h, Cap::Bottom, 831);
    const QPainterPath back = K::button_plate(
        p, Ph::BACK, B::Plate{QColor(0x3a, 0x2a, 0x1c), QColor(0x16, 0x0e, 0x08)}, 832);
    const QRectF in = back.boundingRect();
    K::icon_door(p, QPointF(in.left() + 62, in.center().y()), 40);
    caption(p, QStringLiteral("VOLTAR"), in.adjusted(60, 0, 0, 0), 40);
    return image;
}

}  // namespace

Pictures phone_lobby_art()
{
    return {{QStringLiteral("ui_kit/mobile/rk_top.png"), top_band(false)},
            {QStringLiteral("ui_kit/mobile/rk_top_casual.png"), top_band(true)},
            {QStringLiteral("ui_kit/mobile/rk_card.png"), card(false)},
            {QStringLiteral("ui_kit/mobile/rk_card_casual.png"), card(true)},
            {QStringLiteral("ui_kit/mobile/rk_end.png"), end_band()}};
}

}  // namespace ranked_art
