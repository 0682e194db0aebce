#pragma once

#include <QFont>
#include <QImage>
#include <QMargins>
#include <QString>
#include <algorithm>
#include <cmath>

#include "platform/fonts.h"
#include "ui_kit/nine_slice_picture.h"
#include "ui_kit/picture_node.h"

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
inline ui_kit::PictureNode* picture(QWidget* parent, const QString& name, const QImage& image)
{
    auto* node = new ui_kit::PictureNode(parent);
    node->setObjectName(name);
    node->set_fit(ui_kit::PictureNode::Fit::Stretch);
    node->setAttribute(Qt::WA_TransparentForMouseEvents);
    node->set_image(image);
    node->hide();
    return node;
}

// A nine-slice picture: the corners keep the art's size, the rest stretches.
inline ui_kit::NineSlicePicture* nine(QWidget* parent, const QString& name, const QImage& image,
                                      QMargins margins)
{
    auto* node = new ui_kit::NineSlicePicture(ui_kit::NineSlice(image, margins), parent);
    node->setObjectName(name);
    node->setAttribute(Qt::WA_TransparentForMouseEvents);
    node->hide();
    return node;
}

}  // namespace ranked::hud_parts
