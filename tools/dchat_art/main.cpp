// veldor-dchat-art --out <assets dir> [--fonts <fontsource dir>] [--only <text>]
#include "dchat_art.h"
#include "painter_cli/painter_cli.h"

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    painter_cli::Run run(app, "veldor-dchat-art");
    if (!run.ready()) return 2;
    run.save_all(dchat_art::DchatArt::pictures());
    return run.finish();
}
