// Reports as the team gets them: each keeps what its confirmation promised (the reported
// player's name and photo as they were, and what they wrote), lives on across a restart and is
// read on the operator's path with the admin key only.
#include <QJsonArray>

#include "social_fixture.h"

namespace standin_test {
namespace {

class Reports : public SocialFixture {
protected:
    HttpReply kept(const QByteArray& key = "test-admin")
    {
        return http.call("GET", game(QStringLiteral("/standin/reports")), {}, {},
                         "application/json", {{"x-standin-admin", key}});
    }
    static QStringList texts(const QJsonObject& report)
    {
        QStringList out;
        for (const QJsonValue& m : report.value("messages").toArray())
            out << text(m.toObject(), "text");
        return out;
    }
    static void dm(Person& from, const Person& to, const QString& body)
    {
        from.ws->send({{"type", "dm_send"}, {"user_id", to.id}, {"text", body}});
        ASSERT_TRUE(spin_until([&] {
            for (const QJsonObject& m : std::as_const(from.ws->inbox))
                if (text(m, "type") == "dm_msg") return true;
            return false;
        }));
        from.ws->inbox.clear();
    }
};

TEST_F(Reports, EachReportKeepsWhatItPromisedAndOutlivesARestart)
{
    Person ana = person(QStringLiteral("Ana")), bia = person(QStringLiteral("Bia")),
           caio = person(QStringLiteral("Caio"));
    befriend(ana, bia);
    // Bia has a photo of her own.
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += QByteArray(100, 'p');
    const QString photo = text(
        bia.ws->ask({{"type", "acct_avatar_upload"}, {"data", QString::fromLatin1(png.toBase64())}},
                    "acct_avatar_saved"),
        "avatar_url");
    ASSERT_FALSE(photo.isEmpty());
    dm(bia, ana, QStringLiteral("oi"));
    dm(ana, bia, QStringLiteral("oi, tudo bem?"));
    dm(bia, ana, QStringLiteral("você joga mal"));

    // From her profile, from the conversation, and a line of hers in the global chat.
    for (const char* from : {"", "dm"}) {
        QJsonObject ask{{"type", "social_report"}, {"user_id", bia.id}};
        if (*from) ask.insert("from", QLatin1String(from));
        ASSERT_FALSE(ana.ws->ask(ask, "social_report_ok").isEmpty()) << from;
    }
    bia.ws->ask({{"type", "gchat_join"}}, "gchat_history");
    caio.ws->ask({{"type", "gchat_join"}}, "gchat_history");
    bia.ws->send({{"type", "gchat_send"}, {"text", "perdedores"}, {"channel", "geral"}});
    const qint64 line = caio.ws->wait("gchat_msg").value("id").toInteger();
    ASSERT_GT(line, 0);
    ASSERT_FALSE(caio.ws->ask({{"type", "gchat_report"}, {"id", line}}, "gchat_reported").isEmpty());
    // She takes her photo down afterwards; the reports keep the one they were made against.
    ASSERT_FALSE(bia.ws->ask({{"type", "acct_avatar_clear"}}, "acct_avatar_saved").isEmpty());

    struct Expected {
        const char* origin;
        const Person* reporter;
        QStringList messages;
    };
    const Expected expected[] = {
        // Newest first.
        {"gchat", &caio, {"perdedores"}},
        {"dm", &ana, {"oi", "você joga mal"}},
        {"", &ana, {"oi", "você joga mal"}},
    };
    for (bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "as made");
        const HttpReply reply = kept();
        ASSERT_EQ(reply.status, 200) << reply.raw.toStdString();
        const QJsonArray reports = reply.body.value("reports").toArray();
        ASSERT_EQ(reports.size(), qsizetype(std::size(expected)));
        for (qsizetype i = 0; i < reports.size(); ++i) {
            const QJsonObject r = reports[i].toObject();
            const Expected& e = expected[i];
            SCOPED_TRACE(e.origin);
            EXPECT_EQ(text(r, "origin"), QLatin1String(e.origin));
            EXPECT_EQ(text(r, "reporter"), e.reporter->id);
            EXPECT_EQ(text(r, "target"), bia.id);
            EXPECT_EQ(text(r, "nickname"), "Bia");
            EXPECT_EQ(text(r, "photo"), photo);
            EXPECT_EQ(texts(r), e.messages);
            EXPECT_EQ(r.value("reported_at").toInteger(), now);
        }
        restart();
    }
    // Only with the admin key.
    EXPECT_EQ(kept("").status, 403);
    EXPECT_EQ(kept("wrong").status, 403);
}

}  // namespace
}  // namespace standin_test
