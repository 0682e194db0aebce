// veldor-friends-art --out <assets dir> [--fonts <fontsource dir>] [--only <text>]
#include "friends_art.h"
#include "painter_cli/painter_cli.h"

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    painter_cli::Run run(app, "veldor-friends-art");
    if (!run.ready()) return 2;
    run.save_all(friends_art::FriendsArt::pictures());
    return run.finish();
}
