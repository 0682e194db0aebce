#pragma once

#include <QPointer>

#include "ui_kit/home_modal.h"

class QLineEdit;
class QVBoxLayout;

namespace player {
class CreatorLink;
}

namespace premium {

class CrownsDoors;

// The creator-code panel, titled "APOIE UM CRIADOR": whom the player supports and until when,
// and a field to send a creator's code (a link of 30 days, renewed by entering it again).
class CreatorUi : public ui_kit::HomeModal {
    Q_OBJECT

public:
    inline static constexpr char TITLE[] = "APOIE UM CRIADOR";

    explicit CreatorUi(QWidget* parent);
    void setup(CrownsDoors* doors, player::CreatorLink* link);
    void show_creator();

    QLineEdit* field() const { return _field; }
    QPushButton* go() const { return _go; }
    QString message() const;
    QWidget* info() const { return _info; }
    // "07/03" from an ISO date; empty when shorter than 10.
    static QString end_date(const QString& expires_at);

private:
    void _send();
    void _on_state();
    void _render();

    QPointer<CrownsDoors> _doors;
    QPointer<player::CreatorLink> _link;
    QWidget* _info = nullptr;
    QVBoxLayout* _info_col = nullptr;
    QLineEdit* _field = nullptr;
    QPushButton* _go = nullptr;
    QLabel* _message = nullptr;
};

}  // namespace premium
