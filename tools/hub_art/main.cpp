// veldor-hub-art --out <assets dir> [--fonts <fontsource dir>] [--only <text>]
#include "desk_chrome_art.h"
#include "hub_forest_art.h"
#include "pages_art.h"
#include "painter_cli/painter_cli.h"
#include "profile_page_art.h"
#include "wide_patch_art.h"

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    painter_cli::Run run(app, "veldor-hub-art");
    if (!run.ready()) return 2;
    // The desk home is the living forest with the menu, the logo and the plaques painted in.
    QImage forest = hub_art::HubForestArt::paint_forest();
    hub_art::DeskChromeArt::paint_into_forest(forest);
    run.save(QStringLiteral("ui_v022/assets/home_forest_v9.png"), forest);
    run.save_all(hub_art::WidePatchArt::pictures(
        hub_art::DeskChromeArt::paint_plates_alone(forest.size())));
    run.save(QStringLiteral("ui_v022/assets/water_spirit.png"),
             hub_art::HubForestArt::paint_spirit());
    run.save_all(hub_art::DeskChromeArt::pictures());
    run.save_all(hub_art::ProfilePageArt::pictures());
    run.save_all(hub_art::PagesArt::pictures());
    return run.finish();
}
