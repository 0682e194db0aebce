/*
 * Builds the private-room menu and the in-game HUD once, then keeps both in step with a
 * RoomSession. Clicks go to the session or out as signals; the session answers with view_changed,
 * and _refresh copies its texts, enabled states and visibility into the widgets. Geometry is
 * worked out by hand in relayout, which asks the phone, table and desk callbacks for their
 * rectangles and picks one of the layouts. The widgets exist before setup() hands over a session,
 * so the click handlers test for one first.
 */
#include "rooms/room_screens.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/fonts.h"
#include "platform/layer_depths.h"
#include "protocol/rooms.h"
#include "rooms/room_player_card.h"
#include "rooms/room_session.h"
#include "ui_kit/hud_button.h"

namespace rooms {

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Rules select by object name and by the dynamic properties tab, current, compact, primary and
// table. Qt matches a property when the widget is polished, so changing one on a widget already
// styled needs an unpolish and polish, as _show_tab and _set_table do. The sheet is read as
// Latin-1, so it should stay plain ASCII.
const char* STYLE = R"(
QFrame#RoomMenu, QFrame#RoomHud {
    background: rgba(14, 24, 38, 235); border: 2px solid #b8913f; border-radius: 14px;
}
QFrame#RoomHud[table="true"] { background: transparent; border: none; }
QFrame#RoomJoinTab, QFrame#RoomCreateTab { background: transparent; border: none; }
QLabel { color: #f1e6c8; background: transparent; border: none; }
QLabel#RoomTitle { color: #f2c66d; }
QLabel#RoomInfo { color: #e9d9a6; }
QLabel#RoomTableTitle { color: #f6f1e6; }
QPushButton {
    color: #f1e6c8; background: #3b2a17; border: 2px solid #a9843f; border-radius: 8px;
    padding: 8px 14px;
}
QPushButton:hover { background: #533a1f; border-color: #f2c66d; }
QPushButton:pressed { background: #2a1d10; }
QPushButton:disabled { color: #8d8577; background: #24211d; border-color: #4d463b; }
QPushButton[tab="true"] { background: #16263a; border-color: #4f6a86; }
QPushButton[tab="true"][current="true"] { background: #1f3d2c; border-color: #f2c66d; }
QPushButton[compact="true"] { padding: 6px 8px; }
QPushButton[primary="true"] { background: #245233; border-color: #f2c66d; }
QLineEdit {
    color: #f1e6c8; background: #0b1320; border: 2px solid #a9843f; border-radius: 8px;
    padding: 8px; font-size: 22px; letter-spacing: 4px;
}
QScrollArea { background: transparent; border: none; }
QScrollArea > QWidget > QWidget { background: transparent; }
)";

QLabel* plain_label(const QString& s, QWidget* parent, const char* name = nullptr)
{
    auto* l = new QLabel(s, parent);
    // The format stays with the label, so texts set later from the session are shown literally,
    // even if they contain tags.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    if (name) l->setObjectName(QString::fromLatin1(name));
    return l;
}

// The forest behind the menu, darkened to 45 %.
class Backdrop : public QLabel {
public:
    using QLabel::QLabel;
    QPixmap art;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The plain fill is what shows, under the dark layer, while there is no art.
        p.fillRect(rect(), QColor(8, 14, 12));
        if (!art.isNull()) {
            // Covers the whole widget and crops the overflow evenly: art of 200 x 100 in a widget
            // of 300 x 300 grows to 600 x 300 and starts at x = -150.
            const QSize scaled = art.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
            const QRect target(QPoint((width() - scaled.width()) / 2,
                                      (height() - scaled.height()) / 2),
                               scaled);
            p.drawPixmap(target, art);
        }
        // int(255 * 0.55) is an alpha of 140, which leaves about 45 % of the picture's light.
        p.fillRect(rect(), QColor(0, 0, 0, int(255 * 0.55)));
    }
};

}  // namespace

RoomScreens::RoomScreens(QWidget* parent)
    : platform::CanvasLayer(platform::LAYER_ROOM_CLIENT, parent)
{
    setObjectName(QStringLiteral("Online"));
    setStyleSheet(QString::fromLatin1(STYLE));
    // Made before the menu and the HUD: later siblings stack above earlier ones, so the backdrop
    // stays behind both.
    _backdrop = new Backdrop(this);
    _backdrop->setObjectName(QStringLiteral("RoomBackdrop"));
    _build_menu();
    _build_hud();
    // Everything starts hidden; _refresh shows what the session asks for once setup() has run.
    _backdrop->hide();
    _menu_scroll->hide();
    _hud->hide();
}

QPushButton* RoomScreens::_button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFont(platform::Fonts::body_font(17, QFont::Bold));
    b->setCursor(Qt::PointingHandCursor);
    // Connected before the caller adds its own action. Qt calls slots in the order of connection,
    // so the cue is requested before the click does its work.
    connect(b, &QPushButton::clicked, this, &RoomScreens::ui_cue_requested);
    return b;
}

// Lays the menu out as one column. Both tab pages sit in that column and _show_tab leaves one of
// them visible, so the rows below move with the height of the page shown.
void RoomScreens::_build_menu()
{
    _menu_scroll = new QScrollArea(this);
    _menu_scroll->setObjectName(QStringLiteral("RoomMenuScroll"));
    // The menu frame follows the scroll area's width, so its wrapped labels reflow; with the
    // horizontal bar off, only vertical scrolling is offered.
    _menu_scroll->setWidgetResizable(true);
    _menu_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _menu = new QFrame;
    _menu->setObjectName(QStringLiteral("RoomMenu"));
    // The frame is made without a parent because setWidget() takes ownership of it.
    _menu_scroll->setWidget(_menu);
    auto* column = new QVBoxLayout(_menu);
    column->setContentsMargins(28, 24, 28, 24);
    column->setSpacing(12);

    QLabel* title = plain_label(QStringLiteral("JOGO ONLINE"), _menu, "RoomTitle");
    title->setFont(platform::Fonts::title_font(34));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    _menu_player = new RoomPlayerCard(64, 22, _menu);
    column->addWidget(_menu_player, 0, Qt::AlignHCenter);

    auto* tabs = new QHBoxLayout;
    _join_tab_button = _button(_menu, QStringLiteral("RoomJoinTabButton"),
                               QStringLiteral("ENTRAR NA SALA"));
    _create_tab_button =
        _button(_menu, QStringLiteral("RoomCreateTabButton"), QStringLiteral("CRIAR SALA"));
    for (QPushButton* b : {_join_tab_button, _create_tab_button}) {
        b->setProperty("tab", true);
        tabs->addWidget(b);
    }
    column->addLayout(tabs);
    connect(_join_tab_button, &QPushButton::clicked, this, [this] { _show_tab(true); });
    connect(_create_tab_button, &QPushButton::clicked, this, [this] { _show_tab(false); });

    _join_tab = new QFrame(_menu);
    _join_tab->setObjectName(QStringLiteral("RoomJoinTab"));
    auto* join = new QVBoxLayout(_join_tab);
    join->setContentsMargins(0, 0, 0, 0);
    QLabel* join_text = plain_label(
        text("UM CONVITE. UM TABULEIRO. UMA BOA PARTIDA.\nRecebeu um código? Digite abaixo "
             "para encontrar seu amigo."),
        _join_tab);
    join_text->setFont(platform::Fonts::body_font(17));
    join->addWidget(join_text);
    _code = new QLineEdit(_join_tab);
    _code->setObjectName(QStringLiteral("RoomCodeField"));
    _code->setPlaceholderText(text("Código da sala"));
    // The field limits only the length; the text goes to join_room() as typed.
    _code->setMaxLength(ROOM_CODE_LENGTH);
    _code->setFont(platform::Fonts::title_font(22));
    join->addWidget(_code);
    QPushButton* enter =
        _button(_join_tab, QStringLiteral("RoomJoinButton"), QStringLiteral("Entrar na Sala"));
    enter->setProperty("primary", true);
    join->addWidget(enter);
    const auto do_join = [this] {
        if (_session) _session->join_room(_code->text());
    };
    connect(enter, &QPushButton::clicked, this, do_join);
    // Enter in the field joins just as the button does, but without the interface cue, since no
    // button is clicked.
    connect(_code, &QLineEdit::returnPressed, this, do_join);
    column->addWidget(_join_tab);

    _create_tab = new QFrame(_menu);
    _create_tab->setObjectName(QStringLiteral("RoomCreateTab"));
    auto* create = new QVBoxLayout(_create_tab);
    create->setContentsMargins(0, 0, 0, 0);
    QLabel* create_text = plain_label(
        text("SEU PRÓXIMO DESAFIO COMEÇA AQUI\nCrie uma sala privada e compartilhe o código de "
             "seis caracteres com seu amigo. A partida começa quando ambos estiverem "
             "conectados."),
        _create_tab);
    create_text->setFont(platform::Fonts::body_font(17));
    create->addWidget(create_text);
    QPushButton* make = _button(_create_tab, QStringLiteral("RoomCreateButton"),
                                QStringLiteral("CRIAR MINHA SALA"));
    make->setProperty("primary", true);
    create->addWidget(make);
    connect(make, &QPushButton::clicked, this, [this] {
        if (_session) _session->create_room();
    });
    column->addWidget(_create_tab);

    _reconnect = _button(_menu, QStringLiteral("RoomReconnectButton"),
                         text("Reconectar à última sala"));
    connect(_reconnect, &QPushButton::clicked, this, [this] {
        if (_session) _session->resume_room();
    });
    column->addWidget(_reconnect);

    _info = plain_label(QString(), _menu, "RoomInfo");
    _info->setFont(platform::Fonts::body_font(16, QFont::Bold));
    _info->setAlignment(Qt::AlignCenter);
    column->addWidget(_info);

    QLabel* invite = plain_label(text("SALAS POR CONVITE\nNesta versão, entre com o código. A "
                                      "descoberta de salas públicas será adicionada futuramente."),
                                 _menu);
    invite->setFont(platform::Fonts::body_font(14));
    invite->setAlignment(Qt::AlignCenter);
    column->addWidget(invite);
    column->addStretch(1);

    QPushButton* back = _button(_menu, QStringLiteral("RoomBackButton"),
                                text("VOLTAR À TELA INICIAL"));
    // This only asks to go home. The menu itself is hidden by _refresh, when the session's
    // menu_visible turns false.
    connect(back, &QPushButton::clicked, this, &RoomScreens::return_home_requested);
    column->addWidget(back);
    // Comes last because it needs both buttons and both pages. It runs before setup(), so no
    // session hears of this first choice.
    _show_tab(true);
}

void RoomScreens::_build_hud()
{
    _hud = new QFrame(this);
    _hud->setObjectName(QStringLiteral("RoomHud"));
    auto* column = new QVBoxLayout(_hud);
    column->setContentsMargins(16, 12, 16, 12);
    _hud_player = new RoomPlayerCard(40, 17, _hud);
    column->addWidget(_hud_player);
    _summary = plain_label(QString(), _hud, "RoomSummary");
    _summary->setFont(platform::Fonts::body_font(17, QFont::Bold));
    column->addWidget(_summary);
    auto* row = new QHBoxLayout;
    _copy = _button(_hud, QStringLiteral("RoomCopyButton"), text("Copiar código"));
    _rematch = _button(_hud, QStringLiteral("RoomRematchButton"), QStringLiteral("Revanche"));
    _exit = _button(_hud, QStringLiteral("RoomExitButton"),
                    QStringLiteral("Desistir / voltar à tela inicial"));
    for (QPushButton* b : {_copy, _rematch, _exit}) {
        // Replaces the larger font that _button gave, so that two buttons fit side by side in the
        // narrow HUD.
        b->setFont(platform::Fonts::body_font(14, QFont::Bold));
        b->setProperty("compact", true);
    }
    row->addWidget(_copy);
    row->addWidget(_rematch);
    column->addLayout(row);
    column->addWidget(_exit);
    connect(_copy, &QPushButton::clicked, this, [this] {
        if (_session && QGuiApplication::clipboard())
            QGuiApplication::clipboard()->setText(_session->room);
    });
    connect(_rematch, &QPushButton::clicked, this, [this] {
        if (_session) _session->send_action(protocol::rooms::RESTART);
    });
    connect(_exit, &QPushButton::clicked, this, &RoomScreens::return_home_requested);
    _build_table_hud();
}

// The table's box holds the HUD: its title on the box's band, the summary in the well and
// the three buttons, each with its icon, stacked under it. Placed by hand (`_layout_table`).
void RoomScreens::_build_table_hud()
{
    _table_title = plain_label(QStringLiteral("SALA PRIVADA"), _hud, "RoomTableTitle");
    // _layout_table gives the title the height of a single line, so it must not wrap.
    _table_title->setWordWrap(false);
    _table_title->hide();
    // The exit's caption of the phone layout stands in where the whole one no longer fits.
    const std::tuple<const char*, const char*, QString, QString> BUTTONS[] = {
        {"RoomTableCopyButton", "copy", text("Copiar código"), QString()},
        {"RoomTableRematchButton", "restart", QStringLiteral("Revanche"), QString()},
        {"RoomTableExitButton", "home", QStringLiteral("Desistir / voltar à tela inicial"),
         QStringLiteral("Sair da partida")}};
    // The order of the entries matters: the connections below and _refresh find the buttons by
    // index, 0 for copy, 1 for rematch and 2 for exit.
    for (const auto& [name, glyph, caption, brief] : BUTTONS) {
        ui_kit::HudButton* b = ui_kit::HudButton::make(QString::fromLatin1(glyph), caption, {}, _hud);
        b->setObjectName(QString::fromLatin1(name));
        // Both captions travel with the button, so _layout_table can choose between them afresh at
        // each size instead of relying on the text now shown. An empty brief means there is no
        // short form.
        b->setProperty("whole", caption);
        b->setProperty("brief", brief);
        b->caption_shrinks = true;
        b->hide();
        _table_buttons.append(b);
    }
    // The same requests (and interface sound) as the plain HUD's buttons.
    connect(_table_buttons[0], &QPushButton::clicked, _copy, &QPushButton::click);
    // click() works on a hidden button but does nothing on a disabled one, so the plain rematch
    // button must be kept enabled in step with this one, as _refresh does.
    connect(_table_buttons[1], &QPushButton::clicked, _rematch, &QPushButton::click);
    connect(_table_buttons[2], &QPushButton::clicked, _exit, &QPushButton::click);
}

void RoomScreens::setup(RoomSession* session)
{
    _session = session;
    connect(session, &RoomSession::view_changed, this, &RoomScreens::_refresh);
    // Shows the session's present state at once instead of waiting for its first view_changed.
    _refresh();
}

void RoomScreens::set_player_source(profile::PortraitHub* hub, std::function<QString()> name,
                                    platform::FrameClock* clock)
{
    // The first card gets a copy of the function and the second takes the original. Moving it here
    // would leave the HUD's card without a name.
    _menu_player->set_source(hub, name, clock);
    _hud_player->set_source(hub, std::move(name), clock);
    relayout();
}

void RoomScreens::refresh_player()
{
    _menu_player->refresh();
    _hud_player->refresh();
    // A visible HUD needs its size worked out again for the new name. On the table, refresh() may
    // also have shown the card again, and the layout pass hides it.
    if (_hud->isVisible()) relayout();
}

void RoomScreens::set_backdrop(const QPixmap& art)
{
    // The cast holds because the constructor always creates _backdrop as a Backdrop.
    static_cast<Backdrop*>(_backdrop)->art = art;
    _backdrop->update();
}

// Like the other two sources, this is a callback asked anew at every relayout, not a stored
// rectangle. An unset function counts the same as one that returns nothing: that layout is not in
// use.
void RoomScreens::set_phone_source(std::function<std::optional<QRectF>()> source)
{
    _phone = std::move(source);
    relayout();
}

void RoomScreens::set_desk_source(std::function<std::optional<QRectF>()> source)
{
    _desk = std::move(source);
    relayout();
}

void RoomScreens::set_table_source(std::function<std::optional<QRectF>()> source)
{
    _table = std::move(source);
    relayout();
}

// Switches the HUD between its plain look, arranged by its layout, and the table look, placed by
// hand. Both sets of buttons live in the same frame and only one set is shown. Sizes are left to
// relayout, which calls this before it places anything.
void RoomScreens::_set_table(bool on)
{
    // relayout calls this on every pass; without the early return each resize would restyle the
    // HUD.
    if (on == _on_table) return;
    _on_table = on;
    _hud->setProperty("table", on);
    _hud->style()->unpolish(_hud);
    _hud->style()->polish(_hud);
    // While enabled, the layout would move the summary back into its column and undo the positions
    // set by _layout_table.
    _hud->layout()->setEnabled(!on);
    for (QPushButton* b : {_copy, _rematch, _exit}) b->setVisible(!on);
    _table_title->setVisible(on);
    for (ui_kit::HudButton* b : std::as_const(_table_buttons)) b->setVisible(on);
    if (on) {
        _summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return;
    }
    // Undoes what _layout_table changed: the summary's scaled font and the hidden player card,
    // which refresh() shows again if it is allowed. The layout then drops its cached sizes, so the
    // height measured next fits the restored content.
    _summary->setFont(platform::Fonts::body_font(17, QFont::Bold));
    _hud_player->refresh();
    _hud->layout()->invalidate();
}

void RoomScreens::_layout_table(const QRect& box)
{
    // The box's own units are those of the table picture's chat box (510 wide).
    const double k = box.width() / 510.0;
    // The plain and phone layouts fix the HUD's width and height. Those limits must go first, or
    // setGeometry() would be held to the old size.
    _hud->setMinimumSize(0, 0);
    _hud->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    _hud->setGeometry(box);
    // The table's plate shows the player: the card would repeat it.
    if (!_hud_player->isHidden()) _hud_player->hide();
    // Scales a base length and keeps it from going under a floor: px(50, 24) gives 50 in a box 510
    // wide, 25 at 255 and 24 at 204, where scaling alone would give 20.
    const auto px = [k](double base, int floor) {
        return std::max(floor, int(std::lround(base * k)));
    };
    QFont title = platform::Fonts::title_font(22, QFont::Bold);
    title.setPixelSize(px(22, 11));
    _table_title->setFont(title);
    const QFontMetricsF tm(title);
    // The top lies one ascent above 44 * k, which keeps the text's baseline near that height
    // whatever pixel size the floor has forced.
    _table_title->setGeometry(
        QRectF(26 * k, 44 * k - tm.ascent(), box.width() - 52 * k, tm.height() + 2).toAlignedRect());
    // The well is inset by 14 units at the sides and the bottom and by 58 at the top, hence 28 off
    // the width and 72 off the height.
    const QRectF well(14 * k, 58 * k, box.width() - 28 * k, box.height() - 72 * k);
    const double pad = std::max(6.0, 16 * k);
    const int high = px(50, 24);
    const int gap = px(10, 4);
    QFont caption = platform::Fonts::title_font(18, QFont::Bold);
    // The lower bound keeps the caption at 10 pixels or more however small the box is. std::clamp
    // needs its lower bound not to exceed the upper one, so CAPTION_SIZE must not drop below about
    // 7.7.
    const double scale = std::clamp(k, 10.0 / ui_kit::HudButton::CAPTION_SIZE, 1.3);
    caption.setPixelSize(int(std::lround(ui_kit::HudButton::CAPTION_SIZE * scale)));
    // Buttons are stacked from the bottom up, last entry first, and the summary gets what remains.
    // In a box of 510 x 400 the well ends at 386 and y starts at 370; the buttons' tops come out
    // at 320, 260 and 200, and y ends at 190.
    double y = well.bottom() - pad;
    for (int i = int(_table_buttons.size()) - 1; i >= 0; --i) {
        ui_kit::HudButton* b = _table_buttons[i];
        y -= high;
        b->setFont(caption);
        b->caption_scale = scale;
        // A little wider than high: the icon keeps clear of the caption at small sizes.
        b->icon_box = high * 1.15;
        // Called after the scale and the icon box are set and before the margins are read below,
        // so the room for the caption is measured at this size.
        b->update_margins();
        b->setGeometry(QRectF(well.left() + pad, y, well.width() - 2 * pad, high).toAlignedRect());
        const QString whole = b->property("whole").toString();
        const QString brief = b->property("brief").toString();
        const double room = b->width() - b->margin_left() - b->margin_right();
        // The whole caption is measured every time, so it returns when the box grows again.
        // Buttons with no brief form keep the whole one even when it is too wide.
        b->setText(!brief.isEmpty() && QFontMetricsF(caption).horizontalAdvance(whole) > room ? brief
                                                                                            : whole);
        y -= gap;
    }
    QFont summary = platform::Fonts::body_font(21, QFont::Bold);
    summary.setPixelSize(px(21, 11));
    _summary->setFont(summary);
    // y already lies one gap above the top button, so the summary stops short of it. In the 510 x
    // 400 box it runs from 74 to 190.
    const QRectF text(well.left() + pad, well.top() + pad, well.width() - 2 * pad,
                      y - well.top() - pad);
    _summary->setGeometry(text.toAlignedRect());
}

void RoomScreens::_show_tab(bool join)
{
    // Read before the property is overwritten below. Clicking the tab already shown counts as no
    // change, so the session is not told.
    const bool changed = _join_tab_button->property("current").toBool() != join;
    if (changed && _session) _session->menu_tab_changed();
    _join_tab->setVisible(join);
    _create_tab->setVisible(!join);
    _join_tab_button->setProperty("current", join);
    _create_tab_button->setProperty("current", !join);
    for (QPushButton* b : {_join_tab_button, _create_tab_button}) {
        // Makes the style sheet match the new value of "current"; without it the highlight would
        // stay on the old tab.
        b->style()->unpolish(b);
        b->style()->polish(b);
    }
}

void RoomScreens::_refresh()
{
    if (!_session) return;
    const RoomSession& s = *_session;
    _info->setText(s.info);
    _reconnect->setVisible(s.saved.has_value());
    _summary->setText(s.hud_text());
    _rematch->setEnabled(s.rematch_enabled());
    // The table's copy of the button needs the same state, since it passes its clicks on to the
    // plain one.
    _table_buttons[1]->setEnabled(s.rematch_enabled());
    // Compared before the setVisible() calls below; after them the old and new states could no
    // longer be told apart.
    const bool menu_changed = _menu_scroll->isVisible() != s.menu_visible;
    const bool hud_changed = _hud->isVisible() != s.hud_visible;
    // The name and look may have changed since the screens last showed.
    if ((menu_changed && s.menu_visible) || (hud_changed && s.hud_visible)) {
        _menu_player->refresh();
        _hud_player->refresh();
    }
    _menu_scroll->setVisible(s.menu_visible);
    _backdrop->setVisible(s.menu_visible);
    _hud->setVisible(s.hud_visible);
    // The table's look lasts only while the room game shows on it.
    if (!s.hud_visible) _set_table(false);
    // A visible HUD is laid out at every refresh, not just when it appears: a new summary may wrap
    // to a different number of lines, and the HUD's height is fixed by hand.
    if (menu_changed || hud_changed || s.hud_visible) relayout();
}

void RoomScreens::resizeEvent(QResizeEvent* event)
{
    platform::CanvasLayer::resizeEvent(event);
    relayout();
}

// Places everything for the current size. A phone area takes precedence over the table box, and
// the table box over the plain layout beside the board. Every pass sets the geometry anew, while
// margins, the exit caption and the card change only when phone mode starts or ends.
void RoomScreens::relayout()
{
    const QRect area = rect();
    _backdrop->setGeometry(area);
    const std::optional<QRectF> safe = _phone ? _phone() : std::nullopt;
    const bool phone = safe.has_value();
    if (phone != _was_phone) {
        _was_phone = phone;
        const int margin = phone ? 10 : 28;
        _menu->layout()->setContentsMargins(margin, margin, margin, margin);
        _hud->layout()->setContentsMargins(phone ? 10 : 16, 10, phone ? 10 : 16, 10);
        _exit->setText(phone ? QStringLiteral("Sair da partida")
                             : QStringLiteral("Desistir / voltar à tela inicial"));
        // Set before refresh(), which reads it to decide whether the card shows.
        _hud_player->allowed = !phone;
        _hud_player->refresh();
    }
    // The table is not asked for on a phone, so a HUD in the table look goes back to the plain one
    // when phone mode starts.
    const std::optional<QRectF> table = !phone && _table ? _table() : std::nullopt;
    _set_table(table.has_value());
    if (table) {
        _layout_table(table->toAlignedRect());
        return;
    }
    if (!phone) {
        // The width keeps 24 pixels free on each side, within 280 to 850: an area 600 wide gives
        // 552, one 1000 wide gives 850.
        const int w = std::min(850, std::max(280, area.width() - 48));
        // The menu gets the height it needs, at least 460, unless the area is too low; then it is
        // cut to the area less 24 and the rest is reached by scrolling.
        const int h = std::min(area.height() - 24,
                               std::max(460, _menu->minimumSizeHint().height()));
        _menu_scroll->setGeometry((area.width() - w) / 2, std::max(12, (area.height() - h) / 2), w,
                                  std::max(h, 200));
        // Beside the board, under the home button: the board and its labels stay uncovered.
        const std::optional<QRectF> free = _desk ? _desk() : std::nullopt;
        const QRect room =
            free ? free->toAlignedRect() : QRect(18, 18, area.width() - 36, area.height() - 36);
        // Takes the width of the free room, held between 200 and 385, so the HUD neither becomes
        // too narrow to read nor spreads across a wide window.
        const int hud_w = std::max(200, std::min(385, room.width()));
        _hud->setMinimumHeight(0);
        _hud->setMaximumHeight(QWIDGETSIZE_MAX);
        _hud->setFixedWidth(hud_w);
        // The height of its content at that width (the summary wraps).
        _hud->setFixedHeight(_hud->layout()->totalHeightForWidth(hud_w));
        _hud->move(room.left(), room.top());
        return;
    }
    const QRect r = safe->toAlignedRect();
    // The union always takes in a 280 x 80 patch at the area's top-left corner, so the menu never
    // gets smaller than that. A safe area of 800 x 360 gives 792 x 352 from that corner.
    _menu_scroll->setGeometry(r.adjusted(8, 8, -8, -8).united(QRect(r.topLeft(), QSize(280, 80))));
    // An upright phone gets a strip of fixed height across the top; a sideways or square area gets
    // a full-height column at the left.
    if (r.height() > r.width()) {
        _hud->setFixedWidth(r.width());
        _hud->setFixedHeight(128);
        _hud->move(r.topLeft());
    } else {
        // The column takes half of what a centred 640:600 field of full height leaves free, less
        // 12. At 800 x 360 the field is 384 wide and the column (800 - 384) / 2 - 12 = 196; at 640
        // x 360 that would be 116, so the floor of 170 applies.
        const int w = std::max(170, int((r.width() - r.height() * 640.0 / 600.0) / 2.0 - 12.0));
        _hud->setFixedWidth(w);
        _hud->setFixedHeight(r.height());
        _hud->move(r.topLeft());
    }
}

}  // namespace rooms
