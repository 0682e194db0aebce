#include "ranked/mobile_match_hud.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <cmath>

#include "platform/asset_locator.h"
#include "platform/canvas_layer.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "ranked/board_skin.h"
#include "ranked/clock_view.h"
#include "ranked/draw_rematch_ui.h"
#include "ranked/match_hud.h"
#include "ranked/match_strips.h"
#include "ui_kit/outline_label.h"
#include "ranked/mobile_hud_art.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "ui_kit/picture_node.h"
#include "world/board_geometry.h"

namespace ranked {

namespace {

using L = MobileHudLayout;
using Kind = StyleRecord::Kind;

const char* const FLAT_STYLE =
    "QPushButton { background: transparent; border: none; }";
const QColor CAPTION(0xf6, 0xe7, 0xbf);

QFont title(double px)
{
    const int size = std::max(8, int(std::lround(px)));
    QFont f = platform::Fonts::title_font(size, QFont::Bold);
    f.setPixelSize(size);
    return f;
}

ui_kit::PictureNode* picture(QWidget* parent, const QString& name, const QImage& image)
{
    auto* node = new ui_kit::PictureNode(parent);
    node->setObjectName(name);
    node->set_fit(ui_kit::PictureNode::Fit::Stretch);
    node->setAttribute(Qt::WA_TransparentForMouseEvents);
    node->set_image(image);
    node->hide();
    return node;
}

}  // namespace

MobileMatchHud::MobileMatchHud(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

MobileMatchHud::~MobileMatchHud() = default;

QImage MobileMatchHud::_img(const QString& name)
{
    auto it = _images.find(name);
    if (it == _images.end()) {
        const QString path = QStringLiteral("ranked/art/mob_hud_%1.png").arg(name);
        it = _images.insert(name, QImage(platform::AssetLocator().path(path)));
    }
    return *it;
}

QString MobileMatchHud::mode() const
{
    return _host.mode ? _host.mode() : QString();
}

RankedUi* MobileMatchHud::_ui() const
{
    const auto& get = mode() == QLatin1String("casual") ? _host.casual_ui : _host.ranked_ui;
    return get ? get() : nullptr;
}

bool MobileMatchHud::wanted() const
{
    world::World* board = _host.board;
    if (!_host.stage || !board || !board->isVisibleTo(_host.stage)) return false;
    if (!(_host.phone && _host.phone())) return false;
    const QString m = mode();
    return m == QLatin1String("bot") || m == QLatin1String("ranked") || m == QLatin1String("casual");
}

void MobileMatchHud::before_layout()
{
    if (on && !wanted()) restore();
}

void MobileMatchHud::after_layout()
{
    if (wanted()) apply();
}

QPushButton* MobileMatchHud::_flat(QWidget* parent, const QString& name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QString::fromLatin1(FLAT_STYLE));
    b->hide();
    return b;
}

void MobileMatchHud::setup(const SkinHost& host, platform::FrameClock* clock)
{
    _host = host;
    if (!_host.stage) return;
    _build();
    if (clock) {
        connect(clock, &platform::FrameClock::ticked, this, [this] {
            if (!_host.stage) return;
            if (wanted() != on) {
                if (_host.relayout) _host.relayout();
                return;
            }
            if (on) keep();
        });
    }
}

void MobileMatchHud::_build()
{
    QWidget* stage = _host.stage;
    _art = new MobileHudArt(stage);
    _plates_layer = new platform::CanvasLayer(platform::LAYER_MOBILE_MATCH_PLATES, stage,
                                              platform::CanvasLayer::Input::PassAll);
    _plates_layer->setObjectName(QStringLiteral("MobileMatchPlates"));
    for (int i = 0; i < 2; ++i) {
        PlatePieces& pp = _plate[i];
        const QString key = i ? QStringLiteral("bottom") : QStringLiteral("top");
        pp.flat = picture(_plates_layer, QStringLiteral("PlateFlat_") + key, _img(QStringLiteral("card_clean")));
        auto* clock_box = new QWidget(_plates_layer);
        clock_box->setObjectName(QStringLiteral("PlateClock_") + key);
        clock_box->setAttribute(Qt::WA_StyledBackground);
        clock_box->setStyleSheet(QStringLiteral(
            "#PlateClock_%1 { background: #0f1b32; border: 2px solid #c99a45; border-radius: 6px; }")
                                     .arg(key));
        clock_box->setAttribute(Qt::WA_TransparentForMouseEvents);
        clock_box->hide();
        pp.clock = clock_box;
        pp.hourglass = picture(clock_box, QStringLiteral("Hourglass"), _img(QStringLiteral("ico_hourglass")));
        static_cast<ui_kit::PictureNode*>(pp.hourglass)->set_fit(ui_kit::PictureNode::Fit::KeepAspect);
        pp.ring = picture(_plates_layer, QStringLiteral("PlateRing_") + key, _img(QStringLiteral("ring")));
        pp.avatar = picture(_plates_layer, QStringLiteral("PlateAvatar_") + key, QImage());
        static_cast<ui_kit::PictureNode*>(pp.avatar)->set_fit(ui_kit::PictureNode::Fit::KeepAspect);
        for (QLabel** l : {&pp.name, &pp.sub}) {
            *l = new QLabel(_plates_layer);
            (*l)->setTextFormat(Qt::PlainText);
            (*l)->setAttribute(Qt::WA_TransparentForMouseEvents);
            (*l)->hide();
        }
        pp.name->setObjectName(QStringLiteral("PlateName_") + key);
        pp.sub->setObjectName(QStringLiteral("PlateSub_") + key);
    }
    _plates_layer->hide();

    _hud_layer = new platform::CanvasLayer(platform::LAYER_MOBILE_MATCH_HUD, stage);
    _hud_layer->setObjectName(QStringLiteral("MobileMatchHudLayer"));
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
    _sheet_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    _sheet_text->setStyleSheet(QStringLiteral("QLabel { color: #efe6d2; background: transparent; }"));
    _sheet_text->setFont(platform::Fonts::body_font(17));
    connect(sheet, &QPushButton::clicked, this, [this] { _sheet->hide(); });
    _sheet = sheet;
    _sheet->hide();
    // The navigation bar (portrait).
    _nav_bar = picture(_hud_layer, QStringLiteral("HudNav"), _img(QStringLiteral("p_nav")));
    const struct {
        const char* id;
        const char* icon;
        const char* caption;
    } nav[] = {{"home", "ico_home", "INÍCIO"}, {"actions", "ico_bars", "AÇÕES"}, {"chat", "ico_chat", "CHAT"}};
    for (const auto& n : nav) {
        QPushButton* b = _flat(_hud_layer, QStringLiteral("Hud_") + QLatin1String(n.id));
        picture(b, QStringLiteral("Icon"), _img(QString::fromLatin1(n.icon)))->show();
        b->findChild<ui_kit::PictureNode*>(QStringLiteral("Icon"))->set_fit(ui_kit::PictureNode::Fit::KeepAspect);
        auto* caption = new QLabel(QString::fromUtf8(n.caption), b);
        caption->setObjectName(QStringLiteral("Caption"));
        caption->setAlignment(Qt::AlignCenter);
        caption->setTextFormat(Qt::PlainText);
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        caption->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(CAPTION.name()));
        auto* badge = new QLabel(b);
        badge->setObjectName(QStringLiteral("Badge"));
        badge->setAlignment(Qt::AlignCenter);
        badge->setStyleSheet(QStringLiteral("QLabel { color: white; background: #b3261e; border-radius: 8px; }"));
        badge->hide();
        _nav.insert(QString::fromLatin1(n.id), b);
    }
    connect(_nav.value(QStringLiteral("home")), &QPushButton::clicked, this, [this] {
        close_actions();
        if (_host.go_home) _host.go_home();
    });
    connect(_nav.value(QStringLiteral("actions")), &QPushButton::clicked, this, &MobileMatchHud::toggle_actions);
    connect(_nav.value(QStringLiteral("chat")), &QPushButton::clicked, this, [this] {
        if (bot()) toggle_sheet();
    });
    // The corner buttons (landscape).
    for (const char* id : {"back", "gear", "chat", "tab"}) {
        QPushButton* b = _flat(_hud_layer, QStringLiteral("HudCorner_") + QLatin1String(id));
        const QString art = QString::fromLatin1(id) == QLatin1String("chat")
                                ? QStringLiteral("chatbtn")
                                : QStringLiteral("l_") + QLatin1String(id);
        picture(b, QStringLiteral("Art"), _img(art))->show();
        _corner.insert(QString::fromLatin1(id), b);
    }
    _corner.value(QStringLiteral("gear"))->setToolTip(QStringLiteral("Opções da partida"));
    _corner.value(QStringLiteral("tab"))->setToolTip(QStringLiteral("Ações da partida"));
    {
        QPushButton* chat = _corner.value(QStringLiteral("chat"));
        picture(chat, QStringLiteral("Icon"), _img(QStringLiteral("ico_chat")))->show();
        auto* caption = new QLabel(QStringLiteral("CHAT"), chat);
        caption->setObjectName(QStringLiteral("Caption"));
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        caption->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(CAPTION.name()));
    }
    connect(_corner.value(QStringLiteral("back")), &QPushButton::clicked, this, [this] {
        close_actions();
        if (_host.go_home) _host.go_home();
    });
    connect(_corner.value(QStringLiteral("gear")), &QPushButton::clicked, this, &MobileMatchHud::toggle_actions);
    connect(_corner.value(QStringLiteral("tab")), &QPushButton::clicked, this, &MobileMatchHud::toggle_actions);
    _hud_layer->hide();

    // The actions panel.
    _actions_layer = new platform::CanvasLayer(platform::LAYER_MOBILE_MATCH_ACTIONS, stage);
    _actions_layer->setObjectName(QStringLiteral("MobileMatchActions"));
    _panel = new QWidget(_actions_layer);
    _panel->setObjectName(QStringLiteral("HudActions"));
    picture(_panel, QStringLiteral("PanelArt"), _img(QStringLiteral("panel")))->show();
    _plaque = picture(_panel, QStringLiteral("Plaque"), _img(QStringLiteral("plaque")));
    _plaque->show();
    _close = _flat(_panel, QStringLiteral("HudActionsClose"));
    picture(_close, QStringLiteral("Art"), _img(QStringLiteral("close")))->show();
    _close->show();
    connect(_close, &QPushButton::clicked, this, &MobileMatchHud::close_actions);
    auto* tiles = new QWidget(_panel);
    tiles->setObjectName(QStringLiteral("Tiles"));
    tiles->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    for (const QString& id : MobileHudActions::ids()) {
        QPushButton* t = _flat(_panel, QStringLiteral("Action_") + id);
        picture(t, QStringLiteral("TileArt"), _img(QStringLiteral("tile")))->show();
        auto* icon = new QLabel(t);
        icon->setObjectName(QStringLiteral("Icon"));
        icon->setAlignment(Qt::AlignCenter);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* caption = new QLabel(t);
        caption->setObjectName(QStringLiteral("Caption"));
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        caption->setTextFormat(Qt::PlainText);
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        caption->setStyleSheet(QStringLiteral("QLabel { color: #f3ead2; background: transparent; }"));
        connect(t, &QPushButton::clicked, this, [this, id] { press_tile(id); });
        _tiles.insert(id, t);
    }
    _panel->hide();
    _actions_layer->hide();
}

// ---------------------------------------------------------------- apply and restore

void MobileMatchHud::apply()
{
    QWidget* stage = _host.stage;
    world::World* board = _host.board;
    if (!stage || !board) return;
    const QSizeF view = stage->size();
    const QRectF safe = _host.safe_rect ? _host.safe_rect() : QRectF(QPointF(0, 0), view);
    const bool portrait = L::portrait(view);
    wood = board->visual_theme == QLatin1String("wood");
    on = true;
    orient = portrait ? QStringLiteral("p") : QStringLiteral("l");
    _hud_layer->show();
    _plates_layer->show();
    _actions_layer->show();
    // 3-5
    for (QWidget* w : {_host.bot_info.data(), _host.mobile_status.data(), _host.player_card.data(),
                       _host.home_button.data(), _host.mobile_actions.data(), _host.forest.data()})
        _orig.rec(w, "visible", false);
    if (QObject* env = board->findChild<QObject*>(QStringLiteral("ForestEnvironment")))
        _orig.rec(env, "visible", !wood);
    world::BoardModel* model = &board->model();
    _orig.undo(model, "hide_status", [model, old = model->hide_status] { model->hide_status = old; });
    model->hide_status = true;
    _orig.undo(board, "piece_override",
               [b = QPointer<world::World>(board), old = board->piece_override] {
                   if (b) b->piece_override = old;
               });
    if (wood) board->piece_override = _host.colored_pieces ? _host.colored_pieces() : BoardSkin::PECAS();
    else board->piece_override.clear();
    // 6-7: the board first, so the match screens lay their pieces out around it.
    _header_shown.clear();
    const QRectF rect = portrait ? L::portrait_layout(view, safe, bot(), !header_text().isEmpty(), wood).board
                                 : L::landscape_layout(view, safe).board;
    _place_board(rect);
    if (_host.phone_placed) _host.phone_placed();
    if (portrait) _layout_portrait(safe);
    else _layout_landscape(safe);
    // 10
    if (_host.mobile_promotion)
        _host.mobile_promotion->move((rect.center() - QPointF(_host.mobile_promotion->width(),
                                                              _host.mobile_promotion->height()) / 2)
                                         .toPoint());
    _moves_n = -1;
    refresh_actions();
    platform::CanvasLayer::restack(stage);
    _applying = true;
    keep();
    _applying = false;
}

void MobileMatchHud::_place_board(const QRectF& rect)
{
    world::World* board = _host.board;
    QWidget* stage = _host.stage;
    // The board node scales uniformly: it takes the rectangle's width, centred on its height.
    const double s = rect.width() / world::BOARD;
    const QPointF corner = QPointF(rect.left(), rect.center().y() - world::BOARD * s / 2) -
                           world::ORIGIN * s;
    board->setGeometry(QRectF(corner, QSizeF(world::CANVAS, world::CANVAS) * s).toAlignedRect());
    const QPointF tl = board->to_board(QPointF(board->mapFrom(stage, QPoint(0, 0))));
    const QPointF br = board->to_board(QPointF(board->mapFrom(stage, QPoint(stage->width(), stage->height()))));
    board->update_presentation(QRectF(tl, br));
    board->update();
}

void MobileMatchHud::restore()
{
    close_actions();
    _orig.restore();
    for (RankedUi* ui : {_host.ranked_ui ? _host.ranked_ui() : nullptr,
                         _host.casual_ui ? _host.casual_ui() : nullptr}) {
        if (!ui || !ui->match_hud()) continue;
        for (ClockView* c : {ui->match_hud()->top.clock, ui->match_hud()->bottom.clock})
            if (c) c->set_bare(false);
    }
    if (_host.bot_clocks) _host.bot_clocks({}, {}, 0);
    if (_host.material) _host.material(false, {}, {}, 0);
    on = false;
    orient.clear();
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
    k = _p.k;
    off = _p.off;
    card_grow = _p.card_grow;
    QList<MobileHudArt::Piece> art;
    if (wood) {
        const QImage fill = _img(QStringLiteral("fill"));
        const QSizeF cover = QSizeF(fill.size()).scaled(view, Qt::KeepAspectRatioByExpanding);
        art.append({fill, QRectF(QPointF((view.width() - cover.width()) / 2, (view.height() - cover.height()) / 2), cover), true});
        art.append({_img(QStringLiteral("p_soft")), _p.art, false});
    }
    _art->setGeometry(QRect(QPoint(0, 0), _host.stage->size()));
    _art->set_pieces(art);
    _art->setVisible(wood);
    if (_host.board) _art->stackUnder(_host.board);
    // Header.
    const QString text = header_text();
    const bool header = _p.header.height() >= 20 && !text.isEmpty();
    _header->setVisible(header);
    if (header) {
        _header->setGeometry(_p.header.toAlignedRect());
        int px = int(std::clamp(0.5 * _p.header.height(), 11.0, 17.0));
        while (px > 9 && QFontMetricsF(title(px)).horizontalAdvance(text) > _p.header.width() - 24) --px;
        _header->setFont(title(px));
        _header->setText(text);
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
    _nav_bar->hide();
    for (QPushButton* b : std::as_const(_nav)) b->hide();
    _sheet->hide();
    _header->hide();
    _moves->hide();
    _layout_corners();
    _plates(_l.top, _l.bottom, true);
}

void MobileMatchHud::_layout_nav()
{
    _nav_bar->setGeometry(_p.nav.toAlignedRect());
    _nav_bar->show();
    const struct {
        const char* id;
        QRectF ref;
    } rects[] = {{"home", {208, 23, 164, 125}}, {"actions", {392, 10, 164, 150}}, {"chat", {570, 23, 164, 125}}};
    for (const auto& r : rects) {
        QPushButton* b = _nav.value(QString::fromLatin1(r.id));
        QRectF g(_p.nav.topLeft() + r.ref.topLeft() * k, r.ref.size() * k);
        if (g.height() < NAV_MIN_TOUCH) g.adjust(0, -(NAV_MIN_TOUCH - g.height()) / 2, 0, (NAV_MIN_TOUCH - g.height()) / 2);
        b->setGeometry(g.toAlignedRect());
        const double h = std::min(g.height(), g.width() * 125.0 / 164.0);
        const double top = (g.height() - h) / 2;
        if (auto* icon = b->findChild<QWidget*>(QStringLiteral("Icon")))
            icon->setGeometry(QRectF(0, top + 0.14 * h, g.width(), 0.42 * h).toAlignedRect());
        if (auto* caption = b->findChild<QLabel*>(QStringLiteral("Caption"))) {
            const int fs = std::max(NAV_MIN_FONT, int(std::lround(0.2 * h)));
            caption->setFont(title(fs));
            const double ch = std::max(0.3 * h, 1.15 * fs);
            caption->setGeometry(QRectF(0, top + 0.56 * h, g.width(), ch).toAlignedRect());
        }
        if (auto* badge = b->findChild<QLabel*>(QStringLiteral("Badge")))
            badge->setGeometry(QRectF(0.68 * g.width(), top + 0.08 * h, 0.28 * h, 0.28 * h).toAlignedRect());
        b->show();
    }
    // The third button: the moves sheet in bot games, the chat otherwise.
    QPushButton* third = _nav.value(QStringLiteral("chat"));
    third->setToolTip(bot() ? QStringLiteral("Lances da partida") : QStringLiteral("Chat da partida"));
    if (auto* caption = third->findChild<QLabel*>(QStringLiteral("Caption")))
        caption->setText(bot() ? QStringLiteral("LANCES") : QStringLiteral("CHAT"));
    if (auto* icon = third->findChild<ui_kit::PictureNode*>(QStringLiteral("Icon")))
        icon->set_image(_img(bot() ? QStringLiteral("ico_mark") : QStringLiteral("ico_chat")));
}

void MobileMatchHud::_layout_corners()
{
    const struct {
        const char* id;
        QRectF rect;
    } rects[] = {{"back", _l.back}, {"gear", _l.gear}, {"tab", _l.tab}, {"chat", _l.chat}};
    for (const auto& r : rects) {
        QPushButton* b = _corner.value(QString::fromLatin1(r.id));
        b->setGeometry(r.rect.toAlignedRect());
        if (auto* art = b->findChild<QWidget*>(QStringLiteral("Art"))) art->setGeometry(b->rect());
        b->show();
    }
    QPushButton* chat = _corner.value(QStringLiteral("chat"));
    const double h = _l.chat.height();
    const int fs = std::max(12, int(std::lround(0.36 * h)));
    auto* caption = chat->findChild<QLabel*>(QStringLiteral("Caption"));
    caption->setFont(title(fs));
    const double tw = QFontMetricsF(caption->font()).horizontalAdvance(caption->text());
    const double icon = 0.52 * h, gap = 0.16 * h;
    const double x = (_l.chat.width() - (icon + gap + tw)) / 2;
    if (auto* ic = chat->findChild<QWidget*>(QStringLiteral("Icon")))
        ic->setGeometry(QRectF(x, (h - icon) / 2, icon, icon).toAlignedRect());
    caption->setGeometry(QRectF(x + icon + gap, 0, tw + 4, h).toAlignedRect());
    // Without an active chat there is nothing to open.
    chat->setVisible(_host.chat_active && _host.chat_active());
}

void MobileMatchHud::_plates(const L::Plate& top, const L::Plate& bottom, bool landscape)
{
    for (int i = 0; i < 2; ++i) {
        const L::Plate& plate = i ? bottom : top;
        PlatePieces& pp = _plate[i];
        auto* flat = static_cast<ui_kit::PictureNode*>(pp.flat);
        flat->set_image(_img(wood && !landscape ? QStringLiteral("card_clean") : QStringLiteral("card")));
        flat->setGeometry(plate.card.toAlignedRect());
        flat->show();
        const QRectF box = landscape ? plate.clock_box : plate.clock_box;
        pp.clock->setGeometry(box.toAlignedRect());
        pp.clock->setVisible(wood || landscape);
        const QRectF hg = plate.hourglass.isEmpty()
                              ? QRectF(box.height() * 0.16, box.height() * 0.16, box.height() * 0.36, box.height() * 0.68)
                              : plate.hourglass.translated(-box.topLeft());
        pp.hourglass->setGeometry(hg.toAlignedRect());
        pp.hourglass->show();
        pp.ring->setGeometry(plate.ring.toAlignedRect());
        pp.ring->setVisible(wood || landscape || plate.round);
        _skin_strip(i == 1, plate);
    }
}

void MobileMatchHud::_skin_strip(bool bottom, const L::Plate& plate)
{
    PlatePieces& pp = _plate[bottom ? 1 : 0];
    const auto style = [](QLabel* l, const QFont& f, const QColor& c, const QRectF& r) {
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(c.name()));
        l->setGeometry(r.toAlignedRect());
        l->setProperty("fit_size", f.pixelSize());
    };
    const QRectF avatar = plate.avatar.adjusted(-0.09 * plate.avatar.width(), -0.09 * plate.avatar.width(),
                                                0.09 * plate.avatar.width(), 0.09 * plate.avatar.width());
    const int clock_px = std::max(10, int(std::lround(plate.clock_font)));
    if (bot()) {
        // The bot game's cards come from the bot view.
        const auto texts = _host.bot_card ? _host.bot_card(bottom) : std::pair<QString, QString>{};
        pp.name->setText(texts.first);
        pp.sub->setText(texts.second);
        style(pp.name, title(std::max(9.0, plate.name_font)), QColor(0xf6, 0xf1, 0xe6), plate.name);
        QFont semi = title(std::max(9.0, plate.sub_font));
        semi.setWeight(QFont::DemiBold);
        style(pp.sub, semi, QColor(0xf3, 0xd2, 0x7e), plate.sub);
        pp.name->show();
        pp.sub->show();
        auto* face = static_cast<ui_kit::PictureNode*>(pp.avatar);
        const QImage img = _host.bot_portrait ? _host.bot_portrait(bottom) : QImage();
        if (face->image().cacheKey() != img.cacheKey()) face->set_image(img);
        face->setGeometry(avatar.toAlignedRect());
        face->show();
        if (_host.bot_clocks) {
            const QRectF other = bottom ? _p.top.clock : _p.bottom.clock;
            Q_UNUSED(other);
        }
    } else if (RankedUi* ui = _ui(); ui && ui->match_hud()) {
        pp.name->hide();
        pp.sub->hide();
        pp.avatar->hide();
        MatchHud* hud = ui->match_hud();
        QLabel* name = bottom ? hud->bottom.name : hud->top.name;
        _orig.rec(name, "host", QVariant::fromValue<QObject*>(_plates_layer));
        _orig.ov(name, Kind::Style, QStringLiteral("normal"),
                 QStringLiteral("QLabel { color: #f6f1e6; background: transparent; }"));
        _orig.ov(name, Kind::Font, QStringLiteral("font"), title(std::max(9.0, plate.name_font)));
        _orig.rec(name, "wordWrap", false);
        name->setMinimumSize(0, 0);
        name->setGeometry(plate.name.toAlignedRect());
        name->raise();
        ClockView* clock = bottom ? hud->bottom.clock : hud->top.clock;
        if (clock) {
            _orig.rec(clock, "host", QVariant::fromValue<QObject*>(_plates_layer));
            clock->setMinimumSize(0, 0);
            clock->setGeometry(plate.clock.toAlignedRect());
            clock->set_bare(true);
            int px = clock_px;
            while (px > 10 && QFontMetricsF(title(px)).horizontalAdvance(QStringLiteral("00:00")) >
                                  plate.clock.width() - 4)
                --px;
            clock->set_font_size(px);
            clock->raise();
        }
    }
    if (bot() && _host.bot_clocks) {
        const L::Plate& t = orient == QLatin1String("l") ? _l.top : _p.top;
        const L::Plate& b = orient == QLatin1String("l") ? _l.bottom : _p.bottom;
        int px = clock_px;
        while (px > 10 && QFontMetricsF(title(px)).horizontalAdvance(QStringLiteral("00:00")) >
                              plate.clock.width() - 4)
            --px;
        _host.bot_clocks(t.clock, b.clock, px);
    }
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
    QString name;
    if (RankedUi* ui = _ui(); ui && !bot())
        if (auto* c = qobject_cast<RankedController*>(ui->src())) name = c->mode_name;
    return MobileHudTexts::header(mode(), name);
}

void MobileMatchHud::keep()
{
    if (!on) return;
    if (!_applying && _header->isVisible() && header_text() != _header_shown && _host.relayout) {
        _host.relayout();
        return;
    }
    _keep_moves();
    // Fitting the plates' texts: down by one while too wide.
    for (PlatePieces& pp : _plate) {
        for (QLabel* l : {pp.name, pp.sub}) {
            if (!l->isVisible()) continue;
            int px = std::max(9, l->property("fit_size").toInt());
            QFont f = l->font();
            f.setPixelSize(px);
            while (px > 9 && QFontMetricsF(f).horizontalAdvance(l->text()) > l->width() - 2) f.setPixelSize(--px);
            if (l->font().pixelSize() != px) l->setFont(f);
        }
    }
}

void MobileMatchHud::_keep_moves()
{
    if (!bot()) return;
    const QStringList san = _host.bot_moves ? _host.bot_moves() : QStringList();
    if (int(san.size()) == _moves_n) return;
    _moves_n = int(san.size());
    if (_moves->isVisible()) _moves->setText(MobileHudTexts::moves_line(san, _moves_font));
    if (_sheet->isVisible()) _sheet_text->setText(MobileHudTexts::sheet(san));
}

void MobileMatchHud::toggle_sheet()
{
    if (_sheet->isVisible()) {
        _sheet->hide();
        return;
    }
    close_actions();
    _sheet_text->setText(MobileHudTexts::sheet(_host.bot_moves ? _host.bot_moves() : QStringList()));
    _sheet->show();
    _sheet->raise();
}

// ---------------------------------------------------------------- actions

bool MobileMatchHud::actions_open() const
{
    return _panel && _panel->isVisible();
}

void MobileMatchHud::open_actions()
{
    if (!on) return;
    _sheet->hide();
    _over_at_open = _host.bot_over && _host.bot_over();
    _panel->show();
    refresh_actions();
}

void MobileMatchHud::close_actions()
{
    if (_panel) _panel->hide();
}

void MobileMatchHud::toggle_actions()
{
    if (actions_open()) close_actions();
    else open_actions();
}

MobileHudActions::State MobileMatchHud::action_state() const
{
    MobileHudActions::State s;
    s.mode = mode();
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
    if (RankedUi* ui = _ui(); ui && !bot()) {
        if (auto* c = qobject_cast<RankedController*>(ui->src())) {
            s.in_match = c->in_match();
            s.status = c->game() ? c->game()->status : QString();
            s.status = c->game() && !c->game()->game_over ? QStringLiteral("playing") : QStringLiteral("finished");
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
        if (auto* b = qobject_cast<QAbstractButton*>(w)) b->click();
    };
    if (id == QLatin1String("resign")) {
        close_actions();
        click(_host.mobile_restart);
    } else if (id == QLatin1String("draw")) {
        close_actions();
        if (RankedUi* ui = _ui()) {
            auto* c = qobject_cast<RankedController*>(ui->src());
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
    refresh_actions();
}

void MobileMatchHud::refresh_actions()
{
    if (!on) return;
    _layout_panel();
    if (auto* icon = _nav.value(QStringLiteral("actions")))
        icon->setProperty("lit", actions_open());
}

void MobileMatchHud::_layout_panel()
{
    const MobileHudActions::State st = action_state();
    QStringList shown;
    for (const QString& id : MobileHudActions::ids()) {
        QPushButton* t = _tiles.value(id);
        const bool show = MobileHudActions::shown(id, st);
        t->setVisible(show);
        if (!show) continue;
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
        if (rows >= 3) h += (126 + 12) * u;
        const double bottom = _p.nav_top + 10 * u;
        panel = QRectF(safe.left(), bottom - h, safe.width(), h);
        gx = 22 * u;
        gy = 12 * u;
        tw = std::min(180 * u, (panel.width() - 80 * u - 3 * gx) / 4);
        th = std::clamp((panel.height() - 92 * u - 28 * u - (rows - 1) * gy) / rows, 0.62 * tw, 1.05 * tw);
        head = 92 * u;
        left = (panel.width() - (cols * tw + (cols - 1) * gx)) / 2;
        _plaque->setGeometry(QRectF(panel.width() / 2 - 137 * u, -42 * u, 274 * u, 84 * u).toAlignedRect());
        _close->setGeometry(QRectF(panel.width() - 6 * u - 84 * u, 12 * u, 84 * u, 82 * u).toAlignedRect());
    } else {
        th = std::clamp((safe.height() - 70) / 2.6, 58.0, 86.0);
        tw = th * 180.0 / 126.0;
        gx = gy = 8;
        head = 0.62 * th;
        const double w = cols * tw + (cols - 1) * gx + 40;
        const double h = std::min(safe.height(), head + rows * th + (rows - 1) * gy + 22);
        const double right = _l.tab.left() - 4;
        panel = QRectF(std::max(safe.left(), right - w), safe.center().y() - h / 2, w, h);
        left = 20;
        const double ps = head / 84.0 * 1.1;
        _plaque->setGeometry(QRectF(panel.width() / 2 - 137 * ps, -0.18 * 84 * ps, 274 * ps, 84 * ps).toAlignedRect());
        _close->setGeometry(QRectF(panel.width() - 6 - 0.9 * head, 4, 0.9 * head, 0.9 * head).toAlignedRect());
    }
    _panel->setGeometry(panel.toAlignedRect());
    if (auto* art = _panel->findChild<QWidget*>(QStringLiteral("PanelArt"))) art->setGeometry(_panel->rect());
    if (auto* art = _close->findChild<QWidget*>(QStringLiteral("Art"))) art->setGeometry(_close->rect());
    for (int i = 0; i < shown.size(); ++i) {
        QPushButton* t = _tiles.value(shown[i]);
        const QRectF r(left + (i % cols) * (tw + gx), head + (i / cols) * (th + gy), tw, th);
        t->setGeometry(r.toAlignedRect());
        if (auto* art = t->findChild<QWidget*>(QStringLiteral("TileArt"))) art->setGeometry(t->rect());
        auto* icon = t->findChild<QLabel*>(QStringLiteral("Icon"));
        icon->setGeometry(QRectF(0.3 * tw, 0.1 * th, 0.4 * tw, 0.44 * th).toAlignedRect());
        auto* caption = t->findChild<QLabel*>(QStringLiteral("Caption"));
        caption->setGeometry(QRectF(4, 0.54 * th, tw - 8, 0.42 * th).toAlignedRect());
        const int lines = int(caption->text().count(QLatin1Char('\n'))) + 1;
        int fs = std::max(10, int(std::lround(0.17 * th)));
        if (lines > 1) fs = std::min(fs, int(0.42 * th / (lines * 1.12)));
        QFont f = platform::Fonts::title_font(std::max(8, fs), QFont::Bold);
        f.setPixelSize(std::max(8, fs));
        const auto widest = [&] {
            double w = 0;
            for (const QString& line : caption->text().split(QLatin1Char('\n')))
                w = std::max(w, QFontMetricsF(f).horizontalAdvance(line));
            return w;
        };
        while (fs > 8 && widest() > tw - 10) f.setPixelSize(--fs);
        caption->setFont(f);
        _paint_tile_icon(shown[i]);
        t->raise();
    }
    _plaque->raise();
    _close->raise();
}

void MobileMatchHud::_paint_tile_icon(const QString& id)
{
    QPushButton* t = _tiles.value(id);
    auto* icon = t->findChild<QLabel*>(QStringLiteral("Icon"));
    const QSize size = icon->size().expandedTo(QSize(1, 1));
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QColor gold(0xf2, 0xc6, 0x6d);
    const double side = std::min(size.width(), size.height());
    const QRectF sq((size.width() - side) / 2, (size.height() - side) / 2, side, side);
    const MobileHudActions::State st = action_state();
    const auto art = [&](const QString& name, bool grey) {
        const QImage a = _img(name);
        if (a.isNull()) return;
        p.drawImage(sq, a);
        if (grey) {
            p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            p.fillRect(sq, QColor(0x8c, 0x8c, 0x8c, 170));
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
    };
    bool strike = false;
    if (id == QLatin1String("resign")) {
        if (bot() && st.bot_over) {
            p.setPen(QPen(gold, std::max(2.0, side * 0.08), Qt::SolidLine, Qt::RoundCap));
            const double r = side * 0.36;
            p.drawArc(QRectF(sq.center() - QPointF(r, r), QSizeF(2 * r, 2 * r)), -70 * 16, 290 * 16);
        } else {
            art(QStringLiteral("ico_flag"), false);
        }
    } else if (id == QLatin1String("draw")) {
        QFont f = title(side * 0.62);
        p.setFont(f);
        p.setPen(gold);
        p.drawText(sq, Qt::AlignCenter, QStringLiteral("½"));
    } else if (id == QLatin1String("mark")) {
        art(QStringLiteral("ico_mark"), false);
    } else if (id == QLatin1String("analyze")) {
        p.setPen(QPen(gold, std::max(2.0, side * 0.09), Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(QRectF(sq.left() + side * 0.15, sq.top() + side * 0.15, side * 0.46, side * 0.46));
        p.setPen(QPen(gold, std::max(3.0, side * 0.14), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(sq.topLeft() + QPointF(side * 0.58, side * 0.58), sq.topLeft() + QPointF(side * 0.86, side * 0.86));
    } else if (id == QLatin1String("music") || id == QLatin1String("fx") || id == QLatin1String("mic")) {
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
    } else {
        const bool off = id == QLatin1String("emotes") ? !st.emotes_on : false;
        p.setPen(QPen(off ? QColor(0x8c, 0x8c, 0x8c) : gold, std::max(2.0, side * 0.07)));
        p.drawEllipse(sq.adjusted(side * 0.12, side * 0.12, -side * 0.12, -side * 0.12));
        p.drawArc(sq.adjusted(side * 0.3, side * 0.3, -side * 0.3, -side * 0.3), -30 * 16, -120 * 16);
        strike = off;
    }
    if (strike) {
        p.setPen(QPen(QColor(0xe0, 0x61, 0x4b), std::max(2.0, 0.08 * size.height()), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(sq.topLeft() + QPointF(0.15, 0.15) * side, sq.topLeft() + QPointF(0.85, 0.85) * side);
    }
    p.end();
    icon->setPixmap(QPixmap::fromImage(img));
}

}  // namespace ranked
