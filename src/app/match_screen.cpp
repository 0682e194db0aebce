/*
 * Shows a game on a board with a panel beside it, and turns the panel's buttons into calls on the
 * controller. Starting a game goes through _begin, which sets the mode and clears old texts, and
 * then hands the board's model to the controller. From there refresh pulls the title, clocks,
 * moves and button states from the controller and the model, on each clock tick and after each
 * action. Signals about a result or the ladder only store a text and call refresh to show it.
 * Leaving goes through request_leave, which may ask first, then stops the controller and emits
 * left.
 */
#include "app/match_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "chess/notation.h"
#include "bot/bot_ladder.h"
#include "bot/bot_progress.h"
#include "bot/controller.h"
#include "search/search.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "world/world.h"

namespace app {

namespace {

constexpr int PANEL_WIDTH = 320;

QString utf8(const char* s)
{
    return QString::fromUtf8(s);
}

QString colour_name(char color)
{
    return color == chess::BLACK ? QStringLiteral("PRETAS") : QStringLiteral("BRANCAS");
}

const char* PANEL_STYLE = R"(
QWidget#MatchPanel { background: rgba(10, 8, 5, 215); border: 2px solid #a9843f;
                     border-radius: 14px; }
QLabel { color: #f6ead0; }
QLabel[running="true"] { color: #1b1206; background: #f3d98b; border-radius: 6px; }
QLabel[running="false"] { color: #f6ead0; background: #2a2219; border-radius: 6px; }
QPlainTextEdit { color: #f6ead0; background: #1c1610; border: 1px solid #4d463b; }
QPushButton { color: #f6ead0; background: #3b2a17; border: 2px solid #a9843f;
              border-radius: 8px; padding: 6px 10px; }
QPushButton:hover { background: #533a1f; border-color: #f3d98b; }
QPushButton:disabled { color: #8d8577; background: #24211d; border-color: #4d463b; }
)";

}  // namespace

MatchScreen::MatchScreen(bot::Controller& controller, QWidget* parent)
    : QWidget(parent), _controller(controller)
{
    setObjectName(NODE_NAME.toString());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 12, 0);
    row->setSpacing(8);

    _board = new world::World(this);
    row->addWidget(_board, 1);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("MatchPanel"));
    // Lets this plain widget paint the background and border that the sheet gives to MatchPanel.
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QString::fromUtf8(PANEL_STYLE));
    panel->setFixedWidth(PANEL_WIDTH);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);

    auto label = [panel](const QString& name, int px, bool title) {
        auto* l = new QLabel(panel);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setFont(title ? platform::Fonts::title_font(px) : platform::Fonts::body_font(px));
        return l;
    };
    _title = label(QStringLiteral("MatchTitle"), 20, true);
    _title->setStyleSheet(QStringLiteral("color: #f3d98b;"));
    column->addWidget(_title);
    _clock_top = label(QStringLiteral("ClockTop"), 22, false);
    _clock_bottom = label(QStringLiteral("ClockBottom"), 22, false);
    for (QLabel* c : {_clock_top, _clock_bottom}) {
        c->setFont(platform::Fonts::condensed_font(24));
        c->setAlignment(Qt::AlignCenter);
        c->setMargin(6);
    }
    column->addWidget(_clock_top);
    auto* log_title = label(QStringLiteral("MoveLogTitle"), 14, false);
    log_title->setText(QStringLiteral("LANCES"));
    column->addWidget(log_title);
    _log = new QPlainTextEdit(panel);
    _log->setObjectName(QStringLiteral("MoveLog"));
    _log->setReadOnly(true);
    _log->setFont(platform::Fonts::body_font(15));
    // Without a focus policy the log does not take the keyboard when clicked; the panel's buttons
    // are set up the same way.
    _log->setFocusPolicy(Qt::NoFocus);
    column->addWidget(_log, 1);
    column->addWidget(_clock_bottom);
    _result_label = label(QStringLiteral("MatchResult"), 22, true);
    _result_label->setAlignment(Qt::AlignCenter);
    _result_label->setStyleSheet(QStringLiteral("color: #f3d98b;"));
    column->addWidget(_result_label);
    _ladder_label = label(QStringLiteral("LadderNews"), 14, false);
    column->addWidget(_ladder_label);

    auto button = [panel](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, panel);
        b->setObjectName(name);
        b->setFont(platform::Fonts::condensed_font(18));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    _resign = button(QStringLiteral("MatchResign"), QStringLiteral("DESISTIR"));
    _restart = button(QStringLiteral("MatchRestart"), QStringLiteral("NOVA PARTIDA"));
    _back = button(QStringLiteral("MatchBack"), QStringLiteral("VOLTAR AO MENU"));
    column->addWidget(_resign);
    column->addWidget(_restart);
    column->addWidget(_back);
    connect(_resign, &QPushButton::clicked, this, [this] {
        _controller.resign();
        // Shows the outcome at once instead of waiting for the next tick.
        refresh();
    });
    connect(_restart, &QPushButton::clicked, this, [this] {
        _controller.restart();
        refresh();
    });
    connect(_back, &QPushButton::clicked, this, &MatchScreen::request_leave);
    row->addWidget(panel, 0, Qt::AlignVCenter);
    panel->setMinimumHeight(560);

    connect(&_controller, &bot::Controller::finished, this, &MatchScreen::_on_finished);
}

MatchScreen::~MatchScreen()
{
    // The controller outlives this screen; it must not keep a board that is going away.
    _controller.stop();
}

// Meant to be called once per screen: a second call would connect refresh again and run it twice
// on each tick.
void MatchScreen::setup(platform::FrameClock& clock)
{
    _board->setup(clock);
    connect(&clock, &platform::FrameClock::ticked, this, &MatchScreen::refresh);
}

void MatchScreen::set_progress(bot::BotProgress* progress)
{
    // Both connections below use this screen as their context, so this one call removes the
    // lambdas as well.
    if (_progress) disconnect(_progress, nullptr, this, nullptr);
    _progress = progress;
    if (!progress) return;
    connect(progress, &bot::BotProgress::victory_confirmed, this,
            [this](const QString& id, bool fresh, const QJsonObject&) { _on_victory(id, fresh); });
    connect(progress, &bot::BotProgress::notice, this, [this](const QString& text) {
        // A notice replaces the whole ladder text, including any victory line already there.
        _ladder = text;
        refresh();
    });
}

// ---------------------------------------------------------------- games

void MatchScreen::start_bot(const QString& level, const QString& side)
{
    _begin(MODE_BOT.toString());
    _controller.start(_board->model(), level, side);
    refresh();
}

void MatchScreen::start_local()
{
    _begin(MODE_LOCAL.toString());
    _controller.start_local(_board->model());
    refresh();
}

void MatchScreen::_begin(const QString& mode)
{
    // The mode first: the controller's fair-play guard reads it as soon as it starts.
    _mode = mode;
    _result.clear();
    // Without this the ladder news of the previous game would still stand in the panel when the
    // new one begins.
    _ladder.clear();
}

void MatchScreen::request_leave()
{
    // The question is put only while a game is undecided and a callback for it is set; in all
    // other cases the screen is left directly.
    if (_controller.in_match() && !_board->model().game_over && _ask_leave) {
        // The bot waits, and its clock with it, while the person decides.
        _controller.set_paused(true);
        const bool leave = _ask_leave();
        _controller.set_paused(false);
        // On a refusal the pause has already been lifted and nothing else was touched, so the game
        // simply goes on.
        if (!leave) return;
    }
    // The controller is stopped and the mode is back at home before left goes out, so whoever
    // handles the signal finds the match already ended.
    _controller.stop();
    _mode = MODE_HOME.toString();
    emit left();
}

void MatchScreen::_on_finished(const QString& result, const QString&)
{
    // The two kinds of game report differently: a local one names the winning colour, "w" or "b",
    // while a game against the bot gives "win" or "loss" from the person's side. Any other value
    // counts as a draw in both.
    if (_controller.local_mode) {
        if (result == QLatin1String("w"))
            _result = QStringLiteral("BRANCAS VENCEM");
        else if (result == QLatin1String("b"))
            _result = QStringLiteral("PRETAS VENCEM");
        else
            _result = QStringLiteral("EMPATE");
    } else if (result == QLatin1String("win")) {
        _result = utf8("VITÓRIA");
    } else if (result == QLatin1String("loss")) {
        _result = QStringLiteral("DERROTA");
    } else {
        _result = QStringLiteral("EMPATE");
    }
    refresh();
}

void MatchScreen::_on_victory(const QString& bot_id, bool fresh)
{
    // A confirmation can concern a game that is no longer on show. News about another bot, or news
    // that comes after leaving, is dropped.
    if (_mode != MODE_BOT || bot_id != _controller.bot_id()) return;
    if (!fresh) {
        _ladder = utf8("Vitória registrada. Este bot já tinha sido vencido.");
    } else {
        _ladder = utf8("Vitória registrada no Desafio das Ligas!");
        const QStringList ids = bot::BotLadder::ids();
        const int next = bot::BotLadder::index_of(bot_id) + 1;
        // The last bot has no successor: in a ladder of eleven its index 10 gives 11, which is out
        // of range. An index of -1 would give 0 and is ruled out as well, so the news then stays
        // at one line.
        if (next > 0 && next < ids.size()) {
            const std::optional<bot::LadderBot> entry = bot::BotLadder::entry(ids.at(next));
            const QString name =
                entry && !entry->name.isEmpty() ? entry->name : QStringLiteral("BOT");
            _ladder += u'\n' + name + utf8(" está liberado.");
        }
    }
    refresh();
}

// ---------------------------------------------------------------- the panel

QString MatchScreen::title_text() const
{
    if (_mode == MODE_LOCAL) return QStringLiteral("PARTIDA LOCAL");
    // Outside a game the title is empty.
    if (_mode != MODE_BOT) return {};
    const QString id = _controller.bot_id();
    // A bot id is there only for a ladder bot, which is titled by its entry. Without one the game
    // is at a free difficulty and takes the search's label for it.
    if (!id.isEmpty()) {
        const std::optional<bot::LadderBot> entry = bot::BotLadder::entry(id);
        const QString name = entry && !entry->name.isEmpty() ? entry->name : QStringLiteral("BOT");
        return entry && !entry->title.isEmpty() ? name + u'\n' + entry->title : name;
    }
    return QStringLiteral("BOT ") + QString::fromStdString(search::Search::difficulty_label(
                                        _controller.difficulty().toStdString()));
}

QString MatchScreen::format_clock(qint64 ms)
{
    // Rounds up to whole seconds and counts a negative time as zero: 1 ms shows 0:01 and 59001 ms
    // shows 1:00.
    const qint64 seconds = (std::max<qint64>(0, ms) + 999) / 1000;  // 0:00 only at zero
    // Seconds are padded to two digits, so 65000 ms reads 1:05. Minutes are not split into hours,
    // so one hour reads 60:00.
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString MatchScreen::clock_text(char color) const
{
    return colour_name(color) + QStringLiteral("  ") +
           format_clock(_controller.clock().remaining_ms(color));
}

QStringList MatchScreen::_moves_san() const
{
    if (!_controller.local_mode) return _controller.san_log();
    // A local game keeps no SAN list of its own; its moves are replayed for the log.
    QStringList out;
    chess::Rules position;
    position.reset();
    for (const QString& uci : _controller.uci_log()) {
        bool played = false;
        for (const chess::Move& m : position.legal_moves()) {
            // The stored text is matched against the text of each legal move, so the move played
            // is one the rules produced themselves.
            if (QString::fromStdString(chess::Notation::uci_of(position, m)) != uci) continue;
            // The SAN has to be taken before play, since it is worked out from the position in
            // which the move is made.
            out.append(QString::fromStdString(chess::Notation::san(position, m)));
            played = position.play(m);
            // After play the move list belongs to the former position, so the search ends here.
            break;
        }
        // A move that matches nothing or is refused ends the log, because the later ones can only
        // be read from the position it would have led to.
        if (!played) break;
    }
    return out;
}

QString MatchScreen::move_log_text() const
{
    const QStringList moves = _moves_san();
    QStringList lines;
    for (qsizetype i = 0; i < moves.size(); i += 2) {
        QString line = QStringLiteral("%1. %2").arg(i / 2 + 1).arg(moves.at(i));
        if (i + 1 < moves.size()) line += u' ' + moves.at(i + 1);
        lines.append(line);
    }
    return lines.join(u'\n');
}

// refresh calls this on each tick, so a label is touched only when its text has really changed.
void MatchScreen::_set(QLabel* label, const QString& text)
{
    if (label->text() != text) label->setText(text);
}

void MatchScreen::refresh()
{
    _set(_title, title_text());
    const bool bot_game = _mode == MODE_BOT;
    const char person = _controller.human_color;
    const char other = chess::Rules::other(person);
    const bool playing = _controller.status == bot::Controller::STATUS_PLAYING;
    // The opponent's clock is on top and the person's below. The pairing is made anew on each
    // pass, so the two swap when the person's colour changes.
    const std::pair<QLabel*, char> clocks[] = {{_clock_top, other}, {_clock_bottom, person}};
    for (const auto& [label, color] : clocks) {
        label->setVisible(bot_game);
        if (!bot_game) continue;
        _set(label, clock_text(color));
        const bool running = playing && _controller.clock().active() == color;
        // An unset property also reads as false. Without the validity test, a clock that starts
        // out idle would never get the value written, and the sheet's running="false" rule would
        // not match it.
        if (label->property("running").toBool() != running ||
            !label->property("running").isValid()) {
            label->setProperty("running", running);
            // The sheet's selectors on the property are evaluated again only when the label is
            // polished anew.
            label->style()->unpolish(label);
            label->style()->polish(label);
        }
    }
    const QString log = move_log_text();
    // Setting the text resets the cursor and the scroll position, so it is done only when the
    // moves differ. The view then jumps to the latest move.
    if (_log->toPlainText() != log) {
        _log->setPlainText(log);
        _log->moveCursor(QTextCursor::End);
    }
    // The stored result shows only while the model says the game is over, so it disappears by
    // itself once a new game is on the board.
    _set(_result_label, _board->model().game_over ? _result : QString());
    _set(_ladder_label, _ladder);
    _resign->setVisible(bot_game);
    _resign->setEnabled(_controller.in_match() && !_board->model().game_over);
    _restart->setEnabled(_controller.active);
}

}  // namespace app
