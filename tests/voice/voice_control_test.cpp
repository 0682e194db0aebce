// The voice row and the glyphs: what the row shows in each state, the tooltips, the seat
// mapping of the tables, the status line's split, and the icons drawn into pictures.
#include "voice/voice_control.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include "kept_picture.h"
#include "ui_kit/hud_button.h"
#include "ui_kit/outline_label.h"
#include "voice/voice_glyph.h"
#include "voice_fixture.h"

using voice::VoiceControl;
using voice::VoiceGlyph;
using voice_test::VoiceRig;

namespace {

struct RowCase {
    const char* name;
    // Brings a fresh service into the state under test, after the control has been set up on it.
    std::function<void(VoiceRig&)> reach;
    bool shown, ear, leave;
    const char* label;
    const char* mic_tip;
};

}  // namespace

// The control is bound to the service before the state changes, so it has to follow the changes
// and not just read the state once. isVisibleTo() tells whether a part would show if the given
// parent did, so the buttons can be judged even where the whole row is hidden.
TEST(VoiceControl, WhatTheRowShowsInEachState)
{
    const RowCase cases[] = {
        {"outside a match", [](VoiceRig&) {}, false, false, false, "",
         "Entrar na voz — Voz desligada"},
        {"this desktop build's browser back end",
         [](VoiceRig& r) {
             // Set before entering the match. Being in a match is then not enough: the row stays
             // hidden when voice cannot work in this build.
             r.provider->reason = "not_web";
             r.service.enter_match("xeque", "sala");
         },
         false, false, false, "", "Entrar na voz — Voz desligada"},
        {"in a match, off", [](VoiceRig& r) { r.service.enter_match("xeque", "sala"); }, true,
         false, false, "", "Entrar na voz — Voz desligada"},
        {"connecting",
         [](VoiceRig& r) {
             r.service.enter_match("casual", "m1");
             r.service.press();
         },
         true, true, true, "Conectando a voz…", "Voz — Conectando a voz…"},
        {"connected", [](VoiceRig& r) { r.connect_in(); }, true, true, true,
         "Na voz · aguardando os outros", "Ficar mudo — Na voz · aguardando os outros"},
        {"muted",
         [](VoiceRig& r) {
             r.connect_in();
             r.service.press();
         },
         true, true, true, "Mudo · aguardando os outros",
         "Ligar o microfone — Mudo · aguardando os outros"},
        {"error",
         [](VoiceRig& r) {
             r.service.enter_match("casual", "m1");
             // Without a profile the press ends in an error. The ear button goes, as there is
             // nothing to hear, but the leave button stays so that the error can be cleared.
             r.account.profile = false;
             r.service.press();
         },
         true, false, true, "Entre na sua conta para usar a voz.",
         "Tentar de novo — Entre na sua conta para usar a voz."},
    };
    for (const RowCase& c : cases) {
        VoiceRig r;
        QWidget host;
        auto* row = new QHBoxLayout(&host);
        auto* control = new VoiceControl(&host);
        row->addWidget(control);
        control->setup(&r.service);
        c.reach(r);
        host.show();
        EXPECT_EQ(control->isVisibleTo(&host), c.shown) << c.name;
        EXPECT_EQ(control->ear->isVisibleTo(control), c.ear) << c.name;
        EXPECT_EQ(control->off->isVisibleTo(control), c.leave) << c.name;
        EXPECT_EQ(control->label->text(), QString::fromUtf8(c.label)) << c.name;
        EXPECT_EQ(control->mic->toolTip(), QString::fromUtf8(c.mic_tip)) << c.name;
    }
}

// Walks one service through a whole call using the buttons, so each step depends on the state left
// by the step before.
TEST(VoiceControl, TheButtonsCallTheServiceAndTheLeaveClearsAnError)
{
    VoiceRig r;
    QWidget host;
    auto* control = new VoiceControl(&host);
    new QHBoxLayout(&host);
    host.layout()->addWidget(control);
    control->setup(&r.service);
    host.show();
    r.service.enter_match("casual", "m1");
    // The same button starts the call and later mutes it; what a click does depends on the
    // service's state.
    QTest::mouseClick(control->mic, Qt::LeftButton);
    EXPECT_EQ(r.state(), "CONNECTING");
    // The call stays in CONNECTING until the grant is handed over.
    r.service.receive(r.grant());
    EXPECT_EQ(r.state(), "CONNECTED");
    QTest::mouseClick(control->mic, Qt::LeftButton);
    EXPECT_EQ(r.state(), "MUTED");
    EXPECT_EQ(control->ear->toolTip(),
              "Silenciar a voz recebida (continuo na sala; meu microfone não muda)");
    QTest::mouseClick(control->ear, Qt::LeftButton);
    // Muting the incoming voice is a flag of its own, set here while the microphone is already
    // muted.
    EXPECT_TRUE(r.service.speaker_muted);
    EXPECT_EQ(control->ear->toolTip(), "Voltar a ouvir a voz");
    EXPECT_EQ(control->off->toolTip(), "Sair da voz (a partida continua)");
    r.fire("expired");
    ASSERT_TRUE(control->off->isVisibleTo(control));
    // Leaving ends the voice call but not the match, so the row can be used to join again. The
    // button then hides, having nothing left to leave.
    QTest::mouseClick(control->off, Qt::LeftButton);
    EXPECT_EQ(r.state(), "DISCONNECTED");
    EXPECT_TRUE(r.service.in_match());
    EXPECT_FALSE(control->off->isVisibleTo(control));
}

TEST(VoiceControl, ThePhoneRowShowsItsLabelOnlyInAColumnAndNeverWhenHidden)
{
    struct Case {
        bool compact, column, hidden, label;
    };
    // Four combinations: the full-size row shows its label, the compact one loses it in a
    // horizontal layout and gets it back in a column, and label_hidden wins over the rest.
    for (const Case c : {Case{false, false, false, true}, Case{true, false, false, false},
                         Case{true, true, false, true}, Case{false, false, true, false}}) {
        VoiceRig r;
        QWidget host;
        QBoxLayout* box = c.column ? static_cast<QBoxLayout*>(new QVBoxLayout(&host))
                                   : static_cast<QBoxLayout*>(new QHBoxLayout(&host));
        auto* control = new VoiceControl(&host);
        box->addWidget(control);
        control->setup(&r.service, c.compact);
        control->label_hidden = c.hidden;
        // Connecting gives the label a text and makes the row visible, so a missing label can only
        // come from the layout rules. It also comes after label_hidden is set, so the flag is
        // already there when the state changes.
        r.connect_in();
        host.show();
        EXPECT_EQ(control->label->isVisibleTo(control), c.label)
            << c.compact << c.column << c.hidden;
        EXPECT_EQ(control->mic->minimumSize(), c.compact ? QSize(48, 44) : QSize(54, 54));
    }
}

// Seat 0 is the player's own, and the uids count up from there, wrapping from 4 to 1. For uid 3,
// seat 2 gives (3 - 1 + 2) % 4 + 1 = 1.
TEST(VoiceGlyph, DrawnSeatsStandForTheUidsAroundTheTable)
{
    struct Case {
        int my_uid;
        int uids[4];
    };
    for (const Case& c : {Case{1, {1, 2, 3, 4}}, Case{3, {3, 4, 1, 2}}, Case{4, {4, 1, 2, 3}}}) {
        for (int seat = 0; seat < 4; ++seat)
            EXPECT_EQ(VoiceGlyph::seat_uid(c.my_uid, seat), c.uids[seat])
                << c.my_uid << " " << seat;
    }
}

TEST(VoiceGlyph, TheStatusLineIsCutAtItsFirstSeparatorOnlyWhenTooWide)
{
    const QString two = "Mudo · com Ana · sem ouvir";
    // Only the first separator splits the line; the second one stays inside the lower part.
    EXPECT_EQ(VoiceGlyph::status_lines(two, 13, 40), (QStringList{"Mudo", "com Ana · sem ouvir"}));
    EXPECT_EQ(VoiceGlyph::status_lines(two, 13, 2000), QStringList{two});
    // Without a separator the text stays whole, even when it is wider than the 10 px allowed.
    EXPECT_EQ(VoiceGlyph::status_lines("Conectando a voz…", 13, 10),
              QStringList{"Conectando a voz…"});
    // The text for voice switched off yields no lines at all, so nothing is drawn for it.
    EXPECT_TRUE(VoiceGlyph::status_lines("Voz desligada", 13, 10).isEmpty());
}

namespace {

// Every microphone state, the headphones, the leave badge, the seat badges and the status.
QImage gallery(const VoiceRig& r)
{
    QImage img(720, 300, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(0x1b, 0x22, 0x33));
    QPainter p(&img);
    const QColor gold = QColor::fromRgba(VoiceGlyph::GOLD);
    const char* states[] = {"DISCONNECTED", "REQUESTING_PERMISSION", "CONNECTING", "CONNECTED",
                            "MUTED",        "RECONNECTING",          "ERROR"};
    // Seven cells 100 px apart: the last starts at 610 and ends at 690, inside the 720 px picture.
    for (int i = 0; i < 7; ++i)
        VoiceGlyph::draw_mic(p, QRectF(10 + 100 * i, 10, 80, 80), states[i], gold, false, 0.3);
    VoiceGlyph::draw_mic(p, QRectF(10, 110, 80, 80), "CONNECTED", gold, true);
    VoiceGlyph::draw_headphones(p, QRectF(110, 110, 80, 80), false, gold);
    VoiceGlyph::draw_headphones(p, QRectF(210, 110, 80, 80), true, gold);
    p.setPen(QColor(0x6b, 0x5a, 0x33));
    p.drawRect(QRectF(310, 110, 80, 80));
    VoiceGlyph::draw_leave_badge(p, QRectF(310, 110, 80, 80));
    for (int seat = 0; seat < 4; ++seat) {
        // Avatars start at 440, 510, 580 and 650 and are 56 px wide, so the last ends at 706. They
        // are filled with one flat colour, so a changed pixel shows that a badge was drawn.
        const QRectF avatar(440 + 70 * seat, 120, 56, 56);
        p.fillRect(avatar, QColor(0x55, 0x4a, 0x38));
        VoiceGlyph::draw_seat_voice(p, avatar, &r.service, seat);
    }
    VoiceGlyph::draw_status(p, 700, 250, 200, r.service.status_text(), 18,
                            QColor(0xef, 0xe3, 0xc4));
    return img;
}

}  // namespace

TEST(VoiceGlyph, TheIconsAndSeatBadgesAsPictures)
{
    VoiceRig r;
    r.connect_in(3);
    // Seats 0..3 are uids 3, 4, 1, 2: 4 speaks, 1 is in and muted one by one, 2 is not in.
    r.fire("remote", {{"uids", QVariantList{1, 4}}});
    r.fire("speaking", {{"uids", QVariantList{4}}});
    // Comes after uid 1 was reported as present, so the picture holds a muted participant next to
    // a speaking one.
    r.service.set_participant_muted(1, true);
    const QImage picture = gallery(r);
    // Seat 3 (uid 2, not in the channel) gets no badge: its avatar stays bare.
    EXPECT_EQ(picture.pixelColor(440 + 70 * 3 + 4, 120 + 52), QColor(0x55, 0x4a, 0x38));
    // The same spot on seat 0, the player's own: 4 px in from the left edge and 4 px up from the
    // bottom of the 56 px avatar. A badge must cover it, which proves that the bare pixel on seat
    // 3 is not just a badly chosen point.
    EXPECT_NE(picture.pixelColor(440 + 4, 120 + 52), QColor(0x55, 0x4a, 0x38));
    // The size given must match that of the image made in gallery(). The two pixel checks above
    // say which rule broke, while this comparison covers the drawing as a whole.
    test_render::KeptPicture kept{VELDOR_VOICE_REFERENCES, {720, 300}};
    EXPECT_TRUE(kept.matches(picture, "voice_glyphs"));
}
