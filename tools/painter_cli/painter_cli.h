#pragma once

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstdio>

#include "platform/fonts.h"

// The command line and the writing every painter shares:
//   <name> --out <assets dir> [--fonts <fontsource dir>] [--only <text>] [--sheet <file>]
// plus whatever options a painter adds. Pictures go where the game looks for them; a file
// ending in .webp is written as WebP, every other as PNG.
namespace painter_cli {

class Run {
public:
    Run(QGuiApplication& app, const char* name, const QList<QCommandLineOption>& extra = {})
        : _name(name),
          _out_opt(QStringLiteral("out"), QStringLiteral("Assets folder to write into."),
                   QStringLiteral("dir")),
          _fonts_opt(QStringLiteral("fonts"), QStringLiteral("Folder of the fontsource packages."),
                     QStringLiteral("dir")),
          _only_opt(QStringLiteral("only"),
                    QStringLiteral("Paint only pictures whose path holds this text."),
                    QStringLiteral("text")),
          _sheet_opt(QStringLiteral("sheet"),
                     QStringLiteral("Also write a contact sheet of what was painted."),
                     QStringLiteral("file"))
    {
        _parser.addOptions({_out_opt, _fonts_opt, _only_opt, _sheet_opt});
        _parser.addOptions(extra);
        _parser.process(app);
    }

    const QCommandLineParser& parser() const { return _parser; }

    // False, with the reason printed, when there is nowhere to write. Registers the fonts.
    bool ready()
    {
        if (!_parser.isSet(_out_opt)) {
            std::fprintf(stderr, "%s: --out is required\n", _name);
            return false;
        }
        if (_parser.isSet(_fonts_opt)) platform::Fonts::register_from(_parser.value(_fonts_opt));
        else platform::Fonts::apply();
        _out = QDir(_parser.value(_out_opt));
        return true;
    }

    QDir out() const { return _out; }
    QString only() const { return _parser.value(_only_opt); }
    bool wants(const QString& path) const { return only().isEmpty() || path.contains(only()); }

    // Writes one picture at its path under the assets folder, unless --only leaves it out.
    bool save(const QString& path, const QImage& image)
    {
        if (!wants(path)) return true;
        const QString file = _out.filePath(path);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QImageWriter writer(file);
        if (file.endsWith(QLatin1String(".webp"))) {
            writer.setFormat("webp");
            writer.setQuality(92);
        } else {
            writer.setFormat("png");
        }
        if (!writer.write(image)) {
            std::fprintf(stderr, "%s: cannot write %s: %s\n", _name, qPrintable(file),
                         qPrintable(writer.errorString()));
            ++_failed;
            return false;
        }
        _painted.push_back(image);
        return true;
    }
    template <class Pictures>
    void save_all(const Pictures& pictures)
    {
        for (const auto& picture : pictures) save(picture.path, picture.image);
    }

    // Counts a failure found outside save().
    void fail() { ++_failed; }
    const QList<QImage>& painted() const { return _painted; }
    QString sheet_file() const { return _parser.value(_sheet_opt); }

    // Prints what was written; the exit code of the painter.
    int finish() const
    {
        std::printf("%s: %lld pictures\n", _name, static_cast<long long>(_painted.size()));
        return _failed ? 1 : 0;
    }

private:
    const char* _name;
    QCommandLineParser _parser;
    QCommandLineOption _out_opt, _fonts_opt, _only_opt, _sheet_opt;
    QDir _out;
    QList<QImage> _painted;
    int _failed = 0;
};

// Every picture on a mid forest-green ground, rows packed left to right, for looking at.
inline void write_sheet(const QList<QImage>& pictures, const QString& file)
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

}  // namespace painter_cli
