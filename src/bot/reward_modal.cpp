/*
 * Shows one result overlay at a time and builds it from scratch on each call. A picture face
 * starts in _begin_face, which tears down the old one, then gets labels and badges placed in
 * artwork coordinates, then the bottom buttons from _bottom_block, and only then show_modal. close
 * is the shared teardown and also resets the animation targets, so whatever a face needs must be
 * set after _begin_face has run. Button presses close the layer before they emit a signal, while
 * clock ticks drive advance, which animates the crowns count and the avatar from the shared time
 * _face_t.
 */
#include "bot/reward_modal.h"

#include <QEasingCurve>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "bot/bot_crowns.h"
#include "bot/bot_ladder.h"
#include "bot/bot_ladder_ui.h"
#include "cosmetics/theme_catalog.h"
#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "ui_kit/desk_art_modal.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/reward_fx.h"
#include "ui_kit/esc_stack.h"

namespace bot {

namespace {

using ui_kit::DeskArtModal;
using Font = DeskArtModal::Font;

const QColor CREAM{0xf4, 0xea, 0xd2};
const QColor LEAD{0xef, 0xd9, 0xa6};
const QColor REWARD_TITLE{0xe8, 0xc3, 0x7a};
const QColor CROWNS{0xff, 0xe0, 0x8a};
const QColor NOTICE_MUTED{0xb9, 0xb2, 0x9c};

// The full-screen veil under the error notice (and under the phone celebration): it takes
// every pointer press.
class Veil : public QWidget {
public:
    Veil(QWidget* parent, QColor colour) : QWidget(parent), _colour(colour) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), _colour); }
    // The empty handler leaves the press accepted, so Qt does not pass it on to the parent widget
    // as the default handler would.
    void mousePressEvent(QMouseEvent*) override {}

private:
    QColor _colour;
};

QString bot_name_of(const QString& bot_id)
{
    const QString name = BotLadder::bot(bot_id).value("name").toString();
    // A missing name must not leave a gap in the sentences built around it, such as the headline
    // of the victory face.
    return name.isEmpty() ? QStringLiteral("BOT") : name;
}

}  // namespace

// The layer starts hidden but stays registered for Esc, so the is_open callback is what separates
// a visible panel from an idle one.
RewardModal::RewardModal(QWidget* parent, platform::AssetLocator locator)
    : platform::CanvasLayer(platform::LAYER_BOT_RESULT_MODAL, parent), _locator(std::move(locator))
{
    setObjectName(QStringLiteral("BotRewardModal"));
    hide();
    ui_kit::EscStack::register_member(
        this, {.esc_open = [this] { return is_open(); }, .esc_close = [this] { _esc_close(); }});
}

ui_kit::DeskArtModal* RewardModal::art_face() const
{
    return _face;
}

ui_kit::RewardFx* RewardModal::reward_fx() const
{
    return _fx;
}

// Passing null just detaches. The face and the effects get the clock in _begin_face, so a change
// made while a panel is open reaches them only with the next face. The pointer is not guarded:
// unbind a clock before destroying it.
void RewardModal::bind_clock(platform::FrameClock* clock)
{
    // Drops every connection from the old clock to this object; otherwise binding the same clock
    // twice would run the animation at double speed.
    if (_clock) disconnect(_clock, nullptr, this, nullptr);
    _clock = clock;
    if (_clock) connect(_clock, &platform::FrameClock::ticked, this, &RewardModal::advance);
}

// Loads a picture on first use and keeps it. A failed load is cached too, as a null image, so it
// is not tried again. Returning by value is cheap because QImage shares its pixels.
QImage RewardModal::_picture(const QString& path)
{
    auto it = _pictures.find(path);
    if (it == _pictures.end()) it = _pictures.insert(path, QImage(_locator.path(path)));
    return *it;
}

// Fills the same cache that _begin_face and _bottom_block read. The draw artwork is not in the
// list, so it loads when the first draw is shown.
void RewardModal::preload()
{
    for (const char* path : {WIN_ART, LOSS_ART, CROWN_ICON}) _picture(QString::fromLatin1(path));
}

QString RewardModal::next_of(const QString& bot_id)
{
    const QStringList ids = BotLadder::ids();
    const int i = ids.indexOf(bot_id);
    // Both an unknown id and the last bot give an empty string. With three ids, index 0 gives the
    // second id, while index 2 fails because 2 + 1 >= 3. Callers use the empty result to choose
    // texts that name no next rival.
    return i < 0 || i + 1 >= ids.size() ? QString() : ids[i + 1];
}

QString RewardModal::avatar_display_name(const QString& avatar_id)
{
    // The ladder's own avatar name comes first; the search through the bots' rewards runs only
    // when that is empty.
    if (const QString named = BotLadderUi::ladder_avatar_name(avatar_id); !named.isEmpty()) return named;
    // An avatar a ladder bot rewards is named after that bot.
    for (const QString& id : BotLadder::ids())
        if (BotLadder::reward(id).value("id").toString() == avatar_id) {
            QString name = bot_name_of(id);
            // Drops the four characters of the prefix, so a bot called "BOT X" gives "Avatar X".
            if (name.startsWith(QLatin1String("BOT "))) name = name.mid(4);
            return QStringLiteral("Avatar ") + name;
        }
    // An id that no bot rewards is shown as it stands.
    return avatar_id;
}

// Keeps what follows the first em dash of the status and works it into a sentence. "EMPATE —
// Afogamento" becomes "Empate por afogamento. " plus the fixed closing sentence.
QString RewardModal::draw_info(const QString& reason)
{
    QString r = reason.trimmed();
    const int dash = r.indexOf(QChar(0x2014));
    if (dash >= 0) r = r.mid(dash + 1).trimmed();
    QString line;
    // A bare "EMPATE" or an empty status holds no reason, so only the closing sentence is
    // returned; otherwise the line would read "Empate por empate".
    if (!r.isEmpty() && r.toUpper() != QLatin1String("EMPATE"))
        line = QStringLiteral("Empate por %1. ").arg(r.toLower());
    return line + QStringLiteral("Para avançar no Desafio das Ligas é preciso vencer.");
}

// For a ladder bot the ladder's name wins and display_name is ignored; display_name counts only
// for opponents outside the ladder.
QString RewardModal::_bot_name(const QString& bot_id, const QString& display_name) const
{
    if (BotLadder::is_bot_id(bot_id)) return bot_name_of(bot_id);
    return display_name.isEmpty() ? QStringLiteral("COMPUTADOR") : display_name;
}

// A missing face, an opponent outside the ladder or a league without a texture simply draws
// nothing, so callers need no checks of their own.
void RewardModal::_badge(const QString& bot_id, const QRectF& rect)
{
    if (!_face) return;
    const std::optional<LadderBot> entry = BotLadder::entry(bot_id);
    if (!entry) return;
    const QImage badge = cosmetics::ThemeCatalog::badge_texture(entry->league);
    if (!badge.isNull()) _face->image(badge, rect);
}

// Reads _celebrate, so each caller must set it first: the flag survives from the previous face and
// decides which layers are built here.
ui_kit::DeskArtModal* RewardModal::_begin_face(const QString& art_path)
{
    // Removes the previous face or notice first. It also hides the layer, which is why show() has
    // to come after it.
    close();
    show();
    raise();
    platform::CanvasLayer::restack(parentWidget());
    if (_celebrate) {
        // The celebration lies between the veil and the artwork, so the veil is ours.
        auto* veil = new Veil(this, DeskArtModal::DIM);
        veil->setObjectName(QStringLiteral("DeskBotDim"));
        veil->setGeometry(rect());
        veil->show();
        _fx = new ui_kit::RewardFx(this);
        _fx->setObjectName(QStringLiteral("DeskBotFx"));
        _fx->setGeometry(rect());
        _fx->bind_clock(_clock);
        _fx->show();
    }
    _face = new DeskArtModal(this);
    _face->setObjectName(QStringLiteral("DeskBotResult"));
    _face->bind_clock(_clock);
    // The last argument is the opposite of _celebrate, because in a celebration the veil made
    // above already dims the screen.
    _face->begin(_picture(art_path), QSizeF(REF, REF), QStringLiteral("bot"), !_celebrate);
    _face->side_trim = SIDE_TRIM;
    // close does not reset this time, so without this line a second face would start with its
    // animations already over.
    _face_t = 0;
    return _face;
}

// Adds the crown, the main caption and the three hotspots. It uses _face without a check, so it
// may run only after _begin_face.
void RewardModal::_bottom_block(const QString& caption, bool phone_victory,
                                const QString& main_key, std::function<void()> main_action)
{
    const QImage crown = _picture(QString::fromLatin1(CROWN_ICON));
    if (!crown.isNull()) _face->image(crown, phone_victory ? CROWN_RECT_PHONE : CROWN_RECT);
    _face->label(caption, phone_victory ? CAPTION_RECT_PHONE : CAPTION_RECT,
                 phone_victory ? 54 : 40, CREAM, Font::Title);
    // Closing comes before the action so that a receiver can open a new face from inside the
    // signal; in the reverse order that new face would be torn down. The button holding this
    // closure survives the call, since close only schedules its deletion.
    auto wrap = [this](std::function<void()> action) {
        return [this, action = std::move(action)] {
            close();
            action();
        };
    };
    // Only the key "advance" gets the advance name; any other key is named as a replay.
    const QString main_name = main_key == QLatin1String("advance") ? QStringLiteral("DeskBotAdvance")
                                                                   : QStringLiteral("DeskBotReplay");
    buttons[main_key] = _face->button(MAIN_HOTSPOT, wrap(std::move(main_action)), main_name, 16);
    QPushButton* analyze = _face->button(
        ANALYZE_HOTSPOT, wrap([this] { emit analyze_requested(); }),
        QStringLiteral("DeskBotAnalyze"), 14);
    // Without a can_analyze callback the button is enabled. The answer is taken once, while the
    // face is being built, and does not follow later changes.
    analyze->setEnabled(!can_analyze || can_analyze());
    buttons[QStringLiteral("analyze")] = analyze;
    buttons[QStringLiteral("home")] = _face->button(
        HOME_HOTSPOT, wrap([this] { emit home_requested(); }), QStringLiteral("DeskBotHome"), 14);
}

// One routine covers eight variants: phone or desktop, first win or repeat, and next rival or
// ladder finished. The reward block is chosen separately and shows a picture, a text and, on a
// fresh phone win, a crowns line.
void RewardModal::show_progress(const QString& bot_id, const QJsonObject& reward, bool fresh)
{
    const bool phone = is_mobile && is_mobile();
    // Must be set before _begin_face, which decides from it whether to build the veil and the
    // effects.
    _celebrate = phone;
    _begin_face(QString::fromLatin1(WIN_ART));
    shown_bot = bot_id;
    next_bot = next_of(bot_id);
    // Enlarges text on the phone only: size 36 becomes 46.8 there and stays 36 on the desktop.
    const double F = phone ? 1.3 : 1.0;
    const QString name = bot_name_of(bot_id);
    const bool complete = next_bot.isEmpty();
    const QString next_name = complete ? QString() : bot_name_of(next_bot);

    _face->label(name + (fresh ? " DERROTADO" : " DERROTADO NOVAMENTE"),
                 phone ? QRectF(220, 316, 815, 60) : QRectF(250, 322, 755, 52), 42 * F, CREAM);
    if (complete) {
        // A single badge is centred on the artwork: 522 + 210 / 2 = 627, half of 1254.
        _badge(bot_id, {522, 358, 210, 206});
        _face->label(fresh ? QStringLiteral("DESAFIO DAS LIGAS CONCLUÍDO")
                           : QStringLiteral("Você venceu todos os bots"),
                     {250, 556, 755, 42}, 36, LEAD);
        _face->label(QStringLiteral("DO MADEIRA AO CHALLENGER"), {250, 596, 755, 56}, 46,
                     DeskArtModal::EMERALD, Font::Title);
    } else {
        // Two badges share the row, the beaten bot left and the next one right. Their centres, 484
        // and 768, lie almost evenly on both sides of the middle at 627.
        _badge(bot_id, {382, 360, 204, 200});
        _badge(next_bot, {666, 360, 204, 200});
        _face->label(fresh ? QStringLiteral("Próximo adversário desbloqueado:")
                           : QStringLiteral("Próximo adversário:"),
                     phone ? QRectF(220, 552, 815, 46) : QRectF(250, 556, 755, 42), 36 * F, LEAD);
        _face->label(next_name, phone ? QRectF(220, 590, 815, 56) : QRectF(250, 596, 755, 56), 58,
                     DeskArtModal::EMERALD, Font::Title);
    }

    // These stay at zero or null unless the reward block below fills them, and advance skips
    // whatever is not set.
    _crowns_target = 0;
    _crowns_now = 0;
    _crowns_label = nullptr;
    _avatar_pic = nullptr;
    const QString avatar = reward.value("id").toString();
    if (reward.value("type").toString() == QLatin1String("avatar") && !avatar.isEmpty()) {
        const QImage texture = avatar_for ? avatar_for(avatar) : QImage();
        // A has_art callback has the final say. Without one, a texture or one of the four listed
        // ids counts as having art.
        const bool art = has_art ? has_art(avatar)
                                 : (!texture.isNull() ||
                                    QStringList{"archer", "mage", "warrior", "paladin"}.contains(avatar));
        // Art may be reported although no texture arrived; then the picture is left out and the
        // texts are still drawn.
        if (art && !texture.isNull()) {
            _avatar_rect = {215, 679, 145, 132};
            _avatar_pic = _face->image(texture, _avatar_rect);
        }
        // Crowns appear only for a fresh win on the phone; in other cases the count is 0 and the
        // line is not created.
        const int crowns = phone && fresh ? BotCrowns::for_bot(bot_id) : 0;
        // Moves the lines up by 18 to make room for a third one. On the phone the title goes from
        // 690 to 672 and the avatar line from 730 to 712, with the crowns at 758.
        const double up = crowns > 0 ? -18 : 0;
        _face->label(fresh ? QStringLiteral("Recompensa desbloqueada!")
                           : QStringLiteral("Recompensa já conquistada"),
                     QRectF(388, (phone ? 690 : 694) + up, 650, 42), 32 * F, REWARD_TITLE,
                     Font::Body, Qt::AlignLeft);
        const QString display = avatar_display_name(avatar);
        QString text = QStringLiteral("Avatar ") + display;
        if (phone) {
            if (!fresh) text += QStringLiteral(" · já é seu");
        } else if (fresh) {
            text += QStringLiteral(" desbloqueado");
            if (!art) text += QStringLiteral(" (arte em breve)");
        } else {
            text += QStringLiteral(" · sem recompensa nova");
        }
        _face->label(text, QRectF(388, (phone ? 730 : 734) + up, 650, 52), 36 * F, CREAM,
                     Font::Body, Qt::AlignLeft);
        if (crowns > 0) {
            _crowns_target = crowns;
            // Starts at zero; advance rewrites the text as the count climbs to _crowns_target.
            _crowns_label = _face->label(QStringLiteral("+ %1 COROAS").arg(0),
                                         QRectF(388, 776 + up, 650, 52), 40 * F, CROWNS,
                                         Font::Title, Qt::AlignLeft);
        }
    } else {
        // Shown for a reward of another type and also for an avatar reward with an empty id.
        _face->label(QStringLiteral("Sem recompensa nesta partida"), {388, 714, 650, 52}, 34,
                     DeskArtModal::MUTED, Font::Body, Qt::AlignLeft);
    }

    QString caption;
    QString key = QStringLiteral("advance");
    std::function<void()> action;
    if (complete) {
        caption = QStringLiteral("JOGAR NOVAMENTE");
        key = QStringLiteral("replay");
        // The id is copied into the closure because shown_bot is a public field that may have
        // changed by the time of the click.
        action = [this, id = shown_bot] { emit replay_requested(id); };
    } else {
        caption = phone   ? QStringLiteral("DESAFIAR O ") + next_name
                  : fresh ? QStringLiteral("AVANÇAR PARA O ") + next_name
                          : QStringLiteral("JOGAR PRÓXIMO BOT · ") + next_name;
        action = [this, id = next_bot] { emit advance_requested(id); };
    }
    _bottom_block(caption, phone, key, std::move(action));
    _face->show_modal();

    if (phone && _fx) {
        const QRectF art = _face->art_rect();
        const double k = _face->scale_k();
        // Artwork coordinates become layer coordinates by scaling and adding the artwork's corner.
        // With k = 0.5 the point (627, 230) lies 313.5 right of that corner and 115 below it.
        _fx->center = art.topLeft() + QPointF(627, 230) * k;
        _fx->radius = 0.95 * art.width();
        _fx->rays = 16;
        _fx->ray_color = QColor::fromRgbF(1.0f, 0.84f, 0.4f, fresh ? 0.2f : 0.1f);
        // A repeat win gets an empty sparkle area and, above, rays at half the opacity.
        _fx->sparkle_area = fresh ? QRectF(art.topLeft() + QPointF(160, 160) * k,
                                           QSizeF(934, 760) * k)
                                  : QRectF();
        _fx->stackUnder(_face);
        // Marks the picture for the pop animation. advance reads this property and clears it when
        // the animation ends; without the mark the avatar stands at full size from the start.
        if (fresh && _avatar_pic) _avatar_pic->setProperty("pop", true);
    }
    // A zero step applies the first animation state at once. Otherwise the avatar could be painted
    // at full size before the first tick shrinks it to 0.2.
    advance(0);
}

void RewardModal::show_defeat(const QString& bot_id, const QString& display_name)
{
    // Clears what a phone victory may have left set, so _begin_face builds no celebration here.
    _celebrate = false;
    _begin_face(QString::fromLatin1(LOSS_ART));
    shown_bot = bot_id;
    next_bot = next_of(bot_id);
    const QString name = _bot_name(bot_id, display_name);
    _face->label(name + QStringLiteral(" VENCEU A PARTIDA"), {250, 322, 755, 52}, 42, CREAM);
    _badge(bot_id, {522, 358, 210, 206});
    // The last bot, like an opponent outside the ladder, has no next bot to name and gets the
    // general encouragement.
    const QString info =
        next_bot.isEmpty()
            ? QStringLiteral("Não desanime: cada partida é treino.")
            : QStringLiteral("Vença o %1 para liberar o %2.").arg(name, bot_name_of(next_bot));
    _face->label(info, {200, 590, 855, 110}, 38, LEAD, Font::Body, Qt::AlignCenter, true);
    _face->label(QStringLiteral("Analise a partida para ver onde o jogo virou."),
                 {230, 712, 795, 60}, 34, DeskArtModal::MUTED, Font::Medium);
    _bottom_block(QStringLiteral("ENFRENTAR O BOT NOVAMENTE"), false, QStringLiteral("replay"),
                  [this, id = shown_bot] { emit replay_requested(id); });
    _face->show_modal();
}

// Follows the same order as the defeat face, with the info line taken from draw_info. Neither face
// offers an advance button: the main hotspot always asks for a replay.
void RewardModal::show_draw(const QString& bot_id, const QString& display_name,
                            const QString& reason)
{
    _celebrate = false;
    _begin_face(QString::fromLatin1(DRAW_ART));
    shown_bot = bot_id;
    next_bot = next_of(bot_id);
    const QString name = _bot_name(bot_id, display_name);
    _face->label(QStringLiteral("NINGUÉM VENCEU CONTRA ") + name, {250, 322, 755, 52}, 40, CREAM);
    _badge(bot_id, {522, 358, 210, 206});
    _face->label(draw_info(reason), {200, 590, 855, 110}, 36, LEAD, Font::Body, Qt::AlignCenter,
                 true);
    _face->label(QStringLiteral("Analise a partida para ver onde a vitória escapou."),
                 {230, 712, 795, 60}, 34, DeskArtModal::MUTED, Font::Medium);
    _bottom_block(QStringLiteral("ENFRENTAR O BOT NOVAMENTE"), false, QStringLiteral("replay"),
                  [this, id = shown_bot] { emit replay_requested(id); });
    _face->show_modal();
}

// Builds its own small panel instead of going through _begin_face, so _face stays null and is_open
// reports the notice through _error. Both bot ids are emptied because the notice belongs to no
// bot.
void RewardModal::show_error(const QString& message)
{
    close();
    shown_bot.clear();
    next_bot.clear();
    show();
    raise();
    platform::CanvasLayer::restack(parentWidget());
    auto* veil = new Veil(this, QColor::fromRgbF(0, 0.01f, 0.029f, 0.6f));
    veil->setObjectName(QStringLiteral("ProgressionError"));
    veil->setGeometry(rect());
    // Only the veil is stored; resizeEvent finds the panel inside it by object name, so the names
    // in both places must match.
    _error = veil;

    auto* panel = new QFrame(veil);
    panel->setObjectName(QStringLiteral("ProgressionErrorPanel"));
    panel->setStyleSheet(QStringLiteral("#ProgressionErrorPanel { background: #1f1a12; border: "
                                        "3px solid #c9764f; border-radius: 8px; }"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(10);
    auto add_text = [&](const QString& text, int px, const QColor& colour) {
        auto* l = new ui_kit::OutlineLabel(text, panel);
        QFont f = DeskArtModal::font(Font::Body, px);
        l->setFont(f);
        l->set_color(colour);
        l->set_shadow(QColor(0, 0, 0, 180), QPoint(0, 1));
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        column->addWidget(l);
    };
    add_text(QStringLiteral("VITÓRIA NÃO REGISTRADA"), 22, QColor(0xf0, 0xa0, 0x7a));
    add_text(message, 16, CREAM);
    add_text(QStringLiteral("Nenhum bot foi desbloqueado. Tente novamente quando estiver "
                            "conectado."),
             13, NOTICE_MUTED);
    auto* ok = new QPushButton(QStringLiteral("OK"), panel);
    ok->setObjectName(QStringLiteral("ProgressionErrorOk"));
    ok->setMinimumHeight(56);
    ok->setCursor(Qt::PointingHandCursor);
    ok->setFocusPolicy(Qt::StrongFocus);
    const QColor base(0x1e, 0x2c, 0x48);
    // Moves each channel 15% of the way to white: red 30 becomes 30 + 0.15 × 225, about 64.
    const QColor light = QColor::fromRgbF(std::min(1.0f, base.redF() + 0.15f * (1 - base.redF())),
                                          std::min(1.0f, base.greenF() + 0.15f * (1 - base.greenF())),
                                          std::min(1.0f, base.blueF() + 0.15f * (1 - base.blueF())));
    // Scales each channel to 90%: red 30 becomes 27.
    const QColor dark = QColor::fromRgbF(base.redF() * 0.9f, base.greenF() * 0.9f,
                                         base.blueF() * 0.9f);
    ok->setStyleSheet(QStringLiteral(
                          "QPushButton { background: %1; border: 2px solid #b8913f; "
                          "border-radius: 5px; padding: 0 12px; color: #f1e4c2; font-size: 16px; "
                          "font-family: '%4'; }"
                          "QPushButton:hover, QPushButton:focus { background: %2; color: #fff4c8; }"
                          "QPushButton:pressed { background: %3; }")
                          .arg(base.name(), light.name(), dark.name(),
                               DeskArtModal::font(Font::Body, 16).family()));
    // No signal is emitted here; the notice just goes away.
    connect(ok, &QPushButton::clicked, this, &RewardModal::close);
    column->addWidget(ok);
    buttons[QStringLiteral("ok")] = ok;

    // Leaves 12 on each side, within limits of 120 and 480: a layer 1000 wide gives 480, one of
    // 400 gives 376, and one of 100 gives 120. resizeEvent repeats this rule, so change both
    // together.
    const int w = std::min(480, width() - 24);
    panel->setFixedWidth(std::max(120, w));
    // The width must be fixed first, because the height of the wrapped texts depends on it, and
    // the centring below needs the final height.
    panel->adjustSize();
    panel->move((width() - panel->width()) / 2, (height() - panel->height()) / 2);
    veil->show();
    // Gives the keyboard a target, so Space can dismiss the notice at once.
    ok->setFocus();
}

// May be called when nothing is open. It removes each child widget, so a widget meant to outlive
// one face cannot be a direct child of this layer. shown_bot and next_bot keep their values.
void RewardModal::close()
{
    // The map holds plain pointers, which would dangle once the widgets are deleted.
    buttons.clear();
    for (QObject* child : children())
        if (auto* w = qobject_cast<QWidget*>(child)) {
            w->hide();
            // Deletion is delayed because close often runs inside the click of one of these very
            // children.
            w->deleteLater();
        }
    // The guarded pointers would clear themselves only at the delayed deletion. Until then is_open
    // would still say true and advance would work on a dying face.
    _face = nullptr;
    _error = nullptr;
    _fx = nullptr;
    _crowns_label = nullptr;
    _avatar_pic = nullptr;
    _crowns_target = 0;
    _crowns_now = 0;
    hide();
}

void RewardModal::resizeEvent(QResizeEvent* event)
{
    platform::CanvasLayer::resizeEvent(event);
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w == _face) continue;
        // The celebration veil has no member pointer, so it is recognised by the object name given
        // in _begin_face.
        if (w == _error || w == _fx || w->objectName() == QLatin1String("DeskBotDim"))
            w->setGeometry(rect());
    }
    if (_error) {
        if (auto* panel = _error->findChild<QWidget*>(QStringLiteral("ProgressionErrorPanel"))) {
            panel->setFixedWidth(std::max(120, std::min(480, width() - 24)));
            panel->adjustSize();
            panel->move((width() - panel->width()) / 2, (height() - panel->height()) / 2);
        }
    }
}

bool RewardModal::is_open() const
{
    return _face || _error;
}

void RewardModal::_esc_close()
{
    // The notice has no such hotspot, so Esc just closes it.
    if (_face) _face->esc_close();  // presses the back-to-start hotspot
    else close();
}

QStringList RewardModal::texts() const
{
    QStringList out;
    // The face wins when set; both branches need the common QWidget type for the conditional to
    // compile.
    const QWidget* root = _face ? static_cast<const QWidget*>(_face.data()) : _error.data();
    if (!root) return out;
    for (const ui_kit::OutlineLabel* l : root->findChildren<ui_kit::OutlineLabel*>())
        out << l->text();
    return out;
}

void RewardModal::advance(double dt)
{
    if (!_face) return;
    // A negative step counts as zero, so time never runs backwards.
    _face_t += std::max(0.0, dt);
    // The crowns line counts up after 0.6 s, over 0.9 s.
    if (_crowns_label && _crowns_target > 0) {
        // Progress stays within 0 and 1, so the count waits at 0 and then rests at the target. At
        // 1.05 s k is 0.5, the curve gives 0.875, and a target of 40 shows 35.
        const double k = std::clamp((_face_t - 0.6) / 0.9, 0.0, 1.0);
        const double eased = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(k);
        const int n = int(std::lround(_crowns_target * eased));
        // Writes the label only when the rounded number changes, not on each tick.
        if (n != _crowns_now || _crowns_label->text().isEmpty()) {
            _crowns_now = n;
            _crowns_label->setText(QStringLiteral("+ %1 COROAS").arg(n));
        }
    }
    // The avatar pops: 0.2, a wait of 0.35 s, up to 1.18 in 0.28 s, settling at 1 in 0.18 s.
    if (_avatar_pic && _avatar_pic->property("pop").toBool()) {
        double s = 0.2;
        const double t = _face_t;
        // The OutBack curve runs past 1 before it returns, so the picture briefly grows beyond
        // 1.18.
        if (t >= 0.35 && t < 0.63)
            s = 0.2 + (1.18 - 0.2) *
                          QEasingCurve(QEasingCurve::OutBack).valueForProgress((t - 0.35) / 0.28);
        else if (t >= 0.63 && t < 0.81)
            s = 1.18 + (1.0 - 1.18) * ((t - 0.63) / 0.18);
        else if (t >= 0.81)
            s = 1.0;
        const double k = _face->scale_k();
        // Worked out anew on each tick, so a resize during the animation is followed.
        const QRectF full(_face->art_rect().topLeft() + _avatar_rect.topLeft() * k,
                          _avatar_rect.size() * k);
        const QSizeF size = full.size() * s;
        // Keeps the centre fixed while the size changes; using the top left corner would make the
        // picture grow to the lower right.
        _avatar_pic->setGeometry(
            QRectF(full.center() - QPointF(size.width() / 2, size.height() / 2), size).toRect());
        // Cleared only after the full size has been applied, so even one long step past the end
        // leaves the picture at scale 1.
        if (t >= 0.81) _avatar_pic->setProperty("pop", false);
    }
}

}  // namespace bot
