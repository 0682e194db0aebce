#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

#include "hub_forest_art.h"

// veldor-hub-art --out ASSETS_DIR
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--out"));
    if (at < 0 || at + 1 >= args.size()) {
        std::fprintf(stderr, "usage: veldor-hub-art --out DIR\n");
        return 2;
    }
    const QDir out(args.at(at + 1));
    out.mkpath(QStringLiteral("ui_v022/assets"));
    const bool ok =
        hub_art::HubForestArt::paint_forest().save(out.filePath("ui_v022/assets/home_forest_v9.png")) &&
        hub_art::HubForestArt::paint_spirit().save(out.filePath("ui_v022/assets/water_spirit.png"));
    if (!ok) std::fprintf(stderr, "veldor-hub-art: could not write the pictures\n");
    return ok ? 0 : 1;
}
