/*
 * Decides whether leaving the current mode needs a question, words that question, and carries the
 * pending destination to a confirmation or a cancel. request_navigation stores the destination and
 * either confirms at once or shows the texts; the answer then comes in through confirm_navigation
 * or cancel_navigation. Separately, check_server_waking measures how long the server has been
 * tried and turns a long wait into a waking state. Each hook is tested before its call, so an
 * unset one counts as false or does nothing.
 */
#include "stage/mode_machine.h"

#include <utility>

namespace stage {

namespace {

const QStringList MATCH_MODES{QStringLiteral("local"), QStringLiteral("online"),
                              QStringLiteral("bot"), QStringLiteral("ranked"),
                              QStringLiteral("casual")};

}  // namespace

void ModeMachine::setup(Hooks hooks, bool web, const QString& site_domain)
{
    _hooks = std::move(hooks);
    _web = web;
    _site_domain = site_domain;
}

bool ModeMachine::in_match_mode() const
{
    // Whole names are compared, so "ranked_lobby" is not a match mode.
    return MATCH_MODES.contains(_mode);
}

bool ModeMachine::_running(const char* mode) const
{
    return _mode == QLatin1String(mode) && _hooks.match_running &&
           _hooks.match_running(_mode);
}

bool ModeMachine::navigation_needs_confirmation(const QString& destination) const
{
    // Quitting asks from every mode, even "home"; the checks below matter for the other
    // destinations.
    if (destination == QLatin1String("quit")) return true;
    const bool room = _hooks.room_joined && _hooks.room_joined();
    // Either sign is enough: a joined room asks under any mode, and the mode "online" asks without
    // a joined room.
    if (room || _mode == QLatin1String("online")) return true;
    for (const char* m : {"bot", "local", "ranked", "casual"}) {
        if (_running(m)) return true;
    }
    return false;
}

QStringList ModeMachine::navigation_texts(const QString& destination) const
{
    const bool home = destination == QLatin1String("home");
    // The order of the cases chooses the text. A running ranked or casual match comes before a
    // joined room, so the player reads that leaving is a forfeit.
    if (_running("ranked")) {
        return {
            QStringLiteral("Sair agora conta como DESISTÊNCIA (derrota) nesta modalidade Ranked."),
            QStringLiteral("Desistir e sair"), QStringLiteral("Cancelar")};
    }
    if (_running("casual")) {
        return {QStringLiteral(
                    "Sair agora conta como DESISTÊNCIA nesta partida Casual (sem alterar PL)."),
                QStringLiteral("Desistir e sair"), QStringLiteral("Cancelar")};
    }
    // A bot match asks the same whether or not it is over.
    if (_mode == QLatin1String("bot")) {
        return {QStringLiteral("Deseja abandonar a partida?"),
                home ? QStringLiteral("Sair para Home") : QStringLiteral("Sair do jogo"),
                QStringLiteral("Continuar partida")};
    }
    const bool room = _hooks.room_joined && _hooks.room_joined();
    if (room || _mode == QLatin1String("online")) {
        return {QStringLiteral("Sair da sala encerra sua participação nesta partida. Continuar?"),
                QStringLiteral("Confirmar"), QStringLiteral("Continuar jogando")};
    }
    if (_running("local")) {
        return {home ? QStringLiteral("A partida local será encerrada. Voltar à tela inicial?")
                     : QStringLiteral("A partida local será encerrada. Sair do jogo?"),
                QStringLiteral("Confirmar"), QStringLiteral("Continuar jogando")};
    }
    const QString question = _web ? QStringLiteral("Voltar para o site ") + _site_domain +
                                        QStringLiteral("?")
                                  : QStringLiteral("Sair do VELDOR Rivoru?");
    const bool playing = _mode == QLatin1String("local") || _mode == QLatin1String("online");
    return {question, QStringLiteral("Confirmar"),
            playing ? QStringLiteral("Continuar jogando") : QStringLiteral("Cancelar")};
}

void ModeMachine::request_navigation(const QString& destination)
{
    if (_hooks.before_navigation) _hooks.before_navigation();
    // Decided before the new destination is stored, but after the hook above has run.
    const bool ask = navigation_needs_confirmation(destination);
    _pending = destination;
    _confirmed = false;
    if (_hooks.navigation_changed) _hooks.navigation_changed();
    if (!ask) {
        // The leave hook runs inside this call, before request_navigation returns.
        confirm_navigation();
        return;
    }
    if (_hooks.show_question) _hooks.show_question(navigation_texts(destination));
}

void ModeMachine::cancel_navigation()
{
    // The question goes first, so navigation_changed finds it told to hide and the destination
    // already empty.
    hide_question();
    _pending.clear();
    _confirmed = false;
    if (_hooks.navigation_changed) _hooks.navigation_changed();
}

void ModeMachine::confirm_navigation()
{
    hide_question();
    // Set before the hook, which can then read both the answer and the destination; _pending is
    // kept here.
    _confirmed = true;
    if (_hooks.leave) _hooks.leave();
}

void ModeMachine::clear_navigation()
{
    // No hook is called, so navigation_changed does not hear of this.
    _pending.clear();
    _confirmed = false;
}

bool ModeMachine::leave_confirmation_visible() const
{
    return _hooks.question_visible && _hooks.question_visible();
}

void ModeMachine::hide_question()
{
    if (_hooks.hide_question) _hooks.hide_question();
    sync_question();
}

void ModeMachine::sync_question()
{
    if (_hooks.sync_question) _hooks.sync_question();
}

void ModeMachine::check_server_waking(qint64 now_ms)
{
    const bool trying = _hooks.server_trying && _hooks.server_trying();
    if (!trying) {
        _waking_since = 0;
        if (_waking) {
            _waking = false;
            if (_hooks.waking_changed) _hooks.waking_changed();
        }
        return;
    }
    // Zero means no wait is being timed. With a first look at 10000, a look at 15000 is still not
    // waking, as exactly 5000 has passed; 15001 is. One look without trying resets the start.
    if (_waking_since == 0) _waking_since = now_ms;
    if (now_ms - _waking_since > WAKING_MS && !_waking) {
        _waking = true;
        if (_hooks.waking_changed) _hooks.waking_changed();
        // This flag is not reset when the server answers, so a second long wait raises
        // waking_changed again without the notice.
        if (!_waking_noticed) {
            _waking_noticed = true;
            if (_hooks.notice) _hooks.notice(QString::fromUtf8(WAKING_NOTICE));
        }
    }
}

}  // namespace stage
