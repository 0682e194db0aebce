// The card form's side of the page: each callback of the page becomes its signal, a
// submission that is not a record is refused in the form, and natively nothing opens.
#include "monetization/card_form_web.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

using monetization::CardFormWeb;

// A form whose page is pretended open, recording what it is told to show.
class OpenForm : public CardFormWeb {
public:
    QStringList messages;
    int closes = 0;
    void show_message(const QString& text, const QString& kind) override
    {
        messages << kind + QLatin1Char(':') + text;
    }
    void close() override
    {
        if (_open) ++closes;
        _open = false;
    }
    void pretend_open() { _open = true; }
};

TEST(CardFormWeb, EachPageCallbackBecomesItsSignal)
{
    const struct {
        const char* kind;
        const char* value;
        int ready, submitted, closed, failed;
        const char* reason;
        bool closes;
        const char* message;
    } cases[] = {
        {"ready", "", 1, 0, 0, 0, "", false, ""},
        {"submit", R"({"token":"t","payment_method_id":"visa"})", 0, 1, 0, 0, "", false, ""},
        {"submit", "not json", 0, 0, 0, 0, "", false,
         "error:Não foi possível ler os dados do formulário. Tente de novo."},
        {"error", R"({"type":"critical","cause":"missing_key"})", 0, 0, 0, 1, "missing_key", true,
         ""},
        {"error", R"({"type":"critical"})", 0, 0, 0, 1, "critical", true, ""},
        {"error", R"({"type":"critical","cause":""})", 0, 0, 0, 1, "", true, ""},
        {"error", R"({"type":"non_critical","cause":"x"})", 0, 0, 0, 0, "", false, ""},
        {"close", "", 0, 0, 1, 0, "", true, ""},
        {"load_failed", "timeout", 0, 0, 0, 1, "timeout", true, ""},
        {"whatever", "x", 0, 0, 0, 0, "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.value);
        OpenForm form;
        form.pretend_open();
        QSignalSpy ready(&form, &CardFormWeb::form_ready);
        QSignalSpy submitted(&form, &CardFormWeb::submitted);
        QSignalSpy closed(&form, &CardFormWeb::closed);
        QSignalSpy failed(&form, &CardFormWeb::failed);
        form.page_event(QString::fromLatin1(c.kind), QString::fromUtf8(c.value));
        EXPECT_EQ(ready.count(), c.ready);
        EXPECT_EQ(submitted.count(), c.submitted);
        EXPECT_EQ(closed.count(), c.closed);
        ASSERT_EQ(failed.count(), c.failed);
        if (c.failed) EXPECT_EQ(failed[0][0].toString(), QString::fromUtf8(c.reason));
        // The overlay is gone before the signal is heard.
        EXPECT_EQ(form.closes, c.closes ? 1 : 0);
        EXPECT_EQ(form.messages.join(QString()), QString::fromUtf8(c.message));
    }
}

TEST(CardFormWeb, NativelyNothingOpensAndTheAmountGoesInReais)
{
    EXPECT_FALSE(CardFormWeb::available());
    CardFormWeb form;
    EXPECT_EQ(form.objectName(), "CardForm");
    form.open(QStringLiteral("pk"), 1990, QStringLiteral("a@b.c"), QStringLiteral("T"),
              QStringLiteral("P"));
    EXPECT_FALSE(form.is_open());
    form.close();
    form.close();
    const QJsonObject cfg =
        CardFormWeb::config(QStringLiteral("pk"), 1990, QStringLiteral("\"x\"@b.c"),
                            QStringLiteral("CLUB"), QStringLiteral("R$ 19,90"), true);
    EXPECT_DOUBLE_EQ(cfg.value("amount").toDouble(), 19.9);
    EXPECT_EQ(cfg.value("email").toString(), "\"x\"@b.c");
    EXPECT_TRUE(cfg.value("club").toBool());
    EXPECT_TRUE(cfg.value("sdk").toString().startsWith(u"https://"));
}

}  // namespace
