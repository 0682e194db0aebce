// The profile plate: the name fit, the two-line phrase fit, and the status editor's states,
// with a fake account and then through the real stand-in server.
#include <QApplication>
#include <QDateTime>
#include <QFontMetricsF>
#include <QJsonObject>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QThread>

#include "account/account_service.h"
#include "hub/desk_geometry.h"
#include "hub/profile_plate.h"
#include "ui_kit/outline_label.h"
#include "../support/kept_picture.h"
#include "hub_fixture.h"
#include "standin/standin_server.h"
#include "standin_account.h"
#include "real_time_frames.h"

namespace hub::testing {
namespace {

// An account whose profile the test sets; it records what is sent.
class FakeAccount : public account::AccountService {
public:
    // One flag answers both has_profile and signed_in and decides whether nickname is "Ana" or
    // empty, so the states in between, such as signed in without a nickname, can't be set up with
    // this fake.
    bool profile = false;
    bool link = true;
    QList<QJsonObject> sent;

    bool has_profile() const override { return profile; }
    bool signed_in() const override { return profile; }
    QString nickname() const override { return profile ? QStringLiteral("Ana") : QString(); }
    // The message is recorded before link is returned, so a test with link false still finds in
    // sent what the plate tried to send. Nothing answers by itself: the test plays the server by
    // calling confirm or by emitting status_failed.
    bool send_server(const QJsonObject& msg) override
    {
        sent.append(msg);
        return link;
    }
    // Changes the profile without emitting anything. The callers emit afterwards, so that a slot
    // run by the signal already reads the new phrase.
    void store_status(const QString& status) { _profile.insert(QStringLiteral("status"), status); }
    // The server's confirmation, as the account service handles it.
    void confirm(const QString& status)
    {
        store_status(status);
        emit status_saved(status);
    }
};

class PlateTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        bind_account(&account);
        plate = hub->profile_plate();
    }
    void TearDown() override
    {
        HubTest::TearDown();  // the hub goes before the account it follows
    }
    // May be called again within a test to swap the stored phrase. Called without an argument it
    // stores an empty phrase, which is the state where the plate shows its own quote.
    void sign_in(const QString& status = {})
    {
        account.profile = true;
        account.store_status(status);
        emit account.changed();
    }
    FakeAccount account;
    ProfilePlate* plate = nullptr;
};

TEST(PlateWrap, ThePhraseFitsTwoLinesFromSixteenDownToThirteen)
{
    const auto wrapped = ProfilePlate::wrap_status(QStringLiteral("“Jogo com calma.”"));
    EXPECT_EQ(wrapped.px, 16);
    EXPECT_FALSE(wrapped.text.contains('\n'));
    // A phrase that needs three lines even at 13 px keeps two, the second ending in "…".
    const QString long_text = QString(QStringLiteral("palavra ")).repeated(30);
    // The text is 30 times 8 characters, 240 in all, with a blank after each word, so there are
    // plenty of places to break it. Exactly one newline in the result means two lines.
    const auto cut = ProfilePlate::wrap_status(long_text);
    EXPECT_EQ(cut.px, 13);
    EXPECT_EQ(cut.text.count('\n'), 1);
    EXPECT_TRUE(cut.text.endsWith(QStringLiteral("…")));
    // The widths are measured with the font at the size that wrap_status returned, since lines
    // broken for 13 px would measure differently at any other size.
    const QFontMetricsF m(ProfilePlate::status_font(13));
    for (const QString& line : cut.text.split('\n'))
        EXPECT_LE(m.horizontalAdvance(line), ProfilePlate::STATUS_ROOM);
    // A word wider than the room is split inside it, never drawn past the plate.
    const QStringList split = ProfilePlate::wrap_words(QStringLiteral("a ") + QString(90, 'M'),
                                                       ProfilePlate::status_font(13),
                                                       ProfilePlate::STATUS_ROOM);
    // The 90 letters hold no blank to break at, so the pieces must be cut inside the word. Unlike
    // wrap_status, wrap_words keeps every line, hence three or more here instead of two with an
    // ellipsis.
    EXPECT_GE(split.size(), 3);
    for (const QString& line : split)
        EXPECT_LE(QFontMetricsF(ProfilePlate::status_font(13)).horizontalAdvance(line),
                  ProfilePlate::STATUS_ROOM);
}

TEST(PlateName, ShrinksFromThirtyToNoLessThanSixteen)
{
    EXPECT_EQ(ProfilePlate::fit_name_px(QStringLiteral("Ana")), 30);
    const int mid = ProfilePlate::fit_name_px(QStringLiteral("Cavaleiro_Rubro"));
    EXPECT_LE(mid, 30);
    EXPECT_EQ(ProfilePlate::fit_name_px(QString(20, 'W')), 16);
}

TEST_F(PlateTest, WithoutAPhraseThePlateQuotesWithItsAuthor)
{
    EXPECT_EQ(plate->shown_status(), QString::fromUtf8(ProfilePlate::STATUS_DEFAULT));
    EXPECT_TRUE(plate->author_shown());
    sign_in(QStringLiteral("Xeque-mate é arte"));
    // The stored phrase has no quotation marks; the plate adds them when it shows the phrase.
    EXPECT_EQ(plate->shown_status(), QStringLiteral("“Xeque-mate é arte”"));
    EXPECT_FALSE(plate->author_shown());
    EXPECT_EQ(plate->name(), "Ana");
    // Only the flag drops, while the phrase stays in the stored profile. The plate must therefore
    // look at the account's state and not just at the phrase to bring back the quote, its author
    // and the default name.
    account.profile = false;
    emit account.changed();
    EXPECT_TRUE(plate->author_shown());
    EXPECT_EQ(plate->name(), "Jogador");
}

TEST_F(PlateTest, AGuestOpensTheEditorButCannotTypeOrSave)
{
    plate->status_edit_button()->click();
    EXPECT_TRUE(plate->editor_open());
    EXPECT_TRUE(plate->status_input()->isReadOnly());
    EXPECT_EQ(plate->status_note()->text(), "Entre na sua conta para salvar.");
    // A read-only field stops typing but not a direct call, so save_status has to refuse a guest
    // by itself.
    plate->save_status();
    EXPECT_TRUE(account.sent.isEmpty());
}

struct SaveCase {
    const char* name;
    const char* saved;  // the phrase on the server
    const char* typed;
    bool link;
    const char* sent;  // the status sent, or null when nothing goes out
    // Compared only when open_after is true, so the rows that close the editor leave it empty.
    const char* note;
    bool open_after;
    bool read_only_after;
};

class Saving : public PlateTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(Saving, TheEditorSendsTheCleanedPhraseOnce)
{
    const SaveCase c = GetParam();
    sign_in(QString::fromUtf8(c.saved));
    account.link = c.link;
    plate->open_status_editor();
    EXPECT_FALSE(plate->status_input()->isReadOnly());
    plate->status_input()->setText(QString::fromUtf8(c.typed));
    // The key goes to the field itself, so the save runs through the same path as a player's
    // Return and not through a direct call to save_status.
    QTest::keyClick(plate->status_input(), Qt::Key_Return);
    // The pointer is tested, not the text: null means that no message may go out, while "" is a
    // real message that clears the phrase on the server.
    if (c.sent) {
        // QLineEdit reports the end of editing both on Return and when it loses the focus, so the
        // count has to be exactly one and not merely above zero.
        ASSERT_EQ(account.sent.size(), 1);
        EXPECT_EQ(account.sent.first().value("type").toString(), "acct_set_status");
        EXPECT_EQ(account.sent.first().value("status").toString(), QString::fromUtf8(c.sent));
    } else {
        EXPECT_TRUE(account.sent.isEmpty());
    }
    EXPECT_EQ(plate->editor_open(), c.open_after);
    if (c.open_after) {
        EXPECT_EQ(plate->status_note()->text(), QString::fromUtf8(c.note));
        EXPECT_EQ(plate->status_input()->isReadOnly(), c.read_only_after);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Editor, Saving,
    ::testing::Values(
        SaveCase{"NewPhraseWaitsForTheServer", "", "Bom jogo a todos", true, "Bom jogo a todos",
                 "salvando…", true, true},
        SaveCase{"NoLinkStaysEditable", "", "Bom jogo", false, "Bom jogo", "sem conexão", true, false},
        SaveCase{"ControlAndZeroWidthBecomeBlanks", "", "  a\u200b\u0007b   c  ", true, "a b c",
                 "salvando…", true, true},
        SaveCase{"OnlyInvisibleChangesCloseWithoutSending", "a b", " a\u200b\u0007b ", true, nullptr,
                 "", false, false},
        SaveCase{"AnUnchangedPhraseClosesWithoutSending", "Oi", "Oi", true, nullptr, "", false,
                 false},
        SaveCase{"AnEmptyPhraseIsSent", "Oi", "", true, "", "salvando…", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlateTest, TheServersAnswerEndsTheWait)
{
    sign_in();
    plate->open_status_editor();
    plate->status_input()->setText(QStringLiteral("Nova frase"));
    plate->save_status();
    // The second argument is the text for the player and goes into the note as it is; when it is
    // empty, as in the next emit, the plate falls back to its own wording. Either way the editor
    // stays open with the field unlocked.
    emit account.status_failed(QStringLiteral("rate_limited"), QStringLiteral("Calma aí."));
    EXPECT_TRUE(plate->editor_open());
    EXPECT_FALSE(plate->status_input()->isReadOnly());
    EXPECT_EQ(plate->status_note()->text(), "Calma aí.");
    emit account.status_failed(QStringLiteral("x"), QString());
    EXPECT_EQ(plate->status_note()->text(), "não foi possível salvar");
    // A failure ends only that attempt. The editor can save again without being reopened, and the
    // confirmation that follows closes it.
    plate->save_status();
    account.confirm(QStringLiteral("Nova frase"));
    EXPECT_FALSE(plate->editor_open());
    EXPECT_EQ(plate->shown_status(), QStringLiteral("“Nova frase”"));
    // Cleared and confirmed empty: the quote is back.
    plate->open_status_editor();
    plate->status_input()->clear();
    plate->save_status();
    account.confirm(QString());
    EXPECT_TRUE(plate->author_shown());
}

TEST_F(PlateTest, TheCounterCapsTypingAndAnOlderLongPhraseShrinksToFit)
{
    sign_in();
    plate->open_status_editor();
    plate->status_input()->setText(QString(45, 'x'));
    // Here the limit is 40, and QLineEdit cuts a longer text given to setText down to its
    // maxLength, so 45 letters become 40.
    EXPECT_EQ(plate->status_input()->text().size(), 40);
    EXPECT_EQ(plate->status_count()->text(), "40/40");
    plate->close_status_editor();
    sign_in(QString(45, 'y'));
    plate->open_status_editor();
    // A stored phrase over the limit raises maxLength to its own length when the editor opens.
    // With the limit left at 40 the field would cut the player's phrase on loading.
    EXPECT_EQ(plate->status_input()->text().size(), 45);
    EXPECT_EQ(plate->status_count()->text(), "45/40");
    EXPECT_EQ(plate->status_note()->text(), "encurte para salvar");
    plate->save_status();
    EXPECT_TRUE(account.sent.isEmpty());
    // The cursor goes to the end without selecting. With a selection one backspace would remove
    // all of it, and at position 0 it would remove nothing.
    plate->status_input()->end(false);
    plate->status_input()->backspace();
    // The raised limit follows the text down, so removed letters can't be typed back: 45 becomes
    // 44 after one backspace and 40 after four more. It stops there, and the note asking for a
    // shorter phrase goes away.
    EXPECT_EQ(plate->status_input()->maxLength(), 44);
    for (int i = 0; i < 4; ++i) plate->status_input()->backspace();
    EXPECT_EQ(plate->status_input()->maxLength(), 40);
    EXPECT_EQ(plate->status_note()->text(), "");
}

TEST_F(PlateTest, EscapeAPageChangeAndASecondOutsidePressCloseWithoutSaving)
{
    sign_in(QStringLiteral("Antiga"));
    plate->open_status_editor();
    plate->status_input()->setText(QStringLiteral("Digitada"));
    QTest::keyClick(plate->status_input(), Qt::Key_Escape);
    EXPECT_FALSE(plate->editor_open());
    EXPECT_TRUE(account.sent.isEmpty());
    plate->open_status_editor();
    EXPECT_EQ(plate->status_input()->text(), "Antiga");  // the typed text is gone
    hub->show_page(QStringLiteral("settings"));
    EXPECT_FALSE(plate->editor_open());
    hub->back();
    // A press outside while typing saves (focus lost); with the focus gone a second closes.
    plate->open_status_editor();
    plate->status_input()->setText(QStringLiteral("Fora"));
    // The field must hold the focus before the press, because it is the loss of focus that saves.
    plate->status_input()->setFocus();
    QTest::mouseClick(hub->menu_cover()->parentWidget(), Qt::LeftButton, {}, QPoint(5, 400));
    ASSERT_EQ(account.sent.size(), 1);
    EXPECT_EQ(account.sent.first().value("status").toString(), "Fora");
    // The confirmation ends the wait begun by the first press, so the editor can be opened afresh
    // for the second half.
    account.confirm(QStringLiteral("Fora"));
    plate->open_status_editor();
    plate->status_input()->clearFocus();
    QTest::mouseClick(hub->menu_cover()->parentWidget(), Qt::LeftButton, {}, QPoint(5, 400));
    EXPECT_FALSE(plate->editor_open());
    // The field still held the confirmed "Fora", and the count staying at one shows that this
    // close sent nothing more.
    EXPECT_EQ(account.sent.size(), 1);
}

// A member's title stands between the league bar and the divider over the phrase, whole: it
// never runs across the divider or its diamond.
TEST_F(PlateTest, TheTitleLineStandsAboveTheDivider)
{
    using G = DeskGeometry;
    resize(1920, 1080);
    sign_in();
    const struct {
        const char* name;
        QJsonObject grant;
    } cases[] = {
        {"club", {{"club_active", true}}},
        {"legend", {{"is_founder", true}, {"founder_tier", "legend"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The grant is emitted straight from the fake account, without a purchase or a server. The
        // events are then processed so that the title is laid out before it is measured.
        emit account.entitlements_changed(c.grant);
        QApplication::processEvents();
        auto* line = qobject_cast<ui_kit::OutlineLabel*>(hub->plate_title_line());
        ASSERT_NE(line, nullptr);
        ASSERT_TRUE(line->isVisible());
        ASSERT_FALSE(line->text().isEmpty());
        // The line in the plate body's units.
        QWidget* body = plate->plate_button();
        // The body's width on screen divided by its width in DeskGeometry gives the scale.
        // Dividing positions and sizes by it allows a direct comparison with the geometry
        // constants at any window size.
        const double k = body->width() / G::PROFILE_BODY.width();
        // mapTo needs an ancestor as its target, so both corners are mapped to the plate and
        // subtracted, which leaves the line's place relative to the body.
        const QPointF at = line->mapTo(plate, QPoint(0, 0)) - body->mapTo(plate, QPoint(0, 0));
        const QRectF r(at / k, QSizeF(line->size()) / k);
        EXPECT_GE(r.top(), G::PROFILE_BAR.bottom() + 2);  // below the bar's trough
        // The diamond rises above the rule, so its reach is taken off the rule's height; the half
        // unit leaves room for widgets standing on whole pixels.
        EXPECT_LE(r.bottom(), G::PROFILE_RULE_Y - G::PROFILE_RULE_DIAMOND + 0.5);
        EXPECT_GE(r.left(), G::PROFILE_BAR.left() - 7);
        EXPECT_LE(r.right(), G::PROFILE_BAR.right() + 7);
        // Whole: its letters fit the line's width and height.
        const QFontMetricsF fm(line->font());
        // The outline adds its width on both the left and the right of the letters, hence twice.
        EXPECT_LE(fm.horizontalAdvance(line->text()) + 2 * line->outline_width(), line->width() + 0.5);
        EXPECT_LE(fm.tightBoundingRect(line->text()).height(), line->height());
    }
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_HUB_REFERENCES)};
    // Taken after the loop, so the picture shows the last case, the legend title.
    EXPECT_TRUE(kept.matches(grab(QStringLiteral("plate_title_1920")), QStringLiteral("plate_title_1920")));
}

TEST_F(PlateTest, APressOnThePlateAsksForTheProfile)
{
    QSignalSpy asked(plate, &ProfilePlate::profile_requested);
    plate->plate_button()->click();
    EXPECT_EQ(asked.count(), 1);
}

// The phrase through the real stand-in: sent cleaned, checked by the server, stored and
// shown on the plate.
class PlateStandinTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
        standin::StandinConfig c = test_support::quick_standin_config(server_dir.path());
        server = std::make_unique<standin::StandinServer>(c);
        // The server has to be running before the account's options are made from it. A failed
        // start ends SetUp here, before an account exists.
        const auto started = server->start();
        ASSERT_TRUE(started) << started.error();
        account::AccountService::Options o = test_support::standin_account_options(*server);
        account = std::make_unique<account::AccountService>();
        account->setup(o, &clock);
        bind_account(account.get());
    }
    void TearDown() override
    {
        // The hub follows the account and the account talks to the server, so they are taken down
        // in that order and none outlives what it uses.
        HubTest::TearDown();
        account.reset();
        server.reset();
    }
    bool frames_until(const std::function<bool()>& done, int max = 1500)
    {
        // Steps the same clock that the account was given in setup, so the account's timed work
        // moves on while a test waits.
        return test_support::stepped_frames_until(clock, done, max);
    }
    QTemporaryDir server_dir;
    std::unique_ptr<standin::StandinServer> server;
    std::unique_ptr<account::AccountService> account;
};

TEST_F(PlateStandinTest, ThePhraseRoundTripsThroughTheServer)
{
    account->sign_up(QStringLiteral("plate@veldor.com"), QStringLiteral("segredo123"),
                     QStringLiteral("Placa_1"));
    // The result is not checked, because signing up may still leave the nickname to be created.
    // The asserted wait for the profile below covers both ways.
    frames_until([&] { return account->signed_in(); });
    if (!account->has_profile() && account->needs_nickname())
        account->create_profile(QStringLiteral("Placa_1"));
    ASSERT_TRUE(frames_until([&] { return account->has_profile(); }));
    ProfilePlate* plate = hub->profile_plate();
    EXPECT_EQ(plate->name(), "Placa_1");
    plate->open_status_editor();
    plate->status_input()->setText(QStringLiteral("  Rumo ao\u200b Challenger  "));
    plate->save_status();
    // Read before any further frame is stepped, while the answer is still awaited.
    EXPECT_EQ(plate->status_note()->text(), "salvando…");
    ASSERT_TRUE(frames_until([&] { return !plate->editor_open(); }));
    // The zero-width character becomes a blank and joins the one after it, and the blanks at both
    // ends are trimmed.
    EXPECT_EQ(account->profile_status(), "Rumo ao Challenger");
    EXPECT_EQ(plate->shown_status(), QStringLiteral("“Rumo ao Challenger”"));
    // The server checks the length again: a phrase sent past the client's check is refused.
    QSignalSpy failed(account.get(), &account::AccountService::status_failed);
    // Goes round the plate, whose own check stops at 40 characters, so the refusal can only come
    // from the server. The phrase stored before must survive it.
    account->send_server({{"type", "acct_set_status"}, {"status", QString(60, 'z')}});
    ASSERT_TRUE(frames_until([&] { return failed.count() > 0; }));
    EXPECT_EQ(failed.first().at(0).toString(), "status_too_long");
    EXPECT_EQ(account->profile_status(), "Rumo ao Challenger");
}

}  // namespace
}  // namespace hub::testing
