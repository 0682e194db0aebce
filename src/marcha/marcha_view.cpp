/*
 * Paints the table and passes mouse and touch input on to MarchaUi. Input arrives in widget
 * coordinates and is turned into design coordinates before it is compared with the hit list, which
 * every paint empties and the drawing fills again. tick() advances the long press on a card, while
 * frame() chooses between repainting everything and only the parts that move on a still table.
 * That choice rests on a key of the visible state, stored by the last full paint. Pictures are
 * kept by path, and the slow-changing background in layers with keys of their own.
 */
#include "marcha/marcha_view.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>
#include <array>

#include "marcha/marcha_draw_context.h"
#include "marcha/marcha_draw_parts.h"
#include "marcha/marcha_ui.h"
#include "marcha/rules.h"
#include "party/table_chat.h"
#include "party/table_host.h"
#include "platform/asset_locator.h"
#include "platform/raster_bands.h"
#include "ui_kit/crisp_tex.h"

namespace marcha {

namespace {

// Touches come as the mouse events the platform makes of them, unless it was told not to.
bool touch_read()
{
    return !QCoreApplication::testAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents);
}

QString face_path(Rank rank)
{
    // Indexed by rank_index, so the order of the names must follow it.
    static constexpr std::array<const char*, RANK_COUNT> FILES = {
        "A_copas", "K_espadas", "Q_copas", "J_ouros", "10_paus", "9_ouros", "8_espadas",
        "7_paus",  "6_copas",   "5_ouros", "4_paus",  "3_copas", "2_espadas"};
    return QStringLiteral("marcha/art/cards/carta_%1.png")
        .arg(QString::fromLatin1(FILES[std::size_t(rank_index(rank))]));
}

}  // namespace

TableView::TableView(MarchaUi* ui, QWidget* parent) : QWidget(parent), _ui(ui)
{
    setObjectName(QStringLiteral("MarchaTableView"));
    // Without tracking, Qt sends moves only while a button is down, and hovering would not work.
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
    // Qt no longer clears the area before a paint, so the backdrop has to cover all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (touch_read()) setAttribute(Qt::WA_AcceptTouchEvents);
}

// --- art ---

QPixmap TableView::tex(const QString& path)
{
    if (auto it = _tex.constFind(path); it != _tex.constEnd()) return *it;
    const QString file = platform::AssetLocator().path(path);
    const QPixmap picture = file.isEmpty() ? QPixmap() : ui_kit::CrispTex::load(file);
    // A missing file is stored too, as a null picture, so it is looked up only once until
    // release_art().
    _tex.insert(path, picture);
    return picture;
}

QPixmap TableView::face(Rank rank)
{
    const QString path = face_path(rank);
    if (auto it = _tex.constFind(path); it != _tex.constEnd()) return *it;
    // Loaded plainly: its shrunk copies are then made from these pixels, not from a second
    // decoding of the file.
    const QString file = platform::AssetLocator().path(path);
    const QPixmap picture = file.isEmpty() ? QPixmap() : QPixmap(file);
    _tex.insert(path, picture);
    return picture;
}

// Does at most one piece of work per call, to keep a frame short, and returns true if it did any.
// False means that all is ready or that there is no ui.
bool TableView::warm_up()
{
    if (!_ui) return false;
    const TableLayout& lay = _ui->layout;
    // From design units to device pixels: k 0.5 on a screen with ratio 2 gives 1.
    const double scale = lay.k * devicePixelRatioF();
    // Copies at the sizes the table draws them: a picture not loaded yet is one piece, each
    // missing copy another.
    const auto ready = [](bool loaded, const QPixmap& picture, const std::vector<QSizeF>& sizes) {
        if (!loaded) return false;
        // A picture that could not be loaded counts as ready, otherwise the warming would never
        // get past it.
        if (picture.isNull()) return true;
        for (const QSizeF& size : sizes) {
            if (ui_kit::CrispTex::has(picture, size)) continue;
            ui_kit::CrispTex::at(picture, size);
            return false;
        }
        return true;
    };
    // The hand of the first deals, its selected card, and the pile.
    std::vector<QSizeF> cards;
    for (const int n : {Rules::hand_size_for(1), Rules::hand_size_for(3)}) {
        const QRectF r = lay.card_rect(0, n);
        cards.push_back(r.size() * scale);
        // The selected card is 4 units larger on each side, so 100 x 140 becomes 108 x 148 before
        // scaling.
        cards.push_back(r.adjusted(-4, -4, 4, 4).size() * scale);
    }
    cards.push_back(lay.pile_rect().size() * scale);
    for (const Rank rank : RANKS) {
        // Asked before face(), which stores the picture and would make the answer true every time.
        const bool loaded = _tex.contains(face_path(rank));
        if (!ready(loaded, face(rank), cards)) return true;
    }
    // The pawns at home and on the board.
    const double unit = lay.board_rect().width() / TableLayout::BOARD_UNITS * scale;
    for (const char* kingdom : MarchaUi::PAWN_FILES) {
        const QString path = QStringLiteral("marcha/art/pawns/peao_%1.png").arg(QLatin1String(kingdom));
        const bool loaded = _tex.contains(path);
        const QPixmap pawn = tex(path);
        std::vector<QSizeF> sizes;
        // The width follows the picture's proportions: one of 100 x 200 drawn 84 high is 42 wide.
        // A null picture has no height to divide by.
        if (!pawn.isNull())
            for (const double h : {84.0, 62.0}) sizes.push_back(QSizeF(h * pawn.width() / pawn.height(), h) * unit);
        if (!ready(loaded, pawn, sizes)) return true;
    }
    return false;
}

void TableView::load_art()
{
    for (const char* key : {"mesa", "salao", "botao_jogar_vazio", "botao_jogar_agora_vazio", "mesa_wide",
                            "salao_wide", "placa_perfil_1", "placa_perfil_2", "placa_perfil_3",
                            "salao_botoes_cel"})
        r57(QString::fromLatin1(key));
}

// Nothing here is lost for good: tex() and face() load again when next asked, and the next paint
// draws the layers anew.
void TableView::release_art()
{
    _tex.clear();
    _made.clear();
    _widths.clear();
    _under_kept.clear();
    _backdrop_kept.clear();
    _plate_kept.clear();
    hold.drop();
    bats.clear();
    bat_next = 2.5;
    bat_t = -1;
}

// --- places ---

QPointF TableView::_window_offset() const
{
    // Layout::to_window gives points within this widget; this offset takes them on to the
    // top-level window. The rectangles handed out below need it, while regions passed to update()
    // must go without it.
    return QPointF(mapTo(window(), QPoint(0, 0)));
}

QRect TableView::seat_rect(int seat) const
{
    if (seat < 0 || seat >= SEATS || !_ui) return {};
    const TableLayout& lay = _ui->layout;
    // Seat 0 has its rectangle in every mode, the others only while the table is shown.
    if (seat != 0) {
        const bool table = _ui->mode == QLatin1String("game") || _ui->mode == QLatin1String("over");
        if (!table) return {};
    }
    return lay.to_window(lay.rr(lay.r57_seat(seat).box)).translated(_window_offset()).toAlignedRect();
}

QRect TableView::chat_rect() const
{
    if (!_ui) return {};
    const TableLayout& lay = _ui->layout;
    QRectF dock = lay.chat_dock();
    // The desktop table has no slot for it: it sits on the icon strip left of the voice pair.
    if (dock.isEmpty()) dock = lay.rr(QRectF(1040, 12, 100, 53));
    return lay.to_window(dock).translated(_window_offset()).toAlignedRect();
}

QRect TableView::hit_rect(const QString& id) const
{
    if (_ui) {
        for (const auto& h : _ui->hits)
            if (h.id == id)
                return _ui->layout.to_window(h.rect).translated(_window_offset()).toAlignedRect();
    }
    // Used when the control is not among the hits, as before the first paint. In a widget 1000
    // wide the box starts 860 from its left edge and is 60 wide.
    const QPointF at = _window_offset();
    return QRect(int(at.x()) + width() - 80 - 60, int(at.y()) + 10, 60, 60);
}

// --- input ---

void TableView::_press(QPointF wp)
{
    if (!_ui) return;
    const QPointF d = _ui->layout.to_design(wp);
    hold.drop();
    for (auto it = _ui->hits.crbegin(); it != _ui->hits.crend(); ++it) {
        if (!it->rect.contains(d)) continue;
        // Only the topmost control under the point can start a hold, because the loop ends at the
        // first match. "card_3" holds card 3, timed by the same clock that tick() reads.
        if (it->id.startsWith(QLatin1String("card_")) && _ui->tut_page < 0 && !_ui->menu_open &&
            !_ui->confirm_quit)
            hold.press(it->id.mid(5).toInt(), _ui->t * 1000, d);
        break;
    }
    // Called after the loop, so whatever the press changes cannot disturb the walk over the hits.
    _ui->on_press(d);
}

void TableView::_release()
{
    hold.drop();
    // A peek lasts only as long as the press that opened it.
    if (_ui && _ui->peek_card >= 0) {
        _ui->peek_card = -1;
        update();
    }
}

void TableView::_move(QPointF wp, bool hover)
{
    if (!_ui) return;
    const QPointF m = _ui->layout.to_design(wp);
    hold.move(m, _ui->peek_card >= 0);
    if (hover) _ui->on_hover(m);
}

void TableView::tick()
{
    if (!_ui) return;
    // The lobby is mostly still: its frames prepare the table's card art.
    if (_ui->mode == QLatin1String("lobby")) warm_up();
    // A card's index once its hold has lasted long enough, negative otherwise. The peek it opens
    // is closed by _release().
    const int due = hold.due(_ui->t * 1000, _ui->peek_card >= 0);
    if (due >= 0) {
        _ui->peek_card = due;
        update();
    }
}

// Sums up the state that the still parts of the table are drawn from. Anything new drawn outside
// still_region() that can change must be added here, or it stays stale on screen. It reads the
// game without a test, so callers check ui.g first.
QString TableView::_still_key() const
{
    const MarchaUi& ui = *_ui;
    const Rules& g = *ui.g;
    QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                      .arg(ui.mode, ui.hover_id)
                      .arg(g.turn)
                      .arg(g.round_no)
                      .arg(int(ui.busy))
                      .arg(int(ui.waiting_server))
                      .arg(int(ui.card_played))
                      .arg(ui.view_seat)
                      .arg(ui.pile.size());
    // Zone and position share one character: zone 1, position 5 adds 85 to the code of 'a'.
    // Positions must stay below 80 for zones not to run into each other.
    for (const auto& seat : g.pawns)
        for (const Cell& c : seat) key += QChar(u'a' + int(c.zone) * 80 + c.pos);
    // Other hands count only by their size; for hand 0 the ranks matter too, since its faces are
    // shown.
    for (const auto& hand : g.hands) key += QChar(u'0' + int(hand.size()));
    for (const Rank r : g.hands[0]) key += QChar(u'A' + rank_index(r));
    // A player without a "connected" value counts as connected.
    for (const QVariant& p : ui.players) key += p.toMap().value(QStringLiteral("connected"), true).toBool() ? u'c' : u'x';
    // The chat's box in the upright phone row counts the unread lines.
    if (ui.host && ui.layout.row_ok()) key += QStringLiteral("|%1").arg(ui.host->table_chat().unread());
    return key;
}

// The parts that go on moving while nothing else changes. An empty region means that the whole
// widget must be repainted.
QRegion TableView::still_region()
{
    MarchaUi& ui = *_ui;
    const bool still = ui.g && ui.mode == QLatin1String("game") && !ui.anim.running() && ui.flies.empty() &&
                       ui.celebs.empty() && bats.empty() && bat_next > 0.5 && ui.flash.isEmpty() &&
                       ui.tut_page < 0 && !ui.menu_open && !ui.confirm_quit && !ui.choice_open && ui.peek_card < 0 &&
                       ui.sel_card < 0 && !ui.pending && !ui.countdown_running();
    // A different key means the last full paint no longer matches the state, so a partial repaint
    // would leave old parts standing.
    if (!still || _painted_key != _still_key()) return {};
    const TableLayout& lay = ui.layout;
    const auto on_window = [&](const QRectF& design, double grow) {
        // The margin is added after the conversion, so it is in widget pixels and does not shrink
        // with the layout. It makes room for glows that reach past the box.
        return lay.to_window(design).adjusted(-grow, -grow, grow, grow).toAlignedRect();
    };
    QRegion r = on_window(lay.rr(TableLayout::TURN_PANEL), 4);
    const int turn = ui.g->turn;
    if (turn >= 1 && turn < SEATS) r += on_window(lay.rr(lay.r57_seat(turn).box), 20);
    if (ui.my_turn()) {
        // The marks on the cards pulse, and so does the discard of the whole hand.
        const int n = int(ui.g->hands[0].size());
        for (int i = 0; i < n; ++i)
            if (ui.card_can_capture(i) || ui.card_can_crown(i)) r += on_window(lay.card_rect(i, n), 24);
        if (ui.can_discard_all())
            r += on_window(lay.blk ? lay.rr(TableLayout::R57_PLAY) : lay.rr(QRectF(1335, 600, 300, 76)), 24);
    }
    if (ui.online) {
        r += on_window(lay.mic_rect(true).united(lay.mic_rect(false)), 12);
        r += on_window(lay.ear_rect(true), 12);
        // Who talks shows on the portraits.
        for (int s = 1; s < SEATS; ++s) r += on_window(lay.rr(lay.r57_seat(s).av), 14);
    }
    return r;
}

void TableView::frame()
{
    // The hits stay until the paint redraws them: a press before it lands on what is shown.
    const QRegion r = _ui ? still_region() : QRegion();
    // The empty case needs its own call, since update() with an empty region paints nothing.
    if (r.isEmpty()) update();
    else update(r);
}

void TableView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton) _press(event->position());
}

void TableView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton) _release();
}

void TableView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    // A finger dragging is no pointer hovering.
    const QInputDevice* from = event->device();
    _move(event->position(), !from || from->type() != QInputDevice::DeviceType::TouchScreen);
}

bool TableView::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        auto* te = static_cast<QTouchEvent*>(e);
        e->accept();
        if (!touch_read() || te->points().isEmpty()) return true;
        // One finger plays: only the first point of each event is read, and a point resting in
        // place is handled as a move.
        const QEventPoint& pt = te->points().first();
        if (pt.state() == QEventPoint::Pressed) _press(pt.position());
        else if (pt.state() == QEventPoint::Released) _release();
        else _move(pt.position(), false);
        return true;
    }
    default: break;
    }
    return QWidget::event(e);
}

// --- painting ---

void TableView::_kept(QPainter& p, ui_kit::KeptDrawing& layer, const QString& key,
                      const std::function<void(QPainter&)>& draw)
{
    platform::draw_in_row_bands(p, QRectF(rect()), [&] { layer.paint(p, size(), key, draw); });
}

void TableView::paintEvent(QPaintEvent* event)
{
    if (!_ui) return;
    _painting = event->region();
    // A partial paint must not store the key. The parts it left out may show an older state, and
    // still_region() would then take them as current.
    if (_ui->g && QRegion(rect()).subtracted(_painting).isEmpty()) _painted_key = _still_key();
    // Even a partial paint runs the whole drawing below, because the list is rebuilt from nothing.
    _ui->hits.clear();
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Without a game the hall is drawn whatever the mode says, which keeps the game drawing away
    // from a null ui.g.
    const bool lobby = _ui->mode == QLatin1String("lobby") || !_ui->g;
    const TableLayout& lay = _ui->layout;
    const bool phone_bg = lay.portrait || (lay.wide_land && !lobby);
    // What the kept layers hold: the window, the layout and the art they were drawn from.
    QString key = QStringLiteral("%1:%2x%3:%4:%5").arg(lobby ? "hall" : "table").arg(width()).arg(height())
                      .arg(lay.k).arg(lay.portrait ? "p" : lay.wide_land ? "w" : "d");
    // The cache key of a pixmap changes with its contents, so art loaded again also renews the
    // layers.
    for (const char* art : {"mesa", "salao", "mesa_wide", "salao_wide", "salao_botoes_cel"})
        key += QLatin1Char(':') + QString::number(r57(QString::fromLatin1(art)).cacheKey());
    const auto plate = [&](QPainter& q) {
        q.save();
        q.setRenderHint(QPainter::SmoothPixmapTransform);
        // Moving before scaling keeps the origin in widget pixels. With origin (100, 0) and k 0.5,
        // the design point (200, 40) lands on (200, 20).
        q.translate(lay.origin);
        q.scale(lay.k, lay.k);
        DrawContext c(q, *_ui, *this);
        if (lobby) _lobby_plate(c);
        else _table_plate(c);
        q.restore();
    };
    // Here the bats fly between the backdrop and the plate, so the two need separate layers. With
    // no bats in the air, or on the desktop, one layer holds both.
    if (phone_bg && !lobby && !bats.empty()) {
        _kept(p, _backdrop_kept, key, [&](QPainter& q) { _backdrop(q, lobby); });
        _bats(p, true);
        _kept(p, _plate_kept, key, plate);
    } else {
        _kept(p, _under_kept, key, [&](QPainter& q) {
            _backdrop(q, lobby);
            plate(q);
        });
        if (!lobby) _bats(p, phone_bg);
    }
    // The same transform as for the plate, so that the live drawing lines up with the kept layers.
    p.translate(lay.origin);
    p.scale(lay.k, lay.k);
    DrawContext ctx(p, *_ui, *this);
    if (lobby) {
        _draw_lobby(ctx);
    } else {
        _draw_game(ctx);
        draw_flights(ctx);
    }
    // Last, to lie over the game and the flying pieces. Any hits it adds come at the end of the
    // list and are found first by the backward searches.
    draw_screens(ctx);
}

}  // namespace marcha
