#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "search/search.h"
#include "chess/rules.h"

namespace analysis {

// The program's own search as the fallback engine, one call at a time. Normally the call runs
// on a worker thread with its own copy of the position; the only thing shared while it runs
// is the search's stop flag (`abort`), and the answer is read only after the thread ended.
// Without threads (or when none can be started) the call runs cooperatively instead: each
// `poll` from the caller's loop runs one slice of about 10 ms.
class SearchTransport {
public:
    inline static constexpr const char* LEVEL = "expert";
    inline static constexpr int THREAD_MAX_DEPTH = 10;
    inline static constexpr int COOPERATIVE_MAX_DEPTH = 8;

    struct Answer {
        std::optional<chess::Move> move;
        int score = 0;
        int depth = 0;
    };

    explicit SearchTransport(bool use_threads = true) : _use_threads(use_threads) {}
    ~SearchTransport();
    SearchTransport(const SearchTransport&) = delete;
    SearchTransport& operator=(const SearchTransport&) = delete;

    // Starts a search of a copy of the position, depth capped by the mode. False when a call
    // is still running. A new search object replaces one that was aborted.
    bool begin(const chess::Rules& position, int max_depth, int budget_ms);
    // A call exists whose answer has not been taken.
    bool running() const { return _running; }
    // Advances the call (one slice when cooperative); true once `take` will not wait.
    bool poll();
    // Ends the call (joining its thread) and hands over its answer.
    Answer take();
    // Asks the running search to unwind (within 128 nodes). Final for the search object.
    void abort();
    bool cooperative() const { return _cooperative; }

private:
    bool _use_threads = true;
    std::unique_ptr<search::Search> _search;
    bool _aborted = false;
    bool _running = false;
    bool _cooperative = false;
    std::thread _worker;
    std::atomic<bool> _done{false};
    Answer _answer;
};

}  // namespace analysis
