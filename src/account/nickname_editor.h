#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace account {

class AccountService;

// The small vertical widget with which a signed-in player changes the public name: it checks
// the typed name locally while the player types, asks the server whether it is free 0.45 s
// after the last keystroke, asks for confirmation, sends the change and shows the 30-day lock.
// Every rule and message about names comes from the account service; the lock is the
// server's.
class NicknameEditor : public QWidget {
    Q_OBJECT

public:
    inline static constexpr int CHECK_DELAY_MS = 450;
    // title, text, confirm label, cancel label, the action to run on confirmation.
    using Confirm = std::function<void(const QString&, const QString&, const QString&,
                                       const QString&, std::function<void()>)>;

    explicit NicknameEditor(QWidget* parent = nullptr);

    void setup(AccountService* account, int font_size = 18);
    void refresh();
    // An outside button becomes the save button (the phone page's own "TROCAR NOME").
    void use_button(QAbstractButton* button);

    Confirm confirm;
    bool always_enabled = false;
    bool checked_ok() const { return _checked_ok; }

    // Day/month/year of an ISO 8601 date-time in the device's time zone; the first 10
    // characters of a text that does not parse; empty for empty.
    static QString format_date(const QString& iso);

    QLabel* title_label() const { return _title; }
    QLineEdit* input() const { return _input; }
    QAbstractButton* save_button() const { return _save; }
    QLabel* status_label() const { return _status; }
    QLabel* cooldown_label() const { return _cooldown; }
    QLabel* guest_label() const { return _guest; }
    QTimer* check_timer() { return &_timer; }

private:
    enum class Tone { Muted, Ok, Error };

    void _typed(const QString& text);
    void _check_now();
    void _on_checked(const QString& name, bool available, const QString& error);
    void _on_changed(const QString& name, const QString& next_change);
    void _on_failed(const QString& code, const QString& message, const QString& next_change);
    void _submit();
    void _save_now();
    void _explain();
    void _set_status(const QString& text, Tone tone);
    void _set_save_enabled(bool on);
    bool _has_profile() const;
    QString _current_name() const;
    QString _cleaned_text() const;

    QPointer<AccountService> _account;
    QLabel* _title = nullptr;
    QLabel* _guest = nullptr;
    QWidget* _row = nullptr;
    QLineEdit* _input = nullptr;
    QPointer<QAbstractButton> _save;
    bool _outside_button = false;
    QLabel* _status = nullptr;
    QLabel* _cooldown = nullptr;
    QTimer _timer;
    bool _checked_ok = false;
    // A name the server confirmed, shown until the account state brings it.
    QString _saved_name;
    QString _saved_lock;
};

}  // namespace account
