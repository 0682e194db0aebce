/*
 * Turns a newer main pack found by the web page into a reload question. `set_web` has to come
 * before `setup`, which switches polling on. After that `update` drives everything: polling sets
 * `_pending`, which stays set, and the question follows once no game is on and the snooze has run
 * out, with `_asking` holding back a second one.
 */
#include "telemetry/update_watch.h"

#include <QRegularExpression>
#include <QTimer>

#include "platform/frame_clock.h"
#include "telemetry/screen_tracker.h"

namespace telemetry {

UpdateWatch::UpdateWatch(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void UpdateWatch::set_web(Web web)
{
    _web = std::move(web);
}

void UpdateWatch::setup(QObject* stage, ScreenTracker* tracker)
{
    _stage = stage;
    _tracker = tracker;
    if (!_web.page) return;
    // `prepare` may fill `cur`, so it has to run first; a `cur` still empty leaves the watch off.
    _web.page->prepare();
    _on = !_web.page->cur().isEmpty();
}

void UpdateWatch::set_clock(platform::FrameClock* clock)
{
    if (clock) connect(clock, &platform::FrameClock::ticked, this, &UpdateWatch::update);
}

QString UpdateWatch::main_pack_in(const QString& page_text)
{
    // An escaped character is matched as a pair, so an escaped quote does not end the value; the
    // capture keeps its backslashes.
    static const QRegularExpression member(QStringLiteral("\"mainPack\":\"((?:[^\"\\\\]|\\\\.)*)\""));
    const QRegularExpressionMatch m = member.match(page_text);
    return m.hasMatch() ? m.captured(1) : QString();
}

void UpdateWatch::update(double delta)
{
    delta = std::max(0.0, delta);
    // 1
    _snooze = std::max(0.0, _snooze - delta);
    // 2
    if (_on && !_pending && _web.page) {
        _poll -= delta;
        if (_poll <= 0.0) {
            _poll = POLL_S;
            _web.page->fetch();
        }
        const QString got = _web.page->got();
        if (!got.isEmpty() && got != _web.page->cur()) _pending = true;
    }
    // 3
    if (!_pending || _asking) return;
    // 4-5
    const bool game = _web.in_game ? _web.in_game() : (_tracker && _tracker->in_game());
    if (game) {
        _game_was_on = true;
        return;
    }
    // A finished game cancels the snooze: even with 400 s left, the question comes in this same
    // update.
    if (_game_was_on) {
        _game_was_on = false;
        _snooze = 0.0;
    }
    // 6
    if (_snooze > 0.0) return;
    _ask();
}

void UpdateWatch::_ask()
{
    if (!_web.ask) return;
    _asking = true;
    // Counted from the asking, not the closing: a question closed after 100 s leaves 500 s of
    // quiet.
    _snooze = SNOOZE_S;
    // A late close callback of an older question carries a smaller number and so cannot end a
    // newer one.
    const int question = ++_question;
    _web.ask(QStringLiteral("NOVA ATUALIZAÇÃO"),
             QStringLiteral("Saiu uma versão nova do VELDOR Rivoru, com melhorias e correções.\n"
                            "Atualize agora para jogar na versão mais recente (leva só alguns "
                            "segundos)."),
             QStringLiteral("ATUALIZAR AGORA"), QStringLiteral("DEPOIS"),
             [this] { reload_now(); });
    auto gone = [this, question] {
        if (question == _question) _closed();
    };
    if (_web.on_next_closed)
        _web.on_next_closed(gone);
    else
        QTimer::singleShot(int(CLOSED_FALLBACK_S * 1000), this, gone);
}

void UpdateWatch::_closed()
{
    _asking = false;
}

void UpdateWatch::reload_now()
{
    if (_web.page) _web.page->reload_now();
}

}  // namespace telemetry
