// veldor-login-art --out <assets dir> [--fonts <fontsource dir>] [--only <text>]
// Paints the login overlay's page art, plates and divider.
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

#include "login_art/login_painter.h"
#include "platform/fonts.h"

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
        std::fprintf(stderr, "veldor-login-art: --out is required\n");
        return 2;
    }
    if (parser.isSet(fonts_opt)) platform::Fonts::register_from(parser.value(fonts_opt));
    else platform::Fonts::apply();

    const QDir out(parser.value(out_opt));
    const QString only = parser.value(only_opt);
    int failed = 0, written = 0;
    for (const login_art::PaintedPicture& picture : login_art::LoginPainter::paint()) {
        if (!only.isEmpty() && !picture.path.contains(only)) continue;
        const QString file = out.filePath(picture.path);
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (!picture.image.save(file, "PNG")) {
            std::fprintf(stderr, "veldor-login-art: cannot write %s\n", qPrintable(file));
            ++failed;
        } else {
            ++written;
        }
    }
    std::printf("veldor-login-art: %d pictures\n", written);
    return failed ? 1 : 0;
}
