#include "analysis/search_transport.h"

#include <system_error>

namespace analysis {

SearchTransport::~SearchTransport()
{
    abort();
    if (_worker.joinable()) _worker.join();
}

bool SearchTransport::begin(const chess::Rules& position, int max_depth, int budget_ms)
{
    if (running()) return false;
    // Made here on the caller's thread: the first construction fills the shared hash keys.
    if (!_search || _aborted) {
        _search = std::make_unique<bot::Search>();
        _aborted = false;
    }
    _done.store(false, std::memory_order_relaxed);
    _answer = {};
    bot::Search* search = _search.get();
    try {
        _worker = std::thread([this, search, position, max_depth, budget_ms] {
            Answer answer;
            answer.move = search->choose(position, LEVEL, budget_ms, max_depth);
            answer.score = search->last_metrics().score;
            answer.depth = search->last_metrics().depth;
            _answer = std::move(answer);
            _done.store(true, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

SearchTransport::Answer SearchTransport::take()
{
    if (_worker.joinable()) _worker.join();
    return std::move(_answer);
}

void SearchTransport::abort()
{
    if (!_search) return;
    _search->abort();
    _aborted = true;
}

}  // namespace analysis
