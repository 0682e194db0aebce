#include "ui_kit/crisp_tex.h"

#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QString>
#include <cmath>
#include <list>

#include "platform/lanczos.h"
#include "ui_kit/mobile_layout.h"

namespace ui_kit {

namespace {

struct Entry {
    QString key;
    QPixmap copy;
    qint64 bytes = 0;
};

struct CrispState {
    // Least recently used first.
    std::list<Entry> cache;
    QHash<QString, std::list<Entry>::iterator> index;
    qint64 bytes = 0;
    qint64 budget = 0;  // 0: not decided yet
    const MobileLayout* layout = nullptr;
    // Kept source images in the order they were taken (oldest first).
    QList<QPair<qint64, QImage>> sources;
    // Files behind pictures made by `load`, by picture identity.
    QHash<qint64, QString> files;
    int decodes = 0;
};

CrispState& state()
{
    static CrispState instance;
    return instance;
}

QString key_of(const QPixmap& picture, int w, int pad)
{
    return QString::number(picture.cacheKey()) + QLatin1Char('_') + QString::number(w) +
           QLatin1Char('_') + QString::number(pad);
}

// Halves round up: 98 -> 100, 102 -> 104.
int snap(int w)
{
    return int(std::floor(w / double(CrispTex::SNAP) + 0.5)) * CrispTex::SNAP;
}

void drop_oldest_until_fits(CrispState& s)
{
    while (s.bytes > CrispTex::budget() && s.cache.size() > 1) {
        const Entry& oldest = s.cache.front();
        s.bytes -= oldest.bytes;
        s.index.remove(oldest.key);
        s.cache.pop_front();
    }
}

}  // namespace

int CrispTex::copy_width(int picture_width, double wanted_width, int pad)
{
    int w = int(std::lround(wanted_width));
    if (w <= 0) return 0;
    if (w >= NO_COPY_FRACTION * picture_width) {
        if (pad == 0) return 0;
        w = picture_width;
    }
    return snap(w);
}

QPixmap CrispTex::at(const QPixmap& picture, QSizeF wanted, int pad)
{
    // 1-3. Nothing in, nothing out; no copy when it would gain nothing.
    if (picture.isNull()) return {};
    const int W = picture.width();
    const int H = picture.height();
    const int w = copy_width(W, wanted.width(), pad);
    if (w <= 0) return picture;
    const int h = int(std::lround(double(w) * H / W));
    // 5. A hit moves to the recent end.
    CrispState& s = state();
    const QString key = key_of(picture, w, pad);
    const auto hit = s.index.constFind(key);
    if (hit != s.index.constEnd()) {
        s.cache.splice(s.cache.end(), s.cache, hit.value());
        return s.cache.back().copy;
    }
    // 6. The source image; without one the picture is drawn as it is.
    QImage image = source_image(picture);
    if (image.isNull()) return picture;
    QImage out;
    if (pad == 0) {
        // 7. Plain copy at the drawn size.
        out = image.size() == QSize(w, h) ? image : platform::Lanczos::resize(image, QSize(w, h));
    } else {
        // 7. Padded copy: twice the drawn size (at most the source), with a transparent border.
        const int w2 = std::min(2 * w, W);
        const int h2 = int(std::lround(double(w2) * H / W));
        const int p2 = int(std::ceil(double(pad) * w2 / w));
        if (image.size() != QSize(w2, h2)) image = platform::Lanczos::resize(image, QSize(w2, h2));
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        out = QImage(w2 + 2 * p2, h2 + 2 * p2, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        QPainter painter(&out);
        painter.drawImage(p2, p2, image);
    }
    // 8. Into the cache, at the recent end.
    Entry entry{key, QPixmap::fromImage(out), qint64(out.width()) * out.height() * 4};
    s.bytes += entry.bytes;
    s.cache.push_back(entry);
    s.index.insert(key, std::prev(s.cache.end()));
    // 9. Over budget: the least recently used go first, never the one just made.
    drop_oldest_until_fits(s);
    return s.cache.back().copy;
}

bool CrispTex::has(const QPixmap& picture, QSizeF wanted, int pad)
{
    if (picture.isNull()) return true;
    const int w = copy_width(picture.width(), wanted.width(), pad);
    if (w <= 0) return true;
    return state().index.contains(key_of(picture, w, pad));
}

QImage CrispTex::source_image(const QPixmap& picture)
{
    if (picture.isNull()) return {};
    CrispState& s = state();
    const qint64 id = picture.cacheKey();
    // 1. Kept already (its age does not change).
    for (const auto& kept : s.sources)
        if (kept.first == id) return kept.second;
    QImage image;
    // 2. From the file's own lossless bytes, when the picture came from one and agrees in size.
    const QString file = s.files.value(id);
    if (!file.isEmpty()) {
        QImageReader reader(file);
        const QByteArray format = reader.format();
        if ((format == "png" || format == "webp") && reader.size() == picture.size()) {
            QImage decoded = reader.read();
            if (decoded.size() == picture.size()) image = decoded;
        }
    }
    // 3. Otherwise read the pixels back from the picture.
    if (image.isNull()) image = picture.toImage();
    if (image.isNull()) return {};
    ++s.decodes;
    // 5. Room for it: the one kept longest goes first.
    while (s.sources.size() >= SRC_KEEP) s.sources.removeFirst();
    s.sources.push_back({id, image});
    return image;
}

void CrispTex::clear_cache()
{
    CrispState& s = state();
    s.cache.clear();
    s.index.clear();
    s.sources.clear();
    s.bytes = 0;
}

void CrispTex::release_sources()
{
    state().sources.clear();
}

QPixmap CrispTex::load(const QString& path)
{
    QPixmap pixmap(path);
    if (!pixmap.isNull()) state().files.insert(pixmap.cacheKey(), path);
    return pixmap;
}

void CrispTex::use_layout(const MobileLayout* layout)
{
    state().layout = layout;
}

qint64 CrispTex::budget()
{
    CrispState& s = state();
    if (s.budget == 0) {
        // Without the stage's layout rules, an unset object answers from the program's own
        // arguments (a "--mobile-test" run still gets the phone budget).
        const bool phone = s.layout ? s.layout->active() : MobileLayout().active();
        s.budget = phone ? PHONE_BUDGET : DESKTOP_BUDGET;
    }
    return s.budget;
}

void CrispTex::set_budget_for_tests(qint64 bytes)
{
    state().budget = bytes;
}

qint64 CrispTex::bytes()
{
    return state().bytes;
}

int CrispTex::count()
{
    return int(state().cache.size());
}

int CrispTex::sources_kept()
{
    return int(state().sources.size());
}

int CrispTex::source_decodes()
{
    return state().decodes;
}

}  // namespace ui_kit
