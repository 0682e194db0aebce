/*
 * Lets a test drive the voice service by hand: outgoing messages land in a list, back-end events
 * are fired by name, and time moves only when the test moves it. The service reads its clock from
 * the rig, and the rig asks for time-outs right after each move. Server answers are built with the
 * real wire writer and passed to the service's receive, in the order the road needs: match, press,
 * grant.
 */
#pragma once

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QList>

#include "account/account_service.h"
#include "protocol/voice.h"
#include "voice/mock_voice_provider.h"
#include "voice/veldor_voice.h"

namespace voice_test {

namespace wire = protocol::voice;

// The account as the voice sees it: a profile, and the messages it sends.
class Account : public account::AccountService {
public:
    bool profile = true;
    bool link_open = true;
    QList<QJsonObject> sent;
    bool has_profile() const override { return profile; }
    bool account_pending() const override { return false; }
    bool send_server(const QJsonObject& msg) override
    {
        if (!link_open) return false;
        sent.append(msg);
        return true;
    }
    QStringList sent_types() const
    {
        QStringList out;
        for (const QJsonObject& m : sent) out << m.value("type").toString();
        return out;
    }
};

// The service over the scripted back end and a clock the test moves.
struct VoiceRig {
    Account account;
    // Declared before the service, whose initializer takes this pointer; the account stands first
    // so that it outlives the service that was given its address.
    voice::MockVoiceProvider* provider = new voice::MockVoiceProvider;
    voice::VeldorVoice service{nullptr, provider};
    double t = 100.0;

    VoiceRig()
    {
        service.now = [this] { return t; };
        service.setup(&account);
    }
    void advance(double seconds)
    {
        t += seconds;
        service.check_timeout();
    }
    QJsonObject grant(int uid = 2, bool renew = false, const QString& match = "m1",
                      const QString& token = "tok-SECRET-123")
    {
        wire::Granted g;
        g.match_id = match;
        g.kind = "casual";
        g.app_id = "app";
        // The channel follows from the match: "m1" gives "chan-m1".
        g.channel = "chan-" + match;
        g.token = token;
        g.uid = uid;
        g.ttl = 600;
        g.participants = {{1, "Ana"}, {2, "Bia"}};
        g.renew = renew;
        return wire::write(g);
    }
    // In the match and through the whole road into the channel.
    void connect_in(int uid = 2)
    {
        service.enter_match("casual", "m1");
        service.press();
        service.receive(grant(uid));
    }
    void fire(const QString& ev, QVariantMap fields = {})
    {
        fields.insert("ev", ev);
        provider->fire(fields);
    }
    QString state() const { return service.state; }
};

}  // namespace voice_test
