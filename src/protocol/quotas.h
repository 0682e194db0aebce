#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QString>
#include <optional>

#include "chess/result.h"
#include "protocol/fields.h"

// The daily quotas of the engine's analyses and of trainings, one set of messages per kind:
// the type is the kind, "_" and what it is ("analysis_request", "train_granted").
namespace protocol::quotas {

inline constexpr QLatin1StringView ANALYSIS{"analysis"};
inline constexpr QLatin1StringView TRAIN{"train"};
inline constexpr QLatin1StringView ANALYSIS_PREFIX{"analysis_"};
inline constexpr QLatin1StringView TRAIN_PREFIX{"train_"};

// Client to server.
inline constexpr QLatin1StringView STATUS{"status"};
inline constexpr QLatin1StringView REQUEST{"request"};
// Server to client.
inline constexpr QLatin1StringView STATE{"state"};
inline constexpr QLatin1StringView GRANTED{"granted"};
inline constexpr QLatin1StringView DENIED{"denied"};
// The summary of a finished analysis, kept by the server; never answered.
inline constexpr QLatin1StringView RECORD{"analysis_record"};

// "analysis" + "request" -> "analysis_request".
QString type(const QString& kind, QLatin1StringView what);
// The kind of a type of either kind ("train_status" -> "train"); empty for neither.
QString kind_of(const QString& type);

// The day's numbers of one kind.
struct Numbers {
    bool unlimited = false;
    int used = 0;
    int limit = 0;
    QString resets_at;  // the next UTC midnight, ISO date-time
};

// "<kind>_state" (an answer to "_status") and "<kind>_granted" (a request counted).
struct State {
    QString kind;
    Numbers numbers;
};
QJsonObject write_state(const State& state);
QJsonObject write_granted(const State& state);
chess::Result<State> read_state(const QJsonObject& message);
chess::Result<State> read_granted(const QJsonObject& message);

// "<kind>_denied": a request refused; with the day's numbers when the quota is spent.
struct Denied {
    QString kind;
    QString code;
    QString message;
    std::optional<Numbers> numbers;
};
QJsonObject write(const Denied& denied);
chess::Result<Denied> read_denied(const QJsonObject& message);

// "<kind>_request": one use, about a match (both fields optional, text when present).
struct Request {
    QString kind;
    std::optional<QString> match_id;
    std::optional<QString> mode;
};
QJsonObject write(const Request& request);
chess::Result<Request> read_request(const QJsonObject& message);

// "analysis_record": an analysis summary.
struct Record {
    QJsonObject summary;
};
QJsonObject write(const Record& record);
chess::Result<Record> read_record(const QJsonObject& message);

}  // namespace protocol::quotas
