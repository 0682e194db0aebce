// veldor-uikit-art --out <assets dir> [--fonts <fontsource dir>] [--only <text>]
// Paints the art kit, the home modal frames, the back-door icon and the countdown pictures.
#include <QPainter>

#include "painter_cli/painter_cli.h"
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
    painter_cli::Run run(app, "veldor-uikit-art");
    if (!run.ready()) return 2;
    for (auto paint :
         {&uikit_art::KitArt::paint, &uikit_art::ModalArt::paint, &uikit_art::IconArt::paint})
        run.save_all(paint());
    if (!run.sheet_file().isEmpty()) write_sheet(run.painted(), run.sheet_file());
    return run.finish();
}
