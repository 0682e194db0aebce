/*
 * Builds the content and the geometry of the tutorial page; nothing here draws or keeps state
 * between calls. tutorial_panels supplies six texts with asterisk marks, and tutorial_layout
 * supplies six rectangles in the same index order, so panel i belongs in rectangle i. wrap_rich
 * turns a marked text into lines of runs, with the caller supplying the measuring function, so it
 * needs no font of its own. The button ids set here are the names by which a press can be told
 * apart.
 */
#include "xeque/xeque_tutorial.h"

#include <QStringList>
#include <cmath>

#include "xeque/cards.h"
#include "xeque/rules.h"

namespace xeque {

namespace {

int card_count(Card c)
{
    // The card's enum value is the index, so the order of DECK_COUNTS has to match the order of
    // Card.
    return DECK_COUNTS[std::size_t(c)];
}

int percent(double chance)
{
    // Rounds instead of truncating: 0.29 * 100 is slightly under 29 in binary floating point, and
    // a plain cast would show 28.
    return int(std::lround(chance * 100));
}

}  // namespace

std::array<TutorialPanel, 6> tutorial_panels()
{
    // The arguments fill the %d marks strictly by position, so reordering the sentence means
    // reordering them too.
    const QString cards = QString::asprintf(
        "*%d cartas*: %d Rei, %d Rainha, %d Cavalo e %d Peão Coroado, o *CORINGA*. %d para cada "
        "um.",
        Rules::deck_size(), card_count(Card::rei), card_count(Card::rainha),
        card_count(Card::cavalo), card_count(Card::peao), Rules::HAND);
    // A doubled %% prints one percent sign; front and back are the first and last levels of the
    // chance table.
    const QString clock = QString::asprintf(
        "*Quem perde o desafio aciona o seu Relógio*: pode estourar já no primeiro aperto (%d%%) "
        "e o perigo sobe a cada nível, até %d%%.",
        percent(Rules::CLOCK_CHANCES.front()), percent(Rules::CLOCK_CHANCES.back()));
    return {{
        {QStringLiteral("OBJETIVO"),
         QStringLiteral("Quatro jogadores à mesa. Vence o *último jogador de pé*."),
         QStringLiteral("crowns")},
        {QStringLiteral("AS CARTAS"), cards, QStringLiteral("cards")},
        {QStringLiteral("SUA VEZ"),
         QStringLiteral("Baixe de *1 a 3 cartas viradas* e diga que são a peça pedida. Pode ser "
                        "verdade. Pode ser blefe."),
         QStringLiteral("backs")},
        {QStringLiteral("XEQUE"),
         QStringLiteral("O próximo jogador joga ou aperta *XEQUE* na jogada anterior: as cartas "
                        "dela são reveladas."),
         QStringLiteral("xeque")},
        {QStringLiteral("RELÓGIO DE XEQUE"), clock, QStringLiteral("clocks")},
        {QStringLiteral("XEQUE-MATE"),
         QStringLiteral("Se o Relógio disparar, é *xeque-mate*: o jogador está *fora da "
                        "partida*."),
         QStringLiteral("mate")},
    }};
}

// With one unit per character and room 3, "a *b c* d" breaks into "a *b" and "c* d", then gives
// the runs "a " plain, "b" highlighted, and on the next line "c" highlighted, " d" plain. An empty
// text gives no lines.
std::vector<RichLine> wrap_rich(const QString& text, double room,
                                const std::function<double(const QString&)>& width)
{
    // Takes its string by value because remove edits in place; the marked text must survive for
    // the second pass.
    const auto plain = [](QString s) { return s.remove(QLatin1Char('*')); };
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        const QString tried = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // A single word wider than the room is kept whole on its own line and overflows it.
        if (!line.isEmpty() && width(plain(tried)) > room) {
            lines.push_back(line);
            line = word;
        } else {
            line = tried;
        }
    }
    if (!line.isEmpty()) lines.push_back(line);

    std::vector<RichLine> out;
    // Declared outside the loop over lines, which is what carries an open highlight across a
    // break.
    bool on = false;
    for (const QString& l : lines) {
        RichLine runs;
        QString run;
        for (const QChar c : l) {
            if (c != QLatin1Char('*')) {
                run += c;
                continue;
            }
            // A mark at the start of a line closes an empty run, which is skipped.
            if (!run.isEmpty()) runs.push_back({run, on});
            run.clear();
            on = !on;
        }
        if (!run.isEmpty()) runs.push_back({run, on});
        out.push_back(runs);
    }
    return out;
}

TutorialLayout tutorial_layout(bool portrait, bool from_game)
{
    TutorialLayout t;
    t.portrait = portrait;
    if (!portrait) {
        t.page = {1920, 1080};
        t.heading = QRectF(152, 40, 900, 110);
        t.heading_size = 104;
        // Three to a row in two rows, 524 × 344 with 22 between.
        const double pw = 524, ph = 344, gap = 22;
        // Centres the grid: 3 * 524 + 2 * 22 = 1616, so x0 is 152, the same left edge as the
        // heading.
        const double x0 = (t.page.width() - (3 * pw + 2 * gap)) / 2;
        const double y0 = 176;
        // The remainder picks the column and the quotient the row: panel 4 is column 1, row 1, at
        // (698, 542).
        for (int i = 0; i < 6; ++i)
            t.panels[i] = QRectF(x0 + (i % 3) * (pw + gap), y0 + (i / 3) * (ph + gap), pw, ph);
        t.picture_h = 146;
        t.footer_y = y0 + 2 * ph + gap + 58;
        t.footer_size = from_game ? 38 : 32;
        const double right = x0 + 3 * pw + 2 * gap;
        const double bh = 84, by = t.page.height() - 36 - bh;
        if (from_game) {
            t.buttons.push_back({QRectF(right - 300, by, 300, bh), QStringLiteral("VOLTAR"),
                                 QStringLiteral("tut_back"), false});
            return t;
        }
        // One row at the bottom right, left to right.
        const struct {
            const char* label;
            const char* id;
            double w;
            bool gold;
        } row[] = {{"VOLTAR", "tut_back", 230, false},
                   {"CONVIDAR", "tut_invite", 260, false},
                   {"CONTRA BOTS", "tut_bots", 320, true},
                   {"JOGAR ONLINE", "tut_online", 340, true}};
        // Starts from the grid's right edge, 1768, and takes off the widths (1150) and three gaps
        // of 18, giving 564, so the last button ends flush with the panels. Another button needs
        // another gap here.
        double x = right;
        for (const auto& b : row) x -= b.w;
        x -= 3 * 18;
        for (const auto& b : row) {
            t.buttons.push_back({QRectF(x, by, b.w, bh), QString::fromUtf8(b.label),
                                 QString::fromLatin1(b.id), b.gold});
            x += b.w + 18;
        }
        return t;
    }
    t.page = {1080, 1920};
    t.heading = QRectF(84, 44, 900, 100);
    t.heading_size = 96;
    // Two to a row in three rows, 448 × 450, 16 between columns and 20 between rows.
    const double pw = 448, ph = 450, gx = 16, gy = 20;
    // The same centring for two columns: 912 across leaves 84 at each side.
    const double x0 = (t.page.width() - (2 * pw + gx)) / 2;
    const double y0 = 236;
    for (int i = 0; i < 6; ++i)
        t.panels[i] = QRectF(x0 + (i % 2) * (pw + gx), y0 + (i / 2) * (ph + gy), pw, ph);
    t.picture_h = 170;
    t.footer_y = y0 + 3 * ph + 2 * gy + 52;
    t.footer_size = 32;
    const double across = 2 * pw + gx;
    const double bh = 84;
    if (from_game) {
        t.buttons.push_back({QRectF(x0, t.page.height() - 40 - 96, across, 96),
                             QStringLiteral("VOLTAR À PARTIDA"), QStringLiteral("tut_back"), false});
        return t;
    }
    // Two rows across the bottom: the two ways to play above, back and invite under them.
    const double half = (across - gx) / 2;
    // Worked up from the bottom: y2 is 1800 and y1 is 1700, below the footer's baseline at 1678.
    const double y2 = t.page.height() - 36 - bh, y1 = y2 - 16 - bh;
    t.buttons = {
        {QRectF(x0, y1, half, bh), QStringLiteral("CONTRA BOTS"), QStringLiteral("tut_bots"), true},
        {QRectF(x0 + half + gx, y1, half, bh), QStringLiteral("JOGAR ONLINE"),
         QStringLiteral("tut_online"), true},
        {QRectF(x0, y2, half, bh), QStringLiteral("VOLTAR"), QStringLiteral("tut_back"), false},
        {QRectF(x0 + half + gx, y2, half, bh), QStringLiteral("CONVIDAR"),
         QStringLiteral("tut_invite"), false},
    };
    return t;
}

}  // namespace xeque
