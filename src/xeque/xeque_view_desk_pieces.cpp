#include "xeque/xeque_view_desk_pieces.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "party/table_host.h"
#include "ui_kit/crisp_tex.h"
#include "voice/voice_glyph.h"
#include "xeque/cards.h"
#include "xeque/xeque_draw_context.h"
#include "xeque/xeque_ui.h"

namespace xeque {

namespace {

const QColor RIM(0x0b, 0x07, 0x03);
const QColor INNER(0x0d, 0x09, 0x04);
const QColor OUTLINE = QColor::fromRgbF(0.03f, 0.02f, 0.01f, 0.92f);
const QColor GOLD_TXT(0xf0, 0xc9, 0x68);
const QColor OFF_WHITE(0xf4, 0xee, 0xe0);
const QColor RED_TXT(0xff, 0x4b, 0x44);
const QColor LIT_RED(0xe0, 0x2a, 0x36);


QColor mix(QColor a, QColor b, double t)
{
    return DeskCanvas::mix(a, b, std::clamp(t, 0.0, 1.0));
}

QColor with_alpha(QColor c, double a)
{
    c.setAlphaF(float(std::clamp(a, 0.0, 1.0)));
    return c;
}

QString card_upper(Card c, bool plural)
{
    const std::string_view s = (plural ? PLURAL : NAMES)[std::size_t(card_index(c))];
    return QString::fromUtf8(s.data(), qsizetype(s.size())).toUpper();
}

QString card_id_of(Card c)
{
    const std::string_view s = card_id(c);
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

bool live_turn(const XequeUi& ui)
{
    return ui.g && ui.phase.isEmpty() && ui.g->state() == State::TURN_WAITING && ui.g->turn() == 0 &&
           !ui.input_locked;
}

struct StatusLook {
    const char* id;
    QRgb fill, edge, text;
    bool glow;
};

constexpr std::array<StatusLook, 6> STATUS_LOOKS = {{
    {"sua_vez", 0xffffd257, 0xfffff0b0, 0xff2a1505, false},
    {"pensando", 0xff0f2d5e, 0xff86bdf5, 0xffd8ecff, true},
    {"em_risco", 0xff8f0f1c, 0xffff5a52, 0xfffff1ec, true},
    {"xeque_mate", 0xffc11a28, 0xffff7a70, 0xfffff6ee, true},
    {"com_o_relogio", 0xff2a1544, 0xffb880ff, 0xffeedcff, true},
    {"eliminado", 0xff1a1c1f, 0xff4a4d52, 0xff8d9092, false},
}};

QColor plate_border(const QString& id)
{
    if (id == QLatin1String("em_risco") || id == QLatin1String("xeque_mate")) return QColor(0xff, 0x5a, 0x52);
    if (id == QLatin1String("com_o_relogio")) return QColor(0xb8, 0x80, 0xff);
    if (id == QLatin1String("sua_vez")) return QColor(0xff, 0xe0, 0x8a);
    if (id == QLatin1String("eliminado")) return QColor(0x55, 0x59, 0x5e);
    return QColor::fromRgba(FRAME_GOLD);
}

bool plate_glows(const QString& id)
{
    return id == QLatin1String("xeque_mate") || id == QLatin1String("com_o_relogio") ||
           id == QLatin1String("em_risco") || id == QLatin1String("sua_vez");
}

QColor state_colour(const QString& visual)
{
    if (visual == QLatin1String("neutro")) return QColor(0xf2, 0xbd, 0x3c);
    if (visual == QLatin1String("pulsando")) return QColor(0xb0, 0x68, 0xff);
    return LIT_RED;
}

QString state_words(const QString& visual)
{
    if (visual == QLatin1String("pulsando")) return QStringLiteral("PULSANDO");
    if (visual == QLatin1String("perigo")) return QStringLiteral("EM PERIGO");
    if (visual == QLatin1String("quase")) return QStringLiteral("QUASE DISPARANDO");
    if (visual == QLatin1String("disparado")) return QStringLiteral("DISPAROU!");
    return QStringLiteral("NEUTRO");
}

// The segment being pulled blinks on the loser's clock during the phase "clock".
bool blink_segment(const XequeUi& ui, int seat)
{
    return ui.phase == QLatin1String("clock") && ui.result && ui.result->loser == seat;
}

}  // namespace

// --- primitives ---

void DeskPieces::grad(DrawContext& ctx, const QRectF& r, QColor top, QColor bottom)
{
    if (r.isEmpty()) return;
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    ctx.p.fillRect(r, g);
}

void DeskPieces::npanel(DrawContext& ctx, const QRectF& r, double header, QColor border, bool glow,
                        bool wine_full, QColor fill_t, QColor fill_b)
{
    const double margin = (glow ? DeskPaint::MARGIN_GLOW : DeskPaint::MARGIN) + 2;
    if (ctx.d.outside(r.adjusted(-margin, -margin, margin, margin))) return;
    DeskState& st = DeskState::of(ctx.view);
    DeskPanelLook look;
    look.header = header;
    look.border = border;
    look.glow = glow;
    look.wine_full = wine_full;
    look.fill_top = fill_t;
    look.fill_bottom = fill_b;
    look.wine_top = QColor::fromRgba(WINE_T);
    look.wine_bottom = QColor::fromRgba(WINE_B);
    look.highlight = QColor::fromRgba(FRAME_HI);
    const QTransform t = ctx.p.transform();
    const double k = std::hypot(t.m11(), t.m12());
    const DeskPanelTex tex = st.paint.panel(r, k, look, st.frame);
    if (tex.empty() || std::abs(t.m12()) > 1e-9) {
        npanel_immediate(ctx, r, header, border, glow, wine_full, fill_t, fill_b);
        return;
    }
    // One texture pixel per screen pixel, on whole pixels.
    const QPointF at = t.map(tex.rect.topLeft());
    ctx.p.save();
    ctx.p.resetTransform();
    ctx.p.drawImage(QPointF(std::round(at.x()), std::round(at.y())), tex.tex);
    ctx.p.restore();
}

void DeskPieces::npanel_immediate(DrawContext& ctx, const QRectF& lr, double header, QColor border,
                                  bool glow, bool wine_full, QColor fill_t, QColor fill_b)
{
    QPainter& p = ctx.p;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    if (glow) {
        for (int i = 0; i < 5; ++i) {
            const double d = 4 + 3 * i;
            const QRectF o = lr.adjusted(-d, -d, d, d);
            const QColor c = with_alpha(border, 0.16 - 0.03 * i);
            p.fillRect(QRectF(o.left() - 1.5, o.top() - 1.5, o.width() + 3, 3), c);
            p.fillRect(QRectF(o.left() - 1.5, o.bottom() - 1.5, o.width() + 3, 3), c);
            p.fillRect(QRectF(o.left() - 1.5, o.top() + 1.5, 3, o.height() - 3), c);
            p.fillRect(QRectF(o.right() - 1.5, o.top() + 1.5, 3, o.height() - 3), c);
        }
    }
    p.fillRect(lr.adjusted(-3, -3, 3, 3), RIM);
    p.fillRect(lr, DeskCanvas::darken(border, 0.25));
    p.fillRect(QRectF(lr.left(), lr.top(), lr.width(), 1.5), DeskCanvas::lighten(border, 0.45));
    p.fillRect(lr.adjusted(1.5, 1.5, -1.5, -1.5), border);
    const QRectF inner = lr.adjusted(3.5, 3.5, -3.5, -3.5);
    p.fillRect(inner, INNER);
    const QRectF f = inner.adjusted(1, 1, -1, -1);
    const QColor wine_t = QColor::fromRgba(WINE_T), wine_b = QColor::fromRgba(WINE_B);
    if (wine_full) {
        const QColor m = mix(wine_b, fill_t, 0.4);
        const double top_h = f.height() * 0.45;
        grad(ctx, QRectF(f.left(), f.top(), f.width(), top_h), wine_t, m);
        grad(ctx, QRectF(f.left(), f.top() + top_h, f.width(), f.height() - top_h), m, fill_b);
    } else {
        grad(ctx, f, fill_t, fill_b);
    }
    if (header > 0) {
        const QRectF band(f.left(), f.top(), f.width(), header);
        grad(ctx, band, wine_t, wine_b);
        p.fillRect(QRectF(band.left(), band.bottom() - 2, band.width(), 2), QColor::fromRgbF(0.02f, 0.01f, 0.01f, 0.8f));
        p.fillRect(QRectF(band.left(), band.top(), band.width(), 1), QColor::fromRgbF(1, 0.6f, 0.5f, 0.18f));
    }
    p.restore();
    corners(ctx, lr, border);
}

void DeskPieces::corners(DrawContext& ctx, const QRectF& r, QColor col, double s)
{
    QPainter& p = ctx.p;
    const struct {
        QPointF q;
        double dx, dy;
    } at[4] = {{r.topLeft(), 1, 1}, {r.topRight(), -1, 1}, {r.bottomLeft(), 1, -1}, {r.bottomRight(), -1, -1}};
    const QColor gold = DeskCanvas::lighten(col, 0.15);
    p.save();
    for (const auto& a : at) {
        p.fillRect(DeskPaint::span(a.q, a.dx, a.dy, -2, s + 1, -2, 2), RIM);
        p.fillRect(DeskPaint::span(a.q, a.dx, a.dy, -2, 2, -2, s + 1), RIM);
        p.fillRect(DeskPaint::span(a.q, a.dx, a.dy, -0.5, s, -0.5, 1.2), gold);
        p.fillRect(DeskPaint::span(a.q, a.dx, a.dy, -0.5, 1.2, -0.5, s), gold);
        const QPointF c = a.q + QPointF(4.5 * a.dx, 4.5 * a.dy);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(FRAME_HI));
        p.setRenderHint(QPainter::Antialiasing);
        p.drawPolygon(QPolygonF({c + QPointF(0, -2.2), c + QPointF(2.2, 0), c + QPointF(0, 2.2), c + QPointF(-2.2, 0)}));
    }
    p.restore();
}

void DeskPieces::nchip(DrawContext& ctx, const QRectF& r, const QString& label, QColor fill,
                       QColor border, QColor col, double fs, bool glow)
{
    if (ctx.d.outside(r.adjusted(-9, -9, 9, 9))) return;
    QPainter& p = ctx.p;
    p.save();
    if (glow) {
        const double alpha[3] = {0.22, 0.15, 0.08};
        for (int i = 0; i < 3; ++i) {
            const double d = 2 + 2 * i;
            p.setPen(QPen(with_alpha(border, alpha[i]), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(-d, -d, d, d));
        }
    }
    p.fillRect(r.adjusted(-1, -1, 1, 1), RIM);
    p.fillRect(r, border);
    p.fillRect(r.adjusted(2, 2, -2, -2), fill);
    p.restore();
    const QString key = QStringLiteral("o7_sp");
    const double size = ctx.d.fit(label, key, fs, r.width() - 12);
    ctx.d.text(label, QPointF(r.left(), r.center().y() + 0.405 * size), key, size, col, r.width(),
               Qt::AlignHCenter);
}

void DeskPieces::otext(DrawContext& ctx, const QString& s, QPointF pos, const QString& key, double fs,
                       QColor col, double width, Qt::Alignment align, double outline)
{
    ctx.d.text(s, pos, key, fs, col, width, align, outline, OUTLINE);
}

void DeskPieces::rich(DrawContext& ctx, const QString& line, QPointF pos, bool centred, double fs,
                      QColor plain, QColor strong, const QString& plain_key, const QString& strong_key,
                      double plain_outline, double strong_outline)
{
    const QStringList parts = line.split(QLatin1Char('*'));
    double total = 0;
    for (int i = 0; i < parts.size(); ++i)
        total += ctx.d.tw(parts[i], i % 2 ? strong_key : plain_key, fs);
    double x = centred ? pos.x() - total / 2 : pos.x();
    for (int i = 0; i < parts.size(); ++i) {
        if (parts[i].isEmpty()) continue;
        const bool em = i % 2 == 1;
        const QString& key = em ? strong_key : plain_key;
        otext(ctx, parts[i], QPointF(x, pos.y()), key, fs, em ? strong : plain, -1, Qt::AlignLeft,
              em ? strong_outline : plain_outline);
        x += ctx.d.tw(parts[i], key, fs);
    }
}

void DeskPieces::square(ViewDraw& d, const QRectF& r, bool hov)
{
    XequeUi& ui = d.ui();
    if (!ui.view) return;
    DrawContext ctx{d.p(), ui, *ui.view, d, ui.view->L(), ui.layout.design, QRectF()};
    npanel(ctx, r, 0, QColor::fromRgba(hov ? FRAME_HI : FRAME_GOLD), false, false, QColor(0x16, 0x2a, 0x52),
           QColor(0x0b, 0x17, 0x33));
}

// --- title, target, how-to ---

void DeskPieces::title(DrawContext& ctx, const QRectF& lr)
{
    if (ctx.d.outside(lr)) return;
    const QImage logo = ctx.ui.art.image(QStringLiteral("xeque/art/interface/logo_r125.png"));
    if (!logo.isNull()) ctx.d.tex_rect(logo, lr);
    const QRectF plaque(lr.left() + 0.1951 * lr.width(), lr.top() + 0.8086 * lr.height(),
                        0.6112 * lr.width(), 0.0747 * lr.height());
    const int round_no = ctx.ui.g ? ctx.ui.g->round_no() : 1;
    const QString text = QStringLiteral("RODADA %1 · BLEFE DE CARTAS").arg(round_no);
    const QString key = QStringLiteral("o7_sp3");
    const double size = ctx.d.fit(text, key, 17, plaque.width() - 8);
    ctx.d.text(text, QPointF(plaque.left(), plaque.center().y() + 0.4 * size), key, size, GOLD_TXT,
               plaque.width(), Qt::AlignHCenter, 2, Qt::black);
}

void DeskPieces::mesa_pede(DrawContext& ctx)
{
    XequeUi& ui = ctx.ui;
    const QRectF r = ctx.L.mesa;
    if (r.isEmpty()) return;
    // Only the pulsing outlines move by themselves: four strips around the panel.
    const double o = 19, in = 3;
    ctx.view._mark_live(QRectF(r.left() - o, r.top() - o, r.width() + 2 * o, o - in));
    ctx.view._mark_live(QRectF(r.left() - o, r.bottom() + in, r.width() + 2 * o, o - in));
    ctx.view._mark_live(QRectF(r.left() - o, r.top() - o, o - in, r.height() + 2 * o));
    ctx.view._mark_live(QRectF(r.right() + in, r.top() - o, o - in, r.height() + 2 * o));
    if (ctx.d.outside(r.adjusted(-o, -o, o, o))) return;
    QPainter& p = ctx.p;
    const double pulse = 0.6 + 0.4 * (0.5 + 0.5 * std::sin(3.2 * ui.t));
    p.save();
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i) {
        const double d = 5 + 4 * i;
        p.setPen(QPen(with_alpha(QColor::fromRgba(FRAME_GOLD), (0.22 - 0.05 * i) * pulse), 2));
        p.drawRect(r.adjusted(-d, -d, d, d));
    }
    p.restore();
    double blend = ui.mesa_anim >= 0 ? std::clamp((ui.mesa_anim - 1.45) / 0.45, 0.0, 1.0) : 0.0;
    blend = std::round(blend * 10) / 10;
    const QColor border = mix(QColor::fromRgba(FRAME_GOLD), QColor(0xff, 0xf3, 0xc0), blend);
    const double header = 42;
    npanel(ctx, r, header, border);
    otext(ctx, QStringLiteral("A MESA PEDE"), QPointF(r.left(), r.top() + 4.5 + header * 0.5 + 8),
          QStringLiteral("o7_sp3"), 22, GOLD_TXT, r.width(), Qt::AlignHCenter, 3);
    if (!ui.g || !ui.g->target()) return;
    const Card target = *ui.g->target();
    const QRectF body(r.left() + 14, r.top() + header + 10, r.width() - 28, r.height() - header - 20);
    const double cw = 104;
    card_face(ctx, card_id_of(target), QPointF(body.left() + cw / 2, body.center().y()), cw);
    const double x = body.left() + cw + 18;
    const double room = body.right() - x;
    const QString name = card_upper(target, false);
    const double ns = ctx.d.fit(name, QStringLiteral("o7"), 60, room);
    const double y0 = body.center().y() - 10;
    otext(ctx, name, QPointF(x, y0), QStringLiteral("o7"), ns, QColor(0xff, 0xe3, 0x9a));
    const QString l1 = QStringLiteral("Diga que suas cartas");
    const QString l2 = QStringLiteral("são %1").arg(card_upper(target, true).toLower());
    const double s1 = ctx.d.fit(l1, QStringLiteral("o6"), 22, room);
    otext(ctx, l1, QPointF(x, y0 + 30), QStringLiteral("o6"), s1, OFF_WHITE, -1, Qt::AlignLeft, 3);
    const double s2 = ctx.d.fit(l2, QStringLiteral("o6"), 22, room);
    otext(ctx, l2, QPointF(x, y0 + 58), QStringLiteral("o6"), s2, OFF_WHITE, -1, Qt::AlignLeft, 3);
}

void DeskPieces::como_jogar(DrawContext& ctx, const QRectF& r)
{
    if (ctx.d.outside(r.adjusted(-8, -8, 8, 8))) return;
    npanel(ctx, r, 46);
    otext(ctx, QStringLiteral("COMO JOGAR"), QPointF(r.left(), r.top() + 4.5 + 23 + 7),
          QStringLiteral("o7_sp3"), 18, GOLD_TXT, r.width(), Qt::AlignHCenter, 3);
    const QStringList steps[4] = {
        {QStringLiteral("A mesa pede uma peça.")},
        {QStringLiteral("Baixe de 1 a 3 cartas"), QStringLiteral("viradas e diga que são"), QStringLiteral("essa peça.")},
        {QStringLiteral("Duvidou de alguém? *XEQUE!*")},
        {QStringLiteral("Quem errou aciona o seu"), QStringLiteral("Relógio. Se disparar, é"), QStringLiteral("xeque-mate: está fora.")},
    };
    const double fs = 19, line_h = 24, box = 26;
    double y = r.top() + 46 + 22;
    for (int i = 0; i < 4; ++i) {
        const QRectF num(r.left() + 16, y, box, box);
        ctx.p.fillRect(num.adjusted(-1, -1, 1, 1), RIM);
        ctx.p.fillRect(num, QColor::fromRgba(FRAME_GOLD));
        ctx.d.text(QString::number(i + 1), QPointF(num.left(), num.center().y() + 0.36 * 18),
                   QStringLiteral("o7"), 18, QColor(0x2a, 0x15, 0x05), num.width(), Qt::AlignHCenter);
        const double x = num.right() + 12;
        for (int j = 0; j < steps[i].size(); ++j)
            rich(ctx, steps[i][j], QPointF(x, y + 19 + j * line_h), false, fs, OFF_WHITE, RED_TXT,
                 QStringLiteral("o6_sp"), QStringLiteral("o7_sp"), 3, 2);
        y += std::max<double>(box, steps[i].size() * line_h) + 16;
    }
}

// --- the plate and its parts ---

void DeskPieces::portrait(DrawContext& ctx, const QRectF& ar, int seat, bool elim)
{
    XequeView& v = ctx.view;
    QPainter& p = ctx.p;
    const QColor outer = elim ? QColor(0x4a, 0x4d, 0x52) : QColor::fromRgba(FRAME_GOLD);
    const QColor inner = elim ? QColor(0x7a, 0x7d, 0x82) : QColor(0xff, 0xe0, 0x8a);
    p.fillRect(ar.adjusted(-5, -5, 5, 5), RIM);
    p.fillRect(ar.adjusted(-4, -4, 4, 4), outer);
    p.fillRect(ar.adjusted(-2, -2, 2, 2), RIM);
    p.fillRect(ar.adjusted(-1, -1, 1, 1), inner);
    const QImage pic = v._avatar(seat, elim);
    if (pic.isNull()) {
        p.fillRect(ar, elim ? QColor(0x2a, 0x2c, 0x2e) : QColor(0x16, 0x2a, 0x52));
        ctx.d.text(ctx.ui.seat_name(seat).left(1).toUpper(), QPointF(ar.left(), ar.top() + ar.height() * 0.7),
                   QStringLiteral("o7"), ar.height() * 0.55, OFF_WHITE, ar.width(), Qt::AlignHCenter);
    } else {
        ctx.d.tex_rect(pic, ar);
    }
    for (const QPointF c : {ar.topLeft(), ar.topRight(), ar.bottomLeft(), ar.bottomRight()})
        p.fillRect(QRectF(c - QPointF(2, 2), QSizeF(4, 4)), elim ? inner : QColor::fromRgba(FRAME_HI));
    v._look(ctx, ar, ctx.ui.seat_look(seat));
    const party::TableVoice::Seat vs = seat_voice(ctx.ui, seat);
    if (vs.shown) voice::VoiceGlyph::draw_seat_voice(p, ar, vs.talking, vs.muted);
}

party::TableVoice::Seat DeskPieces::seat_voice(const XequeUi& ui, int seat)
{
    if (!ui.online || !ui.host || seat < 0 || seat >= SEATS) return {};
    return ui.host->table_voice().seats[std::size_t(seat)];
}

void DeskPieces::mark_voice(DrawContext& ctx, const QRectF& ar, int seat)
{
    // The speaking rings come and go without the table changing.
    if (seat_voice(ctx.ui, seat).shown) ctx.view._mark_live(ar.adjusted(-0.3 * 34 - 10, -10, 10, 10));
}

void DeskPieces::bot_tag(DrawContext& ctx, const QRectF& r, const QString& tag, bool elim)
{
    ctx.p.fillRect(r.adjusted(-1.5, -1.5, 1.5, 1.5), RIM);
    ctx.p.fillRect(r, elim ? QColor(0x6a, 0x6d, 0x72) : QColor(0x8e, 0xc7, 0xf6));
    const QString key = QStringLiteral("o7_sp");
    const double size = ctx.d.fit(tag, key, 0.72 * r.height(), r.width() - 8);
    ctx.d.text(tag, QPointF(r.left(), r.center().y() + 0.36 * size), key, size,
               elim ? QColor(0x2a, 0x2c, 0x2e) : QColor(0x0a, 0x16, 0x31), r.width(), Qt::AlignHCenter);
}

void DeskPieces::clock_row(DrawContext& ctx, QPointF pos, double w, double h, int seat, double fs)
{
    XequeUi& ui = ctx.ui;
    const QString visual = ui.clock_visual(seat);
    const bool fired = visual == QLatin1String("disparado");
    const int used = ui.clock_used(seat);
    const double chance = fired ? 1.0 : ui.clock_next_chance(seat);
    const QString pct = QStringLiteral("%1%").arg(int(std::lround(chance * 100)));
    const double pct_w = ctx.d.tw(pct, QStringLiteral("o7"), fs) + 8;
    const double gap = std::max(2.0, 0.28 * h);
    const double seg_w = (w - pct_w - 4 * gap) / 5;
    const bool blink = blink_segment(ui, seat) && int(std::floor(5 * ui.t)) % 2 == 0;
    for (int i = 0; i < 5; ++i) {
        const QRectF s(pos.x() + i * (seg_w + gap), pos.y(), std::max(1.0, seg_w), h);
        const bool lit = fired || i < used || (blink && i == used);
        if (lit) {
            ctx.p.fillRect(s.adjusted(-1, -1, 1, 1), RIM);
            ctx.p.fillRect(s, state_colour(visual));
        } else {
            ctx.p.fillRect(s, QColor::fromRgba(STEEL));
            ctx.p.fillRect(s.adjusted(1, 1, -1, -1), QColor(0x0a, 0x14, 0x2a));
        }
    }
    const QColor c = mix(QColor(0xf2, 0xc1, 0x4e), QColor(0xff, 0x4a, 0x42), (chance - 0.12) / 0.6);
    otext(ctx, pct, QPointF(pos.x() + w - pct_w + 6, pos.y() + h / 2 + 0.36 * fs), QStringLiteral("o7"), fs, c,
          -1, Qt::AlignLeft, 3);
}

void DeskPieces::status_chip(DrawContext& ctx, const QRectF& r, const XequeUi::SeatStatus& st, double fs)
{
    for (const StatusLook& l : STATUS_LOOKS) {
        if (st.id == QLatin1String(l.id)) {
            nchip(ctx, r, st.text, QColor::fromRgba(l.fill), QColor::fromRgba(l.edge), QColor::fromRgba(l.text), fs, l.glow);
            return;
        }
    }
    nchip(ctx, r, st.text, QColor::fromRgba(CHIP_FILL), QColor::fromRgba(STEEL), QColor::fromRgba(CREAM_TXT), fs);
}

void DeskPieces::cards_count(DrawContext& ctx, QPointF pos, int seat, double fs)
{
    const double h = 1.15 * fs, w = 0.71 * h;
    const QRectF back(pos.x(), pos.y() - h * 0.8, w, h);
    ctx.p.fillRect(back.adjusted(-1, -1, 1, 1), RIM);
    ctx.p.fillRect(back, QColor::fromRgba(FRAME_GOLD));
    ctx.p.fillRect(back.adjusted(1.5, 1.5, -1.5, -1.5), QColor::fromRgba(NAVY_T));
    const int n = ctx.ui.g ? int(ctx.ui.g->hands()[std::size_t(seat)].size()) : 0;
    otext(ctx, QStringLiteral("×%1").arg(n), QPointF(back.right() + 4, pos.y()), QStringLiteral("o7"), fs,
          QColor::fromRgba(CREAM_TXT), -1, Qt::AlignLeft, 3);
}

void DeskPieces::plate(DrawContext& ctx, int seat)
{
    XequeUi& ui = ctx.ui;
    XequeView& v = ctx.view;
    if (seat < 0 || seat >= SEATS) return;
    const PlateSlot& slot = ctx.L.plates[std::size_t(seat)];
    const XequeUi::SeatStatus st = ui.seat_status(seat);
    const bool elim = st.id == QLatin1String("eliminado");
    const QColor border = plate_border(st.id);
    const bool glow = plate_glows(st.id);
    const QColor fill_t = elim ? QColor(0x24, 0x26, 0x29) : QColor::fromRgba(NAVY_T);
    const QColor fill_b = elim ? QColor(0x16, 0x17, 0x19) : QColor::fromRgba(NAVY_B);
    const QColor name_col = elim ? QColor(0x8d, 0x90, 0x92) : OFF_WHITE;
    const QString name = ui.seat_name(seat);
    const QString tag = ui.seat_tag(seat);
    if (slot.vertical()) {
        const double u = slot.width / 180;
        const double h = 302 * u;
        const QRectF r(slot.centre.x() - slot.width / 2, slot.centre.y() - h / 2, slot.width, h);
        v.set_plate_top(seat, r.top());
        ctx.d.hit(r, QStringLiteral("seat_%1").arg(seat));
        double y = r.top() + 14 * u;
        const QRectF ar(slot.centre.x() - 43 * u, y, 86 * u, 86 * u);
        mark_voice(ctx, ar, seat);
        if (ctx.d.outside(r.adjusted(-22, -22, 22, 22))) return;
        npanel(ctx, r, 0, border, glow, false, fill_t, fill_b);
        portrait(ctx, ar, seat, elim);
        y = ar.bottom() + 10 * u;
        const double ns = ctx.d.fit(name, QStringLiteral("o6"), 24 * u, r.width() - 16);
        otext(ctx, name, QPointF(r.left(), y + ns * 0.8), QStringLiteral("o6"), ns, name_col, r.width(),
              Qt::AlignHCenter, 3);
        y += ns + 6 * u;
        if (seat != 0) {
            const double tw = 46 * u * (tag == QLatin1String("BOT") ? 1.0 : 1.45);
            bot_tag(ctx, QRectF(slot.centre.x() - tw / 2, y, tw, 20 * u), tag, elim);
            y += 20 * u + 8 * u;
        }
        const double crown_w = 30 * u;
        v._crowns(ctx, QPointF(slot.centre.x() - 1.5 * crown_w - 4 * u, y), seat, crown_w, 4 * u, elim);
        y += crown_w * 192 / 228 + 8 * u;
        clock_row(ctx, QPointF(r.left() + 14 * u, y), r.width() - 28 * u, 12 * u, seat, 15 * u);
        y += 12 * u + 10 * u;
        const double cw = std::clamp(ctx.d.tw(st.text, QStringLiteral("o7_sp"), 17 * u) + 30 * u, 132 * u,
                                     r.width() - 24);
        status_chip(ctx, QRectF(slot.centre.x() - cw / 2, y, cw, 26 * u), st, 17 * u);
        y += 26 * u + 10 * u + 18 * u;
        const double count_w = 0.71 * 1.15 * 18 * u + 4 + ctx.d.tw(QStringLiteral("×0"), QStringLiteral("o7"), 18 * u);
        cards_count(ctx, QPointF(slot.centre.x() - count_w / 2, y), seat, 18 * u);
        return;
    }
    const QRectF r = slot.rect;
    const bool compact = slot.kind == QLatin1String("hc");
    ctx.d.hit(r, QStringLiteral("seat_%1").arg(seat));
    const double side = r.height() - (compact ? 22 : 28);
    const QRectF ar(r.left() + (r.height() - side) / 2, r.top() + (r.height() - side) / 2, side, side);
    mark_voice(ctx, ar, seat);
    if (ctx.d.outside(r.adjusted(-22, -22, 22, 22))) return;
    npanel(ctx, r, 0, border, glow, false, fill_t, fill_b);
    portrait(ctx, ar, seat, elim);
    const double x = ar.right() + 14;
    const double name_fs = compact ? 22 : 28;
    const double tag_w = seat == 0 ? 0 : 44 * (tag == QLatin1String("BOT") ? 1.0 : 1.45);
    const double room = r.right() - x - (seat == 0 ? 12 : 54 + tag_w);
    const double ns = ctx.d.fit(name, QStringLiteral("o6"), name_fs, room);
    const double top = r.top() + (compact ? 8 : 12);
    otext(ctx, name, QPointF(x, top + ns * 0.82), QStringLiteral("o6"), ns, name_col, -1, Qt::AlignLeft, 3);
    if (seat != 0)
        bot_tag(ctx, QRectF(x + ctx.d.tw(name, QStringLiteral("o6"), ns) + 8, top + 2, tag_w, ns * 0.78), tag, elim);
    const double row_y = top + name_fs + 6;
    const double crown_w = compact ? 20 : 24;
    v._crowns(ctx, QPointF(x, row_y), seat, crown_w, 4, elim);
    const double cx = x + 3 * (crown_w + 4) + 8;
    const double clock_w = r.right() - 14 - cx;
    const double row_h = crown_w * 192 / 228;
    if (clock_w >= 36) clock_row(ctx, QPointF(cx, row_y + row_h * 0.2), clock_w, row_h * 0.6, seat, compact ? 13 : 15);
    const double chip_h = compact ? 22 : 26;
    const double cw = std::max(112.0, ctx.d.tw(st.text, QStringLiteral("o7_sp"), 17) + 26);
    const double cy = r.bottom() - chip_h - (compact ? 6 : 10);
    status_chip(ctx, QRectF(x, cy, std::min(cw, r.right() - x - (seat ? 70 : 12)), chip_h), st, compact ? 15 : 17);
    if (seat != 0) cards_count(ctx, QPointF(r.right() - 62, cy + chip_h * 0.8), seat, compact ? 17 : 19);
}

void DeskPieces::bubble_style(DrawContext& ctx, const QRectF& r, double c, const QString& label_n,
                              const QString& label_t, double fs)
{
    QPainter& p = ctx.p;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(RIM);
    p.drawRoundedRect(r.adjusted(-3, -3, 3, 3), 12, 12);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0xff, 0xf8, 0xe8));
    g.setColorAt(1, QColor(0xe8, 0xd8, 0xb4));
    p.setBrush(g);
    p.drawRoundedRect(r, 10, 10);
    p.fillRect(QRectF(r.left() + 8, r.bottom() - 3, r.width() - 16, 1.5), QColor(0xb0, 0x8a, 0x50));
    p.restore();
    const double base = c + 0.405 * fs;
    const double x = r.left() + 16;
    ctx.d.text(label_n, QPointF(x, base), QStringLiteral("o7"), fs, QColor(0xd0, 0x1e, 0x2a));
    ctx.d.text(label_t, QPointF(x + ctx.d.tw(label_n, QStringLiteral("o7"), fs), base), QStringLiteral("o7_sp"),
               fs, QColor(0x2a, 0x15, 0x05));
}

// --- turn, meter, buttons, hint ---

void DeskPieces::turn_banner(DrawContext& ctx)
{
    XequeUi& ui = ctx.ui;
    const QRectF r = ctx.L.turn;
    if (r.isEmpty() || !ui.g) return;
    const Rules& g = *ui.g;
    QString label, timer;
    bool red = false;
    QColor col = OFF_WHITE;
    if (!ui.phase.isEmpty()) {
        label = QStringLiteral("XEQUE!");
        red = true;
    } else if (g.state() == State::TURN_WAITING && g.turn() == 0) {
        label = QStringLiteral("SUA VEZ");
        col = QColor(0xff, 0xd2, 0x57);
        const int secs = int(std::ceil(ui.turn_left_ms / 1000.0));
        timer = QStringLiteral("%1:%2").arg(secs / 60).arg(secs % 60, 2, 10, QLatin1Char('0'));
    } else if (g.state() == State::TURN_WAITING) {
        label = QStringLiteral("VEZ DE ") + ui.seat_name(g.turn()).toUpper();
    } else {
        label = QStringLiteral("RODADA %1").arg(g.round_no());
    }
    const bool low = !timer.isEmpty() && ui.turn_left_ms <= XequeUi::LOW_TIME_MS;
    // The timer counts down by itself.
    if (!timer.isEmpty()) ctx.view._mark_live(r.adjusted(-9, -9, 9, 9));
    if (ctx.d.outside(r.adjusted(-21, -21, 21, 21))) return;
    if (low) {
        ctx.p.save();
        ctx.p.setPen(QPen(with_alpha(QColor(0xff, 0x3a, 0x30), 0.25 + 0.2 * std::sin(12 * ui.t)), 4));
        ctx.p.setBrush(Qt::NoBrush);
        ctx.p.drawRect(r.adjusted(-7, -7, 7, 7));
        ctx.p.restore();
    }
    if (red) npanel(ctx, r, 0, QColor(0xff, 0x5a, 0x52), true, false, QColor(0x8f, 0x0f, 0x1c), QColor(0x4a, 0x06, 0x0e));
    else npanel(ctx, r);
    const QString key = QStringLiteral("o7_sp");
    if (timer.isEmpty()) {
        const double size = ctx.d.fit(label, key, 30, r.width() - 36);
        otext(ctx, label, QPointF(r.left(), r.center().y() + 0.36 * size), key, size, col, r.width(), Qt::AlignHCenter);
        return;
    }
    otext(ctx, label, QPointF(r.left() + 22, r.center().y() + 0.36 * 30), key, 30, col);
    const bool blink_red = low && int(std::floor(4 * ui.t)) % 2 == 0;
    otext(ctx, timer, QPointF(r.left(), r.center().y() + 0.36 * 30), QStringLiteral("o7"), 30,
          blink_red ? QColor(0xff, 0x4a, 0x42) : OFF_WHITE, r.width() - 22, Qt::AlignRight);
}

void DeskPieces::meter(DrawContext& ctx)
{
    XequeUi& ui = ctx.ui;
    const QRectF r = ctx.L.meter;
    if (r.isEmpty() || !ui.g) return;
    if (ctx.d.outside(r.adjusted(-8, -8, 8, 8))) return;
    const int seat = ui.clock_focus();
    npanel(ctx, r, 0, QColor::fromRgba(FRAME_GOLD), false, true);
    otext(ctx, QStringLiteral("RELÓGIO DE XEQUE"), QPointF(r.left() + 18, r.top() + 34), QStringLiteral("o7_sp3"),
          18, GOLD_TXT, -1, Qt::AlignLeft, 3);
    const QString visual = ui.clock_visual(seat);
    const bool fired = visual == QLatin1String("disparado");
    const double chance = fired ? 1.0 : ui.clock_next_chance(seat);
    const QString pct = QStringLiteral("%1%").arg(int(std::lround(chance * 100)));
    otext(ctx, pct, QPointF(r.left(), r.top() + 36), QStringLiteral("o7"), 26,
          mix(QColor::fromRgba(CREAM_TXT), QColor(0xff, 0x4a, 0x42), (chance - 0.12) / 0.6), r.width() - 18,
          Qt::AlignRight, 3);
    const int used = ui.clock_used(seat);
    const bool blink = blink_segment(ui, seat) && int(std::floor(5 * ui.t)) % 2 == 0;
    const double gap = 7, h = 29;
    const double seg_w = (r.width() - 36 - 4 * gap) / 5;
    const double y = r.top() + 50;
    for (int i = 0; i < 5; ++i) {
        const QRectF s(r.left() + 18 + i * (seg_w + gap), y, seg_w, h);
        const bool lit = fired || i < used || (blink && i == used);
        ctx.p.fillRect(s.adjusted(-1.5, -1.5, 1.5, 1.5), RIM);
        if (lit) {
            const QColor c = state_colour(visual);
            ctx.p.fillRect(s, c);
            ctx.p.fillRect(QRectF(s.left(), s.top(), s.width(), 5), DeskCanvas::lighten(c, 0.35));
        } else {
            ctx.p.fillRect(s, QColor::fromRgba(STEEL));
            ctx.p.fillRect(s.adjusted(1.5, 1.5, -1.5, -1.5), QColor(0x0a, 0x14, 0x2a));
        }
    }
    const QString words = state_words(visual);
    const double ws = ctx.d.fit(words, QStringLiteral("o7_sp3"), 27, 0.6 * r.width());
    otext(ctx, words, QPointF(r.left() + 18, r.bottom() - 16), QStringLiteral("o7_sp3"), ws, state_colour(visual));
    const QString who = seat == 0 ? QStringLiteral("Seu relógio") : ui.seat_name(seat);
    const double hs = ctx.d.fit(who, QStringLiteral("o6"), 20, 0.36 * r.width());
    otext(ctx, who, QPointF(r.left(), r.bottom() - 16), QStringLiteral("o6"), hs, OFF_WHITE, r.width() - 18,
          Qt::AlignRight, 3);
}

void DeskPieces::xeque_button(DrawContext& ctx, bool active)
{
    XequeUi& ui = ctx.ui;
    if (!ctx.L.xeque_rect) return;
    const QRectF r = *ctx.L.xeque_rect;
    const bool enabled = ui.can_human_challenge();
    QString state;
    if (active || !ui.phase.isEmpty()) state = QStringLiteral("ativado");
    else if (!enabled) state = QStringLiteral("desabilitado");
    else if (ui.pressed_id == QLatin1String("xeque")) state = QStringLiteral("pressionado");
    else if (ui.hover_id == QLatin1String("xeque")) state = QStringLiteral("hover");
    else state = QStringLiteral("normal");
    if (state == QLatin1String("ativado")) {
        const double pulse = 0.6 + 0.4 * (0.5 + 0.5 * std::sin(10 * ui.t));
        ctx.p.save();
        ctx.p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 5; ++i) {
            const double d = 4 * (i + 1);
            ctx.p.setPen(QPen(with_alpha(QColor(0xff, 0x30, 0x2a), (0.22 - 0.04 * i) * pulse), 4));
            ctx.p.drawRect(r.adjusted(-d, -d, d, d));
        }
        ctx.p.restore();
    }
    const QRectF drawn = state == QLatin1String("pressionado") ? r.translated(0, 3) : r;
    ctx.view._xeque_art(ctx, drawn, state, enabled);
    if (enabled && ui.phase.isEmpty()) {
        ctx.d.hit(r, QStringLiteral("xeque"));
        const bool calling = state == QLatin1String("normal") || state == QLatin1String("hover");
        if (calling && ui.hint_on) ctx.view._xeque_hint_rect = r;
    }
}

void DeskPieces::play_button(DrawContext& ctx)
{
    XequeUi& ui = ctx.ui;
    XequeView& v = ctx.view;
    if (v.chat_drawn()) v._draw_chat_half(ctx, ctx.L.chat);
    const QRectF r = ctx.L.play;
    if (r.isEmpty()) return;
    QString label = QStringLiteral("JOGAR CARTAS"), id = QStringLiteral("play");
    bool enabled = ui.can_human_play();
    if (ui.can_human_accept()) {
        label = QStringLiteral("ACEITAR");
        id = QStringLiteral("accept");
        enabled = true;
    } else if (live_turn(ui) && !ui.can_human_play()) {
        id = QStringLiteral("play_empty");
        enabled = true;
    }
    const bool hover = enabled && ui.hover_id == id;
    const bool pressed = enabled && ui.pressed_id == id;
    const QRectF at = pressed ? r.translated(0, 2) : r;
    if (enabled) {
        const QColor top = hover ? DeskCanvas::lighten(QColor(0xa0, 0x1c, 0x2c), 0.12) : QColor(0xa0, 0x1c, 0x2c);
        npanel(ctx, at, 0, QColor::fromRgba(FRAME_GOLD), false, false, top, QColor(0x4a, 0x09, 0x11));
    } else {
        npanel(ctx, at, 0, QColor(0x6a, 0x48, 0x2a), false, false, QColor(0x4a, 0x1a, 0x20), QColor(0x2a, 0x0c, 0x10));
    }
    const QString key = QStringLiteral("o7_sp");
    const double size = ctx.d.fit(label, key, 42, at.width() - 50);
    otext(ctx, label, QPointF(at.left(), at.center().y() + 0.36 * size), key, size,
          enabled ? QColor(0xff, 0xf3, 0xd8) : QColor(0xa0, 0x8a, 0x80), at.width(), Qt::AlignHCenter);
    if (enabled) ctx.d.hit(r, id);
}

void DeskPieces::hint(DrawContext& ctx)
{
    if (!ctx.L.hint) return;
    const QStringList lines = ctx.ui.help_text();
    if (lines.isEmpty() || lines[0].isEmpty()) return;
    const QPointF c = ctx.L.hint->at;
    if (ctx.d.outside(QRectF(c.x() - 700, c.y() - 40, 1400, 90))) return;
    for (int i = 0; i < lines.size() && i < 2; ++i)
        rich(ctx, lines[i], QPointF(c.x(), c.y() + 27 * i), true, 21, QColor::fromRgba(CREAM_TXT),
             QColor(0xff, 0xd2, 0x57), QStringLiteral("o6_sp"), QStringLiteral("o6_sp"), 3, 3);
}

// --- hand and revealed cards ---

std::vector<XequeView::HandCard> DeskPieces::hand_layout(const XequeUi& ui, int n)
{
    std::vector<XequeView::HandCard> out;
    n = std::clamp(n, 0, 5);
    const double step = std::min(0.97 * DESK_CARD_W, (820 - DESK_CARD_W) / std::max(1, n - 1));
    for (int i = 0; i < n; ++i) {
        const double o = i - (n - 1) / 2.0;
        QPointF c(960 + o * step, 922 + 2.5 * o * o);
        if (ui.selected.contains(i)) c.ry() -= 30;
        out.push_back({c, 0, DESK_CARD_W / 360.0});
    }
    return out;
}

void DeskPieces::hand(DrawContext& ctx)
{
    XequeUi& ui = ctx.ui;
    if (!ui.g) return;
    const Cards cards = ui.g->private_hand(0);
    const std::vector<XequeView::HandCard> places = hand_layout(ui, int(cards.size()));
    const bool live = live_turn(ui);
    const bool dim = !live && ui.g->turn() == 0;
    const int shown = std::min(int(places.size()), ui.deal_landed(0));
    const double w = DESK_CARD_W, h = 1.4 * DESK_CARD_W;
    for (int i = 0; i < shown; ++i) {
        const Card card = cards[std::size_t(i)];
        const bool sel = ui.selected.contains(i);
        QPointF c = places[std::size_t(i)].c;
        if (live && !sel) c.ry() -= 5 * (0.5 + 0.5 * std::sin(4 * ui.t - 0.7 * i));
        const QRectF at(c - QPointF(w / 2, h / 2), QSizeF(w, h));
        if (sel) ctx.d.glow(at, with_alpha(QColor(0xff, 0xd2, 0x57), 0.85), 16);
        else if (live) ctx.d.glow(at, with_alpha(QColor(0xff, 0xd2, 0x57), 0.28), 12);
        if (card == JOKER)
            ctx.d.glow(at, with_alpha(QColor(0x5c, 0xf0, 0x7a), 0.45 + 0.2 * (0.5 + 0.5 * std::sin(5 * ui.t + i))), 14);
        card_face(ctx, card_id_of(card), c, w, 0, dim ? QColor(235, 235, 235) : QColor(Qt::white));
        if (live && !sel && ui.hover_id == QStringLiteral("card_%1").arg(i))
            ctx.d.rect_aa(at, QColor(0xff, 0xf3, 0xc0, 220), 2);
        if (card == JOKER)
            nchip(ctx, QRectF(c.x() - 58, at.top() - 34, 116, 26), QStringLiteral("CORINGA"), QColor::fromRgba(WINE_B),
                  QColor::fromRgba(FRAME_GOLD), QColor::fromRgba(CREAM_TXT), 17);
        if (live) ctx.d.hit(at, QStringLiteral("card_%1").arg(i));
        if (live || sel || card == JOKER) ctx.view._mark_live(at.adjusted(-18, -46, 18, 18));
    }
}

void DeskPieces::reveal_cards(DrawContext& ctx)
{
    XequeUi& ui = ctx.ui;
    if (!ui.result || ui.result->cards.empty()) return;
    const Resolution& r = *ui.result;
    const int n = int(r.cards.size());
    const QImage back = ui.art.image(QStringLiteral("xeque/art/cartas/carta_verso.png"));
    DeskState& st = DeskState::of(ctx.view);
    const double w = 150, h = 1.4 * w;
    for (int i = 0; i < n; ++i) {
        const double o = i - (n - 1) / 2.0;
        const QPointF c = ctx.L.reveal.at + QPointF(o * 159, std::abs(o) * 18);
        const double rot = 4 * o * M_PI / 180;
        const double f = ui.phase == QLatin1String("reveal") ? ui.flip_progress(i) : 1.0;
        const double squash = std::abs(2 * f - 1);
        const Card card = r.cards[std::size_t(i)];
        if (f >= 1 && !is_true_card(card, r.target)) {
            ctx.p.save();
            ctx.p.translate(c);
            ctx.p.rotate(rot * 180 / M_PI);
            ctx.d.glow(QRectF(-w / 2, -h / 2, w, h), with_alpha(QColor(0xff, 0x20, 0x20), 0.9 + 0.1 * std::sin(3 * ui.t)), 22);
            ctx.p.restore();
        }
        if (f < 0.5) {
            if (back.isNull()) continue;
            const QTransform t = ctx.p.transform();
            const double k = std::hypot(t.m11(), t.m12());
            const QPixmap copy = ui_kit::CrispTex::at(st.pixmap(back), QSizeF(w * k, h * k), 3);
            const QPointF at = t.map(c);
            ctx.p.save();
            ctx.p.resetTransform();
            ctx.p.translate(at);
            ctx.p.rotate(rot * 180 / M_PI + std::atan2(t.m12(), t.m11()) * 180 / M_PI);
            ctx.p.scale(std::max(0.04, squash), 1);
            ctx.p.setRenderHint(QPainter::SmoothPixmapTransform);
            const QSizeF drawn(w * k + 6, h * k + 6);
            ctx.p.drawPixmap(QRectF(QPointF(-drawn.width() / 2, -drawn.height() / 2), drawn), copy, QRectF(copy.rect()));
            ctx.p.restore();
        } else {
            card_face(ctx, card_id_of(card), c, w, rot, Qt::white, squash);
        }
    }
}

}  // namespace xeque
