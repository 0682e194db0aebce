#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

#include "desk_chrome_art.h"
#include "hub_forest_art.h"
#include "profile_page_art.h"
#include "pages_art.h"
#include "platform/fonts.h"

// veldor-hub-art --out ASSETS_DIR [--fonts FONTSOURCE_DIR]
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--out"));
    if (at < 0 || at + 1 >= args.size()) {
        std::fprintf(stderr, "usage: veldor-hub-art --out DIR [--fonts DIR]\n");
        return 2;
    }
    const qsizetype fonts = args.indexOf(QStringLiteral("--fonts"));
    if (fonts >= 0 && fonts + 1 < args.size()) platform::Fonts::register_from(args.at(fonts + 1));
    const QDir out(args.at(at + 1));
    out.mkpath(QStringLiteral("ui_v022/assets"));
    // The desk home is the living forest with the menu, the logo and the plaques painted in.
    QImage forest = hub_art::HubForestArt::paint_forest();
    hub_art::DeskChromeArt::paint_into_forest(forest);
    bool ok = forest.save(out.filePath("ui_v022/assets/home_forest_v9.png")) &&
              hub_art::HubForestArt::paint_spirit().save(out.filePath("ui_v022/assets/water_spirit.png"));
    QList<hub_art::DeskPicture> pictures = hub_art::DeskChromeArt::pictures();
    pictures += hub_art::ProfilePageArt::pictures();
    pictures += hub_art::PagesArt::pictures();
    for (const hub_art::DeskPicture& picture : pictures) {
        const QString file = out.filePath(picture.path);
        out.mkpath(QFileInfo(file).path());
        ok = picture.image.save(file) && ok;
    }
    if (!ok) std::fprintf(stderr, "veldor-hub-art: could not write the pictures\n");
    return ok ? 0 : 1;
}
