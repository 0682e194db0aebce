/*
 * Shows the account pages on a layer above the other screens, one page at a time. Each page is
 * built in the fixed coordinates of the page art and then scaled to the window. setup has to run
 * first, because open does nothing until the veil exists. open, esc_close and the service's change
 * signal reach _build, which discards the old widgets and fills _items, a centred vertical stack;
 * _placed holds widgets with fixed rectangles instead. While the layer is open, clock ticks
 * animate the buttons, count down to _fit, which shrinks a stack that is too tall, and call
 * layout_now, which turns these shared values into pixel geometry.
 */
#include "account/account_ui.h"

#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <algorithm>
#include <cmath>

#include "account/account_rules.h"
#include "account/login_art.h"
#include "account/login_layout.h"
#include "account/login_skin.h"
#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "ui_kit/esc_stack.h"
#include "ui_kit/mobile_layout.h"
#include "ui_kit/touch_scroll.h"

namespace account {

namespace {

constexpr double TEXT_WIDTH = 700.0;
const QColor DEFAULT_TEXT{0xf1, 0xe6, 0xc8};
const QColor TITLE_GOLD{0xf3, 0xd5, 0x8c};

// The inner display of the page art, scaled once per size.
class ArtView : public QWidget {
public:
    explicit ArtView(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("LoginArt"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void set_image(const QImage& image)
    {
        _image = image;
        // Dropping the scaled copy is required: a new image shown at an unchanged widget size
        // would pass the size test in paintEvent, and the old picture would stay on screen.
        _scaled = QImage();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (_image.isNull()) return;
        if (_scaled.size() != size())
            _scaled = _image.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPainter p(this);
        p.drawImage(0, 0, _scaled);
    }

private:
    QImage _image;
    QImage _scaled;
};

// The veil over the screens below: it takes every click.
class Veil : public QWidget {
public:
    explicit Veil(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Veil")); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), AccountUi::VEIL);
    }
};

}  // namespace

// --- AccountUi ---

AccountUi::AccountUi(QWidget* parent)
    : platform::CanvasLayer(platform::LAYER_ACCOUNT_SCREEN, parent, Input::Block)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

// Builds the widgets that outlive every page and leaves the layer hidden. Once a service is
// stored, further calls return at the first line, so widgets and connections are not doubled.
void AccountUi::setup(AccountService* service, Context context)
{
    if (_account) return;
    platform::Fonts::apply();
    _account = service;
    _context = context;
    // A clock has to exist before the touch scrolling and the tick connection below, which both
    // use _context.clock. A clock made here is a child of this widget and is deleted with it.
    if (!_context.clock) {
        _own_clock = new platform::FrameClock(this);
        _own_clock->start();
        _context.clock = _own_clock;
    }
    ui_kit::EscStack::register_member(
        this, {.esc_open = [this] { return esc_open(); }, .esc_close = [this] { esc_close(); }});

    // Qt stacks later siblings higher, so the scroll area created next lies above the veil.
    _veil = new Veil(this);
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("AccountScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // layout_now sets the size of _content itself; a resizable scroll area would override that
    // size.
    _scroll->setWidgetResizable(false);
    _scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    _scroll->viewport()->setAutoFillBackground(false);
    _content = new QWidget;
    _content->setObjectName(QStringLiteral("AccountContent"));
    _content->setAttribute(Qt::WA_TranslucentBackground);
    _scroll->setWidget(_content);
    ui_kit::TouchScroll::attach(_scroll, _context.clock, _context.layout);

    _panel = new QWidget(_content);
    _panel->setObjectName(QStringLiteral("AccountPanel"));
    _art_view = new ArtView(_panel);
    _title = new TextLine(_panel);
    _title->setObjectName(QStringLiteral("AccountTitle"));
    _title->title = true;
    _title->size = 62;
    _title->colour = TITLE_GOLD;
    _status = new TextLine(_panel);
    _status->setObjectName(QStringLiteral("AccountStatus"));
    _status->size = 22;
    _status->colour = MUTED;

    if (_account) {
        connect(_account, &AccountService::changed, this, &AccountUi::_on_changed);
        connect(_account, &AccountService::notice, this, &AccountUi::_on_notice);
        connect(_account, &AccountService::recovery_started, this,
                [this] { open(QStringLiteral("new_password")); });
        // The two names are stored before open, because open builds the page at once.
        connect(_account, &AccountService::google_blocked, this,
                [this](const QString& app, const QString& os_name) {
                    _inapp_app = app;
                    _inapp_os = os_name;
                    open(QStringLiteral("inapp"));
                });
    }
    connect(_context.clock, &platform::FrameClock::ticked, this, &AccountUi::tick);
    _veil->hide();
    _scroll->hide();
    hide();
}

bool AccountUi::phone() const
{
    return _context.layout && _context.layout->active();
}

// isHidden reports only an explicit hide, so the screen counts as open even while its window is
// not yet shown, which isVisible would deny.
bool AccountUi::is_open() const
{
    return _veil && !_veil->isHidden() && !isHidden();
}

// Returns an empty string when the current page has no field with this key, so callers cannot tell
// a missing field from an empty one.
QString AccountUi::field_text(const QString& key) const
{
    const Field* f = _fields.value(key);
    return f && f->line ? f->line->text() : QString();
}

QString AccountUi::title_for(const QString& page)
{
    static const QMap<QString, QString> titles{
        {"login", "ENTRAR NO VELDOR"},   {"signup", "CRIAR CONTA"},
        {"recover", "RECUPERAR SENHA"},  {"new_password", "NOVA SENHA"},
        {"set_password", "SENHA DA CONTA"}, {"nickname", "ESCOLHA SEU NOME"},
        {"account", "SUA CONTA"},        {"waiting", "CONECTANDO…"},
        {"unavailable", "CONTAS"},       {"inapp", "QUASE LÁ!"}};
    return titles.value(page, QStringLiteral("CONTA"));
}

// Picks the page for the first condition that is not met, so the order matters: a signed-in user
// whose server is not ready gets "waiting" and is not asked for a nickname yet. A missing service
// counts as not configured.
QString AccountUi::_natural_page() const
{
    if (!_account || !_account->configured()) return QStringLiteral("unavailable");
    if (!_account->signed_in()) return QStringLiteral("login");
    if (!_account->server_ready()) return QStringLiteral("waiting");
    if (_account->needs_nickname()) return QStringLiteral("nickname");
    return QStringLiteral("account");
}

// An empty target means the page that suits the account's state. info is kept in _message only
// until the next _build, which clears it, so it appears on one page at most. for_ranked is
// remembered for _on_changed and _sign_in_google.
void AccountUi::open(const QString& target, const QString& info, bool for_ranked)
{
    if (!_veil) return;  // not set up yet
    _return_to_ranked = for_ranked;
    _message = info;
    const QString page = target.isEmpty() ? _natural_page() : target;
    show();
    raise();
    CanvasLayer::restack(parentWidget());
    _veil->show();
    _scroll->show();
    _build(page);
}

void AccountUi::close()
{
    hide_ui();
    emit closed();
}

// Hides without emitting closed, which lets _on_changed send ready_for_ranked in its place. The
// page's widgets stay until the next _build.
void AccountUi::hide_ui()
{
    if (_veil) _veil->hide();
    if (_scroll) _scroll->hide();
    hide();
    // QImage shares its pixels between copies, so both this one and the one in the art view must
    // be released to free the memory. The next _build loads the art again.
    _art = QImage();
    if (_art_view) static_cast<ArtView*>(_art_view)->set_image(QImage());
}

// Steps back from a sub-page to its parent page, ignores the request on the nickname page and
// closes the screen from the others.
void AccountUi::esc_close()
{
    if (_page == QLatin1String("signup") || _page == QLatin1String("recover"))
        _build(QStringLiteral("login"));
    else if (_page == QLatin1String("set_password"))
        _build(QStringLiteral("account"));
    else if (_page == QLatin1String("nickname"))
        return;
    else
        close();
}

void AccountUi::play_as_guest()
{
    if (tracker.login) tracker.login(QStringLiteral("guest"), QStringLiteral("start"), QString());
    if (tracker.pixel) tracker.pixel(QStringLiteral("EntrouConvidado"));
    if (_account) _account->ensure_online(true);
    close();
}

// Reacts to a change in the account while the screen is open. The ranked case comes first: with a
// profile present, the page tests below would call close and emit closed instead of
// ready_for_ranked.
void AccountUi::_on_changed()
{
    if (!is_open() || !_account) return;
    const bool profile = _account->has_profile();
    if (profile && _return_to_ranked) {
        // Cleared before the signal goes out, so a later change does not announce the same return
        // again.
        _return_to_ranked = false;
        hide_ui();
        emit ready_for_ranked();
        return;
    }
    // Pages that have done their job once a profile exists. "account" is not among them, so a
    // signed-in player can keep it open through further changes.
    static const QStringList closing{"login", "signup", "nickname", "waiting"};
    if (profile && closing.contains(_page)) {
        close();
        return;
    }
    static const QStringList following{"login", "signup", "nickname", "account", "waiting"};
    const QString natural = _natural_page();
    // Rebuilding only when the page differs matters because _build deletes the fields along with
    // whatever was typed. Pages outside the list, such as "new_password", are left alone: signing
    // out on "account" leads to "login", but the same change does not disturb a password being
    // entered.
    if (following.contains(_page) && natural != _page) {
        if (_account->signed_in() && !_account->server_ready()) _build(QStringLiteral("waiting"));
        else _build(natural);
    }
}

// Shows a service message in the status line; it is dropped when the screen is closed. _build
// empties that line, so a notice meant to be read on a new page has to arrive after the page is
// built.
void AccountUi::_on_notice(const QString& text, bool is_error)
{
    if (!is_open()) return;
    _status->setText(text);
    _status->colour = is_error ? ERROR_COLOUR : OK_COLOUR;
    _status->update();
    layout_now();
}

// Tells whether the terms are accepted and, if not, shows the reason in the status line and
// flashes the box. _terms is null on pages without that box.
bool AccountUi::_terms_ok()
{
    if (_account && _account->terms_accepted()) return true;
    _status->setText(TERMS_TEXT.toString());
    _status->colour = ERROR_COLOUR;
    _status->update();
    if (_terms) _terms->flash();
    layout_now();
    return false;
}

// Both texts are copied out before the fields are cleared, so the passwords leave the screen even
// if the update then fails. Whether the two match is not checked here.
void AccountUi::_save_password()
{
    const QString password = field_text(QStringLiteral("password"));
    const QString confirmation = field_text(QStringLiteral("password_confirm"));
    for (const char* key : {"password", "password_confirm"})
        if (Field* f = _fields.value(QString::fromLatin1(key)); f && f->line) f->line->clear();
    if (_account) _account->update_password(password, confirmation);
}

void AccountUi::_sign_in_google()
{
    if (_account) _account->sign_in_google(_return_to_ranked ? QStringLiteral("ranked") : QString());
}

// --- building ---

void AccountUi::_clear_page()
{
    // A page change can start inside the click handler of one of these widgets, so they are
    // deleted later, from the event loop, and not while their own signal is running. Hiding them
    // now keeps the old page from showing through the new one.
    for (const Item& item : _items)
        if (item.widget) item.widget->deleteLater(), item.widget->hide();
    for (auto it = _placed.begin(); it != _placed.end(); ++it) it.key()->deleteLater(), it.key()->hide();
    _items.clear();
    _placed.clear();
    _fields.clear();
    _terms = nullptr;
}

// Replaces the current page. Clearing comes before the page's builder, and the gap and stack
// factor are reset because the last page may have left them tightened. An unknown name gives the
// title "CONTA" and no page-specific widgets.
void AccountUi::_build(const QString& page)
{
    _page = page;
    // Marks this build, so that a pending fit is applied only to the page it was counted for.
    ++_page_serial;
    _clear_page();
    const bool login = page == QLatin1String("login");
    _art_full = login;
    _art = QImage(platform::AssetLocator().path(QString::fromLatin1(login ? ART_FULL : ART_BLANK)));
    static_cast<ArtView*>(_art_view)->set_image(_art);
    _title->setText(title_for(page));
    _title->setVisible(!login);
    _status->setText(QString());
    _status->colour = MUTED;
    _status_ref = QRectF(LoginLayout::INNER.center().x() - LoginLayout::STATUS_WIDTH / 2.0,
                         LoginLayout::INNER.bottom() - LoginLayout::STATUS_HEIGHT,
                         LoginLayout::STATUS_WIDTH, LoginLayout::STATUS_HEIGHT);
    _gap = GAP;
    _stack_f = 1.0;
    _content_page = !login;
    // Added before the page's own items, so the message stands at the top of the stack.
    if (!login && !_message.isEmpty()) _text(_message, 25, INFO_COLOUR);

    if (login) _build_login();
    else if (page == QLatin1String("signup")) _build_signup();
    else if (page == QLatin1String("recover")) _build_recover();
    else if (page == QLatin1String("new_password")) _build_new_password();
    else if (page == QLatin1String("set_password")) _build_set_password();
    else if (page == QLatin1String("nickname")) _build_nickname();
    else if (page == QLatin1String("account")) _build_account();
    else if (page == QLatin1String("inapp")) _build_inapp();
    else if (page == QLatin1String("waiting")) _build_waiting();
    else if (page == QLatin1String("unavailable")) _build_unavailable();
    else _content_page = false;

    if (_content_page) {
        // An item without a widget only takes up room: one gap plus 8 units at the end of the
        // stack. Loops over _items therefore have to cope with a null widget.
        _add(nullptr, QSizeF(10, 8));
        _fit_in = FIT_FRAMES;
        _fit_serial = _page_serial;
    } else {
        // No fit is pending here, so _stack_f stays at 1.0 for the login page.
        _fit_in = -1;
    }
    // Has to follow the page's builder, since it needs the complete runs of links.
    _fit_link_groups();
    _message.clear();
    // Focus is left alone on phones, where it can bring up the on-screen keyboard. Elsewhere the
    // first field in the stack gets it; on the login page the email field takes it, wherever that
    // field is kept.
    if (!phone()) {
        for (const Item& item : _items)
            if (auto* f = qobject_cast<Field*>(item.widget.data())) {
                f->line->setFocus();
                break;
            }
        if (login)
            if (Field* f = _fields.value(QStringLiteral("email"))) f->line->setFocus();
    }
    layout_now();
}

// --- stack items ---

TextLine* AccountUi::_text(const QString& text, double size, const QColor& colour)
{
    // Text, size and width must be settled before _add, because the measured height is stored with
    // the item. Changing the text afterwards does not make its slot taller.
    auto* line = new TextLine(_panel);
    line->setText(text);
    line->size = size;
    line->colour = colour.isValid() ? colour : DEFAULT_TEXT;
    _add(line, QSizeF(TEXT_WIDTH, line->ref_height(TEXT_WIDTH)));
    return line;
}

Field* AccountUi::_field(const QString& key, const QString& kind, bool secret,
                         const QString& placeholder)
{
    auto* f = new Field(_panel);
    f->big = phone();
    f->setup(kind, secret);
    f->setObjectName(QStringLiteral("Field_") + key);
    f->line->setPlaceholderText(placeholder);
    if (kind == QLatin1String("mail")) f->line->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    // This call replaces the hints set above and does not add to them, so a secret field of kind
    // "mail" would keep only these.
    if (secret)
        f->line->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                     Qt::ImhNoPredictiveText);
    ui_kit::WebTextField::attach(f->line, _context.text_fields);
    _fields.insert(key, f);
    _add(f, Field::MINIMUM);
    return f;
}

SkinButton* AccountUi::_button(const QString& text, bool primary, std::function<void()> action)
{
    auto* b = new SkinButton(text, _panel);
    b->primary = primary;
    b->font_size = primary ? 64 : 40;
    // The icon depends on the label: the match is case-sensitive, so rewording the text can remove
    // it.
    if (text.contains(QLatin1String("GOOGLE"))) b->icon_kind = QStringLiteral("google");
    connect(b, &QPushButton::clicked, this, std::move(action));
    _add(b, primary ? QSizeF(738, 150) : QSizeF(738, 104));
    return b;
}

SkinLink* AccountUi::_link(const QString& text, std::function<void()> action)
{
    auto* l = new SkinLink(text, _panel);
    // Icons are chosen by the exact label, so a changed or translated text loses its icon unless
    // it is changed here too.
    if (text == QLatin1String("Criar conta")) l->icon_kind = QStringLiteral("person");
    else if (text == QLatin1String("Esqueci minha senha")) l->icon_kind = QStringLiteral("key");
    else if (text == QLatin1String("Jogar como convidado")) l->icon_kind = QStringLiteral("persons");
    connect(l, &QPushButton::clicked, this, std::move(action));
    _add(l, phone() ? QSizeF(700, 76) : SkinLink::MINIMUM, true);
    return l;
}

void AccountUi::_divider()
{
    _add(new Divider(_panel), Divider::MINIMUM);
}

void AccountUi::_terms_box()
{
    auto* t = new TermsCheck(_panel);
    // The stored state is set before toggled is connected; otherwise restoring the tick would
    // write it straight back to the service.
    t->setChecked(_account && _account->terms_accepted());
    connect(t, &QAbstractButton::toggled, this, [this](bool on) {
        if (_account) _account->set_terms_accepted(on);
    });
    _terms = t;
    _add(t, t->ref_size());
}

// Appends to the stack, so the order of calls is the order from top to bottom. size is in page art
// units, and link marks items that sit against a neighbouring link without a gap.
void AccountUi::_add(QWidget* widget, QSizeF size, bool link)
{
    // Qt keeps a child hidden if it is created after its parent became visible, so it has to be
    // shown explicitly.
    if (widget) widget->show();
    _items.append({widget, size, link});
}

void AccountUi::_fit_link_groups()
{
    if (!phone()) return;
    // On phones a run of links shares one font size: the largest that fits every text.
    for (int i = 0; i < _items.size();) {
        if (!_items[i].link) {
            ++i;
            continue;
        }
        // i marks the start of a run and j moves past its end. If three neighbouring links would
        // fit at 42, 36 and 40, the minimum is 36 and all three get it; the scan then goes on at
        // j.
        int j = i;
        int size = 42;
        while (j < _items.size() && _items[j].link) {
            auto* l = static_cast<SkinLink*>(_items[j].widget.data());
            size = std::min(size, LoginSkinRef::fit_size(l->text(), false, 42, 18, 500.0));
            ++j;
        }
        for (int n = i; n < j; ++n) static_cast<SkinLink*>(_items[n].widget.data())->fixed_fs = size;
        i = j;
    }
}

// --- layout ---

void AccountUi::resizeEvent(QResizeEvent* event)
{
    CanvasLayer::resizeEvent(event);
    layout_now();
}

// Does nothing while closed, so a pending fit waits too. Since layout_now runs on every tick,
// geometry set on these widgets elsewhere lasts only until the next one.
void AccountUi::tick(double delta)
{
    if (!is_open()) return;
    for (const Item& item : _items)
        if (auto* b = qobject_cast<SkinButton*>(item.widget.data())) b->tick(delta);
    for (auto it = _placed.begin(); it != _placed.end(); ++it)
        if (auto* b = qobject_cast<SkinButton*>(it.key())) b->tick(delta);
    if (_terms) _terms->tick(delta);
    // Counts down to a single call: a start value of 2 runs _fit on the second tick, and -1 then
    // means nothing is pending.
    if (_fit_in > 0 && --_fit_in == 0) {
        _fit_in = -1;
        if (_fit_serial == _page_serial) _fit();
    }
    layout_now();
}

// Sums the heights before shrinking. For a button of 104 followed by two links of 76 the result is
// 104 + gap + 76 + 76, as no gap is added between the links. ref_rect must use the same gap rule,
// or the widgets would not match the height measured here.
double AccountUi::_stack_height(double gap) const
{
    double h = 0;
    for (int i = 0; i < _items.size(); ++i) {
        if (i > 0) h += (_items[i].link && _items[i - 1].link) ? 0.0 : gap;
        h += _items[i].size.height();
    }
    return h;
}

// Makes the stack fit ROOM in two steps: first with tighter gaps, then by scaling it all. If it
// still measures 1.25 times ROOM with tight gaps, _stack_f becomes 0.8. Stacks that fit are never
// enlarged.
void AccountUi::_fit()
{
    double h = _stack_height(GAP);
    _gap = GAP;
    if (h > ROOM) {
        _gap = GAP_TIGHT;
        h = _stack_height(_gap);
    }
    _stack_f = h > ROOM ? ROOM / h : 1.0;
    const double top = LoginLayout::INNER.top() + STACK_TOP;
    // The status line goes 12 units below the end of the stack, and that distance shrinks with the
    // stack.
    _status_ref.moveTop(top + (h + 12.0) * _stack_f);
    layout_now();
}

// Gives a widget's rectangle in page art units, before the window scale k. Fixed places win;
// otherwise the stack is walked from the top, adding up scaled heights and gaps. With _stack_f at
// 0.5 a button 738 wide becomes 369 and starts 184.5 left of the centre. A widget that is not
// found gives an empty rectangle.
QRectF AccountUi::ref_rect(const QWidget* widget) const
{
    if (_placed.contains(const_cast<QWidget*>(widget))) return _placed.value(const_cast<QWidget*>(widget));
    const double cx = LoginLayout::INNER.center().x();
    double y = LoginLayout::INNER.top() + STACK_TOP;
    for (int i = 0; i < _items.size(); ++i) {
        if (i > 0) y += ((_items[i].link && _items[i - 1].link) ? 0.0 : _gap) * _stack_f;
        const QSizeF s = _items[i].size * _stack_f;
        if (_items[i].widget == widget) return QRectF(cx - s.width() / 2.0, y, s.width(), s.height());
        y += s.height();
    }
    if (widget == _status) return _status_ref;
    if (widget == _title) return LoginLayout::TITLE_BAND;
    return {};
}

void AccountUi::_place(QWidget* widget, const QRectF& ref)
{
    widget->show();
    _placed.insert(widget, ref);
}

void AccountUi::_apply_scale(QWidget* w, double k) const
{
    if (auto* f = qobject_cast<Field*>(w)) f->set_ref_scale(k);
    else if (auto* b = qobject_cast<SkinButton*>(w)) b->set_ref_scale(k);
    else if (auto* l = qobject_cast<SkinLink*>(w)) l->set_ref_scale(k);
    else if (auto* d = qobject_cast<Divider*>(w)) d->set_ref_scale(k);
    else if (auto* t = qobject_cast<TermsCheck*>(w)) t->set_ref_scale(k);
    else if (auto* t = qobject_cast<TextLine*>(w)) t->set_ref_scale(k);
}

// Recomputes all geometry from the window size and the stored page values, so it can be called
// repeatedly at any time after setup.
void AccountUi::layout_now()
{
    if (!_veil || !parentWidget()) return;
    const QRectF visible(QPointF(0, 0), QSizeF(ui_kit::MobileLayout::layout_size(window())));
    // Before the layer has a size of its own, the window's layout size stands in. The veil covers
    // this full area, while the scroll area keeps to the phone's safe part.
    const QRectF full = rect().isEmpty() ? visible : QRectF(rect());
    const QRectF area = phone() && _context.layout ? _context.layout->safe_rect(full, window()) : full;
    _veil->setGeometry(full.toAlignedRect());
    _scroll->setGeometry(area.toAlignedRect());

    const double body = LoginLayout::BODY_WIDTH;
    const QSizeF canvas = LoginLayout::CANVAS;
    double k = std::min((area.height() - 8.0) / canvas.height(), (area.width() - 8.0) / body);
    const double minimum = phone() ? MIN_SCALE_PHONE : MIN_SCALE;
    // A window that is too low gets the minimum scale and scrolls vertically. Width still limits
    // it, as there is no horizontal scroll bar: with a minimum of 0.5, a height scale of 0.3 and a
    // width scale of 0.8 give 0.5, but a width scale of 0.4 gives 0.4.
    if (k < minimum) k = std::min(minimum, (area.width() - 8.0) / body);
    // Areas under 8 pixels would give a negative scale; this keeps it positive.
    k = std::max(k, 0.05);
    _k = k;

    const QSizeF panel = canvas * k;
    const double x = (area.width() - panel.width()) / 2.0;
    // A panel taller than the area starts at 0, because a negative offset would put its top out of
    // reach of scrolling.
    const double y = panel.height() <= area.height() ? (area.height() - panel.height()) / 2.0 : 0.0;
    _content->resize(int(std::ceil(area.width())),
                     int(std::ceil(std::max(area.height(), panel.height()))));
    // The panel is as wide as the canvas; on narrow screens its outer ornaments stick out and
    // are cut off by the scroll area.
    _panel->setGeometry(QRectF(x, y, panel.width(), panel.height()).toAlignedRect());
    _art_view->setGeometry(QRect(QPoint(0, 0), _panel->size()));

    // Edges are rounded one by one, so neighbours meet and sizes keep the scale.
    const auto map = [k](const QRectF& r) {
        // At k = 0.5, spans 3 to 6 and 6 to 9 become 2 to 3 and 3 to 5, which touch. Rounding each
        // width of 1.5 to 2 would make the first end at 4 and overlap the second.
        const int left = int(std::lround(r.left() * k)), top = int(std::lround(r.top() * k));
        return QRect(left, top, std::max(1, int(std::lround(r.right() * k)) - left),
                     std::max(1, int(std::lround(r.bottom() * k)) - top));
    };
    _title->setGeometry(map(LoginLayout::TITLE_BAND));
    _title->set_ref_scale(k);
    for (auto it = _placed.begin(); it != _placed.end(); ++it) {
        it.key()->setGeometry(map(it.value()));
        _apply_scale(it.key(), k);
    }
    for (const Item& item : _items) {
        if (!item.widget) continue;
        item.widget->setGeometry(map(ref_rect(item.widget)));
        // ref_rect has already shrunk the rectangle by _stack_f, so the contents need the same
        // factor to match it. Widgets in _placed take k alone.
        _apply_scale(item.widget, k * _stack_f);
    }
    // The height grows with the text, so a long notice that wraps is not cut off at the reserved
    // height.
    _status->setGeometry(map(QRectF(_status_ref.left(), _status_ref.top(), _status_ref.width(),
                                    std::max(_status_ref.height(),
                                             _status->ref_height(_status_ref.width())))));
    _status->set_ref_scale(k * (_content_page ? _stack_f : 1.0));
    // The status line is created in setup, before any page's widgets, so it would lie beneath them
    // without this.
    _status->raise();
}

}  // namespace account
