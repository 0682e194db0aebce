/*
 * Runs one fallback search at a time, either on a worker thread or in slices driven by poll. The
 * order is begin, poll until it returns true, then take; begin refuses a new call until take has
 * cleared _running. An abort does not replace take, which still has to join the thread and collect
 * the answer.
 */
#include "analysis/search_transport.h"

#include <algorithm>
#include <system_error>

namespace analysis {

SearchTransport::~SearchTransport()
{
    // Abort comes first so that the join is short; a std::thread destroyed while still joinable
    // would end the program.
    abort();
    if (_worker.joinable()) _worker.join();
}

bool SearchTransport::begin(const chess::Rules& position, int max_depth, int budget_ms)
{
    if (_running) return false;
    // Made here on the caller's thread: the first construction fills the shared hash keys.
    if (!_search || _aborted) {
        _search = std::make_unique<search::Search>();
        _aborted = false;
    }
    _done.store(false, std::memory_order_relaxed);
    _answer = {};
    _running = true;
    _cooperative = false;
    if (_use_threads) {
        // The raw pointer stays valid for the worker: _search is replaced only in begin, which is
        // refused until take has joined the thread.
        search::Search* search = _search.get();
        const int depth = std::min(max_depth, THREAD_MAX_DEPTH);
        try {
            _worker = std::thread([this, search, position, depth, budget_ms] {
                Answer answer;
                answer.move = search->choose(position, LEVEL, budget_ms, depth);
                answer.score = search->last_metrics().score;
                answer.depth = search->last_metrics().depth;
                _answer = std::move(answer);
                // Stored last with release order, so a poll that reads true with acquire also sees
                // the finished answer.
                _done.store(true, std::memory_order_release);
            });
            return true;
        } catch (const std::system_error&) {
            // No thread to be had: fall through to slices on the caller's loop.
        }
    }
    _cooperative = true;
    _search->begin(position, LEVEL, budget_ms, std::min(max_depth, COOPERATIVE_MAX_DEPTH));
    return true;
}

bool SearchTransport::poll()
{
    if (!_running) return false;
    if (!_cooperative) return _done.load(std::memory_order_acquire);
    if (!_search->done()) _search->step();
    return _search->done();
}

SearchTransport::Answer SearchTransport::take()
{
    if (_worker.joinable()) _worker.join();
    if (_cooperative && _running) {
        while (!_search->done()) _search->step();  // only after an abort: ends at once
        _answer.move = _search->result();
        _answer.score = _search->last_metrics().score;
        _answer.depth = _search->last_metrics().depth;
    }
    _running = false;
    return std::move(_answer);
}

void SearchTransport::abort()
{
    if (!_search) return;
    _search->abort();
    // Makes the next begin build a new search object.
    _aborted = true;
}

}  // namespace analysis
