#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <functional>

class QWidget;

namespace ui_kit {
class ArtButton;
class OutlineLabel;
class PictureNode;
}  // namespace ui_kit

namespace hub::page_parts {

// The small page pictures (ui_kit/pages), read once per run: rows and tiles are rebuilt often.
QImage art(const QString& name);

// An outlined plain-text label that lets the pointer through.
ui_kit::OutlineLabel* text(QWidget* parent, const QString& name, const QColor& colour,
                           const QFont& font, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter,
                           int outline = 3);
// An invisible button over a painted one: a faint glow under the pointer, a stronger one with
// the keyboard, a pointing hand.
ui_kit::ArtButton* hotspot(QWidget* parent, const QString& name, std::function<void()> action,
                           const QString& tip = {});
// A button drawn with a nine-slice picture and a caption.
ui_kit::ArtButton* framed(QWidget* parent, const QString& picture, const QString& caption,
                          const QString& name, const QFont& font, const QColor& colour,
                          int side = 26);
ui_kit::PictureNode* picture(QWidget* parent, const QImage& image, const QString& name = {});

}  // namespace hub::page_parts
