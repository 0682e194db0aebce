/*
 * Builds a modal list of news cards, filtered by the kind whose tab is chosen. The state lives in
 * the chosen kind and the set of expanded ids; _rebuild() throws the cards away and makes them
 * again from the feed whenever either changes, or when the feed reports a change while the modal
 * is visible. setup() must run before the list can show anything, and show_news() is the way in:
 * it picks a tab, opens, asks the feed to fetch and redraws. A card's action button ends in
 * run_action(), which goes to a web address or to a registered destination.
 */
#include "hub/news_ui.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>

#include "hub/news_feed.h"
#include "platform/fonts.h"
#include "ui_kit/touch_scroll.h"

namespace hub {

NewsUi::NewsUi(QWidget* parent) : ui_kit::HomeModal(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void NewsUi::setup(QObject* hub, NewsFeed* feed, platform::FrameClock* clock)
{
    // Once built, a further call does nothing, so the tabs and connections are not made twice.
    if (is_built()) return;
    build(hub, QStringLiteral("NOVIDADES"), clock);
    _feed = feed;
    _tabs = new QWidget(body());
    _tabs->setObjectName(QStringLiteral("NewsTabs"));
    _tab_grid = new QGridLayout(_tabs);
    _tab_grid->setContentsMargins(0, 0, 0, 0);
    _tab_grid->setSpacing(6);
    for (const char* kind : NewsFeed::KINDS) {
        const QString id = QString::fromLatin1(kind);
        QPushButton* b = button(NewsFeed::kind_caption(id), 17);
        b->setParent(_tabs);
        b->setObjectName(QStringLiteral("NewsTab_") + id);
        // Ignored makes the layout disregard the caption's own width, so a long caption cannot
        // force its column wider.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // The id is captured by value, as the loop's own string is gone when the click comes.
        connect(b, &QPushButton::clicked, this, [this, id] { set_tab(id); });
        _tab_buttons.insert(id, b);
    }
    body_layout()->addWidget(_tabs);
    _scroll = new QScrollArea(body());
    _scroll->setObjectName(QStringLiteral("NewsScroll"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list lies on a ground of its own, the colour of the frame's well: whatever the
    // palettes it inherits, nothing of the home shows between and around the cards.
    _scroll->setAutoFillBackground(false);
    QPalette ground = _scroll->viewport()->palette();
    ground.setColor(QPalette::Window, QColor(GROUND));
    _scroll->viewport()->setPalette(ground);
    _scroll->viewport()->setAutoFillBackground(true);
    // Made without a parent; setWidget() below hands it to the scroll area, which then owns it.
    _list = new QWidget;
    _list->setObjectName(QStringLiteral("NewsList"));
    _column = new QVBoxLayout(_list);
    _column->setSpacing(10);
    _column->setContentsMargins(4, 4, 12, 4);
    _scroll->setWidget(_list);
    // The scroll area makes its widget fill itself; the viewport's ground is the one to show.
    _list->setAutoFillBackground(false);
    ui_kit::TouchScroll::attach(_scroll, clock);
    body_layout()->addWidget(_scroll, 1);
    // Changes that arrive while the modal is hidden are not drawn, because show_news() rebuilds
    // the list on every opening. The connection ends by itself when either object is destroyed.
    if (feed)
        connect(feed, &NewsFeed::changed, this, [this] {
            if (isVisible()) _rebuild();
        });
    _refresh_tabs();
    _rebuild();
}

// A named kind is taken as it is, even if it has no items. Without one the current tab stays if it
// has items; otherwise the first kind that has some is chosen, and if none has, the tab is left
// alone.
void NewsUi::show_news(const QString& which)
{
    if (!which.isEmpty()) {
        _tab = which;
    } else if (_feed && _feed->of_kind(_tab).isEmpty()) {
        for (const char* kind : NewsFeed::KINDS) {
            if (!_feed->of_kind(QString::fromLatin1(kind)).isEmpty()) {
                _tab = QString::fromLatin1(kind);
                break;
            }
        }
    }
    // Opening precedes the fetch so that a change the fetch brings finds the modal visible and
    // passes the check made in setup(). The rebuild below shows what the feed holds already,
    // without waiting.
    open();
    if (_feed) _feed->fetch();
    _refresh_tabs();
    _rebuild();
}

void NewsUi::set_tab(const QString& kind)
{
    _tab = kind;
    _refresh_tabs();
    _rebuild();
    // Without this the new kind would start at the scroll position left by the old one.
    if (_scroll) _scroll->verticalScrollBar()->setValue(0);
}

void NewsUi::_layout()
{
    HomeModal::_layout();
    _refresh_tabs();
}

// Runs on each layout pass as well as on tab changes, since the column count and font follow the
// width. The third tab (i = 2) sits at row 1, column 0 in two columns, and at row 0, column 2 in
// four.
void NewsUi::_refresh_tabs()
{
    if (!_tab_grid) return;
    const int columns = narrow() ? 2 : 4;
    int i = 0;
    for (const char* kind : NewsFeed::KINDS) {
        QPushButton* b = _tab_buttons.value(QString::fromLatin1(kind));
        if (!b) continue;
        // The button leaves its old cell before it takes the new one. It is the same widget
        // throughout, so its click connection stays.
        _tab_grid->removeWidget(b);
        _tab_grid->addWidget(b, i / columns, i % columns);
        style_button(b, _tab == QLatin1String(kind));
        b->setFont(platform::Fonts::title_font(ts(narrow() ? 14 : 17)));
        ++i;
    }
}

// Either limit is enough, and both are exclusive: 220 characters with 3 breaks is not long, while
// 30 characters with 4 breaks is.
bool NewsUi::is_long(const QString& body)
{
    return body.size() > LONG_CHARS || body.count(QLatin1Char('\n')) > LONG_BREAKS;
}

// The cut falls below the length limit, so a body just over it loses more than a character or two:
// 221 characters are cut to 200, while 210 with few breaks stay whole.
QString NewsUi::shown_body(const QString& body, bool expanded)
{
    if (!is_long(body) || expanded) return body;
    return body.left(CUT_CHARS).trimmed() + QStringLiteral("…");
}

void NewsUi::_rebuild()
{
    if (!_column) return;
    // takeAt() gives up ownership of the item and leaves its widget alive, so both are deleted
    // here. The closing stretch is an item without a widget.
    while (QLayoutItem* item = _column->takeAt(0)) {
        if (QWidget* w = item->widget()) delete w;
        delete item;
    }
    const QList<QJsonObject> items = _feed ? _feed->of_kind(_tab) : QList<QJsonObject>();
    if (items.isEmpty()) {
        // An empty tab has two meanings: the feed has loaded and holds nothing of this kind, or
        // its items have not come yet.
        const bool loaded = _feed && _feed->loaded();
        auto* empty = new QLabel(loaded ? QStringLiteral("Nada por aqui ainda.\nVolte em breve!")
                                        : QStringLiteral("Carregando novidades…"),
                                 _list);
        empty->setObjectName(QStringLiteral("NewsEmpty"));
        empty->setTextFormat(Qt::PlainText);
        empty->setWordWrap(true);
        empty->setAlignment(Qt::AlignCenter);
        empty->setMinimumHeight(120);
        empty->setFont(platform::Fonts::body_font(ts(16)));
        empty->setStyleSheet(QStringLiteral("color: #b9ad8e; background: transparent;"));
        _column->addWidget(empty);
    } else {
        for (const QJsonObject& item : items) _column->addWidget(_card(item));
    }
    // Takes up the spare height, so that a few cards stay together at the top.
    _column->addStretch(1);
}

QWidget* NewsUi::_card(const QJsonObject& item)
{
    const QString id = item.value(QStringLiteral("id")).toString();
    const bool pinned = item.value(QStringLiteral("pinned")).toBool();
    auto* card = new QFrame(_list);
    card->setObjectName(QStringLiteral("NewsCard_") + id);
    // The names come from the feed and may hold anything; the style keys on a property.
    card->setProperty("news_card", true);
    card->setStyleSheet(pinned ? QStringLiteral("QFrame[news_card=\"true\"] { background: rgba(26,34,58,240);"
                                                " border: 3px solid #ffd36e; border-radius: 10px; }")
                               : QStringLiteral("QFrame[news_card=\"true\"] { background: rgba(22,30,50,232);"
                                                " border: 2px solid #b99555; border-radius: 10px; }"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(6);
    // Labels are children of the card and go with it on the next rebuild. Plain text is set
    // explicitly because a QLabel otherwise guesses the format and would render markup found in
    // the feed.
    const auto plain = [card](const QString& text, const QString& name, int px, const QString& colour,
                              bool bold) {
        auto* l = new QLabel(text, card);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setFont(bold ? platform::Fonts::title_font(px) : platform::Fonts::body_font(px));
        l->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(colour));
        return l;
    };
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(plain(NewsFeed::date_br(item.value(QStringLiteral("published_at")).toString()),
                          QStringLiteral("NewsDate"), ts(13), QStringLiteral("#b9ad8e"), false),
                    1);
    if (pinned) {
        auto* tag = plain(QStringLiteral("DESTAQUE"), QStringLiteral("NewsPinned"), ts(12),
                          QStringLiteral("#1a1206"), true);
        // Replaces the style sheet that plain() set, so the text colour has to be given again.
        tag->setStyleSheet(QStringLiteral(
            "color: #1a1206; background: #f4ce7f; border-radius: 4px; padding: 2px 8px;"));
        head->addWidget(tag, 0);
    }
    column->addLayout(head);
    column->addWidget(plain(item.value(QStringLiteral("title")).toString(), QStringLiteral("NewsTitle"),
                            ts(20), QStringLiteral("#f4ce7f"), true));
    const QString body_text = item.value(QStringLiteral("body")).toString();
    // The set outlives the cards, so an item the player opened stays open after a rebuild.
    const bool expanded = _open_ids.contains(id);
    auto* body_label = plain(shown_body(body_text, expanded), QStringLiteral("NewsBody"), ts(16),
                             QStringLiteral("#efe3c4"), false);
    body_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(body_label);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    bool any = false;
    // Tested on the full body, not the shown text, so an expanded card keeps its button for
    // folding back.
    if (is_long(body_text)) {
        QPushButton* toggle = button(expanded ? QStringLiteral("LER MENOS") : QStringLiteral("LER MAIS"), 13);
        toggle->setParent(card);
        toggle->setObjectName(QStringLiteral("NewsToggle"));
        connect(toggle, &QPushButton::clicked, this, [this, id] {
            if (_open_ids.contains(id)) _open_ids.remove(id);
            else _open_ids.insert(id);
            _rebuild();
        });
        row->addWidget(toggle);
        any = true;
    }
    // Both texts are trimmed first, so a label or action made of spaces counts as missing and
    // gives no button.
    const QString label = item.value(QStringLiteral("button_label")).toString().trimmed();
    const QString action = item.value(QStringLiteral("button_action")).toString().trimmed();
    if (!label.isEmpty() && !action.isEmpty()) {
        QPushButton* b = button(label.toUpper(), 14, true);
        b->setParent(card);
        b->setObjectName(QStringLiteral("NewsAction"));
        connect(b, &QPushButton::clicked, this, [this, action] { run_action(action); });
        row->addWidget(b);
        any = true;
    }
    row->addStretch(1);
    // addLayout() passes ownership to the card's column. A row left out has no owner and must be
    // deleted here.
    if (any) column->addLayout(row);
    else delete row;
    return card;
}

void NewsUi::run_action(const QString& action)
{
    if (action.startsWith(QLatin1String("https://"))) {
        const QUrl url(action, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty()) return;
        if (open_url) open_url(url.toString());
        else QDesktopServices::openUrl(url);
        return;
    }
    // The modal closes before the destination runs, so the place opened does not compete with it.
    // An unknown key therefore still closes the modal.
    close();
    const auto it = destinations.constFind(action);
    // The second test skips an empty std::function, which would throw when called.
    if (it != destinations.constEnd() && it.value()) it.value()();
}

}  // namespace hub
