/*
 * Builds and reads the quota messages of both kinds with one set of functions, the kind being part
 * of the message type. Writers compose the type with type(); readers get the kind back with
 * kind_of, inside reader_for, and then demand the full type that follows from it. The day's
 * numbers lie flat beside the type, in put and numbers, which must keep the same keys. The
 * analysis record stands apart, with one fixed type.
 */
#include "protocol/quotas.h"

#include "protocol/fields.h"

namespace protocol::quotas {

namespace {

constexpr QLatin1StringView UNLIMITED{"unlimited"};
constexpr QLatin1StringView USED{"used"};
constexpr QLatin1StringView LIMIT{"limit"};
constexpr QLatin1StringView RESETS_AT{"resets_at"};
constexpr QLatin1StringView CODE{"code"};
constexpr QLatin1StringView MESSAGE{"message"};
constexpr QLatin1StringView MATCH_ID{"match_id"};
constexpr QLatin1StringView MODE{"mode"};
constexpr QLatin1StringView SUMMARY{"summary"};

// Adds to the top level of `m` rather than nesting, so none of these keys may be used for
// something else in a message that carries numbers.
void put(QJsonObject& m, const Numbers& n)
{
    m.insert(UNLIMITED, n.unlimited);
    m.insert(USED, n.used);
    m.insert(LIMIT, n.limit);
    m.insert(RESETS_AT, n.resets_at);
}

Numbers numbers(Fields& f)
{
    Numbers n;
    n.unlimited = f.flag(UNLIMITED);
    n.used = f.whole(USED);
    n.limit = f.whole(LIMIT);
    n.resets_at = f.text(RESETS_AT);
    return n;
}

QJsonObject write_numbers(const State& state, QLatin1StringView what)
{
    QJsonObject m{{TYPE, type(state.kind, what)}};
    put(m, state.numbers);
    return m;
}

// The reader of one message of either kind, with the kind taken from its type.
Fields reader_for(const QJsonObject& m, QLatin1StringView what, QString& kind)
{
    kind = kind_of(type_of(m));
    // With no known kind, `kind` stays empty and the analysis type is expected. The message can't
    // have that type: "foo_state" is read against "analysis_state", so the mismatch is left for
    // Fields to find.
    return Fields(m, type(kind.isEmpty() ? QString(ANALYSIS) : kind, what));
}

chess::Result<State> read_numbers(const QJsonObject& message, QLatin1StringView what)
{
    State s;
    Fields f = reader_for(message, what, s.kind);
    s.numbers = numbers(f);
    return f.done(std::move(s));
}

}  // namespace

QString type(const QString& kind, QLatin1StringView what)
{
    QString out = kind;
    out += QLatin1Char('_');
    out += what;
    return out;
}

// Judges by the prefix alone, underscore included: "analysis_record" gives "analysis", and
// "training" gives empty.
QString kind_of(const QString& type)
{
    if (type.startsWith(TRAIN_PREFIX)) return TRAIN;
    if (type.startsWith(ANALYSIS_PREFIX)) return ANALYSIS;
    return {};
}

QJsonObject write_state(const State& state)
{
    return write_numbers(state, STATE);
}

QJsonObject write_granted(const State& state)
{
    return write_numbers(state, GRANTED);
}

chess::Result<State> read_state(const QJsonObject& message)
{
    return read_numbers(message, STATE);
}

chess::Result<State> read_granted(const QJsonObject& message)
{
    return read_numbers(message, GRANTED);
}

QJsonObject write(const Denied& denied)
{
    QJsonObject m{
        {TYPE, type(denied.kind, DENIED)}, {CODE, denied.code}, {MESSAGE, denied.message}};
    if (denied.numbers) put(m, *denied.numbers);
    return m;
}

chess::Result<Denied> read_denied(const QJsonObject& message)
{
    Denied d;
    Fields f = reader_for(message, DENIED, d.kind);
    d.code = f.text(CODE);
    d.message = f.text(MESSAGE);
    // "used" stands for the whole set: when it is there all four numbers are read, and without it
    // `numbers` stays unset even if "limit" was sent.
    if (f.has(USED)) d.numbers = numbers(f);
    return f.done(std::move(d));
}

QJsonObject write(const Request& request)
{
    QJsonObject m{{TYPE, type(request.kind, REQUEST)}};
    // A field that is set but empty is still written, as "", so it stays distinct from one that
    // was never given.
    if (request.match_id) m.insert(MATCH_ID, *request.match_id);
    if (request.mode) m.insert(MODE, *request.mode);
    return m;
}

chess::Result<Request> read_request(const QJsonObject& message)
{
    Request r;
    Fields f = reader_for(message, REQUEST, r.kind);
    r.match_id = f.maybe_text(MATCH_ID);
    r.mode = f.maybe_text(MODE);
    return f.done(std::move(r));
}

QJsonObject write(const Record& record)
{
    return {{TYPE, RECORD}, {SUMMARY, record.summary}};
}

chess::Result<Record> read_record(const QJsonObject& message)
{
    Fields f(message, RECORD);
    Record r{f.object(SUMMARY)};
    return f.done(std::move(r));
}

}  // namespace protocol::quotas
