/*
 * Dresses the match screen as a painted table: the controls of the existing screens are moved onto
 * the regions of one picture, and given back later. _frame() runs on each clock tick and compares
 * wanted() with `on`; a difference asks the host for a layout pass, where before_layout() may
 * restore() and after_layout() may apply(). apply() sets the scale and offset that placing works
 * from, hands what it borrows to _orig and ends in keep(), which then runs on each tick to hold
 * the table against changes made by the screens. restore() hides the skin's own widgets and has
 * _orig put the borrowed ones back.
 */
#include "ranked/board_skin.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <cmath>

#include "cosmetics/board_colors.h"
#include "platform/asset_locator.h"
#include "platform/canvas_layer.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "profile/player_portrait.h"
#include "ranked/player_plaque.h"
#include "ranked/art_bg.h"
#include "ranked/card_hit.h"
#include "ranked/clock_view.h"
#include "ranked/match_hud.h"
#include "ranked/match_strips.h"
#include "ui_kit/outline_label.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "ranked/settings_panel.h"
#include "ranked/skin_marks.h"
#include "ui_kit/art_button.h"
#include "ui_kit/kit.h"
#include "world/board_geometry.h"

namespace ranked {

namespace {

using R = PcRegions;
using Kind = StyleRecord::Kind;

const QColor CREAM(0xf6, 0xf1, 0xe6);
const QColor GOLD(0xf3, 0xd2, 0x7e);

// The size is kept at 8 px or more, so a tiny stage still gets a valid font. _text() and _fit()
// set their own pixel size on the result; there the number passed in does not decide the size,
// just family and weight count.
QFont bold_font(int px)
{
    QFont f = platform::Fonts::title_font(std::max(8, px), QFont::Bold);
    f.setPixelSize(std::max(8, px));
    return f;
}

QFont semi_font(int px)
{
    QFont f = platform::Fonts::title_font(std::max(8, px), QFont::DemiBold);
    f.setPixelSize(std::max(8, px));
    return f;
}

}  // namespace

BoardSkin::BoardSkin(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

BoardSkin::~BoardSkin() = default;

void BoardSkin::setup(const SkinHost& host, platform::FrameClock* clock)
{
    _host = host;
    QWidget* stage = _host.stage;
    // Without a stage nothing is built and the clock is not connected, so _frame() never runs from
    // it.
    if (!stage) return;
    _bg = new ArtBg(stage);
    // Two layers share one depth. The marks layer is built with Input::PassAll and carries what is
    // only looked at, such as the move list; the second one holds the controls that are pressed.
    // Both stay hidden until apply().
    _marks_layer = new platform::CanvasLayer(platform::LAYER_MATCH_BOARD_SKIN, stage,
                                             platform::CanvasLayer::Input::PassAll);
    _marks_layer->setObjectName(QStringLiteral("BoardSkinMarks"));
    _marks = new SkinMarks(this, _marks_layer);
    _layer = new platform::CanvasLayer(platform::LAYER_MATCH_BOARD_SKIN, stage);
    _layer->setObjectName(QStringLiteral("BoardSkinLayer"));
    _settings = new SettingsPanel(this, _layer);
    _settings->hide();
    _layer->hide();
    _marks_layer->hide();
    // The skin is the context object of the connection, so the ticks stop reaching it once it is
    // destroyed.
    if (clock) connect(clock, &platform::FrameClock::ticked, this, [this] { _frame(); });
}

RankedUi* BoardSkin::_ui(bool casual) const
{
    // The host's hooks are optional throughout: an unset one reads as null, empty or false, and
    // callers test the result before using it.
    const auto& get = casual ? _host.casual_ui : _host.ranked_ui;
    return get ? get() : nullptr;
}

RankedUi* BoardSkin::match_ui() const
{
    // Any mode other than casual, the empty one included, leads to the ranked screen.
    return _ui(mode() == QLatin1String("casual"));
}

QString BoardSkin::mode() const
{
    return _host.mode ? _host.mode() : QString();
}

// True when the table can stand: a stage and a board, one of the four match modes, the wood theme
// and no phone layout. Both layout hooks and _frame() ask this one question, so a new condition
// belongs here and nowhere else.
bool BoardSkin::wanted() const
{
    world::World* board = _host.board;
    if (!_host.stage || !board) return false;
    const QString m = mode();
    if (m != QLatin1String("ranked") && m != QLatin1String("casual") && m != QLatin1String("bot") &&
        m != QLatin1String("online"))
        return false;
    // Asks whether the board is hidden anywhere below the stage. The stage's own visibility does
    // not count, so hiding the whole window does not take the skin off.
    if (!board->isVisibleTo(_host.stage)) return false;
    if (board->visual_theme != QLatin1String("wood")) return false;
    return !(_host.phone && _host.phone());
}

QString BoardSkin::art() const
{
    if (bot()) return QString::fromLatin1(ART_BOT);
    if (room()) return QString::fromLatin1(ART_ROOM);
    return QString::fromLatin1(ART_RANKED);
}

void BoardSkin::before_layout()
{
    // Folding or binding the chat changes which of its controls the table shows: the skin
    // goes back to the plain screen first, so nothing hidden for the old state stays hidden.
    if (on && (!wanted() || _chat_state() != _chat_sig)) restore();
}

void BoardSkin::after_layout()
{
    // Runs on each layout pass, also when the skin is already on, because a resize changes the
    // scale and so the place of everything. apply() must therefore stand being repeated without a
    // restore() in between.
    if (wanted()) apply();
}

void BoardSkin::_frame()
{
    if (!_host.stage) return;
    if (wanted() != on) {
        // A change always goes through the stage's layout pass.
        if (_host.relayout && !_asked_layout) {
            // Guards against a relayout that leads back into this method before the first request
            // has returned.
            _asked_layout = true;
            _host.relayout();
            _asked_layout = false;
        }
        // No keep() on this tick: if the layout pass put the skin on, apply() has already done it,
        // and if it took the skin off there is nothing to hold.
        return;
    }
    if (on) keep();
}

// Pictures are loaded once per path. A file that fails to load is remembered as a null image and
// not tried again. The returned copy keeps the cache key of the stored image, by which
// ArtBg::set_art() sees that nothing has changed.
QImage BoardSkin::_image(const QString& path)
{
    auto it = _images.find(path);
    if (it == _images.end()) {
        QImage image(platform::AssetLocator().path(path));
        it = _images.insert(path, image);
    }
    return *it;
}

// The fallback when the host gives no coloured pieces: the original set, each piece with its
// texture and region.
QHash<QString, world::World::Sprite> BoardSkin::PECAS()
{
    QHash<QString, world::World::Sprite> out;
    const auto& base = cosmetics::BoardColors::original_pieces();
    for (auto it = base.constBegin(); it != base.constEnd(); ++it)
        out.insert(it.key(), {it->texture, it->region});
    return out;
}

void BoardSkin::apply()
{
    QWidget* stage = _host.stage;
    world::World* board = _host.board;
    if (!stage || !board) return;
    const QSizeF view = stage->size();
    // The smaller ratio fits the picture whole, and what is left over is split evenly: a stage
    // 2000 px wide with the picture scaled to 1600 gives an x offset of 200. Both values come
    // first because all placing below works from them.
    k = std::min(view.width() / R::W, view.height() / R::H);
    off = (QPointF(view.width(), view.height()) - QPointF(R::W, R::H) * k) / 2.0;
    kind = QStringLiteral("pc");
    // The list is filled again by _ghost(); without this a repeated apply() would hold each button
    // twice.
    _hits.clear();
    // Set before the rest, since keep() at the end reads `on` and `kind` when it decides about the
    // settings panel.
    on = true;
    // 2: the picture and the margin fill.
    _bg->setGeometry(QRect(QPoint(0, 0), stage->size()));
    _bg->set_art(_image(art()),
                 map(QRectF(0, 0, R::W, R::H)), R::CLEAN);
    _bg->set_squares(_image(QStringLiteral("visual_v018/casas_madeira.png")), map(R::BOARD));
    _bg->show();
    _bg->stackUnder(board);
    // 3
    _orig.rec(_host.forest, "visible", false);
    if (QObject* env = board->findChild<QObject*>(QStringLiteral("ForestEnvironment")))
        _orig.rec(env, "visible", false);
    // 4-6
    _place_board();
    world::BoardModel* model = &board->model();
    // A plain member of the model, so it is put back by a closure. On a repeated apply() the value
    // read here is already the skin's own `true`; giving back the right one depends on the first
    // entry under this name being the one that is kept.
    _orig.undo(model, "hide_status", [model, old = model->hide_status] { model->hide_status = old; });
    model->hide_status = true;
    // The stage dresses the wood board in the player's board colour already; the pieces are
    // the table's set in the player's piece colour.
    _orig.undo(board, "piece_override",
               [b = QPointer<world::World>(board), old = board->piece_override] {
                   if (b) b->piece_override = old;
               });
    // Without the host's coloured set the original pieces are used. The closure above holds the
    // board by QPointer, as the board may be gone by the time of the restore.
    board->piece_override = _host.colored_pieces ? _host.colored_pieces() : PECAS();
    board->update();
    // The match screens lay their own pieces out around the board where it is now; the skin
    // then moves the ones the picture shows.
    if (_host.placed) _host.placed(map(R::BOARD), map(R::MATERIAL), map(R::down(R::MATERIAL, true)));
    // 7
    _skin_strips();
    // The host draws the captured material itself and is told where: the region of the upper seat,
    // the same region moved down for the lower seat, and a font size scaled with the table.
    // restore() calls the hook again with false and empty rectangles.
    if (_host.material) {
        _host.material(true, map(R::MATERIAL), map(R::down(R::MATERIAL, true)),
                       qRound(R::MATERIAL_FS * k));
    }
    _layer->show();
    _marks_layer->show();
    _marks->setGeometry(_marks_layer->rect());
    _apply_pc();
    if (own_cards()) _apply_bot();
    // The move list's font depends on the scale, which is not part of its signature. -1 matches no
    // real signature, so keep() writes the text again.
    _moves_sig = -1;
    // Run at once rather than on the next tick, so names are fitted and stray widgets hidden
    // before the table is first painted.
    keep();
    platform::CanvasLayer::restack(stage);
}

void BoardSkin::_place_board()
{
    world::World* board = _host.board;
    const QRectF b = map(R::BOARD);
    // The widget is larger than the playing field: the field begins at ORIGIN inside a canvas of
    // CANVAS units. The scale comes from the field, and the widget's corner is pulled back so that
    // the field lands on the region. With s at 0.5, an origin of (100, 60) would put the corner 50
    // px left of the region and 30 px above it.
    const double s = b.width() / world::BOARD;
    const QPointF corner = b.topLeft() - world::ORIGIN * s;
    board->setGeometry(QRectF(corner, QSizeF(world::CANVAS, world::CANVAS) * s).toAlignedRect());
    QWidget* stage = _host.stage;
    // The stage's rectangle in the board's own units, handed to update_presentation(). This has to
    // follow setGeometry(), since mapFrom() counts from the board's new position.
    const QPointF tl = board->to_board(QPointF(board->mapFrom(stage, QPoint(0, 0))));
    const QPointF br = board->to_board(
        QPointF(board->mapFrom(stage, QPoint(stage->width(), stage->height()))));
    board->update_presentation(QRectF(tl, br));
}

void BoardSkin::restore()
{
    // 1
    if (_bot_moves) _bot_moves->hide();
    for (ui_kit::ArtButton* b : std::as_const(_bot_after)) b->hide();
    for (QLabel* l : std::as_const(_card_labels)) l->hide();
    for (QLabel* l : std::as_const(_portraits)) l->hide();
    for (QLabel* l : std::as_const(_subs)) l->hide();
    for (CardHit* h : std::as_const(_card_hits)) h->hide();
    // 2-3
    world::World* board = _host.board;
    // Gives back what was borrowed: visibility, fonts, styles, parents and the values held by
    // closures.
    _orig.restore();
    // Texts and fonts have just changed back, so the remembered fits no longer hold.
    _fitted.clear();
    if (board) board->update();
    // 5: clocks back to their own plates.
    for (RankedUi* ui : {_ui(false), _ui(true)}) {
        // Both screens are gone through, because the mode may already have changed when the skin
        // comes off, and match_ui() would then name the wrong one.
        if (!ui || !ui->match_hud()) continue;
        for (ClockView* c : {ui->match_hud()->top.clock, ui->match_hud()->bottom.clock})
            if (c) c->set_bare(false);
    }
    if (_host.bot_clocks) _host.bot_clocks({}, {}, 0);
    if (_host.material) _host.material(false, {}, {}, 0);
    // 6
    _hits.clear();
    on = false;
    kind.clear();
    _bg->hide();
    // The chat picture goes with the skin; the next table starts without it.
    _bg->set_chat({}, {});
    _settings->hide();
    _layer->hide();
    _marks_layer->hide();
}

// ---------------------------------------------------------------- placing

void BoardSkin::_ghost(QWidget* button, const QRectF& region, const QString& id)
{
    if (!button) return;
    // The picture already shows this button, so the real one is laid over its region, set to ghost
    // and kept visible to take the presses. The entry in _hits keeps button, region and id
    // together.
    _place(button, region);
    _orig.rec(button, "ghost", true);
    _orig.rec(button, "visible", true);
    _hits.append({button, region, id});
    // The back pulse draws from this part of the picture.
    const QString src = art();
    const QVariantList tag{src, region};
    // The tag names the picture and the part of it that lies under the button. It changes when the
    // table changes, say from the ranked to the bot picture, and only then is the pulse repainted.
    if (button->property("art_src").toList() != tag) {
        _orig.rec(button, "art_src", tag);
        if (QWidget* pulse = button->findChild<QWidget*>(QStringLiteral("BackPulse")))
            pulse->update();
    }
}

void BoardSkin::_place(QWidget* control, const QRectF& region)
{
    if (!control) return;
    // The new host comes before the geometry, because a widget's position counts from its parent.
    _orig.rec(control, "host", QVariant::fromValue<QObject*>(_layer));
    _orig.ov(control, Kind::Const, QStringLiteral("minimumWidth"), 0);
    // The old size limits are lifted first: setGeometry() is bound by them, and a button with a
    // fixed size would not take the size of its region.
    control->setMinimumSize(0, 0);
    control->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    control->setGeometry(map(region).toAlignedRect());
}

void BoardSkin::_text(QLabel* label, const R::TextSpec& line, const QFont& font,
                      const QColor& colour)
{
    if (!label) return;
    const int px = std::max(8, int(std::lround(line.size * k)));
    QFont f = font;
    f.setPixelSize(px);
    // The changes go through _orig because these labels belong to the match screen and must get
    // their own look back.
    _orig.ov(label, Kind::Font, QStringLiteral("font"), f);
    _orig.ov(label, Kind::Style, QStringLiteral("normal"),
             QStringLiteral("QLabel { color: %1; background: transparent; }").arg(colour.name()));
    _orig.rec(label, "host", QVariant::fromValue<QObject*>(_layer));
    _orig.rec(label, "alignment", int(Qt::AlignLeft | Qt::AlignTop));
    _orig.rec(label, "wordWrap", false);
    label->setMinimumSize(0, 0);
    const QFontMetricsF fm(f);
    // The text is placed by its baseline, as the picture's lines are: with the baseline at y 100
    // and an ascent of 20, the label's top goes to 80. This relies on the top alignment set above.
    const QPointF top = off + QPointF(line.x, line.baseline) * k - QPointF(0, fm.ascent());
    label->setGeometry(QRectF(top, QSizeF(line.width * k, fm.height() + 2)).toAlignedRect());
    label->setProperty("skin_base", line.size);
}

void BoardSkin::_fit(QLabel* label, const QFont& font, double base)
{
    if (!label) return;
    // Everything the fit depends on, joined into one string: text, width, position, current size,
    // font and wanted size. keep() comes here on each tick, and an unchanged string saves the
    // measuring.
    const auto seen = [&] {
        return QStringList{label->text(), QString::number(label->width()), QString::number(label->y()),
                           QString::number(label->font().pixelSize()), font.family(),
                           QString::number(font.weight()), QString::number(base * k, 'g', 17)}
            .join(QLatin1Char('|'));
    };
    if (_fitted.value(label) == seen()) return;
    // The whole line, also after it was shortened here (a caller may have set a new one).
    QString line = label->text();
    // If the label still shows the shortened text made here, the fit starts from the whole line
    // kept beside it. Any other text was set by someone else and is the new whole line.
    if (line == label->property("skin_elided").toString())
        line = label->property("skin_whole").toString();
    const int floor = 6;
    // Starts at the scaled size and goes down a pixel at a time until the line fits, but not below
    // 6.
    int px = std::max(floor, int(std::lround(base * k)));
    QFont f = font;
    f.setPixelSize(px);
    const double room = label->width() - 2;
    while (px > floor && QFontMetricsF(f).horizontalAdvance(line) > room) f.setPixelSize(--px);
    // Still too long at the smallest size: it ends in an ellipsis rather than being cut.
    const QString shown = QFontMetricsF(f).horizontalAdvance(line) > room
                              ? QFontMetricsF(f).elidedText(line, Qt::ElideRight, room)
                              : line;
    if (shown != label->text()) {
        label->setText(shown);
        label->setProperty("skin_whole", line);
        label->setProperty("skin_elided", shown);
        // Taken off, a shortened line of someone else's label is whole again.
        _orig.undo(label, "shortened", [w = QPointer<QLabel>(label)] {
            if (w && w->text() == w->property("skin_elided").toString())
                w->setText(w->property("skin_whole").toString());
        });
    }
    if (label->font().pixelSize() != px) {
        // A smaller font would lift the text off its painted line, so the label moves down by the
        // lost ascent: from 20 to 15 at y 80 the baseline stays at 100 and y becomes 85.
        const double baseline = label->y() + QFontMetricsF(label->font()).ascent();
        label->setFont(f);
        label->move(label->x(), int(std::lround(baseline - QFontMetricsF(f).ascent())));
    }
    // Taken again at the end, because text, font and y may have changed above. The earlier string
    // would never match and the fit would run on each tick.
    _fitted.insert(label, seen());
}

void BoardSkin::_skin_strips()
{
    if (own_cards()) {
        _skin_bot_cards();
        // A room's games are untimed: its plates carry no clock.
        if (bot() && _host.bot_clocks) {
            _host.bot_clocks(map(R::CLOCK), map(R::down(R::CLOCK, true)),
                             qRound(R::CLOCK_FS * k));
        }
        return;
    }
    RankedUi* ui = match_ui();
    if (!ui || !ui->match_hud()) return;
    MatchHud* hud = ui->match_hud();
    // Must come before the loop, which takes its outlined subtitles from _subs by index: 0 for the
    // upper seat, 1 for the lower.
    _strip_subs();
    for (bool bottom : {false, true}) {
        MatchStrips::Strip& strip = bottom ? hud->bottom : hud->top;
        // 1-2: the card is painted; the strip's own plates stand down.
        if (strip.bg) strip.bg->setGeometry(map(R::card(bottom)).toAlignedRect());
        _orig.rec(strip.plaque, "visible", false);
        _orig.rec(strip.front, "visible", false);
        // 3: the portrait fills the painted frame, square.
        if (profile::PlayerPortrait* portrait = strip.portrait) {
            // The portrait goes 6 picture units past the painted region on each side. The margin
            // is added before mapping, so it grows with the table.
            _place(portrait, R::down(R::AVATAR, bottom).adjusted(-6, -6, 6, 6));
            portrait->square_frame();
        }
        // 4: the name and, over the strip's plain subtitle, an outlined copy of it.
        if (auto* name = qobject_cast<ui_kit::OutlineLabel*>(strip.name)) {
            _outline(name, 4);
            _text(name, R::down(R::NAME, bottom), bold_font(26), CREAM);
        }
        if (strip.sub) {
            _text(strip.sub, R::down(R::SUB, bottom), semi_font(17), GOLD);
            // The plain subtitle stays as the source: _keep_strips() copies its text and tooltip
            // to the outlined label on each tick.
            _orig.rec(strip.sub, "ghost", true);
            _text(_subs[bottom ? 1 : 0], R::down(R::SUB, bottom), semi_font(17), GOLD);
        }
        // 5: the league emblem in its painted socket.
        _place(strip.emblem, R::down(R::EMBLEM, bottom));
        // 7: the badge beside the name (placed every frame).
        if (strip.seal) {
            _orig.rec(strip.seal, "host", QVariant::fromValue<QObject*>(_layer));
            const int side = int(std::lround(26 * k));
            strip.seal->setFixedSize(side, side);
        }
        ClockView* clock = strip.clock;
        if (clock) {
            _place(clock, R::down(R::CLOCK, bottom));
            clock->set_bare(true);
            int px = int(std::lround(R::CLOCK_FS * k));
            // Measured with the fixed sample 00:00 rather than the time shown, so the size does
            // not jump while the clock runs. It stops shrinking at 10 px.
            while (px > 10 && QFontMetricsF(bold_font(px)).horizontalAdvance(QStringLiteral("00:00")) >
                                  R::CLOCK_W * k)
                --px;
            clock->set_font_size(px);
        }
    }
    _skin_online_hits();
}

void BoardSkin::_outline(ui_kit::OutlineLabel* label, int width)
{
    if (!label) return;
    // The outline is read before it is changed, and the closure holds the label by QPointer in
    // case its screen is gone first.
    _orig.undo(label, "outline",
               [l = QPointer<ui_kit::OutlineLabel>(label), c = label->outline_color(),
                w = label->outline_width()] {
                   if (l) l->set_outline(c, w);
               });
    label->set_outline(QColor(0, 0, 0, 140), width);
}

void BoardSkin::_strip_subs()
{
    // Made once and then reused. The labels let the mouse through, so a press on a subtitle
    // reaches the card's hit area under it.
    if (!_subs.isEmpty()) return;
    for (int i = 0; i < 2; ++i) {
        auto* l = new ui_kit::OutlineLabel(_layer);
        l->setObjectName(QStringLiteral("CardSub_%1").arg(i));
        l->setTextFormat(Qt::PlainText);  // league names and titles of other players
        l->set_outline(QColor(0, 0, 0, 140), 3);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->hide();
        _subs.append(l);
    }
}

void BoardSkin::_keep_strips()
{
    RankedUi* ui = match_ui();
    if (!ui || !ui->match_hud()) return;
    MatchHud* hud = ui->match_hud();
    for (bool bottom : {false, true}) {
        MatchStrips::Strip& strip = bottom ? hud->bottom : hud->top;
        // The painted frame stands for the portrait's own frame and seal.
        if (profile::PlayerPortrait* portrait = strip.portrait) {
            // Its own frame decoration is whatever it holds besides its box and picture,
            // and what it wears around it.
            QList<QWidget*> worn = portrait->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            if (QWidget* ornaments = portrait->ornaments())
                worn << ornaments->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (QWidget* w : worn)
                if (w != portrait->background() && w != portrait->avatar_rect() &&
                    w != portrait->ornaments() && !w->isHidden())
                    w->hide();
        }
        // Fitted on each tick, because the screen may set a new name at any time; _fit() returns
        // early when nothing has changed.
        _fit(strip.name, bold_font(26), R::NAME.size);
        if (strip.sub && !_subs.isEmpty()) {
            ui_kit::OutlineLabel* sub = _subs[bottom ? 1 : 0];
            // The outlined copy may show a shortened line, so it is the whole line that is
            // compared with the source. Comparing the shown text would find a difference on each
            // tick and set and fit a long subtitle over and over.
            const bool shortened = sub->text() == sub->property("skin_elided").toString();
            const QString whole = shortened ? sub->property("skin_whole").toString() : sub->text();
            if (whole != strip.sub->text()) sub->setText(strip.sub->text());
            sub->setToolTip(strip.sub->toolTip());
            _fit(sub, semi_font(17), R::SUB.size);
            if (sub->isHidden()) sub->show();
        }
        // The badge stands 8 px (scaled) after the end of the name, centred on its line.
        if (strip.seal && strip.name) {
            const QFontMetricsF fm(strip.name->font());
            // Limited to the label's width, so the badge cannot drift past the name's field. With
            // the name at x 200, 90 px of text and a scale of 1, the badge stands at 298.
            const double text_w = std::min<double>(fm.horizontalAdvance(strip.name->text()),
                                                   strip.name->width());
            const QRect n = strip.name->geometry();
            const int side = strip.seal->width();
            const QPoint at(int(std::lround(n.left() + text_w + 8 * k)),
                            n.center().y() - side / 2);
            if (strip.seal->pos() != at) strip.seal->move(at);
        }
    }
}

void BoardSkin::_make_card_hits()
{
    // Online tables and bot tables both come through here and share the same pair: 0 is the upper
    // card, 1 the lower.
    if (!_card_hits.isEmpty()) return;
    for (bool bottom : {false, true}) {
        auto* hit = new CardHit(_layer);
        hit->setObjectName(QStringLiteral("BotCardHit_%1").arg(bottom ? 1 : 0));
        hit->hide();
        // The hits live in the layer, which outlasts the skin when the stage goes.
        const QPointer<BoardSkin> self(this);
        // The closures belong to the hit they point to, so the bare pointer is valid whenever they
        // run; the skin is the one that may be missing. The card's rectangle is sent in global
        // coordinates.
        const auto tell = [self, hit, bottom](const char* what) {
            if (self) self->_card_pointer(what, bottom, QRect(hit->mapToGlobal(QPoint()), hit->size()));
        };
        hit->entered = [tell] { tell("hover"); };
        hit->left = [tell] { tell("unhover"); };
        hit->pressed = [tell] { tell("toggle"); };
        _card_hits.append(hit);
    }
}

void BoardSkin::_card_pointer(const char* what, bool bottom, const QRect& rect)
{
    // One of "hover", "unhover" or "toggle", as sent by the closures in _make_card_hits().
    const QString w = QString::fromLatin1(what);
    // A bot game: the seat's colour, key and info as the ranked screen gives them for it.
    if (own_cards()) {
        if (_host.bot_card_pointer) _host.bot_card_pointer(w, bottom, rect);
        return;
    }
    RankedUi* ui = match_ui();
    if (!ui || !ui->match_hud()) return;
    const MatchStrips::Strip& strip = bottom ? ui->match_hud()->bottom : ui->match_hud()->top;
    // A strip with no colour has no key yet, so nothing is reported for it.
    if (strip.color.isEmpty()) return;
    const QString key = QStringLiteral("chess_") + strip.color;
    const StageHooks& st = ui->stage;
    if (w == QLatin1String("unhover")) {
        // Leaving needs the key alone. The other two calls also pass the strip's info and the
        // card's rectangle.
        if (st.card_unhover) st.card_unhover(key);
    } else if (w == QLatin1String("hover")) {
        if (st.card_hover) st.card_hover(key, ui->strip_info(strip.color), rect);
    } else if (st.card_toggle) {
        st.card_toggle(key, ui->strip_info(strip.color), rect);
    }
}

void BoardSkin::_skin_online_hits()
{
    _make_card_hits();
    for (bool bottom : {false, true}) {
        CardHit* hit = _card_hits[bottom ? 1 : 0];
        hit->setGeometry(map(R::card(bottom)).toAlignedRect());
        // Under everything else the table holds, so its buttons and the badge keep theirs.
        hit->lower();
        hit->show();
    }
}

void BoardSkin::_skin_bot_cards()
{
    // The order of these labels is fixed: upper name, upper subtitle, lower name, lower subtitle.
    // keep() counts on it when it takes odd indexes for subtitles and indexes from 2 on for the
    // lower seat.
    if (_card_labels.isEmpty()) {
        for (int i = 0; i < 2; ++i) {
            auto* l = new QLabel(_layer);
            l->setObjectName(QStringLiteral("BotPortrait_%1").arg(i));
            l->setAlignment(Qt::AlignCenter);
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            _portraits.append(l);
        }
        for (int i = 0; i < 4; ++i) {
            auto* l = new ui_kit::OutlineLabel(_layer);
            l->setObjectName(QStringLiteral("BotCard_%1").arg(i));
            l->setTextFormat(Qt::PlainText);
            l->set_outline(QColor(0, 0, 0, 140), i % 2 ? 3 : 4);  // names 4, subtitles 3
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            _card_labels.append(l);
        }
    }
    _make_card_hits();
    for (bool bottom : {false, true}) {
        QLabel* portrait = _portraits[bottom ? 1 : 0];
        const QRect box = map(R::down(R::AVATAR, bottom)).toAlignedRect();
        const QImage face = _host.bot_portrait ? _host.bot_portrait(bottom) : QImage();
        // The picture's identity combined with the box width. Scaling a portrait smoothly is
        // costly, so it is done again only when one of the two has changed.
        const qint64 key = face.cacheKey() ^ (qint64(box.width()) << 48);
        if (portrait->property("skin_key").toLongLong() != key) {
            portrait->setPixmap(QPixmap::fromImage(face.isNull() ? face
                                                                 : face.scaled(box.size(), Qt::KeepAspectRatio,
                                                                               Qt::SmoothTransformation)));
            portrait->setProperty("skin_key", key);
        }
        portrait->setGeometry(box);
        portrait->show();
        CardHit* hit = _card_hits[bottom ? 1 : 0];
        hit->setGeometry(map(R::card(bottom)).toAlignedRect());
        // The card answers the pointer in a bot game; at a room's table the hit stays hidden.
        hit->setVisible(bot());
        const auto texts = _host.bot_card ? _host.bot_card(bottom)
                                          : std::pair<QString, QString>{};
        QLabel* name = _card_labels[bottom ? 2 : 0];
        QLabel* sub = _card_labels[bottom ? 3 : 1];
        name->setText(texts.first);
        sub->setText(texts.second);
        for (auto [label, line, font, colour] :
             {std::tuple{name, R::down(R::NAME, bottom), bold_font(26), CREAM},
              std::tuple{sub, R::down(R::SUB, bottom), semi_font(17), GOLD}}) {
            // The same baseline placing as in _text(), but set directly: these labels are the
            // skin's own, so there is nothing for _orig to give back.
            const int px = std::max(8, int(std::lround(line.size * k)));
            QFont f = font;
            f.setPixelSize(px);
            label->setFont(f);
            label->setStyleSheet(
                QStringLiteral("QLabel { color: %1; background: transparent; }").arg(colour.name()));
            const QFontMetricsF fm(f);
            const QPointF top = off + QPointF(line.x, line.baseline) * k - QPointF(0, fm.ascent());
            label->setGeometry(QRectF(top, QSizeF(line.width * k, fm.height() + 2)).toAlignedRect());
            // Text, font and position were just reset to the full line at full size, so the fit
            // starts afresh even if it had shrunk or shortened this label before.
            _fit(label, font, line.size);
            label->show();
        }
    }
}

void BoardSkin::_apply_pc()
{
    _ghost(_host.home_button, R::HOME, QStringLiteral("home"));
    _orig.ov(_host.desk_panel, Kind::Style, QStringLiteral("panel"),
             QStringLiteral("#MatchPlayerPanel { background: transparent; border: none; }"));
    // The panel goes, but the buttons that _ghost() takes out of it live on in the skin's layer.
    _orig.rec(_host.desk_panel, "visible", false);
    // What stays in the panel (its divider) has no place on the table.
    if (_host.desk_panel)
        _orig.rec(_host.desk_panel->findChild<QWidget*>(QStringLiteral("DeskDivider")), "visible",
                  false);
    if (_host.desk_voice) _ghost(_host.desk_voice, R::MIC, QStringLiteral("mic"));
    _orig.rec(_host.desk_mark, "visible", false);
    _ghost(_host.desk_gear, R::GEAR, QStringLiteral("gear"));
    if (world::World* board = _host.board) {
        world::BoardModel* model = &board->model();
        _orig.undo(model, "external_settings",
                   [model, old = model->external_settings] { model->external_settings = old; });
        // The board's settings are shown by the skin's own panel instead; _keep_settings() follows
        // the model's settings_open for it.
        model->external_settings = true;
    }
    _ghost(_host.desk_music, R::MUSIC, QStringLiteral("music"));
    _ghost(_host.desk_fx, R::FX, QStringLiteral("fx"));
    _ghost(_host.desk_fullscreen, R::FULL, QStringLiteral("full"));
    _orig.rec(_host.desk_analyze, "visible", false);
    _orig.rec(_host.desk_restart, "visible", false);
    // The resign button and the link line of online games.
    if (!own_cards()) {
        RankedUi* ui = match_ui();
        if (ui && ui->match_hud()) {
            MatchHud* hud = ui->match_hud();
            QPushButton* resign = hud->resign_button();
            _place(resign, R::RESIGN);
            _orig.ov(resign, Kind::Font, QStringLiteral("font"), bold_font(qRound(17 * k)));
            // The button keeps its place and its presses, while its text turns transparent and
            // leaves the picture's lettering to be seen.
            _orig.ov(resign, Kind::Style, QStringLiteral("normal"),
                     QStringLiteral("QPushButton { color: transparent; background: transparent;"
                                    " border: none; }"));
            _text(hud->link_label(), {R::LINK.left(), R::LINK.top() + 26, R::LINK.width(), 17},
                  bold_font(17), CREAM);
            // _text() has just turned wrapping off and made the label one line high. The link line
            // may need more, so both are set again here, and this has to stay after that call.
            _orig.rec(hud->link_label(), "wordWrap", true);
            hud->link_label()->setFixedHeight(int(R::LINK.height() * k));
        }
    }
    // The chat state this table was built for. before_layout() takes the skin off when the state
    // then differs, and after_layout() builds it anew.
    _chat_sig = _chat_state();
    _skin_chat_pc();
}

void BoardSkin::_apply_bot()
{
    _orig.rec(_host.match_plaque, "visible", false);
    _orig.rec(_host.desk_person, "visible", false);
    // The table's own cards name the computer and the player; the online strips stand down.
    for (QWidget* strip : _strip_plates()) _orig.rec(strip, "visible", false);
}

QList<QWidget*> BoardSkin::_strip_plates() const
{
    // The ranked screen's plates whatever the mode is, or an empty list while that screen or its
    // HUD does not exist.
    RankedUi* ui = _ui(false);
    if (!ui || !ui->match_hud()) return {};
    return {ui->match_hud()->top.bg, ui->match_hud()->bottom.bg};
}

// ---------------------------------------------------------------- every frame

void BoardSkin::keep()
{
    // From here on, whatever the match screens may have changed since the last tick is set right
    // again. Each step looks first and acts only on a difference, which keeps a quiet frame cheap.
    _keep_settings();
    if (own_cards()) {
        if (bot()) _keep_after();
        QList<QWidget*> hidden = _strip_plates();
        // _apply_bot() hid these already, but their screens may show them again during a game.
        // isHidden() reads the widget's own flag, so it works also while a parent is hidden.
        hidden << _host.match_plaque.data() << _host.desk_person.data();
        for (QWidget* w : std::as_const(hidden))
            if (w && !w->isHidden()) w->hide();
    }
    _keep_moves();
    QWidget* divider =
        _host.desk_panel ? _host.desk_panel->findChild<QWidget*>(QStringLiteral("DeskDivider")) : nullptr;
    for (QWidget* w : {_host.desk_analyze.data(), _host.desk_restart.data(), divider})
        if (w && !w->isHidden()) w->hide();
    if (own_cards()) {
        for (int i = 0; i < _card_labels.size(); ++i) {
            const R::TextSpec line = R::down(i % 2 ? R::SUB : R::NAME, i >= 2);
            _fit(_card_labels[i], i % 2 ? semi_font(17) : bold_font(26), line.size);
        }
    } else if (RankedUi* ui = match_ui(); ui && ui->match_hud()) {
        _keep_strips();
        QPushButton* resign = ui->match_hud()->resign_button();
        // The HUD may lay its button out again, so the painted place is set on each tick while the
        // button is visible.
        if (resign && resign->isVisible()) resign->setGeometry(map(R::RESIGN).toAlignedRect());
    }
    _marks->refresh();
}

void BoardSkin::_keep_settings()
{
    world::World* board = _host.board;
    // The model's flag decides and the panel follows it, so whoever flips the flag opens or closes
    // the panel on the next tick.
    const bool shown = on && kind == QLatin1String("pc") && board && board->model().settings_open;
    if (shown) {
        // The region is extended upward by the room for the pointer, in picture units.
        _settings->setGeometry(
            map(R::SETTINGS.adjusted(0, -SettingsPanel::POINTER_ROOM, 0, 0)).toAlignedRect());
        const QRectF gear = map(R::GEAR);
        // In the panel's own coordinates: a gear centred at 900 over a panel that begins at 700
        // gives 200. It is computed after setGeometry(), as it needs the panel's new x.
        _settings->pointer_x = gear.center().x() - _settings->x();
        _settings->gear_rect = gear;
    }
    if (shown != _settings->isVisible()) {
        _settings->setVisible(shown);
        if (shown) _settings->raise();
    }
}

void BoardSkin::_keep_after()
{
    const bool over = _host.bot_over && _host.bot_over();
    // The buttons are built when the first bot game ends and then kept. Until then the method
    // leaves below without placing anything.
    if (over && _bot_after.isEmpty()) {
        for (auto [key, label, frame] :
             {std::tuple{"again", "JOGAR DE NOVO", "btn_verde"}, std::tuple{"analyze", "ANALISAR", "btn_azul"}}) {
            auto* b = new ui_kit::ArtButton(_layer);
            b->setObjectName(QStringLiteral("BotAfter_") + QLatin1String(key));
            b->setText(QString::fromUtf8(label));
            b->setFocusPolicy(Qt::NoFocus);
            b->setProperty("frame_kind", QString::fromLatin1(frame));
            _bot_after.insert(QString::fromLatin1(key), b);
        }
        connect(_bot_after.value(QStringLiteral("again")), &QPushButton::clicked, this, [this] {
            if (_host.bot_again) _host.bot_again();
        });
        connect(_bot_after.value(QStringLiteral("analyze")), &QPushButton::clicked, this, [this] {
            if (_host.open_analysis) _host.open_analysis();
        });
    }
    if (_bot_after.isEmpty()) return;
    const QRectF a = map(R::AFTER);
    // Both buttons stay clear of the table's engraving on their left.
    const double room = a.right() - map(QRectF(R::ENGRAVING_RIGHT, a.top(), 1, 1)).left() - 10 * k;
    const double w = std::min(a.width() * 1.45, room / 2);
    const QRectF again(a.right() - w, a.top(), w, a.height());
    const QRectF analyze(again.left() - 10 * k - w, a.top(), w, a.height());
    for (auto [key, rect] : {std::pair{"again", again}, std::pair{"analyze", analyze}}) {
        ui_kit::ArtButton* b = _bot_after.value(QString::fromLatin1(key));
        if (over) {
            const double scale = 0.4 * k / 0.8;
            // Dressing a button is done again only for a new scale. A new button has no such
            // property and reads 0, so it is dressed on its first pass.
            if (b->property("skin_k").toDouble() != scale) {
                ui_kit::Kit::button(b, b->property("frame_kind").toString(), scale, qRound(16 * k));
                b->setProperty("skin_k", scale);
            }
            b->setGeometry(rect.toAlignedRect());
        }
        if (b->isVisible() != over) b->setVisible(over);
    }
}

QRectF BoardSkin::_moves_rect() const
{
    // The insets are applied in picture units before mapping, so the list keeps its margins at any
    // table size.
    return map(R::CHAT.adjusted(22, 66, -22, -22));
}

void BoardSkin::_keep_moves()
{
    if (!_moves_in_box()) {
        if (_bot_moves && !_bot_moves->isHidden()) _bot_moves->hide();
        return;
    }
    _keep_chat();
    if (!_bot_moves) {
        _bot_moves = new QLabel(_marks_layer);
        _bot_moves->setObjectName(QStringLiteral("BotMoves"));
        _bot_moves->setTextFormat(Qt::RichText);
        _bot_moves->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        _bot_moves->setWordWrap(false);
        _bot_moves->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QStringList san;
    int base = 0;
    if (bot()) {
        if (_host.bot_moves) san = _host.bot_moves();
    } else if (RankedUi* ui = match_ui()) {
        // A source of another type leaves the list empty. The base counts the half-moves played
        // before the first entry of the list.
        if (auto* c = qobject_cast<RankedController*>(ui->src())) {
            san = c->san_log;
            base = c->san_base;
        }
    }
    // Count and base in one number: 12 moves on a base of 4 give 12004. The text is built again
    // when this number changes.
    const int sig = int(san.size()) * 1000 + base;
    const QRectF rect = _moves_rect();
    if (_bot_moves->geometry() != rect.toAlignedRect()) {
        _bot_moves->setGeometry(rect.toAlignedRect());
        // A new rectangle holds a different number of rows, so the text is due again even with no
        // new move.
        _moves_sig = -1;
    }
    if (sig != _moves_sig) {
        _moves_sig = sig;
        // Only the newest rows that fit: the list follows the newest move.
        const int fs = qRound(MOVES_FS * k);
        const double row = QFontMetricsF(platform::Fonts::body_font(fs)).height() + 4;
        // Two rows are set aside for the title: a box 300 px high with rows of 20 holds 13. At
        // least one row is shown in any case.
        const int rows = std::max(1, int((rect.height() - 2 * row) / row));
        int skip = 0;
        const int total_rows = (int(san.size()) + (base % 2) + 1) / 2;
        // Whole rows are dropped from the top, and an odd base has one move less in its first row.
        // Five moves on base 1 make 3 rows; with room for 2, one move is skipped and the rest
        // begins on base 2, so move numbers and columns stay right.
        if (total_rows > rows) skip = (total_rows - rows) * 2 - (base % 2);
        QStringList shown = san.mid(std::max(0, skip));
        const int shown_base = skip > 0 ? base + skip : base;
        _bot_moves->setFont(platform::Fonts::body_font(fs));
        // moves_text() leaves marks for font size, title size and title family, which are filled
        // in here, where the scale is known.
        _bot_moves->setText(moves_text(shown, shown_base)
                                .replace(QLatin1String("{fs}"), QString::number(fs))
                                .replace(QLatin1String("{fb}"), QString::number(fs + 3))
                                .replace(QLatin1String("{ff}"), platform::Fonts::title_family()));
    }
    if (!_bot_moves->isVisible()) _bot_moves->show();
}

QString BoardSkin::esc(QString san)
{
    // The list is shown as rich text, so a < in a move would be read as markup. Square brackets
    // become round ones before the escaping.
    san.replace(QLatin1Char('['), QLatin1Char('(')).replace(QLatin1Char(']'), QLatin1Char(')'));
    return san.toHtmlEscaped();
}

QString BoardSkin::moves_text(const QStringList& san, int base)
{
    const QString muted = QStringLiteral("#a8a294");
    const QString bold = QStringLiteral("<span style=\"font-family:'{ff}'; font-size:{fb}px;"
                                        " font-weight:bold; color:#f3d27e;\">LANCES</span>");
    QString out = QStringLiteral("<div style=\"color:#efe6d2; font-size:{fs}px;\">") + bold;
    // Nothing played at all shows the empty text. An empty list on a base above 0 has earlier
    // moves that are not listed, and gets a row of dots further down.
    if (san.isEmpty() && base == 0) {
        out += QStringLiteral("<br><br><span style=\"color:%1;\">%2</span></div>")
                   .arg(muted, QString::fromUtf8(MOVES_EMPTY));
        return out;
    }
    const auto cell = [](const QString& text, const QString& colour = {}) {
        return colour.isEmpty()
                   ? QStringLiteral("<td style=\"padding-right:18px;\">%1</td>").arg(text)
                   : QStringLiteral("<td style=\"padding-right:18px; color:%1;\">%2</td>")
                         .arg(colour, text);
    };
    QString rows;
    const QString dots = QStringLiteral("…");
    if (san.isEmpty()) {
        rows += QStringLiteral("<tr>") + cell(dots, muted) + QStringLiteral("</tr>");
    } else {
        int i = 0;
        // An odd base means the first entry is Black's move. On base 5 it stands in row 3 with
        // dots in White's place, and the loop then goes on from index 1 with row 4.
        if (base % 2 == 1) {
            rows += QStringLiteral("<tr>") + cell(QString::number(base / 2 + 1) + QLatin1Char('.'), muted) +
                    cell(dots, muted) + cell(esc(san[0])) + QStringLiteral("</tr>");
            i = 1;
        }
        // Two entries a row; when Black has not answered yet, the last cell stays empty.
        for (; i < san.size(); i += 2) {
            rows += QStringLiteral("<tr>") +
                    cell(QString::number((base + i) / 2 + 1) + QLatin1Char('.'), muted) +
                    cell(esc(san[i])) + cell(i + 1 < san.size() ? esc(san[i + 1]) : QString()) +
                    QStringLiteral("</tr>");
        }
    }
    out += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">") + rows +
           QStringLiteral("</table></div>");
    return out;
}

// ---------------------------------------------------------------- voice and settings

bool BoardSkin::voice_usable() const
{
    return !own_cards() && _host.voice_available && _host.voice_available();
}

QString BoardSkin::voice_text() const
{
    // Without usable voice the text gives the reason, worded differently for a bot game. The plain
    // off status returns empty, so there is nothing to show for it.
    if (!voice_usable()) return QString::fromUtf8(bot() ? NO_VOICE_BOT : NO_VOICE);
    const QString status = _host.voice_status ? _host.voice_status() : QString();
    return status == QLatin1String(VOICE_OFF) ? QString() : status;
}

// Gives whether the setting is on and whether it can be used. Unset hooks count as the usual
// state: sound not muted, emotes on, full screen supported as long as there is a way to toggle it.
// The microphone is on only while the voice state is CONNECTED.
BoardSkin::Setting BoardSkin::setting_state(const QString& id) const
{
    if (id == QLatin1String("music"))
        return {!(_host.music_muted && _host.music_muted()), true};
    if (id == QLatin1String("fx"))
        return {!(_host.effects_muted && _host.effects_muted()), true};
    if (id == QLatin1String("mic")) {
        const bool enabled = voice_usable();
        return {enabled && _host.voice_state && _host.voice_state() == QLatin1String("CONNECTED"),
                enabled};
    }
    if (id == QLatin1String("full")) {
        const bool has = bool(_host.toggle_fullscreen);
        return {has && _host.fullscreen_on && _host.fullscreen_on(),
                has && (!_host.fullscreen_supported || _host.fullscreen_supported())};
    }
    if (id == QLatin1String("emotes"))
        return {!_host.emotes_on || _host.emotes_on(), true};
    return {};
}

void BoardSkin::toggle_setting(const QString& id)
{
    // A setting that cannot be used ignores the press. For full screen this also proves that the
    // hook called below is set.
    if (!setting_state(id).enabled) return;
    if (id == QLatin1String("music") || id == QLatin1String("fx")) {
        // Music and effects are not switched here; the press opens the volume popup beside their
        // button. If the button is not visible, the popup is anchored near the stage's upper
        // right: a stage 1280 px wide gives x 980 and y 70.
        QWidget* button = id == QLatin1String("music") ? _host.desk_music : _host.desk_fx;
        QRectF anchor;
        if (button && button->isVisible() && _host.stage) {
            anchor = QRectF(QPointF(button->mapTo(_host.stage, QPoint(0, 0))), QSizeF(button->size()));
        } else if (_host.stage) {
            anchor = QRectF(_host.stage->width() - 300, 70, 60, 60);
        }
        if (_host.volume_popup) _host.volume_popup(id, anchor);
    } else if (id == QLatin1String("mic")) {
        if (_host.voice_press) _host.voice_press();
    } else if (id == QLatin1String("full")) {
        _host.toggle_fullscreen();
    } else if (id == QLatin1String("emotes")) {
        if (_host.toggle_emotes) _host.toggle_emotes();
    }
    for (QWidget* w : {_host.desk_music.data(), _host.desk_fx.data(), _host.desk_fullscreen.data()})
        if (w) w->update();
    // The press may have changed what the marks, the table's buttons and the panel show, so all of
    // them are redrawn now.
    _marks->refresh(true);
    _settings->update();
}

void BoardSkin::close_settings()
{
    world::World* board = _host.board;
    // The model has a toggle rather than a close, so the flag is tested first; a second call would
    // otherwise open the settings again.
    if (board && board->model().settings_open) {
        board->model().toggle_settings();
        board->update();
    }
    // Hidden at once instead of on the next tick.
    _settings->hide();
}

}  // namespace ranked
