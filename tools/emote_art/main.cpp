// veldor-emote-art --out <assets dir> [--only <text>]
// Paints the emote banner shown beside a portrait.
#include "emote_art/banner_art.h"
#include "painter_cli/painter_cli.h"

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    painter_cli::Run run(app, "veldor-emote-art");
    if (!run.ready()) return 2;
    run.save(QStringLiteral("social/art/emote_banner.png"), emote_art::banner());
    return run.finish();
}
