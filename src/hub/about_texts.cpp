/*
 * Supplies the topic texts and turns their light notation into HTML in two steps. The first step
 * escapes square brackets and writes headings as BBCode-style tags; the second escapes HTML and
 * swaps those exact tags for spans. The second step looks for the literal strings the first one
 * writes, so a change to a tag, colour or spacer has to be made in both. Neither step keeps any
 * state.
 */
#include "hub/about_texts.h"

#include <QStringList>

namespace hub {

// The list is built on the first call and lives until the program ends, so references into it stay
// valid. Array order is the row order on the page, and the index is what show_topic receives. Each
// title doubles as a label, and the last one is also compared by text to decide whether the
// community buttons appear.
const std::array<AboutTopic, 6>& AboutTexts::topics()
{
    static const std::array<AboutTopic, 6> list{{
        {QStringLiteral("O PROJETO"), QStringLiteral("about_ico_projeto"),
         QStringLiteral(
             "Xadrez de verdade, em um reino.\n\n"
             "O VELDOR Rivoru é um jogo de xadrez online e gratuito, feito para jogar no "
             "navegador, no PC ou no celular, dentro de um reino medieval em pixel art. Você "
             "sobe pelas ligas enfrentando onze bots, do Madeira ao Challenger, joga contra "
             "pessoas em partidas casuais ou ranqueadas e analisa cada partida com um motor de "
             "xadrez para entender onde acertou e onde errou.\n\n"
             "Além do xadrez clássico, o reino guarda dois jogos próprios: o XEQUE, um jogo de "
             "cartas e blefe para quatro jogadores, e a MARCHA REAL, uma corrida de peões em "
             "duas equipes movida por cartas.")},
        {QStringLiteral("COMO JOGAR"), QStringLiteral("about_ico_como"),
         QStringLiteral(
             "Clique numa peça e depois numa casa marcada, ou arraste a peça até lá.\n\n"
             "Durante a partida, ESC abre a pergunta para desistir. O jogo pode ocupar a tela "
             "inteira pelo botão de tela cheia; no PC, Alt+Enter faz o mesmo. Quando você joga "
             "de pretas, o tabuleiro vira: as suas peças ficam sempre embaixo, perto de você.")},
        {QStringLiteral("SISTEMA DE LIGAS"), QStringLiteral("about_ico_ligas"),
         QStringLiteral(
             "São onze ligas, nesta ordem: Madeira, Ferro, Bronze, Prata, Ouro, Platina, "
             "Esmeralda, Diamante, Mestre, Grande Mestre e Challenger.\n\n"
             "Cada ritmo ranqueado (3, 5, 10 e 20 minutos) tem a sua própria liga e os seus "
             "próprios pontos de liga (PL). Com 100 PL você sobe para a liga seguinte. Nas "
             "ligas de baixo as vitórias rendem mais pontos; lá no alto, cada ponto custa "
             "mais.\n\n"
             "O pareamento busca adversários do seu nível real, não só da sua liga. Um empate "
             "contra alguém mais forte também rende PL. Quando a fila está vazia, você pode "
             "enfrentar um adversário de IA, sempre marcado como tal: ele vale metade dos "
             "pontos e não conta para o placar.\n\n"
             "O Challenger reúne os melhores de cada ritmo. A liga mais alta que você "
             "alcançar libera para sempre o brasão, a moldura e a cor de tabuleiro dela.")},
        {QStringLiteral("MODOS DE JOGO"), QStringLiteral("about_ico_modos"),
         QStringLiteral(
             "## RIVORU\n"
             "• Desafio das ligas: vença os bots, um por liga, e ganhe as recompensas de cada "
             "um.\n"
             "• Online casual: partidas contra pessoas em quatro ritmos, sem valer PL.\n"
             "• Ranqueada: com uma conta, cada vitória e cada derrota mexem nos seus PL.\n"
             "## XEQUE\n"
             "Um jogo de cartas e blefe para quatro: jogue as suas cartas, desconfie das dos "
             "outros e seja o último de pé.\n"
             "## MARCHA REAL\n"
             "Duas equipes de peões correm pelo tabuleiro ao ritmo das cartas. Coroe os seus "
             "peões antes dos adversários.")},
        {QStringLiteral("PERSONALIZAÇÃO"), QStringLiteral("about_ico_perso"),
         QStringLiteral(
             "Na página do perfil você escolhe o seu avatar, o título, o brasão e a moldura. "
             "Novos avatares chegam quando você vence os bots das ligas.\n\n"
             "Em TABULEIRO E PEÇAS você escolhe as cores das casas do tabuleiro e o conjunto "
             "de peças com que prefere jogar.")},
        {QStringLiteral("COMUNIDADE E SUPORTE"), QStringLiteral("about_ico_comunidade"),
         QStringLiteral(
             "Entre na comunidade do VELDOR no Discord para encontrar adversários, participar "
             "de desafios e acompanhar as novidades, e siga %1 no Instagram.\n\n"
             "Encontrou um problema, tem uma dúvida, uma sugestão ou algo com um pagamento? "
             "Use FALAR COM O SUPORTE: a resposta da equipe chega aqui mesmo, dentro do jogo.")
             .arg(QLatin1String(INSTAGRAM_HANDLE))},
    }};
    return list;
}

QString AboutTexts::about_bbcode(const QString& text)
{
    QString escaped = text;
    // Done before any tag is added, otherwise the function's own tags would be escaped too. A
    // "[b]" typed in a topic becomes "[lb]b]" and can no longer be taken for a tag.
    escaped.replace(QLatin1Char('['), QStringLiteral("[lb]"));
    QStringList out;
    for (const QString& line : escaped.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("## "))) {
            // The spacer depends on earlier output, not on earlier headings: "## A", "x", "## B"
            // gives a spacer only before B, while a heading on the very first line gets none.
            if (!out.isEmpty()) out << QStringLiteral("[font_size=10] [/font_size]");
            // Skips the three characters of the "## " marker. A line starting with "##" and no
            // space is kept as ordinary text.
            out << QStringLiteral("[color=#f3c55a][b]%1[/b][/color]").arg(line.mid(3));
        } else {
            out << line;
        }
    }
    return out.join(QLatin1Char('\n'));
}

// The order of replacements matters: HTML escaping, then tags, then brackets, then line breaks.
QString AboutTexts::bbcode_html(const QString& bbcode)
{
    // Only the tags made above exist; everything else is text.
    QString s = bbcode.toHtmlEscaped();
    // A non-breaking space is used because an ordinary one alone on its line would collapse, and
    // the 10 px gap with it.
    s.replace(QStringLiteral("[font_size=10] [/font_size]"),
              QStringLiteral("<span style=\"font-size:10px\">&nbsp;</span>"));
    s.replace(QStringLiteral("[color=#f3c55a][b]"), QStringLiteral("<span style=\"color:#f3c55a\"><b>"));
    s.replace(QStringLiteral("[/b][/color]"), QStringLiteral("</b></span>"));
    // Brackets return only after the tags have been replaced. Done earlier, a bracketed word in
    // the text could turn into one of the tags matched above.
    s.replace(QStringLiteral("[lb]"), QStringLiteral("["));
    // HTML folds a newline into a space, so each becomes a break; the blank line between
    // paragraphs gives two in a row.
    s.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return s;
}

}  // namespace hub
