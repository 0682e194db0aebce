#include <gtest/gtest.h>

#include "xeque/xeque_art.h"

// The screen's loader plays every sound of its table, the mp3-named voice line among them.
namespace xeque {
namespace {

TEST(XequeArtSound, EverySoundOfTheTableLoadsOnceAndIsReleased)
{
    XequeArt art;
    for (const Sfx& s : SFX) {
        const audio::SamplePtr first = art.sound(QString::fromLatin1(s.path));
        ASSERT_TRUE(first) << s.kind << " " << s.path << " plays nothing";
        EXPECT_GT(first->data().size(), 1000u) << s.path;
        EXPECT_EQ(art.sound(QString::fromLatin1(s.path)), first) << "loaded twice: " << s.path;
    }
    const audio::SamplePtr voice = art.sound(QStringLiteral("xeque/audio/voz_xeque_mate_derrota.mp3"));
    art.release();
    EXPECT_NE(art.sound(QStringLiteral("xeque/audio/voz_xeque_mate_derrota.mp3")), voice)
        << "kept after release";
    EXPECT_FALSE(art.sound(QStringLiteral("xeque/audio/nenhum.mp3")));
}

}  // namespace
}  // namespace xeque
