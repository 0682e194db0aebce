/*
 * Builds the Portuguese texts for a league from its id alone, with no state beyond a constant
 * table. The rewards text puts the league's motto on the first line and its rewards on the second,
 * taking the colour's name from the board colours where they know the id.
 */
#include "hub/league_texts.h"

#include <QHash>
#include <QStringList>

#include "cosmetics/board_colors.h"

namespace hub {

QString LeagueTexts::motto(const QString& id)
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
    // An unknown id gives an empty string.
    return mottos.value(id);
}

// "madeira" has its own sentence, because its reward is the standard board and not a board colour.
QString LeagueTexts::rewards_text(const QString& id)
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
            // Empty parts were skipped in the split, so w[0] exists in each word: "grande_mestre"
            // becomes "Grande Mestre".
            for (QString& w : words) w[0] = w[0].toUpper();
            name = words.join(QLatin1Char(' '));
        }
        line = QStringLiteral("Recompensas: brasão e moldura de liga no avatar e a cor de tabuleiro ") +
               name + QLatin1Char('.');
    }
    // With an unknown id the motto is empty, and the text starts with the line break.
    return motto(id) + QLatin1Char('\n') + line;
}

}  // namespace hub
