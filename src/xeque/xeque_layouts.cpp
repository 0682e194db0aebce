/*
 * Supplies the positions by which the table is drawn, from three fixed tables for desktop,
 * portrait and landscape. layout_for picks one by name and, when the window has spare room, passes
 * a copy through stretch_tall or spread_wide, which shift each region by a share of that room.
 * LayoutCache sits in front and keeps the last table built, so repeated calls with the same layout
 * and extra cost no rebuild.
 */
#include "xeque/xeque_layouts.h"

#include <algorithm>

namespace xeque {

namespace {

PlateSlot h(double x, double y, double w, double hh)
{
    return {QStringLiteral("h"), QRectF(x, y, w, hh), {}, 0};
}

PlateSlot hc(double x, double y, double w, double hh)
{
    return {QStringLiteral("hc"), QRectF(x, y, w, hh), {}, 0};
}

// A vertical plate has no rectangle, just a centre and a width. Code that moves plates must
// therefore shift `centre` for this kind and `rect` for the others.
PlateSlot v(double x, double y, double w)
{
    return {QStringLiteral("v"), {}, QPointF(x, y), w};
}

// This table fills `xeque_rect` and leaves the `xeque` anchor empty, while the portrait and
// landscape tables do the reverse.
LayoutTable desktop()
{
    LayoutTable t;
    t.scene_scale = 1.1832;
    t.scene_offset = {-29.2, -112.6};
    t.board = {650, 208, 620, 536};
    t.mesa = {29, 214, 387, 218};
    t.como = QRectF(29, 447, 387, 357);
    t.plates = {h(35, 887, 368, 133), v(515, 475, 180), hc(817, 6, 293, 104), v(1406, 475, 180)};
    t.turn = {1535, 22, 355, 69};
    t.meter = {1522, 155, 370, 146};
    t.xeque_rect = QRectF(1532, 478, 362, 218);
    t.play = {1536, 721, 362, 90};
    t.chat = {1592, 330, 250, 64};
    t.hint = Anchor{{1718, 875}, 24};
    t.help = {1763, 975, 58, 58};
    t.menu = {1834, 975, 58, 58};
    t.music = {1621, 975, 58, 58};
    t.fx = {1692, 975, 58, 58};
    t.full = {1550, 975, 58, 58};
    t.voice = {1479, 975, 58, 58};
    t.voice_ear = {1408, 975, 58, 58};
    t.hand = {{960, 930}, 0.212};
    t.pile = {{960, 478}, 0.128};
    t.clock = {{960, 333}, 0.22};
    t.reveal = {{960, 476}, 0.19};
    t.mate_clock = {{960, 262}, 0.36};
    t.mate_title = {{960, 862}, 196};
    t.mate_line = {{960, 958}, 33};
    return t;
}

// `como` and `hint` stay empty here, so readers must test them before use.
LayoutTable portrait()
{
    LayoutTable t;
    t.scene_scale = 1.7176;
    t.scene_offset = {-895.9, 55.5};
    t.board = {90, 521, 900, 778};
    t.mesa = {700, 5, 320, 157};
    t.plates = {h(62, 1444, 356, 136), v(188, 338, 226), v(540, 338, 226), v(892, 338, 226)};
    t.turn = {350, 1308, 380, 60};
    t.meter = {708, 1452, 300, 120};
    t.xeque = Anchor{{184, 1846}, 0.768};
    t.play = {405, 1805, 630, 82};
    t.chat = {250, 102, 300, 58};
    t.help = {296, 12, 84, 84};
    t.menu = {388, 12, 84, 84};
    t.music = {112, 12, 84, 84};
    t.fx = {204, 12, 84, 84};
    t.full = {20, 12, 84, 84};
    t.voice = {500, 12, 84, 84};
    t.voice_ear = {592, 12, 84, 84};
    t.hand = {{540, 1664}, 0.167};
    t.pile = {{540, 912}, 0.18};
    t.clock = {{540, 703}, 0.32};
    t.reveal = {{540, 884}, 0.25};
    t.mate_clock = {{540, 690}, 0.48};
    t.mate_title = {{540, 1252}, 128};
    t.mate_line = {{540, 1326}, 27};
    return t;
}

LayoutTable landscape()
{
    LayoutTable t;
    t.scene_scale = 0.9924;
    t.scene_offset = {145.4, -125.9};
    t.board = {715, 143, 520, 450};
    t.mesa = {40, 404, 384, 206};
    t.plates = {h(40, 718, 384, 152), v(562, 380, 232), hc(822, 2, 306, 112), v(1388, 380, 232)};
    t.turn = {40, 624, 384, 80};
    t.meter = {1568, 84, 364, 132};
    t.xeque = Anchor{{1716, 622}, 1.25};
    t.play = {1500, 736, 432, 136};
    t.chat = {1612, 386, 320, 70};
    t.hint = Anchor{{1750, 290}, 24};
    t.help = {1798, 4, 64, 64};
    t.menu = {1868, 4, 64, 64};
    t.music = {1658, 4, 64, 64};
    t.fx = {1728, 4, 64, 64};
    t.full = {1588, 4, 64, 64};
    t.voice = {1518, 4, 64, 64};
    t.voice_ear = {1448, 4, 64, 64};
    t.hand = {{975, 754}, 0.245};
    t.pile = {{975, 369}, 0.122};
    t.clock = {{975, 248}, 0.185};
    t.reveal = {{975, 356}, 0.16};
    t.mate_clock = {{975, 222}, 0.31};
    t.mate_title = {{975, 690}, 124};
    t.mate_line = {{975, 800}, 26};
    return t;
}

}  // namespace

LayoutTable plain_layout(const QString& name)
{
    if (name == QLatin1String("portrait")) return portrait();
    if (name == QLatin1String("landscape")) return landscape();
    return desktop();
}

// Works on its own copy of the portrait table. The upper regions move down least, the middle more
// and the player's hand most, which spreads the extra height between them.
LayoutTable stretch_tall(LayoutTable t, double e)
{
    // For an extra of 200 the shifts are 44, 80 and 124 units. The top shift stops growing at 110,
    // reached when the extra is 500.
    const double dt = std::min(0.22 * e, 110.0);
    const double dm = 0.4 * e;
    const double dp = 0.62 * e;
    const auto down = [](QRectF& r, double d) { r.translate(0, d); };
    for (QRectF* r : {&t.mesa, &t.help, &t.menu, &t.music, &t.fx, &t.full, &t.voice,
                      &t.voice_ear, &t.chat}) {
        down(*r, dt);
    }
    // Plates 1 to 3 belong to the upper group. Both rectangle and centre are shifted, since which
    // of them counts depends on the plate's kind.
    for (int s = 1; s < 4; ++s) {
        PlateSlot& p = t.plates[std::size_t(s)];
        p.rect.translate(0, dt);
        p.centre += QPointF(0, dt);
    }
    t.scene_offset += QPointF(0, dm);
    down(t.board, dm);
    down(t.turn, dm);
    for (Anchor* a : {&t.pile, &t.clock, &t.reveal, &t.mate_clock, &t.mate_title, &t.mate_line}) {
        a->at += QPointF(0, dm);
    }
    t.hand.at += QPointF(0, dp);
    down(t.meter, dp);
    // Plate 0 is the player's own and goes down with the hand, not with the other plates.
    t.plates[0].rect.translate(0, dp);
    t.plates[0].centre += QPointF(0, dp);
    // The icon row becomes larger squares; the fullscreen button leaves the screen.
    const std::array<QRectF*, 6> icons = {&t.music, &t.fx, &t.help, &t.menu, &t.voice, &t.voice_ear};
    // Each square is 112 wide on a step of 120, so the row runs from x 14 to 726 and ends short of
    // `mesa` at 738. These rectangles replace the ones shifted above, so `dt` has to be added
    // again.
    for (std::size_t i = 0; i < icons.size(); ++i) {
        *icons[i] = QRectF(14 + 120.0 * double(i), 14 + dt, 112, 112);
    }
    t.full = QRectF(-900, -900, 1, 1);
    t.mesa = QRectF(738, 5 + dt, 332, 165);
    // `play` and `xeque` hang from the bottom edge of a screen 1920 units high plus the extra.
    // With an extra of 200 that edge is at 2120, so `play` starts at 1930 and `xeque` is centred
    // at 2005.
    const double hh = 1920 + e;
    t.play = QRectF(360, hh - 190, 704, 150);
    t.xeque = Anchor{{180, hh - 115}, 1.12};
    return t;
}

LayoutTable spread_wide(LayoutTable t, double e)
{
    // The left column stays, the middle stays centred, the right column keeps to the edge.
    const auto w = [e](double x) { return x < 420 ? 0.0 : (x >= 1500 ? e : e / 2); };
    // A rectangle's centre decides its column. With an extra of 300, the landscape `mesa` (centre
    // 232) stays, the board (centre 975) moves 150 and the meter (centre 1750) moves 300.
    const auto move_rect = [&w](QRectF& r) { r.translate(w(r.center().x()), 0); };
    const auto move_point = [&w](QPointF& p) { p.rx() += w(p.x()); };
    for (QRectF* r : {&t.board, &t.mesa, &t.turn, &t.meter, &t.play, &t.chat, &t.help, &t.menu,
                      &t.music, &t.fx, &t.full, &t.voice, &t.voice_ear}) {
        move_rect(*r);
    }
    if (t.como) move_rect(*t.como);
    if (t.xeque_rect) move_rect(*t.xeque_rect);
    if (t.xeque) move_point(t.xeque->at);
    if (t.hint) move_point(t.hint->at);
    for (Anchor* a : {&t.hand, &t.pile, &t.clock, &t.reveal, &t.mate_clock, &t.mate_title,
                      &t.mate_line}) {
        move_point(a->at);
    }
    // A vertical plate's rectangle is empty, so its column must be judged by the centre point.
    for (PlateSlot& p : t.plates) {
        if (p.vertical()) {
            move_point(p.centre);
        } else {
            move_rect(p.rect);
        }
    }
    // The scene takes half the extra, the same as the board, so that picture and board stay
    // aligned.
    t.scene_offset.rx() += e / 2;
    return t;
}

LayoutTable layout_for(const QString& name, double wide_extra, double tall_extra)
{
    if (name == QLatin1String("portrait")) {
        // An extra below one unit is ignored and the plain table is used.
        return tall_extra < 1 ? portrait() : stretch_tall(portrait(), tall_extra);
    }
    if (name == QLatin1String("landscape") && wide_extra >= 1) {
        return spread_wide(landscape(), wide_extra);
    }
    return plain_layout(name);
}

const LayoutTable& LayoutCache::get(const QString& name, double wide_extra, double tall_extra)
{
    // Just the extra that affects the named layout enters the key. A desktop table has key 0 and
    // so survives changes of either extra.
    const double key = name == QLatin1String("portrait") ? -tall_extra
                       : name == QLatin1String("landscape") ? wide_extra
                                                             : 0.0;
    // Extras are compared exactly, so any change in the relevant one rebuilds the table.
    if (!_table || name != _name || key != _key) {
        _table.reset();
        _table = layout_for(name, wide_extra, tall_extra);
        _name = name;
        _key = key;
        ++_builds;
    }
    // The reference points into the cache, and a later call that rebuilds replaces the table
    // behind it. Copy the table if it must outlast that call.
    return *_table;
}

}  // namespace xeque
