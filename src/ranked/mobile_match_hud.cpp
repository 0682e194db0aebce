/*
 * Takes over the match screen on a phone and gives it back afterwards. setup() builds its own
 * widgets hidden and listens to the frame clock; a tick that finds the HUD wanted but off, or on
 * but unwanted, asks the host for a new layout. after_layout() then applies the HUD: the board is
 * placed first, the plates, header and notices go around it, and the match screen's own widgets
 * are restyled or moved onto the plates. before_layout() restores the screen once the HUD is no
 * longer wanted. Old values of borrowed widgets are kept in `_orig` for that step, while keep()
 * follows changing texts between layouts.
 */
#include "ranked/mobile_match_hud.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <cmath>

#include "platform/asset_locator.h"
#include "platform/canvas_layer.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "ranked/board_skin.h"
#include "ranked/card_hit.h"
#include "ranked/clock_view.h"
#include "ranked/draw_rematch_ui.h"
#include "ranked/match_hud.h"
#include "ranked/match_strips.h"
#include "ui_kit/outline_label.h"
#include "ranked/mobile_hud_art.h"
#include "ranked/mobile_hud_button.h"
#include "ranked/mobile_hud_parts.h"
#include "ranked/player_plaque.h"
#include "profile/player_portrait.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "ui_kit/picture_node.h"
#include "world/board_geometry.h"

namespace ranked {

using namespace hud_parts;

namespace {

using L = MobileHudLayout;
using Kind = StyleRecord::Kind;

}  // namespace

MobileMatchHud::MobileMatchHud(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

MobileMatchHud::~MobileMatchHud() = default;

// Loads each picture once and then serves it from `_images`. A picture that fails to load is
// stored as a null image, so the file isn't tried again on later calls. Copies share their pixels,
// so returning by value is cheap.
QImage MobileMatchHud::_img(const QString& name)
{
    auto it = _images.find(name);
    if (it == _images.end()) {
        const QString path = QStringLiteral("ranked/art/mob_hud_%1.png").arg(name);
        it = _images.insert(name, QImage(platform::AssetLocator().path(path)));
    }
    return *it;
}

// Empty when the host gives no mode callback; wanted() is then false and the header has no text.
QString MobileMatchHud::mode() const
{
    return _host.mode ? _host.mode() : QString();
}

// Every mode but "casual", bot games included, gets the ranked screen. The result can be null, so
// callers test it before use.
RankedUi* MobileMatchHud::_ui() const
{
    const auto& get = mode() == QLatin1String("casual") ? _host.casual_ui : _host.ranked_ui;
    return get ? get() : nullptr;
}

bool MobileMatchHud::wanted() const
{
    world::World* board = _host.board;
    // isVisibleTo() asks whether the board would show if the stage did, so a board hidden by a
    // parent in between turns the HUD off, while hiding the stage itself doesn't count.
    if (!_host.stage || !board || !board->isVisibleTo(_host.stage)) return false;
    if (!(_host.phone && _host.phone())) return false;
    const QString m = mode();
    return m == QLatin1String("bot") || m == QLatin1String("ranked") || m == QLatin1String("casual");
}

void MobileMatchHud::before_layout()
{
    // Restores only on the way out, so the host lays out widgets that have their old values again.
    // While the HUD stays wanted nothing is undone, and apply() runs again over its own changes.
    if (on && !wanted()) restore();
}

void MobileMatchHud::after_layout()
{
    if (wanted()) apply();
}

// Without a stage nothing is built, and the tick is never connected. Without a clock the HUD still
// follows before_layout() and after_layout(), but keep() then runs only at the end of apply().
void MobileMatchHud::setup(const SkinHost& host, platform::FrameClock* clock)
{
    _host = host;
    if (!_host.stage) return;
    _build();
    if (clock) {
        connect(clock, &platform::FrameClock::ticked, this, [this] {
            if (!_host.stage) return;
            // A theme change between wood and another theme lays the screen out again.
            const bool theme_moved = on && _host.board &&
                                     (_host.board->visual_theme == QLatin1String("wood")) != wood;
            // One test covers both entering and leaving. The tick ends after asking for the
            // layout, because apply() calls keep() itself.
            if (wanted() != on || theme_moved) {
                if (_host.relayout) _host.relayout();
                return;
            }
            if (on) keep();
        });
    }
}

// Creates the widgets once, hidden and without geometry; the layout methods place them and choose
// which ones show. The plates layer lets input pass, so whatever must take a press sits in the HUD
// layer.
void MobileMatchHud::_build()
{
    QWidget* stage = _host.stage;
    _art = new MobileHudArt(stage);
    _plates_layer = new platform::CanvasLayer(platform::LAYER_MOBILE_MATCH_PLATES, stage,
                                              platform::CanvasLayer::Input::PassAll);
    _plates_layer->setObjectName(QStringLiteral("MobileMatchPlates"));
    // Index 0 is the top plate and 1 the bottom one, here and in the other loops over `_plate` and
    // `_card_hit`.
    for (int i = 0; i < 2; ++i) {
        PlatePieces& pp = _plate[i];
        const QString key = i ? QStringLiteral("bottom") : QStringLiteral("top");
        pp.flat = picture(_plates_layer, QStringLiteral("PlateFlat_") + key, _img(QStringLiteral("card_clean")));
        pp.box = picture(_plates_layer, QStringLiteral("PlateBox_") + key, _img(QStringLiteral("clockbox")));
        pp.card = nine(_plates_layer, QStringLiteral("PlateCard_") + key, _img(QStringLiteral("card_clean")),
                       QMargins(16, 16, 16, 16));
        // A dark navy box with a gold rim and a small shadow.
        auto* clock_box = new HudPicture(_plates_layer);
        clock_box->setObjectName(QStringLiteral("PlateClock_") + key);
        clock_box->set_painter([](QPainter& p, const QRectF& r) {
            // The inset leaves room for the rim and the shadow. In a 100 by 40 rectangle the box
            // spans 1 to 99 across and 1 to 38 down: the 2-pixel pen reaches 0 and 100, and the
            // shadow, 1.5 lower, ends at 39.5, so nothing is cut off.
            const QRectF box = r.adjusted(1, 1, -1, -2);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 90));
            p.drawRoundedRect(box.translated(0, 1.5), 6, 6);
            p.setBrush(QColor(0x0f, 0x1b, 0x32));
            p.setPen(QPen(QColor(0xc9, 0x9a, 0x45), 2));
            p.drawRoundedRect(box, 6, 6);
        });
        clock_box->hide();
        pp.clock = clock_box;
        // A child of the drawn clock box, so it hides together with it and takes its geometry in
        // that box's coordinates.
        pp.hourglass = picture(clock_box, QStringLiteral("Hourglass"), _img(QStringLiteral("ico_hourglass")));
        static_cast<HudPicture*>(pp.hourglass)->set_fit(HudPicture::Fit::KeepAspect);
        pp.ring = picture(_plates_layer, QStringLiteral("PlateRing_") + key, _img(QStringLiteral("ring")));
        pp.avatar = picture(_plates_layer, QStringLiteral("PlateAvatar_") + key, QImage());
        static_cast<HudPicture*>(pp.avatar)->set_fit(HudPicture::Fit::KeepAspect);
        // Both labels must be OutlineLabel objects, as _skin_strip() casts them to that type
        // without a check. The name gets an outline of 4, the subtitle 3.
        for (QLabel** l : {&pp.name, &pp.sub}) {
            auto* label = new ui_kit::OutlineLabel(_plates_layer);
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            label->set_outline(QColor(0, 0, 0, 153), l == &pp.name ? 4 : 3);
            label->hide();
            *l = label;
        }
        pp.name->setObjectName(QStringLiteral("PlateName_") + key);
        pp.sub->setObjectName(QStringLiteral("PlateSub_") + key);
    }
    _plates_layer->hide();

    _hud_layer = new platform::CanvasLayer(platform::LAYER_MOBILE_MATCH_HUD, stage);
    _hud_layer->setObjectName(QStringLiteral("MobileMatchHudLayer"));
    for (int i = 0; i < 2; ++i) {
        auto* hit = new CardHit(_hud_layer);
        hit->setObjectName(QStringLiteral("BotPlateHit_%1").arg(i));
        hit->hide();
        // The layer outlasts this object when the stage goes.
        const QPointer<MobileMatchHud> self(this);
        // The rectangle is worked out when the event happens, in global coordinates, so it is
        // right after any later layout. `bottom` is captured by value, since the loop's index is
        // gone by then.
        const auto tell = [self, hit, bottom = i == 1](const char* what) {
            if (self && self->_host.bot_card_pointer)
                self->_host.bot_card_pointer(QString::fromLatin1(what), bottom,
                                             QRect(hit->mapToGlobal(QPoint()), hit->size()));
        };
        hit->entered = [tell] { tell("hover"); };
        hit->left = [tell] { tell("unhover"); };
        hit->pressed = [tell] { tell("toggle"); };
        _card_hit[i] = hit;
    }
    _header = new QLabel(_hud_layer);
    _header->setObjectName(QStringLiteral("HudHeader"));
    _header->setTextFormat(Qt::PlainText);
    _header->setAlignment(Qt::AlignCenter);
    _header->setAttribute(Qt::WA_TransparentForMouseEvents);
    _header->setStyleSheet(QStringLiteral(
        "QLabel { color: #f3d68a; background: rgba(15,27,50,230); border: 2px solid #c99a45;"
        " border-radius: 8px; }"));
    _header->hide();
    _moves = new QLabel(_hud_layer);
    _moves->setObjectName(QStringLiteral("HudMoves"));
    _moves->setTextFormat(Qt::RichText);
    _moves->setWordWrap(false);
    _moves->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    _moves->setAttribute(Qt::WA_TransparentForMouseEvents);
    _moves->setStyleSheet(QStringLiteral(
        "QLabel { color: #efe6d2; background: rgba(15,27,50,219); border: 1px solid #c99a45;"
        " border-radius: 6px; padding: 0 8px; }"));
    _moves->hide();
    auto* sheet = new QPushButton(_hud_layer);  // a press anywhere on it closes it
    sheet->setObjectName(QStringLiteral("HudMovesSheet"));
    sheet->setFocusPolicy(Qt::NoFocus);
    sheet->setStyleSheet(QStringLiteral(
        "QPushButton { background: rgba(15,27,50,242); border: 2px solid #c99a45;"
        " border-radius: 8px; }"));
    _sheet_text = new QLabel(sheet);
    _sheet_text->setTextFormat(Qt::RichText);
    _sheet_text->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // Presses on the text must fall through to the button beneath, or the sheet would close only
    // from its margins.
    _sheet_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    _sheet_text->setStyleSheet(QStringLiteral("QLabel { color: #efe6d2; background: transparent; }"));
    _sheet_text->setFont(platform::Fonts::body_font(17));
    connect(sheet, &QPushButton::clicked, this, [this] { _sheet->hide(); });
    _sheet = sheet;
    _sheet->hide();
    _build_controls();
    _hud_layer->hide();
}

// ---------------------------------------------------------------- apply and restore

void MobileMatchHud::apply()
{
    // Runs at every layout that finds the HUD wanted, so also when it is already on, for example
    // after a turn of the phone. The order matters: state flags and layers first, then the board,
    // then what is laid out around it, and the per-frame checks last.
    QWidget* stage = _host.stage;
    world::World* board = _host.board;
    if (!stage || !board) return;
    const QSizeF view = stage->size();
    // Without a callback the whole stage counts as the safe area.
    const QRectF safe = _host.safe_rect ? _host.safe_rect() : QRectF(QPointF(0, 0), view);
    const bool portrait = L::portrait(view);
    // Set before anything is laid out: the layout methods read `wood`, the plates read `orient`,
    // and keep() returns at once while `on` is false.
    wood = board->visual_theme == QLatin1String("wood");
    on = true;
    orient = portrait ? QStringLiteral("p") : QStringLiteral("l");
    // The layers are shown before their contents are laid out, because isVisible() is false for a
    // child of a hidden parent. _keep_moves() would then note the number of plies without writing
    // the line.
    _hud_layer->show();
    _plates_layer->show();
    _actions_layer->show();
    // 3-5
    for (QWidget* w : {_host.bot_info.data(), _host.mobile_status.data(), _host.player_card.data(),
                       _host.home_button.data(), _host.mobile_actions.data(), _host.forest.data()})
        _orig.rec(w, "visible", false);
    // The forest belongs to the other themes: it is hidden with wood and shown otherwise.
    if (QObject* env = board->findChild<QObject*>(QStringLiteral("ForestEnvironment")))
        _orig.rec(env, "visible", !wood);
    world::BoardModel* model = &board->model();
    // The old value is copied into the undo step before the next line overwrites it. On a repeated
    // apply() the value read here is already true, so only the first entry under this key holds
    // the original.
    _orig.undo(model, "hide_status", [model, old = model->hide_status] { model->hide_status = old; });
    model->hide_status = true;
    // The undo step holds a QPointer, as the board can be destroyed before the HUD is restored.
    _orig.undo(board, "piece_override",
               [b = QPointer<world::World>(board), old = board->piece_override] {
                   if (b) b->piece_override = old;
               });
    if (wood) board->piece_override = _host.colored_pieces ? _host.colored_pieces() : BoardSkin::PECAS();
    else board->piece_override.clear();
    // 6-7: the board first, so the match screens lay their pieces out around it.
    _header_shown.clear();
    // _layout_portrait() and _layout_landscape() repeat this call with the same inputs, so the
    // board and the plates come from the same result. A change to the arguments here has to be
    // made there too.
    const QRectF rect = portrait ? L::portrait_layout(view, safe, bot(), !header_text().isEmpty(), wood).board
                                 : L::landscape_layout(view, safe).board;
    _place_board(rect);
    // 8
    if (!wood && _host.theme_layout) _host.theme_layout(rect);
    if (_host.phone_placed) _host.phone_placed();
    if (portrait) _layout_portrait(safe);
    else _layout_landscape(safe);
    // 10
    if (_host.mobile_promotion)
        _host.mobile_promotion->move((rect.center() - QPointF(_host.mobile_promotion->width(),
                                                              _host.mobile_promotion->height()) / 2)
                                         .toPoint());
    // -1 never equals a number of plies, so the coming keep() writes the moves again even if none
    // was played.
    _moves_n = -1;
    // Forgetting the fitted texts makes _keep_strips() fit them to the new rectangles; with
    // unchanged texts it would otherwise skip them.
    _texts.clear();
    // 11
    _layout_chat();
    // Forced, because the notice must follow the board to its new place even when its text is the
    // same.
    _keep_link(true);
    refresh_actions();
    platform::CanvasLayer::restack(stage);
    // 12
    _key.clear();
    // While this is set keep() doesn't ask for a relayout over the header's text; such a request
    // from here could lead straight back into apply().
    _applying = true;
    keep();
    _applying = false;
}

// Fits the squares, not the whole widget, to `rect`: the canvas is larger than the board, so its
// corner is moved back by the scaled ORIGIN. A rectangle 320 wide and 340 high with its top at 100
// gives a 320-pixel board that starts at 110, centred on 270.
void MobileMatchHud::_place_board(const QRectF& rect)
{
    world::World* board = _host.board;
    QWidget* stage = _host.stage;
    // The board node scales uniformly: it takes the rectangle's width, centred on its height.
    const double s = rect.width() / world::BOARD;
    const QPointF corner = QPointF(rect.left(), rect.center().y() - world::BOARD * s / 2) -
                           world::ORIGIN * s;
    board->setGeometry(QRectF(corner, QSizeF(world::CANVAS, world::CANVAS) * s).toAlignedRect());
    // These map the stage's corners into board units, so the presentation covers the whole stage.
    // They need the geometry set just above; before it they would use the old place and scale.
    const QPointF tl = board->to_board(QPointF(board->mapFrom(stage, QPoint(0, 0))));
    const QPointF br = board->to_board(QPointF(board->mapFrom(stage, QPoint(stage->width(), stage->height()))));
    board->update_presentation(QRectF(tl, br));
    board->update();
}

// Gives the screen back. It ends with `on` false and the remembered texts empty, so a later
// apply() starts fresh.
void MobileMatchHud::restore()
{
    close_actions();
    for (CardHit* hit : _card_hit)
        if (hit) hit->hide();
    _orig.restore();
    // Both match screens are reset, not just the one _ui() would return, because the mode may
    // already have changed by the time the HUD steps down.
    for (RankedUi* ui : {_host.ranked_ui ? _host.ranked_ui() : nullptr,
                         _host.casual_ui ? _host.casual_ui() : nullptr}) {
        if (!ui || !ui->match_hud()) continue;
        for (ClockView* c : {ui->match_hud()->top.clock, ui->match_hud()->bottom.clock})
            if (c) c->set_bare(false);
    }
    // Empty rectangles and size 0 withdraw the places that _skin_strip() handed out for the bot
    // clocks; the next line does the same for the material.
    if (_host.bot_clocks) _host.bot_clocks({}, {}, 0);
    if (_host.material) _host.material(false, {}, {}, 0);
    on = false;
    orient.clear();
    _link_text.clear();
    _texts.clear();
    _header_shown.clear();
    _art->hide();
    _hud_layer->hide();
    _plates_layer->hide();
    _actions_layer->hide();
    _sheet->hide();
    if (_host.board) _host.board->update();
}

// ---------------------------------------------------------------- layouts

void MobileMatchHud::_layout_portrait(const QRectF& safe)
{
    const QSizeF view = _host.stage->size();
    _p = L::portrait_layout(view, safe, bot(), !header_text().isEmpty(), wood);
    // Copied into members shared by both orientations; _layout_landscape() sets the same three
    // from its own layout.
    k = _p.k;
    off = _p.off;
    card_grow = _p.card_grow;
    QList<MobileHudArt::Piece> art;
    if (wood) {
        const QImage fill = _img(QStringLiteral("fill"));
        // Scales the fill until it covers the view and centres it, so the excess hangs over
        // evenly. A 100 by 100 picture on a 400 by 800 view becomes 800 by 800, placed at x =
        // -200.
        const QSizeF cover = QSizeF(fill.size()).scaled(view, Qt::KeepAspectRatioByExpanding);
        art.append({fill, QRectF(QPointF((view.width() - cover.width()) / 2, (view.height() - cover.height()) / 2), cover), true});
        art.append({_img(QStringLiteral("p_soft")), _p.art, false});
    }
    _art->setGeometry(QRect(QPoint(0, 0), _host.stage->size()));
    _art->set_pieces(art);
    _art->setVisible(wood);
    // The art spans the whole stage, so it has to lie beneath the board or it would cover it.
    if (_host.board) _art->stackUnder(_host.board);
    // Header.
    const QString text = header_text();
    // A strip lower than 20 pixels shows no header, even when there is a text for it.
    const bool header = _p.header.height() >= 20 && !text.isEmpty();
    _header->setVisible(header);
    if (header) {
        _header->setGeometry(_p.header.toAlignedRect());
        // Starts at half the strip's height, between 11 and 17, and shrinks to no less than 9
        // until the text leaves 24 pixels free. A strip 30 high starts at 15.
        int px = int(std::clamp(0.5 * _p.header.height(), 11.0, 17.0));
        while (px > 9 && QFontMetricsF(title(px)).horizontalAdvance(text) > _p.header.width() - 24) --px;
        _header->setFont(title(px));
        _header->setText(text);
        // Remembered so that keep() can tell when the text has changed and the header needs a new
        // layout.
        _header_shown = text;
    }
    _layout_nav();
    for (QPushButton* b : std::as_const(_corner)) b->hide();
    _sheet->setGeometry(_p.sheet.toAlignedRect());
    _sheet_text->setGeometry(QRect(QPoint(12, 12), _sheet->size() - QSize(24, 24)));
    _plates(_p.top, _p.bottom, false);
    // The moves line.
    const bool moves = bot() && !_p.moves.isEmpty();
    _moves->setVisible(moves);
    if (moves) {
        _moves->setGeometry(_p.moves.toAlignedRect());
        const int fs = int(std::clamp(0.42 * _p.moves.height(), 12.0, 17.0));
        if (fs != _moves_font) {
            _moves_font = fs;
            _moves_n = -1;
        }
        _moves->setFont(platform::Fonts::body_font(fs));
    }
}

void MobileMatchHud::_layout_landscape(const QRectF& safe)
{
    const QSizeF view = _host.stage->size();
    _l = L::landscape_layout(view, safe);
    k = _l.k;
    off = _l.frame.topLeft();
    card_grow = 0;
    right_col = _l.right_col;
    QList<MobileHudArt::Piece> art;
    if (wood) {
        art.append({_img(QStringLiteral("l_art")), _l.art, false});
        art.append({_img(QStringLiteral("frame")), _l.frame, false});
    }
    _art->setGeometry(QRect(QPoint(0, 0), _host.stage->size()));
    _art->set_pieces(art);
    _art->setVisible(wood);
    if (_host.board) _art->stackUnder(_host.board);
    // The navigation bar, sheet, header and moves line are used in portrait only. An open sheet is
    // closed by turning the phone and doesn't reopen by itself.
    _nav_bar->hide();
    for (QPushButton* b : std::as_const(_nav)) b->hide();
    _sheet->hide();
    _header->hide();
    _moves->hide();
    _layout_corners();
    _plates(_l.top, _l.bottom, true);
}

// Places the pieces of both plates for the current theme and orientation, then lets _skin_strip()
// fill in the player. `_p` or `_l` must already hold the new layout, since the strips read both
// plates from it.
void MobileMatchHud::_plates(const L::Plate& top, const L::Plate& bottom, bool landscape)
{
    for (int i = 0; i < 2; ++i) {
        const L::Plate& plate = i ? bottom : top;
        PlatePieces& pp = _plate[i];
        // Landscape: the nine-slice card, the clock box and the ring, with every theme.
        // Portrait wood: the clean card with a drawn clock box; other themes: the card with
        // its painted clock box.
        auto* flat = static_cast<HudPicture*>(pp.flat);
        flat->set_image(_img(wood ? QStringLiteral("card_clean") : QStringLiteral("card")));
        flat->setGeometry(plate.card.toAlignedRect());
        flat->setVisible(!landscape);
        pp.card->setGeometry(plate.card.toAlignedRect());
        pp.card->setVisible(landscape);
        const QRectF box = plate.clock_box;
        // Exactly one of the two clock boxes shows. The hourglass is a child of the drawn one, so
        // with the painted box it stays out of sight despite the show() below.
        const bool painted_box = !landscape && !wood;
        pp.box->setGeometry(box.toAlignedRect());
        pp.box->setVisible(painted_box);
        pp.clock->setGeometry(box.toAlignedRect());
        pp.clock->setVisible(!painted_box);
        // A layout without an hourglass rectangle gets one derived from the box's height: 50 high
        // gives x and y 8, width 18 and height 34. A given rectangle is in stage coordinates and
        // is moved into the box's own.
        const QRectF hg = plate.hourglass.isEmpty()
                              ? QRectF(box.height() * 0.16, box.height() * 0.16, box.height() * 0.36, box.height() * 0.68)
                              : plate.hourglass.translated(-box.topLeft());
        pp.hourglass->setGeometry(hg.toAlignedRect());
        pp.hourglass->show();
        pp.ring->setGeometry(plate.ring.toAlignedRect());
        pp.ring->setVisible(wood || landscape || plate.round);
        _skin_strip(i == 1, plate);
        _card_hit[i]->setGeometry(plate.card.toAlignedRect());
        // Only bot games have a card to open, so in online games the hit areas stay hidden and
        // catch no presses.
        _card_hit[i]->setVisible(bot());
    }
}

// Fills one plate in one of two ways. A bot game writes into the HUD's own labels and picture; an
// online game borrows the match screen's portrait, labels, emblem, badge and clock, and records
// their old values for restore(). Clock and material places are passed to the host at the end.
void MobileMatchHud::_skin_strip(bool bottom, const L::Plate& plate)
{
    PlatePieces& pp = _plate[bottom ? 1 : 0];
    const auto style = [](QLabel* l, const QFont& f, const QColor& c, const QRectF& r) {
        l->setFont(f);
        static_cast<ui_kit::OutlineLabel*>(l)->set_color(c);
        l->setGeometry(r.toAlignedRect());
        // The size asked for is kept apart from the font, because _keep_strips() may shrink the
        // font and needs the full size to start from next time.
        l->setProperty("fit_size", f.pixelSize());
    };
    // Grows the square by 9% of its width on each side: 50 pixels become 59.
    const QRectF avatar = plate.avatar.adjusted(-0.09 * plate.avatar.width(), -0.09 * plate.avatar.width(),
                                                0.09 * plate.avatar.width(), 0.09 * plate.avatar.width());
    const int clock_px = std::max(10, int(std::lround(plate.clock_font)));
    if (bot()) {
        // The bot game's cards come from the bot view; the match screen's strips, shown for
        // bot games too, would only repeat them under the plates.
        if (RankedUi* ui = _ui(); ui && ui->match_hud()) {
            MatchHud::Strip& strip = bottom ? ui->match_hud()->bottom : ui->match_hud()->top;
            if (strip.bg) _orig.rec(strip.bg, "visible", false);
        }
        const auto texts = _host.bot_card ? _host.bot_card(bottom) : std::pair<QString, QString>{};
        pp.name->setText(texts.first);
        pp.sub->setText(texts.second);
        style(pp.name, title(std::max(9.0, plate.name_font)), QColor(0xf6, 0xf1, 0xe6), plate.name);
        QFont semi = title(std::max(9.0, plate.sub_font));
        semi.setWeight(QFont::DemiBold);
        style(pp.sub, semi, QColor(0xf3, 0xd2, 0x7e), plate.sub);
        pp.name->show();
        pp.sub->show();
        auto* face = static_cast<HudPicture*>(pp.avatar);
        const QImage img = _host.bot_portrait ? _host.bot_portrait(bottom) : QImage();
        // Equal cache keys mean the same image, and two null images match as well. Skipping it
        // keeps the picture from being set again at each layout.
        if (face->image().cacheKey() != img.cacheKey()) face->set_image(img);
        face->setGeometry(avatar.toAlignedRect());
        face->show();
        if (_host.bot_clocks) {
            const QRectF other = bottom ? _p.top.clock : _p.bottom.clock;
            Q_UNUSED(other);
        }
    } else if (RankedUi* ui = _ui(); ui && ui->match_hud()) {
        // The HUD's own labels and face may still show a bot from an earlier game.
        pp.name->hide();
        pp.sub->hide();
        pp.avatar->hide();
        MatchHud* hud = ui->match_hud();
        MatchHud::Strip& strip = bottom ? hud->bottom : hud->top;
        QVariant host = QVariant::fromValue<QObject*>(_plates_layer);
        // 1: the strip's own box steps aside for the plate.
        if (strip.bg) {
            _orig.ov(strip.bg, Kind::Style, QStringLiteral("normal"), QStringLiteral("background: transparent;"));
            _orig.rec(strip.bg, "geometry", plate.card.toAlignedRect());
        }
        if (strip.plaque) _orig.rec(strip.plaque, "visible", false);
        // 2: the portrait on the avatar square, a little larger so its frame rims the ring.
        if (profile::PlayerPortrait* face = strip.portrait) {
            _orig.rec(face, "host", host);
            _orig.rec(face, "minimumSize", avatar.toAlignedRect().size());
            face->setGeometry(avatar.toAlignedRect());
            face->raise();
            // The square gold frame in place of the portrait's own, until the HUD steps down.
            _orig.undo(face, "frame_look", [p = QPointer<profile::PlayerPortrait>(face),
                                            look = face->frame_look()] {
                if (p) p->set_frame_look(look);
            });
            face->square_frame();
        }
        // 3: name and subtitle, outlined, in their rectangles.
        const auto text = [&](QLabel* l, const QFont& f, const QColor& c, int outline, const QRectF& r) {
            if (!l) return;
            _orig.rec(l, "host", host);
            _orig.ov(l, Kind::Style, QStringLiteral("normal"),
                     QStringLiteral("QLabel { color: %1; background: transparent; }").arg(c.name()));
            _orig.ov(l, Kind::Font, QStringLiteral("font"), f);
            _orig.rec(l, "wordWrap", false);
            _orig.rec(l, "alignment", QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)));
            // A widget's minimum size limits setGeometry(), so it is cleared or the label could
            // end up larger than its rectangle.
            _orig.rec(l, "minimumSize", QSize(0, 0));
            _orig.rec(l, "fit_size", f.pixelSize());
            // The full rectangle is kept as a property because _keep_strips() shortens the
            // subtitle to make room for the emblem and must measure from the original each time.
            _orig.rec(l, "hud_rect", r);
            if (auto* o = qobject_cast<ui_kit::OutlineLabel*>(l)) {
                // The old colour and width are read while the undo step is being made, before
                // set_outline() changes them.
                _orig.undo(o, "outline", [o, oc = o->outline_color(), ow = o->outline_width()] {
                    o->set_outline(oc, ow);
                });
                o->set_outline(QColor(0, 0, 0, 153), outline);
            }
            l->setGeometry(r.toAlignedRect());
            l->raise();
        };
        text(strip.name, title(std::max(9.0, plate.name_font)), QColor(0xf6, 0xf1, 0xe6), 4, plate.name);
        QFont semi = title(std::max(9.0, plate.sub_font));
        semi.setWeight(QFont::DemiBold);
        text(strip.sub, semi, QColor(0xf3, 0xd2, 0x7e), 3, plate.sub);
        if (strip.sub) _orig.rec(strip.sub, "visible", true);
        // 4: the league emblem, a square at the subtitle's left end.
        if (strip.emblem) {
            _orig.rec(strip.emblem, "host", host);
            // The emblem takes the start of the subtitle's rectangle; _keep_strips() moves the
            // text to its right while the emblem shows.
            const int side = int(std::lround(plate.sub.height()));
            _orig.rec(strip.emblem, "minimumSize", QSize(0, 0));
            _orig.rec(strip.emblem, "scaledContents", true);
            strip.emblem->setGeometry(QRectF(plate.sub.topLeft(), QSizeF(side, side)).toAlignedRect());
            strip.emblem->raise();
        }
        // 5: the badge, as high as most of the name.
        if (strip.seal) {
            _orig.rec(strip.seal, "host", host);
            const int side = int(std::lround(0.8 * plate.name.height()));
            _orig.rec(strip.seal, "minimumSize", QSize(0, 0));
            _orig.rec(strip.seal, "scaledContents", true);
            // Only the size is set here. Where the badge goes depends on the width of the fitted
            // name, so _keep_strips() moves it.
            strip.seal->resize(side, side);
            strip.seal->raise();
        }
        ClockView* clock = bottom ? hud->bottom.clock : hud->top.clock;
        if (clock) {
            _orig.rec(clock, "host", QVariant::fromValue<QObject*>(_plates_layer));
            clock->setMinimumSize(0, 0);
            clock->setGeometry(plate.clock.toAlignedRect());
            clock->set_bare(true);
            int px = clock_px;
            // Measured with a fixed sample rather than the time shown, so the size doesn't jump as
            // the digits change. It stops at 10 even if the sample is still too wide.
            while (px > 10 && QFontMetricsF(title(px)).horizontalAdvance(QStringLiteral("00:00")) >
                                  plate.clock.width() - 4)
                --px;
            clock->set_font_size(px);
            clock->raise();
        }
    }
    // Runs for each plate but passes both clocks, with a size measured on the plate at hand.
    // _plates() does the bottom one second, so its size is the last the host gets.
    if (bot() && _host.bot_clocks) {
        const L::Plate& t = orient == QLatin1String("l") ? _l.top : _p.top;
        const L::Plate& b = orient == QLatin1String("l") ? _l.bottom : _p.bottom;
        int px = clock_px;
        while (px > 10 && QFontMetricsF(title(px)).horizontalAdvance(QStringLiteral("00:00")) >
                              plate.clock.width() - 4)
            --px;
        _host.bot_clocks(t.clock, b.clock, px);
    }
    // Done for bot and online games alike. The font follows the height within 10 to 18: a strip 30
    // high gives 0.48 * 30 = 14.4, so 14.
    if (_host.material) {
        const L::Plate& t = orient == QLatin1String("l") ? _l.top : _p.top;
        const L::Plate& b = orient == QLatin1String("l") ? _l.bottom : _p.bottom;
        _host.material(true, t.material, b.material,
                       int(std::clamp(0.48 * plate.material.height(), 10.0, 18.0)));
    }
}

// ---------------------------------------------------------------- every frame

QString MobileMatchHud::header_text() const
{
    // Stays empty for bot games and when the screen's source isn't a RankedController; an online
    // header then shows just the kind of game.
    QString name;
    if (RankedUi* ui = _ui(); ui && !bot())
        if (auto* c = qobject_cast<RankedController*>(ui->src())) name = c->mode_name;
    return MobileHudTexts::header(mode(), name);
}

// Called on each tick while the HUD is on, and once at the end of apply(). Its helpers compare
// with what they last wrote, so a frame without changes costs little.
void MobileMatchHud::keep()
{
    if (!on) return;
    if (!_applying && _header->isVisible() && header_text() != _header_shown && _host.relayout)
        _host.relayout();
    // Tested again because the relayout may have run restore(), after which nothing here may touch
    // the borrowed widgets.
    if (!on) return;
    _keep_nav();
    _keep_moves();
    _keep_link(false);
    _keep_strips();
}

// Fits names and subtitles to their widths when a text changes, and in online games also places
// the subtitle and the badge.
void MobileMatchHud::_keep_strips()
{
    const auto fit = [](QLabel* l, const QFont& base) {
        const QVariant asked = l->property("fit_size");
        // Starts from the size asked for, not the current one, so a short text after a long one
        // grows back. Without the property it starts at 16, and it stops at 9.
        int px = std::max(9, int(std::lround(asked.isValid() ? asked.toDouble() : 16)));
        QFont f = base;
        f.setPixelSize(px);
        while (px > 9 && QFontMetricsF(f).horizontalAdvance(l->text()) > l->width() - 2) f.setPixelSize(--px);
        if (l->font().pixelSize() != px) l->setFont(f);
    };
    if (bot()) {
        for (int i = 0; i < 2; ++i) {
            QLabel* name = _plate[i].name;
            QLabel* sub = _plate[i].sub;
            const QString key = name->text() + QLatin1Char('|') + sub->text();
            const QString slot = i ? QStringLiteral("bottom") : QStringLiteral("top");
            // Fitting measures text again and again, so it is skipped while the name and subtitle
            // are the same.
            if (_texts.value(slot) == key) continue;
            _texts.insert(slot, key);
            fit(name, name->font());
            fit(sub, sub->font());
        }
        return;
    }
    RankedUi* ui = _ui();
    MatchHud* hud = ui ? ui->match_hud() : nullptr;
    if (!hud) return;
    for (int i = 0; i < 2; ++i) {
        MatchHud::Strip& strip = i ? hud->bottom : hud->top;
        // The match screens show these again as they refresh.
        if (strip.portrait) {
            // The Club frame and the corner badge; the frame is found by its class, since
            // this folder does not reach the shop's code.
            QList<QWidget*> hidden{strip.portrait->seal_rect()};
            if (QWidget* worn = strip.portrait->ornaments())
                for (QWidget* w : worn->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (w->inherits("monetization::ClubFrame")) hidden << w;
            for (QWidget* w : hidden)
                if (w && w->isVisible()) _orig.rec(w, "visible", false);
        }
        // The hiding above runs every frame; from here on the work is done only when the key
        // changes.
        if (!strip.name || !strip.sub) continue;
        // isHidden() reports the widget's own state, whatever its parents do, so the key doesn't
        // change just because a layer is hidden.
        const bool emblem = strip.emblem && !strip.emblem->isHidden();
        const bool badge = strip.seal && !strip.seal->isHidden();
        // The emblem and badge are part of the key because they change the room for the texts: one
        // appearing must trigger a new fit even if both texts stay the same.
        const QString key = QStringLiteral("%1|%2|%3|%4").arg(strip.name->text(), strip.sub->text()).arg(emblem).arg(badge);
        const QString slot = i ? QStringLiteral("bottom") : QStringLiteral("top");
        if (_texts.value(slot) == key) continue;
        _texts.insert(slot, key);
        fit(strip.name, title(9));
        QFont nf = strip.name->font();
        // In landscape the name shrinks further to leave room for the badge and a gap of 6: a
        // label 120 wide with a badge of 20 leaves 94.
        if (orient == QLatin1String("l") && badge && strip.seal->property("has_image").toBool()) {
            // Room for the badge after the name.
            int px = nf.pixelSize();
            while (px > 9 && QFontMetricsF(nf).horizontalAdvance(strip.name->text()) >
                                 strip.name->width() - strip.seal->width() - 6)
                nf.setPixelSize(--px);
            strip.name->setFont(nf);
        }
        // Starts from the stored rectangle, so the shift is never added twice. With an emblem a
        // subtitle 20 high begins 24 pixels further right.
        QRectF sub = strip.sub->property("hud_rect").toRectF();
        if (emblem) sub.adjust(sub.height() + 4, 0, 0, 0);
        strip.sub->setGeometry(sub.toAlignedRect());
        QFont semi = title(9);
        semi.setWeight(QFont::DemiBold);
        // Must follow setGeometry(), because the fit reads the label's width, which the emblem has
        // just reduced.
        fit(strip.sub, semi);
        if (badge) {
            // The badge follows the text, not the label: a short name has it 6 pixels after the
            // last letter. If the text is wider than the label, the label's right edge counts
            // instead.
            const double end = std::min(double(strip.name->geometry().right()),
                                        strip.name->x() + QFontMetricsF(strip.name->font()).horizontalAdvance(strip.name->text()));
            const QRect n = strip.name->geometry();
            strip.seal->move(int(end + 6), n.center().y() - strip.seal->height() / 2);
        }
    }
}

// Online games only. Styles and places the connection notice when its text changes, or at once
// when forced. An empty text is remembered but leaves the label alone.
void MobileMatchHud::_keep_link(bool force)
{
    RankedUi* ui = bot() ? nullptr : _ui();
    QLabel* link = ui && ui->match_hud() ? ui->match_hud()->link_label() : nullptr;
    if (!link) return;
    const QString text = link->text();
    if (!force && text == _link_text) return;
    _link_text = text;
    if (text.isEmpty()) return;
    // A notice box centred on the board, as high as its text needs.
    const QRectF board = orient == QLatin1String("p") ? _p.board : _l.board;
    QFont f = platform::Fonts::body_font(L::link_font(board), QFont::Bold);
    f.setPixelSize(L::link_font(board));
    _orig.ov(link, Kind::Font, QStringLiteral("font"), f);
    _orig.ov(link, Kind::Style, QStringLiteral("normal"),
             QStringLiteral("QLabel { color: #f4ead2; background: rgba(15,27,50,240);"
                            " border: 2px solid #e2b24f; border-radius: 10px;"
                            " padding: 14px 18px; }"));
    _orig.rec(link, "wordWrap", true);
    _orig.rec(link, "alignment", QVariant::fromValue(Qt::Alignment(Qt::AlignCenter)));
    // Both height limits are lifted so the label can take the height its wrapped text needs.
    _orig.rec(link, "minimumHeight", 0);
    _orig.rec(link, "maximumHeight", QWIDGETSIZE_MAX);
    // Records the present geometry unchanged, just so that restore() can bring it back; the new
    // one is set below.
    _orig.rec(link, "geometry", link->geometry());
    // A board 300 wide gives a box 246 wide. The height for that width depends on the font,
    // padding and word wrap, so those have to be set first.
    const int w = int(0.82 * board.width());
    link->setGeometry(L::link_box(board, link->heightForWidth(w)).toAlignedRect());
    link->raise();
}

// The number of plies stands for the whole list, so the texts are built again only when it changes
// or has been reset to -1.
void MobileMatchHud::_keep_moves()
{
    if (!bot()) return;
    const QStringList san = _host.bot_moves ? _host.bot_moves() : QStringList();
    if (int(san.size()) == _moves_n) return;
    _moves_n = int(san.size());
    // Hidden labels aren't written. toggle_sheet() therefore sets the sheet's text itself when it
    // opens.
    if (_moves->isVisible()) _moves->setText(MobileHudTexts::moves_line(san, _moves_font));
    if (_sheet->isVisible()) _sheet_text->setText(MobileHudTexts::sheet(san));
}

void MobileMatchHud::toggle_sheet()
{
    if (_sheet->isVisible()) {
        _sheet->hide();
        return;
    }
    // The actions panel closes first, so the two are not open together, and raise() then puts the
    // sheet above the other widgets of its layer.
    close_actions();
    _sheet_text->setText(MobileHudTexts::sheet(_host.bot_moves ? _host.bot_moves() : QStringList()));
    _sheet->show();
    _sheet->raise();
}

}  // namespace ranked
