// The phone match HUD's actions panel: a framed grid of the match actions available now.
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "emote/emote_prefs.h"
#include "platform/canvas_layer.h"
#include "platform/layer_depths.h"
#include "ranked/draw_rematch_ui.h"
#include "ranked/match_hud.h"
#include "ranked/mobile_hud_button.h"
#include "ranked/mobile_hud_parts.h"
#include "ranked/mobile_match_hud.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "ui_kit/kit.h"
#include "ui_kit/outline_label.h"

namespace ranked {

using namespace hud_parts;

// Builds, sizes and paints a framed grid of action tiles and carries out their presses. The tiles
// are created once; after that refresh_actions lays the grid out from a fresh action_state and
// repaints the icons of the tiles in view. A press hands its work to a host hook, a stage button
// or the ranked controller, and ends in another refresh. Opening the panel closes the chat, and
// closing the panel empties _key, the state string the per-frame navigation update compares, so
// the controls are brought up to date afterwards.
void MobileMatchHud::_build_panel()
{
    _actions_layer = new platform::CanvasLayer(platform::LAYER_MOBILE_MATCH_ACTIONS, _host.stage);
    _actions_layer->setObjectName(QStringLiteral("MobileMatchActions"));
    // A plain widget keeps the taps it gets: they never reach the board beneath.
    _panel = new QWidget(_actions_layer);
    _panel->setObjectName(QStringLiteral("HudActions"));
    nine(_panel, QStringLiteral("PanelArt"), _img(QStringLiteral("panel")), QMargins(60, 90, 60, 40))->show();
    _plaque = picture(_panel, QStringLiteral("Plaque"), _img(QStringLiteral("plaque")));
    _plaque->show();
    _close = _flat(_panel, QStringLiteral("HudActionsClose"));
    picture(_close, QStringLiteral("Art"), _img(QStringLiteral("close")))->show();
    _close->show();
    connect(_close, &QPushButton::clicked, this, &MobileMatchHud::close_actions);
    _tiles_box = new QWidget(_panel);
    _tiles_box->setObjectName(QStringLiteral("Tiles"));
    // A tile exists for each known id from here on, whether it is shown or not. _layout_panel
    // looks tiles up by the same ids without a null check, so an id skipped here would crash it.
    for (const QString& id : MobileHudActions::ids()) {
        QPushButton* t = _flat(_tiles_box, QStringLiteral("Action_") + id);
        nine(t, QStringLiteral("TileArt"), _img(QStringLiteral("tile")), QMargins(18, 18, 18, 18))->show();
        auto* icon = new QLabel(t);
        icon->setObjectName(QStringLiteral("Icon"));
        icon->setAlignment(Qt::AlignCenter);
        // The label covers part of the button, and without this it would take the tap meant for
        // the tile.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* caption = new ui_kit::OutlineLabel(t);
        caption->setObjectName(QStringLiteral("Caption"));
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Line breaks come from newlines in the text alone; _layout_panel counts those to size the
        // font, and wrapping would make its count wrong.
        caption->setWordWrap(false);
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        caption->set_color(QColor(0xf3, 0xea, 0xd2));
        caption->set_outline(Qt::black, 3);
        // The id is captured by value because the loop's reference is gone by the time a tile is
        // pressed.
        connect(t, &QPushButton::clicked, this, [this, id] { press_tile(id); });
        _tiles.insert(id, t);
    }
    _panel->hide();
    _actions_layer->hide();
}

// isVisible also needs the parent layer to be shown, so a panel left open under a hidden layer
// counts as closed. The null check covers calls made before the panel is built.
bool MobileMatchHud::actions_open() const
{
    return _panel && _panel->isVisible();
}

void MobileMatchHud::open_actions()
{
    if (!on) return;
    // The chat and the panel are not meant to be open together: toggle_chat closes the panel in
    // turn.
    if (_host.chat_open && _host.chat_open() && _host.set_chat_open) _host.set_chat_open(false);
    _sheet->hide();
    // Remembered for _auto_close, which closes the panel when a game ends under it. A panel opened
    // after the end has true here and stays open.
    _over_at_open = game_over();
    // Shown before the refresh, because the refresh picks the glow from actions_open().
    _panel->show();
    refresh_actions();
}

void MobileMatchHud::close_actions()
{
    if (_panel) _panel->hide();
    // A built key contains separators and so is never empty; clearing this one makes the next
    // _keep_nav run its full update.
    _key.clear();
    if (_actions_glow) _actions_glow->set_tint(1, 1, 1);
}

void MobileMatchHud::toggle_actions()
{
    if (actions_open()) close_actions();
    else open_actions();
}

// Takes a snapshot of the host's hooks and buttons, made anew at each call. An unset hook reads as
// false or an empty string, except emotes_on, where no hook means the emotes are on.
MobileHudActions::State MobileMatchHud::action_state() const
{
    MobileHudActions::State s;
    s.mode = mode();
    // isHidden reads the button's own hide flag, so a button that merely sits under a hidden
    // parent still counts as available.
    s.restart_visible = _host.mobile_restart && !_host.mobile_restart->isHidden();
    s.mark_visible = _host.mobile_mark && !_host.mobile_mark->isHidden();
    s.analyze_visible = _host.mobile_analyze && !_host.mobile_analyze->isHidden();
    s.fullscreen_visible = _host.mobile_fullscreen && !_host.mobile_fullscreen->isHidden();
    s.bot_over = _host.bot_over && _host.bot_over();
    s.music_muted = _host.music_muted && _host.music_muted();
    s.effects_muted = _host.effects_muted && _host.effects_muted();
    s.voice_visible = _host.voice_available && _host.voice_available();
    s.voice_state = _host.voice_state ? _host.voice_state() : QString();
    s.chat_active = _host.chat_active && _host.chat_active();
    s.emotes_on = !_host.emotes_on || _host.emotes_on();
    // The match fields keep their defaults in bot games and when the UI's source is not a
    // RankedController.
    if (RankedUi* ui = _ui(); ui && !bot()) {
        if (auto* c = qobject_cast<RankedController*>(ui->src())) {
            s.in_match = c->in_match();
            s.status = c->status;
            // A flipped board means the local side is black, so an offer marked "b" is then the
            // player's own, and "w" is the opponent's.
            const bool black = c->game() && c->game()->board_flipped();
            s.own_draw_offer = !c->draw_offer.isEmpty() &&
                               c->draw_offer == (black ? QLatin1String("b") : QLatin1String("w"));
        }
    }
    return s;
}

QStringList MobileMatchHud::shown_tiles() const
{
    QStringList out;
    const MobileHudActions::State s = action_state();
    for (const QString& id : MobileHudActions::ids())
        if (MobileHudActions::shown(id, s)) out << id;
    return out;
}

void MobileMatchHud::press_tile(const QString& id)
{
    const auto click = [](QWidget* w) {
        // Goes through the stage's own button so that its connected handlers do the work. A null
        // or disabled button makes this do nothing.
        if (auto* b = qobject_cast<QAbstractButton*>(w)) b->click();
    };
    if (id == QLatin1String("resign")) {
        close_actions();
        click(_host.mobile_restart);
    } else if (id == QLatin1String("draw")) {
        close_actions();
        if (RankedUi* ui = _ui()) {
            auto* c = qobject_cast<RankedController*>(ui->src());
            // Three outcomes: the offer is sent if allowed; if not, and no offer is pending in a
            // ranked game, the player is told the draw rule; with an offer already pending,
            // nothing is said.
            if (c && c->can_offer_draw()) {
                c->offer_draw();
            } else if (c && c->draw_offer.isEmpty() && mode() == QLatin1String("ranked") &&
                       ui->match_hud() && ui->match_hud()->draw()) {
                ui->match_hud()->draw()->say(QString::fromUtf8(DRAW_RULE));
            }
        }
    } else if (id == QLatin1String("mark")) {
        click(_host.mobile_mark);
    } else if (id == QLatin1String("analyze")) {
        close_actions();
        click(_host.mobile_analyze);
    } else if (id == QLatin1String("music") || id == QLatin1String("fx")) {
        QPushButton* t = _tiles.value(id);
        // The tile's rectangle in stage coordinates, so the popup can be placed against it
        // although the tile sits several parents deep.
        const QRectF anchor = t && _host.stage
                                  ? QRectF(QPointF(t->mapTo(_host.stage, QPoint(0, 0))), QSizeF(t->size()))
                                  : QRectF(_host.stage->rect().center(), QSizeF(60, 60));
        if (_host.volume_popup) _host.volume_popup(id, anchor);
    } else if (id == QLatin1String("mic")) {
        if (_host.voice_press) _host.voice_press();
    } else if (id == QLatin1String("full")) {
        click(_host.mobile_fullscreen);
    } else if (id == QLatin1String("emotes")) {
        if (_host.toggle_emotes) _host.toggle_emotes();
    }
    // Runs after every press, so a toggle that took effect at once, such as the emotes, shows its
    // new icon without waiting for the navigation key to change.
    refresh_actions();
}

void MobileMatchHud::refresh_actions()
{
    if (!on) return;
    _layout_panel();
    // The glow belongs to the portrait bar's actions button, so landscape leaves the tint alone.
    if (orient == QLatin1String("p") && _actions_glow) {
        if (actions_open()) _actions_glow->set_tint(1.3, 1.2, 1.0);
        else _actions_glow->set_tint(1, 1, 1);
    }
}

void MobileMatchHud::_layout_panel()
{
    // One snapshot decides both visibility and captions, so the two agree within a pass.
    const MobileHudActions::State st = action_state();
    QStringList shown;
    for (const QString& id : MobileHudActions::ids()) {
        QPushButton* t = _tiles.value(id);
        const bool show = MobileHudActions::shown(id, st);
        t->setVisible(show);
        if (!show) continue;
        // The shown ids keep the order of ids(), and the grid is filled from this list, so hidden
        // actions leave no gaps.
        shown << id;
        const QString caption = MobileHudActions::caption(id, st);
        auto* label = t->findChild<QLabel*>(QStringLiteral("Caption"));
        if (label->text() != caption) label->setText(caption);
    }
    const auto [cols, rows] = MobileHudActions::grid(int(shown.size()));
    const QSizeF view = _host.stage->size();
    const QRectF safe = _host.safe_rect ? _host.safe_rect() : QRectF(QPointF(0, 0), view);
    QRectF panel;
    double tw = 0, th = 0, gx = 0, gy = 0, head = 0, left = 0;
    if (orient == QLatin1String("p")) {
        const double u = k;
        double h = 390 * u;
        // Two rows fit in 390 units; three or more add one tile height and one gap, 138 units,
        // giving 528.
        if (rows >= 3) h += (126 + 12) * u;
        // The panel's lower edge reaches 10 units below the top of the navigation bar, so the two
        // overlap with no strip of board between them.
        const double bottom = _p.nav_top + 10 * u;
        panel = QRectF(safe.left(), bottom - h, safe.width(), h);
        gx = 22 * u;
        gy = 12 * u;
        // The width is always figured for four columns, even when fewer are used. At k = 1 a panel
        // 800 wide gives (800 - 80 - 66) / 4 = 163.5; from 866 on the limit of 180 holds.
        tw = std::min(180 * u, (panel.width() - 80 * u - 3 * gx) / 4);
        // The rows share what is left under the header and above the bottom margin. At k = 1 with
        // two rows that is (390 - 92 - 28 - 12) / 2 = 129 each; the clamp keeps tiles from
        // becoming too flat or too tall for their width.
        th = std::clamp((panel.height() - 92 * u - 28 * u - (rows - 1) * gy) / rows, 0.62 * tw, 1.05 * tw);
        head = 92 * u;
        left = (panel.width() - (cols * tw + (cols - 1) * gx)) / 2;
        _plaque->setGeometry(QRectF(panel.width() / 2 - 137 * u, -42 * u, 274 * u, 84 * u).toAlignedRect());
        _close->setGeometry(QRectF(panel.width() - 6 * u - 84 * u, 12 * u, 84 * u, 82 * u).toAlignedRect());
    } else {
        // A safe height of 250 gives about 69, while 360 would give 111 and is cut to 86. The
        // other landscape sizes follow from this height, so the tiles keep their 180 to 126 shape.
        th = std::clamp((safe.height() - 70) / 2.6, 58.0, 86.0);
        tw = th * 180.0 / 126.0;
        gx = gy = 8;
        head = 0.62 * th;
        // The 40 is the margin of 20 on both sides, matching left below.
        const double w = cols * tw + (cols - 1) * gx + 40;
        const double h = std::min(safe.height(), head + rows * th + (rows - 1) * gy + 22);
        const double right = _l.tab.left() - 4;
        // The panel ends 4 pixels left of the tab button. If it is wider than the room there, its
        // left edge stays at the safe area and the panel runs on to the right.
        panel = QRectF(std::max(safe.left(), right - w), safe.center().y() - h / 2, w, h);
        left = 20;
        const double ps = head / 84.0 * 1.1;
        _plaque->setGeometry(QRectF(panel.width() / 2 - 137 * ps, -0.18 * 84 * ps, 274 * ps, 84 * ps).toAlignedRect());
        _close->setGeometry(QRectF(panel.width() - 6 - 0.9 * head, 4, 0.9 * head, 0.9 * head).toAlignedRect());
    }
    _panel->setGeometry(panel.toAlignedRect());
    _tiles_box->setGeometry(_panel->rect());
    if (auto* art = _panel->findChild<QWidget*>(QStringLiteral("PanelArt"))) art->setGeometry(_panel->rect());
    if (auto* art = _close->findChild<QWidget*>(QStringLiteral("Art"))) art->setGeometry(_close->rect());
    for (int i = 0; i < shown.size(); ++i) {
        QPushButton* t = _tiles.value(shown[i]);
        // Integer division and remainder turn the index into a cell: with four columns, index 5
        // lands in column 1 of row 1, counting from zero.
        const QRectF r(left + (i % cols) * (tw + gx), head + (i / cols) * (th + gy), tw, th);
        t->setGeometry(r.toAlignedRect());
        if (auto* art = t->findChild<QWidget*>(QStringLiteral("TileArt"))) art->setGeometry(t->rect());
        auto* icon = t->findChild<QLabel*>(QStringLiteral("Icon"));
        icon->setGeometry(QRectF(0.3 * tw, 0.1 * th, 0.4 * tw, 0.44 * th).toAlignedRect());
        auto* caption = t->findChild<QLabel*>(QStringLiteral("Caption"));
        caption->setGeometry(QRectF(4, 0.54 * th, tw - 8, 0.42 * th).toAlignedRect());
        const int lines = int(caption->text().count(QLatin1Char('\n'))) + 1;
        int fs = std::max(10, int(std::lround(0.17 * th)));
        // All lines must fit the caption's 0.42 of the tile height at 1.12 line spacing. For a
        // tile 129 high, one line gets 22 pixels, while three lines would be held to 16.
        if (lines > 1) fs = std::min(fs, int(0.42 * th / (lines * 1.12)));
        QFont f = ui_kit::Kit::serif_bold(std::max(8, fs));
        f.setPixelSize(std::max(8, fs));
        // Measures with the current f, captured by reference, so each step of the shrinking loop
        // sees the smaller size. The loop stops at 8 pixels even if the text is still too wide.
        const auto widest = [&] {
            double w = 0;
            for (const QString& line : caption->text().split(QLatin1Char('\n')))
                w = std::max(w, QFontMetricsF(f).horizontalAdvance(line));
            return w;
        };
        while (fs > 8 && widest() > tw - 10) f.setPixelSize(--fs);
        caption->setFont(f);
        // Painted after the icon label has its geometry, since the image takes its size from the
        // label.
        _paint_tile_icon(shown[i]);
        t->raise();
    }
    _plaque->raise();
    // The tiles box fills the panel and was created after the close button, so without raising the
    // button the box would lie over it and take its taps.
    _close->raise();
}

void MobileMatchHud::_paint_tile_icon(const QString& id)
{
    QPushButton* t = _tiles.value(id);
    auto* icon = t->findChild<QLabel*>(QStringLiteral("Icon"));
    // An empty label would give a null image, which cannot be painted on.
    const QSize size = icon->size().expandedTo(QSize(1, 1));
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QColor gold(0xf2, 0xc6, 0x6d);
    const double side = std::min(size.width(), size.height());
    // The largest centred square in the label; icons are drawn in fractions of its side, so they
    // keep their proportions in any tile shape.
    const QRectF sq((size.width() - side) / 2, (size.height() - side) / 2, side, side);
    const MobileHudActions::State st = action_state();
    const auto art = [&](const QString& name, bool grey) {
        const QImage a = _img(name);
        if (a.isNull()) return;
        p.drawImage(sq, a);
        if (grey) {
            // Tinted 55 % grey.
            p.setCompositionMode(QPainter::CompositionMode_Multiply);
            // Multiplying darkens the picture, a channel of 200 becoming 110, but the opaque fill
            // also turns the transparent surroundings solid grey.
            p.fillRect(sq, QColor::fromRgbF(0.55f, 0.55f, 0.55f));
            // Keeps the result only where the picture has alpha, which cuts that grey away and
            // restores the soft edges. The normal mode must come back afterwards, or the strike
            // line would be blended wrongly.
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            p.drawImage(sq, a);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
    };
    bool strike = false;
    if (id == QLatin1String("resign")) {
        // After a bot game the resign tile shows a circular arrow instead of the flag.
        if (bot() && st.bot_over) {
            p.setPen(QPen(gold, std::max(2.0, side * 0.08), Qt::SolidLine, Qt::RoundCap));
            const double r = side * 0.36;
            // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. This
            // one runs from -70 to 220 degrees and leaves a gap of 70 for the arrowhead.
            p.drawArc(QRectF(sq.center() - QPointF(r, r), QSizeF(2 * r, 2 * r)), -70 * 16, 290 * 16);
            // The head at the arc's start, pointing along it.
            const double a0 = qDegreesToRadians(-70.0);
            // The sine is negated because y grows downwards: at -70 degrees the point lies below
            // and a little right of the centre.
            const QPointF tip = sq.center() + QPointF(std::cos(a0) * r, -std::sin(a0) * r);
            const QPointF along(-std::sin(a0), -std::cos(a0));  // the arc's direction there
            const QPointF out(std::cos(a0), -std::sin(a0));
            const double hs = side * 0.16;
            QPainterPath head;
            // The point of the head sits in the gap, ahead of the arc's end, and the two wings
            // reach back over the stroke.
            head.moveTo(tip - along * hs);
            head.lineTo(tip + out * hs * 0.8 + along * hs * 0.4);
            head.lineTo(tip - out * hs * 0.8 + along * hs * 0.4);
            head.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(gold);
            p.drawPath(head);
        } else {
            art(QStringLiteral("ico_flag"), false);
        }
    } else if (id == QLatin1String("draw")) {
        QFont f = title(side * 0.62);
        QPainterPath half;
        const QRectF box = QFontMetricsF(f).boundingRect(QStringLiteral("½"));
        // Text is placed by its baseline, so the centre of the glyph's bounds is subtracted to
        // centre the visible shape.
        half.addText(sq.center() - box.center(), f, QStringLiteral("½"));
        p.setPen(QPen(QColor(0x1a, 0x10, 0x08), std::max(2.0, side * 0.06), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(half);
        // Filled after the outline, so the gold covers the stroke's inner half and the dark edge
        // remains outside.
        p.fillPath(half, gold);
    } else if (id == QLatin1String("mark")) {
        art(QStringLiteral("ico_mark"), false);
    } else if (id == QLatin1String("analyze")) {
        p.setPen(QPen(gold, std::max(2.0, side * 0.09), Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(QRectF(sq.left() + side * 0.15, sq.top() + side * 0.15, side * 0.46, side * 0.46));
        p.setPen(QPen(gold, std::max(3.0, side * 0.14), Qt::SolidLine, Qt::RoundCap));
        // The ring's centre is at 0.38 and its radius is 0.23, so it crosses the diagonal near
        // 0.54; starting the handle at 0.58 joins them without entering the lens.
        p.drawLine(sq.topLeft() + QPointF(side * 0.58, side * 0.58), sq.topLeft() + QPointF(side * 0.86, side * 0.86));
    } else if (id == QLatin1String("music") || id == QLatin1String("fx") || id == QLatin1String("mic")) {
        // The microphone counts as off in every voice state but CONNECTED, including while no
        // state is known.
        const bool off = id == QLatin1String("music") ? st.music_muted
                         : id == QLatin1String("fx")  ? st.effects_muted
                                                      : st.voice_state != QLatin1String("CONNECTED");
        art(QStringLiteral("ico_") + id, off);
        strike = off;
    } else if (id == QLatin1String("leave")) {
        p.setPen(QPen(gold, std::max(2.0, side * 0.09), Qt::SolidLine, Qt::RoundCap));
        const QRectF in = sq.adjusted(0.1 * size.height(), 0.1 * size.height(), -0.1 * size.height(), -0.1 * size.height());
        p.drawLine(in.topLeft(), in.bottomRight());
        p.drawLine(in.topRight(), in.bottomLeft());
    } else if (id == QLatin1String("full")) {
        art(QStringLiteral("ico_full"), false);
    } else if (id == QLatin1String("emotes")) {
        emote::EmotePrefs::draw_icon(p, sq, st.emotes_on ? gold : QColor(0x8c, 0x8c, 0x8c));
        strike = !st.emotes_on;
    } else {
        // Ids without an icon of their own get this plain round mark, so a new tile is never
        // blank.
        p.setPen(QPen(gold, std::max(2.0, side * 0.07)));
        p.drawEllipse(sq.adjusted(side * 0.12, side * 0.12, -side * 0.12, -side * 0.12));
        p.drawArc(sq.adjusted(side * 0.3, side * 0.3, -side * 0.3, -side * 0.3), -30 * 16, -120 * 16);
    }
    // Drawn last, so the line lies over whichever icon was painted.
    if (strike) {
        p.setPen(QPen(QColor(0xe0, 0x61, 0x4b), std::max(2.0, 0.08 * size.height()), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(sq.topLeft() + QPointF(0.15, 0.15) * side, sq.topLeft() + QPointF(0.85, 0.85) * side);
    }
    p.end();
    icon->setPixmap(QPixmap::fromImage(img));
}

}  // namespace ranked
