// veldor-login-art --out <assets dir> [--fonts <fontsource dir>] [--only <text>]
// Paints the login overlay's page art, plates and divider.
#include "login_art/login_painter.h"
#include "painter_cli/painter_cli.h"

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    painter_cli::Run run(app, "veldor-login-art");
    if (!run.ready()) return 2;
    run.save_all(login_art::LoginPainter::paint());
    return run.finish();
}
