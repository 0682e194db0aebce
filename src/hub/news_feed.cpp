/*
 * Fetches the server's news over HTTP, reduces it to capped plain fields and announces it with
 * changed(). tick() runs the countdown and calls fetch(), which starts a request unless one is
 * under way; _on_reply() checks status, size and JSON before it hands the object to apply().
 * apply() fills both lists aside and then swaps them in, so readers see the former copy until the
 * new one is whole. The periodic refresh depends on the owner calling tick().
 */
#include "hub/news_feed.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "online/endpoint.h"

namespace hub {

namespace {

// A scalar as text (numbers and booleans too), capped; anything else is empty.
QString text_of(const QJsonValue& v, int cap)
{
    // Numbers keep up to 15 significant digits: 42 gives "42", but a numeric id of 16 digits would
    // lose its last ones and appear in exponent form.
    QString s;
    if (v.isString()) s = v.toString();
    else if (v.isDouble()) s = QString::number(v.toDouble(), 'g', 15);
    else if (v.isBool()) s = v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return s.left(cap);
}

}  // namespace

NewsFeed::NewsFeed(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    _net = new QNetworkAccessManager(this);
}

QString NewsFeed::http_base(const QString& server_url)
{
    QString s = server_url.trimmed();
    if (s.isEmpty()) return {};
    // Maps the socket schemes to their HTTP counterparts, secure to secure. Any other text passes
    // unchanged, and trailing slashes go because fetch() appends "/news".
    if (s.startsWith(QLatin1String("wss://"))) s = QStringLiteral("https://") + s.mid(6);
    else if (s.startsWith(QLatin1String("ws://"))) s = QStringLiteral("http://") + s.mid(5);
    while (s.endsWith(QLatin1Char('/'))) s.chop(1);
    return s;
}

QString NewsFeed::http_base() const
{
    return http_base(_source ? _source() : online::Endpoint::server_url());
}

void NewsFeed::fetch()
{
    // Reset before the early returns, so a busy feed or an empty address waits a full period again
    // and does not retry on every tick.
    _countdown = REFRESH_S;
    if (_busy) return;
    const QString base = http_base();
    if (base.isEmpty()) return;
    QNetworkRequest request(QUrl(base + QStringLiteral("/news")));
    // A stalled transfer is aborted and still emits finished(), which clears _busy; otherwise it
    // could block all later fetches.
    request.setTransferTimeout(TIMEOUT_MS);
    _busy = true;
    QNetworkReply* reply = _net->get(request);
    if (!reply) {
        _busy = false;
        return;
    }
    _reply = reply;
    // A reply larger than any sane feed is dropped before it fills memory.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 got, qint64) {
        // abort() also ends in finished(), so _on_reply() runs, sees the error and keeps the old
        // news.
        if (got > MAX_REPLY_BYTES) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { _on_reply(reply); });
}

void NewsFeed::_on_reply(QNetworkReply* reply)
{
    // The reply is still emitting its signal here, so it must not be deleted directly.
    reply->deleteLater();
    _busy = false;
    // Without an HTTP answer the attribute is missing and the status reads as 0, which fails the
    // test below.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200) return;
    const QByteArray body = reply->readAll();
    if (body.size() > MAX_REPLY_BYTES) return;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return;
    apply(doc.object());
}

// Replaces both lists whole: a reply whose "items" or "banners" is absent or not an array empties
// that list.
void NewsFeed::apply(const QJsonObject& reply)
{
    QJsonArray items;
    const QJsonValue raw_items = reply.value(QStringLiteral("items"));
    if (raw_items.isArray()) {
        for (const QJsonValue& v : raw_items.toArray()) {
            // Counts kept items, so skipped entries that are not objects do not use up the limit.
            if (items.size() >= MAX_ITEMS) break;
            if (!v.isObject()) continue;
            const QJsonObject in = v.toObject();
            // Only the fields the cards read, each as text of a sane length.
            QJsonObject item{
                {QStringLiteral("id"), text_of(in.value(QStringLiteral("id")), MAX_FIELD_CHARS)},
                {QStringLiteral("kind"), text_of(in.value(QStringLiteral("kind")), 40)},
                {QStringLiteral("title"), text_of(in.value(QStringLiteral("title")), MAX_TITLE_CHARS)},
                {QStringLiteral("body"), text_of(in.value(QStringLiteral("body")), MAX_BODY_CHARS)},
                {QStringLiteral("published_at"),
                 text_of(in.value(QStringLiteral("published_at")), 40)},
                {QStringLiteral("pinned"), in.value(QStringLiteral("pinned")).toBool(false)},
                {QStringLiteral("button_label"),
                 text_of(in.value(QStringLiteral("button_label")), 60)},
                {QStringLiteral("button_action"),
                 text_of(in.value(QStringLiteral("button_action")), MAX_FIELD_CHARS)},
            };
            items.append(item);
        }
    }
    QStringList banners;
    const QJsonValue raw_banners = reply.value(QStringLiteral("banners"));
    if (raw_banners.isArray()) {
        for (const QJsonValue& v : raw_banners.toArray()) {
            if (banners.size() >= MAX_BANNERS) break;
            // Line breaks and runs of spaces shrink to single spaces, after the cut, so a banner
            // is one line; blank ones are dropped.
            const QString line = text_of(v, MAX_BANNER_CHARS).simplified();
            if (!line.isEmpty()) banners.append(line);
        }
    }
    _items = items;
    _banners = banners;
    _loaded = true;
    emit changed();
}

void NewsFeed::tick(double delta)
{
    _countdown -= delta;
    if (_countdown <= 0) fetch();
}

QStringList NewsFeed::banner_texts() const
{
    // The fallback is given only here; banners() still returns the empty list.
    return _banners.isEmpty() ? QStringList{QString::fromUtf8(DEFAULT_BANNER)} : _banners;
}

QList<QJsonObject> NewsFeed::of_kind(const QString& kind) const
{
    QList<QJsonObject> out;
    for (const QJsonValue& v : _items)
        if (v.toObject().value(QStringLiteral("kind")).toString() == kind) out.append(v.toObject());
    return out;
}

QString NewsFeed::date_br(const QString& text)
{
    // Cuts by position: "YYYY-MM-DD" with anything after it gives "DD/MM/YYYY". The characters are
    // not checked, and shorter text gives an empty string.
    if (text.size() < 10) return {};
    return text.mid(8, 2) + QLatin1Char('/') + text.mid(5, 2) + QLatin1Char('/') + text.left(4);
}

QString NewsFeed::kind_caption(const QString& kind)
{
    if (kind == QLatin1String("atualizacao")) return QStringLiteral("ATUALIZAÇÕES");
    if (kind == QLatin1String("noticia")) return QStringLiteral("NOTÍCIAS");
    if (kind == QLatin1String("campeonato")) return QStringLiteral("CAMPEONATOS");
    if (kind == QLatin1String("evento")) return QStringLiteral("EVENTOS");
    // An unknown kind has no caption. The match is exact, including case.
    return {};
}

}  // namespace hub
