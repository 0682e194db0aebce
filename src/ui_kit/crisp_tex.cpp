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

// A copy being made in bands: the source, the rows made so far and the next band.
struct Pending {
    QString key;
    QImage source;
    QImage rows;
    int next = 0;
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
    Pending pending;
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

namespace {

// What `at` makes for a request: the size the picture is shrunk to and the border around it.
struct Plan {
    QString key;
    QSize shrunk;
    int border = 0;
};

Plan plan_of(QSize picture, int w, int pad)
{
    const int W = picture.width();
    const int H = picture.height();
    Plan plan;
    if (pad == 0) {
        // 7. Plain copy at the drawn size.
        plan.shrunk = QSize(w, int(std::lround(double(w) * H / W)));
    } else {
        // 7. Padded copy: twice the drawn size (at most the source), with a transparent border.
        const int w2 = std::min(2 * w, W);
        plan.shrunk = QSize(w2, int(std::lround(double(w2) * H / W)));
        plan.border = int(std::ceil(double(pad) * w2 / w));
    }
    return plan;
}

Plan plan_of(const QPixmap& picture, int w, int pad)
{
    Plan plan = plan_of(picture.size(), w, pad);
    plan.key = key_of(picture, w, pad);
    return plan;
}

QImage bordered(const QImage& shrunk, int border)
{
    if (border == 0) return shrunk;
    const QImage image = shrunk.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(image.width() + 2 * border, image.height() + 2 * border, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.drawImage(border, border, image);
    return out;
}

// The copy a plan asks for: shrunk to its size when it differs, then bordered.
QImage copy_of(const QImage& image, const Plan& plan)
{
    const QImage shrunk =
        image.size() == plan.shrunk ? image : platform::Lanczos::resize(image, plan.shrunk);
    return bordered(shrunk, plan.border);
}

// 8-9. Into the cache at the recent end; over budget, the least recently used go first,
// never the one just made.
QPixmap keep(CrispState& s, const QString& key, const QImage& out)
{
    Entry entry{key, QPixmap::fromImage(out), qint64(out.width()) * out.height() * 4};
    s.bytes += entry.bytes;
    s.cache.push_back(entry);
    s.index.insert(key, std::prev(s.cache.end()));
    drop_oldest_until_fits(s);
    return s.cache.back().copy;
}

}  // namespace

QPixmap CrispTex::at(const QPixmap& picture, QSizeF wanted, int pad)
{
    // 1-3. Nothing in, nothing out; no copy when it would gain nothing.
    if (picture.isNull()) return {};
    const int w = copy_width(picture.width(), wanted.width(), pad);
    if (w <= 0) return picture;
    // 5. A hit moves to the recent end.
    CrispState& s = state();
    const Plan plan = plan_of(picture, w, pad);
    const auto hit = s.index.constFind(plan.key);
    if (hit != s.index.constEnd()) {
        s.cache.splice(s.cache.end(), s.cache, hit.value());
        return s.cache.back().copy;
    }
    // 6. The source image; without one the picture is drawn as it is.
    const QImage image = source_image(picture);
    if (image.isNull()) return picture;
    if (s.pending.key == plan.key) s.pending = {};
    return keep(s, plan.key, copy_of(image, plan));
}

bool CrispTex::at_in_bands(const QPixmap& picture, QSizeF wanted, int pad, int bands)
{
    const int w = picture.isNull() ? 0 : copy_width(picture.width(), wanted.width(), pad);
    CrispState& s = state();
    const Plan plan = w > 0 ? plan_of(picture, w, pad) : Plan{};
    if (w <= 0 || bands <= 1 || s.index.contains(plan.key)) {
        at(picture, wanted, pad);
        return true;
    }
    if (s.pending.key != plan.key) {
        begin_bands(picture, wanted, pad);
        if (s.pending.key != plan.key) {
            at(picture, wanted, pad);
            return true;
        }
    }
    Pending& job = s.pending;
    const int th = plan.shrunk.height();
    const int y0 = int(qint64(th) * job.next / bands), y1 = int(qint64(th) * (job.next + 1) / bands);
    platform::Lanczos::resize_rows(job.source, plan.shrunk, y0, y1, job.rows);
    if (++job.next < bands) return false;
    const QImage shrunk = job.rows;
    s.pending = {};
    keep(s, plan.key, bordered(shrunk, plan.border));
    return true;
}

void CrispTex::begin_bands(const QPixmap& picture, QSizeF wanted, int pad)
{
    const int w = picture.isNull() ? 0 : copy_width(picture.width(), wanted.width(), pad);
    if (w <= 0) return;
    CrispState& s = state();
    const Plan plan = plan_of(picture, w, pad);
    if (s.index.contains(plan.key) || s.pending.key == plan.key) return;
    const QImage image = source_image(picture);
    if (image.isNull() || image.size() == plan.shrunk) return;
    // Converted once, not by every band.
    s.pending = {plan.key, image.convertToFormat(QImage::Format_ARGB32_Premultiplied), QImage(), 0};
}

QImage CrispTex::make_copy(const QImage& source, QSizeF wanted, int pad)
{
    if (source.isNull()) return {};
    const int w = copy_width(source.width(), wanted.width(), pad);
    if (w <= 0) return {};
    return copy_of(source, plan_of(source.size(), w, pad));
}

void CrispTex::adopt(const QPixmap& picture, QSizeF wanted, int pad, const QImage& copy)
{
    const int w = picture.isNull() || copy.isNull() ? 0 : copy_width(picture.width(), wanted.width(), pad);
    if (w <= 0) return;
    CrispState& s = state();
    const Plan plan = plan_of(picture, w, pad);
    const QSize size = plan.shrunk + QSize(2 * plan.border, 2 * plan.border);
    if (s.index.contains(plan.key) || copy.size() != size) return;
    if (s.pending.key == plan.key) s.pending = {};
    keep(s, plan.key, copy);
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
    s.pending = {};
    s.bytes = 0;
}

void CrispTex::release_sources()
{
    state().sources.clear();
    state().pending = {};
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
