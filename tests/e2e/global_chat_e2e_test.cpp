// The global chat through the whole program against the real stand-in process, whose pace for
// one account is set above the client's: two players open CHAT GLOBAL from the home's chat
// button, a line typed twice quickly goes out again on the server's rate-limit answer without
// a word and both lines reach the other player in order; a line in another channel marks its
// tab; a tap on the other player's line offers VER PERFIL into the friends hub.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "hub/main_hub.h"
#include "platform/data_dir.h"
#include "social/global_chat_ui.h"
#include "stage/stage.h"
#include "two_devices.h"

namespace {

using account::e2e::Player;
using account::e2e::TwoDevices;
using social::GlobalChatUi;
using stage::Stage;

constexpr Player ANA{"ana.chat@veldor.test", "Ana_Chat"};
constexpr Player BETO{"beto.chat@veldor.test", "Beto_Chat"};

class GlobalChatE2E : public TwoDevices {
protected:
    void SetUp() override
    {
        QDir(platform::DataDir::path()).removeRecursively();
        QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
        ASSERT_TRUE(dir.isValid());
        // Two seconds a line on the server against the client's 1.3 s, so the second of two
        // quick lines is refused once.
        const QString cfg = dir.filePath(QStringLiteral("standin.cfg"));
        QFile f(cfg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[limits]\ngchat_gap_ms=2000\n");
        f.close();
        ASSERT_TRUE(standin.start(0, 0, {QStringLiteral("--config"), cfg}));
        ana = device();
        beto = device();
        sign_up(*ana, ANA);
        sign_up(*beto, BETO);
        ASSERT_TRUE(frames_until(
            [&] { return ana->account->has_profile() && beto->account->has_profile(); }));
        pass_first_rival();
    }
    static GlobalChatUi* chat(stage::ClientRoot& c) { return c.stage()->findChild<GlobalChatUi*>("GlobalChatUI"); }
    static QString label(QWidget* root, const char* name)
    {
        auto* l = shown<QLabel>(root, name);
        return l ? l->text() : QString();
    }
    // The listed lines, "nickname: text".
    static QStringList lines(stage::ClientRoot& c)
    {
        QStringList out;
        for (QWidget* row : c.stage()->findChildren<QWidget*>("GchatRow"))
            if (row->isVisible()) {
                QWidget* l = row->findChild<QWidget*>("GchatLine");
                out << l->property("nickname").toString() + ": " + l->property("text").toString();
            }
        return out;
    }
    void open_chat(stage::ClientRoot& c, const QString& online_start)
    {
        click(c, c.stage()->hub->button(QStringLiteral("ChatTopButton")));
        ASSERT_TRUE(frames_until([&] { return label(c.stage(), "GchatOnline").startsWith(online_start); }))
            << label(c.stage(), "GchatOnline").toStdString();
    }
    void say(stage::ClientRoot& c, const QString& text)
    {
        auto* field = shown<QLineEdit>(c.stage(), "GchatField");
        ASSERT_TRUE(field);
        field->setText(text);
        click(c, shown(c.stage(), "GchatSend"));
    }

    QTemporaryDir dir;
};

TEST_F(GlobalChatE2E, TwoPlayersTalkPacedWithTheRateLimitedLineSentAgainInPlace)
{
    open_chat(*ana, QStringLiteral("1 pessoa no chat agora"));
    EXPECT_EQ(label(ana->stage(), "GchatStatus"),
              QStringLiteral("Ninguém escreveu aqui ainda. Seja o primeiro a dizer olá!"));
    open_chat(*beto, QStringLiteral("2 pessoas no chat agora"));
    // The one who came first counts the newcomer too: both chats say the same.
    ASSERT_TRUE(frames_until([&] { return label(ana->stage(), "GchatOnline").startsWith(QStringLiteral("2 pessoas")); }))
        << label(ana->stage(), "GchatOnline").toStdString();

    say(*ana, QStringLiteral("Oi, alguém aí?"));
    say(*ana, QStringLiteral("Bora jogar?"));
    EXPECT_EQ(chat(*ana)->queued().size() + chat(*ana)->sent().size(), 2u);
    const QStringList both = {QStringLiteral("Ana_Chat: Oi, alguém aí?"),
                              QStringLiteral("Ana_Chat: Bora jogar?")};
    ASSERT_TRUE(frames_until([&] { return lines(*beto) == both && lines(*ana) == both; }, 10000))
        << lines(*beto).join(" | ").toStdString();
    // The refusal was answered by sending again, with nothing shown and nothing left pending.
    EXPECT_EQ(label(ana->stage(), "GchatStatus"), QString());
    EXPECT_TRUE(chat(*ana)->sent().isEmpty() && chat(*ana)->queued().isEmpty());
    EXPECT_EQ(ana->stage()->findChildren<QWidget*>("GchatPendingRow").size(), 0);

    // A line in another channel marks its tab for the other player.
    click(*ana, shown(ana->stage(), "GchatTab_ajuda"));
    say(*ana, QStringLiteral("Como muda o tabuleiro?"));
    ASSERT_TRUE(frames_until([&] {
        return shown<QAbstractButton>(beto->stage(), "GchatTab_ajuda")->text() ==
               QStringLiteral("DÚVIDAS E AJUDA  •");
    }));
    EXPECT_EQ(lines(*beto), both);

    // Beto taps Ana's line: VER PERFIL leaves the chat for her profile in the friends hub.
    QWidget* row = nullptr;
    for (QWidget* w : beto->stage()->findChildren<QWidget*>("GchatRow"))
        if (w->isVisible()) row = w;
    click(*beto, row);
    ASSERT_TRUE(frames_until([&] { return shown(beto->stage(), "GchatProfile") != nullptr; }));
    click(*beto, shown(beto->stage(), "GchatReport"));
    ASSERT_TRUE(frames_until([&] {
        return label(beto->stage(), "GchatStatus") ==
               QStringLiteral("Denúncia enviada. Obrigado por ajudar a manter o chat limpo.");
    }));
    frames_until([] { return false; }, 600);  // past the guard between two taps
    click(
        *beto, row = [&] {
            QWidget* last = nullptr;
            for (QWidget* w : beto->stage()->findChildren<QWidget*>("GchatRow"))
                if (w->isVisible()) last = w;
            return last;
        }());
    ASSERT_TRUE(frames_until([&] { return shown(beto->stage(), "GchatProfile") != nullptr; }));
    click(*beto, shown(beto->stage(), "GchatProfile"));
    ASSERT_TRUE(frames_until([&] { return !chat(*beto)->is_open(); }));
    ASSERT_TRUE(frames_until([&] {
        for (QLabel* l : beto->stage()->findChildren<QLabel*>())
            if (l->isVisible() && l->text().contains(QStringLiteral("Ana_Chat"))) return true;
        return false;
    }));
}

}  // namespace
