/*
 * Reduces an account's ranked map to the few values the league displays need, and supplies the
 * Portuguese league texts. The numeric half reads each rhythm's entry through one tolerant reader,
 * then clamps league and points, so odd input ends up as a valid catalog index. The text half
 * works from a league id alone, and the rewards text is built on top of the motto. Nothing is kept
 * between calls except the constant motto table.
 */
#include "hub/ranked_standing.h"

#include <algorithm>

#include "cosmetics/board_colors.h"
#include "league/catalog.h"

namespace hub {

namespace {

// A missing key or a value that can't convert gives the fallback. The clamp comes before the cast
// because converting a double outside int's range is undefined; fractions are cut, so 3.9 reads as
// 3.
int number(const QVariantMap& m, const char* key, int fallback)
{
    const QVariant v = m.value(QLatin1String(key));
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && v.isValid() ? int(std::clamp(d, -1e6, 1e6)) : fallback;
}

}  // namespace

QVariantMap RankedStanding::best(const QVariant& ranked)
{
    if (ranked.typeId() != QMetaType::QVariantMap) return {};
    const QVariantMap map = ranked.toMap();
    QVariantMap out;
    int taken_league = -1;
    int taken_pl = -1;
    // QVariantMap keeps its keys sorted, which is the order the account hands in.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (it.value().typeId() != QMetaType::QVariantMap) continue;
        const QVariantMap s = it.value().toMap();
        const int lg = std::clamp(number(s, "league", 0), 0, league::Catalog::COUNT - 1);
        const int pl = std::clamp(number(s, "pl", 0), 0, 100);
        // The first valid entry is taken whatever its values. After that the comparisons are
        // strict, so with league 4 at 20 and then league 4 at 60 the second wins, while an equal
        // pair leaves the earlier key in place.
        if (taken_league < 0 || lg > taken_league || (lg == taken_league && pl > taken_pl)) {
            taken_league = lg;
            taken_pl = pl;
            // The current league is both fallback and lower bound: league 5 with a stored highest
            // of 2 gives 5.
            const int highest = std::clamp(number(s, "highest_league", lg), lg, league::Catalog::COUNT - 1);
            out = QVariantMap{{QStringLiteral("league"), lg},
                              {QStringLiteral("pl"), pl},
                              {QStringLiteral("mode"), it.key()},
                              {QStringLiteral("highest"), highest}};
        }
    }
    return out;
}

// Looks at all rhythms, unlike best(): one at league 3 with highest 6 and another at league 5 give
// 6 here, though best() picks the second.
int RankedStanding::unlock_index(const QVariantMap& ranked)
{
    // Each rhythm's highest league counts as at least the league it stands in now.
    int index = 0;
    for (const QVariant& v : ranked) {
        if (v.typeId() != QMetaType::QVariantMap) continue;
        const QVariantMap s = v.toMap();
        const int lg = std::clamp(number(s, "league", 0), 0, league::Catalog::COUNT - 1);
        index = std::max(index, std::clamp(number(s, "highest_league", lg), lg, league::Catalog::COUNT - 1));
    }
    return index;
}

QString RankedStanding::motto(const QString& id)
{
    static const QHash<QString, QString> mottos{
        {QStringLiteral("madeira"), QStringLiteral("Floresta, equilíbrio e o começo da sua jornada.")},
        {QStringLiteral("ferro"), QStringLiteral("Fortaleza, disciplina e as primeiras batalhas.")},
        {QStringLiteral("bronze"), QStringLiteral("Conquista, prestígio e novos horizontes.")},
        {QStringLiteral("prata"), QStringLiteral("Elegância, conhecimento e novos desafios.")},
        {QStringLiteral("ouro"), QStringLiteral("Maestria, poder e grandes vitórias.")},
        {QStringLiteral("platina"), QStringLiteral("Precisão fria e jogadas refinadas.")},
        {QStringLiteral("esmeralda"), QStringLiteral("Raízes antigas e estratégia que cresce.")},
        {QStringLiteral("diamante"), QStringLiteral("Brilho raro de quem não erra.")},
        {QStringLiteral("mestre"), QStringLiteral("Domínio do jogo e respeito do reino.")},
        {QStringLiteral("grande_mestre"), QStringLiteral("A elite do reino.")},
        {QStringLiteral("challenger"), QStringLiteral("O topo: poucos chegam aqui.")},
    };
    // An id outside the table gives an empty string.
    return mottos.value(id);
}

QString RankedStanding::rewards_text(const QString& id)
{
    QString line;
    if (id == QLatin1String("madeira")) {
        line = QStringLiteral("Recompensas: brasão da Madeira, moldura de liga no avatar e o tabuleiro padrão.");
    } else {
        QString name;
        if (cosmetics::BoardColors::is_board(id)) name = cosmetics::BoardColors::board(id).name.toString();
        if (name.isEmpty()) {
            // The id as capitalised words.
            QStringList words = id.split(QLatin1Char('_'), Qt::SkipEmptyParts);
            // Skipping empty parts guarantees that w[0] exists; grande_mestre becomes Grande
            // Mestre.
            for (QString& w : words) w[0] = w[0].toUpper();
            name = words.join(QLatin1Char(' '));
        }
        line = QStringLiteral("Recompensas: brasão e moldura de liga no avatar e a cor de tabuleiro ") +
               name + QLatin1Char('.');
    }
    return motto(id) + QLatin1Char('\n') + line;
}

}  // namespace hub
