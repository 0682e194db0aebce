// The tutorial's texts from the rules and their wrapping, where the tutorial page puts its
// panels and controls in each case, and the motion of the table's effects.
#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <utility>

#include "xeque/xeque_effects.h"
#include "xeque/xeque_tutorial.h"

namespace {

using xeque::RichLine;

// Panels and rows are matched by position, so the order of the panels is checked along with their
// words, and a new panel needs its row here in the same place. Title and picture must be equal,
// while the text has to contain just the stretch in holds, so wording around it may change. An
// asterisk opens or closes a highlight, hence the even count.
TEST(XequeTutorialTexts, PanelsReadTheRules)
{
    const auto panels = xeque::tutorial_panels();
    const struct {
        const char* title;
        const char* picture;
        const char* holds;  // a stretch of the text the rules fill in
    } rows[] = {
        {"OBJETIVO", "crowns", "Vence o *último jogador de pé*."},
        {"AS CARTAS", "cards",
         "*20 cartas*: 6 Rei, 6 Rainha, 6 Cavalo e 2 Peão Coroado, o *CORINGA*. 5 para cada um."},
        {"SUA VEZ", "backs", "Baixe de *1 a 3 cartas viradas*"},
        {"XEQUE", "xeque", "aperta *XEQUE* na jogada anterior"},
        {"RELÓGIO DE XEQUE", "clocks", "no primeiro aperto (12%) e o perigo sobe a cada nível, até 100%."},
        {"XEQUE-MATE", "mate", "é *xeque-mate*: o jogador está *fora da partida*."},
    };
    for (std::size_t i = 0; i < panels.size(); ++i) {
        EXPECT_EQ(panels[i].title, QString::fromUtf8(rows[i].title));
        EXPECT_EQ(panels[i].picture, QString::fromUtf8(rows[i].picture));
        EXPECT_TRUE(panels[i].text.contains(QString::fromUtf8(rows[i].holds)))
            << i + 1 << ": " << panels[i].text.toStdString();
        EXPECT_EQ(panels[i].text.count(QLatin1Char('*')) % 2, 0) << "highlight left open in " << i + 1;
    }
}

// Lines as "text|highlighted text|…" with the highlighted runs in brackets.
QStringList spelled(const std::vector<RichLine>& lines)
{
    QStringList out;
    for (const RichLine& line : lines) {
        QString s;
        // Runs are joined with nothing between them, so an expected line also shows on which side
        // of a highlight a space or full stop falls: "[ab] cd", "[pé].".
        for (const auto& run : line) s += run.highlight ? QLatin1Char('[') + run.text + QLatin1Char(']') : run.text;
        out << s;
    }
    return out;
}

TEST(XequeTutorialTexts, WrapsWordByWordAndCarriesTheHighlight)
{
    // One unit per character, asterisks not measured.
    const auto chars = [](const QString& s) { return double(s.size()); };
    // With a room of 10, "Vence o" takes 7 and "último" would make 14, so it starts a new line;
    // "jogador de" is exactly 10 and still fits. In the last row the highlight opened before b is
    // cut by the line end and has to be taken up again at c.
    const struct {
        const char* text;
        double room;
        QStringList lines;
    } rows[] = {
        {"Vence o *último jogador de pé*.", 10,
         {"Vence o", "[último]", "[jogador de]", "[pé]."}},
        // The asterisks do not count toward the width.
        {"*ab* cd", 5, {"[ab] cd"}},
        // A word wider than the room stays on its empty line.
        {"abcdefghijkl x", 5, {"abcdefghijkl", "x"}},
        {"a *b c* d *e*", 3, {"a [b]", "[c] d", "[e]"}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(spelled(xeque::wrap_rich(QString::fromUtf8(row.text), row.room, chars)), row.lines)
            << row.text;
    }
}

TEST(XequeTutorialLayout, PanelsAndButtonsInEachCase)
{
    const struct {
        bool portrait;
        bool from_game;
        QSizeF panel;
        QStringList labels;
        QStringList ids;
    } rows[] = {
        {false, false, {524, 344}, {"VOLTAR", "CONVIDAR", "CONTRA BOTS", "JOGAR ONLINE"},
         {"tut_back", "tut_invite", "tut_bots", "tut_online"}},
        {false, true, {524, 344}, {"VOLTAR"}, {"tut_back"}},
        {true, false, {448, 450}, {"CONTRA BOTS", "JOGAR ONLINE", "VOLTAR", "CONVIDAR"},
         {"tut_bots", "tut_online", "tut_back", "tut_invite"}},
        {true, true, {448, 450}, {"VOLTAR À PARTIDA"}, {"tut_back"}},
    };
    for (const auto& row : rows) {
        const xeque::TutorialLayout t = xeque::tutorial_layout(row.portrait, row.from_game);
        // The page starts at the origin, as the panels and buttons do. QRectF counts a rectangle
        // touching the page's edge as contained, and two that merely share an edge as not
        // intersecting.
        const QRectF page(QPointF(0, 0), t.page);
        QStringList labels, ids;
        for (const auto& b : t.buttons) {
            labels << b.label;
            ids << b.id;
            EXPECT_TRUE(page.contains(b.rect)) << b.id.toStdString();
            EXPECT_GT(b.rect.top(), t.footer_y) << "the footer lies above the buttons";
            for (const QRectF& p : t.panels) EXPECT_FALSE(p.intersects(b.rect));
        }
        EXPECT_EQ(labels, row.labels);
        EXPECT_EQ(ids, row.ids);
        for (std::size_t i = 0; i < t.panels.size(); ++i) {
            EXPECT_EQ(t.panels[i].size(), row.panel);
            EXPECT_TRUE(page.contains(t.panels[i]));
            // Starting at i + 1 compares each pair once and keeps a panel from being compared with
            // itself.
            for (std::size_t j = i + 1; j < t.panels.size(); ++j)
                EXPECT_FALSE(t.panels[i].intersects(t.panels[j]));
        }
        // Reading order: left to right, then down.
        EXPECT_LT(t.panels[0].left(), t.panels[1].left());
        // Portrait has two panels to a row, so panel 2 opens the second row; otherwise there are
        // three, and panel 3 does.
        EXPECT_LT(t.panels[1].top(), t.panels[t.portrait ? 2 : 3].top());
    }
}

TEST(XequeEffectsMotion, SlamHeartbeatAndAnnouncementRect)
{
    // The fall is eased, not linear: halfway, at 0.11 s, the scale is 1 + 2.2 * 0.25 = 1.55, where
    // a straight line would give 2.1. Opacity is full until the scale has long settled, then
    // passes 0.5 at 1.3 s and stays at 0 from 1.6 s on.
    const struct {
        double t, scale, opacity;
    } slam[] = {{0, 3.2, 1}, {0.11, 1.55, 1}, {0.22, 1, 1}, {1.0, 1, 1}, {1.3, 1, 0.5}, {1.6, 1, 0}, {2.0, 1, 0}};
    for (const auto& row : slam) {
        EXPECT_NEAR(xeque::fx::slam_scale(row.t), row.scale, 1e-9) << row.t;
        EXPECT_NEAR(xeque::fx::slam_opacity(row.t), row.opacity, 1e-9) << row.t;
    }
    // One beat lasts 0.62 s. It starts at the resting 0.1, peaks at 0.28 after a quarter and is
    // held at 0.1 where a plain sine would dip below it.
    EXPECT_NEAR(xeque::fx::heartbeat(0), 0.1, 1e-9);
    EXPECT_NEAR(xeque::fx::heartbeat(0.62 / 4), 0.28, 1e-9);
    EXPECT_NEAR(xeque::fx::heartbeat(0.62 * 0.75), 0.1, 1e-9) << "no beat in the falling half";
    // The pixels are never filled in: the expected rectangle follows from the image's proportions
    // alone.
    const QImage art(1180, 420, QImage::Format_ARGB32);
    for (const auto& [portrait, w] : {std::pair{false, 1180.0}, std::pair{true, 1000.0}}) {
        // The height follows the width, so portrait gives 1000 * 420 / 1180, about 355.9. The
        // centre lies 60 units above the origin in both cases.
        const QRectF r = xeque::fx::slam_rect(art, portrait);
        EXPECT_DOUBLE_EQ(r.width(), w);
        EXPECT_NEAR(r.height(), w * 420 / 1180, 1e-9);
        EXPECT_NEAR(r.center().x(), 0, 1e-9);
        EXPECT_NEAR(r.center().y(), -60, 1e-9);
    }
}

}  // namespace
