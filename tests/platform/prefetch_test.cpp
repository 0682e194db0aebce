#include "platform/prefetch.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

namespace {

// A picture read ahead is the picture the file holds, handed over once; whoever comes later,
// or asks for one never started, reads the file itself.
TEST(Prefetch, HandsOverTheReadPictureOnce)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("art.png"));
    QImage art(64, 32, QImage::Format_ARGB32);
    art.fill(QColor(200, 120, 40, 180));
    ASSERT_TRUE(art.save(file));

    EXPECT_TRUE(platform::Prefetch::take(file).isNull()) << "nothing was started";
    platform::Prefetch::start(file);
    platform::Prefetch::start(file);  // once is enough
    const QImage read = platform::Prefetch::take(file);
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read, QImage(file));
    EXPECT_TRUE(platform::Prefetch::take(file).isNull()) << "handed over once";
    EXPECT_EQ(platform::Prefetch::take_or_read(file), read) << "read again when none is waiting";

    platform::Prefetch::start(dir.filePath(QStringLiteral("missing.png")));
    EXPECT_TRUE(platform::Prefetch::take(dir.filePath(QStringLiteral("missing.png"))).isNull());
    platform::Prefetch::start(QString());
    EXPECT_TRUE(platform::Prefetch::take(QString()).isNull());
}

}  // namespace
