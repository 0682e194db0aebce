// veldor-stage-art --out <assets dir> [--fonts <fontsource dir>] [--only <text>]
//                  [--sheet <file>]
// veldor-stage-art --water-from <forest png> --water-out <file>
// Paints the match presentation's pictures, or reads the forest's water table.
#include <QPainter>
#include <QSaveFile>

#include "painter_cli/painter_cli.h"
#include "stage_art/stage_pictures.h"
#include "stage_art/water_table.h"

namespace {

// Returns the process exit code: 0 when the table is written, 1 when the picture can't be read or
// the file can't be written.
int write_water(const QString& forest, const QString& out)
{
    const QImage art(forest);
    if (art.isNull()) {
        std::fprintf(stderr, "veldor-stage-art: cannot read %s\n", qPrintable(forest));
        return 1;
    }
    const auto spots = stage_art::WaterTable::spots(art);
    // QSaveFile does not create missing folders.
    QDir().mkpath(QFileInfo(out).absolutePath());
    QSaveFile f(out);
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failure at any
    // of the three steps leaves an earlier table as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(stage_art::WaterTable::initialiser(spots)) < 0 ||
        !f.commit()) {
        std::fprintf(stderr, "veldor-stage-art: cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("veldor-stage-art: %zu water spots\n", spots.size());
    return 0;
}

// Works in two passes, because the sheet's height is known only after every picture has been given
// a place.
void write_sheet(const QList<QImage>& pictures, const QString& file)
{
    constexpr int WIDTH = 2400;
    int x = 10, y = 10, row = 0;
    QList<QRect> at;
    for (const QImage& image : pictures) {
        const QSize s = image.size().scaled(QSize(620, 620), Qt::KeepAspectRatio);
        // A row breaks before a picture would cross the right margin. At 620 px wide, pictures
        // start at 10, 640 and 1270, and a fourth would end at 2520, so it opens a new row below
        // the tallest of this one.
        if (x + s.width() > WIDTH - 10) { x = 10; y += row + 10; row = 0; }
        at.push_back(QRect(QPoint(x, y), s));
        x += s.width() + 10;
        row = std::max(row, s.height());
    }
    QImage sheet(WIDTH, y + row + 10, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x2c, 0x3a, 0x2e));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < pictures.size(); ++i) p.drawImage(at[i], pictures[i]);
    p.end();
    sheet.save(file);
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QCommandLineOption water_from_opt("water-from", "Forest picture to read the water of.",
                                            "png");
    const QCommandLineOption water_out_opt("water-out", "Where to write the water table.", "file");
    painter_cli::Run run(app, "veldor-stage-art", {water_from_opt, water_out_opt});
    // The water mode is handled before run.ready() and returns at once, so no picture is painted
    // in it.
    if (run.parser().isSet(water_from_opt))
        return write_water(run.parser().value(water_from_opt), run.parser().value(water_out_opt));
    if (!run.ready()) return 2;
    for (auto paint : {&stage_art::result_art, &stage_art::bot_face_art,
                       &stage_art::modal_abandon_art, &stage_art::foliage_art})
        run.save_all(paint());
    if (!run.sheet_file().isEmpty()) write_sheet(run.painted(), run.sheet_file());
    return run.finish();
}
