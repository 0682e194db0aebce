// The history rows as tables over a fixture history: which tab keeps which game, what each
// row reads and offers, and the dates on the player's own clock.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>

#include "zone_guard.h"
#include "hub/history_rows.h"
#include "platform/fonts.h"

namespace hub::testing {
namespace {

// Text that does not parse becomes an empty object without any failure here, so a typo in a raw
// string below shows up only as a row with default values.
QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// The two moves simply alternate, so beyond the second ply the record is no playable game; only
// its length and colour matter. The length goes both into plies and into the record's move list,
// which keeps the two in step. The finish lies 600 s after the start: the default start is
// 09/10/2025 08:53:20 UTC, so such a game ends at 09:03:20, the time the compact rows expect.
QJsonObject chess(const char* mode, const char* result, const char* opponent, const char* colour,
                  int moves, qint64 started = 1760000000)
{
    QJsonArray list;
    for (int i = 0; i < moves; ++i) list.append(i % 2 ? QStringLiteral("e7e5") : QStringLiteral("e2e4"));
    QJsonObject record{{"mode", mode}, {"human_color", colour}, {"moves", list},
                       {"started_at", double(started)}, {"result", result}};
    return QJsonObject{{"mode_id", "chess"},       {"mode", mode},           {"result", result},
                       {"opponent", opponent},     {"color", colour},        {"plies", moves},
                       {"started_at", double(started)}, {"finished_at", double(started + 600)},
                       {"record", record}};
}

// Ten games of every kind, newest first, the way the match history keeps them.
QJsonArray fixture()
{
    // The tables below address these games by position, so a new one belongs at the end; put in
    // the middle, it would shift the expected rows. Any addition also changes the counts per tab.
    QJsonArray a;
    a.append(chess("bot", "win", "Madeirinha", "w", 30));
    a.append(chess("casual", "loss", "Rival_22", "b", 41));
    a.append(chess("ranked", "draw", "Torre", "w", 80));
    a.append(chess("local", "win", "", "", 12));
    // A single ply, for the singular "1 lance" and for rounding up: half a move still counts as
    // one.
    a.append(chess("ranked", "abandon", "Fugitivo", "b", 1));
    a.append(json(R"({"mode_id":"xeque","mode":"xeque","result":"win","opponent":"","plies":9,
        "placement":1,"players":4,"duration_s":754,"data":{"rounds":7},"finished_at":1760000000})"));
    // Rounds and players are left out on purpose, so that the row has to fall back on its
    // defaults.
    a.append(json(R"({"mode_id":"xeque","mode":"xeque","result":"loss","placement":3,
        "duration_s":65,"finished_at":1760000000})"));
    a.append(json(R"({"mode_id":"marcha_real","mode":"marcha","result":"loss","opponent":"Bots",
        "plies":22,"ally":"Ana","data":{"rounds":4,"crowned":[2,4]},"finished_at":1760000000})"));
    a.append(json(R"({"mode":"friend","result":"win","opponent":"Amigo","plies":20,"color":"w",
        "finished_at":1760000000})"));
    // The barest entry: no opponent, plies or data, so name and numbers must come from the mode
    // and from zeros.
    a.append(json(R"({"mode_id":"marcha_real","mode":"marcha","result":"draw","finished_at":1760000000})"));
    return a;
}

// The tab ids are matched against "mode", not "mode_id": the marcha tab finds its two games
// although their mode_id is marcha_real. The friend game has no tab but can still be picked by its
// mode, which is why it has a case here.
TEST(HistoryFilters, EachTabKeepsItsOwnModeAndTheRestOnlyUnderAll)
{
    const struct {
        const char* filter;
        int count;
    } cases[] = {{"all", 10}, {"bot", 1},    {"casual", 1}, {"ranked", 2},
                 {"local", 1}, {"marcha", 2}, {"xeque", 2},  {"friend", 1}};
    const QJsonArray entries = fixture();
    for (const auto& c : cases) {
        const QList<QJsonObject> kept = HistoryRows::pick(entries, QString::fromLatin1(c.filter));
        EXPECT_EQ(kept.size(), c.count) << c.filter;
        // A right count could still hide a wrong game, so the mode of each kept entry is checked
        // too; "all" mixes modes and is left out.
        for (const QJsonObject& e : kept)
            if (QLatin1String(c.filter) != QLatin1String("all")) {
                EXPECT_EQ(e.value("mode").toString(), QLatin1String(c.filter));
            }
    }
    // The ONLINE tab is the casual one; a mode without a tab is only under TODAS.
    const auto& f = HistoryRows::filters();
    // Stops the test here on a wrong size, since the next lines index the list directly.
    ASSERT_EQ(f.size(), 7u);
    EXPECT_STREQ(f[2].id, "casual");
    EXPECT_STREQ(f[2].text, "ONLINE");
    for (const HistoryFilter& t : f) EXPECT_STRNE(t.id, "friend");
    // A mode without a tab borrows the icon of TODAS.
    EXPECT_EQ(HistoryRows::icon_for("friend"), "ico_todas");
    EXPECT_EQ(HistoryRows::icon_for("ranked"), "ico_ranqueada");
    // Entries that are not objects are skipped, never shown as empty rows.
    QJsonArray odd{1, "x", QJsonValue(), QJsonObject{{"mode", "bot"}}};
    EXPECT_EQ(HistoryRows::pick(odd, "all").size(), 1);
}

// Rows are built with empty links, so they must read completely without any analysis callbacks.
// The zone is fixed although no date is checked. Chess plies are shown as full moves, rounded up:
// 41 plies read 21 lances, 30 read 15. An empty colour, as in the local game, reads Brancas.
TEST(HistoryRows, ArtRowsReadWhatEachGameWas)
{
    const QTimeZone utc = QTimeZone::utc();
    const struct {
        int index;
        const char* result;
        QRgb colour;
        // Picks the losing look, which an abandoned game shares with a defeat; dimmed marks draws
        // and local games. No row here has both set.
        bool lost;
        bool dimmed;
        const char* mode_line;
        const char* name;
        const char* info;
    } cases[] = {
        {0, "VITÓRIA", 0xff6fe07a, false, false, "CONTRA COMPUTADOR", "vs  Madeirinha", "15 lances   ·   Brancas"},
        {1, "DERROTA", 0xffff5b5b, true, false, "ONLINE CASUAL", "vs  Rival_22", "21 lances   ·   Pretas"},
        {2, "EMPATE", 0xfff3d27e, false, true, "RANQUEADA", "vs  Torre", "40 lances   ·   Brancas"},
        // A local game is never lost, reads PARTIDA LOCAL and names its mode, not a rival.
        {3, "PARTIDA LOCAL", 0xff6fe07a, false, true, "LOCAL", "Local", "6 lances   ·   Brancas"},
        {4, "ABANDONADA", 0xffff5b5b, true, false, "RANQUEADA", "vs  Fugitivo", "1 lance   ·   Pretas"},
        {5, "VITÓRIA", 0xff6fe07a, false, false, "XEQUE", "Xeque", "7 rodadas   ·   1º de 4"},
        // Missing numbers show as 0, missing players as 4.
        {6, "DERROTA", 0xffff5b5b, true, false, "XEQUE", "Xeque", "0 rodadas   ·   3º de 4"},
        {7, "DERROTA", 0xffff5b5b, true, false, "MARCHA REAL", "vs  Bots", "22 jogadas   ·   coroados 2 x 4"},
        // Without mode_id the game is chess.
        {8, "VITÓRIA", 0xff6fe07a, false, false, "CONTRA AMIGO", "vs  Amigo", "10 lances   ·   Brancas"},
        {9, "EMPATE", 0xfff3d27e, false, true, "MARCHA REAL", "Marcha Real", "0 jogadas   ·   coroados 0 x 0"},
    };
    const QJsonArray entries = fixture();
    for (const auto& c : cases) {
        const HistoryRow r = HistoryRows::row(entries.at(c.index).toObject(), {}, utc);
        SCOPED_TRACE(c.index);
        EXPECT_EQ(r.result, QString::fromUtf8(c.result));
        EXPECT_EQ(r.result_colour, c.colour);
        EXPECT_EQ(r.lost, c.lost);
        EXPECT_EQ(r.dimmed, c.dimmed);
        EXPECT_EQ(r.mode_line, QString::fromUtf8(c.mode_line));
        EXPECT_EQ(r.name_line, QString::fromUtf8(c.name));
        EXPECT_EQ(r.info, QString::fromUtf8(c.info));
        // Games 0 to 4 name chess as their mode_id; game 8 has none and must still count as chess.
        EXPECT_EQ(r.chess, c.index <= 4 || c.index == 8);
    }
}

// Review needs a summary and its report, while analysing needs a record with more than one move.
// The precision depends on the summary alone and is written with a decimal comma, 86.6 as 86,6%.
TEST(HistoryRows, TheAnalyseActionsFollowTheRecordTheSummaryAndTheReport)
{
    const QJsonObject summary{{"accuracy", 86.6}, {"played_at", 1760000000.0}};
    const struct {
        int moves;
        bool has_summary;
        bool report;
        bool can_review;
        bool can_analyze;
        const char* precision;
    } cases[] = {
        {30, false, false, false, true, ""},
        {30, true, true, true, true, "precisão 86,6%"},
        // The report file was pruned: the precision stays and only ANALISAR is offered.
        {30, true, false, false, true, "precisão 86,6%"},
        {1, false, false, false, false, ""},
        {0, false, false, false, false, ""},
    };
    for (const auto& c : cases) {
        HistoryLinks links;
        links.summary_for = [&](const analysis::MatchRecord&) {
            return c.has_summary ? summary : QJsonObject();
        };
        links.has_report = [&](const QJsonObject&) { return c.report; };
        QJsonObject e = chess("bot", "win", "Ferro", "b", c.moves);
        // The zero case drops the whole record rather than keeping an empty move list, so a
        // missing record is covered as well.
        if (c.moves == 0) e.remove("record");
        const HistoryRow r = HistoryRows::row(e, links);
        SCOPED_TRACE(c.moves);
        EXPECT_EQ(r.can_review, c.can_review);
        EXPECT_EQ(r.can_analyze, c.can_analyze);
        EXPECT_EQ(r.precision, QString::fromUtf8(c.precision));
        // Holds in the last case too, where the record is gone: the entry's own colour is enough
        // to choose the pawn.
        EXPECT_EQ(r.pawn_icon, "ico_peao_preto");
    }
}

// The compact list has its own colours and wording, apart from the art row's. A duration of 754 s
// reads 12:34 min, an empty opponent leaves out the "vs" part, and a local game does not name the
// side played. The variants add a second line saying that there is no move analysis.
TEST(HistoryRows, CompactRowsCarryTheirOwnLines)
{
    const QTimeZone utc = QTimeZone::utc();
    const QJsonArray entries = fixture();
    const struct {
        int index;
        const char* head;
        QRgb colour;
        QStringList lines;
    } cases[] = {
        {0, "VITÓRIA  ·  Contra o computador  ·  vs Madeirinha", 0xff8fe08a,
         {"09/10/2025 09:03  ·  15 lances  ·  de Brancas"}},
        {3, "PARTIDA LOCAL  ·  Local", 0xff8fe08a, {"09/10/2025 09:03  ·  6 lances"}},
        {5, "VITÓRIA  ·  Xeque", 0xff8fe08a,
         {"09/10/2025 08:53  ·  7 rodadas  ·  1º de 4  ·  12:34 min", "Modo de blefe · sem análise de lances"}},
        {7, "DERROTA  ·  Marcha Real  ·  vs Bots", 0xfff2a070,
         {"09/10/2025 08:53  ·  22 jogadas  ·  coroados 2 x 4  ·  aliado Ana",
          "Modo de cartas · sem análise de lances"}},
    };
    for (const auto& c : cases) {
        const HistoryRow r = HistoryRows::row(entries.at(c.index).toObject(), {}, utc);
        SCOPED_TRACE(c.index);
        EXPECT_EQ(r.head, QString::fromUtf8(c.head));
        EXPECT_EQ(r.head_colour, c.colour);
        // Compares whole lists, so an extra or missing line fails as well as a wrong text.
        EXPECT_EQ(r.lines, c.lines);
    }
}

TEST(HistoryDates, TimesAreShownOnThePlayersOwnClock)
{
    // 02:30 UTC on 10 March is still 9 March, 23:30, three hours west of Greenwich.
    const qint64 t = QDateTime(QDate(2026, 3, 10), QTime(2, 30), QTimeZone::utc()).toSecsSinceEpoch();
    // Offsets are in seconds east of UTC, so zones to the west are negative.
    const QTimeZone brasilia(-3 * 3600);
    const QTimeZone tokyo(9 * 3600);
    const struct {
        QJsonObject entry;
        QTimeZone zone;
        const char* text;
    } cases[] = {
        {{{"finished_at", double(t)}}, QTimeZone::utc(), "10/03/2026 02:30"},
        {{{"finished_at", double(t)}}, brasilia, "09/03/2026 23:30"},
        {{{"finished_at", double(t)}}, tokyo, "10/03/2026 11:30"},
        // The start time stands in for a missing finish, and nothing at all is the epoch.
        {{{"started_at", double(t - 3600)}}, brasilia, "09/03/2026 22:30"},
        {{}, QTimeZone::utc(), "01/01/1970 00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(HistoryRows::date_text(c.entry, c.zone), c.text);
    // Without a zone the row reads Brasília's time, as every time of the game, not the device's.
    const test::ZoneGuard device("Asia/Tokyo");
    const QJsonObject e{{"finished_at", double(t)}};
    // The device's zone is set to Tokyo so that a wrong default would show: the device's clock
    // would read 10/03/2026 11:30 instead.
    EXPECT_EQ(HistoryRows::date_text(e), QStringLiteral("09/03/2026 23:30"));
}

TEST(HistoryFit, ALongNameShrinksToItsFloorAndIsThenCut)
{
    // The fonts must be applied before the first width is measured, and the static does this once
    // per process.
    static const bool fonts = platform::Fonts::apply();
    Q_UNUSED(fonts);
    const auto font = [](int px) { return platform::Fonts::body_font(px); };
    const QString name = QStringLiteral("vs  ") + QString(40, QLatin1Char('M'));
    // The line may be 470 px wide, starts at 26 px and may shrink to 20 px. Forty wide letters
    // leave less than 12 px for each, so shrinking alone is not enough and the text must be cut
    // too.
    const HistoryRows::Fit f = HistoryRows::fit(name, 470, 26, 20, font);
    EXPECT_EQ(f.px, 20);
    EXPECT_TRUE(f.text.endsWith(QStringLiteral("…")));
    // Measured again with the font at the floor size; the bound is 4 px tighter than the width
    // passed in.
    EXPECT_LE(QFontMetricsF(font(20)).horizontalAdvance(f.text), 466.0);
    // A short line keeps its size and text.
    const HistoryRows::Fit s = HistoryRows::fit(QStringLiteral("vs  Ana"), 470, 26, 20, font);
    EXPECT_EQ(s.px, 26);
    EXPECT_EQ(s.text, "vs  Ana");
    // Trailing spaces and a comma before the cut go.
    const HistoryRows::Fit c = HistoryRows::fit(QStringLiteral("ab, ") + QString(60, 'W'), 60, 20, 20, font);
    EXPECT_FALSE(c.text.contains(QStringLiteral(", …")));
}

}  // namespace
}  // namespace hub::testing
