// veldor-marcha-art --out <assets dir> [--fonts <fontsource dir>] [--only <text>]
#include "marcha_art/board_art.h"
#include "marcha_art/card_art.h"
#include "marcha_art/hall_art.h"
#include "marcha_art/piece_art.h"
#include "marcha_art/table_art.h"
#include "painter_cli/painter_cli.h"

// Fonts and text metrics need a QGuiApplication, so app comes before the first picture.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    painter_cli::Run run(app, "veldor-marcha-art");
    // Exit code 2 means the run never got ready; nothing is painted then.
    if (!run.ready()) return 2;
    run.save_all(marcha_art::TableArt::pictures());
    run.save_all(marcha_art::BoardArt::overlays());
    run.save_all(marcha_art::HallArt::pictures());
    run.save_all(marcha_art::CardArt::pictures());
    run.save_all(marcha_art::PieceArt::pictures());
    // Asked for after the last save_all, since the sheet is made from run.painted().
    if (!run.sheet_file().isEmpty()) painter_cli::write_sheet(run.painted(), run.sheet_file());
    return run.finish();
}
