#pragma once

#include <QHash>
#include <QPointer>
#include <QString>

#include "protocol/tickets.h"
#include "ui_kit/home_modal.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace account {
class AccountService;
}
namespace friends {
class SupportDesk;
}

namespace social {

// "SUPORTE" (node `SupportUI`): the form that files a ticket of one kind with the staff, and
// "MEUS TICKETS", the player's tickets with the staff's answers, side by side on wide views
// and one above the other on tall ones. The tickets are the desk's; the modal keeps only the
// form: the chosen kind, the typed texts (which survive every rebuild until a ticket is
// taken) and the pending send. Each send has its own 12 s wait: a late time-out of an earlier
// send never ends a later one. Every text from the server is plain text.
class SupportUi : public ui_kit::HomeModal {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "SupportUI";
    inline static constexpr double SEND_WAIT_S = 12.0;
    inline static constexpr QRgb OK_COLOUR = 0xff7fd68a;
    inline static constexpr QRgb ERROR_COLOUR = 0xffff7a4d;
    inline static constexpr char REPLY_NOTICE[] = "O SUPORTE RESPONDEU A SUA MENSAGEM";

    explicit SupportUi(QWidget* parent);

    void setup(QObject* hub, account::AccountService* account, friends::SupportDesk* desk,
               platform::FrameClock* clock);
    void show_support();
    // The hub's way in: the modal over `host` (made there on first use, beside the desk the
    // stage keeps under its node name), opened.
    static SupportUi* open_in(QWidget* host, QObject* hub, account::AccountService* account,
                              platform::FrameClock* clock);

    QString category() const { return _category; }
    bool sending() const { return _sending; }
    QString status_text() const;

    // "30/04 22:30" in Brasília time for a UTC "2024-05-01T01:30:00"; empty when too short.
    static QString created_text(const QString& created_at);
    // What the platform field of a ticket's context says here.
    static QString platform_name();

protected:
    void _layout() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _rebuild();
    void _rebuild_list();
    QWidget* _section(const QString& heading, QWidget* parent, QVBoxLayout** column);
    QWidget* _build_form(QWidget* parent);
    QWidget* _build_mine(QWidget* parent);
    QWidget* _card(const protocol::tickets::Ticket& ticket, QWidget* parent);
    QLabel* _plain(const QString& text, int px, QRgb colour, QWidget* parent) const;
    void _choose(const QString& id);
    void _press_send();
    void _status(const QString& text, QRgb colour);
    void _on_sent();
    void _on_refused(const QString& message);
    void _on_list(const QString& ticket_id);
    void _tick();
    void _save_typing();
    void _fit_categories();
    bool _signed_in() const;

    QPointer<account::AccountService> _account;
    QPointer<friends::SupportDesk> _desk;
    QPointer<platform::FrameClock> _clock;
    QString _category;
    QString _subject_text;
    QString _message_text;
    bool _sending = false;
    double _deadline = -1;  // the frame clock's time the pending send gives up at
    QString _status_text;
    QRgb _status_colour = OK_COLOUR;
    bool _rebuild_queued = false;

    QScrollArea* _scroll = nullptr;
    QWidget* _content = nullptr;
    QVBoxLayout* _mine_column = nullptr;  // the column that holds the list box
    QWidget* _mine = nullptr;
    QHash<QString, QPushButton*> _cats;
    QLineEdit* _subject = nullptr;
    QPlainTextEdit* _message = nullptr;
    QPushButton* _send = nullptr;
    QLabel* _status_label = nullptr;
};

}  // namespace social
