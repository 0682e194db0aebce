// veldor-skin-art --out <assets dir> [--fonts <fontsource dir>] [--only <text>]
// Paints the desktop match table and the phone match HUD pictures.
#include "painter_cli/painter_cli.h"
#include "skin_art/skin_pictures.h"

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    painter_cli::Run run(app, "veldor-skin-art");
    if (!run.ready()) return 2;
    // The table stands in the forest of the desk home.
    const QImage forest(run.out().filePath(QStringLiteral("presentation_v019/forest_wide.png")));
    run.save_all(skin_art::table_art(forest));
    run.save_all(skin_art::hud_art(forest));
    return run.finish();
}
