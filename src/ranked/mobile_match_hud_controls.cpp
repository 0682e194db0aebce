// The phone match HUD's navigation: the bar (portrait), the corner buttons (landscape), their
// per-frame update, and the chat they open.
#include <QLabel>

#include "platform/canvas_layer.h"
#include "platform/layer_depths.h"
#include "ranked/match_hud.h"
#include "ranked/mobile_hud_button.h"
#include "ranked/mobile_hud_parts.h"
#include "ranked/mobile_match_hud.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "ui_kit/outline_label.h"
#include "world/world.h"

namespace ranked {

using namespace hud_parts;
using L = MobileHudLayout;

namespace {

// Builds and places the navigation buttons, a bar in portrait and corner buttons in landscape, and
// keeps them in step with the match. Construction happens once and ends with the actions panel;
// the layout methods then set geometry from the current portrait or landscape layout. On each
// update _keep_nav closes a panel that has lost its purpose, then compares a string of the visible
// state with _key and touches widgets only when it differs. Presses lead to the panel, the moves
// sheet, the chat or home, and close the panel where they lead elsewhere.
const QColor CAPTION(0xf6, 0xe7, 0xbf);
const QColor BROWN(0x2e, 0x1a, 0x0c);

ui_kit::OutlineLabel* caption_label(QWidget* parent, const QString& text)
{
    auto* caption = new ui_kit::OutlineLabel(text, parent);
    caption->setObjectName(QStringLiteral("Caption"));
    caption->setAlignment(Qt::AlignCenter);
    // The caption lies on a button, which must receive the tap itself.
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption->set_color(CAPTION);
    caption->set_outline(BROWN, 3);
    return caption;
}

// Starts hidden; _keep_nav shows it when there are unread messages. Plain text keeps Qt from
// interpreting the content as markup.
QLabel* badge(QWidget* parent)
{
    auto* b = new QLabel(parent);
    b->setObjectName(QStringLiteral("Badge"));
    b->setAlignment(Qt::AlignCenter);
    b->setTextFormat(Qt::PlainText);
    b->setAttribute(Qt::WA_TransparentForMouseEvents);
    b->hide();
    return b;
}

// A round red marker with the count; the radius follows the side it was given.
void place_badge(QLabel* b, const QRectF& r, int font_px)
{
    // The geometry must come first, since the corner radius below is read from the label's new
    // height: a height of 20 gives a radius of 10.
    b->setGeometry(r.toAlignedRect());
    b->setStyleSheet(QStringLiteral("QLabel { color: white; background: #b3261e; border-radius: %1px; }")
                         .arg(b->height() / 2));
    QFont f = b->font();
    f.setPixelSize(font_px);
    f.setBold(true);
    b->setFont(f);
}

}  // namespace

MobileHudButton* MobileMatchHud::_flat(QWidget* parent, const QString& name)
{
    auto* b = new MobileHudButton(parent);
    b->setObjectName(name);
    // The hook is looked up at each tap, so replacing _host.ui_cue later takes effect without
    // rebuilding the buttons.
    b->tap = [this] {
        if (_host.ui_cue) _host.ui_cue();
    };
    // Buttons start hidden, and the layout or the per-frame update shows those that belong to the
    // current orientation.
    b->hide();
    return b;
}

void MobileMatchHud::_build_controls()
{
    // The navigation bar (portrait).
    _nav_bar = picture(_hud_layer, QStringLiteral("HudNav"), _img(QStringLiteral("p_nav")));
    const struct {
        const char* id;
        const char* icon;
        const char* caption;
    } nav[] = {{"home", "ico_home", "INÍCIO"}, {"actions", "ico_bars", "AÇÕES"}, {"chat", "ico_chat", "CHAT"}};
    for (const auto& n : nav) {
        // The object name and the hash key both come from the id, and the layout and update
        // methods find the button again by that key.
        MobileHudButton* b = _flat(_hud_layer, QStringLiteral("Hud_") + QLatin1String(n.id));
        HudPicture* icon = picture(b, QStringLiteral("Icon"), _img(QString::fromLatin1(n.icon)));
        icon->set_fit(HudPicture::Fit::KeepAspect);
        icon->show();
        caption_label(b, QString::fromUtf8(n.caption));
        badge(b);
        _nav.insert(QString::fromLatin1(n.id), b);
    }
    // The actions button's icon glows while the panel is open.
    _actions_glow = new TintEffect(_nav.value(QStringLiteral("actions"))->findChild<QWidget*>(QStringLiteral("Icon")));
    // The widget takes ownership of the effect, so _actions_glow stays valid only as long as this
    // icon keeps it.
    _nav.value(QStringLiteral("actions"))->findChild<QWidget*>(QStringLiteral("Icon"))->setGraphicsEffect(_actions_glow);
    connect(_nav.value(QStringLiteral("home")), &QPushButton::clicked, this, &MobileMatchHud::_go_home);
    connect(_nav.value(QStringLiteral("actions")), &QPushButton::clicked, this, &MobileMatchHud::toggle_actions);
    connect(_nav.value(QStringLiteral("chat")), &QPushButton::clicked, this, &MobileMatchHud::_third_pressed);

    // The corner buttons (landscape).
    for (const char* id : {"back", "gear", "tab"}) {
        MobileHudButton* b = _flat(_hud_layer, QStringLiteral("HudCorner_") + QLatin1String(id));
        picture(b, QStringLiteral("Art"), _img(QStringLiteral("l_") + QLatin1String(id)))->show();
        _corner.insert(QString::fromLatin1(id), b);
    }
    {
        MobileHudButton* chat = _flat(_hud_layer, QStringLiteral("HudCorner_chat"));
        nine(chat, QStringLiteral("Art"), _img(QStringLiteral("chatbtn")), QMargins(24, 24, 24, 24))->show();
        HudPicture* icon = picture(chat, QStringLiteral("Icon"), _img(QStringLiteral("ico_chat")));
        icon->set_fit(HudPicture::Fit::KeepAspect);
        icon->show();
        caption_label(chat, QStringLiteral("CHAT"))->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        badge(chat);
        // Built apart from the loop because it also carries an icon, a caption and a badge, but
        // stored under the same kind of key so that _layout_corners can treat all four alike.
        _corner.insert(QStringLiteral("chat"), chat);
    }
    _corner.value(QStringLiteral("gear"))->setToolTip(QStringLiteral("Opções da partida"));
    _corner.value(QStringLiteral("tab"))->setToolTip(QStringLiteral("Ações da partida"));
    connect(_corner.value(QStringLiteral("back")), &QPushButton::clicked, this, &MobileMatchHud::_go_home);
    connect(_corner.value(QStringLiteral("gear")), &QPushButton::clicked, this, &MobileMatchHud::toggle_actions);
    connect(_corner.value(QStringLiteral("tab")), &QPushButton::clicked, this, &MobileMatchHud::toggle_actions);
    connect(_corner.value(QStringLiteral("chat")), &QPushButton::clicked, this, &MobileMatchHud::toggle_chat);
    // Comes after the glow is set up, which the panel's open and close use.
    _build_panel();
}

// ---------------------------------------------------------------- layouts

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
        // The reference rectangle is in the bar's own units; the bar's origin, the scale and the
        // minimum touch size turn it into the real one.
        const QRectF g = L::nav_button(r.ref, _p.nav.topLeft(), k, NAV_MIN_TOUCH);
        b->setGeometry(g.toAlignedRect());
        // Drawing keeps a 164 to 125 shape inside the button, centred vertically, so extra touch
        // height does not stretch it. A button of 164 by 150 gives h = 125 and top = 12.5.
        const double h = std::min(g.height(), g.width() * 125.0 / 164.0);
        const double top = (g.height() - h) / 2;
        if (auto* icon = b->findChild<QWidget*>(QStringLiteral("Icon")))
            icon->setGeometry(QRectF(0, top + 0.14 * h, g.width(), 0.42 * h).toAlignedRect());
        if (auto* caption = b->findChild<QLabel*>(QStringLiteral("Caption"))) {
            // On a 48 by 48 button h is about 36.6 and 0.2 of it only 7, so the minimum of 16
            // applies.
            const int fs = std::max(NAV_MIN_FONT, int(std::lround(0.2 * h)));
            caption->setFont(title(fs));
            // The height follows the font when the minimum is in force: for that small button 1.15
            // * 16 = 18.4 replaces 0.3 * h = 11, which would cut the letters.
            const double ch = std::max(0.3 * h, 1.15 * fs);
            const double cw = std::max(g.width(), QFontMetricsF(caption->font()).horizontalAdvance(caption->text()) + 4);
            caption->setGeometry(QRectF((g.width() - cw) / 2, top + 0.56 * h, cw, ch).toAlignedRect());
        }
        if (auto* b_ = b->findChild<QLabel*>(QStringLiteral("Badge")))
            place_badge(b_, QRectF(0.68 * g.width(), top + 0.08 * h, 0.28 * h, 0.28 * h),
                        std::max(9, int(std::lround(0.15 * h))));
        b->show();
    }
    // The third button: the moves sheet in bot games, the chat otherwise.
    QPushButton* third = _nav.value(QStringLiteral("chat"));
    // Set at layout time because the same button serves both kinds of game; _third_pressed makes
    // the same choice when it is tapped.
    third->setToolTip(bot() ? QStringLiteral("Lances da partida") : QStringLiteral("Chat da partida"));
    if (auto* caption = third->findChild<QLabel*>(QStringLiteral("Caption")))
        caption->setText(bot() ? QStringLiteral("LANCES") : QStringLiteral("CHAT"));
    if (auto* icon = third->findChild<HudPicture*>(QStringLiteral("Icon")))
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
        // The chat button is left to _keep_nav, which shows it only while a chat is active.
        if (QLatin1String(r.id) != QLatin1String("chat")) b->show();
    }
    QPushButton* chat = _corner.value(QStringLiteral("chat"));
    const double h = _l.chat.height();
    const int fs = std::max(12, int(std::lround(0.36 * h)));
    auto* caption = chat->findChild<QLabel*>(QStringLiteral("Caption"));
    caption->setFont(title(fs));
    const double tw = QFontMetricsF(caption->font()).horizontalAdvance(caption->text());
    const double icon = 0.52 * h, gap = 0.16 * h;
    // Icon, gap and text are centred as one group. With h = 50, a button 140 wide and text 50
    // wide, the group is 26 + 8 + 50 = 84, so it starts at 28 and the text at 62.
    const double x = (_l.chat.width() - (icon + gap + tw)) / 2;
    if (auto* ic = chat->findChild<QWidget*>(QStringLiteral("Icon")))
        ic->setGeometry(QRectF(x, (h - icon) / 2, icon, icon).toAlignedRect());
    // The extra 4 pixels keep rounding from clipping the last letter.
    caption->setGeometry(QRectF(x + icon + gap, 0, tw + 4, h).toAlignedRect());
    if (auto* b = chat->findChild<QLabel*>(QStringLiteral("Badge")))
        place_badge(b, QRectF(_l.chat.width() - 0.3 * h, -0.12 * h, 0.4 * h, 0.4 * h),
                    std::max(10, int(std::lround(0.26 * h))));
}

// ---------------------------------------------------------------- every frame

bool MobileMatchHud::game_over() const
{
    // Bot games ask the host and never reach the ranked controller; without a controller or a game
    // the answer is false.
    if (bot()) return _host.bot_over && _host.bot_over();
    if (RankedUi* ui = _ui())
        if (auto* c = qobject_cast<RankedController*>(ui->src()))
            return c->game() && c->game()->game_over;
    return false;
}

// Tells when something needs the screen more than the panel: a result, another ranked panel, a
// pending promotion choice, or a game that ended while the panel was open.
bool MobileMatchHud::_auto_close() const
{
    if (_host.result_showing && _host.result_showing()) return true;
    if (RankedUi* ui = _ui(); ui && ui->panel_open()) return true;
    if (_host.board && _host.board->model().promotion_pending) return true;
    // Without the second test a panel opened after the end would be closed again on the next
    // update.
    return game_over() && !_over_at_open;
}

// Joins the state the controls depend on into one comparable string; a running game with an active
// chat, three unread messages and nothing muted starts "1|3|0|0|0|". Anything new that _keep_nav
// should react to has to be added here, or its change goes unnoticed.
QString MobileMatchHud::_nav_key() const
{
    const MobileHudActions::State s = action_state();
    const bool chat = s.chat_active;
    // Without an active chat the count is fixed at 0, so a leftover number cannot cause updates or
    // a badge.
    const int unread = chat && _host.chat_unread ? _host.chat_unread() : 0;
    QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                      .arg(chat)
                      .arg(unread)
                      .arg(game_over())
                      .arg(s.music_muted)
                      .arg(s.effects_muted)
                      .arg(s.voice_state)
                      .arg(s.incoming_muted);
    key += QLatin1Char('|');
    // One digit per action, so a tile that appears or disappears changes the key and an open panel
    // is laid out again.
    for (const QString& id : MobileHudActions::ids()) key += MobileHudActions::shown(id, s) ? u'1' : u'0';
    return key;
}

void MobileMatchHud::_keep_nav()
{
    // Must precede the comparison: closing clears _key, so the full update below happens in this
    // same call.
    if (actions_open() && _auto_close()) close_actions();
    const QString key = _nav_key();
    if (key == _key) return;
    _key = key;
    const bool chat = _host.chat_active && _host.chat_active();
    const int unread = chat && _host.chat_unread ? _host.chat_unread() : 0;
    QPushButton* button = nullptr;
    if (orient == QLatin1String("p")) {
        button = _nav.value(QStringLiteral("chat"));
        // In bot games the button opens the moves sheet, so it stays visible without a chat.
        button->setVisible(chat || bot());
        // Hides what a landscape layout may have left showing.
        _corner.value(QStringLiteral("chat"))->hide();
    } else {
        button = _corner.value(QStringLiteral("chat"));
        button->setVisible(chat);
    }
    if (auto* b = button->findChild<QLabel*>(QStringLiteral("Badge"))) {
        b->setText(QString::number(unread));
        // A count of zero hides the badge instead of showing "0".
        b->setVisible(unread > 0);
    }
    // Reached only when the key changed, which spares an open panel from being laid out and
    // repainted each frame.
    if (actions_open()) refresh_actions();
}

// ---------------------------------------------------------------- presses

void MobileMatchHud::_go_home()
{
    // Closed first, so the panel is not left open over whatever the host shows next.
    close_actions();
    if (_host.go_home) _host.go_home();
}

void MobileMatchHud::_third_pressed()
{
    if (bot()) {
        close_actions();
        toggle_sheet();
    } else {
        toggle_chat();
    }
}

void MobileMatchHud::toggle_chat()
{
    // Returns before touching the panel, so a tap that cannot open a chat leaves the panel as it
    // was.
    if (!(_host.chat_active && _host.chat_active()) || !_host.set_chat_open) return;
    close_actions();
    // Passes the opposite of the present state; closing the panel above does not alter the chat,
    // so the value read here is still current.
    _host.set_chat_open(!(_host.chat_open && _host.chat_open()));
}

void MobileMatchHud::_layout_chat()
{
    // Places the chat only while it is both active and open; a closed chat gets its rectangle when
    // this runs after opening.
    if (!(_host.chat_active && _host.chat_active()) || !(_host.chat_open && _host.chat_open())) return;
    if (!_host.place_chat) return;
    // Without a safe area from the host the whole stage is used, as in _layout_panel.
    const QRectF safe = _host.safe_rect ? _host.safe_rect() : QRectF(QPointF(0, 0), QSizeF(_host.stage->size()));
    const QRectF r = orient == QLatin1String("p")
                         ? L::portrait_chat(_p, safe)
                         : L::landscape_chat(_l, safe);
    _host.place_chat(r);
}

}  // namespace ranked
