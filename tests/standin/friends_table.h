/*
 * Puts two fresh accounts into a chosen relation, lets A send one action and compares the reply,
 * the events on B's links and both sides' lists with a constant row. The checking class is a
 * template over its base, which supplies the people, the links and the waiting, so one table
 * serves different servers. every_row walks the table and numbers the rows, and check plays one
 * row from setup to lists. A test's rows run on the same server, so the numbers are what keep one
 * row's nicknames apart from another's.
 */
#pragma once

// Every action of the friends family from every relation: the table and the check of one row,
// shared by the stand-in in this process and the real executable.

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QLatin1String>
#include <QStringList>
#include <string>

#include "social_fixture.h"

namespace standin_test::friends_table {

// How A stands to B before A acts on B.
enum class Start { None, Friend, RequestSent, RequestReceived, Blocked, BlockedBy };

// Only pointers to literals, so the table can be constexpr. A field with nothing to say holds an
// empty string and not null, because check dereferences b_event and wraps the others in
// QLatin1String.
struct Row {
    Start start;
    // The message type without its "social_" prefix; a success reply repeats it in its "action"
    // field.
    const char* action;
    // "ok" with the relation A is told, or the code of the refusal.
    const char* code;
    // Compared only when code is "ok"; the refusal rows leave it empty.
    const char* relation_told;
    // The relations each side's lists show afterwards.
    const char* a_after;
    // B's view of A, which need not mirror A's view of B: after None / block A lists "blocked" and
    // B lists "none".
    const char* b_after;
    // The social_event B's links hear, or nothing.
    const char* b_event;
};

inline const char* name_of(Start s)
{
    switch (s) {
        case Start::None:
            return "none";
        case Start::Friend:
            return "friend";
        case Start::RequestSent:
            return "request_sent";
        case Start::RequestReceived:
            return "request_received";
        case Start::Blocked:
            return "blocked";
        case Start::BlockedBy:
            return "blocked_by";
    }
    // Reached only by a value outside the enumerators. With no default label above, a compiler can
    // warn when a new enumerator has no case.
    return "";
}

// Every relation crossed with every action.
inline constexpr Row ROWS[] = {
    {Start::None, "request", "ok", "request_sent", "request_sent", "request_received",
     "request_received"},
    {Start::None, "accept", "not_pending", "", "none", "none", ""},
    {Start::None, "decline", "not_pending", "", "none", "none", ""},
    {Start::None, "cancel", "not_pending", "", "none", "none", ""},
    {Start::None, "remove", "not_pending", "", "none", "none", ""},
    {Start::None, "block", "ok", "blocked", "blocked", "none", ""},
    {Start::None, "unblock", "not_pending", "", "none", "none", ""},

    {Start::Friend, "request", "already", "", "friend", "friend", ""},
    {Start::Friend, "accept", "not_pending", "", "friend", "friend", ""},
    {Start::Friend, "decline", "not_pending", "", "friend", "friend", ""},
    {Start::Friend, "cancel", "not_pending", "", "friend", "friend", ""},
    {Start::Friend, "remove", "ok", "none", "none", "none", ""},
    {Start::Friend, "block", "ok", "blocked", "blocked", "none", ""},
    {Start::Friend, "unblock", "not_pending", "", "friend", "friend", ""},

    {Start::RequestSent, "request", "already", "", "request_sent", "request_received", ""},
    {Start::RequestSent, "accept", "not_pending", "", "request_sent", "request_received", ""},
    {Start::RequestSent, "decline", "not_pending", "", "request_sent", "request_received", ""},
    {Start::RequestSent, "cancel", "ok", "none", "none", "none", ""},
    {Start::RequestSent, "remove", "not_pending", "", "request_sent", "request_received", ""},
    {Start::RequestSent, "block", "ok", "blocked", "blocked", "none", ""},
    {Start::RequestSent, "unblock", "not_pending", "", "request_sent", "request_received", ""},

    // Asking back someone who already asked makes no second request.
    {Start::RequestReceived, "request", "reverse_pending", "", "request_received", "request_sent",
     ""},
    {Start::RequestReceived, "accept", "ok", "friend", "friend", "friend", "request_accepted"},
    {Start::RequestReceived, "decline", "ok", "none", "none", "none", ""},
    {Start::RequestReceived, "cancel", "not_pending", "", "request_received", "request_sent", ""},
    {Start::RequestReceived, "remove", "not_pending", "", "request_received", "request_sent", ""},
    {Start::RequestReceived, "block", "ok", "blocked", "blocked", "none", ""},
    {Start::RequestReceived, "unblock", "not_pending", "", "request_received", "request_sent", ""},

    {Start::Blocked, "request", "blocked", "", "blocked", "none", ""},
    {Start::Blocked, "accept", "not_pending", "", "blocked", "none", ""},
    {Start::Blocked, "decline", "not_pending", "", "blocked", "none", ""},
    {Start::Blocked, "cancel", "not_pending", "", "blocked", "none", ""},
    {Start::Blocked, "remove", "not_pending", "", "blocked", "none", ""},
    {Start::Blocked, "block", "already", "", "blocked", "none", ""},
    {Start::Blocked, "unblock", "ok", "none", "none", "none", ""},

    // The one blocked may not ask, and never learns of the block from the lists.
    {Start::BlockedBy, "request", "blocked", "", "none", "blocked", ""},
    {Start::BlockedBy, "accept", "not_pending", "", "none", "blocked", ""},
    {Start::BlockedBy, "decline", "not_pending", "", "none", "blocked", ""},
    {Start::BlockedBy, "cancel", "not_pending", "", "none", "blocked", ""},
    {Start::BlockedBy, "remove", "not_pending", "", "none", "blocked", ""},
    {Start::BlockedBy, "block", "ok", "blocked", "blocked", "blocked", ""},
    {Start::BlockedBy, "unblock", "not_pending", "", "none", "blocked", ""},
};

// The checks of the table over `Base`, a SocialPeople of either server.
template <class Base>
class EveryRelation : public Base {
protected:
    using Base::act;
    using Base::answer;
    using Base::befriend;
    using Base::device;
    using Base::drop;
    using Base::listed_relation;
    using Base::person;
    using Base::settle;
    using Base::text;
    using Base::waiting;
    using typename Base::Person;

    void every_row()
    {
        int n = 0;
        for (const Row& row : ROWS) {
            // The first row plays with Ator0 and Outro0, the last of the 42 with Ator41 and
            // Outro41.
            check(row, n++);
            // A failed ASSERT returns from check alone, so the loop has to look for it here.
            // Failed EXPECTs are not fatal and let the remaining rows run. The `this->` is needed
            // because the base is a template parameter.
            if (this->HasFatalFailure()) return;
        }
    }

    // A and B, fresh accounts numbered `n`, are brought to the row's start, then A acts.
    void check(const Row& row, int n)
    {
        SCOPED_TRACE(std::string(name_of(row.start)) + " / " + row.action);
        Person a = person(QStringLiteral("Ator%1").arg(n));
        Person b = person(QStringLiteral("Outro%1").arg(n));
        // The start is reached with real social messages, and a setup step that is refused ends
        // the row before its action is sent.
        switch (row.start) {
            case Start::None:
                break;
            case Start::Friend:
                befriend(a, b);
                break;
            case Start::RequestSent:
                ASSERT_EQ(text(act(a, "social_request", b), "type"), "social_ok");
                break;
            case Start::RequestReceived:
                // The roles are swapped: B asks, which leaves A holding a received request.
                ASSERT_EQ(text(act(b, "social_request", a), "type"), "social_ok");
                break;
            case Start::Blocked:
                ASSERT_EQ(text(act(a, "social_block", b), "type"), "social_ok");
                break;
            case Start::BlockedBy:
                ASSERT_EQ(text(act(b, "social_block", a), "type"), "social_ok");
                break;
        }
        // Setup can itself cause events, such as the request_received B hears when A asks. They
        // are dropped here so that the events counted below come from the action alone.
        drop(*a.ws, "social_event");
        drop(*b.ws, "social_event");
        auto b_phone = device(b);
        // Settling comes before clearing; the other way round, whatever arrived while settling
        // would stay in the inbox and be counted with the action's messages.
        settle(*b_phone);
        b_phone->inbox.clear();

        const QString type = QStringLiteral("social_") + QLatin1String(row.action);
        a.ws->send({{"type", type}, {"user_id", b.id}});
        const QJsonObject told = answer(*a.ws);
        // A success names the new relation and the action. A refusal needs its exact code and some
        // message, whose wording is left open.
        if (QLatin1String(row.code) == QLatin1String("ok")) {
            EXPECT_EQ(text(told, "type"), "social_ok");
            EXPECT_EQ(text(told, "relation"), QLatin1String(row.relation_told));
            EXPECT_EQ(text(told, "action"), QLatin1String(row.action));
        } else {
            EXPECT_EQ(text(told, "type"), "social_error");
            EXPECT_EQ(text(told, "code"), QLatin1String(row.code));
            EXPECT_FALSE(text(told, "message").isEmpty());
        }
        EXPECT_EQ(text(told, "user_id"), b.id);

        // Both of B's links hear the same, and A hears nothing more.
        for (Ws* ws : {b.ws.get(), b_phone.get()}) {
            // The whole list is compared, so a repeated event fails just as a missing one does.
            const QStringList heard = waiting(*ws, QStringLiteral("social_"));
            // An empty b_event means that B must hear no social message at all.
            if (*row.b_event) {
                ASSERT_EQ(heard, QStringList{QStringLiteral("social_event")});
                const QJsonObject event = ws->wait("social_event");
                EXPECT_EQ(text(event, "event"), QLatin1String(row.b_event));
                EXPECT_EQ(text(event.value("user").toObject(), "user_id"), a.id);
                EXPECT_EQ(text(event.value("user").toObject(), "nickname"), a.nickname);
            } else {
                EXPECT_TRUE(heard.isEmpty()) << heard.join(' ').toStdString();
            }
        }
        // The reply was already taken by answer, so anything still here is one message too many.
        EXPECT_TRUE(waiting(*a.ws, QStringLiteral("social_")).isEmpty());

        // Each side is asked for itself: Friend / block ends with "blocked" for A and "none" for
        // B, while BlockedBy / block ends with "blocked" on both.
        EXPECT_EQ(listed_relation(a, b), QLatin1String(row.a_after));
        EXPECT_EQ(listed_relation(b, a), QLatin1String(row.b_after));
    }
};

}  // namespace standin_test::friends_table
