#pragma once

#include <QFont>
#include <QImage>
#include <QMargins>
#include <QString>
#include <algorithm>
#include <cmath>

#include "platform/fonts.h"
#include "ranked/mobile_hud_picture.h"

// Small builders shared by the phone match HUD's files.
namespace ranked::hud_parts {

// The title font at a pixel size.
inline QFont title(double px)
{
    const int size = std::max(8, int(std::lround(px)));
    QFont f = platform::Fonts::title_font(size, QFont::Bold);
    f.setPixelSize(size);
    return f;
}

// A picture stretched over its rectangle, hidden, letting the pointer through.
inline HudPicture* picture(QWidget* parent, const QString& name, const QImage& image)
{
    auto* node = new HudPicture(parent);
    node->setObjectName(name);
    node->set_image(image);
    node->hide();
    return node;
}

// A nine-slice picture: the corners keep the art's size, the rest stretches.
inline HudPicture* nine(QWidget* parent, const QString& name, const QImage& image, QMargins margins)
{
    auto* node = picture(parent, name, image);
    node->set_nine(margins);
    node->hide();
    return node;
}

}  // namespace ranked::hud_parts
