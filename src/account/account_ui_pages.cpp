/*
 * Fills the overlay's panel for each page: creates the inputs, texts and buttons and ties them to
 * account service calls, to another page through _build(), or to close(). The login page puts its
 * controls at fixed LoginLayout rectangles with _place(), while the other pages go through the
 * stack helpers such as _field() and _button(). Handlers capture `this` and read the inputs by key
 * when they run, so the key given at creation must match the one passed to field_text(). The
 * service pointer may be null, so code here tests _account before using it.
 */
#include "account/account_ui.h"

#include <QLineEdit>

#include "account/account_rules.h"
#include "account/login_layout.h"
#include "account/login_skin.h"

// The pages of the login and account overlay, each built as a stack of items.
namespace account {

namespace {

// Used for the e-mail address on both the set-password and account pages, so that it looks the
// same on each.
const QColor EMAIL_MUTED{0xb8, 0xb1, 0x9c};

}  // namespace

// The upper half (two inputs, ENTRAR, Google) is shared. Below it, phone() chooses between three
// equal rows and one large guest button with two small links. Both variants offer the same three
// choices, so a change to one action has to be made in both.
void AccountUi::_build_login()
{
    // Does for the fixed rectangles what _field() does for the stacked pages. Inserting the widget
    // into _fields is what lets field_text() find it, and returning it lets the caller connect to
    // its line.
    const auto place_field = [this](const QString& key, const QString& kind, bool secret,
                                    const QString& placeholder, const QRectF& at) {
        auto* f = new Field(_panel);
        f->baked = true;
        f->big = phone();
        f->setup(kind, secret);
        f->line->setPlaceholderText(placeholder);
        // For a secret, the hints ask the on-screen keyboard not to predict or remember what is
        // typed. The other branch restricts input to e-mail characters, so it suits an address and
        // not, say, a player name.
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
    // Shared by the ENTRAR button and the Enter key. The texts are fetched at the moment of the
    // call, so what is sent is what the inputs hold then, not what they held when the page was
    // built.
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
        // The array lives only until the end of this block. That is enough, because connect()
        // stores its own copy of each std::function.
        const struct {
            const char* text;
            const char* icon;
            std::function<void()> action;
        } rows[] = {
            {"Criar conta", "person", [this] { _build(QStringLiteral("signup")); }},
            {"Esqueci minha senha", "key", [this] { _build(QStringLiteral("recover")); }},
            {"Jogar como convidado", "persons", [this] { play_as_guest(); }},
        };
        // Moves down one ROW_STEP after each row, so the third link stands at ROW_FIRST shifted by
        // two steps. A further row would need that much more free space in the art.
        QRectF at = LoginLayout::ROW_FIRST;
        for (const auto& row : rows) {
            auto* link = new SkinLink(QString::fromUtf8(row.text), _panel);
            link->baked = true;
            link->icon_kind = QString::fromLatin1(row.icon);
            // The row is recognised by its label. Rewording the text in the table without changing
            // it here as well would leave the link without its object name, which the phone
            // variant sets too.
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
    // This page fixes where the status line stands, as it does for its other controls.
    _status_ref = LoginLayout::LOGIN_STATUS;
    // A message that was already waiting when the page is built appears in the information colour.
    // With an empty message the status line is left untouched here.
    if (!_message.isEmpty()) {
        _status->setText(_message);
        _status->colour = INFO_COLOUR;
    }
}

namespace {

// Takes both limits from AccountRules, so the hint follows the rule when it changes. If they were
// 3 and 16, it would read "Nome de jogador (3 a 16)".
QString nickname_placeholder()
{
    return QStringLiteral("Nome de jogador (%1 a %2)")
        .arg(AccountRules::NICKNAME_MIN)
        .arg(AccountRules::NICKNAME_MAX);
}

}  // namespace

// Both ways of creating an account, by e-mail and by Google, first go through _terms_ok(). The
// link that opens the legal texts does not, since they have to be readable before the box is
// ticked.
void AccountUi::_build_signup()
{
    _field(QStringLiteral("nickname"), QStringLiteral("person_add"), false, nickname_placeholder());
    _field(QStringLiteral("email"), QStringLiteral("mail"), false, QStringLiteral("E-mail"));
    _field(QStringLiteral("password"), QStringLiteral("lock"), true,
           QStringLiteral("Senha (mín. 8 caracteres)"));
    _terms_box();
    _button(QStringLiteral("CRIAR CONTA"), true, [this] {
        // _terms_ok() stands first in the condition, so its check runs even when there is no
        // service. sign_up() is reached only when both tests pass.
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

// Sending the link does not change the page from here. The answer comes back later through the
// service's signals.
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

// _save_password() takes no arguments and serves this page and the set-password page alike, so
// both must register their inputs under the same two keys, "password" and "password_confirm".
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

// Reached from the account page and returns there with VOLTAR, unlike the new-password page, which
// closes the overlay.
void AccountUi::_build_set_password()
{
    // The explanation is for players whose provider is not "email", who are adding a second way
    // in. An e-mail account, or a missing service, skips it.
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

// Creates the profile of someone already signed in, which is why the way out offered here is
// signing out and not a return to the login page.
void AccountUi::_build_nickname()
{
    _text(QStringLiteral("É assim que os adversários verão você. Seu e-mail nunca é mostrado."), 24);
    Field* name = _field(QStringLiteral("nickname"), QStringLiteral("person_add"), false,
                         nickname_placeholder());
    // Used by the Enter key and by the button, so neither route can get past the terms check.
    const auto create = [this] {
        if (!_terms_ok() || !_account) return;
        _account->create_profile(field_text(QStringLiteral("nickname")));
    };
    // Connected before _terms_box() has run, which does no harm: the handler runs only on a key
    // press, after the whole page has been built.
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

// Without a service the name and address are empty strings and the password button reads DEFINIR
// SENHA. The page still builds, and its sign-out button then does nothing.
void AccountUi::_build_account()
{
    _text(QStringLiteral("Jogador: ") + (_account ? _account->nickname() : QString()), 28);
    _text(_account ? _account->email() : QString(), 22, EMAIL_MUTED);
    if (_account && !_account->persistent_backend())
        _text(QStringLiteral("Servidor em modo de teste: progresso Ranked NÃO é permanente."), 22,
              ERROR_COLOUR);
    _button(QStringLiteral("VOLTAR"), true, [this] { close(); });
    // Only the label depends on the provider: "email" gives ALTERAR SENHA, anything else DEFINIR
    // SENHA. Both open the same set_password page, which tests the provider again for its own
    // text.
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

// Shown where Google sign-in is not possible inside another app's built-in browser. It offers the
// system browser first, then copying the link, an e-mail account, and Google in place as a last
// try.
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
    // The system name changes the wording, not the action: "ios" names Safari, "android" names
    // Chrome, and any other value, including an empty one, gets the general browser label. All
    // three buttons run open_browser, and the text below each tells how to do it by hand.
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
        // Calls the service directly, where the login and signup pages go through
        // _sign_in_google(). The second argument, true, is passed only here.
        if (_account) _account->sign_in_google(_account->google_then(), true);
    });
    _link(QStringLiteral("Jogar como convidado"), [this] { close(); });
}

// Has no control that acts on the service. The player can only leave as a guest; otherwise the
// page stays until something else replaces it.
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

}  // namespace account
