// A scripted stand-in for a UCI engine, for the driver's tests. It speaks just enough UCI to
// be driven and misbehaves on request:
//   --mode normal     answers everything promptly
//   --mode silent     never says "uciok" (handshake time-out)
//   --mode slow       waits --delay-ms before "uciok"
//   --mode noready    never answers "isready"
//   --mode crash      dies in the middle of the first "go"
//   --mode garbage    mixes junk lines into every answer
//   --mode none       answers every "go" with "bestmove (none)"
//   --mode hang       searches until "stop" (or, with --delay-ms, until that time passed),
//                     then answers; the n-th search answers the n-th move of a fixed list
// --log FILE appends every line it receives to FILE, so a test can see what reached it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Options {
    std::string mode = "normal";
    int delay_ms = 0;
    std::string log;
};

Options read_options(int argc, char** argv)
{
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--mode")
            o.mode = argv[i + 1];
        else if (key == "--delay-ms")
            o.delay_ms = std::atoi(argv[i + 1]);
        else if (key == "--log")
            o.log = argv[i + 1];
    }
    return o;
}

std::mutex out_lock;

void say(const std::string& line)
{
    std::lock_guard<std::mutex> hold(out_lock);
    std::cout << line << '\n' << std::flush;
}

// The hanging search: answered once, by "stop" or by the delay thread, whichever is first.
std::mutex search_lock;
int search_id = 0;
bool search_open = false;

const char* hang_move(int id)
{
    static const char* moves[] = {"a2a3", "b2b3", "c2c3", "d2d3"};
    return moves[(id - 1) % 4];
}

// A negative id answers whichever search is open.
void answer_search(int id)
{
    std::lock_guard<std::mutex> hold(search_lock);
    if (id < 0) id = search_id;
    if (!search_open || id != search_id) return;
    search_open = false;
    say(std::string("bestmove ") + hang_move(id));
}

void junk()
{
    say("");
    say("info string tabela carregada");
    say("info depth 3 score cp 999");  // no pv: must be ignored
    say("info depth 7 pv e2e4");       // no score: must be ignored
    say("bestmovez e2e4");             // not a bestmove line
    say("\xff\xfe\x80 bytes that are not UTF-8");
    say("readyokay? no");
    say(std::string(5000, 'x'));
}

int multipv = 1;

// Two rounds of info lines per line index, then the best move of the main line.
void search(const Options& o)
{
    if (o.mode == "garbage") junk();
    const char* moves[] = {"e2e4", "d2d4", "g1f3", "c2c4"};
    for (int depth = 1; depth <= 2; ++depth) {
        for (int k = 1; k <= multipv && k <= 4; ++k) {
            std::ostringstream s;
            s << "info depth " << depth << " seldepth " << depth + 2 << " multipv " << k
              << " score cp " << (40 - 10 * k + depth) << (depth == 1 ? " lowerbound" : "")
              << " nodes " << 100 * depth << " pv " << moves[k - 1] << " e7e5";
            say(s.str());
        }
        if (o.mode == "garbage") junk();
    }
    say("bestmove e2e4 ponder e7e5");
}

}  // namespace

int main(int argc, char** argv)
{
    const Options o = read_options(argc, argv);
    std::ofstream log;
    if (!o.log.empty()) log.open(o.log, std::ios::app);

    std::string line;
    while (std::getline(std::cin, line)) {
        if (log.is_open()) log << line << std::endl;
        std::istringstream words(line);
        std::string cmd;
        words >> cmd;
        if (cmd == "uci") {
            if (o.mode == "silent") continue;
            if (o.mode == "slow")
                std::this_thread::sleep_for(std::chrono::milliseconds(o.delay_ms));
            if (o.mode == "garbage") junk();
            say("id name Fake Engine 0.1");
            say("id author VELDOR tests");
            say("option name MultiPV type spin default 1 min 1 max 4");
            say("uciok");
        } else if (cmd == "isready") {
            if (o.mode == "noready") continue;
            say("readyok");
        } else if (cmd == "setoption") {
            std::string word, name, value;
            std::string* field = &name;
            while (words >> word) {
                if (word == "name" || word == "value") {
                    field = word == "name" ? &name : &value;
                    continue;
                }
                if (!field->empty()) *field += ' ';
                *field += word;
            }
            if (name == "MultiPV") multipv = std::atoi(value.c_str());
        } else if (cmd == "go") {
            if (o.mode == "crash") {
                say("info depth 1 score cp 12 pv e2e4");
                std::abort();
            }
            if (o.mode == "none") {
                say("info depth 0 score mate 0");
                say("bestmove (none)");
            } else if (o.mode == "hang") {
                int id = 0;
                {
                    std::lock_guard<std::mutex> hold(search_lock);
                    id = ++search_id;
                    search_open = true;
                }
                say(std::string("info depth 1 score cp 5 pv ") + hang_move(id));
                if (o.delay_ms > 0) {
                    std::thread([id, delay = o.delay_ms] {
                        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
                        answer_search(id);
                    }).detach();
                }
            } else {
                search(o);
            }
        } else if (cmd == "stop") {
            answer_search(-1);
        } else if (cmd == "quit") {
            return 0;
        }
    }
    return 0;
}
