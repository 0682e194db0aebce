#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "bot/search.h"
#include "chess/rules.h"

namespace analysis {

// The program's own search as the fallback engine: one call at a time on a worker thread.
// The worker gets its own copy of the position; the only thing shared while it runs is the
// search's stop flag (`abort`). The caller polls `finished` from its loop and reads the
// answer with `take` only after the thread has ended.
class SearchTransport {
public:
    inline static constexpr const char* LEVEL = "expert";

    struct Answer {
        std::optional<chess::Move> move;
        int score = 0;
        int depth = 0;
    };

    SearchTransport() = default;
    ~SearchTransport();
    SearchTransport(const SearchTransport&) = delete;
    SearchTransport& operator=(const SearchTransport&) = delete;

    // Starts a search of a copy of the position. False when a call is still running or no
    // thread could be started. A new search object replaces one that was aborted.
    bool begin(const chess::Rules& position, int max_depth, int budget_ms);
    // A worker thread exists that has not been taken yet.
    bool running() const { return _worker.joinable(); }
    // The worker has ended; `take` will not wait.
    bool finished() const { return running() && _done.load(std::memory_order_acquire); }
    // Joins the worker and hands over its answer.
    Answer take();
    // Asks the running search to unwind (within 128 nodes). Final for the search object.
    void abort();

private:
    std::unique_ptr<bot::Search> _search;
    bool _aborted = false;
    std::thread _worker;
    std::atomic<bool> _done{false};
    Answer _answer;
};

}  // namespace analysis
