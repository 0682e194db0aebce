/*
 * Pins down the account rules as plain functions from input to result, with no service, socket or
 * clock involved. Passwords and authentication errors run as tables whose rows become separately
 * named tests; the other rules are checked inline. Many inputs sit right at a limit or match two
 * rules at once, so that both the boundary and the order of the checks are fixed. The expected
 * texts are compared in full, so rewording a message means changing it here too.
 */
#include "account/account_rules.h"

#include <gtest/gtest.h>

#include <QJsonObject>

namespace account {
namespace {

TEST(AccountRules, EmailNeedsOneAtAndADottedHost)
{
    // Blanks around the address are tolerated, while the one inside "a na" below is refused.
    EXPECT_TRUE(AccountRules::valid_email(QStringLiteral("  ana@veldor.com.br ")));
    EXPECT_FALSE(AccountRules::valid_email(QStringLiteral("ana@veldor")));
    EXPECT_FALSE(AccountRules::valid_email(QStringLiteral("a na@veldor.com")));
    EXPECT_FALSE(AccountRules::valid_email(QStringLiteral("ana@@veldor.com")));
    EXPECT_FALSE(AccountRules::valid_email(QString()));
}

// `name` becomes the suffix of the test's name, so it must be unique in the table and free of
// blanks and punctuation. An empty `error` means the password is accepted.
struct PasswordCase {
    const char* name;
    QString password;
    QString confirmation;
    QString error;
};

class PasswordRule : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(PasswordRule, FirstFailingRuleWins)
{
    const PasswordCase& c = GetParam();
    EXPECT_EQ(AccountRules::password_error(c.password, c.confirmation), c.error);
}

// "Empty" is also shorter than 8 characters but expects the prompt to type a password, which fixes
// the order of those two checks. "Seven" and "Eight" sit on either side of the lower limit. The
// row of 74 bytes shows that the upper limit counts UTF-8 bytes. "NoConfirmation" passes a null
// string and expects success, so a null confirmation skips the comparison.
INSTANTIATE_TEST_SUITE_P(
    Table, PasswordRule,
    ::testing::Values(
        PasswordCase{"Empty", "", "", "Digite a nova senha."},
        PasswordCase{"Seven", "abcdefg", "abcdefg", "A senha precisa ter pelo menos 8 caracteres."},
        PasswordCase{"Eight", "abcdefgh", "abcdefgh", ""},
        // 37 "é" are 37 characters but 74 bytes.
        PasswordCase{"SeventyFourBytes", QString(37, QChar(0xE9)), QString(37, QChar(0xE9)),
                     "A senha pode ter no máximo 72 caracteres."},
        PasswordCase{"Mismatch", "abcdefgh", "abcdefgi", "As senhas não conferem."},
        PasswordCase{"NoConfirmation", "abcdefgh", QString(), ""}),
    [](const auto& info) { return std::string(info.param.name); });

// `status` is the HTTP status, with 0 for a request that got no HTTP answer, and `body` is the
// parsed JSON, empty when there was none.
struct ErrorCase {
    const char* name;
    int status;
    QJsonObject body;
    QString text;
};

class AuthErrorText : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(AuthErrorText, MapsTheAnswer)
{
    const ErrorCase& c = GetParam();
    EXPECT_EQ(AccountRules::auth_error_text(c.status, c.body), c.text);
}

// The rows place the error under six different keys: error_code, msg, code, error,
// error_description and message, so the lookup has to read them all. Status 422 alone decides
// nothing, since three rows share it and expect different texts. An empty body with 401 falls back
// to the status, and an unknown error shows its number in the general text.
INSTANTIATE_TEST_SUITE_P(
    Table, AuthErrorText,
    ::testing::Values(
        ErrorCase{"Transport", 0, {}, "Sem conexão com o serviço de contas. Tente novamente."},
        ErrorCase{"Credentials",
                  400,
                  {{"error_code", "invalid_credentials"}},
                  "E-mail ou senha incorretos."},
        ErrorCase{"NotConfirmedInMessage",
                  400,
                  {{"msg", "Email not confirmed"}},
                  "Confirme seu e-mail antes de entrar (veja sua caixa de entrada)."},
        // The row comes before the status row.
        ErrorCase{"ExistsBeats401",
                  401,
                  {{"code", "user_already_exists"}},
                  "Já existe uma conta com este e-mail. Use ENTRAR."},
        ErrorCase{"Weak",
                  422,
                  {{"error", "weak_password"}},
                  "Senha fraca: use pelo menos 8 caracteres, com letras e números."},
        ErrorCase{"Same",
                  422,
                  {{"error_description", "must be different from the old one"}},
                  "A nova senha precisa ser diferente da atual."},
        ErrorCase{"Status401", 401, {}, "Sessão expirada. Entre na conta de novo."},
        ErrorCase{"RateLimit",
                  429,
                  {{"message", "Rate limit exceeded"}},
                  "Muitas tentativas. Aguarde um pouco e tente de novo."},
        ErrorCase{"Validation",
                  422,
                  {{"error_code", "validation_failed"}},
                  "Verifique o e-mail digitado."},
        ErrorCase{"Unmatched500",
                  500,
                  {{"msg", "boom"}},
                  "Não foi possível concluir (500). Tente novamente."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AccountRules, ShortErrorCodeIsSanitisedAndCarriesTheStatus)
{
    // The blank and the "!" each become "_", and the status follows after a blank. With no code in
    // the body, as in the next check, the status stands alone without that blank.
    EXPECT_EQ(AccountRules::error_code(400, {{"error_code", "bad code!"}}), "bad_code_ http_400");
    EXPECT_EQ(AccountRules::error_code(500, {}), "http_500");
    // The cut to 40 applies to the code alone; with the 9 characters of " http_400" the result has
    // 49.
    EXPECT_EQ(AccountRules::error_code(400, {{"code", QString(50, 'a')}}),
              QString(40, 'a') + " http_400");
}

TEST(AccountRules, NicknameCleaningAndRule)
{
    // The zero-width space vanishes without leaving a blank, so the name keeps its three letters.
    // The next check does the same for a direction override and a variation selector, and trims
    // the ends.
    EXPECT_EQ(AccountRules::clean_nickname(QStringLiteral("Ana\u200B")), "Ana");
    EXPECT_EQ(AccountRules::clean_nickname(QStringLiteral(" \u202EBob\uFE0F ")), "Bob");
    EXPECT_EQ(AccountRules::nickname_error(""), "Digite um nome.");
    // Two characters are one short of the range and the 21 below are one too many. An empty name
    // gets its own message instead of this one.
    EXPECT_EQ(AccountRules::nickname_error("jo"), "O nome precisa ter entre 3 e 20 caracteres.");
    EXPECT_EQ(AccountRules::nickname_error(QString(21, 'a')),
              "O nome precisa ter entre 3 e 20 caracteres.");
    // Four characters pass the length check, so it is the "ã" that is refused.
    EXPECT_EQ(AccountRules::nickname_error(QStringLiteral("João")),
              "Use apenas letras, números e _ (sem espaços nem acentos).");
    EXPECT_EQ(AccountRules::nickname_error("Ana Bia"),
              "Use apenas letras, números e _ (sem espaços nem acentos).");
    // A private-use character stays in the name, and the rule then refuses it.
    EXPECT_FALSE(
        AccountRules::nickname_error(AccountRules::clean_nickname(QStringLiteral("Ana\uE000")))
            .isEmpty());
    EXPECT_EQ(AccountRules::nickname_error("Rei_do_Xeque_2"), "");
}

TEST(AccountRules, StatusCleaningBlanksInvisiblesAndCollapsesBlanks)
{
    // Unlike in a nickname, the zero-width space turns into a blank here and keeps the two words
    // apart. The run of two blanks and a tab then shrinks to one blank, and the ends are trimmed.
    EXPECT_EQ(AccountRules::clean_status(QStringLiteral("  oi\u200Bvc  \tlá  ")), "oi vc lá");
    // U+034F stays in a status line.
    EXPECT_EQ(AccountRules::clean_status(QStringLiteral("a\u034Fb")), QStringLiteral("a\u034Fb"));
    // 45 characters with four doubled blanks collapse to 41.
    const QString w(9, 'x');
    // Four groups of 9 + 2 and a final "y" make 45; with single blanks they make 4 × 10 + 1 = 41.
    const QString doubled = w + "  " + w + "  " + w + "  " + w + "  " + "y";
    ASSERT_EQ(doubled.size(), 45);
    EXPECT_EQ(AccountRules::clean_status(doubled).size(), 41);
}

TEST(AccountRules, RefreshIsDueTwoMinutesBeforeExpiry)
{
    // An expiry of 0 means that none is known and is never due, although 0 lies before the current
    // time of 1000.
    EXPECT_FALSE(AccountRules::session_refresh_due(1000, 0));
    // 121 seconds left is still too early, while exactly 120 is due, so the limit itself counts.
    EXPECT_FALSE(AccountRules::session_refresh_due(1000, 1121));
    EXPECT_TRUE(AccountRules::session_refresh_due(1000, 1120));
}

TEST(AccountRules, HttpBaseOfWebSocketAddresses)
{
    // The outer blanks and the path go, the port stays, and wss turns into https just as ws turns
    // into http below. An address that is not a WebSocket one gives an empty string, even if it is
    // already https.
    EXPECT_EQ(AccountRules::http_base(" wss://jogo.veldor.com:8443/ws/x "),
              "https://jogo.veldor.com:8443");
    EXPECT_EQ(AccountRules::http_base("ws://127.0.0.1:18080"), "http://127.0.0.1:18080");
    EXPECT_EQ(AccountRules::http_base("https://jogo.veldor.com"), "");
    EXPECT_EQ(AccountRules::http_base(""), "");
}

// The challenge is the SHA-256 hash of the verifier in unpadded base64url: 32 bytes give 43
// characters, with "-" where plain base64 has "+" and no "=" at the end.
TEST(AccountRules, PkceChallengeIsTheRfcExample)
{
    EXPECT_EQ(AccountRules::pkce_challenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(AccountRules, InAppBrowsersAndPhoneSystems)
{
    // This agent also carries FBAV, a mark of Facebook's own app, so the Instagram match has to
    // win over it.
    EXPECT_EQ(AccountRules::in_app_browser("Mozilla Instagram 300 FBAV/1"), "Instagram");
    EXPECT_EQ(AccountRules::in_app_browser("Mozilla FB_IAB"), "Facebook");
    EXPECT_EQ(AccountRules::in_app_browser("Barcelona 1.0"), "Threads");
    EXPECT_EQ(AccountRules::in_app_browser("musical_ly"), "TikTok");
    EXPECT_EQ(AccountRules::in_app_browser("Line/12"), "Line");
    EXPECT_EQ(AccountRules::in_app_browser("Mozilla Chrome"), "");
    // The text names both systems and expects "ios", so the iPhone check takes precedence over
    // Android.
    EXPECT_EQ(AccountRules::mobile_os("iPhone; CPU Android"), "ios");
    EXPECT_EQ(AccountRules::mobile_os("Linux; Android 14"), "android");
    EXPECT_EQ(AccountRules::mobile_os("Windows NT"), "");
}

}  // namespace
}  // namespace account
