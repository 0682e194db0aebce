#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

#include "phone_home_art.h"
#include "phone_kit.h"
#include "phone_page_art.h"
#include "platform/fonts.h"

// veldor-phone-art --out ASSETS_DIR [--fonts FONTSOURCE_DIR]
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--out"));
    if (at < 0 || at + 1 >= args.size()) {
        std::fprintf(stderr, "usage: veldor-phone-art --out DIR [--fonts DIR]\n");
        return 2;
    }
    const qsizetype fonts = args.indexOf(QStringLiteral("--fonts"));
    if (fonts >= 0 && fonts + 1 < args.size()) platform::Fonts::register_from(args.at(fonts + 1));
    const QDir out(args.at(at + 1));
    bool ok = true;
    QList<phone_art::Picture> pictures = phone_art::PhoneHomeArt::pictures();
    pictures += phone_art::PhonePageArt::pictures();
    for (const phone_art::Picture& picture : pictures) {
        const QString file = out.filePath(picture.path);
        out.mkpath(QFileInfo(file).path());
        ok = picture.image.save(file) && ok;
    }
    if (!ok) std::fprintf(stderr, "veldor-phone-art: could not write the pictures\n");
    return ok ? 0 : 1;
}
