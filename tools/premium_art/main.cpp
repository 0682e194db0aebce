// veldor-premium-art --out <assets dir> [--only <text>]
#include "painter_cli/painter_cli.h"
#include "splash_art.h"

// Exits with 2 before painting anything if the run is not ready; otherwise finish() supplies the
// exit code.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    painter_cli::Run run(app, "veldor-premium-art");
    if (!run.ready()) return 2;
    run.save(QString::fromLatin1(premium_art::SplashArt::PATH), premium_art::SplashArt::paint());
    return run.finish();
}
