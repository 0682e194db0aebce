#pragma once
// The scrolled column of rows a social home modal lists its lines in, on the modals' ground.
#include <QMargins>
#include <QString>

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace platform {
class FrameClock;
}

namespace social {

struct ModalScrollList {
    QScrollArea* scroll = nullptr;
    QWidget* list = nullptr;
    QVBoxLayout* column = nullptr;

    // The scroll area under `parent` and its list column, not yet joined: the caller fills
    // `column` first, then calls `finish`.
    static ModalScrollList make(QWidget* parent, const QString& scroll_name,
                                const QString& list_name, QMargins margins);
    // Puts the list in the scroll area, lets it follow touch and adds it to `into`, stretched.
    void finish(QVBoxLayout* into, platform::FrameClock* clock) const;
};

}  // namespace social
