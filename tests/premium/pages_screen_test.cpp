// The offer pages as a player reaches them in the premium overlay: what each shows for each
// kind of player, their buttons, and their pictures in a wide, a narrow and a compact window.
#include <QDateTime>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimeZone>

#include "analysis/analysis_history.h"
#include "kept_picture.h"
#include "monetization/monetization_state.h"
#include "monetization/premium_stamp.h"
#include "payment_fixture.h"
#include "platform/fonts.h"
#include "premium/premium_founders_hall.h"
#include "premium/premium_my_club.h"
#include "protocol/payment.h"
#include "render_dump.h"

namespace {

namespace pay = protocol::payment;
using premium::testing::FakeHome;
using premium::testing::PayAccount;

// The home with an analysis history for My Club.
class ClubHome : public FakeHome {
public:
    // Null until OfferPages::SetUp points it at the fixture's own history. The pointer is not
    // owned, so the history has to outlive the hub that reads it through this home.
    analysis::AnalysisHistory* history = nullptr;
    QList<QJsonArray> trained;
    analysis::AnalysisHistory* analysis_history() const override { return history; }
    // Returning true tells the caller that training opened, so a page carries on as after a real
    // start although no board exists here.
    bool open_training_moves(const QJsonArray& moves) override
    {
        trained << moves;
        return true;
    }
};

// Turns an offset from the present into UTC text; a negative offset lies in the past. The ISO
// format drops the milliseconds, so the written moment can be up to a second earlier than the one
// computed.
QString iso_in(qint64 seconds)
{
    return QDateTime::currentDateTimeUtc().addSecs(seconds).toString(Qt::ISODate);
}

// Builds an order as the server would list it, placed `age` seconds ago with half an hour to pay.
// An age of 60 leaves 1740 seconds to pay, while an age of 1800 puts the expiry at the present, so
// the order has run out by the time a page reads it. The caller chooses status and can_continue
// separately, which lets a test combine a continuable order with a past expiry.
pay::PurchaseItem item(const char* id, const char* product, const char* status, qint64 age,
                       bool can_continue)
{
    pay::PurchaseItem i;
    i.id = QString::fromLatin1(id);
    i.product_id = QString::fromLatin1(product);
    i.status = QString::fromLatin1(status);
    i.method = QStringLiteral("pix");
    i.amount_cents = 1990;
    i.created_at = iso_in(-age);
    i.expires_at = iso_in(1800 - age);
    i.can_continue = can_continue;
    // Payment falls one minute after creation: an age of 86400 gives a paid_at 86340 seconds ago.
    // With an age under 60 it would lie in the future, so a test using such an age sets the dates
    // itself.
    if (i.status == u"paid") i.paid_at = iso_in(-age + 60);
    return i;
}

// Builds a real hub over a recording account, a payment link and an empty history, then reads
// pages by widget name. A test sets the rights or the profile first, opens a page, feeds in server
// messages with receive() and looks at what is visible. Changed rights are followed by another
// open(), because the tests expect a page to reflect the rights held when it was opened.
class OfferPages : public ::testing::Test {
public:
    void SetUp() override
    {
        // A static local is initialised once per process, so the fonts are applied by the first
        // test that runs and are in place before any widget measures or draws text.
        static const bool fonts = platform::Fonts::apply();
        Q_UNUSED(fonts);
        // Set before the hub exists. The tests of simulated purchases overwrite it with "mock" in
        // their own body, and TearDown removes whichever value is there.
        qputenv("VELDOR_PAYMENT_MODE", "real");
        // Both paths lie in the temporary directory, so a run neither reads nor leaves history
        // files outside it.
        history.set_paths(dir.filePath("history.json"), dir.filePath("reports"));
        home.history = &history;
        home.acct = &acct;
        link.setup(session, &acct, nullptr);
        home.link = &link;
        window = std::make_unique<QWidget>();
        window->resize(1920, 1080);
        // The window is the hub's parent and therefore its owner. The raw `hub` pointer is valid
        // until TearDown resets the window and must not be deleted by hand.
        hub = new premium::PremiumHub(&home, window.get());
        hub->setGeometry(window->rect());
        window->show();
    }
    void TearDown() override
    {
        // Deletes the hub with its pages while the home, the link and the account they point to
        // still exist.
        window.reset();
        qunsetenv("VELDOR_PAYMENT_MODE");
    }
    // Runs one turn of the event loop after opening, so that queued layout and show events are
    // handled before a test looks for widgets.
    void open(const char* page)
    {
        hub->open(QString::fromLatin1(page));
        QCoreApplication::processEvents();
    }
    // Hands the message straight to the link, in place of the network, and lets the page redraw
    // before returning.
    void receive(const QJsonObject& msg)
    {
        link.receive(msg);
        QCoreApplication::processEvents();
    }
    // Finds the first visible widget with this object name and type, or null. The name alone is
    // not enough: pages reuse names across rows, and a hidden widget may carry the same one.
    // isVisibleTo() asks about visibility relative to the window, so the answer does not depend on
    // what the desktop does with that window.
    template <class W = QWidget>
    W* shown(const QString& name) const
    {
        QCoreApplication::processEvents();
        for (W* w : hub->findChildren<W*>(name))
            if (w->isVisibleTo(window.get())) return w;
        return nullptr;
    }
    // Adds a bool per match, so hidden widgets count as 0. Unlike shown(), it does not run the
    // event loop and relies on the open() or receive() before it having done so.
    int count(const QString& name) const
    {
        int n = 0;
        for (QWidget* w : hub->findChildren<QWidget*>(name)) n += w->isVisibleTo(window.get());
        return n;
    }
    QString text(const QString& name) const
    {
        auto* l = shown<QLabel>(name);
        return l ? l->text() : QStringLiteral("<none>");
    }
    // Collects the stamp texts below a widget in the order findChildren meets them, hidden ones
    // included. `in` is dereferenced at once and must not be null.
    QStringList stamps(QWidget* in) const
    {
        QStringList out;
        for (auto* s : in->findChildren<monetization::Stamp*>()) out << s->text;
        return out;
    }
    // Clicks as a player could: a button that is absent, hidden or disabled gives false and
    // nothing happens. Tests use that false both to stop early and to prove that a button cannot
    // be used.
    bool press(const QString& name)
    {
        auto* b = shown<QPushButton>(name);
        if (!b || !b->isEnabled()) return false;
        b->click();
        QCoreApplication::processEvents();
        return true;
    }
    QStringList sent_types() const { return acct.types(); }
    // Compares whole label texts, for lines whose label has no name to look up. A label holding
    // the line among other words does not match.
    bool texts_contain(const QString& line) const
    {
        QCoreApplication::processEvents();
        for (QLabel* l : hub->findChildren<QLabel*>())
            if (l->isVisibleTo(window.get()) && l->text() == line) return true;
        return false;
    }

    // Declared first and so destroyed last, after the history and any state whose files lie in it.
    QTemporaryDir dir;
    analysis::AnalysisHistory history;
    PayAccount acct;
    online::Session session;
    // SetUp hands it the session and the account, both declared above it, so it is destroyed
    // before them.
    premium_link::PaymentLink link;
    ClubHome home;
    std::unique_ptr<QWidget> window;
    premium::PremiumHub* hub = nullptr;
};

TEST_F(OfferPages, PurchasesListContinueAndCancelAWaitingOrder)
{
    open("purchases");
    // Opening the page asks for the history by itself; the loading line stands until the answer
    // arrives.
    EXPECT_TRUE(sent_types().contains(QString(pay::HISTORY)));
    EXPECT_EQ(text("PurchasesLoading"), u"Carregando as suas compras…");

    // Four orders for four outcomes. c1 still has 1740 seconds to pay; c2 was paid a day ago; c3
    // failed; c4 reaches its 1800 seconds just now, so its expiry has to win over the "pending"
    // status and the can_continue flag it was sent with.
    receive(pay::write_history({item("c1", "club_monthly", "pending", 60, true),
                                item("c2", "founder", "paid", 86400, false),
                                item("c3", "club_yearly", "failed", 60, true),
                                item("c4", "club_yearly", "pending", 1800, true)}));
    EXPECT_EQ(shown("PurchasesLoading"), nullptr);
    QWidget* waiting = shown("Purchase_club_monthly");
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(stamps(waiting), (QStringList{"AGUARDANDO PAGAMENTO"}));
    // Continue and cancel are the two buttons of a waiting order.
    EXPECT_EQ(waiting->findChildren<QPushButton*>().size(), 2);
    // The paid founder pack and the expired yearly order show no buttons; the failed one is hidden.
    EXPECT_EQ(stamps(shown("Purchase_founder")), (QStringList{"PAGO"}));
    // c3 and c4 are both yearly and so share a widget name. A count of one shows that one of them
    // was dropped, and the EXPIRADO stamp shows that c4 is the one left.
    EXPECT_EQ(count("Purchase_club_yearly"), 1);
    EXPECT_EQ(stamps(shown("Purchase_club_yearly")), (QStringList{"EXPIRADO"}));
    EXPECT_EQ(count("PurchaseContinue"), 1);
    EXPECT_TRUE(text("PurchasesRefundHelp").contains(u"contato@veldor.com.br"));

    // The row's button first opens a confirmation, whose body repeats the product and turns 1990
    // cents into R$ 19,90. The request is looked for after ConfirmOk.
    ASSERT_TRUE(press("PurchaseCancel"));
    ASSERT_NE(shown("ConfirmModal"), nullptr);
    EXPECT_TRUE(text("ConfirmBody").startsWith(u"Club VELDOR · 30 dias · R$ 19,90"));
    ASSERT_TRUE(press("ConfirmOk"));
    EXPECT_EQ(acct.sent.last().value("type").toString(), QString(pay::CANCEL));
    EXPECT_EQ(acct.sent.last().value("charge_id").toString(), u"c1");
    // Until the server answers, a progress text replaces the cancel button, so the same order
    // cannot be cancelled twice from this row.
    EXPECT_EQ(text("PurchaseCancelling"), u"Cancelando…");
    EXPECT_EQ(shown("PurchaseCancel"), nullptr);
}

TEST_F(OfferPages, PurchasesSignedOutShowOnlyTheHero)
{
    // Has to come before open(), since the signed-out page is what the opening must produce.
    acct.profile = false;
    open("purchases");
    EXPECT_NE(shown("PurchasesHero"), nullptr);
    EXPECT_EQ(text("PurchasesSignIn"), u"Entre na sua conta para ver as suas compras.");
    EXPECT_EQ(stamps(shown("PurchasesHero")), (QStringList{"NENHUMA VANTAGEM ATIVA"}));
    EXPECT_EQ(shown("PurchasesList"), nullptr);
    EXPECT_EQ(shown("PurchasesRefundHelp"), nullptr);
}

TEST_F(OfferPages, FoundersHallWaitsForTheRollThenCountsIt)
{
    open("salao");
    EXPECT_TRUE(sent_types().contains(QString(pay::FOUNDERS)));
    EXPECT_EQ(text("FoundersLoading"), u"Abrindo o salão…");
    // The button to buy is held back together with the list until the roll has arrived.
    EXPECT_EQ(shown("HallBecomeFounder"), nullptr);
    // Each entry is a number, a name and a tier. Number 7 is padded to three digits on its tile,
    // "#007", and text() reads the first visible tile, so the check also shows that ana comes
    // first.
    receive(pay::write_founders({{7, QStringLiteral("ana"), QStringLiteral("founder")},
                                 {12, QStringLiteral("bia"), QStringLiteral("legend")}}));
    EXPECT_EQ(text("FoundersCount"), u"2 FUNDADORES");
    EXPECT_EQ(count("FounderTile"), 2);
    EXPECT_EQ(text("FounderNumber"), u"#007");
    ASSERT_TRUE(press("HallBecomeFounder"));
    EXPECT_EQ(hub->page, u"founder");
}

// Walks one home through four sets of rights and compares the wording, the warning, the way into
// My Club, the report and the benefit tags. Members get their own week and INCLUSO tags; others
// get the sample report and the closing offer.
TEST_F(OfferPages, ClubByItsView)
{
    struct Case {
        const char* what;
        QJsonObject rights;
        const char* active_text_end;
        bool warning;
        bool member;
    };
    // The ends lie a minute short of whole days, which pins the rounding: 10 * 86400 - 60 is
    // 863940 seconds, or 9 days 23:59, and the page must say 10, where rounding down would say 9.
    // Four days bring the renewal warning and ten do not. A membership without an end has neither
    // a day count nor a warning.
    const Case cases[] = {
        {"ten days", {{"club_active", true}, {"club_expires_at", iso_in(10 * 86400 - 60)}}, "(faltam 10 dias).",
         false, true},
        {"four days", {{"club_active", true}, {"club_expires_at", iso_in(4 * 86400 - 60)}}, "(faltam 4 dias).",
         true, true},
        {"no end", {{"club_active", true}}, "liberados na sua conta.", false, true},
        {"no member", {}, nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last case passes an empty object and relies on it taking away the club that the case
        // before had granted.
        home.rights.apply_server(c.rights);
        open("club");
        if (c.active_text_end)
            EXPECT_TRUE(text("ClubActiveText").endsWith(QString::fromUtf8(c.active_text_end)))
                << text("ClubActiveText").toStdString();
        EXPECT_EQ(shown("ClubRenewWarning") != nullptr, c.warning);
        EXPECT_EQ(shown("ClubOpenMyClub") != nullptr, c.member);
        EXPECT_EQ(shown("ClubClosing") != nullptr, !c.member);
        QWidget* report = shown("WeeklyReport");
        ASSERT_NE(report, nullptr);
        // value(0) gives an empty string when there are no stamps, so a report without any fails
        // the check for a member instead of reading past the list.
        EXPECT_EQ(stamps(report).value(0).startsWith(u"SEMANA DE"), c.member) << stamps(report).value(0).toStdString();
        EXPECT_EQ(stamps(report).contains(u"EXEMPLO DE RELATÓRIO"), !c.member);
        const QStringList tags = stamps(shown("ClubBenefits"));
        EXPECT_EQ(tags.size(), 11);
        // Together with the size of 11, this shows that all the benefits carry the same tag,
        // whichever kind of player is looking.
        EXPECT_EQ(tags.count(c.member ? u"INCLUSO · DISPONÍVEL" : u"DISPONÍVEL"), 11);
        // Closing makes the next turn's open() build the page from the new rights.
        hub->close();
    }
}

// Runs the same steps for a simulated club alone and for one on top of a simulated founder pack.
// Switching the subscription off must leave the founder's club benefit standing, so My Club stays
// reachable for the founder and disappears for the other.
TEST_F(OfferPages, ASimulatedClubIsSwitchedOffFromTheClubPage)
{
    qputenv("VELDOR_PAYMENT_MODE", "mock");
    monetization::MonetizationState state(dir.filePath("mock.cfg"));
    home.rights.set_test_state(&state);
    for (const bool founder : {false, true}) {
        SCOPED_TRACE(founder);
        // One state serves both turns, so what the first turn activated is cleared before the
        // second.
        state.mock_reset();
        if (founder) state.mock_activate_founder();
        state.mock_activate_club();
        open("club");
        EXPECT_EQ(text("ClubActiveText"),
                  u"Sua assinatura de teste está ativa. Todos os recursos do Club estão liberados.");
        EXPECT_EQ(texts_contain(QStringLiteral("Você também tem 90 dias de Club como benefício Fundador (simulação).")), founder);
        ASSERT_TRUE(press("DeactivateClub"));
        EXPECT_EQ(shown("DeactivateClub"), nullptr);
        // The closing offer returns in both turns, even for the founder whose benefit still gives
        // the club.
        EXPECT_NE(shown("ClubClosing"), nullptr);
        EXPECT_EQ(shown("ClubOpenMyClub") != nullptr, founder);
        const QStringList badge = stamps(shown("ClubHero"));
        EXPECT_EQ(badge.contains(u"90 DIAS DE CLUB · BENEFÍCIO FUNDADOR · SIMULAÇÃO"), founder);
        hub->close();
    }
    // `rights` belongs to the fixture and outlives the local state, so the pointer is taken back
    // before `state` is destroyed.
    home.rights.set_test_state(nullptr);
}

// Makes n finished games, newest first and one hour apart, with values that follow from the index.
// Game 0 is a loss as black against the bot at 70 accuracy, game 1 a win as white in ranked at 71;
// every third game is a loss and accuracy starts again at 70 after twenty. The middle phase counts
// 1 in every game, the opening in every other and the end in none, so from two games on the
// middlegame has the highest total.
QJsonArray games(int n, qint64 now)
{
    QJsonArray out;
    for (int i = 0; i < n; ++i)
        out.append(QJsonObject{{"played_at", now - 3600 * (i + 1)},
                               {"result", i % 3 ? "win" : "loss"},
                               {"accuracy", 70 + i % 20},
                               {"mode", i % 2 ? "ranked" : "bot"},
                               {"color", i % 2 ? "w" : "b"},
                               {"opponent", "Rival"},
                               {"phases", QJsonObject{{"opening", i % 2}, {"middle", 1}, {"end", 0}}},
                               {"counts", QJsonObject{{"blunder", i % 2}, {"mistake", 1}}}});
    return out;
}

TEST_F(OfferPages, MyClubLockedThenAMembersPage)
{
    open("myclub");
    ASSERT_NE(shown("MyClubLocked"), nullptr);
    EXPECT_EQ(shown("WeeklyReport"), nullptr);
    EXPECT_EQ(shown("FairPlayNote"), nullptr);
    // The locked card is itself a button, and it leads to the page that sells the club.
    ASSERT_TRUE(press("MyClubLocked"));
    EXPECT_EQ(hub->page, u"club");
    hub->close();

    home.rights.apply_server({{"club_active", true}});
    // Filled in memory, without going through the files, and before open() because the page is
    // built from it there.
    history.entries = games(35, QDateTime::currentSecsSinceEpoch());
    open("myclub");
    EXPECT_EQ(text("MyClubCount"), u"35 partidas analisadas · análises ilimitadas no Club.");
    for (const char* frame : {"WeeklyReport", "AdvancedStats", "ClubChallenges", "ClubTraining", "ClubHistory"})
        EXPECT_NE(shown(QString::fromLatin1(frame)), nullptr) << frame;
    // The list stops at 20 rows, so 35 games leave 35 - 20 = 15 for the line about older ones.
    // Rows are numbered from 1.
    EXPECT_NE(shown("HistoryRow20"), nullptr);
    EXPECT_EQ(shown("HistoryRow21"), nullptr);
    EXPECT_EQ(text("HistoryMore"), u"+15 partidas mais antigas (resumo guardado).");
    EXPECT_EQ(count("StatCard"), 8);
    EXPECT_EQ(count("Challenge_analyst") + count("Challenge_training"), 2);
    // No stored report: the rows offer only the summary, and there is nothing to train.
    auto* review = shown<QPushButton>("Review");
    ASSERT_NE(review, nullptr);
    EXPECT_FALSE(review->isEnabled());
    EXPECT_EQ(review->text(), u"SÓ RESUMO");
    // press() returns false here because no Go button can be used.
    EXPECT_FALSE(press("Go"));
    EXPECT_NE(shown("FairPlayNote"), nullptr);
}

TEST_F(OfferPages, FounderPageForAnOwnerAndForAnyoneElse)
{
    open("founder");
    // No rights have been applied yet, so this is the page of a player who owns nothing.
    EXPECT_NE(shown("BecomeFounderBottom"), nullptr);
    EXPECT_EQ(shown("FounderReward"), nullptr);
    EXPECT_NE(shown("FounderChoose"), nullptr);
    EXPECT_TRUE(stamps(shown("FounderBenefits")).contains(u"BENEFÍCIO FUTURO"));
    hub->close();

    home.rights.apply_server({{"is_founder", true}, {"founder_number", 7}, {"founder_tier", "founder"}});
    open("founder");
    // The title writes the number as it is, "#7", without the padding used in the founders hall.
    EXPECT_EQ(text("FounderOwnedTitle"), u"FUNDADOR VELDOR #7");
    EXPECT_NE(shown("JoinFounderGroup"), nullptr);
    EXPECT_EQ(shown("BecomeFounderBottom"), nullptr);
    EXPECT_EQ(shown("FounderSimulation"), nullptr);
    const QStringList tags = stamps(shown("FounderBenefits"));
    // count() matches whole stamps, so the stamp about the 90 days of club is not among the nine
    // and is checked separately.
    EXPECT_EQ(tags.count(u"LIBERADO"), 9);
    EXPECT_TRUE(tags.contains(u"90 DIAS DE CLUB INCLUSOS"));
    ASSERT_TRUE(press("FounderPersonalize"));
    EXPECT_EQ(hub->page, u"personalize");
}

TEST_F(OfferPages, MyClubButtonsLeadToTrainingAndTheStoredAnalysis)
{
    home.rights.apply_server({{"club_active", true}});
    open("myclub");
    QLayoutItem* it;
    // Empties the column so that the page can be built again from facts chosen here. takeAt()
    // hands over the layout item but the item does not own its widget, so both are deleted; for a
    // spacer widget() is null and deleting it does nothing.
    while ((it = hub->column_layout()->takeAt(0))) {
        delete it->widget();
        delete it;
    }
    const qint64 now = 1768402800;
    premium::MyClubFacts f;
    f.club_owned = true;
    f.now = now;
    f.entries = games(2, now);
    // The first game is the one with a stored report. has_report compares the whole object, and
    // the two games already differ in their time.
    QJsonObject stored = f.entries[0].toObject();
    f.has_report = [stored](const QJsonObject& s) { return s == stored; };
    // Answers for the errors that can be trained. An empty phase means all phases and yields the
    // one opening position; a question about the middlegame yields nothing, which is what must
    // disable the focus card below.
    f.mistakes = [](int limit, const QString& phase) {
        EXPECT_EQ(limit, 10);
        // Only the opening's errors are still in a stored report.
        if (!phase.isEmpty() && phase != u"opening") return QJsonArray();
        return QJsonArray{QJsonObject{{"fen", "8/8/8/8/8/8/8/K6k w - - 0 1"}, {"phase", "opening"}}};
    };
    QList<QJsonArray> trained;
    QList<QJsonObject> reopened;
    f.open_training = [&trained](const QJsonArray& moves) {
        trained << moves;
        return true;
    };
    f.open_report = [&reopened](const QJsonObject& s) {
        reopened << s;
        return true;
    };
    premium::MyClubPage::build(hub, hub->column(), f);
    QCoreApplication::processEvents();

    // Looked up inside its row, since both rows hold a button named Review. Row 1 is entry 0, the
    // game with the report.
    auto* first = shown("HistoryRow1")->findChild<QPushButton*>(QStringLiteral("Review"));
    auto* second = shown("HistoryRow2")->findChild<QPushButton*>(QStringLiteral("Review"));
    EXPECT_EQ(first->text(), u"REVER ANÁLISE");
    EXPECT_FALSE(second->isEnabled());
    first->click();
    ASSERT_EQ(reopened.size(), 1);
    // The whole summary must come back, as it is the key by which the stored report is found.
    EXPECT_EQ(reopened[0], stored);

    auto* mine = shown("TrainMistakes")->findChild<QPushButton*>(QStringLiteral("Go"));
    ASSERT_TRUE(mine->isEnabled());
    mine->click();
    EXPECT_EQ(trained.size(), 1);
    // The weakest phase of these games is the middlegame, whose errors are gone with their
    // reports: the focus card names it and cannot train it.
    QWidget* focus = shown("TrainFocused");
    auto* go = focus->findChild<QPushButton*>(QStringLiteral("Go"));
    EXPECT_EQ(go->text(), u"TREINAR MEIO-JOGO");
    EXPECT_FALSE(go->isEnabled());
}

TEST_F(OfferPages, ASimulatedFounderSeesTheTestTagsAndTheReward)
{
    qputenv("VELDOR_PAYMENT_MODE", "mock");
    // The file lies in this test's fresh directory, so the state starts without anything
    // activated.
    monetization::MonetizationState state(dir.filePath("mock.cfg"));
    home.rights.set_test_state(&state);
    state.mock_activate_founder();
    open("founder");
    EXPECT_NE(shown("FounderSimulation"), nullptr);
    EXPECT_NE(shown("JoinFounderGroup"), nullptr);
    EXPECT_EQ(shown("BecomeFounderBottom"), nullptr);
    const QStringList tags = stamps(shown("FounderBenefits"));
    // The same nine benefits as for a real owner, but tagged as a test.
    EXPECT_EQ(tags.count(u"LIBERADO · TESTE"), 9);
    EXPECT_TRUE(tags.contains(u"90 DIAS DE CLUB · BENEFÍCIO FUNDADOR · SIMULAÇÃO"));
    hub->close();
    // Without a simulated founder the open offer always shows the bottom button.
    state.mock_reset();
    open("founder");
    EXPECT_NE(shown("BecomeFounderBottom"), nullptr);
    // Detached before the local state goes out of scope, since the rights live longer.
    home.rights.set_test_state(nullptr);
}

// Each page drawn in a full-HD, a narrow and a compact window, against kept pictures. The
// dates shown are fixed, so the pictures do not change with the day.
TEST_F(OfferPages, PagesLookAsKept)
{
    const QJsonObject owner{{"club_active", true},
                            {"club_expires_at", "2031-03-05T12:00:00Z"},
                            {"is_founder", true},
                            {"founder_number", 7}};
    // Wednesday 2026-01-14 15:00 UTC.
    constexpr qint64 WED = 1768402800;
    // Each kept picture has the proportions of its window, so scaling does not distort it:
    // 1920x1080 shrinks to a quarter, 700x1000 to two fifths and 480x900 to a half.
    const struct {
        QSize window;
        QSize kept;
        const char* suffix;
    } sizes[] = {{{1920, 1080}, {480, 270}, "wide"}, {{700, 1000}, {280, 400}, "narrow"},
                 {{480, 900}, {240, 450}, "compact"}};
    struct Page {
        const char* id;
        QJsonObject rights;
    };
    // The hall and the club page are drawn for a player without rights, the other three for the
    // owner. The empty rights also undo what the page before was given.
    const Page pages[] = {{"purchases", owner}, {"founder", owner}, {"salao", {}}, {"club", {}}, {"myclub", owner}};
    for (const auto& s : sizes) {
        window->resize(s.window);
        // The hub does not get its size from a layout of the window, so it is set again by hand
        // after the resize.
        hub->setGeometry(window->rect());
        for (const Page& page : pages) {
            SCOPED_TRACE(std::string(page.id) + " " + s.suffix);
            const QString id = QString::fromLatin1(page.id);
            home.rights.apply_server(page.rights);
            open(page.id);
            if (id == u"purchases") {
                // item() counts its dates from the present, which would change the picture on
                // every run, so the dates are replaced by fixed ones before the answer is sent.
                pay::PurchaseItem club = item("c1", "club_monthly", "paid", 0, false);
                club.created_at = QStringLiteral("2026-01-10T02:30:00Z");
                club.paid_at = QStringLiteral("2026-01-10T02:34:00Z");
                pay::PurchaseItem waiting = item("c2", "founder", "pending", 0, true);
                waiting.state = QStringLiteral("pending");
                waiting.created_at = QStringLiteral("2026-01-12T18:00:00Z");
                waiting.expires_at = QStringLiteral("2026-01-12T18:30:00Z");
                waiting.amount_cents = 4990;
                receive(pay::write_history({club, waiting}));
            }
            // Without this answer the picture would show the loading line. The numbers include a
            // 0, so the pictures also cover a tile for an entry with that number.
            if (id == u"salao")
                receive(pay::write_founders({{1, QStringLiteral("Rei_Artur"), QStringLiteral("legend")},
                                             {7, QStringLiteral("Ana_Pix"), QStringLiteral("founder")},
                                             {12, QStringLiteral("Bruno"), QStringLiteral("founder")},
                                             {0, QStringLiteral("Caio"), QStringLiteral("founder")}}));
            if (id == u"myclub") {
                // The member's page at a fixed moment, as the hub would build it then.
                QLayoutItem* it;
                while ((it = hub->column_layout()->takeAt(0))) {
                    delete it->widget();
                    delete it;
                }
                premium::MyClubFacts f;
                f.club_owned = true;
                // Six games one hour apart end at 14:00 and start at 09:00 UTC, all on that same
                // Wednesday and so within one week of the report.
                f.entries = games(6, WED);
                f.now = WED;
                f.trained = 2;
                premium::MyClubPage::build(hub, hub->column(), f);
                // The clearing above removes spacers as well. The stretch takes up the free
                // height, so the sections are not spread over it.
                hub->column_layout()->addStretch(1);
            }
            QCoreApplication::processEvents();
            // One name, such as "page_club_wide", serves both the drawn picture and the kept one
            // it is compared with.
            const QString name = QStringLiteral("page_%1_%2").arg(id, QString::fromLatin1(s.suffix));
            test_render::KeptPicture kept{QStringLiteral(VELDOR_PREMIUM_REFERENCES), s.kept};
            EXPECT_TRUE(kept.matches(test_render::grab(window.get(), name), name));
            hub->close();
        }
    }
}

}  // namespace
