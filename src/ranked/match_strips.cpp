/*
 * Shows the two player strips, the desktop resign button and the link line beside the board, for
 * bot and online matches alike. refresh reads the source object behind _ui, through seat for each
 * colour, and pushes the result into the strip widgets. layout_hud picks fonts and places
 * everything for desktop, phone portrait or phone landscape, and sets the mobile and two_line
 * flags that later refreshes read. Frame ticks advance the clocks, and eventFilter passes pointer
 * events on a strip to the stage's card hooks.
 */
#include "ranked/match_strips.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "account/account_service.h"
#include "bot/bot_view.h"
#include "cosmetics/theme_catalog.h"
#include "league/catalog.h"
#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "profile/player_portrait.h"
#include "profile/premium_cosmetics.h"
#include "ranked/ai_badge.h"
#include "ranked/clock_view.h"
#include "ranked/draw_rematch_ui.h"
#include "ranked/online_texts.h"
#include "ranked/player_plaque.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "ranked/voice_seats.h"
#include "ui_kit/outline_label.h"

namespace ranked {

namespace {

const QColor ERROR_RED(0xff, 0x9a, 0x82);

QImage shaded(const QImage& src, double r, double g, double b)
{
    // The pixel loop reads each line as QRgb, so the copy must have 32-bit pixels with alpha not
    // multiplied in.
    QImage out = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            line[x] = qRgba(std::min(255, int(qRed(c) * r)), std::min(255, int(qGreen(c) * g)),
                            std::min(255, int(qBlue(c) * b)), qAlpha(c));
        }
    }
    return out;
}

// The desktop resign button: the painted art, brighter under the pointer, darker pressed.
class ResignButton : public QPushButton {
public:
    // The hover attribute makes Qt repaint on enter and leave; without it the picture chosen by
    // underMouse could go stale.
    explicit ResignButton(QWidget* parent) : QPushButton(parent) { setAttribute(Qt::WA_Hover); }
    QImage normal, hover, down;
    bool art = false;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // Without art the style draws the button with its text, so a missing image still leaves a
        // usable button.
        if (!art || normal.isNull()) return QPushButton::paintEvent(e);
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(rect()), isDown() ? down : underMouse() ? hover : normal);
    }
};

QJsonObject as_json(const QVariantMap& m)
{
    return QJsonObject::fromVariantMap(m);
}

}  // namespace

MatchStrips::MatchStrips(RankedUi* ui, QWidget* parent)
    : platform::CanvasLayer(45, parent), _ui(ui)
{
    setObjectName(QStringLiteral("MatchHud"));
    top = _make_strip(QStringLiteral("top"));
    bottom = _make_strip(QStringLiteral("bottom"));
    auto* resign = new ResignButton(this);
    resign->setObjectName(QStringLiteral("MatchResign"));
    resign->setFocusPolicy(Qt::NoFocus);
    resign->setText(QStringLiteral("DESISTIR"));
    resign->setFont(platform::Fonts::title_font(22));
    _resign = resign;
    // The confirmation step belongs to RankedUi; the strip button only passes the click on.
    connect(_resign, &QPushButton::clicked, this, [this] {
        if (_ui) _ui->_confirm_resign();
    });
    _link = new QLabel(this);
    _link->setObjectName(QStringLiteral("LinkLine"));
    _link->setTextFormat(Qt::PlainText);  // server texts
    _link->setWordWrap(true);
    _link->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _link->setFont(platform::Fonts::body_font(15, QFont::Bold));
    _link->setStyleSheet(QStringLiteral("color: %1;").arg(ERROR_RED.name()));
    _link->setAttribute(Qt::WA_TransparentForMouseEvents);
    _link->hide();
    _draw = new DrawRematchUi(parent ? parent : this);
    _draw->show();  // a layer made after its window was shown starts hidden; empty, it lets clicks through
    _resign_look(true);
}

// Siblings made later lie on top, so the back plaque comes first and the front one last. The
// caller keeps the returned pointers, while Qt parents own the widgets.
MatchStrips::Strip MatchStrips::_make_strip(const QString& which)
{
    Strip s;
    s.bg = new QWidget(this);
    s.bg->setObjectName(which == QLatin1String("top") ? QStringLiteral("TopStrip")
                                                      : QStringLiteral("BottomStrip"));
    s.bg->setAttribute(Qt::WA_Hover);
    // The portrait, seal, emblem and text labels let the mouse through, so presses on them reach
    // the strip and this filter.
    s.bg->installEventFilter(this);
    s.plaque = new PlayerPlaque(false, s.bg);
    auto* hub = _ui ? dynamic_cast<profile::PortraitHub*>(_ui->hub.data()) : nullptr;
    s.portrait = profile::PlayerPortrait::make(hub, {}, 76, which == QLatin1String("bottom"), s.bg);
    s.portrait->show_seal = false;
    s.portrait->setAttribute(Qt::WA_TransparentForMouseEvents);
    s.seal = new QLabel(s.bg);
    s.seal->setScaledContents(true);
    s.seal->setAttribute(Qt::WA_TransparentForMouseEvents);
    s.seal->hide();
    s.name = new ui_kit::OutlineLabel(s.bg);
    s.name->setObjectName(QStringLiteral("Name"));
    s.name->setTextFormat(Qt::PlainText);  // nicknames
    s.name->set_outline(QColor(10, 6, 2), 3);
    s.name->set_color(QColor(0xf4, 0xea, 0xd2));
    s.name->setAttribute(Qt::WA_TransparentForMouseEvents);
    s.emblem = new QLabel(s.bg);
    s.emblem->setScaledContents(true);
    s.emblem->setAttribute(Qt::WA_TransparentForMouseEvents);
    s.emblem->hide();
    s.sub = new QLabel(s.bg);
    s.sub->setObjectName(QStringLiteral("Sub"));
    s.sub->setTextFormat(Qt::PlainText);
    s.sub->setStyleSheet(QStringLiteral("color: #c9c2a8;"));
    s.sub->setAttribute(Qt::WA_TransparentForMouseEvents);
    s.clock = new ClockView(s.bg);
    s.front = new PlayerPlaque(true, s.bg);
    // The badge is a child of the HUD, not of the strip, so it can hang over the strip's edge. It
    // therefore needs HUD coordinates and does not hide together with the strip.
    s.ai = new AiBadge(this);
    s.ai->hide();
    return s;
}

// Call once per clock: each call adds a lambda connection, and a second one on the same clock
// would advance both views twice per tick.
void MatchStrips::set_clock(platform::FrameClock* clock)
{
    _clock = clock;
    for (Strip* s : {&top, &bottom}) s->ai->bind_clock(clock);
    if (clock) {
        connect(clock, &platform::FrameClock::ticked, this, [this](double dt) {
            if (!isVisible()) return;
            top.clock->advance(dt);
            bottom.clock->advance(dt);
        });
    }
}

PromotionModal* MatchStrips::promotion() const
{
    return _ui ? _ui->promotion() : nullptr;
}

bool MatchStrips::_hud_owns_strips() const
{
    // The hook is optional, and an unset one counts as off.
    return _ui && _ui->stage.mobile_hud_on && _ui->stage.mobile_hud_on();
}

// Decides which colour sits at the bottom. The source is either a bot view or a ranked controller;
// with neither, white is taken.
QString MatchStrips::human_color() const
{
    if (!_ui) return QStringLiteral("w");
    QObject* src = _ui->src();
    if (auto* view = qobject_cast<bot::BotView*>(src)) return QString(QChar::fromLatin1(view->human_color()));
    if (auto* c = qobject_cast<RankedController*>(src)) return QString(QChar::fromLatin1(c->human_color));
    return QStringLiteral("w");
}

// Takes a snapshot of one side from whichever source is live, so the strip code need not know
// which kind of match runs. Without a known source only the colour is filled in.
HudSeat MatchStrips::seat(const QString& color) const
{
    HudSeat s;
    s.color = color;
    if (!_ui) return s;
    QObject* src = _ui->src();
    if (auto* view = qobject_cast<bot::BotView*>(src)) {
        const char c = color.isEmpty() ? 'w' : color.at(0).toLatin1();
        s.record = as_json(view->player(c));
        s.remaining_ms = view->clock().remaining_ms(c);
        s.running = view->status() == QLatin1String("playing") && view->clock().active() == c;
    } else if (auto* ctl = qobject_cast<RankedController*>(src)) {
        s.record = ctl->player(color);
        // The opponent record fills in until the seat has its own, but only for the other side, so
        // the player's strip cannot show the opponent's data.
        if (s.record.isEmpty() && color != QString(QChar::fromLatin1(ctl->human_color)))
            s.record = ctl->opponent;
        s.remaining_ms = ctl->clock.remaining_ms(color);
        // Both conditions are needed: the clock may still name an active side when the status is
        // no longer playing.
        s.running = ctl->status == QLatin1String("playing") && ctl->clock.active == color;
    }
    return s;
}

void MatchStrips::refresh()
{
    if (!_ui) return;
    const QString me = human_color();
    const QString them = me == QLatin1String("w") ? QStringLiteral("b") : QStringLiteral("w");
    _refresh_strip(top, them, false);
    _refresh_strip(bottom, me, true);
    QObject* src = _ui->src();
    bool in_match = false;
    bool my_turn = false;
    QString status;
    if (auto* view = qobject_cast<bot::BotView*>(src)) {
        in_match = view->in_match();
        status = view->status();
    } else if (auto* ctl = qobject_cast<RankedController*>(src)) {
        in_match = ctl->in_match();
        status = ctl->status;
        // This stays false for a bot match, so the unsent-move exception below applies only to
        // online play.
        my_turn = ctl->rules.turn == ctl->human_color;
    }
    const bool phone = _ui->phone();
    _resign->setVisible(in_match && !phone);
    // The link line clears once the match runs again on a ready link; a move lost to the fall
    // stays told until the player moves again.
    account::AccountService* acc = _ui->account();
    // A rated match asks for server_ready, others for online_ready. Without an account service the
    // link counts as not ready and the line stays.
    const bool ready = acc && (_ui->rated() ? acc->server_ready() : acc->online_ready());
    // The label's own text serves as the state here: the unsent message is recognised by
    // comparison, so it must be set from the same constant.
    const bool unsent_told = _link->text() == OnlineTexts::MOVE_NOT_SENT && my_turn;
    if (!_link->text().isEmpty() && status == QLatin1String("playing") && ready && !unsent_told)
        set_link_text({});
}

// An empty text hides the line. refresh reads the text back from the label to decide when to clear
// it.
void MatchStrips::set_link_text(const QString& text)
{
    if (_link->text() != text) _link->setText(text);
    _link->setVisible(!text.isEmpty());
}

// Fills one strip from a fresh seat snapshot. It uses _ui unchecked, which refresh has tested
// before calling. Emblem and badge images are loaded again only when their id differs from the one
// last shown.
void MatchStrips::_refresh_strip(Strip& s, const QString& color, bool mine)
{
    s.color = color;
    const HudSeat seat_now = seat(color);
    const QJsonObject& rec = seat_now.record;
    auto* hub = dynamic_cast<profile::PortraitHub*>(_ui->hub.data());
    const bool phone = _ui->phone();
    // Name.
    QString name;
    if (mine) {
        name = QStringLiteral("Você");
    } else {
        name = rec.value(QStringLiteral("nickname")).toString();
        if (name.isEmpty()) name = QStringLiteral("Adversário");
    }
    const bool ai = !mine && rec.value(QStringLiteral("ai")).toBool();
    // The strip's visibility is checked because the badge, as a child of the HUD, would stay on
    // screen when the strip is hidden.
    const bool show_ai = phone && ai && s.bg->isVisible();
    // On a phone the badge replaces the tag in the name. The tag must go before the reconnecting
    // suffix is added, or endsWith would no longer find it.
    if (phone && ai && name.endsWith(RankedController::AI_TAG)) name.chop(RankedController::AI_TAG.size());
    if (!mine && !rec.value(QStringLiteral("connected")).toBool(true))
        name += QStringLiteral(" (reconectando…)");
    if (s.name->text() != name) s.name->setText(name);
    if (show_ai) {
        // The portrait's rectangle is relative to the strip, so it is shifted by the strip's
        // position into HUD coordinates.
        const QRect pr = s.portrait->geometry().translated(s.bg->pos());
        // A 38 wide portrait gives int(22.04) = 22; a 30 wide one gives 17, raised to 20.
        const int side = std::clamp(int(0.58 * pr.width()), 20, 34);
        // QRect::right() is one less than the true edge, hence the + 1. About a fifth of the badge
        // sticks out past the portrait's right edge and a seventh below it.
        const QRect r(int(pr.right() + 1 - 0.78 * side), int(pr.bottom() + 1 - 0.86 * side), side, side);
        if (s.ai->geometry() != r) s.ai->setGeometry(r);
        s.ai->show();
        s.ai->raise();
    } else {
        s.ai->hide();
    }
    // Title.
    const QVariantMap look = mine ? profile::PlayerPortrait::self_info(hub) : rec.toVariantMap();
    const QString title = profile::PremiumCosmetics::title_text(profile::PremiumCosmetics::public_title(look));
    // Sub line, emblem and accent.
    const int league = std::clamp(rec.value(QStringLiteral("league")).toInt(), 0, 10);
    QString sub;
    // -1 stands for no emblem; a casual side without its own sub text keeps it.
    int emblem = -1;
    QColor accent;
    // A sub text in the record wins over the line built here, even in a rated match.
    if (rec.contains(QStringLiteral("sub"))) {
        sub = rec.value(QStringLiteral("sub")).toString();
        emblem = league;
        accent = OnlineTexts::league_accent(league);
    } else if (_ui->rated()) {
        // With pl 42 and a title this reads as the league name in capitals, "· 42 PL", then the
        // title. In the two-line layout the title is left out.
        sub = QStringLiteral("%1 · %2 PL%3")
                  .arg(OnlineTexts::league_name(league).toUpper())
                  .arg(rec.value(QStringLiteral("pl")).toInt())
                  .arg(!title.isEmpty() && !two_line ? QStringLiteral("  ·  ") + title : QString());
        emblem = league;
        accent = OnlineTexts::league_accent(league);
    } else {
        sub = title.isEmpty() ? QStringLiteral("CASUAL") : title;
        accent = QColor(OnlineTexts::CASUAL_ACCENT);
    }
    // The text is cut to the label's present width, so after a layout that changes the width a
    // refresh is needed to use the new room.
    const QString shown = s.sub->fontMetrics().elidedText(sub, Qt::ElideRight, std::max(10, s.sub->width()));
    if (s.sub->text() != shown) s.sub->setText(shown);
    s.sub->setToolTip(sub);
    if (emblem != s.emblem_league) {
        s.emblem_league = emblem;
        if (emblem >= 0) {
            const QImage badge = cosmetics::ThemeCatalog::badge_texture(league::Catalog::id_at(emblem));
            s.emblem->setPixmap(QPixmap::fromImage(badge));
        }
        s.emblem->setVisible(emblem >= 0);
    }
    // Voice: a side is in the voice when it is ours or its seat is among the remote ones.
    QString voice_state;
    bool speaking = false;
    const VoiceSeats* voice = _ui->stage.voice ? _ui->stage.voice() : nullptr;
    if (voice && voice->active()) {
        // The voice side numbers its seats: 1 for white, 2 for black.
        const int seat = color == QLatin1String("b") ? 2 : 1;
        if (mine || voice->remote().contains(seat)) {
            speaking = voice->is_speaking(seat);
            // Speaking wins over muted, and the player's own side never shows as deaf. With no
            // active voice the state stays empty, which clears an earlier one.
            voice_state = speaking                                     ? QStringLiteral("speaking")
                          : !mine && voice->is_participant_muted(seat) ? QStringLiteral("deaf")
                                                                       : QStringLiteral("in");
        }
    }
    // The back and front plaques are two layers of one strip, so they must get the same state or
    // the layers would disagree.
    for (PlayerPlaque* plaque : {s.plaque, s.front}) {
        plaque->voice_state = voice_state;
        plaque->speaking = speaking;
    }
    // Plaques.
    s.plaque->accent = accent;
    s.plaque->active = seat_now.running;
    s.front->accent = accent;
    const QRectF pr = s.portrait->geometry();
    s.plaque->portrait_rect = pr;
    s.front->portrait_rect = pr;
    s.plaque->update();
    s.front->update();
    // Portrait.
    QVariantMap info = mine ? profile::PlayerPortrait::self_info(hub) : rec.toVariantMap();
    // The strips are made before the stage hands the hub over, so the portrait takes it here.
    s.portrait->hub = hub;
    s.portrait->mine = mine;
    s.portrait->set_info(info);
    // Badge: looked up again only when its id changes.
    const QString badge_id = mine ? (hub ? hub->current_badge() : QString())
                                  : profile::PremiumCosmetics::public_badge(rec);
    if (badge_id != s.seal_id) {
        s.seal_id = badge_id;
        const QImage img = badge_id.isEmpty() ? QImage() : profile::PremiumCosmetics::badge_texture(badge_id);
        s.seal->setPixmap(QPixmap::fromImage(img));
        // The lookup result is kept on the label, because later refreshes with the same badge id
        // skip the lookup but still need to know whether an image exists.
        s.seal->setProperty("has_image", !img.isNull());
    }
    // The seal is drawn in one place at most: by the portrait itself in the two-line layout when
    // the phone HUD does not own the strips, else by the separate label.
    const bool corner = two_line && !_hud_owns_strips();
    s.portrait->show_seal = corner;
    s.seal->setVisible(!corner && s.seal->property("has_image").toBool());
    // Clock.
    s.clock->show_time(seat_now.remaining_ms, seat_now.running);
}

// Places one strip in the HUD and its children in the strip's own coordinates; left and right are
// inner margins. The emblem's room is kept even when no emblem shows, so the sub line does not
// shift.
void MatchStrips::_layout_strip(Strip& s, const QRectF& box, int portrait, int emblem, int left, int right)
{
    s.bg->setGeometry(box.toRect());
    const int w = s.bg->width(), h = s.bg->height();
    s.plaque->setGeometry(0, 0, w, h);
    s.front->setGeometry(0, 0, w, h);
    const int py = (h - portrait) / 2;
    s.portrait->setGeometry(left, py, portrait, portrait);
    s.seal->setGeometry(left + portrait + 4, py, 26, 26);
    // layout_hud must set this minimum width before calling, since it is used as the clock's
    // actual width.
    const int clock_w = s.clock->minimumWidth();
    s.clock->setGeometry(w - right - clock_w, (h - int(h * 0.56)) / 2, clock_w, int(h * 0.56));
    const int text_x = left + portrait + (mobile ? 8 : 16);
    // The name gets what is left between portrait and clock. On a 460 wide desktop strip text_x is
    // 12 + 76 + 16 = 104, which leaves 460 - 10 - 150 - 8 - 104 = 188. The floor of 10 keeps the
    // width positive on a very narrow strip.
    const int text_w = std::max(10, w - right - clock_w - 8 - text_x);
    // In the two-line layout the name takes 80% of the height, centred; otherwise it takes 46%
    // near the top and leaves the rest to the sub line.
    const int name_h = two_line ? int(h * 0.8) : int(h * 0.46);
    s.name->setGeometry(text_x, two_line ? (h - name_h) / 2 : int(h * 0.1), text_w, name_h);
    s.emblem->setGeometry(text_x, int(h * 0.58), emblem, emblem);
    const int sub_x = text_x + (emblem + 6);
    s.sub->setGeometry(sub_x, int(h * 0.54), std::max(10, text_w - emblem - 6), int(h * 0.34));
    s.front->raise();
}

void MatchStrips::_resign_look(bool desktop)
{
    // Every layout pass calls this, so an unchanged look returns at once.
    if (_resign_look_for == int(desktop)) return;
    _resign_look_for = int(desktop);
    // The cast holds because the constructor makes _resign as a ResignButton; keep the two in
    // step.
    auto* b = static_cast<ResignButton*>(_resign);
    if (desktop) {
        // The art is read once and its hover and pressed variants are derived from it. If loading
        // fails, normal stays null and the next switch to the desktop look tries again.
        if (b->normal.isNull()) {
            const QImage art(platform::AssetLocator().path(QStringLiteral("ranked/art/desk_resign_btn.png")));
            if (!art.isNull()) {
                b->normal = art.convertToFormat(QImage::Format_ARGB32);
                b->hover = shaded(art, 1.12, 1.1, 1.06);
                b->down = shaded(art, 0.82, 0.8, 0.78);
            }
        }
        b->art = !b->normal.isNull();
        // The caption is dropped only when the art has loaded; otherwise the word has to stay on
        // the plain button.
        b->setText(b->art ? QString() : QStringLiteral("DESISTIR"));
        b->setToolTip(RESIGN_TIP);
        b->setCursor(Qt::PointingHandCursor);
        b->setFlat(b->art);
    } else {
        b->art = false;
        b->setText(QStringLiteral("DESISTIR"));
        b->setToolTip(QString());
    }
}

void MatchStrips::layout_hud(const QRectF& board, bool is_mobile, bool portrait, const QRectF& safe,
                             const QRectF& top_slot, const QRectF& bottom_slot)
{
    // Set the flags before any strip is placed, because _layout_strip reads both of them.
    mobile = is_mobile;
    two_line = is_mobile && !portrait;
    hud_font = is_mobile ? 16 : 26;
    if (parentWidget() && geometry() != parentWidget()->rect()) setGeometry(parentWidget()->rect());
    for (Strip* s : {&top, &bottom}) {
        QFont f;
        if (!is_mobile) {
            f = platform::Fonts::title_font(24);
            s->name->setWordWrap(false);
        } else if (portrait) {
            f = platform::Fonts::title_font(14);
            s->name->setWordWrap(false);
        } else {
            // Phone landscape hides the sub line and lets the name wrap in a small default font
            // instead.
            f = QFont();
            f.setPixelSize(11);
            s->name->setWordWrap(true);
        }
        // A font sized in points reports a pixel size of -1. Such a font gets a fixed size here,
        // so the name fits the strip whatever the screen's dpi.
        if (f.pixelSize() <= 0) f.setPixelSize(is_mobile ? (portrait ? 14 : 11) : 24);
        s->name->setFont(f);
        s->sub->setVisible(!two_line);
        QFont sf = platform::Fonts::body_font(is_mobile ? 11 : 16, QFont::DemiBold);
        s->sub->setFont(sf);
        const int clock_px = !is_mobile ? 34 : portrait ? 20 : 14;
        // _layout_strip reads this width back through minimumWidth(), so it must be set before the
        // strips are placed.
        const int clock_w = !is_mobile ? 150 : portrait ? 84 : 58;
        s->clock->set_font_size(clock_px);
        s->clock->setMinimumWidth(clock_w);
    }
    _resign->setFont(platform::Fonts::title_font(22));
    _resign_look(!is_mobile);
    if (is_mobile) {
        const int side = portrait ? 38 : 30;
        _layout_strip(top, top_slot, side, 16, 8, 6);
        _layout_strip(bottom, bottom_slot, side, 16, 8, 6);
        _link->setGeometry(QRectF(safe.left(), bottom_slot.bottom() + 4, safe.width(), 40).toRect());
        // Without a valid board rectangle the draw layer is laid out over the safe area.
        _draw->layout(board.isValid() ? board : safe, true, nullptr);
        return;
    }
    // The column stands right of the board, else left of it; where neither side holds its full
    // width it narrows to the wider side's room instead of covering the board's squares.
    double col_w = 460;
    // Both rooms keep a gap of 28 to the board and 8 to the safe edge. With safe from 0 to 1400
    // and the board from 420 to 1000, the right has 364 and the left 384, so the column goes left,
    // 384 wide at x 8. A board starting at 520 leaves 484, so the full 460 fits at x 32.
    const double room_right = safe.right() - 8 - (board.right() + 28);
    const double room_left = board.left() - 28 - (safe.left() + 8);
    double x = board.right() + 28;
    if (room_right < col_w) {
        if (room_left >= col_w) {
            x = board.left() - 28 - col_w;
        } else if (room_left > room_right) {
            // The column never gets narrower than 240, even where the room is smaller; the next
            // line then holds it at the safe edge.
            col_w = std::max(240.0, room_left);
            x = std::max(safe.left() + 8, board.left() - 28 - col_w);
        } else {
            col_w = std::max(240.0, room_right);
        }
    }
    _layout_strip(top, QRectF(x, board.top(), col_w, PLAQUE_H), 76, 24, 12, 10);
    _layout_strip(bottom, QRectF(x, board.bottom() - PLAQUE_H, col_w, PLAQUE_H), 76, 24, 12, 10);
    // The height follows from the width, so the painted art keeps its proportions.
    const double rw = 240, rh = 240 / RESIGN_ASPECT;
    // The button lines up with the column's right edge, and its lower edge sits 228 above the
    // board's.
    _resign->setGeometry(QRectF(x + col_w - rw, board.bottom() - 228 - rh, rw, rh).toRect());
    _link->setGeometry(QRectF(x, board.center().y() - 30, col_w, 60).toRect());
    // Runs last, so the resign button passed along already has its new geometry.
    _draw->layout(board, false, _resign);
}

bool MatchStrips::eventFilter(QObject* watched, QEvent* event)
{
    for (Strip* s : {&top, &bottom}) {
        // A strip has no colour until its first refresh, and without one there is no key to
        // report.
        if (watched != s->bg || !_ui || s->color.isEmpty()) continue;
        const QString key = QStringLiteral("chess_") + s->color;
        // The hooks get the strip's rectangle in global screen coordinates, not in those of the
        // HUD.
        const QRect rect(s->bg->mapToGlobal(QPoint(0, 0)), s->bg->size());
        const StageHooks& st = _ui->stage;
        switch (event->type()) {
            case QEvent::Enter:
                if (st.card_hover) st.card_hover(key, _ui->strip_info(s->color), rect);
                break;
            case QEvent::Leave:
                if (st.card_unhover) st.card_unhover(key);
                break;
            // Only the left button toggles the card; a touch start does the same below. Each hook
            // is tested, as the stage may leave it unset.
            case QEvent::MouseButtonPress:
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && st.card_toggle)
                    st.card_toggle(key, _ui->strip_info(s->color), rect);
                break;
            case QEvent::TouchBegin:
                if (st.card_toggle) st.card_toggle(key, _ui->strip_info(s->color), rect);
                break;
            default:
                break;
        }
    }
    // The events are passed on, not consumed: the base class decides the return value.
    return CanvasLayer::eventFilter(watched, event);
}

}  // namespace ranked
