#pragma once

#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

#include "chess/result.h"
#include "protocol/quotas.h"
#include "standin/service.h"

namespace standin {

// The daily quotas of analyses ("analysis_") and trainings ("train_") and the analysis
// summaries the client reports ("analysis_record"), kept per account in a database of their
// own in the data folder. A day is a UTC date; every account gets FREE_PER_DAY uses of each
// kind a day, a Club member as many as it likes. Nothing the client says is taken on trust: the count is the server's, the
// request's fields are checked, and a summary must be a modest JSON object.
class QuotaService : public Service {
public:
    inline static constexpr int FREE_PER_DAY = 3;
    inline static constexpr qsizetype MAX_SUMMARY_BYTES = 64 * 1024;
    inline static constexpr int MAX_RECORDS_PER_ACCOUNT = 200;
    inline static constexpr qsizetype MAX_FIELD = 64;

    QuotaService();
    ~QuotaService() override;
    QuotaService(const QuotaService&) = delete;
    QuotaService& operator=(const QuotaService&) = delete;

    chess::Result<bool> open(const QString& folder);
    void close();

    // Unix seconds, for the day a use counts in.
    std::function<qint64()> now_s;
    // The account's Club runs at that time: its uses are not limited, nor counted.
    std::function<bool(const QString& user_id, qint64 now)> club_active;

    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;
    // The reply to one message of the account (empty id: a link without an account, or
    // without a profile yet), or nothing when none is due.
    std::optional<QJsonObject> reply(const QString& user_id, bool has_profile,
                                     const QJsonObject& message, qint64 now);

    int used(const QString& user_id, const QString& kind, qint64 now);
    int record_count(const QString& user_id);
    // The account's stored analyses, gone (its deletion). The day's use stays counted.
    bool forget(const QString& user_id);

    // "2026-12-25" for a Unix time; the next UTC midnight as an ISO date-time.
    static QString day_of(qint64 now);
    static QString resets_at(qint64 now);

private:
    protocol::quotas::Numbers _numbers(int used, qint64 now) const;
    bool _member(const QString& user_id, qint64 now) const;
    bool _count_use(const QString& user_id, const QString& kind, qint64 now);
    bool _store_record(const QString& user_id, const QJsonObject& summary, qint64 now);

    QString _connection;
};

}  // namespace standin
