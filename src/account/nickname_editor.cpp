/*
 * Lets a signed-in player change the public name, and shows a guest only a note. Typing is
 * validated locally, then after a pause sent to the account service; its answer sets _checked_ok,
 * without which nothing is saved. A submit then passes through the optional confirmation to the
 * service, which reports back by signal. refresh() rebuilds the view from the account state and
 * runs after setup, after each account change and after a successful save. The editor keeps the
 * newly saved name and lock date itself until the account state catches up.
 */
#include "account/nickname_editor.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "account/account_rules.h"
#include "account/account_service.h"
#include "platform/fonts.h"
#include "platform/shown_time.h"

namespace account {

namespace {

constexpr const char* GOLD = "#f2c66d";
constexpr const char* MUTED = "#b9ad93";
constexpr const char* GREEN = "#7fd67a";
constexpr const char* RED = "#ff6b5e";

// Gives an invalid QDateTime when neither format fits, so callers must test isValid(). Text
// without a zone offset is read as local time.
QDateTime parse_iso(const QString& iso)
{
    QDateTime t = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!t.isValid()) t = QDateTime::fromString(iso, Qt::ISODate);
    return t;
}

// Empty or unreadable text counts as not in the future, so a malformed lock date leaves the name
// editable.
bool in_future(const QString& iso)
{
    if (iso.isEmpty()) return false;
    const QDateTime t = parse_iso(iso);
    return t.isValid() && t > QDateTime::currentDateTimeUtc();
}

// Plain text format matters because service messages and names end up in these labels; any markup
// in them is shown literally.
QLabel* plain_label(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

void set_color(QWidget* w, const char* color)
{
    w->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(color)));
}

}  // namespace

NicknameEditor::NicknameEditor(QWidget* parent) : QWidget(parent)
{
    // Each start() restarts the countdown, so a run of quick key presses leads to one check,
    // CHECK_DELAY_MS after the last.
    _timer.setSingleShot(true);
    _timer.setInterval(CHECK_DELAY_MS);
}

// Builds the children and connects them; call it once, and before use_button(), since it assigns
// _save itself. A null account is accepted and gives the guest view.
void NicknameEditor::setup(AccountService* account, int font_size)
{
    _account = account;
    setObjectName(QStringLiteral("NicknameEditor"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    _title = plain_label(QStringLiteral("SEU NOME PÚBLICO"), this);
    _title->setFont(platform::Fonts::title_font(font_size + 2));
    set_color(_title, GOLD);
    _guest = plain_label(
        QStringLiteral("Entre na sua conta para escolher um nome público único no VELDOR."), this);
    _guest->setFont(platform::Fonts::body_font(font_size - 2));
    set_color(_guest, MUTED);

    _row = new QWidget(this);
    auto* row = new QHBoxLayout(_row);
    row->setContentsMargins(0, 0, 0, 0);
    _input = new QLineEdit(_row);
    _input->setObjectName(QStringLiteral("NicknameInput"));
    _input->setMaxLength(AccountRules::NICKNAME_MAX);
    _input->setPlaceholderText(QStringLiteral("Seu nome"));
    _input->setFont(platform::Fonts::body_font(font_size + 2));
    auto* save = new QPushButton(QStringLiteral("TROCAR NOME"), _row);
    save->setObjectName(QStringLiteral("NicknameSave"));
    save->setFont(platform::Fonts::title_font(font_size - 2));
    save->setEnabled(false);
    _save = save;
    row->addWidget(_input, 1);
    row->addWidget(save);

    _status = plain_label(QString(), this);
    _status->setObjectName(QStringLiteral("NicknameStatus"));
    _status->setFont(platform::Fonts::body_font(font_size - 1));
    set_color(_status, MUTED);
    _cooldown = plain_label(QString(), this);
    _cooldown->setObjectName(QStringLiteral("NicknameCooldown"));
    _cooldown->setFont(platform::Fonts::title_font(font_size - 2));
    set_color(_cooldown, GOLD);
    _cooldown->hide();

    column->addWidget(_title);
    column->addWidget(_guest);
    column->addWidget(_row);
    column->addWidget(_status);
    column->addWidget(_cooldown);

    // textEdited fires for the user's edits only, so the setText() calls in refresh() and
    // _on_changed() do not start a check.
    connect(_input, &QLineEdit::textEdited, this, &NicknameEditor::_typed);
    connect(_input, &QLineEdit::returnPressed, this, &NicknameEditor::_submit);
    connect(save, &QPushButton::clicked, this, &NicknameEditor::_submit);
    connect(&_timer, &QTimer::timeout, this, &NicknameEditor::_check_now);
    if (account) {
        connect(account, &AccountService::nickname_checked, this, &NicknameEditor::_on_checked);
        connect(account, &AccountService::nickname_changed, this, &NicknameEditor::_on_changed);
        connect(account, &AccountService::nickname_failed, this, &NicknameEditor::_on_failed);
        connect(account, &AccountService::changed, this, &NicknameEditor::refresh);
    }
    refresh();
}

bool NicknameEditor::_has_profile() const
{
    return _account && _account->has_profile();
}

QString NicknameEditor::_current_name() const
{
    return _account ? _account->nickname() : QString();
}

QString NicknameEditor::_cleaned_text() const
{
    return AccountRules::clean_nickname(_input->text());
}

void NicknameEditor::_set_status(const QString& text, Tone tone)
{
    _status->setText(text);
    set_color(_status, tone == Tone::Ok ? GREEN : tone == Tone::Error ? RED : MUTED);
}

// With always_enabled set the button stays live even when on is false, so that a press can be
// answered by _explain().
void NicknameEditor::_set_save_enabled(bool on)
{
    if (_save) _save->setEnabled(on || always_enabled);
}

// Brings the widgets in line with the account: guest, locked or editable. The field is overwritten
// only when it lacks focus and no saved name is pending, which protects text being typed and a
// name the account does not report yet.
void NicknameEditor::refresh()
{
    if (!_input) return;
    // 1. A guest sees only the title and the note.
    if (!_has_profile()) {
        _guest->show();
        _row->hide();
        _status->hide();
        _cooldown->hide();
        // An outside button is not a child of _row, so hiding the row does not hide it.
        if (_save && _outside_button) _save->hide();
        _saved_name.clear();
        _saved_lock.clear();
        return;
    }
    // 2.
    _guest->hide();
    _row->show();
    _status->show();
    if (_save && _outside_button) _save->show();
    const QString current = _current_name();
    // Once the account state brings the saved name, the profile speaks for itself again.
    if (!_saved_name.isEmpty() && current == _saved_name) {
        _saved_name.clear();
        _saved_lock.clear();
    }
    // 3.
    if (!_input->hasFocus() && _saved_name.isEmpty()) _input->setText(current);
    // 4.
    QString lock = _account->nickname_next_change_at();
    // Right after a save the account may still report the old lock; the date delivered with the
    // save then keeps the field locked.
    if (!in_future(lock) && in_future(_saved_lock)) lock = _saved_lock;
    if (in_future(lock)) {
        _input->setReadOnly(true);
        if (_save) _save->hide();
        _cooldown->setText(QStringLiteral("PRÓXIMA ALTERAÇÃO DISPONÍVEL EM: ") + format_date(lock));
        _cooldown->show();
        // While a saved name is pending, the "Nome salvo" message from _on_changed() stays in
        // place.
        if (_saved_name.isEmpty())
            _set_status(QStringLiteral("Nome atual: ") + current, Tone::Muted);
        return;
    }
    _input->setReadOnly(false);
    if (_save) _save->show();
    _cooldown->hide();
    // Any other text is a draft, whose status and button state are left as the last check set
    // them.
    if (_cleaned_text() == current) {
        _set_status(QStringLiteral("Este é o seu nome atual."), Tone::Muted);
        _set_save_enabled(false);
    }
}

// Replaces the built-in save button with one owned by the caller. Only the built-in one is
// deleted, and deleteLater() lets pending events for it finish first.
void NicknameEditor::use_button(QAbstractButton* button)
{
    if (!button) return;
    if (_save && _save != button && !_outside_button) _save->deleteLater();
    _save = button;
    _outside_button = true;
    always_enabled = true;
    button->setEnabled(true);
    connect(button, &QAbstractButton::clicked, this, &NicknameEditor::_submit);
    refresh();
}

void NicknameEditor::_typed(const QString& /*text*/)
{
    // Every edit voids the earlier answer before anything else, so an approval for "Ana1" cannot
    // be used to save "Ana12".
    _checked_ok = false;
    _set_save_enabled(false);
    const QString cleaned = _cleaned_text();
    if (cleaned == _current_name()) {
        _set_status(QStringLiteral("Este é o seu nome atual."), Tone::Muted);
        _timer.stop();
        return;
    }
    const QString error = AccountRules::nickname_error(cleaned);
    if (!error.isEmpty()) {
        _set_status(QStringLiteral("X  ") + error, Tone::Error);
        _timer.stop();
        return;
    }
    _set_status(QStringLiteral("Verificando…"), Tone::Muted);
    _timer.start();
}

void NicknameEditor::_check_now()
{
    // Validated again because refresh() may have replaced the text while the timer ran.
    const QString cleaned = _cleaned_text();
    if (!_account || !AccountRules::nickname_error(cleaned).isEmpty()) return;
    _account->check_nickname(_input->text());
}

void NicknameEditor::_on_checked(const QString& name, bool available, const QString& error)
{
    // An answer to an older text is dropped.
    if (_cleaned_text().compare(name, Qt::CaseInsensitive) != 0) return;
    // The answer is matched without regard to case: with "Ana1" in the field, one for "ana1"
    // counts and one for "Ana" does not.
    _checked_ok = available;
    if (available)
        _set_status(QStringLiteral("OK  NOME DISPONÍVEL"), Tone::Ok);
    else if (error.isEmpty() || error.startsWith(QLatin1String("Esse nome")))
        _set_status(QStringLiteral("X  ESSE NOME JÁ ESTÁ SENDO USADO"), Tone::Error);
    else
        _set_status(QStringLiteral("X  ") + error, Tone::Error);
    _set_save_enabled(available);
}

void NicknameEditor::_submit()
{
    // The return key arrives here too, whatever the state of the button, so the check result is
    // tested first.
    if (!_checked_ok) {
        if (always_enabled) _explain();
        return;
    }
    // Stops the return key from sending a second request while a save has the built-in button
    // disabled.
    if (_save && !_save->isEnabled() && !always_enabled) return;
    const QString name = _cleaned_text();
    const QString text =
        QStringLiteral(
            "Trocar seu nome público para %1?\n\nÚnico no VELDOR · 3 a 20 caracteres · "
            "letras, números e _\nDepois disso, só pode ser trocado de novo daqui a 30 "
            "dias.")
            .arg(name);
    if (confirm) {
        // The confirmation may be answered after the editor is gone; the guarded pointer turns
        // that into a no-op.
        QPointer<NicknameEditor> self(this);
        confirm(QStringLiteral("TROCAR NOME"), text, QStringLiteral("CONFIRMAR"),
                QStringLiteral("CANCELAR"), [self] {
                    if (self) self->_save_now();
                });
    } else {
        _save_now();
    }
}

void NicknameEditor::_save_now()
{
    // Tested again because an edit made while the confirmation was open clears _checked_ok.
    if (!_checked_ok || !_account) return;
    _set_save_enabled(false);
    _set_status(QStringLiteral("Salvando…"), Tone::Muted);
    _account->change_nickname(_input->text());
}

// Tells the user why a press did nothing. A status that already starts with X, such as a name in
// use, is kept because it is more exact than the waiting text.
void NicknameEditor::_explain()
{
    const QString cleaned = _cleaned_text();
    const QString error = AccountRules::nickname_error(cleaned);
    if (cleaned == _current_name())
        _set_status(QStringLiteral("Digite o nome novo no campo acima."), Tone::Error);
    else if (!error.isEmpty())
        _set_status(QStringLiteral("X  ") + error, Tone::Error);
    else if (_status->text().startsWith(QLatin1Char('X')))
        return;
    else
        _set_status(QStringLiteral("Verificando…"), Tone::Muted);
}

void NicknameEditor::_on_changed(const QString& name, const QString& next_change)
{
    _checked_ok = false;
    _input->setText(name);
    // Both values must be stored before refresh(), which would otherwise put the account's old
    // name back into an unfocused field.
    _saved_name = name;
    _saved_lock = next_change;
    _set_status(QStringLiteral("OK  Nome salvo: ") + name, Tone::Ok);
    refresh();
}

void NicknameEditor::_on_failed(const QString& code, const QString& message,
                                const QString& next_change)
{
    _set_status(QStringLiteral("X  ") + message, Tone::Error);
    // Shows the date at once from the failure itself, without waiting for the account state to
    // carry it.
    if (code == QLatin1String("nickname_cooldown") && !next_change.isEmpty()) {
        _cooldown->setText(QStringLiteral("PRÓXIMA ALTERAÇÃO DISPONÍVEL EM: ") +
                           format_date(next_change));
        _cooldown->show();
    }
    _set_save_enabled(false);
}

QString NicknameEditor::format_date(const QString& iso)
{
    if (iso.isEmpty()) return {};
    const QDateTime t = parse_iso(iso);
    // Unreadable text falls back to its first ten characters, the length of a yyyy-MM-dd date.
    if (!t.isValid()) return iso.left(10);
    return platform::shown_time(t).toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace account
