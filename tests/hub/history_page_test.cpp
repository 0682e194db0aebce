// The history page over a fixture history: rows per tab, the empty text, the analyse and
// review actions reaching the stage's openers, and the tab kept between openings.
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "hub/history_page.h"
#include "hub_fixture.h"
#include "ui_kit/art_button.h"
#include "ui_kit/outline_label.h"

namespace hub::testing {
namespace {

QJsonObject game(const char* mode, const char* result, int moves, qint64 at)
{
    QJsonArray list;
    for (int i = 0; i < moves; ++i) list.append(i % 2 ? QStringLiteral("e7e5") : QStringLiteral("e2e4"));
    return QJsonObject{{"mode_id", "chess"}, {"mode", mode}, {"result", result}, {"opponent", "Rival"},
                       {"color", "w"}, {"plies", moves}, {"started_at", double(at)},
                       {"finished_at", double(at + 300)},
                       {"record", QJsonObject{{"mode", mode}, {"human_color", "w"}, {"moves", list},
                                              {"started_at", double(at)}}}};
}

class HistoryPageTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        const char* modes[] = {"bot", "casual", "ranked", "local"};
        for (int i = 0; i < 58; ++i)
            entries.append(game(modes[i % 4], i % 3 ? "win" : "loss", 20 + i, 1760000000 - 3600 * i));
        entries.append(QJsonObject{{"mode_id", "xeque"}, {"mode", "xeque"}, {"result", "win"}});
        entries.append(QJsonObject{{"mode_id", "marcha_real"}, {"mode", "marcha"}, {"result", "loss"}});
        hub->history_links.entries = [this] { return entries; };
        // The first game has a stored report; the second only a summary.
        hub->history_links.summary_for = [](const analysis::MatchRecord& r) {
            return r.started_at >= 1760000000 - 3600 ? QJsonObject{{"accuracy", 91.2}, {"at", double(r.started_at)}}
                                                      : QJsonObject();
        };
        hub->history_links.has_report = [](const QJsonObject& s) {
            return s.value("at").toDouble() == 1760000000.0;
        };
        hub->history_links.open_analysis = [this](const analysis::MatchRecord& r) {
            analysed.append(r.started_at);
            return true;
        };
        hub->history_links.open_report = [this](const QJsonObject& s) {
            reviewed.append(qint64(s.value("at").toDouble()));
            return true;
        };
    }
    HistoryPage* page() const { return hub->history_page(); }
    template <typename T>
    T* in_row(int i, const QString& name) const
    {
        return page()->row(i)->findChild<T*>(name);
    }
    QJsonArray entries;
    QList<qint64> analysed;
    QList<qint64> reviewed;
};

TEST_F(HistoryPageTest, SixtyGamesAreListedAndEachTabKeepsItsOwn)
{
    hub->show_page("history");
    ASSERT_NE(page(), nullptr);
    EXPECT_TRUE(page()->isVisible());
    EXPECT_EQ(page()->row_count(), 60);
    EXPECT_TRUE(page()->tab_selected("all"));
    const struct {
        const char* tab;
        int rows;
    } cases[] = {{"bot", 15}, {"casual", 15}, {"ranked", 14}, {"local", 14},
                 {"marcha", 1}, {"xeque", 1}, {"all", 60}};
    for (const auto& c : cases) {
        page()->tab(QString::fromLatin1(c.tab))->click();
        EXPECT_EQ(page()->row_count(), c.rows) << c.tab;
        EXPECT_TRUE(page()->tab_selected(QString::fromLatin1(c.tab)));
    }
    // The list is taller than its window: the art bar follows the scroll.
    QScrollBar* inner = page()->scroll()->verticalScrollBar();
    EXPECT_GT(inner->maximum(), 0);
    page()->art_bar()->setValue(page()->art_bar()->maximum());
    EXPECT_EQ(inner->value(), inner->maximum());
    page()->findChild<QPushButton*>("HistoryBarUp")->click();
    EXPECT_LT(inner->value(), inner->maximum());
    EXPECT_EQ(page()->art_bar()->value(), inner->value());
}

// The art scrollbar dragged by the mouse: the grabber follows the pointer from where it was
// taken, the list follows the grabber, and a press on the bare track brings the grabber there.
TEST_F(HistoryPageTest, DraggingTheArtBarScrollsTheList)
{
    hub->show_page("history");
    QApplication::processEvents();
    QScrollBar* bar = page()->art_bar();
    QScrollBar* inner = page()->scroll()->verticalScrollBar();
    ASSERT_GT(inner->maximum(), 0);
    ASSERT_GT(bar->height(), 100);
    const auto grab_rect = [bar] {
        // The grabber is where the value puts it: the share of the track left above it.
        const double span = std::max(1, bar->maximum() - bar->minimum() + bar->pageStep());
        const double h = bar->height();
        const double gh = std::clamp(h * bar->pageStep() / span, std::min(h, 36.0), h);
        const double t = double(bar->value() - bar->minimum()) / std::max(1, bar->maximum() - bar->minimum());
        return QRectF(0, (h - gh) * t, bar->width(), gh);
    };
    const QRectF start = grab_rect();
    ASSERT_EQ(inner->value(), 0);
    // Taken a little below its top, the grabber keeps that hold while dragged.
    const QPoint hold(bar->width() / 2, int(start.top() + 6));
    const struct {
        double share;  // of the room the grabber can travel
        bool at_end;
    } steps[] = {{0.5, false}, {0.25, false}, {1.4, true}, {-0.3, false}};
    QTest::mousePress(bar, Qt::LeftButton, {}, hold);
    for (const auto& s : steps) {
        const double room = bar->height() - start.height();
        const QPoint to(hold.x(), hold.y() + int(std::lround(s.share * room)));
        QMouseEvent move(QEvent::MouseMove, QPointF(to), bar->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        const double share = std::clamp(s.share, 0.0, 1.0);
        EXPECT_NEAR(inner->value(), share * inner->maximum(), inner->maximum() * 0.02 + 1) << s.share;
        EXPECT_EQ(bar->value(), inner->value());
        if (s.at_end) { EXPECT_EQ(inner->value(), inner->maximum()); }
        // The grabber sits under the pointer at the place it was taken.
        if (share > 0 && share < 1) { EXPECT_NEAR(grab_rect().top() + 6, to.y(), 2.0) << s.share; }
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, hold);
    EXPECT_EQ(inner->value(), 0);
    // Moving without a held button scrolls nothing.
    QTest::mouseMove(bar, QPoint(hold.x(), bar->height() - 4));
    EXPECT_EQ(inner->value(), 0);
    // A press on the bare track near the bottom centres the grabber there.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(hold.x(), bar->height() - 2));
    EXPECT_EQ(inner->value(), inner->maximum());
    // The list itself has moved: the first row is out of sight at the end.
    QWidget* first = page()->row(0);
    const QPoint top = first->mapTo(page()->scroll()->viewport(), QPoint(0, first->height()));
    EXPECT_LT(top.y(), 0);
}

TEST_F(HistoryPageTest, ATabWithNothingShowsTheEmptyTextAndTheTabStaysForTheNextOpening)
{
    entries = QJsonArray{game("bot", "win", 10, 1760000000)};
    hub->show_page("history");
    page()->tab("ranked")->click();
    ASSERT_EQ(page()->row_count(), 1);
    auto* empty = qobject_cast<QLabel*>(page()->row(0));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->objectName(), "HistoryEmpty");
    EXPECT_TRUE(empty->text().startsWith("Nenhuma partida aqui ainda."));
    hub->back();
    entries.append(game("ranked", "win", 10, 1750000000));
    hub->show_page("history");
    EXPECT_TRUE(page()->tab_selected("ranked"));
    EXPECT_EQ(page()->row_count(), 1);
    EXPECT_EQ(page()->row(0)->objectName(), "HistoryArtRow");
}

TEST_F(HistoryPageTest, RowsOfferReviewAnalyseOrNothing)
{
    hub->show_page("history");
    // Newest: a stored report, so REVER ANÁLISE and ANALISAR DE NOVO.
    auto* review = in_row<ui_kit::ArtButton>(0, "HistoryReview");
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->property("caption").toString(), "REVER\nANÁLISE");
    review->click();
    EXPECT_EQ(reviewed, QList<qint64>{1760000000});
    auto* again = in_row<QPushButton>(0, "HistoryAnalyze");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->text(), "ANALISAR DE NOVO");
    again->click();
    EXPECT_EQ(analysed, QList<qint64>{1760000000});
    // Second: a summary whose report is gone: its precision stays, only ANALISAR.
    EXPECT_EQ(in_row<QWidget>(1, "HistoryReview"), nullptr);
    auto* precision = in_row<QLabel>(1, "HistoryPrecision");
    ASSERT_NE(precision, nullptr);
    EXPECT_EQ(precision->text(), "precisão 91,2%");
    auto* analyse = in_row<ui_kit::ArtButton>(1, "HistoryAnalyze");
    EXPECT_EQ(analyse->text(), "ANALISAR");
    EXPECT_EQ(analyse->toolTip(), "Usa uma análise da cota do dia (Club: ilimitado)");
    analyse->click();
    EXPECT_EQ(analysed.size(), 2);
    // A lost local game is no defeat: gold, on the dimmed plate that is not the losing one.
    auto* local = in_row<ui_kit::OutlineLabel>(3, "HistoryResult");
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->text(), "PARTIDA LOCAL");
    EXPECT_EQ(local->color(), QColor(0xf3, 0xd2, 0x7e));
    // The variants have no analysis.
    for (int i : {58, 59}) {
        EXPECT_EQ(in_row<QWidget>(i, "HistoryAnalyze"), nullptr);
        auto* none = in_row<QLabel>(i, "HistoryNoAnalysis");
        ASSERT_NE(none, nullptr);
        EXPECT_EQ(none->text(), "SEM ANÁLISE");
    }
    // A game of one move cannot be analysed.
    entries = QJsonArray{game("bot", "loss", 1, 1700000000)};
    hub->show_page("history");
    EXPECT_FALSE(in_row<QPushButton>(0, "HistoryAnalyze")->isEnabled());
}

TEST_F(HistoryPageTest, ThePhoneListHasFramedRowsWithTheirButtons)
{
    QWidget host;
    hub->build_history_list(&host, true);
    const QList<QWidget*> rows = host.findChildren<QWidget*>("HistoryRow", Qt::FindDirectChildrenOnly);
    EXPECT_EQ(rows.size(), 60);
    auto* review = rows.first()->findChild<QPushButton*>("HistoryReview");
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->text(), "REVER ANÁLISE");
    EXPECT_EQ(rows.first()->findChild<QPushButton*>("HistoryAnalyze")->text(), "ANALISAR DE NOVO");
    EXPECT_EQ(rows.last()->findChild<QPushButton*>("HistoryAnalyze"), nullptr);
    // Building again replaces the rows.
    entries = QJsonArray();
    hub->build_history_list(&host, true);
    EXPECT_TRUE(host.findChildren<QWidget*>("HistoryRow").isEmpty());
    EXPECT_NE(host.findChild<QLabel*>("HistoryEmpty"), nullptr);
}

TEST_F(HistoryPageTest, ThePageIsDrawnOverTheDesk)
{
    hub->show_page("history");
    step(0.5);
    const QImage shot = grab(QStringLiteral("history_page"));
    ASSERT_FALSE(shot.isNull());
    // The rows' art lies inside the scroll area: not the dim backdrop colour there.
    QWidget* first = page()->row(0);
    const QPoint at = first->mapTo(window.get(), first->rect().center());
    const QColor c = shot.pixelColor(at);
    EXPECT_GT(c.red() + c.green() + c.blue(), 30) << at.x() << "," << at.y();
}

}  // namespace
}  // namespace hub::testing
