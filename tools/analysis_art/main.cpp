#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

#include "analysis_art.h"

// veldor-analysis-art --out ASSETS_DIR
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--out"));
    if (at < 0 || at + 1 >= args.size()) {
        std::fprintf(stderr, "usage: veldor-analysis-art --out DIR\n");
        return 2;
    }
    const QDir out(args.at(at + 1));
    QVector<analysis_art::Picture> pictures = analysis_art::paint_glyphs();
    pictures.prepend({QStringLiteral("analysis/art/duelo_fundo.png"), analysis_art::paint_duel()});
    bool ok = true;
    for (const auto& picture : pictures) {
        const QString file = out.filePath(picture.path);
        out.mkpath(QFileInfo(file).path());
        ok = picture.image.save(file) && ok;
    }
    if (!ok) std::fprintf(stderr, "veldor-analysis-art: could not write the pictures\n");
    return ok ? 0 : 1;
}
