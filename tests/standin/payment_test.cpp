#include <gtest/gtest.h>
#include <zbar.h>

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QUrlQuery>

#include "server_fixture.h"
#include "standin/pix_code.h"

namespace {

using standin_test::ServerFixture;

constexpr qint64 DAY = 86400;

// Every symbol a QR reader finds in the PNG.
QStringList read_qr(const QByteArray& png)
{
    QImage image;
    if (!image.loadFromData(png, "PNG")) return {};
    image = image.convertToFormat(QImage::Format_Grayscale8);
    QByteArray grey;
    for (int y = 0; y < image.height(); ++y)
        grey.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width());
    zbar::ImageScanner scanner;
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::Image frame(image.width(), image.height(), "Y800", grey.constData(), grey.size());
    scanner.scan(frame);
    QStringList out;
    for (auto s = frame.symbol_begin(); s != frame.symbol_end(); ++s)
        out << QString::fromStdString(s->get_data());
    return out;
}

class Payments : public ServerFixture {
protected:
    int founder_limit = 0;
    qint64 founder_until = 0;

    void SetUp() override
    {
        tune = [this](standin::StandinConfig& c) {
            c.payment.founder_limit = founder_limit;
            c.payment.founder_until = founder_until;
            // The clock jumps by minutes here; the links are not idle for it.
            c.limits.silent_timeout_ms = 0;
        };
        ServerFixture::SetUp();
    }

    standin_test::HttpReply confirm(const QString& charge_id, const char* key = "test-admin")
    {
        return http.call("POST", game(QStringLiteral("/standin/payment")),
                         QJsonDocument(QJsonObject{{"charge_id", charge_id}}).toJson(), {},
                         "application/json", {{"x-standin-admin", key}});
    }
    // The charge of a new order, or the whole error.
    static QJsonObject create(standin_test::Ws& ws, const char* product, const char* method,
                              QJsonObject extra = {})
    {
        extra.insert("type", "payment_create");
        extra.insert("product_id", product);
        extra.insert("method", method);
        ws.send(extra);
        QJsonObject m;
        standin_test::spin_until(
            [&] {
                for (const char* type : {"payment_charge", "payment_error"})
                    if (ws.count(QString::fromLatin1(type))) {
                        m = ws.wait(QString::fromLatin1(type));
                        return true;
                    }
                return false;
            },
            5000);
        return m.value("type") == QStringLiteral("payment_charge") ? m.value("charge").toObject()
                                                                   : m;
    }
    static QJsonObject ask(standin_test::Ws& ws, const char* type, const QString& charge_id,
                           const QString& reply)
    {
        return ws.ask({{"type", type}, {"charge_id", charge_id}}, reply);
    }
    static QJsonArray history(standin_test::Ws& ws)
    {
        return ws.ask({{"type", "payment_history"}}, "payment_history").value("items").toArray();
    }
    QJsonObject rights(const char* email)
    {
        const auto user = server->store().user_by_email(QString::fromLatin1(email));
        return server->game().purchases().grant(user ? user->id : QString(), now).json();
    }
};

TEST_F(Payments, APixIsPaidOnceByTheProvidersWordAndTheRightsArrive)
{
    auto ws = account(QStringLiteral("ana@exemplo.com"), QStringLiteral("Ana"));
    // The client's own figure is ignored: the price is the catalog's.
    const QJsonObject c = create(*ws, "founder", "pix", {{"amount_cents", 1}, {"price", 1}});
    const QString id = text(c, "id");
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(c.value("amount_cents").toInt(), 4490);
    EXPECT_EQ(text(c, "status"), QStringLiteral("pending"));
    EXPECT_EQ(text(c, "expires_at"),
              QDateTime::fromSecsSinceEpoch(now + 30 * 60, Qt::UTC).toString(Qt::ISODate));
    const QString code = text(c, "copy_paste");
    EXPECT_TRUE(code.startsWith(QStringLiteral("000201010212"))) << code.toStdString();
    EXPECT_TRUE(code.contains(QStringLiteral("0014br.gov.bcb.pix")));
    EXPECT_TRUE(code.contains(QStringLiteral("540544.90")));
    EXPECT_TRUE(code.contains(QStringLiteral("5303986")));
    EXPECT_TRUE(code.contains(QStringLiteral("5802BR")));
    EXPECT_TRUE(standin::PixCode::crc_ok(code));
    EXPECT_EQ(read_qr(QByteArray::fromBase64(text(c, "qr_code_base64").toLatin1())),
              QStringList{code});

    EXPECT_EQ(
        text(ask(*ws, "payment_status", id, "payment_update").value("charge").toObject(), "status"),
        QStringLiteral("pending"));
    EXPECT_EQ(confirm(id, "errada").status, 403);
    EXPECT_FALSE(rights("ana@exemplo.com").value("is_founder").toBool());
    ws->inbox.clear();
    const auto paid = confirm(id);
    ASSERT_EQ(paid.status, 200) << paid.raw.toStdString();
    EXPECT_EQ(text(paid.body, "status"), QStringLiteral("paid"));
    EXPECT_EQ(text(ws->wait("payment_update").value("charge").toObject(), "status"),
              QStringLiteral("paid"));
    const QJsonObject granted = ws->wait("acct_entitlements").value("entitlements").toObject();
    EXPECT_TRUE(granted.value("is_founder").toBool());
    EXPECT_EQ(granted.value("founder_number").toInt(), 1);
    EXPECT_TRUE(granted.value("club_active").toBool());
    // Said again, the provider's word records nothing more.
    EXPECT_EQ(confirm(id).status, 409);
    EXPECT_EQ(text(rights("ana@exemplo.com"), "club_expires_at"),
              QDateTime::fromSecsSinceEpoch(now + 90 * DAY, Qt::UTC).toString(Qt::ISODate));
    EXPECT_EQ(
        text(ask(*ws, "payment_status", id, "payment_update").value("charge").toObject(), "status"),
        QStringLiteral("paid"));
    const QJsonArray items = history(*ws);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(text(items[0].toObject(), "status"), QStringLiteral("paid"));
    EXPECT_FALSE(items[0].toObject().value("can_continue").toBool());
    EXPECT_EQ(text(create(*ws, "founder_legend", "pix"), "code"),
              QStringLiteral("already_founder"));
    const QJsonArray founders =
        ws->ask({{"type", "payment_founders"}}, "payment_founders").value("founders").toArray();
    ASSERT_EQ(founders.size(), 1);
    EXPECT_EQ(founders[0].toObject().value("number").toInt(), 1);
    EXPECT_EQ(text(founders[0].toObject(), "nickname"), QStringLiteral("Ana"));
    const QJsonObject offer = ws->ask({{"type", "payment_offer"}}, "payment_offer");
    EXPECT_EQ(offer.value("founder_number").toInt(), 1);
}

TEST_F(Payments, AnExpiredPixIsCancelledByTheServerAndAPaymentAfterItIsStillKept)
{
    auto ws = account(QStringLiteral("bia@exemplo.com"), QStringLiteral("Bia"));
    const QString id = text(create(*ws, "club_monthly", "pix"), "id");
    ASSERT_FALSE(id.isEmpty());
    now += 30 * 60 - 1;
    server->game().sweep();
    EXPECT_EQ(ws->count("payment_update"), 0);
    now += 1;
    server->game().sweep();
    const QJsonObject update = ws->wait("payment_update");
    EXPECT_EQ(text(update.value("charge").toObject(), "status"), QStringLiteral("cancelled"));
    EXPECT_EQ(text(update, "reason"), QStringLiteral("expired"));
    EXPECT_EQ(text(ask(*ws, "payment_resume", id, "payment_error"), "code"),
              QStringLiteral("order_expired"));
    EXPECT_EQ(text(history(*ws)[0].toObject(), "status"), QStringLiteral("expired"));
    // The money came anyway: it is kept, and the rights follow.
    const auto late = confirm(id);
    ASSERT_EQ(late.status, 200);
    EXPECT_TRUE(late.body.value("paid_after_cancel").toBool());
    EXPECT_TRUE(ws->wait("acct_entitlements")
                    .value("entitlements")
                    .toObject()
                    .value("club_active")
                    .toBool());
    const QJsonObject item = history(*ws)[0].toObject();
    EXPECT_EQ(text(item, "status"), QStringLiteral("paid"));
    EXPECT_TRUE(item.value("paid_after_cancel").toBool());
}

TEST_F(Payments, OneOpenFounderOrderIsContinuedOrCancelled)
{
    auto ws = account(QStringLiteral("caio@exemplo.com"), QStringLiteral("Caio"));
    auto other_device = link();
    const auto session = sign_in(QStringLiteral("caio@exemplo.com"));
    other_device->ask({{"type", "acct_auth"}, {"access_token", text(session.body, "access_token")}},
                      "acct_state");
    const QJsonObject first = create(*ws, "founder", "card");
    const QString id = text(first, "id");
    EXPECT_EQ(first.value("amount_cents").toInt(), 4990);
    EXPECT_TRUE(text(first, "copy_paste").isEmpty());
    for (const char* pack : {"founder", "founder_legend"}) {
        const QJsonObject open = create(*ws, pack, "pix");
        EXPECT_EQ(text(open, "code"), QStringLiteral("order_open"));
        EXPECT_EQ(text(open, "charge_id"), id);
        EXPECT_EQ(text(open, "product_id"), QStringLiteral("founder"));
        EXPECT_EQ(text(open, "method"), QStringLiteral("card"));
    }
    // A Club pass is no founder order.
    EXPECT_FALSE(text(create(*ws, "club_monthly", "pix"), "id").isEmpty());
    const QJsonObject resumed =
        ask(*ws, "payment_resume", id, "payment_charge").value("charge").toObject();
    EXPECT_EQ(text(resumed, "id"), id);
    EXPECT_TRUE(
        text(resumed, "checkout_url").startsWith(game(QStringLiteral("/standin/checkout?"))));
    EXPECT_TRUE(history(*ws)[1].toObject().value("can_continue").toBool());

    other_device->inbox.clear();
    EXPECT_EQ(text(ask(*ws, "payment_cancel", id, "payment_cancel_result"), "status"),
              QStringLiteral("cancelled"));
    const QJsonObject told = other_device->wait("payment_update");
    EXPECT_EQ(text(told, "reason"), QStringLiteral("user"));
    EXPECT_EQ(text(told.value("charge").toObject(), "status"), QStringLiteral("cancelled"));
    EXPECT_EQ(text(ask(*ws, "payment_cancel", id, "payment_cancel_result"), "status"),
              QStringLiteral("closed"));
    EXPECT_EQ(text(ask(*ws, "payment_resume", id, "payment_error"), "code"),
              QStringLiteral("order_closed"));
    const QString second = text(create(*ws, "founder_legend", "pix"), "id");
    ASSERT_FALSE(second.isEmpty());
    ASSERT_EQ(confirm(second).status, 200);
    EXPECT_EQ(text(ask(*ws, "payment_cancel", second, "payment_cancel_result"), "status"),
              QStringLiteral("paid"));
    EXPECT_EQ(text(rights("caio@exemplo.com"), "founder_tier"), QStringLiteral("legend"));
}

TEST_F(Payments, AnotherAccountsChargeIsNotFoundAndStaysAsItWas)
{
    auto ana = account(QStringLiteral("ana@exemplo.com"), QStringLiteral("Ana"));
    auto rui = account(QStringLiteral("rui@exemplo.com"), QStringLiteral("Rui"));
    const QString id = text(create(*ana, "club_yearly", "pix"), "id");
    for (const QString& charge :
         {id, QStringLiteral("ch0000"), QStringLiteral("'; DROP TABLE x")}) {
        EXPECT_EQ(text(ask(*rui, "payment_status", charge, "payment_error"), "code"),
                  QStringLiteral("order_not_found"));
        EXPECT_EQ(text(ask(*rui, "payment_resume", charge, "payment_error"), "code"),
                  QStringLiteral("order_not_found"));
        EXPECT_EQ(text(ask(*rui, "payment_cancel", charge, "payment_cancel_result"), "status"),
                  QStringLiteral("not_found"));
    }
    EXPECT_TRUE(history(*rui).isEmpty());
    EXPECT_EQ(text(ask(*ana, "payment_status", id, "payment_update").value("charge").toObject(),
                   "status"),
              QStringLiteral("pending"));
    EXPECT_EQ(confirm(QStringLiteral("ch0000")).status, 404);
    EXPECT_EQ(text(create(*ana, "club_semanal", "pix"), "code"), QStringLiteral("bad_request"));
    EXPECT_EQ(text(create(*ana, "club_monthly", "boleto"), "code"), QStringLiteral("bad_request"));
    // Without a profile there is no charge at all.
    auto nameless = account(QStringLiteral("sem@exemplo.com"));
    EXPECT_EQ(text(create(*nameless, "club_monthly", "pix"), "code"),
              QStringLiteral("auth_required"));
}

TEST_F(Payments, TheLastFounderPlaceGoesToTheFirstPaymentAndTheNextIsRefunded)
{
    founder_limit = 1;
    restart();
    auto ana = account(QStringLiteral("ana@exemplo.com"), QStringLiteral("Ana"));
    auto rui = account(QStringLiteral("rui@exemplo.com"), QStringLiteral("Rui"));
    const QString a = text(create(*ana, "founder", "pix"), "id");
    const QString b = text(create(*rui, "founder", "pix"), "id");
    EXPECT_TRUE(
        ana->ask({{"type", "payment_offer"}}, "payment_offer").value("founder_open").toBool());
    ASSERT_EQ(confirm(a).status, 200);
    EXPECT_EQ(text(create(*rui, "founder_legend", "pix"), "code"),
              QStringLiteral("founder_sold_out"));
    EXPECT_FALSE(
        rui->ask({{"type", "payment_offer"}}, "payment_offer").value("founder_open").toBool());
    rui->inbox.clear();
    const auto late = confirm(b);
    ASSERT_EQ(late.status, 200);
    EXPECT_EQ(text(late.body, "status"), QStringLiteral("sold_out"));
    const QJsonObject told = rui->wait("payment_update");
    EXPECT_EQ(text(told.value("charge").toObject(), "status"), QStringLiteral("sold_out"));
    EXPECT_FALSE(text(told, "message").isEmpty());
    EXPECT_EQ(rui->count("acct_entitlements"), 0);
    EXPECT_FALSE(rights("rui@exemplo.com").value("is_founder").toBool());
    EXPECT_FALSE(rights("rui@exemplo.com").value("club_active").toBool());
    EXPECT_EQ(text(history(*rui)[0].toObject(), "status"), QStringLiteral("refunded"));
    EXPECT_EQ(confirm(b).status, 409);
    // Club passes are not counted against the founder places.
    EXPECT_FALSE(text(create(*rui, "club_monthly", "pix"), "id").isEmpty());
}

TEST_F(Payments, TheFounderOfferClosesOnItsDate)
{
    founder_until = now + 60;
    restart();
    auto ws = account(QStringLiteral("ana@exemplo.com"), QStringLiteral("Ana"));
    EXPECT_FALSE(text(create(*ws, "founder", "pix"), "id").isEmpty());
    now += 60;
    auto late = account(QStringLiteral("leo@exemplo.com"), QStringLiteral("Leo"));
    EXPECT_EQ(text(create(*late, "founder", "pix"), "code"), QStringLiteral("founder_closed"));
    const QJsonObject offer = late->ask({{"type", "payment_offer"}}, "payment_offer");
    EXPECT_FALSE(offer.value("founder_open").toBool());
    EXPECT_EQ(text(offer, "founder_until"),
              QDateTime::fromSecsSinceEpoch(now, Qt::UTC).toString(Qt::ISODate));
    EXPECT_FALSE(text(create(*late, "club_yearly", "card"), "id").isEmpty());
}

TEST_F(Payments, TheCheckoutPagePaysOnlyItsOwnCharge)
{
    auto ws = account(QStringLiteral("ana@exemplo.com"), QStringLiteral("Ana"));
    const QJsonObject c = create(*ws, "club_yearly", "card");
    const QUrl url(text(c, "checkout_url"));
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.host(), QStringLiteral("127.0.0.1"));
    const auto page = http.get(url.toString());
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.raw.contains("R$ 149,90"));
    const QUrlQuery q(url);
    const auto pay = [&](const QString& token) {
        QUrlQuery form;
        form.addQueryItem("charge", q.queryItemValue("charge"));
        form.addQueryItem("token", token);
        return http.call("POST", game(QStringLiteral("/standin/checkout/pay")),
                         form.toString(QUrl::FullyEncoded).toUtf8(), {},
                         "application/x-www-form-urlencoded");
    };
    EXPECT_EQ(pay(QStringLiteral("outro")).status, 404);
    EXPECT_EQ(http.get(game(QStringLiteral("/standin/checkout?charge=") + text(c, "id") +
                            QStringLiteral("&token=x")))
                  .status,
              404);
    EXPECT_EQ(ws->count("payment_update"), 0);
    ws->inbox.clear();
    EXPECT_EQ(pay(q.queryItemValue("token")).status, 200);
    EXPECT_EQ(text(ws->wait("payment_update").value("charge").toObject(), "status"),
              QStringLiteral("paid"));
    EXPECT_TRUE(ws->wait("acct_entitlements")
                    .value("entitlements")
                    .toObject()
                    .value("club_active")
                    .toBool());
    EXPECT_EQ(pay(q.queryItemValue("token")).status, 409);
}

TEST(PaymentSettings, OnlyAnHttpsGroupAddressIsKept)
{
    const struct {
        const char* line;
        const char* kept;
    } cases[] = {
        {"[payment]\nfounder_group_url=https://chat.whatsapp.com/Abc123\n",
         "https://chat.whatsapp.com/Abc123"},
        {"[payment]\nfounder_group_url=  https://chat.whatsapp.com/Abc123  \n",
         "https://chat.whatsapp.com/Abc123"},
        {"[payments]\nfounder_group_url=https://chat.whatsapp.com/Outro\n",
         "https://chat.whatsapp.com/Outro"},
        {"[payment]\nfounder_group_url=http://chat.whatsapp.com/Abc123\n", ""},
        {"[payment]\nfounder_group_url=javascript:alert(1)\n", ""},
        {"[payment]\nfounder_group_url=https://\n", ""},
        {"[payment]\nfounder_group_url=\n", ""},
        {"[payment]\npix_minutes=10\n", ""},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        QFile file(dir.filePath("standin.cfg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.line);
        file.close();
        const auto read =
            standin::StandinConfig::with_file(standin::StandinConfig::defaults(), file.fileName());
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(read->payment.founder_group_url, QString::fromLatin1(c.kept)) << c.line;
    }
}

TEST(PixCode, TheCodeCarriesItsFieldsAndAValidCrc)
{
    // The check value of CRC-16/CCITT-FALSE.
    EXPECT_EQ(standin::PixCode::crc16("123456789"), 0x29B1);
    const QString code =
        standin::PixCode{"chave@exemplo.com", "Veldôr Jogos Ltda", "São Paulo", "ch12-ab", 1790}
            .text();
    EXPECT_TRUE(code.contains(QStringLiteral("5917VELDOR JOGOS LTDA")));
    EXPECT_TRUE(code.contains(QStringLiteral("6009SAO PAULO")));
    EXPECT_TRUE(code.contains(QStringLiteral("62100506ch12ab")));
    EXPECT_TRUE(code.contains(QStringLiteral("540517.90")));
    EXPECT_TRUE(standin::PixCode::crc_ok(code));
    QString broken = code;
    broken[20] = broken[20] == u'1' ? u'2' : u'1';
    EXPECT_FALSE(standin::PixCode::crc_ok(broken));
}

}  // namespace
