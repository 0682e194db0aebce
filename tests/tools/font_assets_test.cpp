// The table faces as the screens read them from the assets folder: each file is there under
// its name, the font database takes it (woff2 as well as woff) and it is the face the name
// promises.

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace {

TEST(FontAssetsTest, EveryTableFaceLoadsUnderItsName)
{
    const struct {
        const char* path;
        const char* family;  // a word the face's family holds
    } rows[] = {
        {"xeque/art/fontes/Jersey20-Regular.woff2", "Jersey"},
        {"xeque/art/fontes/Jacquard24-Regular.woff2", "Jacquard"},
        {"xeque/art/fontes/VT323-Regular.woff", "VT323"},
        {"xeque/art/fontes/Grenze-Bold.woff", "Grenze"},
        {"marcha/art/fonts/oswald-latin-700-normal.woff", "Oswald"},
        {"marcha/art/fonts/oswald-latin-600-normal.woff", "Oswald"},
        {"marcha/art/fonts/oswald-latin-400-normal.woff", "Oswald"},
        {"account/fonts/Cinzel-Bold.woff", "Cinzel"},
        {"account/fonts/Cinzel-SemiBold.woff", "Cinzel"},
    };
    for (const auto& row : rows) {
        const QString file = QStringLiteral(VELDOR_GENERATED_ASSETS "/") + QLatin1String(row.path);
        const int id = QFontDatabase::addApplicationFont(file);
        ASSERT_GE(id, 0) << row.path;
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        ASSERT_FALSE(families.isEmpty()) << row.path;
        EXPECT_TRUE(families.first().contains(QLatin1String(row.family), Qt::CaseInsensitive))
            << row.path << " gave " << qPrintable(families.first());
    }
}

}  // namespace
