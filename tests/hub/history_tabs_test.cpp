// The history page's filter tabs at the window sizes the page is seen at: every caption at
// one size, and the page as drawn.
#include <QPushButton>

#include "../support/kept_picture.h"
#include "hub/history_page.h"
#include "hub/history_rows.h"
#include "hub_fixture.h"

namespace hub::testing {
namespace {

// Eight made-up finished games with fixed start times, built by game(), reach the hub through
// history_links, which hand the list out on request. The test runs once per window size: it
// resizes, opens the page, steps its frames, compares the tabs' font sizes and then matches a grab
// against a stored picture. The moves only fill the list to its 20 plies and do not form a legal
// game.
QJsonObject game(const char* mode, qint64 at)
{
    QJsonArray list;
    for (int i = 0; i < 20; ++i) list.append(i % 2 ? QStringLiteral("e7e5") : QStringLiteral("e2e4"));
    return QJsonObject{{"mode_id", "chess"}, {"mode", mode}, {"result", "win"}, {"opponent", "Rival"},
                       {"color", "w"}, {"plies", 20}, {"started_at", double(at)},
                       {"finished_at", double(at + 300)},
                       {"record", QJsonObject{{"mode", mode}, {"human_color", "w"}, {"moves", list},
                                              {"started_at", double(at)}}}};
}

class HistoryTabsTest : public HubTest, public ::testing::WithParamInterface<QSize> {
protected:
    void SetUp() override
    {
        static const bool fonts = platform::Fonts::apply();
        Q_UNUSED(fonts);
        HubTest::SetUp();
        const char* modes[] = {"bot", "casual", "ranked", "local"};
        // Modes repeat after four, so each gets two games, and the starts step back an hour:
        // 1760000000, then 1759996400.
        for (int i = 0; i < 8; ++i) entries.append(game(modes[i % 4], 1760000000 - 3600 * i));
        // Set after HubTest::SetUp(), which creates the hub.
        hub->history_links.entries = [this] { return entries; };
        hub->history_links.open_analysis = [](const analysis::MatchRecord&) { return true; };
    }
    QJsonArray entries;
};

TEST_P(HistoryTabsTest, EveryTabCaptionIsOneSize)
{
    resize(GetParam().width(), GetParam().height());
    hub->show_page("history");
    step(0.5);
    HistoryPage* page = hub->history_page();
    ASSERT_NE(page, nullptr);
    QList<int> sizes;
    for (const HistoryFilter& f : HistoryRows::filters()) {
        auto* tab = page->findChild<QPushButton*>(QStringLiteral("HistoryFilter_") + QLatin1String(f.id));
        ASSERT_NE(tab, nullptr) << f.id;
        sizes << tab->font().pixelSize();
    }
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), sizes.first()), sizes.size())
        << QString::number(sizes.first()).toStdString();
    // The name carries only the width, as in history_tabs_1920, so sizes added to the suite need
    // distinct widths.
    const QString name = QStringLiteral("history_tabs_%1").arg(GetParam().width());
    const QImage shot = grab(name);
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_HUB_REFERENCES), shot.size() / 4};
    EXPECT_TRUE(kept.matches(shot, name));
}

INSTANTIATE_TEST_SUITE_P(Windows, HistoryTabsTest,
                         ::testing::Values(QSize(1920, 1080), QSize(1360, 1105)));

}  // namespace
}  // namespace hub::testing
