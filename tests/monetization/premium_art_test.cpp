// The premium kit itself: the accent word, the font-size fitter, the label maker, and the
// whole kit drawn on one sheet against a kept picture.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include "kept_picture.h"
#include "monetization/premium_art.h"
#include "monetization/premium_cta.h"
#include "monetization/premium_frame.h"
#include "monetization/premium_glyph.h"
#include "monetization/premium_label.h"
#include "monetization/premium_stamp.h"
#include "platform/fonts.h"

namespace {

using namespace monetization;

// Loads the packaged fonts once before the first test, because the tests here measure text with
// them. The stamp cap is static and outlives a test, so TearDown sets it back to 0, which means no
// cap; otherwise the 120 set in one test would wrap stamps in the kept picture.
class PremiumArtTest : public testing::Test {
protected:
    static void SetUpTestSuite() { platform::Fonts::apply(); }
    void TearDown() override { PremiumArt::stamp_cap = 0; }
};

// The match is by exact bytes: case, a leading blank or an accent on the last letter all fall back
// to "azul", as does the empty string.
TEST_F(PremiumArtTest, OnlyTheExactWordBordoChoosesBordeaux)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "azul"},      {"azul", "azul"},   {"bordo", "bordo"}, {"Bordo", "azul"},
        {"BORDO", "azul"}, {" bordo", "azul"}, {"bordô", "azul"},  {"vermelho", "azul"},
    };
    // The values are read as UTF-8 because "bordô" holds a letter of two bytes; read as Latin-1 it
    // would become a different word.
    for (const auto& [value, accent] : cases)
        EXPECT_EQ(PremiumArt::accent_for(QString::fromUtf8(value)), QString::fromLatin1(accent)) << value;
    // This run has no accent set, so the blue family is drawn.
    EXPECT_EQ(PremiumArt::accent(), "azul");
    EXPECT_EQ(PremiumArt::acc_gem(), QColor(0x5aa8ff));
}

TEST_F(PremiumArtTest, StampCapIsTheKitsOne)
{
    // The cap is written through PremiumArt and read through Stamp, so both names must reach one
    // value. It is set before the stamp is built, because the lines and width are checked straight
    // after construction.
    PremiumArt::stamp_cap = 120;
    EXPECT_EQ(Stamp::stamp_cap, 120);
    Stamp stamp(QStringLiteral("CLUB VELDOR · MENSAL · RENOVA"), QStringLiteral("info"), 14);
    EXPECT_LE(stamp.width(), 120);
    EXPECT_GT(stamp.lines.size(), 1);
}

TEST_F(PremiumArtTest, FitLowersTheSizeUntilTheTextFits)
{
    const QFont face = PremiumArt::bold(30);
    const QString text = QStringLiteral("SEJA MEMBRO");
    // The width of the text at 20 px, measured with the same face, gives the last case a limit
    // that falls between two sizes whatever the font's exact metrics are.
    const double at20 = QFontMetricsF(PremiumArt::bold(20)).horizontalAdvance(text);
    struct Case {
        int size;
        double width;
        int minimum;
        int expected;  // < 0: the largest size that fits, found below
    };
    const Case cases[] = {
        {30, 10000, 10, 30},  // already fits: unchanged
        {30, 1, 10, 10},      // never fits: the minimum
        {8, 1, 10, 8},        // a size already below the minimum stays
        {30, at20 + 0.5, 10, -1},
    };
    // A non-negative expectation is compared directly. The -1 case has no fixed answer, since half
    // a pixel over the 20 px width could also admit a neighbouring size.
    for (const Case& c : cases) {
        const int got = PremiumArt::fit(face, text, c.size, c.width, c.minimum);
        if (c.expected >= 0) {
            EXPECT_EQ(got, c.expected) << c.size << " in " << c.width;
            continue;
        }
        // Two checks pin the largest size that fits: the text at the returned size stays within
        // the width, and at one pixel more it no longer does.
        EXPECT_LE(QFontMetricsF(PremiumArt::bold(got)).horizontalAdvance(text), c.width);
        EXPECT_GT(QFontMetricsF(PremiumArt::bold(got + 1)).horizontalAdvance(text), c.width);
    }
}

TEST_F(PremiumArtTest, TheFacesAreThePackagedCinzel)
{
    EXPECT_STREQ(PremiumArt::FONT_BOLD, "account/fonts/Cinzel-Bold.woff");
    EXPECT_STREQ(PremiumArt::FONT_SEMI, "account/fonts/Cinzel-SemiBold.woff");
    EXPECT_EQ(PremiumArt::bold(17).pixelSize(), 17);
    EXPECT_EQ(PremiumArt::bold(17).weight(), QFont::Bold);
    EXPECT_EQ(PremiumArt::semi(17).weight(), QFont::DemiBold);
    EXPECT_TRUE(PremiumArt::bold(17).family().contains(QLatin1String("Cinzel"), Qt::CaseInsensitive));
}

TEST_F(PremiumArtTest, LabelWithAndWithoutAParent)
{
    // Without a parent nothing else owns the label, so the test deletes it below. The EXPECT
    // checks in between don't return early, so the delete is reached even when one fails.
    QLabel* loose = PremiumArt::label(nullptr, QStringLiteral("solto"), 16);
    EXPECT_EQ(loose->parent(), nullptr);
    EXPECT_EQ(loose->palette().color(QPalette::WindowText), QColor(PremiumArt::CREAM));
    EXPECT_EQ(loose->font().pixelSize(), 16);
    EXPECT_TRUE(loose->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(loose->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(loose->textFormat(), Qt::PlainText);
    delete loose;

    QWidget box;
    auto* col = new QVBoxLayout(&box);
    // A widget already in the column makes the position meaningful: the new label must come after
    // it, not merely be the only item.
    col->addWidget(new QWidget);
    const QFont face = PremiumArt::semi(20);
    // The face is passed by pointer and carries the weight, which must come out as DemiBold. The
    // box owns this label, so there is no delete.
    QLabel* l = PremiumArt::label(&box, QStringLiteral("<b>fim</b>"), 20, QColor(PremiumArt::GOLD), &face,
                                  Qt::AlignRight);
    EXPECT_EQ(l->parent(), &box);
    EXPECT_EQ(col->itemAt(col->count() - 1)->widget(), l);  // the last child
    EXPECT_EQ(l->font().weight(), QFont::DemiBold);
    EXPECT_EQ(l->font().pixelSize(), 20);
    EXPECT_TRUE(l->alignment() & Qt::AlignRight);

    QWidget bare;  // a parent without a layout still takes it as its last child
    QLabel* child = PremiumArt::label(&bare, QStringLiteral("x"), 12);
    EXPECT_EQ(bare.children().last(), child);
}

TEST_F(PremiumArtTest, LabelWrapsAtWordsAndInsideAWordOnlyWhenItMust)
{
    const QFont face = PremiumArt::bold(20);
    const QFontMetricsF fm(face);
    std::unique_ptr<QLabel> l(PremiumArt::label(nullptr, QStringLiteral("REI DAMA TORRE"), 20,
                                                QColor(PremiumArt::CREAM), &face));
    // The cast is unchecked and holds only while PremiumArt::label builds a KitLabel; lines_at is
    // not part of QLabel.
    auto* kit = static_cast<KitLabel*>(l.get());
    // Rounded up with 2 px to spare, the width holds "REI DAMA" but not the third word as well, so
    // the only break falls before "TORRE".
    const int two_words = int(std::ceil(fm.horizontalAdvance(QStringLiteral("REI DAMA")))) + 2;
    EXPECT_EQ(kit->lines_at(2000), QStringList{QStringLiteral("REI DAMA TORRE")});
    EXPECT_EQ(kit->lines_at(two_words), (QStringList{QStringLiteral("REI DAMA"), QStringLiteral("TORRE")}));
    // Each line adds its height and 3 px of spacing.
    EXPECT_EQ(kit->heightForWidth(two_words) - kit->heightForWidth(2000), int(std::ceil(2 * fm.height() + 3)) -
                                                                              int(std::ceil(fm.height())));
    // One word with no blank to break at, far wider than 80 px, forces breaks inside the word.
    l->setText(QStringLiteral("ANTICONSTITUCIONALISSIMAMENTE"));
    const QStringList broken = kit->lines_at(80);
    EXPECT_GT(broken.size(), 1);
    // Joining the pieces with nothing between them must give the word back, so no letter is lost
    // and no hyphen is added. The width check below allows half a pixel for fractional advances.
    EXPECT_EQ(broken.join(QString()), l->text());
    for (const QString& part : broken) EXPECT_LE(fm.horizontalAdvance(part), 80.5) << part.toStdString();
}

TEST_F(PremiumArtTest, LabelTextHasItsShadowOnePixelBelow)
{
    const QFont face = PremiumArt::bold(30);
    std::unique_ptr<QLabel> l(PremiumArt::label(nullptr, QStringLiteral("I"), 30, QColor(Qt::white), &face));
    l->resize(60, l->heightForWidth(60));
    QImage img(l->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground leaves the image transparent around the glyph, so
    // the alpha read below belongs to the label's own drawing.
    l->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    // The lowest row of white ink has dark shadow straight under it.
    int lowest = -1, column = -1;
    // Rows are scanned from top to bottom and each match overwrites the last, so the loop ends on
    // the lowest white row and the rightmost such pixel in it. Asking for full alpha skips the
    // softened edges.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qRed(img.pixel(x, y)) > 240 && qAlpha(img.pixel(x, y)) == 255) lowest = y, column = x;
    // This must stop the test, not just report: with no white ink found, column would still be -1
    // and the pixel read below would fall outside the image.
    ASSERT_GE(lowest, 0);
    const QColor under = img.pixelColor(column, lowest + 1);
    EXPECT_GT(under.alpha(), 150);
    EXPECT_LT(under.red(), 60);
}

// Every icon in gold and in ink, the six panels, the five stamps and the four button styles
// with the disabled look and an icon, as the premium pages compose them.
TEST_F(PremiumArtTest, TheKitLooksAsKept)
{
    QWidget sheet;
    sheet.setAttribute(Qt::WA_DontShowOnScreen);
    sheet.setAutoFillBackground(true);
    QPalette pal = sheet.palette();
    pal.setColor(QPalette::Window, QColor(0x20, 0x1a, 0x12));
    sheet.setPalette(pal);
    // The size is fixed, and is exactly twice the 640 × 225 given to the kept picture below; the
    // two should change together.
    sheet.resize(1280, 450);
    auto* col = new QVBoxLayout(&sheet);
    col->setContentsMargins(16, 16, 16, 16);
    auto* icons = new QGridLayout;
    const char* kinds[] = {"crown",  "shield", "book",     "chart",     "scroll", "chat",   "pawn",
                           "castle", "frame",  "seal",     "star",      "hourglass", "target", "magnifier",
                           "sword",  "trophy", "gem",      "brush",     "calendar",  "megaphone", "heart",
                           "server", "hammer", "people",   "check",     "lock",   "card",   "pix"};
    int i = 0;
    for (const char* kind : kinds) {
        // Each kind takes two cells, plain above and ringed below, 14 kinds to a row pair. Integer
        // division comes first: for i = 15, 15 / 14 * 2 = 2 and 15 % 14 = 1, so the pair sits in
        // rows 2 and 3, column 1.
        icons->addWidget(new Glyph(QString::fromLatin1(kind), 40), i / 14 * 2, i % 14);
        icons->addWidget(new Glyph(QString::fromLatin1(kind), 40, QColor(PremiumArt::GOLD_MID), true),
                         i / 14 * 2 + 1, i % 14);
        ++i;
    }
    col->addLayout(icons);
    auto* frames = new QHBoxLayout;
    for (const char* v : {"dark", "club", "founder", "reward", "test", "parchment"}) {
        auto* f = new Frame(QString::fromLatin1(v), 14);
        f->setFixedSize(190, 130);
        // The string_view makes this compare text; two const char pointers would compare
        // addresses. The label goes in as the last child of the frame, in ink on parchment and
        // cream on the others.
        PremiumArt::label(f, QString::fromLatin1(v).toUpper(), 16,
                          QColor(v == std::string_view("parchment") ? PremiumArt::INK : PremiumArt::CREAM));
        frames->addWidget(f);
    }
    col->addLayout(frames);
    auto* stamps = new QHBoxLayout;
    for (const char* tone : {"new", "info", "ok", "soon", "test"})
        stamps->addWidget(new Stamp(QString::fromLatin1(tone).toUpper() + QStringLiteral(" · SELO"),
                                    QString::fromLatin1(tone), 15));
    stamps->addStretch(1);
    col->addLayout(stamps);
    auto* ctas = new QHBoxLayout;
    for (const char* style : {"gold", "green", "ember", "dark"}) {
        auto* b = new Cta(QString::fromLatin1(style).toUpper(), QString::fromLatin1(style), 56, 20);
        b->icon_kind = QStringLiteral("crown");
        ctas->addWidget(b);
    }
    auto* off = new Cta(QStringLiteral("ESGOTADO"), QStringLiteral("gold"), 56, 20);
    off->setEnabled(false);
    ctas->addWidget(off);
    col->addLayout(ctas);
    // The stretch takes the height left over, so the rows above keep their own heights and stay at
    // the top.
    col->addStretch(1);
    sheet.show();
    // Lets pending layout work finish before the sheet is drawn, so that every widget has its
    // final place.
    QCoreApplication::processEvents();
    QImage img(sheet.size(), QImage::Format_RGB32);
    sheet.render(&img);
    if (const QString dir = qEnvironmentVariable("VELDOR_RENDER_DIR"); !dir.isEmpty())
        img.save(dir + QStringLiteral("/premium_kit_sheet.png"));
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_MONETIZATION_REFERENCES), QSize(640, 225)};
    EXPECT_TRUE(kept.matches(img, QStringLiteral("premium_kit_sheet")));
}

}  // namespace
