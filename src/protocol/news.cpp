/*
 * Converts the news feed between its structs and JSON. The reader works on two levels: one Fields
 * reader covers the feed, and each item gets its own, whose problems are handed up to the feed's.
 * Reading items stops at the first bad one, and the whole feed then fails instead of losing that
 * item.
 */
#include "protocol/news.h"

#include <QJsonArray>

#include "protocol/fields.h"

namespace protocol::news {

namespace {
constexpr QLatin1StringView ITEMS{"items"};
constexpr QLatin1StringView BANNERS{"banners"};
constexpr QLatin1StringView ID{"id"};
constexpr QLatin1StringView KIND{"kind"};
constexpr QLatin1StringView TITLE{"title"};
constexpr QLatin1StringView BODY{"body"};
constexpr QLatin1StringView PUBLISHED_AT{"published_at"};
constexpr QLatin1StringView PINNED{"pinned"};
constexpr QLatin1StringView BUTTON_LABEL{"button_label"};
constexpr QLatin1StringView BUTTON_ACTION{"button_action"};
}  // namespace

QJsonObject write(const Feed& feed)
{
    QJsonArray items;
    for (const Item& i : feed.items) {
        QJsonObject o{{ID, i.id},
                      {KIND, i.kind},
                      {TITLE, i.title},
                      {BODY, i.body},
                      {PUBLISHED_AT, i.published_at},
                      {PINNED, i.pinned}};
        // An empty label or action is left out, and optional_text() in read_feed() covers its
        // absence, so the two directions agree.
        if (!i.button_label.isEmpty()) o.insert(BUTTON_LABEL, i.button_label);
        if (!i.button_action.isEmpty()) o.insert(BUTTON_ACTION, i.button_action);
        items.append(o);
    }
    return {{ITEMS, items}, {BANNERS, QJsonArray::fromStringList(feed.banners)}};
}

chess::Result<Feed> read_feed(const QJsonObject& feed)
{
    Fields f = Fields::part(feed, QStringLiteral("news"));
    Feed out;
    const QJsonArray items = f.array(ITEMS);
    for (qsizetype at = 0; at < items.size(); ++at) {
        const QJsonValue v = items[at];
        if (!v.isObject()) {
            f.refuse(ITEMS, "holds something that is not an item");
            break;
        }
        const QJsonObject o = v.toObject();
        // The index goes into the reader's name, so a problem in the third item is reported under
        // "news items[2]".
        Fields i = Fields::part(o, QStringLiteral("news items[%1]").arg(at));
        Item item;
        // Only the presence and form of the fields are asked for: `kind` is not compared with
        // KINDS, nor is `published_at` parsed as a date.
        item.id = i.text(ID);
        item.kind = i.text(KIND);
        item.title = i.text(TITLE);
        item.body = i.text(BODY);
        item.published_at = i.text(PUBLISHED_AT);
        item.pinned = i.flag(PINNED);
        item.button_label = i.optional_text(BUTTON_LABEL);
        item.button_action = i.optional_text(BUTTON_ACTION);
        // Must come before the f.ok() test, which otherwise would not see the item's problems and
        // would let a half-read item into the list.
        f.take(i);
        if (!f.ok()) break;
        out.items.append(item);
    }
    out.banners = f.texts(BANNERS);
    return f.done(std::move(out));
}

}  // namespace protocol::news
