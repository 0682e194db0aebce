/*
 * Drives one search object along two routes that meet in _report. choose runs it on a thread whose
 * end leads to _thread_ended, while choose_async lets a timer call _slice until step says the
 * search is done. _busy guards both entries, and _thread being set marks the threaded route.
 */
#include "bot/search_runner.h"

#include <QThread>
#include <string>
#include <utility>

namespace bot {

SearchRunner::SearchRunner(QObject* parent) : QObject(parent)
{
    // Queued connections can carry the arguments of finished only when their types are registered.
    qRegisterMetaType<std::optional<chess::Move>>();
    qRegisterMetaType<search::Search::Metrics>();
    // A zero interval resumes on the loop's next pass, after the frame's pending events.
    _resume.setInterval(0);
    connect(&_resume, &QTimer::timeout, this, &SearchRunner::_slice);
}

SearchRunner::~SearchRunner()
{
    // Without the abort, the wait below would block until the search ended by itself.
    if (_busy && _search) _search->abort();
    if (_thread) {
        _thread->wait();
        delete _thread;
        _thread = nullptr;
    }
    // A suspended cooperative call unwinds inside the search's own destructor.
    _search.reset();
}

search::Search& SearchRunner::_ready()
{
    if (!_search) _search = std::make_unique<search::Search>(_seed);
    else _search->rearm(_seed);
    return *_search;
}

bool SearchRunner::choose(const chess::Rules& position, const QString& difficulty, int budget_ms,
                          int max_depth)
{
    if (busy()) return false;
    search::Search* search = &_ready();
    _busy = true;
    _thread = QThread::create(
        [search, position = position.copy_position(), level = difficulty.toStdString(), budget_ms,
         max_depth] { search->choose(position, level, budget_ms, max_depth); });
    connect(_thread, &QThread::finished, this, &SearchRunner::_thread_ended);
    _thread->start();
    return true;
}

bool SearchRunner::choose_async(const chess::Rules& position, const QString& difficulty,
                                int budget_ms, int max_depth)
{
    if (busy()) return false;
    _ready().begin(position, difficulty.toStdString(), budget_ms, max_depth);
    _busy = true;
    // Even a call that needs no search answers from the loop, never inside this call.
    _resume.start();
    return true;
}

void SearchRunner::abort()
{
    if (_busy && _search) _search->abort();
}

bool SearchRunner::drop()
{
    if (!_busy || _thread) return false;
    _search->abort();
    // Stepping on after the abort lets the call unwind completely, so the search object can be
    // used again.
    while (!_search->step()) {
    }
    _resume.stop();
    _busy = false;
    return true;
}

void SearchRunner::_thread_ended()
{
    if (!_thread) return;
    // QThread emits finished slightly before the thread has really ended, so the wait comes before
    // deletion and before the result is read.
    _thread->wait();
    _thread->deleteLater();
    _thread = nullptr;
    _report();
}

void SearchRunner::_slice()
{
    if (!_busy) {
        _resume.stop();
        return;
    }
    if (!_search->step()) return;
    _resume.stop();
    _report();
}

void SearchRunner::_report()
{
    // Cleared before the signal so that a receiver may start the next call from its slot. The
    // result is copied first because that call would rearm the search.
    _busy = false;
    const std::optional<chess::Move> move = _search->result();
    const search::Search::Metrics metrics = _search->last_metrics();
    emit finished(move, metrics);
}

}  // namespace bot
