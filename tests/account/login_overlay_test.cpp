/*
 * Checks how the login overlay reacts to account state, service signals, clicks, Escape and window
 * size, with a fake account in place of a live one. Three tables run as parameterised tests: the
 * page chosen for a state, the reaction to a change, and the panel's scale for a window. The
 * single tests cover messages, the terms gate, guest play, links and the fitting of tall pages.
 * Each case builds its own LoginRig, opens a page or raises a signal, and reads the result at
 * once. Frames are stepped only where the result depends on the clock or on layout.
 */
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

#include "account/login_layout.h"
#include "login_fixture.h"
#include "ui_kit/esc_stack.h"

using account::AccountUi;
using account::LoginLayout;
using account::testing::LoginRig;

namespace {

// --- the natural page for every session, profile and link state ---

struct NaturalRow {
    const char* name;
    bool configured;
    bool signed_in;
    bool server_ready;
    bool needs_nickname;
    bool profile;
    // Also decides the art check: full art is expected for "login" and for no other page.
    const char* page;
};

class NaturalPageTest : public ::testing::TestWithParam<NaturalRow> {};

TEST_P(NaturalPageTest, OpenShowsTheNaturalPage)
{
    const NaturalRow& row = GetParam();
    LoginRig rig;
    rig.account.is_configured = row.configured;
    rig.account.set_state(row.signed_in, row.server_ready, row.needs_nickname, row.profile);
    // With no page named, open() picks one from the account state, so the state has to be set
    // first.
    rig.ui->open();
    EXPECT_EQ(rig.ui->page(), QString::fromLatin1(row.page));
    EXPECT_TRUE(rig.ui->is_open());
    EXPECT_EQ(rig.ui->art_is_full(), QLatin1String(row.page) == QLatin1String("login"));
}

// The rows fix the order in which the state is judged: configured, signed in, server ready, then
// name needed. NotConfiguredSignedIn has a complete profile and still gets "unavailable".
// SignedOutStaleLink has a ready server but no session, so it gets "login". WaitingNeedsName lacks
// a name, yet waits, because the server is not ready. Only NeedsName, with the server ready,
// reaches "nickname".
INSTANTIATE_TEST_SUITE_P(
    States, NaturalPageTest,
    ::testing::Values(
        NaturalRow{"NotConfigured", false, false, false, false, false, "unavailable"},
        NaturalRow{"NotConfiguredSignedIn", false, true, true, false, true, "unavailable"},
        NaturalRow{"SignedOut", true, false, false, false, false, "login"},
        NaturalRow{"SignedOutStaleLink", true, false, true, false, false, "login"},
        NaturalRow{"Waiting", true, true, false, false, false, "waiting"},
        NaturalRow{"WaitingNeedsName", true, true, false, true, false, "waiting"},
        NaturalRow{"NeedsName", true, true, true, true, false, "nickname"},
        NaturalRow{"ReadyWithoutProfile", true, true, true, false, false, "account"},
        NaturalRow{"Profile", true, true, true, false, true, "account"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- account changes while the overlay is open ---

struct ChangeRow {
    const char* name;
    const char* page;
    // Passed to open() as its third argument. It decides whether a finished profile ends in
    // ready_for_ranked or in closed.
    bool for_ranked;
    // The state the change brings: signed in, server ready, needs a name, profile.
    bool signed_in, ready, needs_name, profile;
    const char* page_after;  // "" when the overlay ends up hidden
    // Emissions counted after the page was opened. A hand-over to ranked expects 0 here and 1 in
    // the next field, so the two ways of leaving are never both signalled.
    int closed;
    int ready_for_ranked;
};

class ChangeTest : public ::testing::TestWithParam<ChangeRow> {};

TEST_P(ChangeTest, FollowsTheService)
{
    const ChangeRow& row = GetParam();
    LoginRig rig;
    rig.ui->open(QString::fromLatin1(row.page), {}, row.for_ranked);
    // The spies are made after open(), so whatever opening the page emits is not counted, only
    // what the two announcements cause.
    QSignalSpy closed(rig.ui, &AccountUi::closed);
    QSignalSpy ranked(rig.ui, &AccountUi::ready_for_ranked);
    rig.account.set_state(row.signed_in, row.ready, row.needs_name, row.profile);
    rig.account.announce();
    rig.account.announce();  // a second change must not hand over twice
    const QString after = QString::fromLatin1(row.page_after);
    EXPECT_EQ(rig.ui->is_open(), !after.isEmpty());
    if (!after.isEmpty()) {
        EXPECT_EQ(rig.ui->page(), after);
    }
    EXPECT_EQ(closed.count(), row.closed);
    EXPECT_EQ(ranked.count(), row.ready_for_ranked);
}

// A complete profile hands over when the overlay was opened for ranked, even from "account".
// Otherwise it closes the login, signup, nickname and waiting pages but leaves "account" open. A
// sign-in without a ready server moves login and signup to "waiting", and a sign-out leads back to
// "login". The rows ending in Stays hold pages that no account change may take from the player,
// such as a half-typed new password. Taking SignInWaits through: the state becomes signed in but
// not ready, announce() runs twice, the page is "waiting", and both signal counts stay 0.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeTest,
    ::testing::Values(
        ChangeRow{"RankedHandOver", "login", true, true, true, false, true, "", 0, 1},
        ChangeRow{"RankedHandOverFromAccount", "account", true, true, true, false, true, "", 0, 1},
        ChangeRow{"ProfileClosesLogin", "login", false, true, true, false, true, "", 1, 0},
        ChangeRow{"ProfileClosesSignup", "signup", false, true, true, false, true, "", 1, 0},
        ChangeRow{"ProfileClosesNickname", "nickname", false, true, true, false, true, "", 1, 0},
        ChangeRow{"ProfileClosesWaiting", "waiting", false, true, true, false, true, "", 1, 0},
        ChangeRow{"ProfileKeepsAccount", "account", false, true, true, false, true, "account", 0, 0},
        ChangeRow{"SignInWaits", "login", false, true, false, false, false, "waiting", 0, 0},
        ChangeRow{"SignupWaits", "signup", false, true, false, false, false, "waiting", 0, 0},
        ChangeRow{"WaitingAsksName", "waiting", false, true, true, true, false, "nickname", 0, 0},
        ChangeRow{"SignOutFromAccount", "account", false, false, false, false, false, "login", 0, 0},
        ChangeRow{"SignOutFromNickname", "nickname", false, false, false, false, false, "login", 0, 0},
        ChangeRow{"RecoverStays", "recover", false, true, false, false, false, "recover", 0, 0},
        ChangeRow{"NewPasswordStays", "new_password", false, false, false, false, false,
                  "new_password", 0, 0},
        ChangeRow{"SetPasswordStays", "set_password", false, false, false, false, false,
                  "set_password", 0, 0},
        ChangeRow{"InappStays", "inapp", false, true, false, false, false, "inapp", 0, 0},
        ChangeRow{"UnavailableStays", "unavailable", false, true, false, false, false,
                  "unavailable", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoginOverlay, ChangesWhileClosedDoNothing)
{
    LoginRig rig;
    QSignalSpy ranked(rig.ui, &AccountUi::ready_for_ranked);
    // This state would close or hand over an open login page, so the zero count shows that a
    // closed overlay ignores it.
    rig.account.set_state(true, true, false, true);
    rig.account.announce();
    EXPECT_FALSE(rig.ui->is_open());
    EXPECT_EQ(ranked.count(), 0);
}

// --- status line: notices, information message, terms ---

TEST(LoginOverlay, NoticesShowInTheStatusLineWhileOpen)
{
    LoginRig rig;
    // Sent before the overlay is opened, so it must be dropped and not kept for the first page
    // shown.
    rig.account.say(QStringLiteral("antes"), false);
    rig.ui->open(QStringLiteral("login"));
    EXPECT_EQ(rig.status(), QString());
    rig.account.say(QStringLiteral("E-mail ou senha incorretos."), true);
    EXPECT_EQ(rig.status(), QStringLiteral("E-mail ou senha incorretos."));
    EXPECT_EQ(rig.ui->status_line()->colour, AccountUi::ERROR_COLOUR);
    rig.account.say(QStringLiteral("Senha salva."), false);
    EXPECT_EQ(rig.ui->status_line()->colour, AccountUi::OK_COLOUR);
    // A page change empties it; a notice while hidden is dropped.
    ASSERT_TRUE(rig.press(QStringLiteral("Criar conta")));
    EXPECT_EQ(rig.ui->page(), QStringLiteral("signup"));
    EXPECT_EQ(rig.status(), QString());
    rig.ui->close();
    rig.account.say(QStringLiteral("tarde"), true);
    rig.ui->open(QStringLiteral("login"));
    EXPECT_EQ(rig.status(), QString());
}

TEST(LoginOverlay, OutsideTextStaysPlain)
{
    LoginRig rig;
    rig.ui->open(QStringLiteral("login"));
    // The comparison below shows that the tags are kept as typed, and the format check that they
    // are not read as markup. The loop then asks the same of every text line, hidden ones
    // included.
    rig.account.say(QStringLiteral("<b>Login não concluído: <a href='x'>aqui</a></b>"), true);
    EXPECT_EQ(rig.ui->status_line()->textFormat(), Qt::PlainText);
    EXPECT_EQ(rig.status(), QStringLiteral("<b>Login não concluído: <a href='x'>aqui</a></b>"));
    for (auto* line : rig.ui->findChildren<account::TextLine*>())
        EXPECT_EQ(line->textFormat(), Qt::PlainText);
}

TEST(LoginOverlay, InformationMessageShowsOnOnePageOnly)
{
    LoginRig rig;
    const QString info = QStringLiteral("Crie uma conta ou entre para jogar partidas ranqueadas.");
    // The signed-out state leads the empty page name to "login", and the last argument marks the
    // visit as one that returns to ranked play.
    rig.ui->open({}, info, true);
    EXPECT_EQ(rig.ui->page(), QStringLiteral("login"));
    EXPECT_EQ(rig.status(), info);
    EXPECT_EQ(rig.ui->status_line()->colour, AccountUi::INFO_COLOUR);
    EXPECT_TRUE(rig.ui->return_to_ranked());
    ASSERT_TRUE(rig.press(QStringLiteral("Criar conta")));
    EXPECT_EQ(rig.status(), QString());
    // Hidden lines are searched as well, so the text must be gone from the overlay and not merely
    // out of sight.
    for (auto* line : rig.ui->findChildren<account::TextLine*>())
        EXPECT_NE(line->text(), info);
    // On content pages it is the first line of the stack; a new open replaces it and the flag.
    rig.ui->open(QStringLiteral("recover"), QStringLiteral("Entre para usar Amigos."));
    // The second open() leaves out the ranked argument, and its default has to clear the flag set
    // by the first.
    EXPECT_FALSE(rig.ui->return_to_ranked());
    bool found = false;
    for (auto* line : rig.ui->findChildren<account::TextLine*>())
        if (!line->isHidden() && line->text() == QStringLiteral("Entre para usar Amigos.")) found = true;
    EXPECT_TRUE(found);
    EXPECT_EQ(rig.ui->message(), QString());
}

TEST(LoginOverlay, TermsGateGuardsOnlyTheAccountCreation)
{
    LoginRig rig;
    const QString terms = AccountUi::TERMS_TEXT.toString();
    // Google on the login page needs no checkbox: the service answers (here with its refusal
    // outside the web and app builds).
    rig.ui->open(QStringLiteral("login"));
    ASSERT_TRUE(rig.press(QStringLiteral("CONTINUAR COM GOOGLE")));
    EXPECT_NE(rig.status(), terms);

    rig.ui->open(QStringLiteral("signup"));
    ASSERT_NE(rig.ui->terms_check(), nullptr);
    EXPECT_FALSE(rig.ui->terms_check()->isChecked());
    for (const char* caption : {"CONTINUAR COM GOOGLE", "CRIAR CONTA"}) {
        // Cleared on each round, so the second caption cannot pass on the message left by the
        // first.
        rig.ui->status_line()->clear();
        // The service would refuse this address with a message of its own, as the press after the
        // tick shows. Seeing the terms text instead proves that the gate comes before the service.
        rig.type(QStringLiteral("email"), QStringLiteral("nao-e-email"));
        ASSERT_TRUE(rig.press(QString::fromLatin1(caption))) << caption;
        EXPECT_EQ(rig.status(), terms) << caption;
        EXPECT_EQ(rig.ui->status_line()->colour, AccountUi::ERROR_COLOUR);
        EXPECT_TRUE(rig.ui->terms_check()->warning());
    }
    // Ticking ends the warning, writes the service's flag, and lets the service answer.
    rig.ui->terms_check()->click();
    EXPECT_TRUE(rig.account.terms_accepted());
    EXPECT_FALSE(rig.ui->terms_check()->warning());
    ASSERT_TRUE(rig.press(QStringLiteral("CRIAR CONTA")));
    EXPECT_EQ(rig.status(), QStringLiteral("Digite um e-mail válido."));

    // The nickname page: the button and Enter are gated; the box starts from the flag.
    rig.account.set_terms_accepted(false);
    rig.ui->open(QStringLiteral("nickname"));
    rig.type(QStringLiteral("nickname"), QStringLiteral("jo"));
    // Raises the line's Enter signal directly, so the check needs neither keyboard focus nor an
    // active window.
    emit rig.ui->field(QStringLiteral("nickname"))->line->returnPressed();
    EXPECT_EQ(rig.status(), terms);
    rig.account.set_terms_accepted(true);
    rig.ui->open(QStringLiteral("nickname"));
    EXPECT_TRUE(rig.ui->terms_check()->isChecked());
    // Two characters are below the minimum of three, so the length message can only come from the
    // service, once the gate has let the name through.
    rig.type(QStringLiteral("nickname"), QStringLiteral("jo"));
    ASSERT_TRUE(rig.press(QStringLiteral("CONFIRMAR NOME")));
    EXPECT_EQ(rig.status(), QStringLiteral("O nome precisa ter entre 3 e 20 caracteres."));
}

// Thirty frames are 0.5 s. A steady fall from 1.0 to 0.4 in that time is 1.2 a second, which
// reaches zero after about 0.83 s. Sixty frames, or 1 s, are therefore past the end, and the halo
// must stop at exactly 0 and not go below it.
TEST(LoginOverlay, TermsFlashFadesInAboutEightTenthsOfASecond)
{
    LoginRig rig;
    rig.ui->open(QStringLiteral("signup"));
    rig.press(QStringLiteral("CRIAR CONTA"));
    EXPECT_DOUBLE_EQ(rig.ui->terms_check()->halo(), 1.0);
    rig.frames(30);
    EXPECT_NEAR(rig.ui->terms_check()->halo(), 0.4, 0.02);
    rig.frames(30);
    EXPECT_DOUBLE_EQ(rig.ui->terms_check()->halo(), 0.0);
    EXPECT_TRUE(rig.ui->terms_check()->warning());  // the warning stays until ticked
}

TEST(LoginOverlay, RefusedPasswordSaveEmptiesBothFields)
{
    LoginRig rig;
    for (const char* page : {"new_password", "set_password"}) {
        rig.ui->open(QString::fromLatin1(page));
        rig.type(QStringLiteral("password"), QStringLiteral("segredo123"));
        // The two passwords differ, yet the message expected is the one about signing in: with no
        // session, that refusal wins. Both fields must be emptied all the same.
        rig.type(QStringLiteral("password_confirm"), QStringLiteral("outra12345"));
        ASSERT_TRUE(rig.press(QLatin1String(page) == QLatin1String("new_password")
                                  ? QStringLiteral("SALVAR NOVA SENHA")
                                  : QStringLiteral("SALVAR SENHA")));
        EXPECT_EQ(rig.ui->field_text(QStringLiteral("password")), QString()) << page;
        EXPECT_EQ(rig.ui->field_text(QStringLiteral("password_confirm")), QString()) << page;
        EXPECT_EQ(rig.status(), QStringLiteral("Entre na sua conta para definir uma senha.")) << page;
    }
}

// --- guest choices, links, Escape ---

TEST(LoginOverlay, OnlyTheLoginGuestChoiceStartsTheGuestLink)
{
    LoginRig rig;
    QStringList logins, pixels;
    rig.ui->tracker.login = [&](const QString& m, const QString& r, const QString&) {
        logins << m + "/" + r;
    };
    rig.ui->tracker.pixel = [&](const QString& e) { pixels << e; };
    rig.ui->open(QStringLiteral("login"));
    // Looked up by object name, which finds the button whatever its caption or style.
    auto* guest = rig.ui->findChild<QAbstractButton*>(QStringLiteral("GuestButton"));
    ASSERT_NE(guest, nullptr);
    EXPECT_EQ(guest->text(), QStringLiteral("Jogar como convidado"));
    guest->click();
    EXPECT_FALSE(rig.ui->is_open());
    // The fake only counts the call. The guest link must be asked for once, and quietly.
    EXPECT_EQ(rig.account.ensure_calls, 1);
    EXPECT_TRUE(rig.account.last_quiet);
    EXPECT_EQ(logins, QStringList{"guest/start"});
    EXPECT_EQ(pixels, QStringList{"EntrouConvidado"});

    const struct {
        const char* page;
        const char* caption;
    } others[] = {{"signup", "Jogar como convidado"},
                  {"inapp", "Jogar como convidado"},
                  {"waiting", "Jogar como convidado"},
                  {"unavailable", "JOGAR COMO CONVIDADO"}};
    for (const auto& other : others) {
        rig.ui->open(QString::fromLatin1(other.page));
        // Made anew for each page, after open(), so every count starts from zero.
        QSignalSpy closed(rig.ui, &AccountUi::closed);
        ASSERT_TRUE(rig.press(QString::fromLatin1(other.caption))) << other.page;
        EXPECT_FALSE(rig.ui->is_open()) << other.page;
        EXPECT_EQ(closed.count(), 1);
    }
    // Both totals run on from the login page's click, so staying at 1 means that none of the four
    // other pages started a guest link or reported a guest login.
    EXPECT_EQ(rig.account.ensure_calls, 1);
    EXPECT_EQ(logins.size(), 1);
}

TEST(LoginOverlay, TermsLinksUseTheHookWhenSet)
{
    LoginRig rig;
    rig.ui->open(QStringLiteral("signup"));
    // The press still returns true, because the link exists and can be clicked; without a hook the
    // click simply has no effect.
    EXPECT_TRUE(rig.press(QStringLiteral("Ler os Termos e a Privacidade")));  // no hook: nothing
    QStringList tabs;
    rig.ui->open_legal = [&](const QString& tab) { tabs << tab; };
    rig.press(QStringLiteral("Ler os Termos e a Privacidade"));
    rig.account.set_state(true, true, false, true);
    rig.ui->open(QStringLiteral("account"));
    rig.press(QStringLiteral("Termos, privacidade e excluir conta"));
    // Both links ask for the same tab, including the account page's link that also mentions
    // deleting the account.
    EXPECT_EQ(tabs, (QStringList{"termos", "termos"}));
    EXPECT_TRUE(rig.ui->is_open());
}

TEST(LoginOverlay, EscapeFollowsThePage)
{
    // The way back is fixed by the page and not by the account state. The rig is signed out, so
    // "login" would be the natural page, yet "set_password" still returns to "account".
    const struct {
        const char* page;
        const char* after;  // "" closes
    } rows[] = {{"signup", "login"},     {"recover", "login"},  {"set_password", "account"},
                {"nickname", "nickname"}, {"login", ""},        {"account", ""},
                {"waiting", ""},          {"new_password", ""}, {"unavailable", ""},
                {"inapp", ""}};
    LoginRig rig;
    for (const auto& row : rows) {
        rig.ui->open(QString::fromLatin1(row.page));
        ASSERT_EQ(ui_kit::EscStack::top(&rig.window), rig.ui) << row.page;
        // True is expected in every row, also for "nickname", where the page stays: the overlay
        // uses up the key and nothing beneath it sees it.
        EXPECT_TRUE(ui_kit::EscStack::handle(&rig.window));
        const QString after = QString::fromLatin1(row.after);
        EXPECT_EQ(rig.ui->is_open(), !after.isEmpty()) << row.page;
        if (!after.isEmpty()) {
            EXPECT_EQ(rig.ui->page(), after) << row.page;
        }
    }
    rig.ui->close();
    // A closed overlay must have left the stack, so there is nothing to take the key and the
    // result is false.
    EXPECT_FALSE(ui_kit::EscStack::handle(&rig.window));
}

TEST(LoginOverlay, InappPageFollowsThePhoneSystem)
{
    LoginRig rig;
    const struct {
        const char* app;
        const char* os;
        const char* button;
        const char* text_start;
    } rows[] = {{"Instagram", "ios", "ABRIR NO SAFARI", "O Instagram não deixa"},
                {"TikTok", "android", "ABRIR NO CHROME", "O TikTok não deixa"},
                {"", "", "ABRIR NO NAVEGADOR", "O este app não deixa"}};
    for (const auto& row : rows) {
        // The test never calls open(); the signal alone has to bring up the page and refill it for
        // each app and system. In the last row both strings are empty, which gives the general
        // browser caption and "este app" as the name.
        emit rig.account.google_blocked(QString::fromLatin1(row.app), QString::fromLatin1(row.os));
        EXPECT_EQ(rig.ui->page(), QStringLiteral("inapp"));
        EXPECT_NE(rig.button(QString::fromUtf8(row.button)), nullptr) << row.os;
        bool found = false;
        for (auto* line : rig.ui->findChildren<account::TextLine*>())
            if (!line->isHidden() && line->text().startsWith(QString::fromUtf8(row.text_start)))
                found = true;
        EXPECT_TRUE(found) << row.app;
    }
    emit rig.account.recovery_started();
    EXPECT_EQ(rig.ui->page(), QStringLiteral("new_password"));
}

TEST(LoginOverlay, AccountPageFollowsProviderAndBackend)
{
    LoginRig rig;
    rig.account.set_state(true, true, false, true);
    rig.ui->open();
    EXPECT_EQ(rig.ui->page(), QStringLiteral("account"));
    // A provider other than "email" (none is held here) offers a first password.
    EXPECT_NE(rig.button(QStringLiteral("DEFINIR SENHA")), nullptr);
    bool warned = false;
    for (auto* line : rig.ui->findChildren<account::TextLine*>())
        if (!line->isHidden() && line->text().startsWith(QStringLiteral("Servidor em modo de teste")))
            warned = true;
    EXPECT_TRUE(warned);
    ASSERT_TRUE(rig.press(QStringLiteral("DEFINIR SENHA")));
    EXPECT_EQ(rig.ui->page(), QStringLiteral("set_password"));
    ASSERT_TRUE(rig.press(QStringLiteral("VOLTAR")));
    EXPECT_EQ(rig.ui->page(), QStringLiteral("account"));
}

TEST(LoginOverlay, HidingDropsTheArtAndKeepsQuiet)
{
    LoginRig rig;
    rig.ui->open(QStringLiteral("login"));
    EXPECT_TRUE(rig.ui->art_loaded());
    QSignalSpy closed(rig.ui, &AccountUi::closed);
    // Unlike close(), this must not emit closed, so whoever listens for the player leaving is not
    // told. The art is released as well, and not kept while out of sight.
    rig.ui->hide_ui();
    EXPECT_FALSE(rig.ui->is_open());
    EXPECT_FALSE(rig.ui->art_loaded());
    EXPECT_EQ(closed.count(), 0);
}

// --- fit and scale ---

struct ScaleRow {
    const char* name;
    int w, h;
    bool phone;
    // Height sets the scale in the first rows: Laptop gives 712 / 1402, about 0.508. Small gives
    // 392 / 1402, about 0.280, just above the minimum of 0.27. Short would give 352 / 1402, about
    // 0.251, so the minimum applies; 1402 * 0.27 is about 379, more than the 360 there are, hence
    // the scrolling. Phone is limited by width: 358 / 1002, about 0.357.
    double k;
    bool scrolls;
};

class ScaleTest : public ::testing::TestWithParam<ScaleRow> {};

TEST_P(ScaleTest, PanelScalesAsAWhole)
{
    const ScaleRow& row = GetParam();
    LoginRig rig(QSize(row.w, row.h), row.phone);
    rig.ui->open(QStringLiteral("login"));
    rig.frames(3);
    EXPECT_NEAR(rig.ui->scale(), row.k, 1e-3) << row.name;
    const QRect panel = rig.ui->panel()->geometry();
    // Widget geometry is in whole pixels while the scaled size is not, so the comparisons allow
    // 1.5 pixels.
    EXPECT_NEAR(panel.width(), LoginLayout::CANVAS.width() * row.k, 1.5);
    const QRect area = rig.ui->scroll_area()->geometry();
    // Centred across; the body (1002 wide) always fits the area.
    EXPECT_NEAR(panel.center().x(), area.width() / 2.0, 1.5);
    // Only the body has to fit. The panel takes the canvas width and is not checked against the
    // area.
    EXPECT_LE(LoginLayout::BODY_WIDTH * row.k, area.width());
    // A scroll bar's maximum is above zero only when the content is taller than the view.
    const bool scrolls = rig.ui->scroll_area()->verticalScrollBar()->maximum() > 0;
    EXPECT_EQ(scrolls, row.scrolls) << row.name;
    // A panel that fits is centred in height too. One that scrolls must start at the top, or its
    // upper part could not be reached.
    if (!row.scrolls) EXPECT_NEAR(panel.center().y(), area.height() / 2.0, 1.5);
    else EXPECT_EQ(panel.top(), 0);
    // Controls sit where the art put their plates.
    const QRect entrar = rig.button(QStringLiteral("ENTRAR"))->geometry();
    // The plate's position is given in unscaled canvas units, so multiplying by the scale gives
    // the pixel place inside the panel.
    EXPECT_NEAR(entrar.x(), LoginLayout::ENTRAR.x() * row.k, 1.5);
    EXPECT_NEAR(entrar.width(), LoginLayout::ENTRAR.width() * row.k, 1.5);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScaleTest,
    ::testing::Values(
        ScaleRow{"FullHd", 1920, 1080, false, (1080 - 8) / 1402.0, false},
        ScaleRow{"Laptop", 1280, 720, false, (720 - 8) / 1402.0, false},
        ScaleRow{"Small", 640, 400, false, (400 - 8) / 1402.0, false},
        // Short and wide: the minimum scale holds and the panel scrolls.
        ScaleRow{"Short", 1280, 360, false, 0.27, true},
        // The phone: the safe area less its insets, limited by the body width.
        ScaleRow{"Phone", 390, 844, true, (390 - 24 - 8) / 1002.0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoginOverlay, PhoneLoginHasTheBigGuestButtonAndNoFocus)
{
    LoginRig rig(QSize(390, 844), true);
    rig.ui->open(QStringLiteral("login"));
    // The cast yields null for another kind of button, so the check below covers both a missing
    // button and a wrong type.
    auto* guest = qobject_cast<account::SkinButton*>(
        rig.ui->findChild<QAbstractButton*>(QStringLiteral("GuestButton")));
    ASSERT_NE(guest, nullptr);
    EXPECT_TRUE(guest->glow);
    EXPECT_TRUE(guest->entrar_style);
    EXPECT_FALSE(guest->baked);
    // Compares the class name at run time, so an ordinary skin button with the same caption would
    // not pass.
    EXPECT_EQ(rig.button(QStringLiteral("Esqueci minha senha"))->metaObject()->className(),
              QByteArray("account::SkinLink"));
    EXPECT_TRUE(rig.ui->field(QStringLiteral("email"))->big);
    EXPECT_FALSE(rig.ui->field(QStringLiteral("email"))->line->hasFocus());
    // Link groups on content pages share one size and use the wide rows.
    rig.ui->open(QStringLiteral("inapp"));
    QList<int> sizes;
    for (auto* link : rig.ui->findChildren<account::SkinLink*>())
        if (!link->isHidden()) {
            sizes << link->fixed_fs;
            // The row is 700 wide in reference units and shrinks with the stack, so the check
            // holds whether or not the page has been fitted.
            EXPECT_NEAR(rig.ui->ref_rect(link).width(), 700.0 * rig.ui->stack_scale(), 0.01);
        }
    // Stops the test on any other count, which also keeps the indexing below within the list.
    ASSERT_EQ(sizes.size(), 3);
    EXPECT_EQ(sizes[0], sizes[1]);
    EXPECT_EQ(sizes[1], sizes[2]);
    EXPECT_GE(sizes[0], 18);
}

TEST(LoginOverlay, TallContentPagesFitTwoFramesLater)
{
    LoginRig rig;
    rig.ui->open(QStringLiteral("inapp"), QStringLiteral("Uma linha de aviso."));
    // The page starts at the normal gap and full scale. The first frame must leave the scale
    // alone, and the second applies the fit: the tight gap first, then a scale below 1, because
    // the gap alone does not make this page fit.
    EXPECT_DOUBLE_EQ(rig.ui->stack_gap(), AccountUi::GAP);
    rig.frames(1);
    EXPECT_DOUBLE_EQ(rig.ui->stack_scale(), 1.0);
    rig.frames(1);
    EXPECT_DOUBLE_EQ(rig.ui->stack_gap(), AccountUi::GAP_TIGHT);
    EXPECT_LT(rig.ui->stack_scale(), 1.0);
    // Every item then stands inside the room, and the status line just under the content.
    double bottom = 0;
    for (QWidget* w : rig.ui->panel()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The status line and the title are not part of the stacked content. Counting the status
        // line would also spoil the later check, which measures its distance from the content.
        if (w->isHidden() || w == rig.ui->status_line() || w == rig.ui->title_line()) continue;
        const QRectF r = rig.ui->ref_rect(w);
        if (r.isNull()) continue;
        bottom = std::max(bottom, r.bottom());
    }
    // The limit is the top of the inner area, plus the stack's offset, plus the room for content,
    // with half a unit for rounding.
    EXPECT_LE(bottom, LoginLayout::INNER.top() + AccountUi::STACK_TOP + AccountUi::ROOM + 0.5);
    // The distance below the last item shrinks with the stack, so the whole sum of tight gap and
    // the two fixed spacings is multiplied by the scale.
    EXPECT_NEAR(rig.ui->ref_rect(rig.ui->status_line()).top(),
                bottom + (AccountUi::GAP_TIGHT + 8.0 + 12.0) * rig.ui->stack_scale(), 1.0);
    // A quick change of page never fits the wrong stack.
    rig.ui->open(QStringLiteral("inapp"));
    // One frame uses up half of the wait for the tall page. If the count ran on after the change,
    // the next frame would fit "waiting" too early, so each open() has to start it afresh, leaving
    // scale 1 and the normal gap.
    rig.frames(1);
    rig.ui->open(QStringLiteral("waiting"));
    rig.frames(1);
    EXPECT_DOUBLE_EQ(rig.ui->stack_scale(), 1.0);
    EXPECT_DOUBLE_EQ(rig.ui->stack_gap(), AccountUi::GAP);
}

}  // namespace
