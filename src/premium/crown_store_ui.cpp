/*
 * Shows the crown store: a balance line, four tabs and a grid of item cards that are made anew on
 * each rebuild(). Changing tab, tapping a purchase, wearing an item, a new store state or a new
 * layout all lead to rebuild(), directly or through the queued _rebuild_later(). A purchase takes
 * two taps within a time window held in _confirm_id and _confirm_until, and the wallet's answer
 * comes back to _on_result(). Wearing an owned item goes through a confirmation box to _use_now().
 * setup() comes first, then show_store().
 */
#include "premium/crown_store_ui.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "account/account_service.h"
#include "economy/crown_store_catalog.h"
#include "monetization/club_frame.h"
#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "player/avatar_catalog.h"
#include "player/look.h"
#include "player/wallet.h"
#include "premium/crowns_doors.h"
#include "profile/player_portrait.h"
#include "ui_kit/confirm_box.h"
#include "ui_kit/gold_scroll.h"
#include "ui_kit/touch_scroll.h"

namespace premium {

using economy::CrownStoreCatalog;

// The order here is the order of the tab buttons, and the first entry is the fallback of tab_of().
// The kind is also the catalog's key, the end of the button's object name and the key given to
// Look::set_choice(), so changing one means changing them all.
const CrownStoreUi::Tab CrownStoreUi::TABS[4] = {
    {"title", "TÍTULOS", "TÍTULO", "Em breve.", "o título"},
    {"frame", "MOLDURAS", "MOLDURA DO RETRATO",
     "Molduras novas para o seu retrato chegam em breve.", "a moldura"},
    {"avatar", "AVATARES", "AVATAR", "Avatares novos chegam em breve.", "o avatar"},
    {"emote", "EMOTES", "EMOTE NAS PARTIDAS ONLINE",
     "Reações para usar nas partidas online chegam em breve.", "o emote"},
};

namespace {

const CrownStoreUi::Tab& tab_of(const QString& kind)
{
    for (const auto& t : CrownStoreUi::TABS)
        if (kind == QLatin1String(t.kind)) return t;
    return CrownStoreUi::TABS[0];
}

// Read from disk on the first call and shared from then on. If the file cannot be loaded the image
// is null, which the callers test before scaling it.
const QImage& crown_picture()
{
    static const QImage art(
        platform::AssetLocator().path(QString::fromLatin1(CrownStoreUi::CROWN_PICTURE)));
    return art;
}

// A picture filling a square, with an optional frame over it and an empty band above for
// the frame's upper ornament.
class StorePicture : public QWidget {
public:
    StorePicture(const QImage& picture, int side, const QString& frame_id, QWidget* parent)
        : QWidget(parent), _picture(picture), _side(side), _frame(frame_id)
    {
        // Clicks and drags pass through to the card below, so the picture does not block
        // scrolling.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // For a side of 84 the band is 18 (18.48 cut), the widget 120, and the picture square
        // starts at (120 - 84) / 2 = 18. Without a frame there is no band and the square fills the
        // widget.
        const int band = _frame.isEmpty() ? 0 : static_cast<int>(side * 0.22);
        setFixedSize(side + 2 * band, side + 2 * band);
        // Frames come in two sorts: those with artwork are painted in paintEvent(), the others are
        // a child widget laid over the square. The size has to be fixed before this, because
        // _square() works from width() and height().
        if (!_frame.isEmpty() && !monetization::ClubFrame::is_art(_frame)) {
            auto* f = new monetization::ClubFrame(this);
            f->fill_parent = false;
            f->set_style(_frame);
            f->setGeometry(_square().toRect());
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF sq = _square();
        if (!_picture.isNull()) {
            // The picture covers the square and the excess is cut evenly: 200x100 in a side of 84
            // becomes 168x84, losing 42 at the left and 42 at the right.
            const QSizeF s = QSizeF(_picture.size()).scaled(sq.size(), Qt::KeepAspectRatioByExpanding);
            p.save();
            p.setClipRect(sq);
            p.drawImage(QRectF(sq.center() - QPointF(s.width() / 2, s.height() / 2), s), _picture);
            p.restore();
        } else {
            // A dark fill stands in when there is no picture, so the frame still has something to
            // surround.
            p.fillRect(sq, QColor(0x14, 0x18, 0x20));
        }
        // Drawn last and after restore() has lifted the clip, so the ornament lies over the
        // picture and may reach into the band.
        if (monetization::ClubFrame::is_art(_frame))
            monetization::ClubFrame::draw_art(p, _frame, sq);
    }

private:
    QRectF _square() const
    {
        return QRectF((width() - _side) / 2.0, (height() - _side) / 2.0, _side, _side);
    }
    QImage _picture;
    int _side;
    QString _frame;
};

// The card's background: being owned changes the fill, being in use changes the colour and width
// of the border. Both are fixed for the card's life, since a change of either brings new cards.
class StoreCard : public QWidget {
public:
    StoreCard(bool owned, bool in_use, QWidget* parent)
        : QWidget(parent), _owned(owned), _in_use(in_use)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double bw = _in_use ? 3 : 2;
        p.setBrush(_owned ? QColor(0x1c, 0x26, 0x3e) : QColor(0x12, 0x1a, 0x2c));
        p.setPen(QPen(_in_use ? QColor(0xf1, 0xd5, 0x8a) : QColor(0x9a, 0x6b, 0x3a), bw));
        // A pen is centred on its path, so the rectangle shrinks by half the width, 1.5 for a
        // border of 3, to keep the whole stroke inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2), 10, 10);
    }

private:
    bool _owned;
    bool _in_use;
};

QString quoted(const QString& name)
{
    return QStringLiteral("\"") + name + QStringLiteral("\"");
}

}  // namespace

CrownStoreUi::CrownStoreUi(QWidget* parent) : HomeModal(parent)
{
    setObjectName(QStringLiteral("CrownStoreUI"));
    // The clock for the purchase confirmation, held in a member so that it can be replaced. It
    // counts milliseconds since its first use, so changing the system's date does not stretch or
    // shorten the window.
    now_ms = [] {
        static QElapsedTimer since_start = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return since_start.elapsed();
    };
}

QString CrownStoreUi::amount(qint64 n)
{
    QString digits = QString::number(n < 0 ? -n : n);
    // Groups by thousands from the right: 12500 has five digits, so one dot goes in at 2 and gives
    // 12.500.
    for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char('.'));
    return n < 0 ? QStringLiteral("-") + digits : digits;
}

void CrownStoreUi::setup(CrownsDoors* doors)
{
    _doors = doors;
    // With null doors the Home is empty and there is no wallet; the store still builds and then
    // shows the sign-in text.
    const CrownsDoors::Home home = doors ? doors->home() : CrownsDoors::Home{};
    player::Wallet* wallet = doors ? doors->wallet() : nullptr;
    _look = home.look;
    _wallet = wallet;
    account = doors ? doors->account() : nullptr;
    build(home.hub, QString::fromUtf8(TITLE), home.clock);

    auto* top = new QWidget(body());
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    auto* crown = new QLabel(top);
    crown->setObjectName(QStringLiteral("StoreCrown"));
    if (!crown_picture().isNull())
        crown->setPixmap(QPixmap::fromImage(crown_picture().scaled(
            40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    row->addWidget(crown);
    _balance = label(QString(), 22, QColor(GOLD));
    _balance->setParent(top);
    _balance->setObjectName(QStringLiteral("StoreBalance"));
    _balance->setTextFormat(Qt::PlainText);
    row->addWidget(_balance, 1);
    _how = button(QStringLiteral("COMO GANHAR"), 13);
    _how->setParent(top);
    _how->setObjectName(QStringLiteral("StoreHowToEarn"));
    connect(_how, &QPushButton::clicked, this, [this] {
        // The store closes before the other panel opens, so the two are not open together.
        close();
        if (_doors) _doors->open_panel();
    });
    row->addWidget(_how);
    body_layout()->addWidget(top);

    _tabs = new QWidget(body());
    _tab_grid = new QGridLayout(_tabs);
    _tab_grid->setContentsMargins(0, 0, 0, 0);
    for (const Tab& t : TABS) {
        QPushButton* b = button(QString::fromUtf8(t.caption), 16);
        b->setParent(_tabs);
        b->setObjectName(QStringLiteral("StoreTab_") + QLatin1String(t.kind));
        // The lambda takes its own copy of the kind, because it runs long after this loop has
        // ended.
        const QString kind = QString::fromLatin1(t.kind);
        connect(b, &QPushButton::clicked, this, [this, kind] { set_tab(kind); });
    }
    body_layout()->addWidget(_tabs);

    _message = new QLabel(body());
    _message->setObjectName(QStringLiteral("StoreMessage"));
    // Server texts from _on_result() are shown here, so they are kept as plain text.
    _message->setTextFormat(Qt::PlainText);
    _message->setWordWrap(true);
    _message->setAlignment(Qt::AlignCenter);
    _message->setFont(platform::Fonts::body_font(14, QFont::DemiBold));
    _message->setStyleSheet(QStringLiteral("color:#efe3c4;background:transparent;"));
    body_layout()->addWidget(_message);

    _scroll = ui_kit::gold_scroll(body(), QStringLiteral("StoreScroll"));
    ui_kit::TouchScroll::attach(_scroll, home.clock, home.phone);
    body_layout()->addWidget(_scroll, 1);

    // A new store state can change who owns what and rebuilds the cards. A crowns state rewrites
    // the balance line alone, and the cards pick up the new amount at their next rebuild.
    if (wallet) {
        connect(wallet, &player::Wallet::store_changed, this, [this] {
            if (is_open()) rebuild();
        });
        connect(wallet, &player::Wallet::changed, this, [this] {
            if (is_open()) _refresh_balance();
        });
        connect(wallet, &player::Wallet::store_result, this, &CrownStoreUi::_on_result);
    }
    // What is worn changes the cards' "EM USO", whether chosen here, elsewhere or on another
    // device.
    if (_look)
        for (auto signal : {&player::Look::changed, &player::Look::adopted})
            connect(_look, signal, this, [this] {
                // Queued, not immediate: the signal may come from _use_now(), which rebuilds by
                // itself right after, and that rebuild cancels the queued one.
                if (is_open()) _rebuild_later();
            });
}

QPushButton* CrownStoreUi::tab_button(const QString& kind) const
{
    // Finds the button by the object name given in setup(). Null before setup() and for a kind
    // without a tab.
    return _tabs ? _tabs->findChild<QPushButton*>(QStringLiteral("StoreTab_") + kind) : nullptr;
}

QString CrownStoreUi::message_text() const
{
    return _message ? _message->text() : QString();
}

QString CrownStoreUi::balance_text() const
{
    return _balance ? _balance->text() : QString();
}

bool CrownStoreUi::_narrow_store() const
{
    return visible_size().width() < NARROW_BELOW;
}

// Opening starts afresh: a first tap left from an earlier visit no longer counts towards a
// purchase, and its message goes too.
void CrownStoreUi::show_store(const QString& tab)
{
    _tab = tab;
    _message->clear();
    _confirm_id.clear();
    open();
    rebuild();
}

void CrownStoreUi::set_tab(const QString& tab)
{
    _tab = tab;
    // Leaving a tab drops a half-confirmed purchase, so coming back needs both taps again.
    _confirm_id.clear();
    _message->clear();
    rebuild();
}

void CrownStoreUi::_refresh_balance()
{
    if (!_balance) return;
    // The cases run from least to most known: no account asks for a sign-in, an account without
    // crowns or store shows the bare word, and otherwise the amount appears, without the word on a
    // narrow window.
    if (!_wallet || !_wallet->signed_in())
        _balance->setText(QStringLiteral("ENTRE NA SUA CONTA"));
    else if (!_wallet->available() && !_wallet->store_available())
        _balance->setText(QStringLiteral("COROAS"));
    else if (_narrow_store())
        _balance->setText(amount(_wallet->balance()));
    else
        _balance->setText(amount(_wallet->balance()) + QStringLiteral(" COROAS"));
}

// Merges several requests made in one turn of the event loop into a single rebuild, which runs
// after the current handler has returned.
void CrownStoreUi::_rebuild_later()
{
    if (_rebuild_queued) return;
    _rebuild_queued = true;
    QTimer::singleShot(0, this, [this] {
        // A rebuild since the request already drew what it would draw.
        if (!_rebuild_queued) return;
        _rebuild_queued = false;
        if (is_open()) rebuild();
    });
}

void CrownStoreUi::_layout()
{
    HomeModal::_layout();
    // Column counts and font sizes depend on the window, so a new layout needs new cards. Before
    // the first rebuild there is no grid and nothing to redo.
    if (is_open() && _grid) _rebuild_later();
}

QString CrownStoreUi::_name_of(const QString& id) const
{
    const auto item = CrownStoreCatalog::item(id);
    // An id the catalog does not know is shown as it is, so messages still name something.
    return item.valid() ? item.name.toString() : id;
}

void CrownStoreUi::rebuild()
{
    if (!_tabs) return;
    // Marks any queued request as served; its timer still fires, finds the flag down and does
    // nothing.
    _rebuild_queued = false;
    const bool narrow_now = _narrow_store();
    // The tab row: 2 columns on a narrow window, else 4.
    int i = 0;
    for (const Tab& t : TABS) {
        QPushButton* b = tab_button(QString::fromLatin1(t.kind));
        style_button(b, _tab == QLatin1String(t.kind));
        b->setFont(platform::Fonts::title_font(ts(narrow_now ? 14 : 16)));
        const int columns = narrow_now ? 2 : 4;
        // The buttons are kept between rebuilds, and adding one again moves it to its new cell.
        // The fourth button (i = 3) lands at row 1, column 1 with two columns and at row 0, column
        // 3 with four.
        _tab_grid->addWidget(b, i / columns, i % columns);
        ++i;
    }
    _refresh_balance();

    // The new grid is filled apart from the scroll area and swapped in at the end, so the old
    // cards stay in place until the new ones are complete.
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("StoreGrid"));
    auto* grid = new QGridLayout(holder);
    grid->setSpacing(12);
    grid->setAlignment(Qt::AlignTop);
    // One column on a narrow window, else two in portrait and three in landscape.
    const int columns = narrow_now ? 1 : portrait() ? 2 : 3;
    const auto info = [&](const QString& text) {
        QLabel* l = new QLabel(holder);
        l->setObjectName(QStringLiteral("StoreInfo"));
        l->setTextFormat(Qt::PlainText);
        l->setText(text);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(platform::Fonts::body_font(16, QFont::DemiBold));
        l->setStyleSheet(QStringLiteral("color:#efe3c4;background:transparent;"));
        grid->addWidget(l, 0, 0, 1, columns);
    };
    const Tab& tab = tab_of(_tab);
    const QList<CrownStoreCatalog::Item> items = CrownStoreCatalog::of_kind(_tab);
    // The order matters: _card() uses _wallet without testing it, so the signed-out case has to be
    // taken first.
    if (!_wallet || !_wallet->signed_in()) {
        info(QStringLiteral("Entre na sua conta para comprar com Coroas."));
    } else if (!_wallet->store_state().isEmpty() && !_wallet->store_available()) {
        info(QStringLiteral("A Loja de Coroas ainda não está ligada neste servidor. Volte em "
                            "breve!"));
    } else if (items.isEmpty()) {
        info(QString::fromUtf8(tab.empty_text));
    } else {
        int n = 0;
        for (const auto& item : items) {
            grid->addWidget(_card(item.id.toString(), item.name.toString(), item.price),
                            n / columns, n % columns);
            ++n;
        }
        QLabel* note = new QLabel(holder);
        note->setObjectName(QStringLiteral("StoreNote"));
        note->setText(QStringLiteral("Itens só de visual: nada na loja dá vantagem no jogo. "
                                     "Coroas se ganham jogando."));
        note->setWordWrap(true);
        note->setAlignment(Qt::AlignCenter);
        note->setFont(platform::Fonts::body_font(11));
        note->setStyleSheet(QStringLiteral("color:#b9ad8e;background:transparent;"));
        // Rounds up to the first free row: 7 cards in 3 columns fill rows 0 to 2 and (7 + 2) / 3
        // puts the note in row 3; 6 cards put it in row 2.
        grid->addWidget(note, (n + columns - 1) / columns, 0, 1, columns);
    }
    // setWidget() would delete the old grid on the spot, and this may be running inside a click on
    // one of its buttons. Taking it out first and using deleteLater() keeps the button alive until
    // its handler ends.
    if (QWidget* old = _scroll->takeWidget()) old->deleteLater();
    _grid = holder;
    _scroll->setWidget(holder);
}

const QImage& CrownStoreUi::_avatar_art(const QString& id)
{
    // Decoded once: every rebuild makes the cards anew.
    auto it = _art.find(id);
    if (it == _art.end()) {
        QImage art;
        if (player::AvatarCatalog::has_art(id))
            art = QImage(platform::AssetLocator().path(player::AvatarCatalog::art_path(id)));
        // An id without art is stored as a null image, so it is not looked up again either.
        // StorePicture then paints its dark fill.
        it = _art.insert(id, art);
    }
    return *it;
}

// Needs a wallet, and reads ownership, balance and confirmation state as they are now. The card
// does not follow later changes; a rebuild replaces it.
QWidget* CrownStoreUi::_card(const QString& id, const QString& name, int price)
{
    const bool narrow_now = _narrow_store();
    const bool own = _wallet->owned(id);
    const CrownsDoors::Home home = _doors ? _doors->home() : CrownsDoors::Home{};
    bool in_use = false;
    // Only an owned item can be in use, and each kind has its own source. An avatar also needs the
    // photo to be off, because a shown photo takes the place of the chosen avatar.
    if (own && home.portraits) {
        if (_tab == u"avatar")
            in_use = _look && _look->avatar() == id && !(home.shows_photo && home.shows_photo());
        else if (_tab == u"title")
            in_use = home.portraits->current_title() == id;
        else if (_tab == u"frame")
            in_use = home.portraits->current_frame() == id;
    }
    // Made without a parent; the grid's addWidget() in rebuild() gives it one.
    auto* card = new StoreCard(own, in_use, nullptr);
    card->setObjectName(QStringLiteral("StoreItem_") + id);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(6);
    auto* caption = new QLabel(QString::fromUtf8(tab_of(_tab).card_caption), card);
    caption->setFont(platform::Fonts::body_font(11, QFont::DemiBold));
    caption->setStyleSheet(QStringLiteral("color:#b9ad8e;background:transparent;"));
    col->addWidget(caption);
    if (_tab == u"frame") {
        // The frame is previewed around the player's own portrait, so the card shows how it would
        // look when worn.
        col->addWidget(new StorePicture(home.portraits ? home.portraits->avatar_texture() : QImage(),
                                        narrow_now ? 66 : 84, id, card),
                       0, Qt::AlignHCenter);
    } else if (_tab == u"avatar") {
        auto* pic = new StorePicture(_avatar_art(id), narrow_now ? 120 : 150, {}, card);
        pic->setObjectName(QStringLiteral("StoreAvatar_") + id);
        col->addWidget(pic, 0, Qt::AlignHCenter);
    }
    auto* title = new QLabel(card);
    title->setTextFormat(Qt::PlainText);
    title->setText(name);
    title->setWordWrap(true);
    title->setFont(platform::Fonts::title_font(narrow_now ? 17 : 20));
    title->setStyleSheet(QStringLiteral("color:#f4ce7f;background:transparent;"));
    col->addWidget(title);

    auto* bottom = new QHBoxLayout;
    if (own) {
        auto* mine = new QLabel(QStringLiteral("SEU"), card);
        mine->setObjectName(QStringLiteral("StoreOwned"));
        mine->setFont(platform::Fonts::title_font(14));
        mine->setStyleSheet(QStringLiteral("color:#a9d4f2;background:transparent;"));
        bottom->addWidget(mine);
    } else {
        auto* crown = new QLabel(card);
        if (!crown_picture().isNull())
            crown->setPixmap(QPixmap::fromImage(crown_picture().scaled(
                22, 22, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        bottom->addWidget(crown);
        auto* cost = new QLabel(amount(price), card);
        cost->setObjectName(QStringLiteral("StorePrice"));
        cost->setFont(platform::Fonts::title_font(18));
        cost->setStyleSheet(QStringLiteral("color:#f4ce7f;background:transparent;"));
        bottom->addWidget(cost);
    }
    bottom->addStretch(1);
    const qint64 have = _wallet->balance();
    QString text;
    bool enabled = true;
    bool on = true;
    // The first match wins, so an owned item never shows a price problem. With 320 crowns a price
    // of 500 reads FALTAM 180 and is disabled, while a price of 320 can be bought.
    if (in_use) {
        text = QStringLiteral("EM USO");
        enabled = false;
        on = false;
    } else if (own) {
        text = QStringLiteral("USAR");
    } else if (price > have) {
        text = QStringLiteral("FALTAM ") + amount(price - have);
        enabled = false;
        on = false;
    } else if (_confirm_id == id && now_ms() < _confirm_until) {
        text = QStringLiteral("CONFIRMAR ") + amount(price);
    } else {
        text = QStringLiteral("COMPRAR");
    }
    QPushButton* action = button(text, 14, on);
    action->setParent(card);
    action->setObjectName(QStringLiteral("StoreBtn_") + id);
    action->setEnabled(enabled);
    if (enabled) {
        // Ownership is captured as it was when the card was made, so the click does what the label
        // said.
        connect(action, &QPushButton::clicked, this, [this, id, own] {
            if (own) _use(id);
            else _buy(id);
        });
    }
    bottom->addWidget(action);
    col->addLayout(bottom);
    return card;
}

// The first tap arms the item and the second, within CONFIRM_MS, buys it. A single id is
// remembered, so tapping another item disarms the first.
void CrownStoreUi::_buy(const QString& id)
{
    if (_confirm_id == id && now_ms() < _confirm_until) {
        // Disarmed before buying, so a third tap asks again and does not buy twice.
        _confirm_id.clear();
        // Set before the call, because the wallet can answer during buy() when the message does
        // not leave, and that answer must be the text that stays.
        _message->setText(QStringLiteral("Comprando…"));
        if (_wallet) _wallet->buy(id);
        return;
    }
    _confirm_id = id;
    _confirm_until = now_ms() + CONFIRM_MS;
    _message->setText(QStringLiteral("Toque de novo para confirmar a compra de %1.")
                          .arg(quoted(_name_of(id))));
    // Redraws the cards so this one reads CONFIRMAR and one armed earlier goes back to COMPRAR.
    rebuild();
}

void CrownStoreUi::_use(const QString& id)
{
    // The answer may come after the store was destroyed; the QPointer is then null and the lambda
    // does nothing.
    QPointer<CrownStoreUi> self(this);
    ui_kit::ConfirmBox::ask_change(
        this, QString::fromUtf8(tab_of(_tab).what), _name_of(id),
        [self, id] {
            if (self) self->_use_now(id);
        },
        _doors ? _doors->home().phone : nullptr);
}

void CrownStoreUi::_use_now(const QString& id)
{
    if (!_doors) return;
    // An avatar is worn through the home's own callback, while the other kinds are stored as a
    // choice in the look under the tab's name.
    if (_tab == u"avatar") {
        if (_doors->home().wear_avatar) _doors->home().wear_avatar(id);
        _message->setText(QStringLiteral("Pronto: %1 agora é o seu avatar.").arg(quoted(_name_of(id))));
    } else if (_look && _look->set_choice(_tab, id)) {
        _message->setText(
            QStringLiteral("Pronto: %1 agora aparece no seu perfil.").arg(quoted(_name_of(id))));
    }
    // Runs whatever the outcome, so the EM USO mark matches what is worn now.
    rebuild();
}

void CrownStoreUi::_on_result(bool ok, const QString& item, const QString& message)
{
    // An answer that arrives after closing is dropped; show_store() clears the message anyway.
    if (!is_open()) return;
    // Changes the text alone. The card turns to SEU with the store state that lists the item,
    // through store_changed.
    if (ok)
        _message->setText(QStringLiteral("Comprado! %1 é seu para sempre — toque em USAR.")
                              .arg(quoted(_name_of(item))));
    else
        _message->setText(message);
}

}  // namespace premium
