#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>

// Compares a rendered picture with a reference kept beside the test's sources. Both are
// brought to a small size first, so the comparison reads the layout and the colours rather
// than the last pixel of anti-aliasing, and the kept files stay small. With
// VELDOR_UPDATE_REFERENCES=1 the picture becomes the new reference (look at it before
// committing it).
namespace test_render {

struct KeptPicture {
    QString folder;                 // where the references live, in the source tree
    QSize size{480, 270};           // the size both are compared at
    int channel_slack = 40;         // a pixel differs when one channel moves more than this
    double share_allowed = 0.01;    // the share of differing pixels that still matches

    QImage reduce(const QImage& image) const
    {
        return image.convertToFormat(QImage::Format_RGB32)
            .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    // The share of pixels of `a` and `b` (already reduced) that differ.
    double difference(const QImage& a, const QImage& b) const
    {
        if (a.size() != b.size()) return 1.0;
        qint64 differing = 0;
        for (int y = 0; y < a.height(); ++y) {
            const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x) {
                const int d = std::max({std::abs(qRed(ra[x]) - qRed(rb[x])),
                                        std::abs(qGreen(ra[x]) - qGreen(rb[x])),
                                        std::abs(qBlue(ra[x]) - qBlue(rb[x]))});
                if (d > channel_slack) ++differing;
            }
        }
        return double(differing) / double(a.width() * a.height());
    }

    QString path(const QString& name) const { return QDir(folder).filePath(name + ".png"); }

    QImage reference(const QString& name) const
    {
        QImage kept(path(name));
        return kept.isNull() ? kept : reduce(kept);
    }

    ::testing::AssertionResult matches(const QImage& picture, const QString& name) const
    {
        const QImage small = reduce(picture);
        if (qEnvironmentVariable("VELDOR_UPDATE_REFERENCES") == QLatin1String("1")) {
            QDir().mkpath(folder);
            if (!small.save(path(name)))
                return ::testing::AssertionFailure() << "cannot write " << path(name).toStdString();
            return ::testing::AssertionSuccess();
        }
        const QImage kept = reference(name);
        if (kept.isNull())
            return ::testing::AssertionFailure()
                   << "no kept reference " << path(name).toStdString()
                   << " (VELDOR_UPDATE_REFERENCES=1 writes it)";
        const double share = difference(small, kept);
        if (share > share_allowed)
            return ::testing::AssertionFailure()
                   << name.toStdString() << " differs from its reference in " << share * 100
                   << " % of its pixels";
        return ::testing::AssertionSuccess() << name.toStdString() << " differs in "
                                             << share * 100 << " %";
    }
};

}  // namespace test_render
