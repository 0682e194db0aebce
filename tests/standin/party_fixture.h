#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <map>

#include "social_fixture.h"
#include "standin/game_server.h"
#include "standin/party_service.h"
#include "standin/marcha_room.h"
#include "standin/xeque_room.h"

namespace standin_test {

// Players at the four-seat tables of the stand-in in this process, on the test's clock: the
// queue fills with bots after FILL_MS, a person's turn lasts TURN_MS, a dropped link keeps its
// seat GRACE_MS, a bot thinks BOT_MS, and the next round is dealt at once. Every message a
// player's link gets is kept in `seen`, so a test can look through all of them at the end.
class PartyFixture : public SocialFixture {
protected:
    static constexpr qint64 FILL_MS = 5000;
    static constexpr qint64 TURN_MS = 30000;
    static constexpr qint64 GRACE_MS = 20000;
    static constexpr qint64 BOT_MS = 1000;
    static constexpr qint64 MARCHA_TURN_MS = 15000;

    std::map<QString, QList<QJsonObject>> seen;  // by user id

    void SetUp() override
    {
        tune = [](standin::StandinConfig& c) {
            c.limits.party_bot_fill_ms = int(FILL_MS);
            c.limits.party_turn_ms = int(TURN_MS);
            c.limits.party_grace_ms = int(GRACE_MS);
            c.limits.party_bot_delay_min_ms = int(BOT_MS);
            c.limits.party_bot_delay_max_ms = int(BOT_MS);
            c.limits.party_round_pause_ms = 0;
            c.limits.marcha_turn_ms = int(MARCHA_TURN_MS);
            c.limits.marcha_bot_delay_ms = int(BOT_MS);
            // A turn's time runs from when it is given: the clients' showing is not counted.
            c.limits.party_start_show_ms = 0;
            c.limits.party_deal_show_ms = 0;
            c.limits.marcha_start_show_ms = 0;
            c.limits.marcha_move_show_pct = 0;
            c.limits.party_per_second = 0;
            // The test's clock jumps; links must not be closed as silent for it.
            c.limits.silent_timeout_ms = 0;
        };
        SocialFixture::SetUp();
    }

    Person player(const QString& nickname)
    {
        Person p = person(nickname);
        watch(p.id, *p.ws);
        return p;
    }
    void watch(const QString& user_id, Ws& ws)
    {
        QObject::connect(&ws.socket, &QWebSocket::textMessageReceived, [this, user_id](const QString& t) {
            seen[user_id].append(QJsonDocument::fromJson(t.toUtf8()).object());
        });
    }
    void advance(qint64 ms) { now_ms_extra += ms; }

    standin::PartyService& party() { return server->game().party(); }
    standin::XequeRoom& room(const QString& id)
    {
        auto* r = dynamic_cast<standin::XequeRoom*>(party().room(id));
        EXPECT_NE(r, nullptr) << id.toStdString();
        return *r;
    }
    standin::MarchaRoom& marcha_room(const QString& id)
    {
        auto* r = dynamic_cast<standin::MarchaRoom*>(party().room(id));
        EXPECT_NE(r, nullptr) << id.toStdString();
        return *r;
    }
    // The table's own seat of a player.
    int seat_of(const QString& room_id, const Person& p) { return room(room_id).seat_of(p.id); }

    // The first message of the type (and, for events, of that kind) to arrive, taken out.
    static QJsonObject next(Ws& ws, const QString& type, const QString& ev = {}, int ms = 5000)
    {
        QJsonObject found;
        (void)spin_until(
            [&] {
                for (qsizetype i = 0; i < ws.inbox.size(); ++i) {
                    const QJsonObject& m = ws.inbox[i];
                    if (text(m, "type") != type || (!ev.isEmpty() && text(m, "ev") != ev)) continue;
                    found = ws.inbox.takeAt(i);
                    return true;
                }
                return false;
            },
            ms);
        return found;
    }
    // The room messages waiting, after what the server sent before has come; taken out.
    static QList<QJsonObject> room_messages(Ws& ws)
    {
        settle(ws);
        QList<QJsonObject> out;
        for (const QJsonObject& m : ws.inbox)
            if (text(m, "type").startsWith(u"party_")) out << m;
        ws.inbox.removeIf([](const QJsonObject& m) { return text(m, "type").startsWith(u"party_"); });
        return out;
    }
    static QJsonObject queue(Person& p, const char* game = "xeque")
    {
        p.ws->send({{"type", "party_queue"}, {"game", game}});
        QJsonObject found;
        (void)spin_until([&] {
            for (qsizetype i = 0; i < p.ws->inbox.size(); ++i) {
                const QString t = text(p.ws->inbox[i], "type");
                if (t == u"party_queued" || t == u"party_queue_error") {
                    found = p.ws->inbox.takeAt(i);
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    // Seats the players at one table (the empty seats as bots): its id, once each has its
    // party_start, which is left in `starts`.
    QString seat(const QList<Person*>& people, QList<QJsonObject>* starts = nullptr,
                 const char* game = "xeque")
    {
        for (Person* p : people) EXPECT_EQ(text(queue(*p, game), "type"), "party_queued");
        if (people.size() < 4) advance(FILL_MS);
        QString id;
        for (Person* p : people) {
            const QJsonObject start = next(*p->ws, "party_start");
            EXPECT_FALSE(start.isEmpty()) << p->nickname.toStdString();
            if (id.isEmpty()) id = text(start, "room_id");
            EXPECT_EQ(text(start, "room_id"), id);
            if (starts) starts->append(start);
        }
        for (Person* p : people) room_messages(*p->ws);
        return id;
    }
    static QJsonObject snapshot(const QJsonObject& m) { return m.value("snapshot").toObject(); }
    static QJsonObject action(const QString& room_id, const QJsonObject& a)
    {
        return {{"type", "party_action"}, {"room_id", room_id}, {"action", a}};
    }
    static QJsonObject play(const QString& room_id, const QJsonArray& idx)
    {
        return action(room_id, {{"kind", "play"}, {"idx", idx}});
    }
    // Everything a seat may not learn by itself: the rules' whole state but the log.
    static QString state_of(const standin::XequeRoom& r)
    {
        const xeque::Rules& x = r.rules();
        QString out = QString::number(int(x.state())) + u'/' + QString::number(x.turn()) + u'/' +
                      QString::number(x.round_no()) + u'/' + QString::number(x.plays().size());
        for (int s = 0; s < 4; ++s) {
            out += u'|';
            for (xeque::Card c : x.hands()[s]) out += QString::number(int(c));
            out += u':' + QString::number(x.clock_left(s)) + u':' + QString::number(x.lives()[s]);
        }
        return out;
    }
};

}  // namespace standin_test
