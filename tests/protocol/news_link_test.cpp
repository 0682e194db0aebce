/*
 * Tests the news feed and the general error message with the shared round-trip check. The feed has
 * no type among its broken copies, while the error is told apart by its type and may come with or
 * without a code.
 */
#include <QJsonArray>

#include "protocol/link.h"
#include "protocol/news.h"
#include "reader_cases.h"

namespace protocol_test {
namespace {

TEST(NewsAndLinkWire, ReadersTakeWhatTheWritersWriteAndRefuseBrokenCopies)
{
    using namespace protocol;
    news::Feed feed;
    // The first item has a label and a target, and the second leaves both empty; each form must
    // survive.
    feed.items = {
        {"a", "noticia", "Ligas", "Suba!", "2026-10-18T12:00:00Z", false, "Ver", "ranking"},
        {"b", "evento", "Torneio", "Em breve.", "2026-10-15T12:00:00Z", true, "", ""}};
    feed.banners = {"ONZE LIGAS"};
    // One incomplete item refuses the whole feed, and the error names items.
    check({
        {"news feed",
         news::write(feed),
         round_trip(news::read_feed, [](const news::Feed& f) { return news::write(f); }),
         {without("items"), with("banners", QJsonArray{1}, "numbers"),
          with("items", QJsonArray{QJsonObject{{"id", "x"}}}, "a bare item"),
          with("items", QJsonArray{"x"}, "text")}},
        {"error",
         link::write(link::Error{"unknown_type", "Tipo desconhecido.", "acct_foo"}),
         round_trip(link::read_error, [](const link::Error& e) { return link::write(e); }),
         {wrong_type("acct_error"), without("message"), with("code", 404, "a number")}},
        {"room error",
         link::write(link::Error{"", "Jogada inválida.", ""}),
         round_trip(link::read_error, [](const link::Error& e) { return link::write(e); }),
         {without("message")}},
    });
    // Empty code and third field are left out, leaving only the message and its type.
    EXPECT_EQ(wire(link::write(link::Error{"", "Sala cheia.", ""})),
              R"({"message":"Sala cheia.","type":"error"})");
}

}  // namespace
}  // namespace protocol_test
