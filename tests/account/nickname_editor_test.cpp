/*
 * Drives the nickname editor through a fake account that records what would go to the server and
 * emits the server's answers on demand. A typed name passes a local length check, waits out a
 * pause, is asked about once, and can be saved only after an answer says it is free. Saving goes
 * through a confirmation callback, and the lock date in the profile then decides whether the name
 * can be edited. The tests read the status line right after each step; only the pause needs the
 * event loop.
 */
#include "zone_guard.h"
#include "account/nickname_editor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "account/account_service.h"

namespace account {
namespace {

// The account as the editor sees it: a profile with a name and a lock time, and the names it
// was asked to check or take.
class FakeAccount : public AccountService {
public:
    bool signed_in() const override { return true; }
    bool has_profile() const override { return with_profile; }
    // The profile is replaced whole, so leaving out next_change also removes an earlier lock. The
    // editor follows through changed(), and no refresh() call is needed after this.
    void set_profile(const QString& name, const QString& next_change = QString())
    {
        _profile = QJsonObject{{"nickname", name}};
        if (!next_change.isEmpty()) _profile.insert("nickname_next_change_at", next_change);
        emit changed();
    }
    // Returning true tells the editor the message went out. No answer follows by itself, so the
    // editor keeps waiting until a test emits one.
    bool send_server(const QJsonObject& msg) override
    {
        sent.append(msg);
        return true;
    }
    QStringList sent_of(const QString& type) const
    {
        QStringList out;
        for (const QJsonObject& m : sent)
            if (m.value("type") == type) out.append(m.value("nickname").toString());
        return out;
    }
    void answer_check(const QString& name, bool available, const QString& error = QString())
    {
        emit nickname_checked(name, available, error);
    }
    bool with_profile = true;
    QList<QJsonObject> sent;
};

// The text is in UTC and ends in Z. Negative days give a date already past, which must not lock
// the name.
QString iso_in_days(int days)
{
    return QDateTime::currentDateTimeUtc().addDays(days).toString(Qt::ISODate);
}

class NicknameEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        account.set_profile("Ana");
        editor.setup(&account);
    }
    // setText() emits textChanged but not textEdited, which Qt keeps for the user's own typing, so
    // the signal is emitted by hand to make the editor react.
    void type(const QString& text)
    {
        editor.input()->setText(text);
        emit editor.input()->textEdited(text);
    }
    QString status() const { return editor.status_label()->text(); }
    QString status_color() const { return editor.status_label()->styleSheet(); }

    // Members are destroyed in reverse order, so the editor goes before the account it was set up
    // with.
    FakeAccount account;
    NicknameEditor editor;
};

TEST_F(NicknameEditorTest, NamesItsPartsAndStartsOnTheCurrentName)
{
    EXPECT_EQ(editor.objectName(), "NicknameEditor");
    EXPECT_EQ(editor.input()->objectName(), "NicknameInput");
    EXPECT_EQ(editor.input()->maxLength(), 20);
    EXPECT_EQ(editor.input()->placeholderText(), "Seu nome");
    EXPECT_EQ(editor.save_button()->objectName(), "NicknameSave");
    EXPECT_EQ(editor.save_button()->text(), "TROCAR NOME");
    EXPECT_FALSE(editor.save_button()->isEnabled());
    EXPECT_EQ(editor.input()->text(), "Ana");
    EXPECT_EQ(status(), "Este é o seu nome atual.");
    EXPECT_TRUE(editor.guest_label()->isHidden());
}

TEST_F(NicknameEditorTest, AGuestSeesOnlyTheTitleAndTheNote)
{
    account.with_profile = false;
    // Flipping the flag emits nothing, so the editor has to be told.
    editor.refresh();
    EXPECT_FALSE(editor.guest_label()->isHidden());
    EXPECT_EQ(editor.guest_label()->text(),
              "Entre na sua conta para escolher um nome público único no VELDOR.");
    // The editor isn't shown in this test, so isVisible() would be false for every part.
    // isVisibleTo() asks whether the part would show if the editor did.
    EXPECT_FALSE(editor.input()->isVisibleTo(&editor));
    EXPECT_FALSE(editor.status_label()->isVisibleTo(&editor));
    EXPECT_FALSE(editor.cooldown_label()->isVisibleTo(&editor));
}

TEST_F(NicknameEditorTest, TypingChecksLocallyThenAsksOnceAfterThePause)
{
    type("jo");
    EXPECT_EQ(status(), "X  O nome precisa ter entre 3 e 20 caracteres.");
    EXPECT_FALSE(editor.check_timer()->isActive());
    type("ana");  // another case is another name
    EXPECT_EQ(status(), "Verificando…");
    type("Bia");
    // This edit comes before the 450 ms pause is over and replaces the one before it, so Bia is
    // never asked about.
    type("Bia_2");
    EXPECT_TRUE(editor.check_timer()->isActive());
    EXPECT_EQ(editor.check_timer()->interval(), 450);
    QElapsedTimer waited;
    waited.start();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !account.sent_of("acct_check_nickname").isEmpty(); }, 2000));
    // The bound is below 450 because the stopwatch starts after the timer, and a coarse Qt timer
    // may fire up to 5 percent early, about 22 ms.
    EXPECT_GE(waited.elapsed(), 400);
    EXPECT_EQ(account.sent_of("acct_check_nickname"), QStringList{"Bia_2"});

    // A late answer for an earlier text is dropped; the current one is matched without case.
    account.answer_check("Bia", true);
    EXPECT_EQ(status(), "Verificando…");
    account.answer_check("bia_2", true);
    EXPECT_EQ(status(), "OK  NOME DISPONÍVEL");
    EXPECT_TRUE(editor.save_button()->isEnabled());
    type("Ana");
    EXPECT_EQ(status(), "Este é o seu nome atual.");
    EXPECT_FALSE(editor.save_button()->isEnabled());
}

TEST_F(NicknameEditorTest, TakenNamesAndServerErrors)
{
    type("Bruno");
    // The answer is accepted although the pause hasn't run out and nothing was sent: what counts
    // is that it names the current text.
    account.answer_check("Bruno", false);
    EXPECT_EQ(status(), "X  ESSE NOME JÁ ESTÁ SENDO USADO");
    // A reserved name is reported in the same words as a taken one, while the error text after it
    // is shown as it came.
    account.answer_check("Bruno", false, "Esse nome é reservado.");
    EXPECT_EQ(status(), "X  ESSE NOME JÁ ESTÁ SENDO USADO");
    account.answer_check("Bruno", false, "Nome proibido.");
    EXPECT_EQ(status(), "X  Nome proibido.");
    EXPECT_FALSE(editor.save_button()->isEnabled());
}

TEST_F(NicknameEditorTest, SavingAsksFirstThenSendsTheCleanedName)
{
    QString asked;
    std::function<void()> action;
    // The callback keeps the action instead of running it, so the test can check that nothing is
    // sent before the user agrees.
    editor.confirm = [&](const QString& title, const QString& text, const QString& yes,
                         const QString& no, std::function<void()> run) {
        asked = title + "|" + text + "|" + yes + "|" + no;
        action = std::move(run);
    };
    // The zero-width space at the end is stripped before comparing and sending, so the answer for
    // plain Bruno matches.
    type(QStringLiteral("Bruno\u200B"));
    account.answer_check("Bruno", true);
    editor.save_button()->click();
    EXPECT_EQ(asked,
              "TROCAR NOME|Trocar seu nome público para Bruno?\n\nÚnico no VELDOR · 3 a 20 "
              "caracteres · letras, números e _\nDepois disso, só pode ser trocado de novo "
              "daqui a 30 dias.|CONFIRMAR|CANCELAR");
    EXPECT_TRUE(account.sent_of("acct_change_nickname").isEmpty());
    action();
    EXPECT_EQ(status(), "Salvando…");
    EXPECT_EQ(account.sent_of("acct_change_nickname"), QStringList{"Bruno"});

    // The server's confirmation shows until the account state brings the new name.
    const QString lock = iso_in_days(30);
    // The profile still says Ana here; the editor takes the new name from the signal alone.
    emit account.nickname_changed("Bruno", lock);
    EXPECT_EQ(editor.input()->text(), "Bruno");
    EXPECT_EQ(status(), "OK  Nome salvo: Bruno");
    account.set_profile("Bruno", lock);
    EXPECT_TRUE(editor.input()->isReadOnly());
    EXPECT_TRUE(editor.save_button()->isHidden());
    EXPECT_EQ(status(), "Nome atual: Bruno");
    EXPECT_EQ(editor.cooldown_label()->text(),
              "PRÓXIMA ALTERAÇÃO DISPONÍVEL EM: " + NicknameEditor::format_date(lock));
}

TEST_F(NicknameEditorTest, LocksFromTheProfileAndFromACooldownRefusal)
{
    account.set_profile("Ana", iso_in_days(-1));
    EXPECT_FALSE(editor.input()->isReadOnly());
    EXPECT_TRUE(editor.cooldown_label()->isHidden());
    account.set_profile("Ana", "amanhã");  // does not parse: no lock
    EXPECT_FALSE(editor.input()->isReadOnly());
    account.set_profile("Ana", iso_in_days(3));
    EXPECT_TRUE(editor.input()->isReadOnly());
    EXPECT_FALSE(editor.cooldown_label()->isHidden());

    // With no date in the profile the lock is gone, so the label checked below can only come from
    // the refusal.
    account.set_profile("Ana");
    type("Bruno");
    emit account.nickname_failed("nickname_cooldown", "Aguarde 30 dias.", "2027-03-05T12:00:00Z");
    EXPECT_EQ(status(), "X  Aguarde 30 dias.");
    EXPECT_FALSE(editor.cooldown_label()->isHidden());
    EXPECT_EQ(
        editor.cooldown_label()->text(),
        "PRÓXIMA ALTERAÇÃO DISPONÍVEL EM: " + NicknameEditor::format_date("2027-03-05T12:00:00Z"));
}

TEST_F(NicknameEditorTest, AnOutsideButtonExplainsInsteadOfSaving)
{
    QPushButton outside("TROCAR NOME");
    // An outside button stays enabled whatever the state, so a click has to say why nothing was
    // saved. The three clicks meet the current name, a name too short, and one whose check is
    // unanswered; none may send a change.
    editor.use_button(&outside);
    EXPECT_TRUE(editor.always_enabled);
    EXPECT_TRUE(outside.isEnabled());
    outside.click();
    EXPECT_EQ(status(), "Digite o nome novo no campo acima.");
    type("jo");
    outside.click();
    EXPECT_EQ(status(), "X  O nome precisa ter entre 3 e 20 caracteres.");
    type("Bruno");
    outside.click();
    EXPECT_EQ(status(), "Verificando…");
    EXPECT_TRUE(account.sent_of("acct_change_nickname").isEmpty());
    EXPECT_TRUE(outside.isEnabled());
}

// The status line is drawn in the colour of its outcome.
TEST_F(NicknameEditorTest, StatusLineIsDrawnGreenOrRed)
{
    editor.resize(460, 180);
    editor.show();
    // Each call grabs the label afresh, so it sees the status as it is at that moment. One
    // matching pixel is enough, and the wide colour bounds leave room for antialiased text.
    const auto has_tone = [&](auto match) {
        const QImage image = editor.status_label()->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (match(image.pixelColor(x, y))) return true;
        return false;
    };
    const auto red = [](const QColor& c) {
        return c.red() > 200 && c.green() < 140 && c.blue() < 130;
    };
    const auto green = [](const QColor& c) {
        return c.green() > 180 && c.red() < 160 && c.blue() < 160;
    };
    type("jo");
    // Setting this variable keeps pictures to look at, written to the working directory; the
    // checks don't depend on them.
    if (qEnvironmentVariableIsSet("VELDOR_SAVE_RENDERS"))
        editor.grab().save("nickname_editor_error.png");
    EXPECT_TRUE(has_tone(red));
    EXPECT_FALSE(has_tone(green));
    type("Bruno");
    account.answer_check("Bruno", true);
    if (qEnvironmentVariableIsSet("VELDOR_SAVE_RENDERS"))
        editor.grab().save("nickname_editor_ok.png");
    EXPECT_TRUE(has_tone(green));
    EXPECT_FALSE(has_tone(red));
}

TEST(NicknameEditorDate, FormatsDayFirstInBrasiliasTime)
{
    const test::ZoneGuard tokyo("Asia/Tokyo");
    EXPECT_EQ(NicknameEditor::format_date(""), "");
    // Text that isn't a date is cut to its first ten characters, the length of a formatted date.
    EXPECT_EQ(NicknameEditor::format_date("não é data de jeito nenhum"), "não é data");
    // Brasília is three hours behind UTC, so 12:00Z is 09:00 on the same day, while 01:00Z below
    // is 22:00 on the 29th.
    EXPECT_EQ(NicknameEditor::format_date("2027-01-30T12:00:00Z"), "30/01/2027");
    // Still the evening before in Brasília, already the next morning in Tokyo.
    EXPECT_EQ(NicknameEditor::format_date("2027-01-30T01:00:00Z"), "29/01/2027");
    EXPECT_EQ(NicknameEditor::format_date("2027-01-30T12:00:00.123+00:00").size(), 10);
}

}  // namespace
}  // namespace account
