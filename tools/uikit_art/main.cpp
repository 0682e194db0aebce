// veldor-uikit-art --out <assets dir> [--fonts <fontsource dir>] [--only <text>]
// Paints the art kit, the home modal frames, the back-door icon and the countdown pictures.
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

#include "platform/fonts.h"
#include "uikit_art/icon_art.h"
#include "uikit_art/kit_art.h"
#include "uikit_art/modal_art.h"

namespace {

// Every picture on a mid forest-green ground, rows packed left to right, for looking at.
void write_sheet(const QList<QImage>& pictures, const QString& file)
{
    constexpr int WIDTH = 1800;
    int x = 10, y = 10, row = 0;
    QList<QPoint> at;
    for (const QImage& image : pictures) {
        const QSize s = image.size().boundedTo(QSize(WIDTH - 20, 900));
        if (x + s.width() > WIDTH - 10) {
            x = 10;
            y += row + 10;
            row = 0;
        }
        at.push_back(QPoint(x, y));
        x += s.width() + 10;
        row = std::max(row, s.height());
    }
    QImage sheet(WIDTH, y + row + 10, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x2c, 0x3a, 0x2e));
    QPainter p(&sheet);
    for (int i = 0; i < pictures.size(); ++i) {
        const QSize s = pictures[i].size().boundedTo(QSize(WIDTH - 20, 900));
        p.drawImage(QRect(at[i], s), pictures[i]);
    }
    p.end();
    sheet.save(file);
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    QCommandLineOption out_opt("out", "Assets folder to write into.", "dir");
    QCommandLineOption fonts_opt("fonts", "Folder of the fontsource packages.", "dir");
    QCommandLineOption only_opt("only", "Paint only pictures whose path holds this text.", "text");
    QCommandLineOption sheet_opt("sheet", "Also write a contact sheet of what was painted.",
                                 "file");
    parser.addOptions({out_opt, fonts_opt, only_opt, sheet_opt});
    parser.process(app);
    if (!parser.isSet(out_opt)) {
        std::fprintf(stderr, "veldor-uikit-art: --out is required\n");
        return 2;
    }
    if (parser.isSet(fonts_opt))
        platform::Fonts::register_from(parser.value(fonts_opt));
    else
        platform::Fonts::apply();

    const QDir out(parser.value(out_opt));
    const QString only = parser.value(only_opt);
    int failed = 0;
    int written = 0;
    QList<QImage> painted;
    for (auto paint :
         {&uikit_art::KitArt::paint, &uikit_art::ModalArt::paint, &uikit_art::IconArt::paint}) {
        for (const uikit_art::PaintedPicture& picture : paint()) {
            if (!only.isEmpty() && !picture.path.contains(only)) continue;
            const QString file = out.filePath(picture.path);
            QDir().mkpath(QFileInfo(file).absolutePath());
            if (!picture.image.save(file, "PNG")) {
                std::fprintf(stderr, "veldor-uikit-art: cannot write %s\n", qPrintable(file));
                ++failed;
            } else {
                ++written;
                painted.push_back(picture.image);
            }
        }
    }
    if (parser.isSet(sheet_opt)) write_sheet(painted, parser.value(sheet_opt));
    std::printf("veldor-uikit-art: %d pictures\n", written);
    return failed ? 1 : 0;
}
