// veldor-skin-art --out <assets dir> [--fonts <fontsource dir>] [--only <text>]
// Paints the desktop match table and the phone match HUD pictures.
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

#include "platform/fonts.h"
#include "skin_art/skin_pictures.h"

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    QCommandLineOption out_opt("out", "Assets folder to write into.", "dir");
    QCommandLineOption fonts_opt("fonts", "Folder of the fontsource packages.", "dir");
    QCommandLineOption only_opt("only", "Paint only pictures whose path holds this text.", "text");
    parser.addOptions({out_opt, fonts_opt, only_opt});
    parser.process(app);
    if (!parser.isSet(out_opt)) {
        std::fprintf(stderr, "veldor-skin-art: --out is required\n");
        return 2;
    }
    if (parser.isSet(fonts_opt)) platform::Fonts::register_from(parser.value(fonts_opt));
    else platform::Fonts::apply();
    const QDir out(parser.value(out_opt));
    const QString only = parser.value(only_opt);
    // The table stands in the forest of the desk home.
    const QImage forest(out.filePath(QStringLiteral("presentation_v019/forest_wide.png")));
    int failed = 0, written = 0;
    for (const auto& family : {skin_art::table_art(forest), skin_art::hud_art(forest)}) {
        for (const skin_art::Picture& picture : family) {
            if (!only.isEmpty() && !picture.path.contains(only)) continue;
            const QString file = out.filePath(picture.path);
            QDir().mkpath(QFileInfo(file).absolutePath());
            if (!picture.image.save(file, "PNG")) {
                std::fprintf(stderr, "veldor-skin-art: cannot write %s\n", qPrintable(file));
                ++failed;
            } else {
                ++written;
            }
        }
    }
    std::printf("veldor-skin-art: %d pictures\n", written);
    return failed ? 1 : 0;
}
