// veldor-avatar-art --out <assets dir> [--only <text>] [--sheet <file>]
// Paints every avatar picture: the catalog's avatars and ladder rewards, the default avatar,
// the paladin, and the shared two-figure sheet of the archer and the mage; and the frames of
// the phone page's avatar cards.
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <cstdio>

#include "avatar_art/avatar_painter.h"
#include "avatar_art/card_art.h"
#include "avatar_art/desk_card_art.h"
#include "avatar_art/avatar_recipes.h"

namespace {

using avatar_art::AvatarPainter;
using avatar_art::Recipe;

// Side in pixels of every painted avatar. two_figure_sheet() derives its margins from it.
constexpr int SIDE = 256;

// Where the game looks for each picture (the avatar catalog's rules).
QString path_for(const QString& id)
{
    // The two fixed ids are tested first because their files lie outside the common folder. For
    // the rest the prefix decides the format: an id "av_x" becomes profile/avatars/av_x.webp, an
    // id "x" becomes profile/avatars/x.png.
    if (id == QLatin1String("warrior")) return QStringLiteral("ui_v022/assets/profile_avatar.png");
    if (id == QLatin1String("paladin")) return QStringLiteral("profile/paladin.png");
    const QString ext = id.startsWith(QLatin1String("av_")) ? QStringLiteral(".webp")
                                                           : QStringLiteral(".png");
    return QStringLiteral("profile/avatars/") + id + ext;
}

bool save(const QImage& image, const QString& file)
{
    // Creates missing folders first, since the writer does not. If that fails, the write below
    // fails too and reports it.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QImageWriter w(file);
    if (file.endsWith(QLatin1String(".webp"))) {
        // The extension chosen in path_for() decides the format here, and only webp gets a quality
        // setting.
        w.setFormat("webp");
        w.setQuality(92);
    } else {
        w.setFormat("png");
    }
    if (!w.write(image)) {
        std::fprintf(stderr, "veldor-avatar-art: cannot write %s: %s\n", qPrintable(file),
                     qPrintable(w.errorString()));
        // The caller counts the failure and goes on, so one bad file does not stop the others.
        return false;
    }
    return true;
}

// The archer and the mage side by side; the hub cuts each half with a margin of 6.5 % of
// the half's width, so each figure is painted inside that margin.
QImage two_figure_sheet(const QImage& archer, const QImage& mage)
{
    // Solves for the half whose inner part, after both margins, is SIDE: 256 / 0.87 rounds to 294,
    // the inset is 19, and 294 - 38 gives back 256. The sheet is then 588 x 294, with the mage
    // starting at x = 313.
    const int half = int(std::lround(SIDE / (1 - 2 * 0.065)));
    const int inset = int(std::lround(half * 0.065));
    QImage sheet(half * 2, SIDE + 2 * inset, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x10, 0x16, 0x12));
    QPainter p(&sheet);
    p.drawImage(inset, inset, archer);
    p.drawImage(half + inset, inset, mage);
    return sheet;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    QCommandLineOption out_opt("out", "Assets folder to write into.", "dir");
    QCommandLineOption only_opt("only", "Paint only avatars whose id holds this text.", "text");
    QCommandLineOption sheet_opt("sheet", "Also write a contact sheet of what was painted.", "file");
    parser.addOptions({out_opt, only_opt, sheet_opt});
    // process() prints an error and ends the program by itself on an unknown option.
    parser.process(app);
    if (!parser.isSet(out_opt)) {
        std::fprintf(stderr, "veldor-avatar-art: --out is required\n");
        // 2 marks wrong usage, as opposed to the 1 returned at the end when a file could not be
        // written.
        return 2;
    }
    const QDir out(parser.value(out_opt));
    const QString only = parser.value(only_opt);
    int failed = 0;
    QList<QImage> painted;
    QImage archer, mage;
    for (const Recipe& r : avatar_art::Recipes::all()) {
        // The match is case-sensitive and may fall anywhere in the id.
        if (!only.isEmpty() && !r.id.contains(only)) continue;
        const QImage image = AvatarPainter::paint(r, SIDE);
        // Kept before the archer and mage branches leave the loop, so those two also appear on the
        // contact sheet and in the printed count.
        painted.push_back(image);
        if (r.id == QLatin1String("archer")) { archer = image; continue; }
        if (r.id == QLatin1String("mage")) { mage = image; continue; }
        if (!save(image, out.filePath(path_for(r.id)))) ++failed;
    }
    // Both halves are needed. With --only archer the mage stays null and the shared sheet is not
    // written.
    if (!archer.isNull() && !mage.isNull() &&
        !save(two_figure_sheet(archer, mage), out.filePath("cosmetics/v025/avatars.png")))
        ++failed;
    // The card frames have no id to match, so only a full run paints them. They are not added to
    // the painted list.
    if (only.isEmpty()) {
        if (!save(avatar_art::CardArt::paint(false), out.filePath("ui_kit/mobile/pf_mcard.png")))
            ++failed;
        if (!save(avatar_art::CardArt::paint(true),
                  out.filePath("ui_kit/mobile/pf_mcard_locked.png")))
            ++failed;
        using Look = avatar_art::DeskCardArt::Look;
        const std::pair<Look, const char*> desk[] = {{Look::Standard, "ui_kit/pages/pf_card.png"},
                                                     {Look::Selected, "ui_kit/pages/pf_card_sel.png"},
                                                     {Look::Locked, "ui_kit/pages/pf_card_locked.png"}};
        for (const auto& [look, path] : desk)
            if (!save(avatar_art::DeskCardArt::paint(look), out.filePath(QString::fromLatin1(path)))) ++failed;
    }
    if (parser.isSet(sheet_opt)) {
        const int cols = 12;
        // Rounds up so that a partly filled last row gets its space: 25 pictures make (25 + 11) /
        // 12 = 3 rows.
        const int rows = int((painted.size() + cols - 1) / cols);
        QImage sheet(cols * 132, rows * 132, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(QColor(0x2c, 0x3a, 0x2e));
        QPainter p(&sheet);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Each 132 px cell holds a 128 px picture with 2 px around it. Picture 13 goes to column
        // 1, row 1, at (134, 134).
        for (int i = 0; i < painted.size(); ++i)
            p.drawImage(QRect((i % cols) * 132 + 2, (i / cols) * 132 + 2, 128, 128), painted[i]);
        p.end();
        sheet.save(parser.value(sheet_opt));
    }
    std::printf("veldor-avatar-art: %lld pictures\n", static_cast<long long>(painted.size()));
    return failed ? 1 : 0;
}
