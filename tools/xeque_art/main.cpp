// veldor-xeque-art --out <assets dir> [--fonts <fontsource dir>] [--only <text>]
#include "painter_cli/painter_cli.h"
#include "xeque_art/xeque_card_art.h"
#include "xeque_art/xeque_scene_art.h"
#include "xeque_art/xeque_sheet_art.h"
#include "xeque_art/xeque_table_art.h"

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    painter_cli::Run run(app, "veldor-xeque-art");
    if (!run.ready()) return 2;
    run.save_all(xeque_art::XequeCardArt::pictures());
    run.save_all(xeque_art::XequeTableArt::pictures());
    run.save_all(xeque_art::XequeSceneArt::pictures());
    run.save_all(xeque_art::XequeSheetArt::pictures());
    return run.finish();
}
