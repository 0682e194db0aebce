#pragma once

#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

#include "chess/result.h"
#include "protocol/marcha_access.h"
#include "standin/service.h"

namespace standin {

// MARCHA REAL's daily matches against the bots ("marcha_"), counted per account in a database
// of its own in the data folder. A day is a Brasília date (UTC−3, no daylight saving, as the
// rest of the product shows dates); every account without the Club starts FREE_PER_DAY
// matches a day, Club members start as many as they like. Only `marcha_start` counts; the
// count is the server's alone, nothing the client says changes it.
class MarchaAccessService : public Service {
public:
    inline static constexpr int FREE_PER_DAY = 3;
    inline static constexpr qint64 BRASILIA_OFFSET_S = -3 * 3600;

    MarchaAccessService();
    ~MarchaAccessService() override;
    MarchaAccessService(const MarchaAccessService&) = delete;
    MarchaAccessService& operator=(const MarchaAccessService&) = delete;

    chess::Result<bool> open(const QString& folder);
    void close();

    // Unix seconds, for the day a start counts in.
    std::function<qint64()> now_s;
    // Whether the account's Club membership runs at that time.
    std::function<bool(const QString& user_id, qint64 now)> club_active;

    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;
    // The answer to one message of the account (empty id or no profile: not signed in).
    std::optional<QJsonObject> reply(const QString& user_id, bool has_profile,
                                     const QJsonObject& message, qint64 now);

    int used(const QString& user_id, qint64 now);
    // An online table that seats the account with bots only, counted as a start under the
    // same rule: empty when it may start (and was counted), else the refusal to show.
    QString start_bots_only(const QString& user_id, qint64 now);
    // The account's counts, gone (its deletion).
    bool forget(const QString& user_id);

    // "2027-01-01" for a Unix time, in Brasília.
    static QString day_of(qint64 now);

private:
    bool _count_start(const QString& user_id, qint64 now);
    protocol::marcha_access::Reply _numbers(const QLatin1StringView& type, int used) const;

    QString _connection;
};

}  // namespace standin
