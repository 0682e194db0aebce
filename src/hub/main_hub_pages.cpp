// The hub's history, about and leagues pages and its news and legal openers.
#include "account/account_service.h"
#include "hub/about_page.h"
#include "hub/art_page.h"
#include "hub/crowns_entry.h"
#include "premium/crowns_doors.h"
#include "hub/history_page.h"
#include "hub/leagues_page.h"
#include "hub/legal_ui.h"
#include "hub/league_texts.h"
#include "hub/desk_geometry.h"
#include "hub/main_hub.h"
#include "hub/news_feed.h"
#include "hub/news_ticker.h"
#include "hub/news_ui.h"
#include "hub/page_parts.h"
#include "hub/profile_page.h"
#include "hub/profile_plate.h"
#include "profile/premium_cosmetics.h"
#include "social/global_chat_ui.h"
#include "ui_kit/outline_label.h"
#include "platform/fonts.h"
#include "ui_kit/scaled_page.h"

#include <QFontMetricsF>
#include <QLabel>

namespace hub {

// Builds the history, about and leagues pages once on the canvas, hidden and registered by id, and
// keeps the news ticker, the plate's title line and the overlay windows going. Showing a page
// refreshes its content through _page_shown. The news feed is created on first demand and shared
// by the tickers and the news window, while _tick_pages drives feed and tickers. Openers and
// refreshers test their target first, so several do nothing until the pages have been built.
void MainHub::_build_more_pages()
{
    _history = new HistoryPage(this, &history_links, _canvas);
    _canvas->place(_history, ArtPage::COVER);
    _pages.insert(QStringLiteral("history"), _history);
    _history->hide();
    _about = new AboutPage(this, _canvas);
    _about->open_instagram = [this] { open_instagram(); };
    _canvas->place(_about, ArtPage::COVER);
    _pages.insert(QStringLiteral("about"), _about);
    _about->hide();
    _leagues = new LeaguesPage(this, _canvas);
    _canvas->place(_leagues, ArtPage::COVER);
    _pages.insert(QStringLiteral("ranking"), _leagues);
    _leagues->hide();
    _leagues->refresh_status();
    // The one ticker of the desk, under the logo; fetching starts with the home.
    _ticker = make_news_ticker(19, QColor(0x16, 0x24, 0x40), QColor(0x0a, 0x12, 0x24));
    // Changing a widget's parent hides it in Qt, hence the explicit show() after it has been
    // placed.
    _ticker->setParent(_canvas);
    _canvas->place(_ticker, DeskGeometry::TICKER);
    _ticker->show();
}

void MainHub::_sync_ticker_cover()
{
    if (!_ticker) return;
    // Under a full page's picture the ticker is never seen: it would only repaint the page
    // over it on every frame.
    const auto* art = qobject_cast<const ArtPage*>(_pages.value(page));
    _ticker->setVisible(!art || !art->sheet_rect().contains(DeskGeometry::TICKER));
}

void MainHub::refresh_founder()
{
    if (_profile_page) _profile_page->refresh_identity();
    if (!_plate) return;
    // Under the league bar and above the divider with its diamond, in the plate's own units.
    const QRectF box = DeskGeometry::PROFILE_TITLE.translated(-DeskGeometry::PROFILE_UNDER.topLeft());
    // The label is made once and kept; later calls only change its font, colours and text, or hide
    // it when there is no title.
    if (!_plate_title) {
        auto* line = page_parts::text(_plate, QStringLiteral("PlateTitleLine"), QColor(0xf4, 0xce, 0x7f),
                                      platform::Fonts::title_font(15), Qt::AlignCenter, 2);
        line->set_clip(true);
        _plate->place(line, box, 15);
        _plate_title = line;
    }
    const QString title = current_title();
    const QString text = title.isEmpty() ? QString() : profile::PremiumCosmetics::title_text(title);
    auto* line = static_cast<ui_kit::OutlineLabel*>(_plate_title);
    if (text.isEmpty()) {
        line->hide();
        return;
    }
    // 15 px, smaller for a long title, so it stays whole within the bar's span.
    int px = 15;
    // Each pass measures the text at the current size, with 4 px added for the outline of 2 on
    // both sides. If 15 and 14 are too wide and 13 fits, 13 is used. The search stops at 10 even
    // when the text is still too wide, and clipping then cuts the rest.
    while (px > 10 && QFontMetricsF(platform::Fonts::title_font(px)).horizontalAdvance(text) + 4 > box.width())
        --px;
    line->setFont(platform::Fonts::title_font(px));
    _plate->place(line, box, px);
    const QColor colour = profile::PremiumCosmetics::title_color(title);
    QColor outline = colour;
    outline.setAlphaF(0.35);
    line->set_color(colour);
    line->set_outline(outline, 2);
    line->setText(text);
    line->show();
    line->raise();
}

void MainHub::_tick_pages(double delta)
{
    if (_news_feed) _news_feed->tick(delta);
    // The list holds guarded pointers, so a ticker destroyed with its parent reads as null and is
    // skipped.
    for (const QPointer<NewsTicker>& t : std::as_const(_tickers))
        if (t) t->tick(delta);
}

// The server source is set before the first fetch, which needs it. It looks up the account each
// time it is called, so an account bound later is picked up without rebuilding the feed.
NewsFeed* MainHub::news()
{
    if (!_news_feed) {
        _news_feed = new NewsFeed(this);
        // The account's server: before the account is bound there is nowhere to ask.
        _news_feed->set_server_source([this] { return _account ? _account->server_url() : QString(); });
        _news_feed->fetch();
    }
    return _news_feed;
}

// Calling news() here creates the feed if this is its first user. The ticker starts as the hub's
// child, and a caller may move it elsewhere; it still gets its ticks through the list.
NewsTicker* MainHub::make_news_ticker(int font_px, const QColor& top, const QColor& bottom)
{
    auto* ticker = new NewsTicker(this);
    ticker->setup(news(), font_px, top, bottom);
    connect(ticker, &QPushButton::clicked, this, [this] {
        open_news();
        play_ui_cue();
    });
    _tickers.append(ticker);
    return ticker;
}

void MainHub::open_news(const QString& tab)
{
    // The global chat in the same host is closed before the news window opens.
    if (QWidget* host = parentWidget()) social::GlobalChatUi::close_in(host);
    if (!_news_ui) {
        _news_ui = new NewsUi(parentWidget() ? parentWidget() : this);
        _news_ui->setup(this, news(), _clock);
        // Maps the destination names used by the news window to hub actions; two names, loja and
        // premium, lead to the same place.
        _news_ui->destinations = {
            {QStringLiteral("torneios"), [this] { crowns_doors(*this).open_tournament(); }},
            {QStringLiteral("loja_coroas"), [this] { crowns_doors(*this).open_store(); }},
            {QStringLiteral("ranking"), [this] { open_leaderboard(); }},
            {QStringLiteral("loja"), [this] { open_premium(); }},
            {QStringLiteral("premium"), [this] { open_premium(); }},
            {QStringLiteral("suporte"), [this] { open_support(); }},
            {QStringLiteral("passe"), [this] { crowns_doors(*this).open_pass(); }},
        };
    }
    _news_ui->show_news(tab);
}

// A registered page is shown; without one, only ranking and about have a notice to offer, and
// other ids do nothing.
void MainHub::_open_desk_page(const QString& id)
{
    if (has_page(id)) {
        show_page(id);
        return;
    }
    if (id == QLatin1String("ranking"))
        _not_yet(QStringLiteral("LIGAS E RANKING"),
                 QStringLiteral("As onze ligas, do Madeira ao Challenger, e o seu lugar no "
                                "ranking ganham uma página própria."));
    else if (id == QLatin1String("about"))
        _not_yet(QStringLiteral("CONHEÇA O VELDOR"),
                 QStringLiteral("A página sobre o projeto, as ligas e os modos de jogo está "
                                "sendo escrita."));
}

// History is rebuilt on each showing, and the leagues page gets the remembered selection again.
void MainHub::_page_shown(const QString& id)
{
    if (id == QLatin1String("history")) refresh_history();
    if (id == QLatin1String("ranking")) _select_league(selected_league, false);
}

void MainHub::_select_league(const QString& id, bool apply_theme_now)
{
    Q_UNUSED(apply_theme_now);
    // Remembered even before the leagues page exists, so the choice is there when the page is
    // shown.
    selected_league = id;
    if (_leagues) _leagues->select(id);
}

void MainHub::refresh_league_preview()
{
    _select_league(selected_league, false);
}

QString MainHub::league_rewards_text(const QString& id)
{
    return LeagueTexts::rewards_text(id);
}

void MainHub::refresh_history()
{
    if (_history) _history->refresh();
}

void MainHub::build_history_list(QWidget* parent, bool compact)
{
    if (_history) _history->build_list(parent, compact);
}

void MainHub::open_legal(const QString& tab)
{
    if (!_legal) {
        _legal = new LegalUi(parentWidget() ? parentWidget() : this);
        _legal->setup(this, _account, _clock);
    }
    // Copied on every opening, not just at creation, so the reused window shows the current
    // contact.
    _legal->contact = product.contact;
    _legal->show_legal(tab);
}

}  // namespace hub
