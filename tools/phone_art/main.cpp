// veldor-phone-art --out <assets dir> [--fonts <fontsource dir>] [--only <text>]
#include "painter_cli/painter_cli.h"
#include "phone_home_art.h"
#include "phone_kit.h"
#include "phone_page_art.h"

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    painter_cli::Run run(app, "veldor-phone-art");
    if (!run.ready()) return 2;
    run.save_all(phone_art::PhoneHomeArt::pictures());
    run.save_all(phone_art::PhonePageArt::pictures());
    return run.finish();
}
