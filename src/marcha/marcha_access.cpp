/*
 * Decides whether a match against the bots may start and publishes the result as an AccessInfo
 * through `changed`. When the server is reachable, refresh and request_start queue a callback in
 * _ask and send a message; receive, link_lost, a failed send or the clock's tick ends that wait
 * through _end. Without a usable answer both fall back to the device's daily count, which
 * request_start also raises when it grants a counted match.
 */
#include "marcha/marcha_access.h"

#include <algorithm>

#include "platform/data_dir.h"
#include "platform/frame_clock.h"
#include "platform/ini_settings.h"

namespace marcha {

namespace access = protocol::marcha_access;

namespace {

const QString DAILY = QStringLiteral("daily");
const QString DAY = QStringLiteral("day");
const QString USED = QStringLiteral("used");
const QString TUTORIAL = QStringLiteral("tutorial");
const QString SEEN = QStringLiteral("seen");

const QString TEST_LABEL = QStringLiteral("FASE DE TESTES · PARTIDAS LIVRES");
const QString CLUB_LABEL = QStringLiteral("CLUB VELDOR · PARTIDAS ILIMITADAS");

AccessInfo unlimited_info(const QString& label)
{
    AccessInfo i;
    i.known = true;
    i.can_play = true;
    i.unlimited = true;
    i.label = label;
    return i;
}

// The tutorial functions and _daily resolve an empty path here; the static count functions do not,
// and take an empty path as no count at all.
QString user_path(const QString& path, const char* name)
{
    return path.isEmpty() ? platform::DataDir::file(QString::fromLatin1(name)) : path;
}

}  // namespace

MarchaAccess::MarchaAccess(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void MarchaAccess::setup(Server server, std::function<bool()> club, platform::FrameClock* clock,
                         Settings settings)
{
    _server = std::move(server);
    _club_fn = std::move(club);
    _settings = settings;
    // setup may run again: without this, the same clock would call _tick twice per frame and an
    // old one would go on calling it.
    if (_clock) disconnect(_clock, nullptr, this, nullptr);
    _clock = clock;
    if (_clock) connect(_clock, &platform::FrameClock::ticked, this, [this] { _tick(); });
}

// --- the device count ---

QString MarchaAccess::day_text(const QDate& day)
{
    return day.toString(Qt::ISODate);
}

int MarchaAccess::local_used_today(const QString& path, const QDate& today)
{
    if (path.isEmpty()) return 0;
    const platform::IniSettings file(path);
    // The count lapses by comparison, not by a reset: a file of another day reads as 0 and stays
    // as it is until the next local_consume.
    if (file.string_value(DAILY, DAY) != day_text(today)) return 0;
    // A day without its count was written by a start that counted one.
    return std::max(0, file.int_value(DAILY, USED, 1));
}

bool MarchaAccess::local_played_today(const QString& path, const QDate& today)
{
    return local_used_today(path, today) >= FREE_PER_DAY;
}

void MarchaAccess::local_consume(const QString& path, const QDate& today)
{
    if (path.isEmpty()) return;
    // Read before the day is rewritten. With yesterday's 3 in the file this gives 0 + 1 = 1; once
    // today's date was stored, the old 3 would count as today's.
    const int count = local_used_today(path, today) + 1;
    // Any other content of the file stays.
    platform::IniSettings file(path);
    file.set_value(DAILY, DAY, day_text(today));
    file.set_value(DAILY, USED, count);
}

bool MarchaAccess::tutorial_seen(const QString& path)
{
    const QString p = user_path(path, TUTORIAL_FILE);
    return !p.isEmpty() && platform::IniSettings(p).bool_value(TUTORIAL, SEEN, false);
}

void MarchaAccess::mark_tutorial_seen(const QString& path)
{
    const QString p = user_path(path, TUTORIAL_FILE);
    if (p.isEmpty()) return;
    platform::IniSettings(p).set_value(TUTORIAL, SEEN, true);
}

// --- the infos ---

AccessInfo MarchaAccess::free_info(int left, int limit)
{
    AccessInfo i;
    i.known = true;
    // A count above the limit, such as 5 used of 3, arrives as -2 and shows as none left.
    left = std::max(0, left);
    i.can_play = left > 0;
    i.left = left;
    if (left == 0) {
        i.label = QStringLiteral("PARTIDAS GRÁTIS DE HOJE JÁ USADAS");
        i.note = QStringLiteral("Volte amanhã para mais partidas grátis, ou assine o Club VELDOR "
                                "para jogar sem limite.");
    } else {
        i.label = left == 1 ? QStringLiteral("1 PARTIDA GRÁTIS HOJE")
                            : QStringLiteral("%1 PARTIDAS GRÁTIS HOJE").arg(left);
        i.note = QStringLiteral("Membros do Club VELDOR jogam sem limite. Sem Club: %1 partidas "
                                "por dia para experimentar.")
                     .arg(limit);
    }
    return i;
}

AccessInfo MarchaAccess::server_info(const access::Reply& reply, int default_used)
{
    if (reply.unlimited.value_or(false))
        return unlimited_info(reply.free_for_all.value_or(false) ? TEST_LABEL : CLUB_LABEL);
    // A reply without numbers still gives an info: a grant that names neither limit nor count is
    // taken as 1 used of 3, so 2 are left.
    const int limit = reply.limit.value_or(FREE_PER_DAY);
    return free_info(limit - reply.used.value_or(default_used), limit);
}

AccessInfo MarchaAccess::_device_info() const
{
    const bool club = _club();
    // Membership goes before the test phase, so a member sees the Club label during it too.
    if (_settings.test_phase_unlimited && !club) return unlimited_info(TEST_LABEL);
    if (club) return unlimited_info(CLUB_LABEL);
    return free_info(FREE_PER_DAY - local_used_today(_daily(), today()), FREE_PER_DAY);
}

// --- the two questions ---

void MarchaAccess::refresh(std::function<void()> done)
{
    if (!_reachable()) {
        _emit(_device_info());
        if (done) done();
        return;
    }
    // can_play stays false in this interim info, so no start is offered on it while the answer is
    // out.
    AccessInfo checking;
    checking.known = true;
    checking.checking = true;
    checking.label = QStringLiteral("VERIFICANDO ACESSO…");
    _emit(checking);
    _ask(access::STATUS, [this, done = std::move(done)](const Answer& answer) {
        // An empty answer stands for a timeout, a lost link or a message that did not go; a server
        // without this service set up is treated the same way.
        if (!answer || answer->not_configured()) _emit(_device_info());
        else _emit(server_info(*answer, 0));
        if (done) done();
    });
}

void MarchaAccess::request_start(std::function<void(bool granted)> done)
{
    // The device's decision, used at once when the server is out of reach and later when its
    // answer is of no use. Club members and the test phase leave the count alone.
    const auto device = [this, done] {
        const bool free = _club() || _settings.test_phase_unlimited;
        if (!free) {
            if (local_played_today(_daily(), today())) {
                _emit(_device_info());
                if (done) done(false);
                return;
            }
            local_consume(_daily(), today());
        }
        // Emitted after the count is raised, so the last free match (2 used becoming 3) is granted
        // while the info already shows none left and can_play false.
        _emit(_device_info());
        if (done) done(true);
    };
    if (!_reachable()) {
        device();
        return;
    }
    _ask(access::START, [this, done, device](const Answer& answer) {
        // The device's count is not touched on a server grant.
        if (answer && answer->type == access::GRANTED) {
            _emit(server_info(*answer, 1));
            if (done) done(true);
        } else if (answer && answer->type == access::DENIED && !answer->not_configured()) {
            // A refusal must not read as unlimited access, whatever the reply says, so the copy is
            // forced onto the counted branch; without a count it takes all 3 as used.
            access::Reply denied = *answer;
            denied.unlimited = false;
            _emit(server_info(denied, FREE_PER_DAY));
            if (done) done(false);
        } else {
            device();
        }
    });
}

bool MarchaAccess::waiting() const
{
    return !_status.waiting.empty() || !_start.waiting.empty();
}

void MarchaAccess::_ask(QLatin1StringView type, std::function<void(const Answer&)> then)
{
    Question& q = type == access::STATUS ? _status : _start;
    // Queued before sending, so that a failed send, which ends the question inside this call,
    // reaches this callback too.
    q.waiting.push_back(std::move(then));
    // One deadline serves the whole queue: asking again while a wait runs extends it for the
    // earlier callers as well.
    q.deadline_ms = _now_ms() + WAIT_MS;
    const QJsonObject msg = type == access::STATUS ? access::status() : access::start();
    if (!_server.send || !_server.send(msg)) _end(q, std::nullopt);
}

void MarchaAccess::_end(Question& q, const Answer& answer)
{
    // Every wait of this question ends with the same answer; a new one may be asked meanwhile.
    auto waiting = std::move(q.waiting);
    q.waiting.clear();
    for (auto& then : waiting) then(answer);
}

void MarchaAccess::receive(const QJsonObject& msg)
{
    const auto reply = access::read_reply(msg);
    if (!reply) return;
    Question& q = access::question_of(reply->type) == access::STATUS ? _status : _start;
    // An answer nobody waits for (late, after the wait gave up) changes nothing.
    if (q.waiting.empty()) return;
    _end(q, reply);
}

void MarchaAccess::link_lost()
{
    // Nothing asked on the lost link will be answered.
    for (Question* q : {&_status, &_start})
        if (!q->waiting.empty()) _end(*q, std::nullopt);
}

void MarchaAccess::_tick()
{
    const double now = _now_ms();
    for (Question* q : {&_status, &_start})
        if (!q->waiting.empty() && now >= q->deadline_ms) _end(*q, std::nullopt);
}

bool MarchaAccess::_reachable() const
{
    return _server.reachable && _server.reachable();
}

bool MarchaAccess::_club() const
{
    return _club_fn && _club_fn();
}

QString MarchaAccess::_daily() const
{
    return user_path(daily_path, DAILY_FILE);
}

void MarchaAccess::_emit(AccessInfo info)
{
    // Stored before the signal, so a listener that calls info() reads the same values it was sent.
    _info = std::move(info);
    emit changed(_info);
}

double MarchaAccess::_now_ms() const
{
    // Without a clock no tick arrives, and a wait ends only by an answer, a lost link or a failed
    // send.
    return _clock ? _clock->elapsed() * 1000.0 : 0.0;
}

}  // namespace marcha
