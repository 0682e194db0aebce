#pragma once

#include <QString>

class QScrollArea;
class QWidget;

namespace ui_kit {

// A frameless vertical scroll area on a see-through ground with a slim gold handle.
QScrollArea* gold_scroll(QWidget* parent, const QString& name);

}  // namespace ui_kit
