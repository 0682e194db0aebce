#pragma once

// Friends' presence cases that run on the stand-in in this process and on the real executable
// alike: the snapshot a new link is sent, and the updates when an account's first link opens
// or its last closes.

#include <gtest/gtest.h>

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include "protocol/presence.h"
#include "social_fixture.h"

namespace standin_test::presence_cases {

namespace presence = protocol::presence;

// The cases over `Base`, a SocialPeople of either server.
template <class Base>
class Cases : public Base {
protected:
    using Base::befriend;
    using Base::device;
    using Base::drop;
    using Base::list;
    using Base::person;
    using Base::settle;
    using Base::text;
    using Base::waiting;
    using typename Base::Person;

    // The next update on the link, read through the shared reader.
    static presence::Update update(Ws& ws)
    {
        const auto read = presence::read_update(ws.wait("presence_update"));
        EXPECT_TRUE(read) << read.error();
        return read ? *read : presence::Update{};
    }
    static presence::Snapshot snapshot_of(const QJsonObject& message)
    {
        const auto read = presence::read_snapshot(message);
        EXPECT_TRUE(read) << read.error();
        return read ? *read : presence::Snapshot{};
    }

    void a_new_link_is_sent_every_friends_state()
    {
        Person me = person(QStringLiteral("Eu_Mesma"));
        EXPECT_TRUE(snapshot_of(me.snapshot).friends.isEmpty());
        EXPECT_FALSE(snapshot_of(me.snapshot).epoch.isEmpty());
        Person on = person(QStringLiteral("Ligado"));
        Person off = person(QStringLiteral("Desligado"));
        befriend(me, on);
        befriend(me, off);
        off.ws.reset();
        drop(*me.ws, "presence_update");

        auto phone = device(me);
        const presence::Snapshot s = snapshot_of(phone->wait("presence_snapshot"));
        EXPECT_EQ(s.epoch, snapshot_of(me.snapshot).epoch);
        ASSERT_EQ(s.friends.size(), 2);
        QHash<QString, presence::Entry> by_id;
        for (const presence::Entry& e : s.friends) by_id.insert(e.user_id, e);
        EXPECT_EQ(by_id.value(on.id).state, "online");
        EXPECT_GT(by_id.value(on.id).rev, 0);
        EXPECT_EQ(by_id.value(off.id).state, "offline");
        EXPECT_GT(by_id.value(off.id).rev, by_id.value(on.id).rev);
        // The list carries the same values.
        const QJsonObject l = list(me);
        for (const QJsonValue& v : l.value("friends").toArray()) {
            const QJsonObject f = v.toObject();
            EXPECT_EQ(text(f, "presence"), by_id.value(text(f, "user_id")).state);
            EXPECT_EQ(f.value("presence_rev").toInt(), by_id.value(text(f, "user_id")).rev);
        }
        EXPECT_EQ(text(l, "presence_epoch"), s.epoch);
    }

    void only_the_first_link_and_the_last_close_are_told()
    {
        Person me = person(QStringLiteral("Observa"));
        Person pal = person(QStringLiteral("Duas_Telas"));
        Person stranger = person(QStringLiteral("Alheio"));
        befriend(me, pal);
        auto my_phone = device(me);
        drop(*my_phone, "presence_snapshot");

        pal.ws.reset();
        const presence::Update gone = update(*me.ws);
        EXPECT_EQ(gone.entry.user_id, pal.id);
        EXPECT_EQ(gone.entry.state, "offline");
        EXPECT_EQ(update(*my_phone), gone);  // every link of the friend hears it

        auto desk = device(pal);
        const presence::Update back = update(*me.ws);
        EXPECT_EQ(back.entry.state, "online");
        EXPECT_GT(back.entry.rev, gone.entry.rev);
        EXPECT_EQ(back.epoch, gone.epoch);

        // A second device changes nothing; closing one of two changes nothing.
        auto phone = device(pal);
        settle(*phone);
        phone.reset();
        settle(*desk);
        EXPECT_TRUE(waiting(*me.ws, QStringLiteral("presence_")).isEmpty());

        // Signing out of the last link is going offline.
        ASSERT_FALSE(desk->ask({{"type", "acct_logout"}}, "acct_logged_out").isEmpty());
        const presence::Update out = update(*me.ws);
        EXPECT_EQ(out.entry.state, "offline");
        EXPECT_GT(out.entry.rev, back.entry.rev);
        // Only friends hear any of it.
        EXPECT_TRUE(waiting(*stranger.ws, QStringLiteral("presence_")).isEmpty());
    }
};

}  // namespace standin_test::presence_cases
