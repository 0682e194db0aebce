/*
 * Supplies the tutorial's texts and picture paths as plain data and tells the drawing code which
 * pictures are boards. tutorial_pages() builds the array by value; the page drawer picks one
 * entry, asks shows_board() about its picture unless it is a cards page, and lays out the rows by
 * the page's kind. The two sides agree by position alone: a row is a bare list of strings whose
 * columns change meaning with the kind, and nothing here checks them.
 */
#include "marcha/marcha_tutorial.h"

namespace marcha {

namespace {

// On a board page this path serves as a marker: the drawer sees it through shows_board() and
// paints the board region of the table plate instead of loading the file. The file name must keep
// starting with "tabuleiro", or the page would be treated as an ordinary picture.
constexpr char BOARD[] = "marcha/art/tutorial/tabuleiro_com_pecas.png";
// Passes the same test as BOARD, so the drawer shows the same plate region for either path.
constexpr char BOARD_MOVE[] = "marcha/art/tutorial/tabuleiro_jogada_em_destaque.png";

}  // namespace

// Judges by the path text alone, without opening a file, so it gives the same answer whether or
// not the picture is packaged.
bool shows_board(const TutorialPage& page)
{
    const QString prefix = QStringLiteral("marcha/art/tutorial/");
    // Both the folder and the start of the file name must match: "cartas_todas.png" is in the
    // folder but fails the second test, and "marcha/art/simbolos_de_acao.png" already fails the
    // first.
    return page.img.startsWith(prefix) && page.img.mid(prefix.size()).startsWith(QLatin1String("tabuleiro"));
}

// The array order is the reading order: the drawer shows index + 1 as the page number and changes
// the last button's label on the final entry. The count is part of the return type, here and in
// the header; with fewer entries than 7, the rest would silently be blank pages.
std::array<TutorialPage, 7> tutorial_pages()
{
    using K = TutorialPage::Kind;
    // Each entry is filled by position: title, img, kind, intro, rows, outro, marks. An empty
    // intro or outro takes no room on the page. On cards pages the first column is split into
    // ranks, so "9 8 6 3 2" asks for five card faces. The page with marks set needs its five rows
    // in the order of the points in board_marks(), since the numbers on the picture and in the
    // rows are counted separately.
    return {{
        {QStringLiteral("BEM-VINDO À MARCHA REAL"), QString::fromLatin1(BOARD), K::rules,
         QStringLiteral("Quatro reinos disputam uma corrida de peões ao redor da mesa. Cada carta "
                        "jogada faz a sua tropa avançar."),
         {{QStringLiteral("SUA DUPLA"),
           QStringLiteral("Você é MARFIM, embaixo, e joga em dupla com ÔNIX, no alto da mesa.")},
          {QStringLiteral("ADVERSÁRIOS"),
           QStringLiteral("RUBI e ESMERALDA, dos lados, também formam uma dupla.")},
          {QStringLiteral("A VEZ"),
           QStringLiteral("A vez passa no sentido anti-horário e os peões correm no sentido "
                          "horário. Cada jogador tem 15 segundos.")},
          {QStringLiteral("OBJETIVO"),
           QStringLiteral("Coroar os 8 peões da sua dupla antes da outra dupla.")}},
         {}, false},
        {QStringLiteral("O CAMINHO"), QString::fromLatin1(BOARD), K::steps, {},
         {{QStringLiteral("PÁTIO"), QStringLiteral("Onde os 4 peões de cada reino começam.")},
          {QStringLiteral("PORTÃO"), QStringLiteral("A casa de saída do seu reino para a Muralha.")},
          {QStringLiteral("MURALHA"),
           QStringLiteral("A pista de 76 casas, percorrida no sentido horário.")},
          {QStringLiteral("ENTRADA DO SALÃO"),
           QStringLiteral("A casa de onde o peão entra no Salão do Trono.")},
          {QStringLiteral("SALÃO DO TRONO"),
           QStringLiteral("4 casas: o peão que entra é COROADO.")}},
         {}, true},
        {QStringLiteral("AS CARTAS (1/2)"), QStringLiteral("marcha/art/tutorial/cartas_todas.png"), K::cards,
         QStringLiteral("São 52 cartas, em mãos de 4, 4 e 5. Quem tem peão no Pátio sempre recebe "
                        "um A ou um K. Joga-se uma carta por vez."),
         {{QStringLiteral("A"), QStringLiteral("ÁS"),
           QStringLiteral("Tira um peão do Pátio, anda 11 ou anda 1.")},
          {QStringLiteral("K"), QStringLiteral("REI"), QStringLiteral("Só tira um peão do Pátio.")},
          {QStringLiteral("Q"), QStringLiteral("DAMA"), QStringLiteral("Anda 12 casas.")},
          {QStringLiteral("J"), QStringLiteral("VALETE"),
           QStringLiteral("Troca um peão seu com qualquer outra peça. Depois de coroar os 4, vale "
                          "com os peões do aliado.")}},
         {}, false},
        {QStringLiteral("AS CARTAS (2/2)"), QStringLiteral("marcha/art/simbolos_de_acao.png"), K::cards, {},
         {{QStringLiteral("10"), QStringLiteral("DEZ"),
           QStringLiteral("Anda 10 ou faz o próximo jogador descartar 1 carta ao acaso.")},
          {QStringLiteral("9 8 6 3 2"), QStringLiteral("NÚMEROS"),
           QStringLiteral("Andam o número da carta.")},
          {QStringLiteral("7"), QStringLiteral("SETE"),
           QStringLiteral("7 casas divididas entre até 2 peões seus (4 + 3, por exemplo) ou todas "
                          "num só.")},
          {QStringLiteral("5"), QStringLiteral("CINCO"),
           QStringLiteral("Anda 5 com qualquer peça da mesa.")},
          {QStringLiteral("4"), QStringLiteral("MENOS 4"),
           QStringLiteral("O peão volta 4 casas. Saindo do Portão, cai perto da sua Entrada: um "
                          "atalho.")}},
         QStringLiteral("Sem jogada possível, descarte uma carta."), false},
        {QStringLiteral("CAPTURA E PROTEÇÃO"), QString::fromLatin1(BOARD_MOVE), K::rules, {},
         {{QStringLiteral("CAPTURA"),
           QStringLiteral("Parar na casa de outro peão manda ele de volta ao Pátio, até o do "
                          "aliado.")},
          {QStringLiteral("PORTÃO PROTEGIDO"),
           QStringLiteral("Um peão no próprio Portão bloqueia a casa: ninguém passa, para ou troca "
                          "com ele.")},
          {QStringLiteral("ENTRADA TRANCADA"),
           QStringLiteral("Um peão da outra dupla na Entrada de um reino a tranca até sair. Parar "
                          "nele o captura.")}},
         {}, false},
        {QStringLiteral("COROAÇÃO E VITÓRIA"), QString::fromLatin1(BOARD), K::rules, {},
         {{QStringLiteral("COROAÇÃO"),
           QStringLiteral("Da Entrada o peão entra no Salão do Trono. O número tem que caber, sem "
                          "passar do fim nem pular peões seus.")},
          {QStringLiteral("AJUDE O ALIADO"),
           QStringLiteral("Quem coroa os 4 peões passa a jogar com os peões do aliado.")},
          {QStringLiteral("VITÓRIA"), QStringLiteral("A dupla que coroar os 8 peões vence.")}},
         {}, false},
        {QStringLiteral("COMO JOGAR NA TELA"), QString::fromLatin1(BOARD_MOVE), K::steps, {},
         {{QStringLiteral("ESCOLHA"), QStringLiteral("Toque numa carta: ela sobe.")},
          {QStringLiteral("JOGUE"), QStringLiteral("Toque em JOGAR CARTA.")},
          {QStringLiteral("MOVA"),
           QStringLiteral("Toque na peça marcada. No 7 escolha a divisão; no A e no 10, a opção. "
                          "CANCELAR devolve a carta.")},
          {QStringLiteral("TEMPO"),
           QStringLiteral("Quando o tempo acaba, o jogo faz uma jogada por você.")}},
         {}, false},
    }};
}

}  // namespace marcha
