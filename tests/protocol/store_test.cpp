/*
 * Passes the crowns and store messages through their writers and readers, and checks that damaged
 * copies are refused, with one table for both families.
 */
#include "protocol/store.h"

#include <QJsonArray>

#include "reader_cases.h"

namespace protocol_test {
namespace {

TEST(StoreWire, ReadersTakeWhatTheWritersWriteAndRefuseBrokenCopies)
{
    namespace crowns = protocol::crowns;
    namespace store = protocol::store;
    // A balance has to be a whole number: 120 reads, but the text "120" and 1.5 are refused. The
    // owned list is checked down to its entries, so an array holding the number 3 fails too.
    // Several wrong types are sibling messages, such as store_buy for the store_bought reader, so
    // matching fields alone are not enough.
    check({
        {"crowns_state",
         crowns::write(crowns::State{true, 120}),
         round_trip(crowns::read_state, [](const crowns::State& s) { return crowns::write(s); }),
         {wrong_type("store_state"), with("balance", "120", "text"), with("balance", 1.5, "a fraction")}},
        {"store_state",
         store::write(store::State{true, {"title_rei", "emote_uau"}}),
         round_trip(store::read_state, [](const store::State& s) { return store::write(s); }),
         {wrong_type("crowns_state"), without("owned"), with("owned", QJsonArray{3}, "numbers")}},
        {"store_buy",
         store::write(store::Buy{"title_rei"}),
         round_trip(store::read_buy, [](const store::Buy& b) { return store::write(b); }),
         {wrong_type("store_get"), without("item"), with("item", QJsonObject{}, "an object")}},
        {"store_bought",
         store::write(store::Bought{"title_rei", 20}),
         round_trip(store::read_bought, [](const store::Bought& b) { return store::write(b); }),
         {wrong_type("store_buy"), without("balance")}},
        {"store_error",
         store::write(store::Error{"title_rei", "Coroas insuficientes."}),
         round_trip(store::read_error, [](const store::Error& e) { return store::write(e); }),
         {wrong_type("error"), without("message")}},
    });
}

}  // namespace
}  // namespace protocol_test
