#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include "ui_kit/home_modal.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace account {
class AccountService;
}
namespace friends {
class GlobalChatLine;
}

namespace social {

// "CHAT GLOBAL" (node `GlobalChatUI`): everyone joined talks in three channels. What the
// player types waits in a queue and goes out one line per SEND_GAP_MS, on and on while the
// modal is hidden; each line shows as pending until the server sends it back with the exact
// same text, and a "rate_limited" answer sends it again after the gap without a word. The
// lines of every channel are kept in arrival order, at most CAP. Other players' texts are
// shown as plain text only.
class GlobalChatUi : public ui_kit::HomeModal {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "GlobalChatUI";
    inline static constexpr qint64 SEND_GAP_MS = 1300;
    inline static constexpr int CAP = 240;
    inline static constexpr int FIELD_MAX = 200;
    inline static constexpr qint64 TOGGLE_GUARD_MS = 450;
    inline static constexpr QRgb TEAL = 0xff8fd1c4;

    struct Channel {
        const char* id;
        const char* label;   // UTF-8
        const char* narrow;  // UTF-8
        const char* placeholder;
        const char* empty;
    };
    static const Channel CHANNELS[3];

    struct Pending {
        QString text;
        QString channel;
        qint64 at = 0;
    };

    explicit GlobalChatUi(QWidget* parent);

    void setup(QObject* hub, account::AccountService* account, friends::GlobalChatLine* line,
               platform::FrameClock* clock);
    // The hub's way in: the chat over `host` (made there on first use, beside the line the
    // stage keeps under its node name), shown. Any ranking modal there is closed first.
    static GlobalChatUi* open_in(QWidget* host, QObject* hub, account::AccountService* account,
                                 platform::FrameClock* clock);
    // Closes the chat over `host` when there is one (the ranking opens in its place).
    static void close_in(QWidget* host);

    void show_chat();
    void close() override;
    void set_channel(const QString& id);
    void send_current();
    void unmute(const QString& user_id);
    void open_player(const QString& user_id);
    static QString channel_of(const QJsonObject& message);
    // "HH:mm" in the system's time zone from a UTC "yyyy-MM-ddTHH:mm:ss…"; empty when unread.
    static QString local_time(const QString& ts);

    // Handles one message of the family (the line hands them over).
    void receive(const QJsonObject& msg);

    const QList<QJsonObject>& messages() const { return _messages; }
    QString channel() const { return _channel; }
    const QSet<QString>& unread() const { return _unread; }
    bool can_send() const { return _can_send; }
    const QList<Pending>& queued() const { return _queue; }
    const QList<Pending>& sent() const { return _sent; }
    qint64 selected() const { return _selected; }
    QString status() const;
    // Monotonic milliseconds: the frame clock's when there is one.
    qint64 now_ms() const;

protected:
    void _layout() override;

private:
    void _pump();
    void _pump_due();
    void _apply_can_send();
    // The online line for a count of joined links (empty for none).
    void _show_online(int online);
    void _set_status(const QString& text);
    void _restyle_tabs();
    void _rebuild();
    void _append_row(const QJsonObject& m);
    QFrame* _row(const QJsonObject& m);
    void _toggle(qint64 id);
    void _mute(const QString& user_id, const QString& nickname);
    void _scroll_to_end();
    bool _own(const QJsonObject& m) const;
    int _listed_rows() const;

    QPointer<account::AccountService> _account;
    QPointer<friends::GlobalChatLine> _line;
    platform::FrameClock* _clock = nullptr;
    QElapsedTimer _mono;

    QList<QJsonObject> _messages;
    QString _channel = QStringLiteral("geral");
    QSet<QString> _unread;
    bool _can_send = false;
    QList<QPair<QString, QString>> _muted;  // user id, nickname, in the order of silencing
    QSet<qint64> _reported;
    qint64 _selected = -1;
    QList<Pending> _queue;
    QList<Pending> _sent;
    qint64 _last_send_ms = -100000;
    bool _pumping = false;
    qint64 _pump_at_ms = 0;
    qint64 _last_toggle_ms = -100000;

    QHash<QString, QPushButton*> _tabs;
    QWidget* _muted_bar = nullptr;
    QLabel* _online = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _list = nullptr;
    QVBoxLayout* _list_column = nullptr;
    QLabel* _status = nullptr;
    QWidget* _input_row = nullptr;
    QLineEdit* _field = nullptr;
    QPushButton* _send = nullptr;
    QLabel* _guest = nullptr;
    QString _online_text;
};

}  // namespace social
