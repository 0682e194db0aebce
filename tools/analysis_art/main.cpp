// veldor-analysis-art --out <assets dir> [--fonts <fontsource dir>] [--only <text>]
#include "analysis_art.h"
#include "painter_cli/painter_cli.h"

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    painter_cli::Run run(app, "veldor-analysis-art");
    if (!run.ready()) return 2;
    run.save(QStringLiteral("analysis/art/duelo_fundo.png"), analysis_art::paint_duel());
    return run.finish();
}
