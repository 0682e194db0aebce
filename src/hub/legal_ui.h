#pragma once

#include <QHash>
#include <QJsonObject>
#include <QPointer>

#include "hub/legal_text.h"
#include "ui_kit/home_modal.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTimer;

namespace account {
class AccountService;
}

namespace hub {

// "TERMOS E PRIVACIDADE" (node `LegalUI`): the terms, the privacy policy and the deletion of
// the signed-in account, one tab each. Deletion asks for the nickname typed again (case and
// surrounding spaces do not matter) and sends it to the server, which checks it once more.
// A request that gets no answer never leaves the tab stuck: a dropped link or DELETE_WAIT_MS
// without a word clears it with a message.
class LegalUi : public ui_kit::HomeModal {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "LegalUI";
    inline static constexpr int NARROW_WIDTH = 520;
    inline static constexpr int DELETE_WAIT_MS = 20000;
    inline static constexpr QRgb RED = 0xffff6b5b;

    explicit LegalUi(QWidget* parent);

    void setup(QObject* hub, account::AccountService* account, platform::FrameClock* clock);
    // The product's contact address the texts name (the hub sets it from its settings).
    QString contact = QString::fromUtf8(LegalText::CONTATO);
    void show_legal(const QString& tab = QStringLiteral("termos"));
    void set_tab(const QString& tab);

    QString tab() const { return _tab; }
    bool deleting() const { return _deleting; }
    QString shown_text() const;
    QString info_text() const;
    QString status_text() const;
    QLineEdit* name_input() const { return _input; }
    QPushButton* delete_button() const { return _delete; }
    QPushButton* tab_button(const QString& id) const { return _tab_buttons.value(id); }
    bool text_view_shown() const;
    bool delete_box_shown() const;
    // How long a request may wait for its answer (tests shorten it).
    void set_delete_wait_ms(int ms) { _wait_ms = ms; }

    void _refresh_delete();
    void _confirm_delete();
    void _on_delete_failed(const QString& message);
    void _on_deleted();

private:
    void _status(const QString& text, bool error);
    void _give_up(const QString& message);

    QPointer<account::AccountService> _account;
    QString _tab = QStringLiteral("termos");
    QHash<QString, QPushButton*> _tab_buttons;
    QScrollArea* _text_scroll = nullptr;
    QLabel* _text = nullptr;
    QScrollArea* _delete_scroll = nullptr;
    QLabel* _info = nullptr;
    QLineEdit* _input = nullptr;
    QPushButton* _delete = nullptr;
    QLabel* _status_line = nullptr;
    QTimer* _wait = nullptr;
    int _wait_ms = DELETE_WAIT_MS;
    bool _deleting = false;
    bool _narrow = false;
};

}  // namespace hub
