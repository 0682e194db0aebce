#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

// Renders a widget offscreen for pixel checks; with VELDOR_RENDER_DIR set, also writes the
// picture there as <name>.png, for a person to look at.
namespace test_render {

inline QImage grab(QWidget* widget, const QString& name)
{
    QCoreApplication::processEvents();
    const QImage image = widget->grab().toImage();
    const QString dir = qEnvironmentVariable("VELDOR_RENDER_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        image.save(QDir(dir).filePath(name + ".png"));
    }
    return image;
}

}  // namespace test_render
