/*
 * Builds and drives the widgets beside the board in an online match: names, clocks, buttons, a
 * notice line and the promotion modal. setup binds one controller, whose signals write the notice
 * and call _refresh, which derives names and button visibility from the controller's state.
 * set_clock connects the frame clock to advance, which updates the two clocks on each tick. A
 * finished match puts its result in the notice and, for a stored promotion, opens the modal after
 * a pause.
 */
#include "ranked/match_hud.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "ranked/clock_view.h"
#include "ranked/draw_rematch_ui.h"
#include "ranked/end_pause.h"
#include "ranked/promotion_modal.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"

namespace ranked {

namespace {

const char* STYLE =
    "QLabel { color: #f1e6c8; } QPushButton { color: #f4ce7f; background: #1b2438;"
    " border: 1px solid #f4ce7f; border-radius: 8px; padding: 6px 14px; }"
    " QPushButton:hover { background: #26324c; }";

QLabel* plain_label(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);  // nicknames and server texts
    l->setWordWrap(true);
    return l;
}

}  // namespace

MatchHud::MatchHud(RankedUi* ui, QWidget* parent) : QWidget(parent), _ui(ui)
{
    setObjectName(QStringLiteral("MatchHud"));
    setStyleSheet(QLatin1String(STYLE));
    _top_name = plain_label(this, "TopName");
    _bottom_name = plain_label(this, "BottomName");
    _top_clock = new ClockView(this);
    _bottom_clock = new ClockView(this);
    for (QLabel* l : {_top_name, _bottom_name}) l->setFont(platform::Fonts::title_font(20));
    for (ClockView* c : {_top_clock, _bottom_clock}) c->set_font_size(28);
    _resign = new QPushButton(QStringLiteral("DESISTIR"), this);
    _resign->setObjectName(QStringLiteral("ResignButton"));
    _rematch = new QPushButton(QStringLiteral("REVANCHE"), this);
    _rematch->setObjectName(QStringLiteral("RematchButton"));
    _back = new QPushButton(QStringLiteral("VOLTAR"), this);
    _back->setObjectName(QStringLiteral("MatchBack"));
    for (QPushButton* b : {_resign, _rematch, _back}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(platform::Fonts::title_font(16));
    }
    _notice = plain_label(this, "MatchNotice");
    _notice->setFont(platform::Fonts::body_font(17, QFont::Bold));
    _confirm = new QTimer(this);
    _confirm->setSingleShot(true);
    // When the confirmation time runs out only the label has to go back: the stopped timer itself
    // makes the next click a first click.
    connect(_confirm, &QTimer::timeout, this, [this] { _resign->setText(QStringLiteral("DESISTIR")); });
    // This timer gets its slot in _on_finished, because the slot carries the result it has to
    // show.
    _pause = new QTimer(this);
    _pause->setSingleShot(true);
    connect(_resign, &QPushButton::clicked, this, &MatchHud::confirm_resign);
    connect(_back, &QPushButton::clicked, this, &MatchHud::back_requested);
    // One button offers and withdraws. A click cancels while this player's own request stands;
    // otherwise it sends a request, also when the label offers to accept the other side's.
    connect(_rematch, &QPushButton::clicked, this, [this] {
        if (!_controller) return;
        if (_controller->rematch.mine) _controller->cancel_rematch();
        else _controller->request_rematch();
    });
    // The draw layer and the modal are children of the HUD's parent, so hiding the HUD does not
    // hide them and their geometry is in the parent's coordinates.
    _draw = new DrawRematchUi(parent);
    _promotion = new PromotionModal(parent);
    connect(_promotion, &PromotionModal::play_again, this, [this] {
        _promotion->close_modal();
        if (_controller) _controller->queue(_controller->mode);
    });
    connect(_promotion, &PromotionModal::back_to_ranked, this, [this] {
        _promotion->close_modal();
        emit back_requested();
    });
    connect(_promotion, &PromotionModal::analyze, this, [this] {
        _promotion->close_modal();
        emit analyze_requested();
    });
    _ui->resign_button = _resign;
}

void MatchHud::set_clock(platform::FrameClock* clock)
{
    if (!clock) return;
    // Binding the same clock twice must not run advance twice per tick. The unique flag works
    // because the slot is a member function; it has no effect on lambdas.
    connect(clock, &platform::FrameClock::ticked, this, &MatchHud::advance, Qt::UniqueConnection);
    _promotion->bind_clock(clock);
}

void MatchHud::setup(RankedController* controller)
{
    // Cut the old controller's signals first, or two controllers would drive the same labels.
    // Passing null leaves the HUD unbound with its last texts still in place, since _refresh is
    // not reached.
    if (_controller) disconnect(_controller, nullptr, this, nullptr);
    _controller = controller;
    _draw->setup(_ui, controller, nullptr);
    if (!controller) return;
    connect(controller, &RankedController::problem, this, [this](const QString& text) {
        if (!text.isEmpty()) _notice->setText(text);
    });
    // A new match ends whatever is left of the last one: the result notice, a pause still counting
    // down to the modal, and the modal itself.
    connect(controller, &RankedController::found, this, [this] {
        _notice->clear();
        _pause->stop();
        _promotion->close_modal();
        _refresh();
    });
    // Only a notice that starts with the reconnecting text is cleared when play goes on; other
    // notices stay.
    connect(controller, &RankedController::state_changed, this, [this] {
        if (_controller && _controller->status == QLatin1String("playing") &&
            _notice->text().startsWith(QStringLiteral("RECONECTANDO")))
            _notice->clear();
        _refresh();
    });
    connect(controller, &RankedController::finished, this, &MatchHud::_on_finished);
    connect(controller, &RankedController::rematch_changed, this, [this] {
        if (!_controller) return;
        const Rematch& r = _controller->rematch;
        // The player's own request takes precedence in the label when both flags are set.
        _rematch->setText(r.mine ? QStringLiteral("CANCELAR REVANCHE")
                          : r.theirs ? QStringLiteral("ACEITAR REVANCHE")
                                     : QStringLiteral("REVANCHE"));
        _rematch->setEnabled(!r.closed);
        if (!r.message.isEmpty()) _notice->setText(r.message);
        _refresh();
    });
    _refresh();
}

// Builds the notice line by line. A ranked win with reason_text "tempo", pl_change 18 and pl_after
// 64 gives "VITÓRIA — tempo", then "+18 PL · 64 / 100 PL". An outcome other than the three known
// ones gets the neutral headline.
QString MatchHud::_result_text(const QJsonObject& r)
{
    const QString outcome = r.value(QStringLiteral("outcome")).toString();
    QString head = outcome == QLatin1String("win")    ? QStringLiteral("VITÓRIA")
                   : outcome == QLatin1String("loss") ? QStringLiteral("DERROTA")
                   : outcome == QLatin1String("draw") ? QStringLiteral("EMPATE")
                                                      : QStringLiteral("FIM DE JOGO");
    const QString reason = r.value(QStringLiteral("reason_text")).toString();
    if (!reason.isEmpty()) head += QStringLiteral(" — ") + reason;
    // Without pl_change there is no points line, even in a ranked mode. An absent saved flag
    // counts as saved.
    if (r.value(QStringLiteral("mode")).toString().startsWith(QLatin1String("ranked_")) &&
        r.contains(QStringLiteral("pl_change"))) {
        // A result the server could not store gains nothing on screen either.
        if (!r.value(QStringLiteral("saved")).toBool(true)) {
            head += QStringLiteral("\nResultado não salvo: seus PL não mudaram.");
        } else {
            const int change = r.value(QStringLiteral("pl_change")).toInt();
            // Only a gain needs a sign added: 12 shows as +12, -9 brings its own minus and 0 stays
            // bare.
            head += QStringLiteral("\n%1%2 PL · %3 / 100 PL")
                        .arg(change > 0 ? QStringLiteral("+") : QString())
                        .arg(change)
                        .arg(r.value(QStringLiteral("pl_after")).toInt());
        }
    }
    const QString early = r.value(QStringLiteral("early_text")).toString();
    if (r.value(QStringLiteral("early")).toBool() && !early.isEmpty()) head += QLatin1Char('\n') + early;
    return head;
}

void MatchHud::_on_finished(const QJsonObject& result)
{
    _notice->setText(_result_text(result));
    _refresh();
    // The modal is for a promotion that was stored; as in the notice, a missing saved flag counts
    // as stored.
    const bool promoted = result.value(QStringLiteral("promoted")).toBool() &&
                          result.value(QStringLiteral("saved")).toBool(true);
    if (!promoted || result.value(QStringLiteral("unknown")).toBool()) return;
    const double pause = EndPause::secs();
    const QJsonObject copy = result;
    auto show = [this, copy] {
        // The controller may have moved to another match by the time the timer fires, so the modal
        // opens only while the ids still agree.
        if (_controller && _controller->match_id == copy.value(QStringLiteral("match_id")).toString())
            _promotion->open(copy, can_analyze && can_analyze());
    };
    // Remove the slot left by an earlier result, or one timeout would run both and try to open the
    // modal for each.
    disconnect(_pause, &QTimer::timeout, nullptr, nullptr);
    connect(_pause, &QTimer::timeout, this, show);
    // Even without a pause the modal waits for the event loop: the stage closes the match's
    // record on the same signal, and only a closed record can be analysed.
    _pause->start(pause <= 0 ? 0 : int(pause * 1000));
}

// The first click arms the timer and changes the label; a second click while it runs resigns.
// Outside a match a click does nothing.
void MatchHud::confirm_resign()
{
    if (!_controller || !_controller->in_match()) return;
    if (_confirm->isActive()) {
        _confirm->stop();
        _resign->setText(QStringLiteral("DESISTIR"));
        _controller->resign();
        return;
    }
    _resign->setText(QStringLiteral("CONFIRMAR?"));
    _confirm->start(CONFIRM_MS);
}

void MatchHud::_refresh()
{
    RankedController* c = _controller;
    if (!c) return;
    const QString me = QString(QChar::fromLatin1(c->human_color));
    const QString them = me == QLatin1String("w") ? QStringLiteral("b") : QStringLiteral("w");
    // A record without a connected flag counts as connected, so an incomplete record shows no
    // reconnecting suffix.
    auto name = [](const QJsonObject& p, const QString& fallback) {
        const QString n = p.value(QStringLiteral("nickname")).toString();
        QString line = n.isEmpty() ? fallback : n;
        if (!p.value(QStringLiteral("connected")).toBool(true)) line += QStringLiteral(" (reconectando…)");
        return line;
    };
    // The opponent record stands in while the seat has no record of its own.
    const QJsonObject& opp = c->player(them).isEmpty() ? c->opponent : c->player(them);
    _top_name->setText(name(opp, QStringLiteral("Adversário")));
    _bottom_name->setText(name(c->player(me), QStringLiteral("Você")));
    const bool finished = c->status == QLatin1String("finished");
    _resign->setVisible(c->in_match());
    _rematch->setVisible(finished && c->kind == QLatin1String("casual") &&
                         !c->last_result.value(QStringLiteral("unknown")).toBool());
    _back->setVisible(finished);
}

void MatchHud::advance(double dt)
{
    // Nothing is lost while hidden: the next visible tick reads both remaining times from the
    // controller again.
    if (!_controller || !isVisible()) return;
    const RankedController& c = *_controller;
    const QString me = QString(QChar::fromLatin1(c.human_color));
    const QString them = me == QLatin1String("w") ? QStringLiteral("b") : QStringLiteral("w");
    _bottom_clock->show_time(c.clock.remaining_ms(me), c.clock.active == me);
    _top_clock->show_time(c.clock.remaining_ms(them), c.clock.active == them);
    _top_clock->advance(dt);
    _bottom_clock->advance(dt);
    _draw->sync();
}

void MatchHud::layout_board(const QRectF& board)
{
    _board = board;
    // Resize before measuring, because width() below decides which side the column takes.
    if (parentWidget()) setGeometry(parentWidget()->rect());
    const int w = 240;
    // The column stands 20 right of the board if it fits, else over the board's right edge. With
    // the board ending at 900, a width of 1200 fits 900 + 20 + 240 and gives x 920; a width of
    // 1100 does not and gives 660.
    const bool right = board.right() + 20 + w <= width();
    const int x = right ? int(board.right() + 20) : int(board.right() - w);
    _top_name->setGeometry(x, int(board.top()), w, 30);
    _top_clock->setGeometry(x, int(board.top()) + 34, 180, 54);
    // The bottom pair mirrors the top one: the clock ends at the board's lower edge and the name
    // ends 4 above the clock.
    _bottom_clock->setGeometry(x, int(board.bottom()) - 54, 180, 54);
    _bottom_name->setGeometry(x, int(board.bottom()) - 88, w, 30);
    // The draw button stands left of the resign button, so both share the column.
    _resign->setGeometry(x + w - 112, int(board.center().y()) + 40, 112, 36);
    _rematch->setGeometry(x, int(board.center().y()) - 60, w, 44);
    _back->setGeometry(x, int(board.center().y()) - 8, 180, 44);
    _notice->setGeometry(x, int(board.top()) + 100, w, int(board.height() / 2) - 150);
    _notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _draw->layout(board, false);
    _promotion->setGeometry(parentWidget() ? parentWidget()->rect() : rect());
}

}  // namespace ranked
