#include "account/account_ui.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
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
const QColor EMAIL_MUTED{0xb8, 0xb1, 0x9c};
const QColor TITLE_GOLD{0xf3, 0xd5, 0x8c};

QFont text_font(double px, bool title)
{
    platform::Fonts::apply();
    QFont f = title ? LoginArt::font_bold(px)
                    : platform::Fonts::body_font(std::max(1, int(std::lround(px))), QFont::Bold);
    f.setPixelSize(std::max(1, int(std::lround(px))));
    return f;
}

// The lines of a wrapped text at a width, in the font's units.
QList<QTextLine> wrap(QTextLayout& layout, double width)
{
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QTextLine> lines;
    double y = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        lines.append(line);
    }
    layout.endLayout();
    return lines;
}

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

// --- TextLine ---

TextLine::TextLine(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TextLine::set_ref_scale(double k)
{
    k = k > 0 ? k : 1.0;
    if (k == _k) return;
    _k = k;
    update();
}

double TextLine::ref_height(double ref_width) const
{
    if (text().isEmpty()) return size * 1.3;
    QTextLayout layout(text(), text_font(size, title));
    const QList<QTextLine> lines = wrap(layout, ref_width);
    double h = 0;
    for (const QTextLine& l : lines) h += l.height();
    return std::max(h, size * 1.2);
}

void TextLine::paintEvent(QPaintEvent*)
{
    if (text().isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Laid out in reference units, as its height was measured, then drawn at the scale: the
    // lines break at the same words at every size.
    p.scale(_k, _k);
    const double w = width() / _k, h = height() / _k;
    const QFont font = text_font(size, title);
    QTextLayout layout(text(), font);
    const QList<QTextLine> lines = wrap(layout, w);
    double total = 0;
    for (const QTextLine& l : lines) total += l.height();
    const double top = title ? (h - total) / 2.0 : 0.0;
    if (title) {
        for (const QTextLine& l : lines) {
            const QString part = text().mid(l.textStart(), l.textLength());
            QPainterPath path;
            path.addText(QPointF(l.x() + l.naturalTextRect().left(), top + l.y() + l.ascent()),
                         font, part);
            p.fillPath(path.translated(0, 4), QColor(0, 0, 0, 150));
            QPainterPathStroker s;
            s.setWidth(7.0);
            s.setJoinStyle(Qt::RoundJoin);
            p.fillPath(s.createStroke(path), QColor(0x3a, 0x1f, 0x06));
            p.fillPath(path, colour);
        }
        return;
    }
    p.setPen(QColor(0, 0, 0, 160));
    layout.draw(&p, QPointF(0, top + 2.0));
    p.setPen(colour);
    layout.draw(&p, QPointF(0, top));
}

// --- TermsCheck ---

TermsCheck::TermsCheck(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("TermsCheck"));
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (on) {
            _warning = false;
            _halo = 0.0;
        }
        update();
    });
}

void TermsCheck::set_ref_scale(double k)
{
    k = k > 0 ? k : 1.0;
    if (k == _k) return;
    _k = k;
    update();
}

QSizeF TermsCheck::ref_size() const
{
    const QFontMetricsF fm(platform::Fonts::body_font(34, QFont::Bold));
    const double wider = std::max(fm.horizontalAdvance(QStringLiteral("Li e aceito os Termos de Uso")),
                                  fm.horizontalAdvance(QStringLiteral("e a Política de Privacidade")));
    return QSizeF(60.0 + 22.0 + wider + 8.0, 128.0);
}

void TermsCheck::flash()
{
    _warning = true;
    _halo = 1.0;
    update();
}

void TermsCheck::tick(double delta)
{
    if (_halo <= 0.0) return;
    _halo = std::max(0.0, _halo - FADE_PER_S * delta);
    update();
}

void TermsCheck::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(_k, _k);
    const QColor warn(0xff, 0x9d, 0x86);
    const QRectF box(2, 20, 56, 56);
    if (_halo > 0.0) {
        QColor h = warn;
        h.setAlphaF(float(0.35 * _halo));
        const double g = 8.0 * _halo;
        p.setPen(Qt::NoPen);
        p.setBrush(h);
        p.drawRoundedRect(box.adjusted(-g, -g, g, g), 8 + g, 8 + g);
    }
    p.setBrush(QColor(0x0c, 0x10, 0x1a, 230));
    p.setPen(QPen(_warning ? warn : QColor(0xe9, 0xc4, 0x6a), 4.0));
    p.drawRoundedRect(box, 8, 8);
    if (isChecked()) {
        p.setPen(QPen(QColor(0x8f, 0xe0, 0x7a), 7.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF{{box.left() + 13, box.center().y() + 1},
                                 {box.left() + 24, box.bottom() - 13},
                                 {box.right() - 11, box.top() + 13}});
    }
    p.resetTransform();
    const QFont font = platform::Fonts::body_font(std::max(1, int(std::lround(34 * _k))), QFont::Bold);
    const QFontMetricsF fm(font);
    const auto line = [&](const QString& text, double baseline, const QFont& f, const QColor& c) {
        QPainterPath path;
        path.addText(QPointF(82 * _k, baseline * _k), f, text);
        QPainterPathStroker s;
        s.setWidth(std::max(2.0, 4.0 * _k));
        s.setJoinStyle(Qt::RoundJoin);
        p.fillPath(s.createStroke(path), QColor(0x1a, 0x0e, 0x05, 220));
        p.fillPath(path, c);
    };
    const QColor cream(0xf1, 0xe6, 0xc8);
    line(QStringLiteral("Li e aceito os Termos de Uso"), 44, font, cream);
    line(QStringLiteral("e a Política de Privacidade"), 84, font, cream);
    if (_warning) {
        const QFont small = platform::Fonts::body_font(std::max(1, int(std::lround(28 * _k))), QFont::Bold);
        line(QStringLiteral("Marque para criar a conta"), 120, small, warn);
    }
}

// --- AccountUi ---

AccountUi::AccountUi(QWidget* parent)
    : platform::CanvasLayer(platform::LAYER_ACCOUNT_SCREEN, parent, Input::Block)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void AccountUi::setup(AccountService* service, Context context)
{
    if (_account) return;
    platform::Fonts::apply();
    _account = service;
    _context = context;
    if (!_context.clock) {
        _own_clock = new platform::FrameClock(this);
        _own_clock->start();
        _context.clock = _own_clock;
    }
    ui_kit::EscStack::register_member(
        this, {.esc_open = [this] { return esc_open(); }, .esc_close = [this] { esc_close(); }});

    _veil = new Veil(this);
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("AccountScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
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

bool AccountUi::is_open() const
{
    return _veil && !_veil->isHidden() && !isHidden();
}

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

QString AccountUi::_natural_page() const
{
    if (!_account || !_account->configured()) return QStringLiteral("unavailable");
    if (!_account->signed_in()) return QStringLiteral("login");
    if (!_account->server_ready()) return QStringLiteral("waiting");
    if (_account->needs_nickname()) return QStringLiteral("nickname");
    return QStringLiteral("account");
}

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

void AccountUi::hide_ui()
{
    if (_veil) _veil->hide();
    if (_scroll) _scroll->hide();
    hide();
    _art = QImage();
    if (_art_view) static_cast<ArtView*>(_art_view)->set_image(QImage());
}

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

void AccountUi::_on_changed()
{
    if (!is_open() || !_account) return;
    const bool profile = _account->has_profile();
    if (profile && _return_to_ranked) {
        _return_to_ranked = false;
        hide_ui();
        emit ready_for_ranked();
        return;
    }
    static const QStringList closing{"login", "signup", "nickname", "waiting"};
    if (profile && closing.contains(_page)) {
        close();
        return;
    }
    static const QStringList following{"login", "signup", "nickname", "account", "waiting"};
    const QString natural = _natural_page();
    if (following.contains(_page) && natural != _page) {
        if (_account->signed_in() && !_account->server_ready()) _build(QStringLiteral("waiting"));
        else _build(natural);
    }
}

void AccountUi::_on_notice(const QString& text, bool is_error)
{
    if (!is_open()) return;
    _status->setText(text);
    _status->colour = is_error ? ERROR_COLOUR : OK_COLOUR;
    _status->update();
    layout_now();
}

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
    for (const Item& item : _items)
        if (item.widget) item.widget->deleteLater(), item.widget->hide();
    for (auto it = _placed.begin(); it != _placed.end(); ++it) it.key()->deleteLater(), it.key()->hide();
    _items.clear();
    _placed.clear();
    _fields.clear();
    _terms = nullptr;
}

void AccountUi::_build(const QString& page)
{
    _page = page;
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
        _add(nullptr, QSizeF(10, 8));
        _fit_in = FIT_FRAMES;
        _fit_serial = _page_serial;
    } else {
        _fit_in = -1;
    }
    _fit_link_groups();
    _message.clear();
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

void AccountUi::_build_login()
{
    const auto place_field = [this](const QString& key, const QString& kind, bool secret,
                                    const QString& placeholder, const QRectF& at) {
        auto* f = new Field(_panel);
        f->baked = true;
        f->big = phone();
        f->setup(kind, secret);
        f->line->setPlaceholderText(placeholder);
        f->line->setInputMethodHints(secret ? Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                                  Qt::ImhNoPredictiveText
                                            : Qt::ImhEmailCharactersOnly);
        f->setObjectName(QStringLiteral("Field_") + key);
        ui_kit::WebTextField::attach(f->line, _context.text_fields);
        _fields.insert(key, f);
        _place(f, at);
        return f;
    };
    place_field(QStringLiteral("email"), QStringLiteral("mail"), false, QStringLiteral("E-mail"),
                LoginLayout::EMAIL);
    Field* password = place_field(QStringLiteral("password"), QStringLiteral("lock"), true,
                                  QStringLiteral("Senha"), LoginLayout::PASSWORD);
    const auto sign_in = [this] {
        if (_account)
            _account->sign_in(field_text(QStringLiteral("email")),
                              field_text(QStringLiteral("password")));
    };
    connect(password->line, &QLineEdit::returnPressed, this, sign_in);

    auto* entrar = new SkinButton(QStringLiteral("ENTRAR"), _panel);
    entrar->baked = true;
    connect(entrar, &QPushButton::clicked, this, sign_in);
    _place(entrar, LoginLayout::ENTRAR);
    auto* google = new SkinButton(QStringLiteral("CONTINUAR COM GOOGLE"), _panel);
    google->baked = true;
    google->primary = false;
    connect(google, &QPushButton::clicked, this, [this] { _sign_in_google(); });
    _place(google, LoginLayout::GOOGLE);

    if (!phone()) {
        const struct {
            const char* text;
            const char* icon;
            std::function<void()> action;
        } rows[] = {
            {"Criar conta", "person", [this] { _build(QStringLiteral("signup")); }},
            {"Esqueci minha senha", "key", [this] { _build(QStringLiteral("recover")); }},
            {"Jogar como convidado", "persons", [this] { play_as_guest(); }},
        };
        QRectF at = LoginLayout::ROW_FIRST;
        for (const auto& row : rows) {
            auto* link = new SkinLink(QString::fromUtf8(row.text), _panel);
            link->baked = true;
            link->icon_kind = QString::fromLatin1(row.icon);
            if (QLatin1String(row.text) == QLatin1String("Jogar como convidado"))
                link->setObjectName(QStringLiteral("GuestButton"));
            connect(link, &QPushButton::clicked, this, row.action);
            _place(link, at);
            at.translate(0, LoginLayout::ROW_STEP);
        }
    } else {
        auto* guest = new SkinButton(QStringLiteral("Jogar como convidado"), _panel);
        guest->setObjectName(QStringLiteral("GuestButton"));
        guest->glow = true;
        guest->veil = true;
        guest->entrar_style = true;
        guest->font_size = 58;
        guest->side = 300;
        connect(guest, &QPushButton::clicked, this, [this] { play_as_guest(); });
        _place(guest, LoginLayout::GUEST_BIG);
        auto* create = new SkinLink(QStringLiteral("Criar conta"), _panel);
        create->small = true;
        create->halo = true;
        connect(create, &QPushButton::clicked, this, [this] { _build(QStringLiteral("signup")); });
        _place(create, LoginLayout::SMALL_LEFT);
        auto* forgot = new SkinLink(QStringLiteral("Esqueci minha senha"), _panel);
        forgot->small = true;
        connect(forgot, &QPushButton::clicked, this, [this] { _build(QStringLiteral("recover")); });
        _place(forgot, LoginLayout::SMALL_RIGHT);
    }
    _status_ref = LoginLayout::LOGIN_STATUS;
    if (!_message.isEmpty()) {
        _status->setText(_message);
        _status->colour = INFO_COLOUR;
    }
}

namespace {

QString nickname_placeholder()
{
    return QStringLiteral("Nome de jogador (%1 a %2)")
        .arg(AccountRules::NICKNAME_MIN)
        .arg(AccountRules::NICKNAME_MAX);
}

}  // namespace

void AccountUi::_build_signup()
{
    _field(QStringLiteral("nickname"), QStringLiteral("person_add"), false, nickname_placeholder());
    _field(QStringLiteral("email"), QStringLiteral("mail"), false, QStringLiteral("E-mail"));
    _field(QStringLiteral("password"), QStringLiteral("lock"), true,
           QStringLiteral("Senha (mín. 8 caracteres)"));
    _terms_box();
    _button(QStringLiteral("CRIAR CONTA"), true, [this] {
        if (!_terms_ok() || !_account) return;
        _account->sign_up(field_text(QStringLiteral("email")), field_text(QStringLiteral("password")),
                          field_text(QStringLiteral("nickname")));
    });
    _button(QStringLiteral("CONTINUAR COM GOOGLE"), false, [this] {
        if (_terms_ok()) _sign_in_google();
    });
    _link(QStringLiteral("Ler os Termos e a Privacidade"), [this] {
        if (open_legal) open_legal(QStringLiteral("termos"));
    });
    _divider();
    _link(QStringLiteral("Já tenho conta — Entrar"), [this] { _build(QStringLiteral("login")); });
    _link(QStringLiteral("Jogar como convidado"), [this] { close(); });
}

void AccountUi::_build_recover()
{
    _text(QStringLiteral("Enviaremos um link para criar uma nova senha."), 24);
    _field(QStringLiteral("email"), QStringLiteral("mail"), false, QStringLiteral("E-mail da conta"));
    _button(QStringLiteral("ENVIAR LINK"), true, [this] {
        if (_account) _account->recover(field_text(QStringLiteral("email")));
    });
    _divider();
    _button(QStringLiteral("VOLTAR"), false, [this] { _build(QStringLiteral("login")); });
}

void AccountUi::_build_new_password()
{
    _field(QStringLiteral("password"), QStringLiteral("lock"), true,
           QStringLiteral("Nova senha (mín. 8 caracteres)"));
    _field(QStringLiteral("password_confirm"), QStringLiteral("lock"), true,
           QStringLiteral("Confirmar nova senha"));
    _button(QStringLiteral("SALVAR NOVA SENHA"), true, [this] { _save_password(); });
    _divider();
    _button(QStringLiteral("FECHAR"), false, [this] { close(); });
}

void AccountUi::_build_set_password()
{
    if (_account && _account->provider() != QLatin1String("email"))
        _text(QStringLiteral("Crie uma senha para entrar também com e-mail e senha. O login com "
                             "Google continua funcionando na mesma conta."),
              24);
    _text(_account ? _account->email() : QString(), 22, EMAIL_MUTED);
    _field(QStringLiteral("password"), QStringLiteral("lock"), true,
           QStringLiteral("Nova senha (mín. 8 caracteres)"));
    Field* confirm = _field(QStringLiteral("password_confirm"), QStringLiteral("lock"), true,
                            QStringLiteral("Confirmar nova senha"));
    connect(confirm->line, &QLineEdit::returnPressed, this, [this] { _save_password(); });
    _button(QStringLiteral("SALVAR SENHA"), true, [this] { _save_password(); });
    _divider();
    _button(QStringLiteral("VOLTAR"), false, [this] { _build(QStringLiteral("account")); });
}

void AccountUi::_build_nickname()
{
    _text(QStringLiteral("É assim que os adversários verão você. Seu e-mail nunca é mostrado."), 24);
    Field* name = _field(QStringLiteral("nickname"), QStringLiteral("person_add"), false,
                         nickname_placeholder());
    const auto create = [this] {
        if (!_terms_ok() || !_account) return;
        _account->create_profile(field_text(QStringLiteral("nickname")));
    };
    connect(name->line, &QLineEdit::returnPressed, this, create);
    _terms_box();
    _button(QStringLiteral("CONFIRMAR NOME"), true, create);
    _link(QStringLiteral("Ler os Termos e a Privacidade"), [this] {
        if (open_legal) open_legal(QStringLiteral("termos"));
    });
    _divider();
    _link(QStringLiteral("Sair da conta"), [this] {
        if (_account) _account->sign_out();
    });
}

void AccountUi::_build_account()
{
    _text(QStringLiteral("Jogador: ") + (_account ? _account->nickname() : QString()), 28);
    _text(_account ? _account->email() : QString(), 22, EMAIL_MUTED);
    if (_account && !_account->persistent_backend())
        _text(QStringLiteral("Servidor em modo de teste: progresso Ranked NÃO é permanente."), 22,
              ERROR_COLOUR);
    _button(QStringLiteral("VOLTAR"), true, [this] { close(); });
    const bool email_account = _account && _account->provider() == QLatin1String("email");
    _button(email_account ? QStringLiteral("ALTERAR SENHA") : QStringLiteral("DEFINIR SENHA"), false,
            [this] { _build(QStringLiteral("set_password")); });
    _button(QStringLiteral("SAIR DA CONTA"), false, [this] {
        if (_account) _account->sign_out();
    });
    _link(QStringLiteral("Termos, privacidade e excluir conta"), [this] {
        if (open_legal) open_legal(QStringLiteral("termos"));
    });
}

void AccountUi::_build_inapp()
{
    const QString app = _inapp_app.isEmpty() ? QStringLiteral("este app") : _inapp_app;
    _text(QStringLiteral("O %1 não deixa entrar com Google aqui dentro. Abra o VELDOR no navegador "
                         "do celular e entre com Google por lá — leva 5 segundos.")
              .arg(app),
          25);
    const auto open_browser = [this] {
        if (_account) _account->open_external_browser();
    };
    if (_inapp_os == QLatin1String("ios")) {
        _button(QStringLiteral("ABRIR NO SAFARI"), true, open_browser)->side = 340;
        _text(QStringLiteral("Se não abrir: toque em ⋯ (no canto de cima) e escolha "
                             "\"Abrir no navegador externo\"."),
              22, INFO_COLOUR);
    } else {
        _button(_inapp_os == QLatin1String("android") ? QStringLiteral("ABRIR NO CHROME")
                                                      : QStringLiteral("ABRIR NO NAVEGADOR"),
                true, open_browser)
            ->side = 340;
        _text(QStringLiteral("Se não abrir: toque em ⋮ (no canto de cima) e escolha \"Abrir no "
                             "Chrome\" ou \"Abrir no navegador\"."),
              22, INFO_COLOUR);
    }
    _button(QStringLiteral("COPIAR LINK DO JOGO"), false, [this] {
        if (_account) _account->copy_game_link();
    });
    _button(QStringLiteral("CRIAR CONTA COM E-MAIL"), false,
            [this] { _build(QStringLiteral("signup")); });
    _divider();
    _link(QStringLiteral("Já tenho conta: entrar"), [this] { _build(QStringLiteral("login")); });
    _link(QStringLiteral("Tentar Google aqui mesmo"), [this] {
        if (_account) _account->sign_in_google(_account->google_then(), true);
    });
    _link(QStringLiteral("Jogar como convidado"), [this] { close(); });
}

void AccountUi::_build_waiting()
{
    _text(QStringLiteral("Conectando sua conta ao servidor VELDOR…"), 25);
    _divider();
    _link(QStringLiteral("Jogar como convidado"), [this] { close(); });
}

void AccountUi::_build_unavailable()
{
    _text(QStringLiteral("As contas VELDOR ainda não foram ativadas nesta versão. Você pode jogar "
                         "Local, Bot e Online Casual como convidado."),
          25);
    _button(QStringLiteral("JOGAR COMO CONVIDADO"), true, [this] { close(); });
}

// --- stack items ---

TextLine* AccountUi::_text(const QString& text, double size, const QColor& colour)
{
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
    if (text.contains(QLatin1String("GOOGLE"))) b->icon_kind = QStringLiteral("google");
    connect(b, &QPushButton::clicked, this, std::move(action));
    _add(b, primary ? QSizeF(738, 150) : QSizeF(738, 104));
    return b;
}

SkinLink* AccountUi::_link(const QString& text, std::function<void()> action)
{
    auto* l = new SkinLink(text, _panel);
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
    t->setChecked(_account && _account->terms_accepted());
    connect(t, &QAbstractButton::toggled, this, [this](bool on) {
        if (_account) _account->set_terms_accepted(on);
    });
    _terms = t;
    _add(t, t->ref_size());
}

void AccountUi::_add(QWidget* widget, QSizeF size, bool link)
{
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

void AccountUi::tick(double delta)
{
    if (!is_open()) return;
    for (const Item& item : _items)
        if (auto* b = qobject_cast<SkinButton*>(item.widget.data())) b->tick(delta);
    for (auto it = _placed.begin(); it != _placed.end(); ++it)
        if (auto* b = qobject_cast<SkinButton*>(it.key())) b->tick(delta);
    if (_terms) _terms->tick(delta);
    if (_fit_in > 0 && --_fit_in == 0) {
        _fit_in = -1;
        if (_fit_serial == _page_serial) _fit();
    }
    layout_now();
}

double AccountUi::_stack_height(double gap) const
{
    double h = 0;
    for (int i = 0; i < _items.size(); ++i) {
        if (i > 0) h += (_items[i].link && _items[i - 1].link) ? 0.0 : gap;
        h += _items[i].size.height();
    }
    return h;
}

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
    _status_ref.moveTop(top + (h + 12.0) * _stack_f);
    layout_now();
}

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

void AccountUi::layout_now()
{
    if (!_veil || !parentWidget()) return;
    const QRectF visible(QPointF(0, 0), QSizeF(ui_kit::MobileLayout::layout_size(window())));
    const QRectF full = rect().isEmpty() ? visible : QRectF(rect());
    const QRectF area = phone() && _context.layout ? _context.layout->safe_rect(full, window()) : full;
    _veil->setGeometry(full.toAlignedRect());
    _scroll->setGeometry(area.toAlignedRect());

    const double body = LoginLayout::BODY_WIDTH;
    const QSizeF canvas = LoginLayout::CANVAS;
    double k = std::min((area.height() - 8.0) / canvas.height(), (area.width() - 8.0) / body);
    const double minimum = phone() ? MIN_SCALE_PHONE : MIN_SCALE;
    if (k < minimum) k = std::min(minimum, (area.width() - 8.0) / body);
    k = std::max(k, 0.05);
    _k = k;

    const QSizeF panel = canvas * k;
    const double x = (area.width() - panel.width()) / 2.0;
    const double y = panel.height() <= area.height() ? (area.height() - panel.height()) / 2.0 : 0.0;
    _content->resize(int(std::ceil(area.width())),
                     int(std::ceil(std::max(area.height(), panel.height()))));
    // The panel is as wide as the canvas; on narrow screens its outer ornaments stick out and
    // are cut off by the scroll area.
    _panel->setGeometry(QRectF(x, y, panel.width(), panel.height()).toAlignedRect());
    _art_view->setGeometry(QRect(QPoint(0, 0), _panel->size()));

    // Edges are rounded one by one, so neighbours meet and sizes keep the scale.
    const auto map = [k](const QRectF& r) {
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
        _apply_scale(item.widget, k * _stack_f);
    }
    _status->setGeometry(map(QRectF(_status_ref.left(), _status_ref.top(), _status_ref.width(),
                                    std::max(_status_ref.height(),
                                             _status->ref_height(_status_ref.width())))));
    _status->set_ref_scale(k * (_content_page ? _stack_f : 1.0));
    _status->raise();
}

}  // namespace account
