/*
 * Paints the strips, plates and cards that the phone pages are assembled from; pictures() pairs
 * each with its file path. Page strips start in column(), which lays the wooden rails, the
 * interior and the gold trim at width G::W, and the other painters add titles, buttons and rules
 * on top. Strips with Cap::None are meant to stack, so what column() draws for them must stay the
 * same down the page or repeat at the strip's height. Free-standing pieces such as plates and
 * laurels skip column() and go through ArtBrush::supersampled.
 */
#include "phone_page_art.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "hub/mobile_page_geometry.h"
#include "platform/fonts.h"

namespace phone_art {

namespace {

using uikit_art::ArtBrush;
using G = hub::MobilePageGeometry;

// Width of the wooden rail at each side. row_band() relies on it too, to keep its glow inside the
// interior.
constexpr double RAIL = 36.0;

enum class Inside { Night, Parchment };
// Which ends are closed with wood; an open end runs straight off the strip.
enum class Cap { None, Top, Bottom, Both };

// The interior: flat down the page (so middles tile), varying only across.
void interior(QPainter& p, const QRectF& r, Inside kind, std::uint32_t seed)
{
    // Fills one-pixel columns and samples the noise at a fixed second coordinate, so each column
    // has a single colour from top to bottom.
    for (int x = int(r.left()); x < int(r.right()); ++x) {
        const double n = ArtBrush::fbm(x * 0.02, 3.0, 3, seed);
        // The distance to the nearer side, as a share of the width, reaches full shade at one
        // sixth: about 137 of the 820 units that column() leaves between the rails when G::W is
        // 900.
        const double edge = std::min(x - r.left(), r.right() - x) / r.width();
        const double shade = std::clamp(edge * 6.0, 0.0, 1.0);
        QColor c;
        if (kind == Inside::Parchment) {
            c = ArtBrush::mix(QColor(0xb8, 0x93, 0x5a), QColor(0xe9, 0xd4, 0xa4), shade * 0.85 + n * 0.15);
        } else {
            c = ArtBrush::mix(QColor(0x07, 0x0c, 0x18), QColor(0x16, 0x22, 0x3c), shade * 0.8 + n * 0.2);
        }
        p.fillRect(QRectF(x, r.top(), 1, r.height()), c);
    }
}

// A page strip `h` tall: wooden rails at both sides with gold trim around the interior, and
// rounded wooden caps at the top and/or bottom.
QImage column(int h, Inside kind, Cap cap, std::uint32_t seed)
{
    QImage img = ArtBrush::canvas(int(G::W), h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const bool top = cap == Cap::Top || cap == Cap::Both;
    const bool bottom = cap == Cap::Bottom || cap == Cap::Both;
    // An open end puts the frame's edge 40 beyond the canvas, more than the corner radius of 34,
    // so the rounding falls outside and the rails meet the next strip straight.
    const double y0 = top ? 16 : -40;
    const double y1 = bottom ? h - 16 : h + 40;
    const QRectF outer(4, y0, G::W - 8, y1 - y0);
    const QPainterPath frame = PhoneKit::rounded(outer, 34);
    const QRectF in_r = outer.adjusted(RAIL, top ? RAIL : 0, -RAIL, bottom ? -RAIL : 0);
    const QPainterPath inner = PhoneKit::rounded(in_r, 18);
    // Grain runs down the rails and repeats every strip height, so middles tile.
    ArtBrush::wood(p, frame.subtracted(inner), seed, true, cap == Cap::None ? h : 0, 0.3);
    // interior() fills plain rectangles; the clip is what gives a capped end its rounded inner
    // corners.
    p.save();
    p.setClipPath(inner);
    interior(p, in_r, kind, seed + 1);
    p.restore();
    ArtBrush::gold_band(p, ArtBrush::inset(frame, 5), 5, 2.0, cap == Cap::None);
    ArtBrush::gold_band(p, inner, 4, 2.0, cap == Cap::None);
    return img;
}

// The plaque is 40 shorter than the box at each side and the text 75, so the caption ends at least
// 35 inside it. For the 780 x 104 box of top_band() the text may be 630 wide and starts at size
// 52.
void title(QPainter& p, const QString& text, const QRectF& box)
{
    const QPainterPath band = ArtBrush::pointed_plaque(box.adjusted(40, 6, -40, -6), 30);
    ArtBrush::shadow(p, band, QPointF(0, 4), 8, 0.5);
    ArtBrush::plate(p, band, ArtBrush::navy(), 1.0, 5);
    ArtBrush::gold_band(p, ArtBrush::inset(band, 3), 3);
    const QFont f = PhoneKit::fitted_title(text, box.width() - 150, int(box.height() * 0.5));
    ArtBrush::gold_text(p, text, f, PhoneKit::centred_baseline(f, box), 3.0);
}

void back_button(QPainter& p, const QRectF& r = G::BACK)
{
    PhoneKit::button(p, r, QStringLiteral("‹  VOLTAR"), ArtBrush::wine(), 40, 91);
}

// Only the height of `size` counts, since column() fixes the width. An empty slot, the default,
// paints no recess.
QImage top_band(QSize size, Inside kind, const QString& heading, std::uint32_t seed,
                const QRectF& slot = {})
{
    // column() has ended its own painter by the time it returns, which matters because an image
    // takes one painter at a time.
    QImage img = column(size.height(), kind, Cap::Top, seed);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    back_button(p);
    title(p, heading, QRectF(60, 170, 780, 104));
    if (!slot.isEmpty()) {
        // A recessed strip for the first line of content.
        const QPainterPath s = PhoneKit::rounded(slot, 12);
        // The lowered opacity is for the fill alone; restoring it first keeps the gold line solid.
        p.save();
        p.setOpacity(kind == Inside::Parchment ? 0.18 : 0.5);
        p.fillPath(s, kind == Inside::Parchment ? QColor(0x6b, 0x4a, 0x0e) : QColor(0x02, 0x05, 0x0c));
        p.restore();
        ArtBrush::gold_line(p, s, 1.2);
    }
    return img;
}

QImage end_band(QSize size, Inside kind, std::uint32_t seed)
{
    QImage img = column(size.height(), kind, Cap::Bottom, seed);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A gold rule with a stud closes the page.
    QPainterPath rule;
    // From 200 to 700 with the stud at 450, the rule is centred only on a 900-unit width.
    rule.moveTo(200, 40);
    rule.lineTo(700, 40);
    ArtBrush::gold_line(p, rule, 2.0);
    ArtBrush::gold_fill(p, ArtBrush::diamond(QPointF(450, 40), 9, 12), 1.2);
    return img;
}

// MAIS_ROWS must hold at least five places: the first is the back button, the next four take the
// captions in order. The last of those, the exit, is wine instead of navy.
QImage mais_panel()
{
    const QSize s = G::MAIS_PANEL;
    QImage img = column(s.height(), Inside::Night, Cap::Both, 301);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    back_button(p, G::MAIS_ROWS[0]);
    const char* captions[4] = {"CONFIGURAÇÕES", "CONHEÇA O VELDOR", "COMUNIDADE", "SAIR"};
    const char* subs[4] = {"Som, partida, tela e conta", "O jogo, as ligas e os modos",
                           "Discord e Instagram", "Fechar o VELDOR Rivoru"};
    for (int i = 0; i < 4; ++i) {
        const QRectF r = G::MAIS_ROWS[i + 1];
        PhoneKit::plaque(p, r, i == 3 ? ArtBrush::wine() : ArtBrush::navy(), 4.5, 310 + i);
        const QFont f = PhoneKit::fitted_title(QString::fromUtf8(captions[i]), r.width() - 140, 54);
        ArtBrush::gold_text(p, QString::fromUtf8(captions[i]), f,
                            QPointF(r.center().x(), r.top() + 90), 3.0);
        // This line keeps size 30 whatever its length; unlike the caption above it, it is not
        // shrunk to the plate.
        const QFont sf = platform::Fonts::body_font(30);
        ArtBrush::cream_text(p, QString::fromUtf8(subs[i]), sf, QPointF(r.center().x(), r.top() + 138),
                             2.0);
    }
    return img;
}

// k indexes the tints directly, so it must be 0 to 9; it also shifts the seed, which gives each
// row its own grain.
QImage row_band(int k)
{
    static const QColor tints[10] = {
        QColor(0x8a, 0x5a, 0x2b), QColor(0x8c, 0x96, 0xa8), QColor(0xc0, 0x7a, 0x40),
        QColor(0xc8, 0xd0, 0xe0), QColor(0xe8, 0xb8, 0x40), QColor(0x70, 0xd0, 0xe0),
        QColor(0x40, 0xc0, 0x70), QColor(0x60, 0x90, 0xf0), QColor(0xb0, 0x60, 0xf0),
        QColor(0xf0, 0x50, 0x40)};
    QImage img = column(int(G::LIGA_ROW.height()), Inside::Night, Cap::None, 400 + k);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The league's own colour glows faintly across the row.
    QLinearGradient g(0, 0, G::W, 0);
    // Only the alpha changes along the gradient, from 0 to 70 and back to 0, so the tint fades out
    // towards both sides.
    QColor c = tints[k];
    c.setAlpha(0);
    g.setColorAt(0.0, c);
    c.setAlpha(70);
    g.setColorAt(0.5, c);
    c.setAlpha(0);
    g.setColorAt(1.0, c);
    // Starts at 40 and is 820 wide when G::W is 900: the span column() gives the interior, so the
    // rails stay untinted.
    p.fillRect(QRectF(RAIL + 4, 0, G::W - 2 * RAIL - 8, G::LIGA_ROW.height()), g);
    return img;
}

QImage mid_plate(int kind)  // 0 selected, 1 on, 2 off
{
    const QSize s = G::MID_PLATE;
    return ArtBrush::supersampled(s.width(), s.height(), 2, [&](QPainter& p) {
        const PhoneKit::Plate colours = kind == 0   ? ArtBrush::green()
                                        : kind == 1 ? ArtBrush::navy()
                                                    : PhoneKit::grey();
        const QRectF r(4, 4, s.width() - 8, s.height() - 10);
        PhoneKit::plaque(p, r, colours, kind == 0 ? 4.0 : 3.0, 420 + kind, false);
        if (kind == 0) ArtBrush::glow(p, QPointF(r.center()), r.width() * 0.4, QColor(0xff, 0xe0, 0x8a, 40));
        // The chip at the right: an arrow on dark glass.
        const QRectF chip = G::LIGA_CHIP.translated(-G::LIGA_PLATE.topLeft());
        // The chip and plate places share one coordinate system, and subtracting the plate's
        // corner turns the chip's place into one on this picture: a plate at x 300 and a chip at x
        // 700 would give 400.
        const QPainterPath cs = PhoneKit::rounded(chip, 10);
        p.fillPath(cs, QColor(0x05, 0x0a, 0x16, 200));
        ArtBrush::gold_line(p, cs, 1.4);
        const QFont f = platform::Fonts::title_font(30);
        ArtBrush::gold_text(p, kind == 2 ? QStringLiteral("—") : QStringLiteral("›"), f,
                            PhoneKit::centred_baseline(f, chip), 2.0);
    });
}

// PhoneKit::laurel() takes its sizes from the box's width alone, so `size` should be square or
// close to it.
QImage laurel(QSize size)
{
    return ArtBrush::supersampled(size.width(), size.height(), 2,
                                  [&](QPainter& p) { PhoneKit::laurel(p, QRectF(QPointF(), size)); });
}

// On the 48-unit canvas the crown spans 4.2 to 43.8 across and 9.8 to 36.8 down, which leaves a
// margin for its outline.
QImage crown_icon()
{
    return ArtBrush::supersampled(48, 48, 3, [](QPainter& p) {
        ArtBrush::gold_fill(p, PhoneKit::crown(QPointF(24, 26), 36), 1.6);
    });
}

// An open strip, so cards stack with unbroken rails. The card spans x 50 to 850, which is 10
// inside the interior at each side.
QImage bots_card()
{
    QImage img = column(int(G::BOT_CARD.height()), Inside::Night, Cap::None, 500);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(50, 12, 800, 322);
    const QPainterPath shape = PhoneKit::rounded(r, 18);
    ArtBrush::shadow(p, shape, QPointF(0, 4), 8, 0.5);
    ArtBrush::plate(p, shape, ArtBrush::Plate{QColor(0x1c, 0x2b, 0x48), QColor(0x0e, 0x16, 0x2a)}, 0.6, 501);
    ArtBrush::gold_band(p, ArtBrush::inset(shape, 3), 3);
    ArtBrush::gold_line(p, ArtBrush::inset(shape, 12), 1.0);
    QPainterPath rule;
    // This rule starts at 266 and the lower one at 70, so the left part of the card stays
    // undivided down to y 226.
    rule.moveTo(266, 136);
    rule.lineTo(836, 136);
    ArtBrush::gold_line(p, rule, 1.0);
    QPainterPath rule2;
    rule2.moveTo(70, 226);
    rule2.lineTo(836, 226);
    ArtBrush::gold_line(p, rule2, 1.0);
    return img;
}

// The plate alone, with no caption and no studs. It keeps 7 units free below against 3 above,
// because the shadow falls downwards.
QImage bots_button()
{
    const QSize s = G::BUTTON;
    return ArtBrush::supersampled(s.width(), s.height(), 2, [&](QPainter& p) {
        PhoneKit::plaque(p, QRectF(3, 3, s.width() - 6, s.height() - 10), PhoneKit::gold_plate(), 3.0, 44,
                         false);
    });
}

// Paints over the finished end band, so the button covers whatever part of the rule it overlaps.
QImage bots_end()
{
    QImage img = end_band(G::BOT_END, Inside::Night, 510);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    PhoneKit::button(p, G::BOT_END_BACK, QStringLiteral("‹  VOLTAR"), ArtBrush::wine(), 38, 92);
    return img;
}

QImage about_title_row()
{
    const QSize s = G::ABOUT_TITLE_ROW;
    return ArtBrush::supersampled(s.width(), s.height(), 2, [&](QPainter& p) {
        const QRectF r(2, 14, s.width() - 4, s.height() - 28);
        const QPainterPath shape = PhoneKit::rounded(r, 12);
        p.save();
        p.setOpacity(0.55);
        p.fillPath(shape, QColor(0x02, 0x05, 0x0c));
        p.restore();
        ArtBrush::gold_line(p, shape, 1.4);
    });
}

}  // namespace

QList<Picture> PhonePageArt::pictures()
{
    // Takes Latin-1 names only. The result is a string of its own, so the name need not outlive
    // the call.
    const auto m = [](const char* name) { return QStringLiteral("ui_kit/mobile/%1.png").arg(QLatin1String(name)); };
    // Every picture is painted here, on each call, and all are held in memory together.
    QList<Picture> out = {
        {m("mais_panel_r122"), mais_panel()},
        {m("about_top"), top_band(G::ABOUT_TOP, Inside::Night, QStringLiteral("CONHEÇA O VELDOR"), 320,
                                  QRectF(G::ABOUT_CONTENT.x(), G::ABOUT_CONTENT.y() + 12,
                                         G::ABOUT_CONTENT.width(), 96))},
        {m("about_tile"), column(G::ABOUT_TILE.height(), Inside::Night, Cap::None, 321)},
        {m("about_end"), end_band(G::ABOUT_END, Inside::Night, 322)},
        {m("about_title_row"), about_title_row()},
        {m("hist_top"), top_band(G::HIST_TOP, Inside::Parchment, QStringLiteral("HISTÓRICO DE PARTIDAS"), 330)},
        {m("hist_tile"), column(G::HIST_TILE.height(), Inside::Parchment, Cap::None, 331)},
        {m("hist_end"), end_band(G::HIST_END, Inside::Parchment, 332)},
        {m("ligas_top"), top_band(G::LIGA_TOP, Inside::Night, QStringLiteral("LIGAS E RANKING"), 340,
                                  G::LIGA_HEADER.adjusted(-10, -6, 10, 6))},
        {m("ligas_end"), end_band(G::LIGA_END, Inside::Night, 341)},
        {m("ligas_mid_sel"), mid_plate(0)},
        {m("ligas_mid_on"), mid_plate(1)},
        {m("ligas_mid_off"), mid_plate(2)},
        {m("ligas_laurel"), laurel(G::LIGA_LAUREL.size().toSize())},
        {m("bots_top"), top_band(G::BOT_TOP, Inside::Night, QStringLiteral("DESAFIO DAS LIGAS"), 350)},
        {m("bots_card"), bots_card()},
        {m("bots_laurel"), laurel(G::LAUREL)},
        {m("bots_crown"), crown_icon()},
        {m("bots_button"), bots_button()},
        {m("bots_end"), bots_end()},
        {m("pf_top"), top_band(G::PF_TOP, Inside::Night, QStringLiteral("PERFIL"), 360)},
        {m("pf_tile"), column(G::PF_TILE.height(), Inside::Night, Cap::None, 361)},
        {m("pf_end"), end_band(G::PF_END, Inside::Night, 362)},
        {QStringLiteral("ui_v022/assets/r86/paginas_cenario.png"),
         PhoneKit::portrait_forest(QSize(1080, 1920), 0.25)},
    };
    // The temporary from toLatin1() lives until the end of the statement, long enough for m() to
    // copy the name.
    for (int k = 0; k < 10; ++k) out.append({m(QStringLiteral("ligas_row%1").arg(k).toLatin1().constData()), row_band(k)});
    return out;
}

}  // namespace phone_art
