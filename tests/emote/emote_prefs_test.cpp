/*
 * Checks one on/off choice that lives in three places: a value held in memory for the run, an ini
 * file behind it, and a signal that announces changes. The cases call EmotePrefs, then look at the
 * file through a separate IniSettings, and use forget() to stand for a restart. The final case is
 * independent of the file: it draws the icon and probes single pixels at computed points.
 */
#include "emote/emote_prefs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <cmath>
#include <numbers>

#include "platform/data_dir.h"
#include "platform/ini_settings.h"

namespace {

using emote::EmotePrefs;

QString cfg()
{
    return platform::DataDir::file(QString::fromLatin1(EmotePrefs::FILE_NAME));
}

// Each case starts on a fresh device: no file, nothing read yet.
class EmotePrefsTest : public testing::Test {
protected:
    // The held value and the file outlive a single case, so both are cleared before and after.
    void SetUp() override { clean(); }
    void TearDown() override { clean(); }
    static void clean()
    {
        QFile::remove(cfg());
        // The temporary path can be a directory, as the failed-save case makes it, or a plain
        // file; each needs its own removal call.
        QDir(cfg() + QStringLiteral(".tmp")).removeRecursively();
        QFile::remove(cfg() + QStringLiteral(".tmp"));
        EmotePrefs::forget();
    }
    static void write(const QByteArray& bytes)
    {
        // The file is flushed and closed when f leaves scope, so the bytes are on disk before the
        // caller reads. A failed ASSERT leaves only this helper, not the calling test.
        QFile f(cfg());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static platform::IniSettings stored() { return platform::IniSettings(cfg()); }
};

TEST_F(EmotePrefsTest, OnByDefaultAndToggleOnAFreshDeviceWritesOff)
{
    EXPECT_TRUE(EmotePrefs::enabled());
    EXPECT_FALSE(QFile::exists(cfg())) << "reading alone writes nothing";
    EXPECT_FALSE(EmotePrefs::toggle());
    EXPECT_FALSE(EmotePrefs::enabled());
    ASSERT_TRUE(stored().has("emotes", "enabled"));
    // The fallback is true, so a false here must come from the file.
    EXPECT_FALSE(stored().bool_value("emotes", "enabled", true));
}

TEST_F(EmotePrefsTest, TheChoiceOutlivesARestartAndKeepsOtherKeys)
{
    platform::IniSettings other(cfg());
    other.set_value("emotes", "visto", 3);
    other.set_value("extra", "nome", QStringLiteral("x"));
    EmotePrefs::set_enabled(false);
    EmotePrefs::forget();  // the next run
    EXPECT_FALSE(EmotePrefs::enabled());
    EXPECT_EQ(stored().int_value("emotes", "visto"), 3);
    EXPECT_EQ(stored().string_value("extra", "nome"), "x");
    EXPECT_TRUE(EmotePrefs::toggle());
    EmotePrefs::forget();
    EXPECT_TRUE(EmotePrefs::enabled());
}

// A damaged file never turns emotes off; only a readable "false" does.
TEST_F(EmotePrefsTest, DamagedFilesLeaveEmotesOn)
{
    // The binary row passes its length because it begins with a zero byte, where a plain C string
    // would end.
    const struct {
        const char* name;
        QByteArray bytes;
        bool want;
    } cases[] = {
        {"empty", "", true},
        {"torn mid-key", "[emotes]\nenab", true},
        {"torn mid-value", "[emotes]\nenabled=fa", true},
        {"binary", QByteArray("\x00\xff\xfe[\x01]=\x02", 8), true},
        {"other section", "[outros]\nenabled=false\n", true},
        {"not a bool", "[emotes]\nenabled=\"talvez\"\n", true},
        {"readable off", "[emotes]\nenabled=false\n", false},
    };
    for (const auto& c : cases) {
        // Without this, the value read for the previous row would still be held and the new bytes
        // would not be looked at.
        clean();
        write(c.bytes);
        EXPECT_EQ(EmotePrefs::enabled(), c.want) << c.name;
    }
}

TEST_F(EmotePrefsTest, HeldInMemoryOnceReadAndEveryChangeIsSignalledOnce)
{
    EXPECT_TRUE(EmotePrefs::enabled());
    write("[emotes]\nenabled=false\n");  // another writer, behind our back
    EXPECT_TRUE(EmotePrefs::enabled()) << "read once per run";

    QSignalSpy changed(EmotePrefs::notifier(), &EmotePrefs::changed);
    // Compared with the held value, which is true, not with the file, which now says false.
    EmotePrefs::set_enabled(true);
    EXPECT_EQ(changed.count(), 0) << "no change, no signal";
    EmotePrefs::toggle();
    EmotePrefs::toggle();
    ASSERT_EQ(changed.count(), 2);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
    EXPECT_TRUE(changed.at(1).at(0).toBool());
}

// A save that cannot reach the disk keeps the new value for the run.
TEST_F(EmotePrefsTest, AFailedSaveKeepsTheValueInMemory)
{
    ASSERT_TRUE(QDir().mkpath(cfg() + QStringLiteral(".tmp")));  // blocks the atomic write
    // The result is the new value, not whether the save worked.
    EXPECT_FALSE(EmotePrefs::toggle());
    EXPECT_FALSE(EmotePrefs::enabled());
    EXPECT_FALSE(QFile::exists(cfg()));
}

// The icon: an open ring with a tail at its gap, two eyes and a smile, in the given colour.
TEST(EmoteIcon, DrawsTheBalloonFaceInOneColour)
{
    const int side = 100;
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        EmotePrefs::draw_icon(p, QRectF(0, 0, side, side), QColor(0x20, 0xa0, 0x60));
    }
    // The face sits slightly above the middle: centre (50, 46), radius 36.
    const QPointF c(50, 50 - 0.04 * side);
    const double r = 0.36 * side;
    // Angles grow clockwise because y points down: 270 is the top, 180 lands on (14, 46), and 107
    // falls just left of the bottom, near (39.5, 80.4).
    const auto at = [&](double deg, double radius) {
        const double a = deg * std::numbers::pi / 180;
        return (c + QPointF(std::cos(a), std::sin(a)) * radius).toPoint();
    };
    const auto alpha = [&](QPoint pt) { return qAlpha(img.pixel(pt)); };
    for (double deg : {0.0, 180.0, 270.0, 45.0})
        EXPECT_EQ(alpha(at(deg, r)), 255) << "ring at " << deg;
    EXPECT_EQ(alpha(at(107, r)), 0) << "the ring's gap";
    EXPECT_EQ(alpha((c + QPointF(-0.728 * r, 0.882 * r)).toPoint()), 255) << "the tail";
    EXPECT_EQ(alpha((c + QPointF(-0.36 * r, -0.2 * r)).toPoint()), 255) << "left eye";
    EXPECT_EQ(alpha((c + QPointF(0.36 * r, -0.2 * r)).toPoint()), 255) << "right eye";
    EXPECT_EQ(alpha((c + QPointF(0, 0.52 * r)).toPoint()), 255) << "smile";
    EXPECT_EQ(alpha(c.toPoint()), 0) << "the face is open";
    EXPECT_EQ(alpha(QPoint(2, 2)), 0);
    // Taken from a fully opaque pixel, where premultiplied storage loses no colour precision.
    const QColor seen = QColor::fromRgba(img.pixel(at(180, r)));
    EXPECT_EQ(seen.rgb(), QColor(0x20, 0xa0, 0x60).rgb());
}

}  // namespace
