// The table view's frame: scale and origin, the draw dispatch, the game screen's order, the
// pointer and touch, the zoom groups, the desktop scene with its vignette, the icon row, the
// voice buttons and the table chat's half of the play row.
#include "xeque/xeque_view.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>
#include <vector>

#include "party/table_chat.h"
#include "party/table_host.h"
#include "voice/voice_glyph.h"
#include "xeque/xeque_draw_context.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view_desk.h"
#include "xeque/xeque_view_pages.h"

namespace xeque {

namespace {

const QColor BACK(0x07, 0x0b, 0x0a);

}  // namespace

XequeView::XequeView(XequeUi* ui, QWidget* parent) : QWidget(parent), _ui(ui), _d(*ui)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents);
}

XequeView::~XequeView() = default;

// --- layout ---

const LayoutTable& XequeView::L()
{
    const XequeUi::Layout& l = _ui->layout;
    return _layouts.get(l.name, l.wide_extra, l.tall_extra);
}

std::pair<QRectF, QRectF> XequeView::split_rects()
{
    const QRectF play = L().play;
    const double w = (play.width() - CHAT_GAP) / 2;
    return {QRectF(play.left(), play.top(), w, play.height()),
            QRectF(play.left() + w + CHAT_GAP, play.top(), w, play.height())};
}

bool XequeView::chat_drawn() const
{
    // The table draws the chat's button only where the chat's own toggle lies transparent over
    // it (upright); elsewhere the chat draws its button in the dock itself.
    if (!_ui->host || _ui->layout.name != QLatin1String("portrait")) return false;
    party::TableChat& chat = _ui->host->table_chat();
    return _ui->is_open() && _ui->match_shown() && (_ui->online || chat.local()) && !_ui->chat_blocked();
}

bool XequeView::chat_split() const
{
    return _ui->layout.name == QLatin1String("portrait") && chat_drawn();
}

QRectF XequeView::chat_rect()
{
    if (_ui->layout.name == QLatin1String("portrait")) return split_rects().second;
    return L().chat;
}

double XequeView::side_zoom() const
{
    if (_ui->layout.name != QLatin1String("landscape")) return 1.0;
    return std::clamp(1 + _ui->layout.wide_extra / 6000, 1.0, 1.03);
}

QSizeF XequeView::_design_size() const
{
    const QString& name = _ui->layout.name;
    if (_ui->mode != QLatin1String("game")) {
        if (name == QLatin1String("landscape")) return {1920, 1080};
        if (name == QLatin1String("portrait")) return {1080, 1920};
    }
    return _ui->layout.design;
}

QPointF XequeView::to_design(QPointF window) const
{
    const double k = std::max(1e-6, _ui->layout.k);
    return (window - _ui->layout.origin) / k;
}

void XequeView::release_art()
{
    _scene_art.clear();
    _sky_strip = QImage();
    _vignette_img = QImage();
    _vignette_layout.clear();
    _scene_kept = QImage();
    _scene_key.clear();
    _scene_building.clear();
    _scene_band = 0;
}

const QImage& XequeView::_vignette()
{
    const QSizeF design = _ui->layout.design;
    if (!_vignette_img.isNull() && _vignette_layout == _ui->layout.name && _vignette_design == design) {
        return _vignette_img;
    }
    ++_vignette_builds;
    const QRectF board = L().board;
    const QPointF c = board.center();
    QImage img(std::max(1, int(design.width() / 8)), std::max(1, int(design.height() / 8)),
               QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const double dx = (8 * x + 4 - c.x()) / (1.55 * board.width());
            const double dy = (8 * y + 4 - c.y()) / (1.12 * board.height());
            const double dist = std::sqrt(dx * dx + dy * dy);
            const double t = std::pow(std::clamp((dist - 0.35) / 0.6, 0.0, 1.0), 1.3);
            line[x] = qRgba(5, 3, 2, int(std::lround(255 * (0.03 + 0.25 * t))));
        }
    }
    _vignette_img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    _vignette_layout = _ui->layout.name;
    _vignette_design = design;
    return _vignette_img;
}

// --- drawing ---

void XequeView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    _paint(p, event->region());
}

void XequeView::_mark_live(const QRectF& r)
{
    const QPainter* p = &_d.p();
    _live_building += p->worldTransform().mapRect(r).toAlignedRect().adjusted(-2, -2, 2, 2);
}

bool XequeView::_moving() const
{
    return !_ui->fly.empty() || _moving_but_flight();
}

bool XequeView::_moving_but_flight() const
{
    const XequeUi& ui = *_ui;
    return ui.mode != QLatin1String("game") || !ui.g || !ui.phase.isEmpty() || ui.deal_anim >= 0 ||
           ui.mesa_anim >= 0 || ui.intro_anim >= 0 || !ui.particles.empty() ||
           ui.slam.t >= 0 || ui.flash_col.alpha() > 0 || ui.shake_amp > 0.05 || !ui.flash.isEmpty() ||
           ui.menu_open || ui.confirm_quit || (_hand_zoom > 0 && _hand_zoom < 1) || _ui->countdown_running() ||
           !_scene_building.isEmpty();
}

QString XequeView::_frame_key() const
{
    const XequeUi& ui = *_ui;
    QString key = ui.mode + ui.layout.name + QString::number(width()) + 'x' + QString::number(height());
    if (!ui.g) return key;
    const Rules& g = *ui.g;
    key += QStringLiteral("|%1|%2|%3|%4|%5|%6|%7")
               .arg(int(g.state()))
               .arg(g.turn())
               .arg(g.round_no())
               .arg(ui.hover_id, ui.pressed_id)
               .arg(ui.input_locked)
               .arg(ui.bubble.seat * 10 + ui.bubble.count);
    for (int i : ui.selected) key += QString::number(i);
    for (int s = 0; s < SEATS; ++s) {
        key += QLatin1Char('|') + ui.seat_status(s).text + QString::number(g.public_state().hand_counts[s]) +
               QString::number(g.clock_left(s)) + QString::number(g.lives()[s]);
    }
    key += QString::number(g.plays().size());
    // A flight that starts or lands changes the pile under it.
    key += QLatin1Char('|') + QString::number(ui.fly.size()) + QLatin1Char('|') + QString::number(pile_count());
    return key;
}

QRegion XequeView::frame_region()
{
    if (!_ui || _moving_but_flight() || _painted_key.isEmpty() || _frame_key() != _painted_key) return rect();
    QRegion r = _live;
    if (!_ui->fly.empty()) {
        r += _fly_drawn;
        const double k = _ui->layout.k;
        const QPointF o = _ui->layout.origin;
        for (int i = 0; i < int(_ui->fly.size()); ++i) {
            const QRectF b = _fly_bounds(i);
            r += QRectF(o + b.topLeft() * k, b.size() * k).toAlignedRect().adjusted(-3, -3, 3, 3);
        }
    }
    // Some drawing each frame keeps the hit list that of the frame shown, even where nothing
    // moves.
    return r.isEmpty() ? QRegion(0, 0, 1, 1) : r;
}

void XequeView::request_frame()
{
    if (!_ui) return;
    update(frame_region());
}

namespace {

// The separate pieces of a partial repaint, each as one rectangle: overlapping or touching
// rectangles of the region are merged.
std::vector<QRect> pieces_of(const QRegion& area)
{
    std::vector<QRect> out(area.begin(), area.end());
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < out.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < out.size(); ++j) {
                if (!out[i].adjusted(0, 0, 1, 1).intersects(out[j])) continue;
                out[i] = out[i].united(out[j]);
                out.erase(out.begin() + std::ptrdiff_t(j));
                merged = true;
                break;
            }
        }
    }
    return out;
}

}  // namespace

void XequeView::_paint(QPainter& p, const QRegion& area)
{
    // 1.
    if (!_ui) return;
    const bool whole = (QRegion(rect()) - area).isEmpty();
    _fly_building = QRegion();
    if (whole) ++_full_repaints;
    DeskState::of(*this).next_frame();
    if (!_ticked) _d.next_frame();
    _ticked = false;
    // A clip of several rectangles sends every picture through Qt's slow per-line path, split
    // over threads: the separate pieces of a still frame are drawn one by one, each clipped to
    // its rectangle, where pictures are copied directly.
    const std::vector<QRect> pieces = whole ? std::vector<QRect>() : pieces_of(area);
    if (pieces.size() > 1) {
        for (const QRect& piece : pieces) {
            p.save();
            p.setClipRect(piece, Qt::IntersectClip);
            _paint_pass(p, area.intersected(piece), false);
            p.restore();
        }
    } else {
        _paint_pass(p, area, whole);
    }
    _fly_drawn = _fly_building;
}

void XequeView::_paint_pass(QPainter& p, const QRegion& area, bool whole)
{
    // Each pass rebuilds the whole hit list.
    _ui->hits.clear();
    _zooms.clear();
    _live_building = QRegion();
    _area = area;
    const bool desktop = _ui->layout.name == QLatin1String("desktop");
    // The kept scene is opaque and covers the window: nothing under it needs painting.
    const bool covered = _ui->mode == QLatin1String("game") && _ui->g;
    // 2.
    if (!covered) p.fillRect(area.boundingRect(), BACK);
    const QSizeF win = size();
    // 3. The blurred backdrop fills the letterbox around the desktop table.
    if (_ui->mode == QLatin1String("game") && desktop && !covered) {
        const QImage& blur = _art("xeque/art/mesa/mesa_cena_blur.png");
        if (!blur.isNull()) {
            const double s = std::max(win.width() / SCENE_W, win.height() / SCENE_H);
            const QSizeF sz(SCENE_W * s, SCENE_H * s);
            _d.begin(&p, 1);
            _d.tex_rect(blur, QRectF(QPointF((win.width() - sz.width()) / 2, (win.height() - sz.height()) / 2), sz),
                        {0.62, 0.6, 0.58, 1});
        }
    }
    // 5.
    const QSizeF design = _design_size();
    const double k = std::min(win.width() / design.width(), win.height() / design.height());
    const QPointF origin =
        QPointF((win.width() - design.width() * k) / 2, (win.height() - design.height() * k) / 2) +
        _ui->shake_offset() * k;
    _ui->layout.k = k;
    _ui->layout.origin = origin;
    p.save();
    p.translate(origin);
    p.scale(k, k);
    p.setRenderHint(QPainter::Antialiasing);
    _d.begin(&p, k);
    _d.set_area(whole ? QRegion() : area);
    const QRectF visible(-origin / k, win / k);
    DrawContext ctx{p, *_ui, *this, _d, L(), design, visible};
    // 6-7.
    if (_ui->mode == QLatin1String("game")) {
        _draw_game(ctx);
        draw_effects(ctx);
        if (_ui->intro_anim >= 0) draw_intro(ctx);
        else DeskState::of(*this).settled_faces.clear();
    } else if (_ui->mode == QLatin1String("over")) {
        draw_result(ctx);
        draw_effects(ctx);
    } else {
        draw_tutorial(ctx);
    }
    // 9.
    draw_overlays(ctx);
    _d.end();
    p.restore();
    // What a still frame repaints is known after a whole drawing only.
    if (whole) {
        _live = _live_building;
        _painted_key = _frame_key();
    }
}

void XequeView::_begin_zoom(DrawContext& ctx, QPointF anchor, double f)
{
    Zoom z{anchor, f, int(_ui->hits.size()), _d.k(), {}};
    _zooms.push_back(z);
    if (f == 1) return;
    ctx.p.save();
    // Drawn f times larger about the anchor.
    ctx.p.translate(anchor * (1 - f));
    ctx.p.scale(f, f);
    _d.begin(&ctx.p, z.k * f);
}

void XequeView::_end_zoom(DrawContext& ctx)
{
    if (_zooms.empty()) return;
    const Zoom z = _zooms.back();
    _zooms.pop_back();
    if (z.f == 1) return;
    // The hits registered inside go back to plain design units, where they are on screen.
    for (int i = z.hits; i < _ui->hits.size(); ++i) {
        QRectF& r = _ui->hits[i].rect;
        r = QRectF(z.anchor + (r.topLeft() - z.anchor) * z.f, r.size() * z.f);
    }
    ctx.p.restore();
    _d.begin(&ctx.p, z.k);
}

void XequeView::_draw_game(DrawContext& ctx)
{
    if (!_ui->g) return;
    XequeUi& ui = *_ui;
    const bool mate = ui.phase == QLatin1String("mate");
    const int loser = ui.result ? ui.result->loser : -1;
    // 1.
    ui._sync_chat_dock();
    // 2.
    _draw_kept_scene(ctx);
    // 3.
    const double f = side_zoom();
    _begin_zoom(ctx, QPointF(20, 450), f);
    _draw_title(ctx);
    _draw_mesa_pede(ctx);
    if (ctx.L.como) _draw_como_jogar(ctx, *ctx.L.como);
    if (!(mate && loser == 0)) _draw_plate(ctx, 0);
    _draw_turn_banner(ctx);
    _end_zoom(ctx);
    // 4.
    _draw_pile(ctx);
    for (int s = 1; s < SEATS; ++s) {
        if (!(mate && loser == s)) _draw_plate(ctx, s);
    }
    _bubble_box = QRectF();
    _draw_bubble(ctx);
    // 5.
    _begin_zoom(ctx, QPointF(ctx.w() - 10, 450), f);
    _draw_meter(ctx);
    _draw_xeque_button(ctx, false);
    _draw_play_button(ctx);
    _draw_hint(ctx);
    _draw_icons(ctx);
    _draw_voice(ctx);
    _end_zoom(ctx);
    // 6-7.
    if (!mate) _draw_hand(ctx);
    _hint_box = QRectF();
    if (!_xeque_hint_rect.isEmpty() && ui.phase.isEmpty()) _xeque_hint_balloon(ctx, _xeque_hint_rect);
    _xeque_hint_rect = QRectF();
    // 8.
    _draw_fly(ctx);
    // 9-10.
    const bool accepted = ui.result && ui.result->accept;
    const bool shown = ui.phase == QLatin1String("reveal") || ui.phase == QLatin1String("clock") ||
                       ui.phase == QLatin1String("safe");
    if (shown && !accepted) _draw_reveal(ctx, ui.phase != QLatin1String("reveal"));
    if (ui.phase == QLatin1String("clock") || ui.phase == QLatin1String("safe")) _draw_center_clock(ctx);
    // 11-12.
    if (ui.deal_anim >= 0 && ui.intro_anim < 0) _draw_deal(ctx);
    if (ui.mesa_anim >= 0 && ui.phase.isEmpty()) _draw_mesa_anim(ctx);
    // 13.
    if (ui.phase == QLatin1String("safe")) _draw_safe(ctx);
    if (mate) _draw_mate(ctx);
}

namespace {

// A margin around the window, so the shake never shows the picture's edge.
constexpr int SCENE_MARGIN = 64;
// The kept scene is painted a band a frame: one whole painting of it costs several frames'
// time, too much for a match's first frame or a frame of its intro.
constexpr int SCENE_BANDS = 12;

}  // namespace

QSize XequeView::scene_pixels(QSize window, double dpr)
{
    return (QSizeF(window + QSize(2 * SCENE_MARGIN, 2 * SCENE_MARGIN)) * dpr).toSize();
}

double XequeView::_table_k() const
{
    // As the drawing fits the design into the window, whatever page was drawn last.
    const QSizeF design = _design_size();
    return std::min(width() / design.width(), height() / design.height());
}

QString XequeView::_scene_key_now() const
{
    return QStringLiteral("%1_%2x%3_%4_%5")
        .arg(_ui->layout.name)
        .arg(width())
        .arg(height())
        .arg(_table_k())
        .arg(_design_size().height());
}

bool XequeView::build_scene_band()
{
    if (!_ui || !_ui->g || _ui->mode != QLatin1String("game") || width() <= 0 || height() <= 0) return false;
    const QString key = _scene_key_now();
    if (key == _scene_key && !_scene_kept.isNull()) return false;
    const double dpr = std::max(1.0, devicePixelRatioF());
    const bool fresh = key != _scene_building;
    const QSize px = scene_pixels(size(), dpr);
    const int band_no = fresh ? 0 : _scene_band;
    const int band_h = (px.height() + SCENE_BANDS - 1) / SCENE_BANDS;
    const int y0 = std::min(px.height(), band_no * band_h);
    const int y1 = std::min(px.height(), y0 + band_h);
    const QSizeF design = _design_size();
    const double k = _table_k();
    const QSizeF win = size();
    const QPointF origin((win.width() - design.width() * k) / 2, (win.height() - design.height() * k) / 2);
    const QPointF corner = QPointF(SCENE_MARGIN, SCENE_MARGIN) + origin;
    // The band in design units: only what meets it is drawn, and on the desktop it waits,
    // keeping the felt, while a picture of it is still being made on the art's workers.
    const QRectF band(-corner.x() / k, (y0 / dpr - corner.y()) / k, px.width() / dpr / k, (y1 - y0) / dpr / k);
    const bool desktop = _ui->layout.name == QLatin1String("desktop");
    if (desktop && (!_desktop_scene_ready(band) || (fresh && !_scene_canvas_ready(px)))) return false;
    if (fresh) {
        _scene_building = key;
        _scene_band = 0;
        // Opaque, so each frame copies it without blending.
        _scene_kept = _take_scene_canvas(px);
        _scene_kept.setDevicePixelRatio(dpr);
        _scene_key.clear();
    }
    {
        QPainter q(&_scene_kept);
        q.setRenderHint(QPainter::Antialiasing);
        // The band in the picture's own pixels.
        q.setClipRect(QRectF(0, _scene_band * band_h / dpr, _scene_kept.width() / dpr, band_h / dpr));
        q.translate(corner);
        q.scale(k, k);
        const QRectF visible(-corner / k, QSizeF(size() + QSize(2 * SCENE_MARGIN, 2 * SCENE_MARGIN)) / k);
        DrawContext kept{q, *_ui, *this, _d, L(), design, desktop ? band : visible};
        _d.begin(&q, k);
        _d.set_area(QRect());
        if (desktop) _draw_desktop_scene(kept);
        else _draw_scene_full(kept);
        _d.end();
    }
    if (++_scene_band >= SCENE_BANDS) {
        ++_scene_builds;
        _scene_key = key;
        _scene_building.clear();
    }
    return true;
}

void XequeView::_draw_kept_scene(DrawContext& ctx)
{
    const double k = _d.k();
    const QPointF shake = _ui->shake_offset() * k;
    const QString key = _scene_key_now();
    if (key != _scene_key || _scene_kept.isNull()) {
        // Until every band is painted: the table's felt, and over it the bands already there.
        const bool banded = key == _scene_building && _scene_band > 0;
        const double dpr = banded ? _scene_kept.devicePixelRatio() : 1.0;
        const int band_h = banded ? (_scene_kept.height() + SCENE_BANDS - 1) / SCENE_BANDS : 0;
        const QRectF done(0, 0, banded ? _scene_kept.width() : 0,
                          banded ? std::min(_scene_kept.height(), _scene_band * band_h) : 0);
        const QPointF at(ctx.L.board.center());
        QRadialGradient felt(at, std::max(ctx.w(), ctx.h()) * 0.6);
        felt.setColorAt(0, QColor(0x1d, 0x2c, 0x4a));
        felt.setColorAt(1, QColor(0x07, 0x0b, 0x14));
        ctx.p.save();
        if (banded) {
            // Only below the bands: a whole window of gradient costs a few milliseconds.
            const double below = std::floor(-SCENE_MARGIN + shake.y() + done.height() / dpr);
            const QTransform world = ctx.p.transform();
            ctx.p.resetTransform();
            ctx.p.setClipRect(QRectF(0, below, width(), std::max(0.0, height() - below)), Qt::IntersectClip);
            ctx.p.setTransform(world);
        }
        ctx.p.fillRect(ctx.visible, felt);
        ctx.p.restore();
        if (!banded) return;
        ctx.p.save();
        ctx.p.resetTransform();
        ctx.p.drawImage(QRectF(QPointF(-SCENE_MARGIN, -SCENE_MARGIN) + shake, done.size() / dpr), _scene_kept, done);
        ctx.p.restore();
        return;
    }
    // Copied where the design space lies now, shake included.
    ctx.p.save();
    ctx.p.resetTransform();
    ctx.p.drawImage(QPointF(-SCENE_MARGIN, -SCENE_MARGIN) + shake, _scene_kept);
    ctx.p.restore();
}

void XequeView::_draw_icons(DrawContext& ctx)
{
    const LayoutTable& L = ctx.L;
    _d.square_button(L.help, QStringLiteral("?"), QStringLiteral("help"));
    _d.square_button(L.menu, QStringLiteral("menu"), QStringLiteral("menu"));
    _d.sound_button(L.music, QStringLiteral("music"));
    _d.sound_button(L.fx, QStringLiteral("fx"));
    // Off the design space (tall phones) there is no fullscreen button.
    if (_ui->host && L.full.right() > 0 && L.full.bottom() > 0) _d.fullscreen_button(L.full, false);
}

void XequeView::_draw_voice(DrawContext& ctx)
{
    if (!_ui->online || !_ui->host) return;
    const QRectF r = ctx.L.voice;
    const party::TableVoice v = _ui->host->table_voice();
    // 1. No voice in this match: the button says where voice works.
    if (!v.ready) {
        QColor border = QColor::fromRgba(PANEL_BORDER);
        border.setAlphaF(0.45f);
        _d.panel(r, border);
        QColor ivory = QColor::fromRgba(IVORY);
        ivory.setAlphaF(0.45f);
        voice::VoiceGlyph::draw_mic(ctx.p, r.adjusted(7, 7, -7, -7), QStringLiteral("DISCONNECTED"), ivory);
        _d.hit(r, QStringLiteral("voice_info"));
        return;
    }
    // 2.
    const bool hover = _ui->hover_id == QLatin1String("voice");
    _d.panel(r, hover ? QColor(0xff, 0xee, 0xa5) : QColor::fromRgba(PANEL_BORDER));
    voice::VoiceGlyph::draw_mic(ctx.p, r.adjusted(7, 7, -7, -7), v.state, QColor::fromRgba(IVORY), v.speaking,
                                _ui->t);
    _d.hit(r, QStringLiteral("voice"));
    // The microphone's waiting dots and speaking rings move by themselves.
    _mark_live(r);
    // 3. The leave badge lies over the button and wins a press there.
    if (v.active || v.state == QLatin1String("ERROR")) {
        _d.hit(voice::VoiceGlyph::draw_leave_badge(ctx.p, r), QStringLiteral("voice_off"));
    }
    // 4.
    const QRectF ear = ctx.L.voice_ear;
    const bool ear_shown = v.active && !ear.isEmpty();
    if (ear_shown) {
        _d.panel(ear, _ui->hover_id == QLatin1String("voice_ear") ? QColor(0xff, 0xee, 0xa5)
                                                                   : QColor::fromRgba(PANEL_BORDER));
        voice::VoiceGlyph::draw_headphones(ctx.p, ear.adjusted(8, 8, -8, -8), v.speaker_muted,
                                           QColor::fromRgba(IVORY));
        _d.hit(ear, QStringLiteral("voice_ear"));
    }
    // 5. The status, left of the buttons on the row.
    if (_ui->layout.name != QLatin1String("portrait") && !v.status_text.isEmpty()) {
        const bool same_row = ear_shown && std::abs(ear.center().y() - r.center().y()) < 1;
        const double right = (same_row ? std::min(ear.left(), r.left()) : r.left()) - 10;
        voice::VoiceGlyph::draw_status(ctx.p, right, r.center().y(), 300, v.status_text, 18,
                                       QColor::fromRgba(IVORY));
    }
}

void XequeView::_draw_chat_half(DrawContext&, const QRectF& r)
{
    // The table chat's own button lies over it, transparent, and takes the press.
    _d.panel(r, QColor::fromRgba(PANEL_BORDER), false, QColor(0x1b, 0x33, 0x66), QColor(0x0d, 0x1d, 0x40));
    const int unread = _ui->host ? _ui->host->table_chat().unread() : 0;
    const QString text = unread > 0 ? QStringLiteral("CHAT (%1)").arg(unread) : QStringLiteral("CHAT");
    const double s = 0.56 * r.height();
    _d.text(text, QPointF(r.left(), r.top() + 0.7 * r.height()), QStringLiteral("ui_sp"),
            _d.fit(text, QStringLiteral("ui_sp"), s, r.width() - 12), QColor::fromRgba(IVORY),
            r.width(), Qt::AlignHCenter);
}

namespace {

struct SceneCell {
    const char* art;
    QRectF at;
};

// The desktop scene's pictures that meet `visible`, in their order: its mirrored copies
// around it, so it runs on past its edges without a seam, then the picture itself.
std::vector<SceneCell> desktop_scene_cells(const LayoutTable& L, const QRectF& visible)
{
    const QRectF a(L.scene_offset, QSizeF(SCENE_W, SCENE_H) * L.scene_scale);
    const QRectF vis = visible.adjusted(-4, -4, 4, 4);
    std::vector<SceneCell> out;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0) continue;
            const QRectF cell = a.translated(dx * a.width(), dy * a.height());
            if (!cell.intersects(vis)) continue;
            out.push_back({dx && dy ? "xeque/art/mesa/mesa_cena_soft.png#hv*"
                           : dx     ? "xeque/art/mesa/mesa_cena_soft.png#h*"
                                    : "xeque/art/mesa/mesa_cena_soft.png#v*",
                           cell});
        }
    }
    out.push_back({SCENE_SOFT, a});
    return out;
}

}  // namespace

bool XequeView::_desktop_scene_ready(const QRectF& visible)
{
    if (!_art_ready(SCENE_CLOTH)) return false;
    for (const SceneCell& cell : desktop_scene_cells(L(), visible))
        if (!_art_ready(cell.art)) return false;
    return true;
}

void XequeView::_draw_desktop_scene(DrawContext& ctx)
{
    const LayoutTable& L = ctx.L;
    if (!_art(SCENE_SOFT).isNull()) {
        // The mirrors are shaded copies.
        for (const SceneCell& cell : desktop_scene_cells(L, ctx.visible)) _d.tex_rect(_art(cell.art), cell.at);
    } else {
        const QRectF vis = ctx.visible.adjusted(-4, -4, 4, 4);
        QRadialGradient felt(L.board.center(), std::max(ctx.w(), ctx.h()) * 0.6);
        felt.setColorAt(0, QColor(0x1d, 0x4a, 0x38));
        felt.setColorAt(1, QColor(0x07, 0x14, 0x10));
        ctx.p.fillRect(vis, felt);
    }
    _draw_tapete_hd(ctx, L.scene_offset, L.scene_scale);
    ctx.p.setRenderHint(QPainter::SmoothPixmapTransform);
    ctx.p.drawImage(QRectF(QPointF(0, 0), ctx.design), _vignette());
    const double end = std::min(L.scene_offset.y() + SCENE_H * L.scene_scale, ctx.h());
    const QColor shade = QColor::fromRgbF(0.027f, 0.043f, 0.04f, 0.45f);
    QLinearGradient fade(QPointF(0, end - 220), QPointF(0, end));
    fade.setColorAt(0, Qt::transparent);
    fade.setColorAt(1, shade);
    ctx.p.fillRect(QRectF(-2000, end - 220, ctx.w() + 4000, 220), fade);
    ctx.p.fillRect(QRectF(-2000, end, ctx.w() + 4000, 600), shade);
}

// --- input ---

bool XequeView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        // Where the platform turns touches into left-button events, the emulated press is the
        // one taken, so a touch never acts twice.
        if (QCoreApplication::testAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents)) {
            event->ignore();
            return false;
        }
        auto* touch = static_cast<QTouchEvent*>(event);
        if (event->type() == QEvent::TouchBegin && !touch->points().isEmpty()) {
            _press(touch->points().first().position());
        } else if (event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel) {
            _ui->pressed_id.clear();
            update();
        }
        event->accept();
        return true;
    }
    default: return QWidget::event(event);
    }
}

void XequeView::_press(QPointF window)
{
    const QPointF at = to_design(window);
    const XequeUi::Hit* hit = _ui->hit_at(at);
    _ui->pressed_id = hit ? hit->id : QString();
    _ui->on_press(at);
    update();
}

void XequeView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    _press(event->position());
}

void XequeView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    _ui->pressed_id.clear();
    update();
}

void XequeView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    _ui->on_hover(to_design(event->position()));
}

void XequeView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat() && _ui->on_escape()) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace xeque
