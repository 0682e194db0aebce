// veldor-xeque-art --out <assets dir> [--fonts <fontsource dir>] [--only <text>]
#include "painter_cli/painter_cli.h"
#include "platform/lanczos.h"
#include "xeque_art/xeque_card_art.h"
#include "xeque_art/xeque_scene_art.h"
#include "xeque_art/xeque_sheet_art.h"
#include "xeque_art/xeque_table_art.h"

namespace {

// The pictures the tutorial page shows far smaller than the table does: each also gets a copy
// at half size beside it, so opening the mode decodes a quarter of their pixels.
bool has_mini(const QString& path)
{
    return path.startsWith(QLatin1String("xeque/art/relogio/")) ||
           path == QLatin1String("xeque/art/interface/botao_xeque_r125_normal.png") ||
           path == QLatin1String("xeque/art/cartas/carta_verso.png") ||
           (path.startsWith(QLatin1String("xeque/art/cartas/carta_")) && !path.contains(QLatin1String("_limpa")));
}

template <class Pictures>
void save_with_minis(painter_cli::Run& run, const Pictures& pictures)
{
    run.save_all(pictures);
    for (const auto& picture : pictures) {
        if (!has_mini(picture.path)) continue;
        QString mini = picture.path;
        mini.replace(QLatin1String(".png"), QLatin1String("_mini.png"));
        run.save(mini, platform::Lanczos::resize(picture.image, picture.image.size() / 2));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    painter_cli::Run run(app, "veldor-xeque-art");
    if (!run.ready()) return 2;
    save_with_minis(run, xeque_art::XequeCardArt::pictures());
    save_with_minis(run, xeque_art::XequeTableArt::pictures());
    run.save_all(xeque_art::XequeSceneArt::pictures());
    run.save_all(xeque_art::XequeSheetArt::pictures());
    return run.finish();
}
