/*
 * Shows the tournaments in three tabs: chess lists the events a player joined by code, the other
 * two show a weekly ranking. Choosing a tab sets `_game`, redraws from the data already held and
 * then asks for fresh data; the answer comes back as a signal that redraws again if the panel is
 * open. _fill() decides by `_game` which fixed widgets are visible and hands over to _chess() or
 * _weekly(). setup() must run before anything is shown, as it makes the labels those methods write
 * to.
 */
#include "premium/tournaments_ui.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeZone>
#include <QVBoxLayout>

#include "account/account_service.h"
#include "platform/fonts.h"
#include "platform/shown_time.h"
#include "player/tournaments.h"
#include "premium/crowns_doors.h"
#include "protocol/tev.h"
#include "protocol/tourn.h"

namespace premium {

namespace {

constexpr QRgb SILVER = 0xffd0d6e0;
constexpr QRgb BRONZE_TEXT = 0xffd29a62;

// `id` is the value kept in `_game`, sent in weekly requests and put into the tab's object name;
// `label` is what the player reads.
struct Tab {
    const char* id;
    const char* label;
};
constexpr Tab TABS[] = {{"chess", "RIVORU"}, {"xeque", "XEQUE"}, {"marcha", "MARCHA REAL"}};

}  // namespace

TournamentsUi::TournamentsUi(QWidget* parent) : CrownsUi(parent)
{
    setObjectName(QStringLiteral("TournamentsUI"));
}

// Shows the two largest units and cuts off the rest: 93784 s gives "1d 2h", 3900 s gives "1h
// 05min" and 59 s gives "0 min". A negative time counts as 0.
QString TournamentsUi::time_left(int seconds)
{
    const int s = std::max(0, seconds);
    const int days = s / 86400;
    const int hours = (s % 86400) / 3600;
    const int minutes = (s % 3600) / 60;
    if (days >= 1) return QStringLiteral("%1d %2h").arg(days).arg(hours);
    if (hours >= 1) return QStringLiteral("%1h %2min").arg(hours).arg(minutes, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1 min").arg(minutes);
}

// Names are counted back from the last level, so the last one is the final whatever the size: four
// levels give "Rodada 1", "Quartas de final", "Semifinal" and "Final", a single one gives "Final",
// and 0 gives an empty list.
QStringList TournamentsUi::level_names(int levels)
{
    QStringList names;
    for (int i = 0; i < levels; ++i) {
        const int from_end = levels - 1 - i;
        if (from_end == 0) names << QStringLiteral("Final");
        else if (from_end == 1) names << QStringLiteral("Semifinal");
        else if (from_end == 2) names << QStringLiteral("Quartas de final");
        else names << QStringLiteral("Rodada %1").arg(i + 1);
    }
    return names;
}

// The result brings its own leading separator, so the caller can append it blindly: an empty,
// unreadable or zero time adds nothing to the line.
QString TournamentsUi::start_text(const QString& starts_at)
{
    if (starts_at.isEmpty()) return {};
    // The first 19 characters hold the date and the time to the second; a fraction or zone mark
    // behind them is cut off.
    QDateTime at = QDateTime::fromString(starts_at.left(19), Qt::ISODate);
    if (!at.isValid()) return {};
    // The parsed text has no zone and would count as local time. This keeps the clock reading but
    // declares it UTC, which has to happen before the conversion for display.
    at.setTimeZone(QTimeZone::utc());
    if (at.toSecsSinceEpoch() <= 0) return {};
    const QDateTime local = platform::shown_time(at);
    return QStringLiteral(" · %1/%2 %3:%4")
        .arg(local.date().day(), 2, 10, QLatin1Char('0'))
        .arg(local.date().month(), 2, 10, QLatin1Char('0'))
        .arg(local.time().hour(), 2, 10, QLatin1Char('0'))
        .arg(local.time().minute(), 2, 10, QLatin1Char('0'));
}

// The tabs, code row and labels are made once and kept; later redraws change their texts and
// visibility. `tournaments` may be null: the panel is then built without connections, and the
// other methods test for it.
void TournamentsUi::setup(CrownsDoors* doors, player::Tournaments* tournaments)
{
    _tournaments = tournaments;
    CrownsUi::setup(doors);
    auto* head = new QWidget;
    head->setObjectName(QStringLiteral("TournHead"));
    auto* col = new QVBoxLayout(head);
    col->setContentsMargins(4, 0, 12, 0);
    col->setSpacing(8);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(8);
    for (const Tab& tab : TABS) {
        QPushButton* b = button(QString::fromUtf8(tab.label), narrow() ? 14 : 17, false);
        const QString id = QString::fromLatin1(tab.id);
        b->setObjectName(QStringLiteral("TournTab_") + id);
        b->setMinimumHeight(ts(38));
        // `id` is captured by value, since the loop's own variable is gone by the time a tab is
        // clicked.
        connect(b, &QPushButton::clicked, this, [this, id] { set_game(id); });
        tabs->addWidget(b, 1);
        _tabs << b;
    }
    col->addLayout(tabs);
    _code_row = new QWidget;
    _code_row->setObjectName(QStringLiteral("EventCodeRow"));
    auto* row = new QHBoxLayout(_code_row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    _code = new QLineEdit;
    _code->setObjectName(QStringLiteral("EventCode"));
    _code->setPlaceholderText(QStringLiteral("Código do torneio"));
    _code->setMaxLength(20);
    _code->setFont(platform::Fonts::display_font(ts(16), QFont::DemiBold));
    _code->setMinimumHeight(ts(40));
    _code->setStyleSheet(QStringLiteral("QLineEdit{background:#0b101a;color:#efe3c4;border:2px solid #9a6b3a;"
                                        "border-radius:8px;padding:2px 10px;}"));
    connect(_code, &QLineEdit::returnPressed, this, &TournamentsUi::_join);
    row->addWidget(_code, 1);
    _join_button = button(QStringLiteral("ENTRAR"), 15, true);
    _join_button->setObjectName(QStringLiteral("EventJoin"));
    _join_button->setMinimumHeight(ts(40));
    connect(_join_button, &QPushButton::clicked, this, &TournamentsUi::_join);
    row->addWidget(_join_button);
    col->addWidget(_code_row);
    const auto line = [&](const char* name, int fs, QRgb colour) {
        QLabel* l = _text(col, QString(), fs, colour, true);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    _status = line("EventStatus", 14, GOLD);
    _info = line("TournInfo", 14, CREAM);
    _prizes = line("TournPrizes", 14, GOLD);
    // The head goes in front of what the base class put into the body, while the rule and the
    // player's own line are appended below it.
    body_layout()->insertWidget(0, head);
    auto* rule = new QFrame;
    rule->setFixedHeight(2);
    rule->setStyleSheet(QStringLiteral("background:rgba(244,206,127,160);border:none;"));
    body_layout()->addWidget(rule);
    _me = label(QString(), 15, QColor(GOLD), true);
    // The format is fixed before any text arrives, so the line is never read as markup.
    _me->setTextFormat(Qt::PlainText);
    _me->setObjectName(QStringLiteral("TournMe"));
    _me->setWordWrap(true);
    _me->setAlignment(Qt::AlignCenter);
    body_layout()->addWidget(_me);
    if (!tournaments) return;
    connect(tournaments, &player::Tournaments::events_changed, this, [this](bool joined) {
        // An update without `joined` leaves the status alone, so an earlier message, such as a
        // refusal, survives a plain refresh.
        if (joined) {
            _code->clear();
            _status->setText(QStringLiteral("Inscrição feita! Boa sorte no torneio."));
        }
        if (is_open()) rebuild();
    });
    connect(tournaments, &player::Tournaments::join_refused, this, [this](const QString& message) {
        // The server's own reason is shown when there is one; the stock sentence stands in for an
        // empty message.
        _status->setText(message.isEmpty() ? QStringLiteral("Não foi possível entrar.") : message);
    });
    // The game in the signal is ignored: the redraw reads the data of the tab in view, so an
    // answer for another tab does no harm.
    connect(tournaments, &player::Tournaments::weekly_changed, this, [this](const QString&) {
        if (is_open()) rebuild();
    });
}

QString TournamentsUi::status() const
{
    // Before setup() there is no label yet, and the status reads as empty.
    return _status ? _status->text() : QString();
}

// Draws before it asks, so data from an earlier visit shows at once and the answer replaces it.
void TournamentsUi::show_tournament(const QString& game)
{
    _game = game;
    open();
    rebuild();
    _request();
}

void TournamentsUi::set_game(const QString& game)
{
    _game = game;
    rebuild();
    _request();
}

void TournamentsUi::_request()
{
    // Without an account object nothing is asked, and the panel keeps showing what it has.
    if (!_tournaments || !_tournaments->account()) return;
    if (_game == QLatin1String("chess")) _tournaments->request_events();
    else _tournaments->request_weekly(_game);
}

// The code is trimmed and put in capitals, so " ab12 " is sent as "AB12". Fewer than four
// characters are turned down here without a request.
void TournamentsUi::_join()
{
    const QString code = _code->text().trimmed().toUpper();
    if (code.size() < 4) {
        _status->setText(QStringLiteral("Digite o código que o organizador passou."));
        return;
    }
    // This text stays until one of the two answers replaces it: events_changed with `joined` set,
    // or join_refused.
    _status->setText(QStringLiteral("Procurando o torneio…"));
    if (_tournaments) _tournaments->join(code);
}

void TournamentsUi::_fill(QVBoxLayout* content, const CrownsView&, bool)
{
    for (QPushButton* tab : _tabs)
        style_button(tab, tab->objectName() == QStringLiteral("TournTab_") + _game);
    const bool chess = _game == QLatin1String("chess");
    // Visibility is set anew on each fill and has to come before _chess(), which may hide the code
    // row again for a player who cannot join.
    _code_row->setVisible(chess);
    _status->setVisible(chess);
    _prizes->setVisible(!chess);
    if (chess) _chess(content);
    else _weekly(content);
}

// Goes through the cases in order: no profile, nothing received yet, not available, no events,
// then one card per event. The early returns leave `content` empty and explain themselves in
// `_info`.
void TournamentsUi::_chess(QVBoxLayout* content)
{
    // The line belongs to the weekly ranking and would otherwise keep its text after a change of
    // tab.
    _me->clear();
    account::AccountService* acc = _doors ? _doors->account() : nullptr;
    if (!acc || !acc->has_profile()) {
        _info->setText(QStringLiteral("Entre na sua conta para participar de torneios de xadrez."));
        _code_row->hide();
        return;
    }
    const QJsonObject raw = _tournaments ? _tournaments->events() : QJsonObject{};
    // An empty object means that no answer has come yet. It has to be tested before "available",
    // which would read as false and wrongly announce a missing service.
    if (raw.isEmpty()) {
        _info->setText(QStringLiteral("Carregando seus torneios…"));
        return;
    }
    if (!raw.value(QLatin1String("available")).toBool()) {
        _info->setText(QStringLiteral(
            "Os torneios de xadrez ainda não estão ligados neste servidor. Volte em breve!"));
        _code_row->hide();
        return;
    }
    _info->setText(QStringLiteral(
        "Tem um código de torneio? Digite acima para se inscrever. Só entra quem tem o código."));
    const QJsonArray events = raw.value(QLatin1String("events")).toArray();
    if (events.isEmpty()) {
        _text(content, QStringLiteral("Você ainda não está em nenhum torneio."), 15, DIM, true);
        return;
    }
    for (const QJsonValue& e : events)
        if (e.isObject()) _card(content, e.toObject());
}

void TournamentsUi::_card(QVBoxLayout* content, const QJsonObject& e)
{
    QVBoxLayout* box = _panel(content, false, QStringLiteral("EventCard"));
    _text(box, e.value(QLatin1String("name")).toString().toUpper(), 17, GOLD);
    _text(box,
          QStringLiteral("%1 · %2 · %3/%4 inscritos%5")
              .arg(e.value(QLatin1String("status_text")).toString(),
                   e.value(QLatin1String("mode_name")).toString())
              .arg(e.value(QLatin1String("players")).toInt())
              .arg(e.value(QLatin1String("max_players")).toInt())
              .arg(start_text(e.value(QLatin1String("starts_at")).toString())),
          14, CREAM, true);
    const QString notes = e.value(QLatin1String("notes")).toString();
    if (!notes.isEmpty()) _text(box, notes, 12, DIM, true);
    const QString champion = e.value(QLatin1String("champion")).toString();
    if (!champion.isEmpty()) _text(box, QStringLiteral("CAMPEÃO: ") + champion, 15, GOLD);
    const QJsonArray bracket = e.value(QLatin1String("bracket")).toArray();
    // `bracket` is a list of levels, each a list of matches. Until it has a level, the card lists
    // the entrants instead.
    if (!bracket.isEmpty()) {
        _text(box, QStringLiteral("CHAVES"), 15, GOLD);
        // Built with the length of the bracket, so names[i] exists for each level below.
        const QStringList names = level_names(int(bracket.size()));
        for (int i = 0; i < bracket.size(); ++i) {
            QLabel* level = _text(box, names[i], 14, DIM, true);
            level->setObjectName(QStringLiteral("EventLevel"));
            // A side with no name means two things: in the first level the opponent goes straight
            // through, in later ones the place waits for a winner.
            const QString open = i == 0 ? QStringLiteral("(passa direto)") : QStringLiteral("—");
            for (const QJsonValue& mv : bracket[i].toArray()) {
                const QJsonObject m = mv.toObject();
                const QJsonValue winner = m.value(QLatin1String("winner"));
                // The winner is matched by nickname and ticked. A first match with "nick1" as `a`,
                // no `b` and "nick1" as winner reads "✔ nick1  x  (passa direto)".
                const auto side = [&](const char* key) {
                    const QJsonValue v = m.value(QLatin1String(key));
                    if (!v.isString()) return open;
                    const QString nick = v.toString();
                    return winner.isString() && winner.toString() == nick ? QStringLiteral("✔ ") + nick : nick;
                };
                QLabel* match = _text(box, side("a") + QStringLiteral("  x  ") + side("b"), 14,
                                      m.value(QLatin1String("mine")).toBool() ? GOLD : CREAM, true);
                match->setObjectName(QStringLiteral("EventMatch"));
            }
        }
        _text(box,
              QStringLiteral("Combine a sua partida com o adversário (convite de amigo, no ritmo do torneio). "
                             "O organizador registra o resultado."),
              12, DIM, true);
    } else {
        QStringList entrants;
        for (const QJsonValue& v : e.value(QLatin1String("entrants")).toArray()) entrants << v.toString();
        if (!entrants.isEmpty()) _text(box, QStringLiteral("Inscritos: ") + entrants.join(QStringLiteral(", ")), 13, CREAM, true);
        _text(box, QStringLiteral("As chaves aparecem aqui quando o organizador montar."), 12, DIM, true);
    }
}

// Draws the weekly ranking: prizes on top, one row per ranked player, and the player's own
// standing in `_me`. The early returns clear `_me`, so no standing from the other weekly tab stays
// behind.
void TournamentsUi::_weekly(QVBoxLayout* content)
{
    const QJsonObject raw = _tournaments ? _tournaments->weekly(_game) : QJsonObject{};
    QJsonObject typed = raw;
    // read_state() gets a copy marked with the STATE type, and the held object stays as it was. If
    // it cannot be read, a default State stands in.
    typed.insert(QLatin1String("type"), QString(protocol::tourn::STATE));
    const auto read = protocol::tourn::read_state(typed);
    const protocol::tourn::State s = read ? *read : protocol::tourn::State{};
    QList<int> p = s.rules.prizes;
    while (p.size() < 4) p << 0;
    QString prizes = QStringLiteral("PRÊMIOS: 1º %1 · 2º %2 · 3º %3 · 4º ao 10º %4 COROAS")
                         .arg(p[0]).arg(p[1]).arg(p[2]).arg(p[3]);
    // Added when the prizes are reduced: 4 players, 40 percent and a `full_at` of 10 give "Com 4
    // participante(s) o prêmio está em 40% (integral a partir de 10)". Before an answer there is
    // no real percentage to show.
    if (!raw.isEmpty() && s.prize_pct < 100)
        prizes += QStringLiteral("\nCom %1 participante(s) o prêmio está em %2% (integral a partir de %3)")
                      .arg(s.players).arg(s.prize_pct).arg(s.rules.full_at);
    _prizes->setText(prizes);
    if (raw.isEmpty()) {
        _info->setText(QStringLiteral("Carregando o placar…"));
        _me->clear();
        return;
    }
    if (!s.available) {
        _info->setText(QStringLiteral("O Torneio da Semana ainda não está ligado neste servidor. Volte em breve!"));
        _me->clear();
        return;
    }
    _info->setText(QStringLiteral("Entrada grátis · termina em %1 · vitória %2 pontos, partida até o fim %3 "
                                  "(mesa online com amigos; até %4 partidas por dia contam)")
                       .arg(time_left(s.ends_in_s))
                       .arg(s.rules.win)
                       .arg(s.rules.play)
                       .arg(s.rules.daily_games));
    // With no rows the loop below adds nothing, but the player's own line is still written at the
    // end.
    if (s.top.isEmpty())
        _text(content,
              QStringLiteral("Ninguém pontuou ainda nesta semana. Jogue uma mesa online com amigos e seja o primeiro!"),
              15, DIM, true);
    account::AccountService* acc = _doors ? _doors->account() : nullptr;
    const QString own = acc ? acc->user_id() : QString();
    for (const protocol::tourn::TopRow& r : s.top) {
        auto* frame = new QFrame;
        frame->setObjectName(QStringLiteral("TournRow_%1").arg(r.pos));
        // The test for an empty id matters: without an account `own` is empty, and a row lacking
        // an id would otherwise be marked as the player's.
        const bool mine = !own.isEmpty() && r.user_id == own;
        // The rule names the frame so that it does not reach the labels inside, which are QFrames
        // too. The sheet belongs to this frame, so two rows sharing a position still keep their
        // own colours.
        frame->setStyleSheet(QStringLiteral("QFrame#%1{background:%2;border:%3px solid %4;border-radius:8px;}")
                                 .arg(frame->objectName(), mine ? QStringLiteral("#2a3858") : QStringLiteral("#131a2b"))
                                 .arg(mine ? 3 : 1)
                                 .arg(mine ? QColor(GOLD).name() : QStringLiteral("#5a3e22")));
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(10, 6, 10, 6);
        row->setSpacing(10);
        const QRgb place = r.pos == 1 ? GOLD : r.pos == 2 ? SILVER : r.pos == 3 ? BRONZE_TEXT : CREAM;
        QLabel* pos = label(QStringLiteral("%1º").arg(r.pos), 15, QColor(place));
        pos->setMinimumWidth(ts(40));
        row->addWidget(pos);
        QLabel* nick = label(QString(), 15, QColor(CREAM), true);
        nick->setTextFormat(Qt::PlainText);
        nick->setText(r.nickname);
        // The nickname takes the width the other cells leave; a long one is cut instead of pushing
        // the points out of the row.
        nick->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(nick, 1);
        row->addWidget(label(QStringLiteral("%1 pts").arg(r.points), 15, QColor(CREAM), true));
        // A narrow window drops the prize to leave room for the nickname. The crown needs its
        // picture, but the number is shown without it.
        if (r.prize > 0 && !narrow()) {
            if (!_crown.isNull()) {
                auto* crown = new QLabel;
                const int side = ts(20);
                crown->setFixedSize(side, side);
                crown->setPixmap(QPixmap::fromImage(
                    _crown.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
                row->addWidget(crown);
            }
            row->addWidget(label(QString::number(r.prize), 15, QColor(GOLD)));
        }
        content->addWidget(frame);
    }
    // Three cases: no `me` in the state asks the player to sign in, a `me` without a position has
    // no points yet, and the last branch alone may read `*s.me->pos`.
    if (!s.me) {
        _me->setText(QStringLiteral("Entre na sua conta para participar."));
    } else if (!s.me->pos) {
        _me->setText(QStringLiteral("VOCÊ: ainda sem pontos nesta semana."));
    } else {
        // With no prize this piece is empty, and the sentence simply ends after the games.
        const QString prize = s.me->prize > 0 ? QStringLiteral("  ·  prêmio agora: %1 COROAS").arg(s.me->prize)
                                              : QString();
        _me->setText(QStringLiteral("VOCÊ: %1º lugar · %2 pontos (%3 vitórias em %4 partidas)%5")
                         .arg(*s.me->pos)
                         .arg(s.me->points)
                         .arg(s.me->wins)
                         .arg(s.me->games)
                         .arg(prize));
    }
}

}  // namespace premium
