/*
 * Checks that the bundled font files get registered and that the helpers for each role return
 * fonts which resolve to them. The main test needs the font packages on disk and is skipped
 * without them. The other one points registration at an empty folder and needs no packages.
 */
#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>

#include "qt_print.h"

namespace {

using platform::Fonts;

// One folder, cinzel/files, stands for the whole set of packages, so a partial install still runs
// the test and can fail it.
bool fonts_installed()
{
    for (const QString& folder : Fonts::search_folders())
        if (QFileInfo(folder + QStringLiteral("/cinzel/files")).isDir()) return true;
    return false;
}

TEST(FontsTest, FamiliesRegisteredAndMatchedByTheHelpers)
{
    if (!fonts_installed()) GTEST_SKIP() << "font packages not installed (scripts/setup)";
    ASSERT_TRUE(Fonts::apply());
    EXPECT_TRUE(Fonts::apply());  // once only, same answer

    // Read after apply(), so that the families it registered are in the list.
    const QStringList known = QFontDatabase::families();
    struct Role {
        QString family;
        QFont font;
        const char* expected_start;
        int weight;
    };
    // Roles without a weight argument show the default: 700 for title, condensed and display, 500
    // for body.
    for (const Role& role :
         {Role{Fonts::title_family(), Fonts::title_font(32), "Cinzel", 700},
          Role{Fonts::title_family(600), Fonts::title_font(32, QFont::DemiBold), "Cinzel", 600},
          Role{Fonts::body_family(), Fonts::body_font(18), "Alegreya", 500},
          Role{Fonts::body_family(700), Fonts::body_font(18, QFont::Bold), "Alegreya", 700},
          Role{Fonts::condensed_family(), Fonts::condensed_font(20), "Oswald", 700},
          Role{Fonts::condensed_family(400), Fonts::condensed_font(20, QFont::Normal), "Oswald",
               400},
          // A weight between files picks the nearest file.
          Role{Fonts::condensed_family(450), Fonts::condensed_font(20, 450), "Oswald", 400},
          Role{Fonts::display_family(), Fonts::display_font(20), "Grenze", 700}}) {
        // Just the start of the name is fixed here. The full name is checked against the database
        // and the resolved font below.
        EXPECT_TRUE(role.family.startsWith(QLatin1String(role.expected_start)))
            << role.family.toStdString();
        EXPECT_TRUE(known.contains(role.family)) << role.family.toStdString();
        // The font the helper builds really resolves to the registered face.
        EXPECT_EQ(QFontInfo(role.font).family(), role.family);
        // QFontInfo reports the font that was really matched, while QFont would merely repeat the
        // requested weight.
        EXPECT_EQ(QFontInfo(role.font).weight(), role.weight) << role.family.toStdString();
    }
    EXPECT_EQ(Fonts::title_font(32).pixelSize(), 32);
    // The XEQUE table's two faces of one weight each.
    EXPECT_TRUE(QFontInfo(Fonts::pixel_font(20)).family().startsWith(QLatin1String("Jersey")));
    EXPECT_TRUE(
        QFontInfo(Fonts::blackletter_font(20)).family().startsWith(QLatin1String("Jacquard")));
    EXPECT_TRUE(QFontInfo(Fonts::mono_font(20)).family().startsWith(QLatin1String("VT323")));
}

TEST(FontsTest, MissingFolderCountsEveryFileAndHelpersStillWork)
{
    QTemporaryDir empty;
    // The return value counts the files that could not be registered, so an empty folder gives the
    // full number.
    EXPECT_EQ(Fonts::register_from(empty.path()), 11);
    // This is the requested size, which holds whatever face the system falls back to.
    EXPECT_EQ(Fonts::body_font(16).pixelSize(), 16);
}

}  // namespace
