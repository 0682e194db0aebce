/*
 * Paints the table screen around the board and records the areas that answer a click. _draw_game
 * runs the pieces in a fixed order, so a later one paints over an earlier one, while _table_plate
 * fills the layer beneath them. The pieces read the match, the host and the layout through the
 * DrawContext. Much of the layout is in the plate's own coordinates: lay.rr turns a rectangle into
 * screen ones for pictures, while ctx.rtext is given plate coordinates as they are. Boxes pass the
 * rectangle they drew to ctx.hit with a name, so picture and click area stay together.
 */
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "marcha/marcha_draw_context.h"
#include "marcha/marcha_draw_parts.h"
#include "marcha/marcha_ui.h"
#include "marcha/marcha_view.h"
#include "marcha/marcha_view_marks.h"
#include "party/table_chat.h"
#include "party/table_host.h"
#include "player/look_rules.h"
#include "voice/voice_glyph.h"

// The game table around the board: the plate, the title line, the icons, the voice boxes,
// the seat plates, the turn panel and the play button.
namespace marcha {

namespace {

// GOLD is for frames and headings, INK for writing on the turn panel, LIGHT for names and lit
// glyphs, DIM for dimmed seats and the unavailable microphone.
const QColor GOLD(236, 196, 104);
const QColor INK(38, 22, 10);
const QColor LIGHT(246, 236, 214);
const QColor DIM(150, 142, 132);

// Four translucent layers, the widest first, add up to a shadow that is darkest near the box: one
// layer covers about 10%, all four together about 35%. Each grows more below than above (16
// against 4 for the widest), so the shadow seems to fall downwards. It also darkens the area of r
// itself, so call it before painting the box.
void soft_shadow(QPainter& p, const QRectF& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 4; i >= 1; --i) {
        p.setBrush(QColor(0, 0, 0, 26));
        p.drawRoundedRect(r.adjusted(-2.0 * i, -1.0 * i, 2.0 * i, 4.0 * i), 8 + 2.0 * i, 8 + 2.0 * i);
    }
    p.restore();
}

// A voice box: rounded in the portrait row, else a dark box in a gold frame; the glyph's square.
QRectF voice_box(QPainter& p, const QRectF& r, bool row, bool lit)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (row) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        // The shadow is the same shape moved 8 down, and has to come before the box that covers
        // most of it.
        p.drawRoundedRect(r.translated(0, 8), 12, 12);
        p.setPen(QPen(lit ? GOLD : QColor(120, 100, 70), 3));
        p.setBrush(lit ? QColor(52, 28, 60) : QColor(24, 16, 28, 220));
        p.drawRoundedRect(r, 12, 12);
    } else {
        QColor frame = GOLD;
        if (!lit) frame.setAlpha(90);
        p.setPen(QPen(frame, 2));
        p.setBrush(lit ? QColor(34, 18, 36, 235) : QColor(20, 12, 20, 220));
        p.drawRect(r);
    }
    p.restore();
    // The framed box gives its own shape less 8 on each side, so the result is square only when
    // the box is.
    if (!row) return r.adjusted(8, 8, -8, -8);
    // In the row the glyph takes 0.58 of the shorter side, centred: a box of 100 by 80 gives a
    // square of 46.4.
    const double side = 0.58 * std::min(r.width(), r.height());
    return QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
}

}  // namespace

// Paints the plate either whole or as separate blocks that the phone layout has moved and scaled.
// A block list with B_HELP entries or fewer also gets the whole plate, as the blocks are looked up
// by fixed index.
void TableView::_table_plate(DrawContext& ctx)
{
    const TableLayout& lay = ctx.ui.layout;
    const QPixmap mesa = r57(QStringLiteral("mesa"));
    if (!lay.blk || lay.portrait_game.size() <= TableLayout::B_HELP) {
        ctx.plain(mesa, lay.rr(QRectF(QPointF(0, 0), TableLayout::R57_SIZE)));
        return;
    }
    // Phones: the title, the board and the lower panel cut from the plate, and its icon strip.
    const auto block = [&](int i, const QPixmap& instead = QPixmap()) {
        const TableLayout::Block& b = lay.portrait_game[std::size_t(i)];
        const double s = b.scale();
        // Only the corner of b.dst is used; the size comes from the source and the scale, so the
        // cut keeps its proportions.
        const QRectF to(b.dst.topLeft(), b.src.size() * s);
        if (lay.portrait && (i == TableLayout::B_BOARD || i == TableLayout::B_PANEL)) soft_shadow(ctx.p, to);
        // A replacement picture is drawn even when the plate itself is missing; a null one falls
        // through to the cut from the plate.
        if (!instead.isNull()) {
            ctx.plain(instead, to);
            return;
        }
        if (mesa.isNull()) return;
        ctx.p.save();
        ctx.p.setClipRect(to);
        // The whole plate is drawn, shifted so that the wanted part lands in the clip. With src at
        // (100, 50), scale 2 and dst at (10, 20), the plate starts at (-190, -80), which puts the
        // source corner exactly on (10, 20).
        ctx.plain(mesa, QRectF(b.dst.topLeft() - b.src.topLeft() * s, TableLayout::R57_SIZE * s));
        ctx.p.restore();
    };
    block(TableLayout::B_TITLE);
    block(TableLayout::B_BOARD);
    block(TableLayout::B_PANEL, lay.portrait ? tex(QStringLiteral("marcha/art/r86/painel_vez_baixo.png")) : QPixmap());
    const QRectF strip(1290, 0, 360, 80);
    if (!mesa.isNull()) {
        const QRectF to = lay.rr(strip);
        // The same shift and clip as in a block, with the scale taken from the width that lay.rr
        // gives the strip.
        const double s = to.width() / strip.width();
        ctx.p.save();
        ctx.p.setClipRect(to);
        ctx.plain(mesa, QRectF(to.topLeft() - strip.topLeft() * s, TableLayout::R57_SIZE * s));
        ctx.p.restore();
    }
}

// Draws one frame of the table. Voice and chat belong to the running game only; the other pieces
// are called in every mode and decide for themselves what to show.
void TableView::_draw_game(DrawContext& ctx)
{
    MarchaUi& ui = ctx.ui;
    const bool game = ui.mode == QLatin1String("game");
    // 2. The plate is in the kept layer under the table (the bats fly over it).
    // 3. The title line.
    QString title = QStringLiteral("MODO DE CARTAS E CORRIDA");
    if (ui.g)
        title = QStringLiteral("RODADA %1 - %2 X %3 PEÕES COROADOS")
                    .arg(ui.g->round_no)
                    .arg(ui.g->team_crowned(0))
                    .arg(ui.g->team_crowned(1));
    // The start is 187 less half of 305, which centres the line on x = 187.
    ctx.rtext(title, QPointF(187 - 152.5, 64), Face::r57_head, 17.6, GOLD, 305, Qt::AlignHCenter, 305);
    // 4-5.
    _icons(ctx, false);
    if (game) _voice(ctx);
    if (game) _chat_box(ctx);
    // 6. The seats.
    const double name_size = _name_size(ctx);
    // Seat 0 is the player's own and is left out here. One name size is worked out beforehand and
    // shared, so that the other seats' names look alike.
    for (int s = 1; s < SEATS; ++s) _seat(ctx, s, name_size);
    // The player's own box at the lower right of the desktop table: their picture and name.
    if (!ui.layout.blk) _own_seat(ctx);
    // 7. The board (it has no controls: a repaint beside it leaves it out).
    if (_painting.intersects(ui.layout.to_window(ui.layout.board_rect()).toAlignedRect())) draw_board(ctx);
    // 8-9.
    _turn_panel(ctx);
    _play_button(ctx);
    // 10-11.
    draw_hand(ctx);
    draw_choices(ctx);
}

// Shows the microphone, and while voice is active also the headphones, with a click name for each.
void TableView::_voice(DrawContext& ctx)
{
    MarchaUi& ui = ctx.ui;
    const TableLayout& lay = ui.layout;
    // Without a host a default state stands in, so the code below needs no null test.
    const party::TableVoice v = ui.host ? ui.host->table_voice() : party::TableVoice{};
    const bool row = lay.row_ok();
    QPainter& p = ctx.p;
    if (!v.ready) {
        // Online, the box only tells where voice works; a local match has none.
        if (!ui.online) return;
        const QRectF r = lay.mic_rect(false);
        // The box is unlit and its click name differs from the working one, so a click leads to
        // voice_info and not to voice.
        voice::VoiceGlyph::draw_mic(p, voice_box(p, r, row, false), QStringLiteral("DISCONNECTED"), DIM);
        ctx.hit(r, QStringLiteral("voice_info"));
        return;
    }
    const QRectF mic = lay.mic_rect(v.active);
    voice::VoiceGlyph::draw_mic(p, voice_box(p, mic, row, true), v.state, LIGHT, v.speaking, ctx.t);
    ctx.hit(mic, QStringLiteral("voice"));
    // draw_leave_badge both paints the badge and returns its area, so the call can't be dropped
    // along with the hit. ERROR is tested too, so that voice_off stays within reach when voice is
    // not active.
    if (v.active || v.state == QLatin1String("ERROR"))
        ctx.hit(voice::VoiceGlyph::draw_leave_badge(p, mic), QStringLiteral("voice_off"));
    // The status text ends 10 to the left of whichever box stands furthest left.
    QRectF leftmost = mic;
    if (v.active) {
        const QRectF ear = lay.ear_rect(true);
        voice::VoiceGlyph::draw_headphones(p, voice_box(p, ear, row, true), v.speaker_muted, LIGHT);
        ctx.hit(ear, QStringLiteral("voice_ear"));
        if (ear.left() < leftmost.left()) leftmost = ear;
    }
    if (!lay.blk && !v.status_text.isEmpty())
        voice::VoiceGlyph::draw_status(p, leftmost.left() - 10, leftmost.center().y(), 300, v.status_text, 17, LIGHT);
}

void TableView::_chat_box(DrawContext& ctx)
{
    MarchaUi& ui = ctx.ui;
    // The host has to be tested before its chat is fetched on the next line.
    if (!ui.layout.row_ok() || !ui.host || ui.chat_blocked()) return;
    party::TableChat& chat = ui.host->table_chat();
    if (!ui.online && !chat.local()) return;
    // The framed panel of the table's other boxes, its label in their gold.
    const QRectF r = ui.layout.chat_dock().adjusted(4, 4, -4, -4);
    soft_shadow(ctx.p, r);
    ctx.panel(r);
    const int unread = chat.unread();
    const QString label = unread > 0 ? QStringLiteral("CHAT (%1)").arg(unread) : QStringLiteral("CHAT");
    // The label starts at 0.3 of the box height but at most 44, and is then fitted to the width: a
    // height of 100 gives 30, a height of 200 gives 44 and not 60.
    const double size = ctx.fit(label, Face::bold_sp, std::min(0.3 * r.height(), 44.0), r.width() - 40);
    ctx.text(label, QPointF(r.left(), r.center().y() + 0.36 * size), Face::bold_sp, size, GOLD, r.width(),
             Qt::AlignHCenter, 3, QColor(16, 8, 6));
}

// The key holds both scales and the names, one per line so that two different sets of names do not
// run together into the same key. Anything else that _fit_names comes to depend on must be added
// to it, or an old size stays in use.
double TableView::_name_size(DrawContext& ctx)
{
    // Measuring the names at every size is most of a still frame's work: kept until a name
    // or the layout changes.
    QString key = QString::number(ctx.lay.k) + QLatin1Char(':') + QString::number(ctx.lay.r57_s());
    for (int s = 1; s < SEATS; ++s) key += QLatin1Char('\n') + ctx.ui.seat_name(s);
    if (key == _name_key) return _name_px;
    _name_key = key;
    _name_px = _fit_names(ctx);
    return _name_px;
}

// Starts from the first seat's cap height and goes down in steps of 0.5 until each name fits its
// own plate: from 20, with room for 18.3, it stops at 18. At about 10 it gives up even if a name
// is still too wide; _seat then fits that name alone.
double TableView::_fit_names(DrawContext& ctx)
{
    const TableLayout::Seat first = ctx.lay.r57_seat(1);
    double size = first.cap / 0.81;
    const auto fits = [&](double px) {
        for (int s = 1; s < SEATS; ++s) {
            const TableLayout::Seat d = ctx.lay.r57_seat(s);
            if (ctx.text_w(ctx.ui.seat_name(s), Face::r57_name, px) > d.end - d.x) return false;
        }
        return true;
    };
    while (size > 10 && !fits(size)) size -= 0.5;
    return size;
}

// Draws another player's plate from the back forwards: plate, turn glow, picture, frame, badge,
// voice marks, name.
void TableView::_seat(DrawContext& ctx, int seat, double name_size)
{
    MarchaUi& ui = ctx.ui;
    const TableLayout& lay = ui.layout;
    const TableLayout::Seat d = lay.r57_seat(seat);
    const QRectF box = lay.rr(d.box);
    QPainter& p = ctx.p;
    ctx.crisp(r57(QStringLiteral("placa_perfil_%1").arg(seat)), box);
    ctx.hit(box, QStringLiteral("seat_%1").arg(seat));
    if (ui.mode == QLatin1String("game") && ui.g && ui.g->turn == seat) {
        // The pulse swings between 0.3 and 1 with the frame time.
        const double pulse = 0.65 + 0.35 * std::sin(4 * ctx.t);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        // Four rings grow outwards and fade: the first lies 3 outside the box at 0.9 of the pulse,
        // the last 15 outside at 0.225.
        for (int i = 0; i < 4; ++i) {
            QColor c = GOLD;
            c.setAlphaF(pulse * (1 - i / 4.0) * 0.9);
            p.setPen(QPen(c, 3));
            const double g = 3.0 + 4 * i;
            p.drawRoundedRect(box.adjusted(-g, -g, g, g), 10 + g, 10 + g);
        }
        p.restore();
    }
    const QRectF av = lay.rr(d.av);
    const QImage picture = ui.seat_avatar(seat);
    if (!picture.isNull()) ctx.cover(QPixmap::fromImage(picture), av);
    const QVariantMap look = ui.seat_look(seat);
    const QString frame = player::LookRules::public_frame(look);
    // Two frame names have a drawing; with any other the picture stays unframed.
    if (frame == QLatin1String("club") || frame == QLatin1String("fundador")) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        if (frame == QLatin1String("club")) {
            p.setPen(QPen(GOLD, 3));
            p.drawRect(av.adjusted(-2, -2, 2, 2));
            p.setPen(QPen(GOLD, 1.5));
            p.drawRect(av.adjusted(3, 3, -3, -3));
        } else {
            p.setPen(QPen(QColor(20, 12, 10), 4));
            p.drawRect(av.adjusted(-2, -2, 2, 2));
            p.setPen(QPen(GOLD, 1.5));
            p.drawRect(av.adjusted(2, 2, -2, -2));
        }
        p.restore();
    }
    const QString badge = player::LookRules::public_badge(look);
    QString small;
    // An id that is not in the table leaves small empty, and no badge is drawn.
    for (const auto& b : player::LookRules::BADGES)
        if (!badge.isEmpty() && b.id == badge) small = b.small.toString();
    if (!small.isEmpty()) {
        const QPixmap b = tex(small);
        if (!b.isNull()) {
            // The badge follows the picture's size within limits: a width of 60 gives 25.2, 30 is
            // raised to 16 and 120 is held at 44. A fifth of it sticks out past the lower right
            // corner.
            const double side = std::clamp(0.42 * av.width(), 16.0, 44.0);
            ctx.crisp(b, QRectF(av.right() - side * 0.8, av.bottom() - side * 0.8, side, side));
        }
    }
    if (ui.online && ui.host) {
        const party::TableVoice v = ui.host->table_voice();
        // marks refers into v, so v has to stay a named local for as long as marks is used.
        const auto& marks = v.seats[std::size_t(seat)];
        if (marks.shown) voice::VoiceGlyph::draw_seat_voice(p, av, marks.talking, marks.muted);
    }
    const QString name = ui.seat_name(seat);
    // The shared size is the starting point, fitted once more to this plate's own width.
    const double size = ctx.fit(name, Face::r57_name, name_size, d.end - d.x);
    ctx.rtext(name, QPointF(d.x, d.base), Face::r57_name, size, ui.seat_dimmed(seat) ? DIM : LIGHT, 0,
              Qt::AlignLeft, d.end - d.x, 2, QColor(16, 8, 6));
}

void TableView::_own_seat(DrawContext& ctx)
{
    MarchaUi& ui = ctx.ui;
    const TableLayout::Seat d = ui.layout.r57_seat(0);
    const QImage picture = ui.host ? ui.host->avatar_texture(QString()) : QImage();
    if (!picture.isNull()) {
        // cacheKey changes with the image's content, so the conversion to a pixmap is done once
        // per picture and a new picture gets a new entry.
        const QString key = QStringLiteral("own_avatar:%1").arg(picture.cacheKey());
        QPixmap pic = kept(key);
        if (pic.isNull()) {
            pic = QPixmap::fromImage(picture);
            keep(key, pic);
        }
        const QRectF av = ui.layout.rr(d.av.adjusted(4, 4, -4, -4));
        // The corner radius is scaled like the plate, so the rounding keeps its proportion at
        // every table size.
        QPainterPath clip;
        clip.addRoundedRect(av, 8 * ui.layout.r57_s(), 8 * ui.layout.r57_s());
        ctx.p.save();
        ctx.p.setRenderHint(QPainter::Antialiasing);
        ctx.p.setClipPath(clip);
        ctx.cover(pic, av);
        ctx.p.restore();
    }
    const QString name = ui.seat_name(0);
    // The player's name has its own size from this box and does not follow the one shared by the
    // other seats.
    const double size = ctx.fit(name, Face::r57_name, d.cap / 0.81, d.end - d.x);
    ctx.rtext(name, QPointF(d.x, d.base), Face::r57_name, size, LIGHT, 0, Qt::AlignLeft, d.end - d.x, 2,
              QColor(16, 8, 6));
}

// Writes two lines on the panel: a heading, and below it the clock on the player's own turn or
// else the name of the seat to play. Outside the game mode only FIM is written.
void TableView::_turn_panel(DrawContext& ctx)
{
    MarchaUi& ui = ctx.ui;
    if (!ui.g) return;
    const QRectF panel = TableLayout::TURN_PANEL;
    const bool game = ui.mode == QLatin1String("game");
    if (game && ui.shows_own_turn()) {
        ctx.rtext(QStringLiteral("SUA VEZ"), QPointF(155, 760), Face::r57_bold, 27.8, INK);
        ctx.rtext(board_marks::clock_text(ui.turn_left_ms), QPointF(panel.left(), 815),
                  Face::r57_bold, 50.6, INK, panel.width(), Qt::AlignHCenter);
        return;
    }
    ctx.rtext(game ? QStringLiteral("VEZ DE") : QStringLiteral("FIM"), QPointF(155, 760), Face::r57_bold, 27.8, INK);
    // passing_to wins over the rules' turn while it is 0 or more; a negative value means that
    // nobody is being passed to.
    if (game)
        ctx.rtext(ui.seat_name(ui.passing_to >= 0 ? ui.passing_to : ui.g->turn).toUpper(), QPointF(panel.left(), 815), Face::r57_bold, 36, INK,
                  panel.width(), Qt::AlignHCenter, 240);
}

void TableView::_play_button(DrawContext& ctx)
{
    MarchaUi& ui = ctx.ui;
    const TableLayout& lay = ui.layout;
    // The same rectangle serves as the source on the plate and, through lay.rr, as the place on
    // the screen.
    const QRectF art = TableLayout::R57_PLAY;
    const QRectF on = lay.rr(art);
    // A pending discard puts its own label on an empty button, leaving room at the sides.
    if (ui.pending && ui.pending->kind == MoveKind::discard) {
        ctx.crisp(r57(QStringLiteral("botao_jogar_vazio")), on);
        const QString label = QStringLiteral("DESCARTAR CARTA");
        const double size = ctx.fit(label, Face::r57_name, 21, art.width() - 90);
        ctx.rtext(label, QPointF(art.left() + 72, art.center().y() + 8), Face::r57_name, size, LIGHT,
                  art.width() - 84, Qt::AlignHCenter, 0, 2, QColor(16, 8, 6));
    }
    // This runs in both cases, so the button keeps the name play for a discard too; it is enabled
    // only in the game mode and when can_play agrees.
    ctx.art_button(r57(QStringLiteral("mesa")), art, on, QStringLiteral("play"),
                   ui.mode == QLatin1String("game") && ui.can_play());
}

}  // namespace marcha
