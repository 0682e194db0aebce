// The news against the real stand-in: its default feed, feeds that are broken in every way
// the server's file can be (each shows what is valid and never crashes), then the NOVIDADES
// modal's cards and actions and the ticker's timing on a stepped clock.
#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>

#include "hub/news_feed.h"
#include "hub/news_ticker.h"
#include "hub/news_ui.h"
#include "hub_fixture.h"
#include "kept_picture.h"
#include "standin/news_file.h"
#include "standin/standin_server.h"
#include "standin_account.h"

namespace hub::testing {
namespace {

class NewsTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
        server = std::make_unique<standin::StandinServer>(
            test_support::quick_standin_config(server_dir.path()));
        const auto started = server->start();
        ASSERT_TRUE(started) << started.error();
        const QString url = server->game().url();
        feed = hub->news();
        feed->set_server_source([url] { return url; });
    }
    void TearDown() override
    {
        HubTest::TearDown();
        server.reset();
    }
    void write_feed(const QByteArray& bytes)
    {
        QFile f(QDir(server_dir.path()).filePath(QString::fromLatin1(standin::NewsFile::FILE_NAME)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // One fetch to its end: true when it brought a good reply.
    bool fetch_once()
    {
        // A request of an earlier opening may still be running.
        static_cast<void>(QTest::qWaitFor([&] { return !feed->busy(); }, 10000));
        QSignalSpy changed(feed, &NewsFeed::changed);
        feed->fetch();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !feed->busy(); }, 10000));
        return !changed.isEmpty();
    }
    QTemporaryDir server_dir;
    std::unique_ptr<standin::StandinServer> server;
    NewsFeed* feed = nullptr;
};

TEST(NewsFeedText, AddressesAndDates)
{
    const struct {
        const char* in;
        const char* out;
    } bases[] = {{"wss://jogo.veldor.com.br/", "https://jogo.veldor.com.br"},
                 {"ws://127.0.0.1:8080//", "http://127.0.0.1:8080"},
                 {"wss://host/caminho/", "https://host/caminho"},
                 {"https://x", "https://x"},
                 {"", ""}};
    for (const auto& b : bases) EXPECT_EQ(NewsFeed::http_base(b.in), b.out) << b.in;
    EXPECT_EQ(NewsFeed::date_br("2026-03-05T12:00:00Z"), "05/03/2026");
    EXPECT_EQ(NewsFeed::date_br("2026-03-05"), "05/03/2026");
    EXPECT_EQ(NewsFeed::date_br("2026-03"), "");
}

TEST_F(NewsTest, TheStandinServesItsDefaultFeedAndWritesItForEditing)
{
    ASSERT_TRUE(fetch_once());
    EXPECT_TRUE(feed->loaded());
    EXPECT_FALSE(feed->items().isEmpty());
    EXPECT_GE(feed->banners().size(), 2);
    EXPECT_TRUE(QFile::exists(QDir(server_dir.path()).filePath("news.json")));
    for (const char* kind : NewsFeed::KINDS)
        EXPECT_FALSE(feed->of_kind(QString::fromLatin1(kind)).isEmpty()) << kind;
    // The desk ticker takes the lines as soon as they come.
    ASSERT_NE(hub->desk_ticker(), nullptr);
    EXPECT_EQ(hub->desk_ticker()->lines(), feed->banners());
}

TEST_F(NewsTest, ABadFeedShowsWhatIsValidAndNeverCrashes)
{
    QByteArray many = "{\"items\":[";
    for (int i = 0; i < 10000; ++i)
        many += QByteArray(i ? "," : "") + "{\"id\":" + QByteArray::number(i) +
                ",\"kind\":\"noticia\",\"title\":\"N" + QByteArray::number(i) + "\"}";
    many += "],\"banners\":[\"UM\"]}";
    const QByteArray huge_text(3 * 1024 * 1024, 'a');
    const struct {
        const char* name;
        QByteArray body;
        bool applied;
        int items;
        QStringList banners;
    } cases[] = {
        {"good", R"({"items":[{"id":1,"kind":"evento","title":"Ok"}],"banners":["  LINHA  ", "", 7]})",
         true, 1, {"LINHA", "7"}},
        {"not json", "isto não é json", false, 1, {"LINHA", "7"}},
        {"an array", "[1,2,3]", false, 1, {"LINHA", "7"}},
        {"empty object", "{}", true, 0, {}},
        {"wrong types", R"({"items":{"a":1},"banners":"texto"})", true, 0, {}},
        {"odd items", R"({"items":[1,"x",null,[],{"kind":5,"title":{"a":1},"body":[1]},{"kind":"noticia"}],
            "banners":[null,{},["x"],true]})",
         true, 2, {"true"}},
        {"ten thousand", many, true, NewsFeed::MAX_ITEMS, {"UM"}},
        {"huge strings", "{\"items\":[{\"kind\":\"noticia\",\"title\":\"" + huge_text.left(500000) +
                             "\",\"body\":\"" + huge_text + "\"}],\"banners\":[\"" +
                             huge_text.left(100000) + "\"]}",
         true, 1, {QString(NewsFeed::MAX_BANNER_CHARS, 'a')}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_feed(c.body);
        EXPECT_EQ(fetch_once(), c.applied);
        EXPECT_EQ(feed->items().size(), c.items);
        EXPECT_EQ(feed->banners(), c.banners);
        for (const QJsonValue& v : feed->items()) {
            const QJsonObject item = v.toObject();
            for (const char* key : {"id", "kind", "title", "body", "button_label", "button_action"})
                EXPECT_TRUE(item.value(QLatin1String(key)).isString()) << key;
            EXPECT_LE(item.value("title").toString().size(), NewsFeed::MAX_TITLE_CHARS);
            EXPECT_LE(item.value("body").toString().size(), NewsFeed::MAX_BODY_CHARS);
        }
        // The modal copes with whatever is left.
        hub->open_news(QStringLiteral("noticia"));
        QApplication::processEvents();
        EXPECT_TRUE(hub->news_ui()->is_open());
        hub->news_ui()->close();
    }
}

TEST_F(NewsTest, TheModalShowsCardsByKindAndRunsTheirActions)
{
    const QString body221(221, QLatin1Char('b'));
    feed->apply(QJsonObject{
        {"items", QJsonArray{
                      QJsonObject{{"id", "a"}, {"kind", "campeonato"}, {"title", "<b>Copa</b>"},
                                  {"body", body221}, {"pinned", true},
                                  {"button_label", "ver"}, {"button_action", " ranking "}},
                      QJsonObject{{"id", "b"}, {"kind", "campeonato"}, {"title", "Dois"},
                                  {"body", "curto"}, {"button_label", "só rótulo"}},
                  }}});
    QStringList went;
    hub->open_news();
    NewsUi* ui = hub->news_ui();
    ASSERT_NE(ui, nullptr);
    // The first tab had nothing, so the modal opened on the first kind that has items.
    EXPECT_EQ(ui->tab(), "campeonato");
    ui->destinations[QStringLiteral("ranking")] = [&] { went << "ranking"; };
    ui->open_url = [&](const QString& url) { went << url; };
    auto* card = ui->list()->findChild<QWidget*>(QStringLiteral("NewsCard_a"));
    ASSERT_NE(card, nullptr);
    EXPECT_NE(card->findChild<QLabel*>(QStringLiteral("NewsPinned")), nullptr);
    auto* title = card->findChild<QLabel*>(QStringLiteral("NewsTitle"));
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    EXPECT_EQ(title->text(), "<b>Copa</b>");
    auto* body = card->findChild<QLabel*>(QStringLiteral("NewsBody"));
    EXPECT_EQ(body->text(), QString(200, 'b') + QStringLiteral("…"));
    auto* toggle = card->findChild<QPushButton*>(QStringLiteral("NewsToggle"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->text(), "LER MAIS");
    toggle->click();
    card = ui->list()->findChild<QWidget*>(QStringLiteral("NewsCard_a"));
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("NewsBody"))->text(), body221);
    EXPECT_TRUE(ui->is_expanded("a"));
    // A label without an action gives no button.
    auto* second = ui->list()->findChild<QWidget*>(QStringLiteral("NewsCard_b"));
    EXPECT_EQ(second->findChild<QPushButton*>(QStringLiteral("NewsAction")), nullptr);
    auto* action = card->findChild<QPushButton*>(QStringLiteral("NewsAction"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), "VER");
    action->click();
    EXPECT_EQ(went, QStringList{"ranking"});
    EXPECT_FALSE(ui->is_open());
    // The expanded state outlives tab switches and reopening.
    ui->show_news(QStringLiteral("evento"));
    EXPECT_EQ(ui->list()->findChild<QLabel*>(QStringLiteral("NewsEmpty"))->text(),
              "Nada por aqui ainda.\nVolte em breve!");
    ui->set_tab(QStringLiteral("campeonato"));
    EXPECT_TRUE(ui->is_expanded("a"));
    // Actions: https opens and stays, everything else closes.
    const struct {
        const char* action;
        bool stays;
        const char* went;
    } actions[] = {{"https://veldor.com.br/copa", true, "https://veldor.com.br/copa"},
                   {"http://veldor.com.br", false, ""},
                   {"ranking", false, "ranking"},
                   {"desconhecida", false, ""}};
    for (const auto& a : actions) {
        went.clear();
        ui->show_news();
        ui->run_action(QString::fromLatin1(a.action));
        EXPECT_EQ(ui->is_open(), a.stays) << a.action;
        EXPECT_EQ(went.join(','), QLatin1String(a.went)) << a.action;
    }
    // The long-body rule at its edges.
    EXPECT_FALSE(NewsUi::is_long(QString(220, 'x')));
    EXPECT_TRUE(NewsUi::is_long(QString(221, 'x')));
    EXPECT_TRUE(NewsUi::is_long(QStringLiteral("a\nb\nc\nd\ne")));
    EXPECT_EQ(NewsUi::shown_body(QStringLiteral("a\nb\nc\nd\ne"), false), QStringLiteral("a\nb\nc\nd\ne…"));
}

TEST_F(NewsTest, TheModalBodyHidesTheHomeBehindItsCards)
{
    feed->apply(QJsonObject{
        {"items", QJsonArray{
                      QJsonObject{{"id", "a"}, {"kind", "atualizacao"}, {"title", "Nova temporada"},
                                  {"body", "As ligas recomeçam nesta semana."}, {"pinned", true}},
                      QJsonObject{{"id", "b"}, {"kind", "atualizacao"}, {"title", "Ajustes"},
                                  {"body", "Correções no relógio das partidas."}},
                  }}});
    resize(1920, 1080);
    hub->open_news();
    NewsUi* ui = hub->news_ui();
    ASSERT_NE(ui, nullptr);
    for (int i = 0; i < 30; ++i) clock.step(0.02);
    step(0.5);
    const QImage shot = grab(QStringLiteral("news_modal_1920"));
    // Under the cards, and between and around them, the body is one even ground: no part of
    // the home (menu, ticker, desk) shows through, so every sampled point of the empty body
    // is alike wherever the home behind it differs.
    const QRect body = ui->body()->geometry().translated(ui->mapTo(window.get(), QPoint(0, 0)));
    const QWidget* last = ui->list()->findChild<QWidget*>(QStringLiteral("NewsCard_b"));
    ASSERT_NE(last, nullptr);
    const int below = last->mapTo(window.get(), QPoint(0, last->height())).y() + 12;
    ASSERT_LT(below + 20, body.bottom());
    QList<QColor> ground;
    for (int x = body.left() + 20; x < body.right() - 40; x += 60)
        for (int y = below; y < body.bottom() - 10; y += 40) ground << shot.pixelColor(x, y);
    ASSERT_GT(ground.size(), 20);
    int worst = 0;
    for (const QColor& c : ground)
        worst = std::max({worst, std::abs(c.red() - ground[0].red()), std::abs(c.green() - ground[0].green()),
                          std::abs(c.blue() - ground[0].blue())});
    EXPECT_LT(worst, 12) << "the home shows through the body";
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_HUB_REFERENCES)};
    EXPECT_TRUE(kept.matches(shot, QStringLiteral("news_modal_1920")));
}

TEST_F(NewsTest, TheTickerHoldsFadesAndScrollsOnTheFrameClock)
{
    NewsTicker* t = hub->desk_ticker();
    ASSERT_NE(t, nullptr);
    // The desk ticker is 29 high with a nominal 19: its text is 15.
    t->resize(390, 29);
    EXPECT_EQ(t->text_px(), 15);
    feed->apply(QJsonObject{{"banners", QJsonArray{"CURTA", "OUTRA"}}});
    EXPECT_EQ(t->current(), "CURTA");
    const auto run = [t](double seconds) {
        for (double s = 0; s < seconds - 1e-9; s += 0.02) t->tick(0.02);
    };
    run(5.9);
    EXPECT_EQ(t->current(), "CURTA");
    EXPECT_DOUBLE_EQ(t->opacity(), 1.0);
    run(0.6);  // past the hold, a third of a second of fade
    EXPECT_EQ(t->current(), "OUTRA");
    run(0.4);
    EXPECT_DOUBLE_EQ(t->opacity(), 1.0);
    // A reply shorter than the index moves to the last line; a single line never fades.
    feed->apply(QJsonObject{{"banners", QJsonArray{"SO UMA"}}});
    EXPECT_EQ(t->index(), 0);
    run(20);
    EXPECT_EQ(t->current(), "SO UMA");
    EXPECT_DOUBLE_EQ(t->opacity(), 1.0);
    // A line too long scrolls at 34 px/s and rests at its end.
    feed->apply(QJsonObject{{"banners", QJsonArray{QString(80, 'W')}}});
    EXPECT_EQ(t->scroll_offset(), 0.0);
    run(1.0);
    EXPECT_NEAR(t->scroll_offset(), 34.0, 1.0);
    // Hidden, time stands still.
    hub->hide_hub();
    const double before = t->scroll_offset();
    run(1.0);
    EXPECT_EQ(t->scroll_offset(), before);
    // No feed reply at all: the default line.
    feed->apply(QJsonObject{});
    EXPECT_EQ(t->lines(), QStringList{QString::fromUtf8(NewsFeed::DEFAULT_BANNER)});
}

}  // namespace
}  // namespace hub::testing
