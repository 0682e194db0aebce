#pragma once

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace ranked {

struct Rematch;

// One rhythm of a family: its mode id, name and minutes per player.
struct ModeInfo {
    QString id;
    QString name;
    int minutes = 0;
};

// The texts of the online screens that follow from data alone, in one place so the screens and
// their tests read the same rules.
class OnlineTexts {
public:
    inline static const QString HINT = QStringLiteral("Procurando adversário da sua liga…");
    inline static const QString RECONNECTING = QStringLiteral("RECONECTANDO…");
    // A move made while the link was down that could not be sent on the position it was made on.
    inline static const QString MOVE_NOT_SENT = QStringLiteral("Lance não enviado: a conexão caiu.");
    inline static const QString EARLY_LINE =
        QStringLiteral("Partida curta: PL reduzido · sem Coroas · fora do placar");
    // A ranked result the server failed to store.
    inline static const QString UNSAVED_PL = QStringLiteral("PL não salvos");
    static constexpr int DEFAULT_ROW = 1;
    static constexpr QRgb CASUAL_ACCENT = 0xf4ce7f;

    // The four rhythms of "ranked" or "casual", fastest first.
    static QList<ModeInfo> modes(const QString& kind);
    // The row with that id, or the default row.
    static ModeInfo mode_info(const QString& kind, const QString& id);
    static QString league_name(int league);  // clamped to 0..10
    static QColor league_accent(int league);
    static QString league_line(int league, int pl);
    static QString search_hint(const QString& base, int secs);
    static QString elapsed(qint64 secs);
    static QString search_mode_line(const QString& kind, const ModeInfo& mode);
    // "Começa em N…" with the seconds rounded up; empty when nothing remains.
    static QString countdown(qint64 starts_in_ms, qint64 elapsed_ms);
    static QString progress_line(const QJsonObject& result, bool short_form = true);
    static QString pl_change(int change);

    struct RematchRow {
        QString caption;
        QString info;
        QColor colour;
        bool enabled = true;
    };
    static RematchRow rematch_row(const Rematch& r, const QString& opponent, bool has_match_id);
};

}  // namespace ranked
