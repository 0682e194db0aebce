// veldor-ranked-art --out <assets dir> [--fonts <fontsource dir>] [--only <text>]
// Paints the online screens' pictures.
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

#include "platform/fonts.h"
#include "ranked_art/ranked_pictures.h"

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
        std::fprintf(stderr, "veldor-ranked-art: --out is required\n");
        return 2;
    }
    if (parser.isSet(fonts_opt)) platform::Fonts::register_from(parser.value(fonts_opt));
    else platform::Fonts::apply();
    const QDir out(parser.value(out_opt));
    const QString only = parser.value(only_opt);
    int failed = 0, painted = 0;
    for (auto paint : {&ranked_art::lobby_art, &ranked_art::card_art, &ranked_art::phone_lobby_art}) {
        for (const ranked_art::Picture& picture : paint()) {
            if (!only.isEmpty() && !picture.path.contains(only)) continue;
            const QString file = out.filePath(picture.path);
            QDir().mkpath(QFileInfo(file).absolutePath());
            if (!picture.image.save(file, "PNG")) {
                std::fprintf(stderr, "veldor-ranked-art: cannot write %s\n", qPrintable(file));
                ++failed;
            } else {
                ++painted;
            }
        }
    }
    std::printf("veldor-ranked-art: %d pictures\n", painted);
    return failed ? 1 : 0;
}
