/*
 * Turns one chat message into a ready widget tree, sized throughout as multiples of the context's
 * body text size. The row function picks the arrangement by sender and calls bubble, which stacks
 * the emote or text, then the gift card, then the time. Text goes through plain_label and fixed
 * pictures through picture, while the wording of gifts and times comes from small static helpers.
 * Nothing is kept between calls, so a change of size or art shows only in rows made afterwards.
 */
#include "social/direct_chat_rows.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimeZone>
#include <QVBoxLayout>

#include "emote/emote_fx.h"
#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "platform/shown_time.h"
#include "profile/player_portrait.h"

namespace social {

namespace dchat = protocol::dchat;

namespace {

constexpr char CREAM[] = "#f1e6c8";
constexpr char MUTED[] = "#a99c80";
constexpr char GOLD[] = "#f2c66d";

// Gives a null image when the file is not found or cannot be read; picture accepts that.
QImage load(const char* path)
{
    QImage img;
    const QString file = platform::AssetLocator().path(QString::fromLatin1(path));
    if (!file.isEmpty()) img.load(file);
    return img;
}

// The label keeps its fixed square even for a null image, so missing art leaves a gap and does not
// shift the rest of the row.
QLabel* picture(const QImage& img, int side, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setFixedSize(side, side);
    if (!img.isNull())
        l->setPixmap(QPixmap::fromImage(
            img.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    l->setStyleSheet(QStringLiteral("background: transparent;"));
    return l;
}

// The gift's card: its icon, "PRESENTE", what it is and where it went.
QWidget* gift_card(const dchat::Gift& g, const DirectChatRows::Context& c, QWidget* parent)
{
    auto* card = new QWidget(parent);
    card->setObjectName(QString::fromLatin1(DirectChatRows::GIFT_NAME));
    // A bare QWidget paints a style sheet background only with this attribute set.
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral(
        "#DirectChatGift { background: rgba(242,198,109,40); border: 1px solid #f2c66d;"
        " border-radius: 8px; }"));
    auto* row = new QHBoxLayout(card);
    const int side = int(c.px * 2.6);
    row->setContentsMargins(int(c.px * 0.5), int(c.px * 0.4), int(c.px * 0.7), int(c.px * 0.4));
    row->setSpacing(int(c.px * 0.6));
    // item_kind is looked at only for KIND_ITEM. Crowns, and items that are neither emote nor
    // avatar, fall through to the crown picture.
    const bool emote = g.kind == dchat::KIND_ITEM && g.item_kind == dchat::ITEM_EMOTE;
    const bool avatar = g.kind == dchat::KIND_ITEM && g.item_kind == dchat::ITEM_AVATAR;
    if (emote) {
        emote::EmoteFx* fx = emote::EmoteFx::make(g.item, side, card);
        if (c.clock) fx->bind_clock(c.clock);
        row->addWidget(fx);
    } else if (avatar) {
        // Without a hub the avatar's square stays blank.
        row->addWidget(picture(c.hub ? c.hub->avatar_texture(g.item) : QImage(), side, card));
    } else {
        row->addWidget(picture(c.art ? c.art->crown : QImage(), side, card));
    }
    auto* words = new QVBoxLayout;
    words->setSpacing(0);
    words->addWidget(DirectChatRows::plain_label(
        QStringLiteral("PRESENTE"), platform::Fonts::title_font(int(c.px * 0.8)), GOLD, card));
    words->addWidget(DirectChatRows::plain_label(DirectChatRows::gift_title(g),
                                                 platform::Fonts::body_font(int(c.px), QFont::Bold),
                                                 CREAM, card));
    words->addWidget(DirectChatRows::plain_label(
        DirectChatRows::gift_line(g), platform::Fonts::body_font(int(c.px * 0.8)), MUTED, card));
    row->addLayout(words);
    row->addStretch(1);
    return card;
}

// Builds the bubble from top to bottom, leaving out each part the message lacks. An emote takes
// its text beside it on one line; only text without an emote is measured for wrapping.
QWidget* bubble(const dchat::Message& m, const DirectChatRows::Context& c, QWidget* parent)
{
    auto* b = new QWidget(parent);
    b->setObjectName(QString::fromLatin1(DirectChatRows::BUBBLE_NAME));
    b->setAttribute(Qt::WA_StyledBackground);
    // Selecting by object name keeps the border and background off the labels and cards inside the
    // bubble.
    b->setStyleSheet(m.is_admin() ? QStringLiteral("#DirectChatBubble { background: #1d2f5c;"
                                                   " border: 1px solid #4a6aa8;"
                                                   " border-radius: 10px; }")
                                  : QStringLiteral("#DirectChatBubble { background: #1f5a34;"
                                                   " border: 1px solid #4f9a68;"
                                                   " border-radius: 10px; }"));
    auto* col = new QVBoxLayout(b);
    const int pad = int(c.px * 0.6);
    col->setContentsMargins(pad, int(pad * 0.7), pad, int(pad * 0.6));
    col->setSpacing(int(c.px * 0.35));
    const QFont body = platform::Fonts::body_font(int(c.px));
    if (!m.emote.isEmpty()) {
        auto* line = new QHBoxLayout;
        emote::EmoteFx* fx = emote::EmoteFx::make(m.emote, int(c.px * 2.4), b);
        if (c.clock) fx->bind_clock(c.clock);
        line->addWidget(fx);
        QLabel* t = DirectChatRows::plain_label(m.text, body, CREAM, b);
        t->setObjectName(QString::fromLatin1(DirectChatRows::TEXT_NAME));
        line->addWidget(t);
        col->addLayout(line);
    } else if (!m.text.isEmpty()) {
        QLabel* t = DirectChatRows::plain_label(m.text, body, CREAM, b);
        t->setObjectName(QString::fromLatin1(DirectChatRows::TEXT_NAME));
        // Wrapped only when a line is wider than the limit.
        const double limit = c.list_width * DirectChatRows::WRAP;
        // Each line of the text is measured by itself, so explicit breaks count. With a list 800
        // wide the limit is 528: a widest line of 500 keeps its natural width, while one of 600
        // wraps at 528.
        const QFontMetricsF fm(body);
        double widest = 0;
        for (const QString& line : m.text.split(QLatin1Char('\n')))
            widest = std::max(widest, fm.horizontalAdvance(line));
        if (widest > limit) {
            t->setWordWrap(true);
            // The fixed width settles where the wrap falls; word wrap alone would leave the
            // label's width to the layout.
            t->setFixedWidth(int(limit));
        }
        col->addWidget(t);
    }
    // A gift can follow text or an emote in the same bubble, or stand there alone.
    if (m.gift) col->addWidget(gift_card(*m.gift, c, b));
    const QString time = DirectChatRows::local_time(m.ts);
    if (!time.isEmpty()) {
        QLabel* t = DirectChatRows::plain_label(time, platform::Fonts::body_font(int(c.px * 0.72)),
                                                MUTED, b);
        t->setObjectName(QString::fromLatin1(DirectChatRows::TIME_NAME));
        t->setAlignment(m.is_admin() ? Qt::AlignLeft : Qt::AlignRight);
        col->addWidget(t);
    }
    return b;
}

}  // namespace

DirectChatRows::Art DirectChatRows::Art::load()
{
    // The full qualification is needed because a bare load here would find this member function,
    // not the file helper. The order must match the fields of Art: admin, player, crown.
    return {::social::load(ADMIN_AVATAR), ::social::load(PLAYER_AVATAR), ::social::load(CROWN)};
}

QLabel* DirectChatRows::plain_label(const QString& text, const QFont& font, const char* colour,
                                    QWidget* parent)
{
    auto* l = new QLabel(parent);
    // Set before the text, so a message that looks like markup is shown literally and not guessed
    // to be rich text.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setFont(font);
    l->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(colour)));
    return l;
}

QString DirectChatRows::local_time(const QString& ts)
{
    if (ts.size() < 16) return {};
    const QString head = ts.left(19);
    QDateTime at = QDateTime::fromString(head, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    // A time without seconds fails the first pattern, so its first 16 characters are tried to the
    // minute.
    if (!at.isValid())
        at = QDateTime::fromString(ts.left(16), QStringLiteral("yyyy-MM-dd'T'HH:mm"));
    if (!at.isValid()) return {};
    // Labels the parsed digits as UTC without shifting them. Without this they would count as
    // local time and shown_time would start from the wrong instant.
    at.setTimeZone(QTimeZone::utc());
    const QTime local = platform::shown_time(at).time();
    // Both numbers are padded to two digits, so five past nine reads 09:05.
    return QStringLiteral("%1:%2")
        .arg(local.hour(), 2, 10, QLatin1Char('0'))
        .arg(local.minute(), 2, 10, QLatin1Char('0'));
}

QString DirectChatRows::gift_title(const dchat::Gift& g)
{
    if (g.is_crowns()) return QStringLiteral("%1 Coroas").arg(g.amount);
    // Both values go in through one arg call, so a name that itself contains %1 is not substituted
    // again.
    return QStringLiteral("%1 · %2").arg(
        g.kind_label.isEmpty() ? QStringLiteral("Item") : g.kind_label, g.name);
}

QString DirectChatRows::gift_line(const dchat::Gift& g)
{
    return g.is_crowns() ? QStringLiteral("Já está na sua conta!")
                         : QStringLiteral("Já é seu — use no Perfil.");
}

QWidget* DirectChatRows::empty_line(const Context& c)
{
    // Made without a parent; the layout it is inserted into gives it one.
    QLabel* l = plain_label(QString::fromUtf8(EMPTY_TEXT), platform::Fonts::body_font(int(c.px)),
                            MUTED, nullptr);
    l->setObjectName(QString::fromLatin1(EMPTY_NAME));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

// The row comes back without a parent, so the caller owns it until a layout takes it in.
QWidget* DirectChatRows::row(const dchat::Message& m, const Context& c)
{
    auto* row = new QWidget;
    row->setObjectName(QString::fromLatin1(ROW_NAME));
    row->setProperty("message_id", m.id);
    row->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(int(c.px * 0.6));
    // A system line returns early with its text alone: no picture, bubble, gift or time.
    if (m.is_system()) {
        QLabel* t = plain_label(m.text, platform::Fonts::body_font(int(c.px * 0.9)), MUTED, row);
        t->setObjectName(QString::fromLatin1(TEXT_NAME));
        t->setAlignment(Qt::AlignCenter);
        t->setWordWrap(true);
        line->addWidget(t);
        return row;
    }
    const int side = int(c.px * 3);
    if (m.is_admin()) {
        QLabel* pic = picture(c.art ? c.art->admin : QImage(), side, row);
        line->addWidget(pic, 0, Qt::AlignTop);
        auto* col = new QVBoxLayout;
        col->setSpacing(int(c.px * 0.25));
        auto* name = new QHBoxLayout;
        name->setSpacing(int(c.px * 0.3));
        name->addWidget(picture(c.art ? c.art->crown : QImage(), int(c.px * 1.1), row));
        name->addWidget(
            plain_label(c.admin_name, platform::Fonts::title_font(int(c.px * 0.85)), GOLD, row));
        name->addStretch(1);
        col->addLayout(name);
        // The alignment lets the bubble keep its own width; without it the bubble would fill the
        // column.
        col->addWidget(bubble(m, c, row), 0, Qt::AlignLeft);
        line->addLayout(col);
        // The stretch takes the spare width on the right and so holds the row to the left. The
        // player's branch puts it first for the opposite effect.
        line->addStretch(1);
    } else {
        line->addStretch(1);
        line->addWidget(bubble(m, c, row), 0, Qt::AlignTop);
        line->addWidget(picture(c.art ? c.art->player : QImage(), side, row), 0, Qt::AlignTop);
    }
    return row;
}

}  // namespace social
