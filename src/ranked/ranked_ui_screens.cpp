// The screens of the screen object that present one match: found, confirm-resign, the end
// pause and the result with its rematch row.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "account/account_service.h"
#include "account/login_frame.h"
#include "ranked/online_art_panel.h"
#include "ranked/search_art.h"
#include "bot/bot_view.h"
#include "profile/player_portrait.h"
#include "profile/premium_cosmetics.h"
#include "profile/title_tag.h"
#include "ranked/draw_rematch_ui.h"
#include "ranked/end_pause.h"
#include "ranked/match_strips.h"
#include "ranked/online_art.h"
#include "ranked/promotion_modal.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "ui_kit/desk_art_modal.h"
#include "ui_kit/outline_label.h"

namespace ranked {

namespace {

using ui_kit::DeskArtModal;
using Font = DeskArtModal::Font;
// Local copies of the modal's palette, so the card builders below can name a colour without the
// class prefix.
const QColor CREAM = DeskArtModal::CREAM;
const QColor GOLD = DeskArtModal::GOLD;
const QColor RED = DeskArtModal::RED;
const QColor MUTED = DeskArtModal::MUTED;

// Reads a text field. A missing key or a value that is not a string gives an empty string, so
// callers test isEmpty() instead of checking that the key exists.
QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// Only 'b' means black; any other character falls through to white, so an unset colour still
// yields a usable word.
QString side_name(char colour)
{
    return colour == 'b' ? QStringLiteral("PRETAS") : QStringLiteral("BRANCAS");
}

}  // namespace

// Finds a picture for a player's record in three steps: the hub's own reading of the whole record,
// then the id under "avatar_id" or, when that is empty, "avatar", and last the default avatar. The
// result is null when `hub` is unset or is not a PortraitHub, so callers must cope with a null
// image.
QImage RankedUi::_avatar_for(const QJsonObject& record) const
{
    auto* h = dynamic_cast<profile::PortraitHub*>(hub.data());
    if (!h) return {};
    QImage img = h->avatar_texture_for(record.toVariantMap());
    if (img.isNull()) {
        QString id = str(record, "avatar_id");
        if (id.isEmpty()) id = str(record, "avatar");
        if (!id.isEmpty()) img = h->avatar_texture(id);
    }
    if (img.isNull()) img = h->avatar_texture(DEFAULT_AVATAR);
    return img;
}

// The found screen built as plain widgets in the panel's list; _build_found_art() presents the
// same opponent on the desk card. A field added to one usually belongs in the other too.
void RankedUi::_build_found()
{
    const QJsonObject opp = _controller ? _controller->opponent : QJsonObject();
    _text(QStringLiteral("ADVERSÁRIO ENCONTRADO"), 24);
    // The portrait halves on a low layer: 600 pixels of height or more give 96, and 599 gives 48.
    const int side = height() >= 600 ? 96 : 48;
    auto* h = dynamic_cast<profile::PortraitHub*>(hub.data());
    auto* portrait = profile::PlayerPortrait::make(h, opp.toVariantMap(), side, false, _box_widget);
    portrait->setObjectName(QStringLiteral("FoundPortrait"));
    portrait->setFixedSize(side, side);
    _box->addWidget(portrait, 0, Qt::AlignHCenter);
    QString nick = str(opp, "nickname");
    if (nick.isEmpty()) nick = QStringLiteral("Adversário");
    _text(nick, 20);
    const QString title = profile::PremiumCosmetics::public_title(opp);
    if (!title.isEmpty()) {
        auto* tag = profile::TitleTag::make(title, 19, Qt::AlignHCenter, _box_widget);
        tag->setMinimumHeight(26);
        _box->addWidget(tag);
    }
    if (rated()) _text(league_line(opp.value(QStringLiteral("league")).toInt(), opp.value(QStringLiteral("pl")).toInt()), 16);
    const char me = _controller ? _controller->human_color : 'w';
    // The casual marker goes into the first placeholder and is empty for a rated match, so the
    // line then starts directly with the mode name.
    _text(QStringLiteral("%1%2 · Você joga de %3")
              .arg(rated() ? QString() : QStringLiteral("Casual · "))
              .arg(_controller ? _controller->mode_name : QString())
              .arg(side_name(me)),
          16);
    // Created empty and kept in a member, because the countdown text changes while the screen is
    // up. It shares its object name with the label of the art version, so a lookup by name works
    // for both.
    found_label = _text(QString(), 18);
    found_label->setObjectName(QStringLiteral("FoundCountdown"));
}

// The found screen on the desk card. begin() starts the card before anything is placed on it, and
// each later item goes into a fixed slot of OnlineArt::Found.
void RankedUi::_build_found_art()
{
    using F = OnlineArt::Found;
    const QJsonObject opp = _controller ? _controller->opponent : QJsonObject();
    _desk->begin(desk_tex(QStringLiteral("found")), OnlineArt::Card::SIZE, QStringLiteral("found"));
    _desk->frac = 0.9;
    _desk->below = 0;
    const QImage avatar = _avatar_for(opp);
    // Without a hub there is no picture, and the avatar slot is simply left as the artwork has it.
    if (!avatar.isNull()) _desk->image(avatar, F::AVATAR, true, 0.64);
    QString nick = str(opp, "nickname");
    if (nick.isEmpty()) nick = QStringLiteral("Adversário");
    const QString title = profile::PremiumCosmetics::public_title(opp);
    // A title needs its own row under the nickname. Without one the name moves to the NAME_LOW
    // slot and grows from 62 instead of 54, so the card does not show a gap.
    _desk->label(nick, title.isEmpty() ? F::NAME_LOW : F::NAME, title.isEmpty() ? 62 : 54, CREAM, Font::Title);
    if (!title.isEmpty()) {
        auto* tag = profile::TitleTag::make(title, 30, Qt::AlignHCenter);
        tag->fit_height = 0.72;
        _desk->add_item(tag, F::TITLE);
    }
    // The league row stays filled in a casual match as well, with a line saying that no points are
    // at stake.
    _desk->label(rated() ? league_line(opp.value(QStringLiteral("league")).toInt(),
                                       opp.value(QStringLiteral("pl")).toInt())
                         : QStringLiteral("PARTIDA CASUAL · SEM PL"),
                 F::LEAGUE, 36, GOLD, Font::Title);
    const char me = _controller ? _controller->human_color : 'w';
    _desk->label(QStringLiteral("%1 · Você joga de %2")
                     .arg(_controller ? _controller->mode_name : QString(), side_name(me)),
                 F::MODE, 32, MUTED, Font::Body);
    found_label = _desk->label(QString(), F::COUNTDOWN, 64, GOLD, Font::Title);
    found_label->setObjectName(QStringLiteral("FoundCountdown"));
}

// The bot test comes first because the rated flag describes the screen object, not the game being
// played: resign_text(true, true) must give the computer text, not the ranked one.
QString resign_text(bool bot, bool rated)
{
    if (bot)
        return QStringLiteral("A desistência conta como DERROTA contra o computador. O relógio "
                              "continua correndo enquanto você decide.");
    if (rated)
        return QStringLiteral("A desistência conta como DERROTA nesta modalidade e o relógio "
                              "continua correndo enquanto você decide.");
    return QStringLiteral("A desistência encerra a partida como DERROTA (Casual: não altera PL). "
                          "O relógio continua correndo enquanto você decide.");
}

// Entry point of the resign question. It asks whichever source src() returns, a bot view or the
// controller, and does nothing when there is no source or its match is already over, so a late
// click cannot open the question.
void RankedUi::_confirm_resign()
{
    QObject* s = src();
    bool in = false;
    if (auto* v = qobject_cast<bot::BotView*>(s)) in = v->in_match();
    else if (auto* c = qobject_cast<RankedController*>(s)) in = c->in_match();
    if (in) _show(QStringLiteral("confirm_resign"));
}

namespace {

// Sends the resignation to the kind of object it was given. A null or unrelated object matches
// neither cast and is ignored.
void resign_source(QObject* s)
{
    if (auto* v = qobject_cast<bot::BotView*>(s)) v->resign();
    else if (auto* c = qobject_cast<RankedController*>(s)) c->resign();
}

}  // namespace

// The question as plain panel widgets. Continuing only closes the panel; the match itself is not
// paused while the question is open, as the text tells the player.
void RankedUi::_build_confirm_phone()
{
    _text(QStringLiteral("DESISTIR?"), 24);
    _text(resign_text(src_is_bot(), rated()), 16);
    QPushButton* go_on = _button(QStringLiteral("CONTINUAR JOGANDO"), QStringLiteral("ConfirmContinue"), true);
    connect(go_on, &QPushButton::clicked, this, &RankedUi::close_panel);
    QPushButton* give = _button(QStringLiteral("DESISTIR"), QStringLiteral("ConfirmResign"), false);
    connect(give, &QPushButton::clicked, this, [this] {
        // The source is taken before the panel closes, so the resignation goes to the game the
        // question was about, whatever closing changes. The panel is gone by the time resign()
        // runs, so a result it triggers is not covered or closed by this handler.
        QObject* s = src();
        close_panel();
        resign_source(s);
    });
}

// The same question on the desk card. The two handlers must behave like those of
// _build_confirm_phone(), including reading src() before close_panel().
void RankedUi::_build_confirm_art()
{
    using Q = OnlineArt::Resign;
    _desk->begin(desk_tex(QStringLiteral("resign")), Q::SIZE, QStringLiteral("resign"));
    _desk->frac = 0.9;
    _desk->below = 0;
    _desk->label(resign_text(src_is_bot(), rated()), Q::TEXT, 40, CREAM, Font::Body, Qt::AlignCenter, true);
    _desk->button(Q::CONTINUE, [this] { close_panel(); }, QStringLiteral("DeskContinue"));
    _desk->button(Q::RESIGN, [this] {
        QObject* s = src();
        close_panel();
        resign_source(s);
    }, QStringLiteral("DeskResign"));
}

// True only when the last online result is a loss by resignation. An opponent's resignation has
// the same reason but the outcome "win", so both fields are needed. It drives the back caption and
// the path taken by _result_back().
bool RankedUi::i_resigned() const
{
    const QJsonObject r = _controller ? _controller->last_result : QJsonObject();
    return str(r, "reason") == QLatin1String("resign") && str(r, "outcome") == QLatin1String("loss");
}

// Schedules the result screen after a match. The match id is remembered first, then the timer's
// old connections are dropped, then the new one is made. An unknown result skips the pause and is
// shown at once.
void RankedUi::_on_finished(const QJsonObject& result)
{
    _end_match_id = _controller ? _controller->match_id : QString();  // 1
    // Null receiver and slot remove every connection of this signal. Without it a second finished
    // match would run the earlier handler as well, and a pause still pending from before an
    // unknown result would show the screen again.
    disconnect(_end_pause, &QTimer::timeout, nullptr, nullptr);
    auto show = [this] {  // 3
        // During the pause the player may have started another match or the controller may have
        // left the finished state. The result would then cover something newer, so it is dropped.
        if (!_controller || _controller->match_id != _end_match_id ||
            _controller->status != QLatin1String("finished"))
            return;
        _show(QStringLiteral("result"));
    };
    if (result.value(QStringLiteral("unknown")).toBool()) {  // 2
        _show(QStringLiteral("result"));
        return;
    }
    // Even without a pause the screen waits for the event loop: the stage closes the match's
    // record on the same signal, and only a closed record can be analysed.
    const double pause = EndPause::secs();
    connect(_end_pause, &QTimer::timeout, this, show);
    // The pause is in seconds and the timer takes milliseconds: 1.5 becomes 1500. Zero or a
    // negative pause becomes 0, which still fires only after control returns to the event loop.
    _end_pause->start(pause <= 0 ? 0 : int(pause * 1000));
}

// Shows the promotion in place of the result card. The account's entry for the mode is updated
// first, then every other surface is hidden or closed so that none stays visible around the
// promotion.
void RankedUi::_promotion_open(const QJsonObject& result)
{
    const QString mode = str(result, "mode");
    if (_account && result.value(QStringLiteral("stats")).isObject())
        _account->set_ranked_entry(mode, result.value(QStringLiteral("stats")).toObject().toVariantMap());
    _veil->hide();
    _panel->hide();
    _frame->hide();
    _art_panel->hide();
    _search_art->close();
    _desk->close();
    // Kept in a member because the promotion's choices arrive after this method has returned.
    _promo_mode = mode;
    _promotion->open(result, stage.analysis_available && stage.analysis_available());
}

// Screen for a match whose result is not known: only the reason text and one way back, with no
// points, rematch or analysis offered.
void RankedUi::_build_result_unknown()
{
    const QJsonObject r = _controller ? _controller->last_result : QJsonObject();
    _text(QStringLiteral("PARTIDA ENCERRADA"), 24);
    _text(str(r, "reason_text"), 17);
    QPushButton* back = _button(QStringLiteral("VOLTAR"), QStringLiteral("ClosedBack"), true);
    connect(back, &QPushButton::clicked, this, [this] {
        // The signal goes out before the lobby is shown, so directly connected listeners have
        // already reacted when _show() runs. _result_back() keeps the same order.
        emit play_requested();
        _show(QStringLiteral("modes"));
    });
}

// Builds the result card from the controller's last result. The rated branch shows points, league
// and progress; the casual branch shows the opponent and, against a person, the rematch row. The
// buttons below are common to both.
void RankedUi::_build_result_art()
{
    using R = OnlineArt::Result;
    const QJsonObject r = _controller ? _controller->last_result : QJsonObject();
    const QString outcome = str(r, "outcome");
    // The outcome text is part of the artwork key: "win" gives "win_ranked" or "win_casual". A new
    // outcome therefore needs artwork under both names.
    const QString key = outcome + (rated() ? QStringLiteral("_ranked") : QStringLiteral("_casual"));
    _desk->begin(desk_tex(key), OnlineArt::Card::SIZE, QStringLiteral("result"));
    _desk->frac = phone() ? 0.97 : 0.9;
    _desk->below = 0;
    // A rematch is asked of a person: the server's computer is not offered one.
    const bool rematch = !rated() && !(_controller && _controller->opponent.value(QStringLiteral("ai")).toBool());
    QString reason = str(r, "reason_text");
    _desk->label(QStringLiteral("%1 · %2").arg(str(r, "mode_name").toUpper(), reason), R::MODE_LINE, 32,
                 CREAM, Font::Body);
    if (rated()) {
        // A result the server failed to store changed nothing: the card shows the standing
        // from before the match and says the points were not saved.
        const bool saved = r.value(QStringLiteral("saved")).toBool(true);
        // Changes go into a copy, so `r` keeps what the server sent. With 40 points before and 60
        // after, an unsaved result shows 40 and the bar does not move.
        QJsonObject shown = r;
        if (!saved) {
            shown.insert(QStringLiteral("league_after"), r.value(QStringLiteral("league_before")).toInt());
            shown.insert(QStringLiteral("pl_after"), r.value(QStringLiteral("pl_before")).toInt());
            shown.insert(QStringLiteral("demoted"), false);
        }
        const int change = r.value(QStringLiteral("pl_change")).toInt();
        // Not being saved outranks the outcome, so an unsaved win is muted rather than gold.
        // Anything that is neither a win nor a draw is red.
        const QColor c = !saved                              ? MUTED
                         : outcome == QLatin1String("win")  ? GOLD
                         : outcome == QLatin1String("draw") ? CREAM
                                                            : RED;
        _desk->label(saved ? OnlineTexts::pl_change(change) : OnlineTexts::UNSAVED_PL, R::PL, saved ? 92 : 64, c,
                     Font::Title)->setObjectName(QStringLiteral("ResultPl"));
        const bool demoted = shown.value(QStringLiteral("demoted")).toBool();
        _desk->label((demoted ? QStringLiteral("REBAIXADO · ") : QString()) +
                         OnlineTexts::league_name(shown.value(QStringLiteral("league_after")).toInt()).toUpper(),
                     R::LEAGUE, 42, CREAM, Font::Title)->setObjectName(QStringLiteral("ResultLeague"));
        // The early-match line replaces the progress line only for a stored result that also
        // carries its own text for it.
        const bool early = saved && r.value(QStringLiteral("early")).toBool() && !str(r, "early_text").isEmpty();
        _desk->label(early ? OnlineTexts::EARLY_LINE : progress_line(shown, true), R::PROGRESS, 28, MUTED,
                     Font::Body)->setObjectName(QStringLiteral("ResultProgress"));
        const double after = shown.value(QStringLiteral("pl_after")).toDouble();
        // After a demotion the old points belong to another league, so the bar starts full: 5
        // points before and 85 after in the lower league is drawn from 100 to 85, not as a rise
        // from 5. A missing "pl_before" falls back to the final value, which leaves the bar still.
        const double before = demoted ? 100.0 : saved ? r.value(QStringLiteral("pl_before")).toDouble(after) : after;
        _desk->bar(R::BAR, before, after);
        if (_account && r.value(QStringLiteral("stats")).isObject())
            _account->set_ranked_entry(str(r, "mode"), r.value(QStringLiteral("stats")).toObject().toVariantMap());
    } else {
        // The tight slots are used only when a rematch row is shown, since the two lines then
        // share the card with it.
        _desk->label(QStringLiteral("PARTIDA CASUAL"), rematch ? R::CASUAL_TIGHT : R::CASUAL, 64,
                     outcome == QLatin1String("win") ? GOLD : CREAM, Font::Title);
        const QString nick = _controller ? str(_controller->opponent, "nickname") : QString();
        if (!nick.isEmpty())
            _desk->label(QStringLiteral("contra ") + nick, rematch ? R::AGAINST_TIGHT : R::AGAINST, 36, MUTED,
                         Font::Body)
                ->setObjectName(QStringLiteral("ResultAgainst"));
    }
    const QString mode = str(r, "mode");
    // The mode is captured by value because the click comes long after this method's locals are
    // gone.
    _desk->button(R::PLAY, [this, mode] { _play_again(mode); }, QStringLiteral("DeskPlayAgain"));
    QPushButton* analyze = _desk->button(R::ANALYZE, [this] { _analyse(); }, QStringLiteral("DeskAnalyze"));
    // An empty hook counts as no analysis, so the button is disabled rather than left without
    // effect.
    analyze->setEnabled(stage.analysis_available && stage.analysis_available());
    if (stage.analysis_status) analyze->setToolTip(QStringLiteral("Analisar partida · ") + stage.analysis_status());
    _desk->button(R::BACK, [this] { _result_back(); }, QStringLiteral("DeskBack"));
    // The caption must agree with _result_back(): after a resignation it leaves the screen,
    // otherwise it returns to the lobby.
    const QString back = i_resigned() ? QStringLiteral("VOLTAR AO INÍCIO")
                         : rated()    ? QStringLiteral("VOLTAR AO RANKED")
                                      : QStringLiteral("VOLTAR AO CASUAL");
    _desk->label(back, R::BACK_CAPTION, 38, CREAM, Font::Title)->setObjectName(QStringLiteral("DeskBackCaption"));
    if (rematch) {
        _rematch_label = _desk->label(QString(), R::REMATCH_INFO, 30, GOLD, Font::Body);
        _rematch_label->setObjectName(QStringLiteral("DeskRematchInfo"));
        PlateButton* b = DrawRematchUi::art_button(QStringLiteral("green"), QStringLiteral("PEDIR REVANCHE"), 22);
        b->setObjectName(QStringLiteral("DeskRematch"));
        // One button both asks and withdraws. Which one it does is decided at the click from the
        // controller's current state, not from the caption.
        connect(b, &QPushButton::clicked, this, [this] {
            if (!_controller) return;
            if (_controller->rematch.mine) _controller->cancel_rematch();
            else _controller->request_rematch();
        });
        _desk->add_item(b, R::REMATCH);
        // The members must be set before _refresh_rematch(), which returns at once without a
        // button and fills in the caption, the enabled state and the info line that were left
        // provisional here.
        _rematch_btn = b;
        _refresh_rematch();
    }
}

// Brings the rematch row in line with the controller's state. It may be called at any time: the
// pointers become null when the widgets are deleted, and the call then has no effect.
void RankedUi::_refresh_rematch()
{
    if (!_rematch_btn || !_controller) return;
    const OnlineTexts::RematchRow row = OnlineTexts::rematch_row(
        _controller->rematch, str(_controller->opponent, "nickname"),
        !str(_controller->last_result, "match_id").isEmpty());
    DrawRematchUi::set_caption(_rematch_btn, row.caption, -1);
    _rematch_btn->setEnabled(row.enabled);
    // The info line can be absent on its own; the caption and the enabled state are updated
    // regardless.
    if (auto* l = qobject_cast<ui_kit::OutlineLabel*>(_rematch_label.data())) {
        l->setText(row.info);
        l->set_color(row.colour);
    }
    _fit_rematch_caption();
}

// Sizes the caption from the button's height, so it has to run again after a resize as well as
// after a text change.
void RankedUi::_fit_rematch_caption()
{
    auto* b = qobject_cast<PlateButton*>(_rematch_btn.data());
    if (!b) return;
    const QString text = b->caption->text();
    // Texts over 14 characters get a smaller share of the height. At 100 pixels "PEDIR REVANCHE",
    // exactly 14 characters, gets 23, a longer text gets 19, and nothing goes below 12.
    const int px = std::max(12, int(b->height() * (text.size() > 14 ? 0.19 : 0.23)));
    // The last size and text are stored on the button itself, so repeated calls with nothing
    // changed skip the caption work, and a newly built button starts without stale values.
    if (b->property("fit_px").toInt() == px && b->property("fit_text").toString() == text) return;
    b->setProperty("fit_px", px);
    b->setProperty("fit_text", text);
    DrawRematchUi::set_caption(b, text, px);
}

void RankedUi::_close_everything()
{
    close_panel();
}

// The analysis takes the player from the match screen: the match view is left for the lobby
// first, so closing the analysis lands there.
void RankedUi::_analyse()
{
    // The card (or the promotion) stays under the analysis: closing the analysis comes back
    // to it, never to an empty table.
    if (stage.open_analysis) stage.open_analysis();
}

// Closes the result, announces the return to play and only then queues, so the search starts with
// the old card out of the way. With an empty mode the player is not queued. `last_mode` is set
// before queue() so that it already holds during the call.
void RankedUi::_play_again(const QString& mode)
{
    _close_everything();
    emit play_requested();
    if (_controller && !mode.isEmpty()) {
        last_mode = mode;
        _controller->queue(mode);
    }
}

void RankedUi::_result_back()
{
    // Read before the signal, because a listener may change the controller's last result and with
    // it the branch taken below.
    const bool resigned = i_resigned();  // 1
    emit play_requested();               // 2
    if (resigned) {                      // 3
        _close_everything();
        emit back_requested();
    } else {
        _show(QStringLiteral("modes"));
    }
}

// Builds the player-card info for one seat of a bot game. With a human playing white, "b" gives
// the bot's nickname, an empty user id and "PRETAS", while "w" gives "Você" and the account's id
// if it has a profile.
QVariantMap RankedUi::bot_seat_info(bot::BotView& v, const QString& colour,
                                    const account::AccountService* account)
{
    // A game against the computer: the card shows the bot's seat or the player, never the
    // last online opponent.
    const bool mine = colour == QString(QChar::fromLatin1(v.human_color()));
    // An empty colour is read as white, which avoids taking the first character of an empty
    // string.
    const QVariantMap rec = v.player(colour.isEmpty() ? 'w' : colour.at(0).toLatin1());
    return {{QStringLiteral("user_id"),
             mine && account && account->has_profile() ? account->user_id() : QString()},
            {QStringLiteral("name"),
             mine ? QStringLiteral("Você") : rec.value(QStringLiteral("nickname")).toString()},
            {QStringLiteral("bot"), !mine},
            {QStringLiteral("mode"), QStringLiteral("bot")},
            {QStringLiteral("mode_label"), v.mode_name().toUpper()},
            {QStringLiteral("subtitle"), side_name(colour == QLatin1String("b") ? 'b' : 'w')}};
}

// Collects what a strip and its player card show for one seat. A bot game is answered first and
// takes nothing from the controller; without a controller the map is empty, so readers must accept
// missing keys.
QVariantMap RankedUi::strip_info(const QString& colour) const
{
    QVariantMap info;
    auto* h = dynamic_cast<profile::PortraitHub*>(hub.data());
    if (src_is_bot()) return bot_seat_info(*stage.bot_view, colour, _account);
    if (!_controller) return info;
    const bool mine = colour == QString(QChar::fromLatin1(_controller->human_color));
    QJsonObject rec = _controller->player(colour);
    // Before the controller has a record for the seat, the opponent record stands in. This applies
    // to the other seat only, otherwise the player's own strip would carry the opponent's data.
    if (rec.isEmpty() && !mine) rec = _controller->opponent;
    QString nick = str(rec, "nickname");
    if (nick.isEmpty()) nick = QStringLiteral("Adversário");
    // The own id comes from the account, not the match record, and is empty while no profile is
    // loaded.
    info.insert(QStringLiteral("user_id"), mine ? (_account && _account->has_profile() ? _account->user_id() : QString())
                                               : str(rec, "user_id"));
    info.insert(QStringLiteral("name"), mine ? QStringLiteral("Você") : nick);
    info.insert(QStringLiteral("bot"), !mine && rec.value(QStringLiteral("ai")).toBool());
    // Casual games share one key whatever their time mode; the time mode still appears in the
    // label.
    info.insert(QStringLiteral("mode"), rated() ? _controller->mode : QStringLiteral("casual"));
    // "RANQUEADO · 5 MIN"; without a mode name (not listed yet) the kind alone.
    const QString kind_label = rated() ? QStringLiteral("RANQUEADO") : QStringLiteral("CASUAL");
    const QString mode_name = _controller->mode_name.toUpper();
    info.insert(QStringLiteral("mode_label"),
                mode_name.isEmpty() ? kind_label : kind_label + QStringLiteral(" · ") + mode_name);
    info.insert(QStringLiteral("subtitle"), side_name(colour == QLatin1String("b") ? 'b' : 'w'));
    if (h) {
        // The own picture and decorations come from the hub, the opponent's from the match record,
        // so the player's strip follows the local profile.
        if (mine) {
            info.insert(QStringLiteral("avatar"), h->avatar_texture());
        } else {
            info.insert(QStringLiteral("avatar"), _avatar_for(rec));
        }
    }
    if (mine) {
        const QVariantMap look = profile::PlayerPortrait::self_info(h);
        for (const char* k : {"badge", "title", "frame"}) info.insert(QLatin1String(k), look.value(QLatin1String(k)));
    } else {
        for (const char* k : {"badge", "title"}) info.insert(QLatin1String(k), rec.value(QLatin1String(k)).toString());
        const QString frame = str(rec, "frame");
        // An opponent without a chosen frame gets "liga", so the key is not left empty for that
        // seat.
        info.insert(QStringLiteral("frame"), frame.isEmpty() ? QStringLiteral("liga") : frame);
    }
    return info;
}

}  // namespace ranked
