// veldor-ranked-art --out <assets dir> [--fonts <fontsource dir>] [--only <text>]
// Paints the online screens' pictures.
#include "painter_cli/painter_cli.h"
#include "ranked_art/ranked_pictures.h"

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    painter_cli::Run run(app, "veldor-ranked-art");
    if (!run.ready()) return 2;
    for (auto paint : {&ranked_art::lobby_art, &ranked_art::card_art, &ranked_art::phone_lobby_art})
        run.save_all(paint());
    return run.finish();
}
