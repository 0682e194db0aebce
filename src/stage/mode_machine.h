#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace stage {

// The stage's current mode ("home", "bot", "local", "ranked", "casual", "online", the lobbies
// and menus), the navigation waiting for the leave question with its answer, and whether the
// server is taking long enough to answer that the player is told it is waking. It has no
// widgets: the stage shows and hides the question and does the leaving through the hooks,
// and answers what the machine asks of the match and the account.
class ModeMachine {
public:
    // After this long without an answer the server is said to be waking.
    inline static constexpr int WAKING_MS = 5000;
    inline static constexpr char WAKING_NOTICE[] =
        "Acordando o servidor… Na primeira conexão do dia isso pode levar até 1 minuto.";

    struct Hooks {
        // Whether a match of `mode` is under way ("bot": not over, "local": a move made,
        // "ranked"/"casual": the controller's match).
        std::function<bool(const QString& mode)> match_running;
        // Whether the player sits in a private room.
        std::function<bool()> room_joined;
        // Whether the account is still trying to reach the server.
        std::function<bool()> server_trying;
        // Before a navigation is decided (the board's selection goes).
        std::function<void()> before_navigation;
        // The pending navigation changed: the input and pauses follow it.
        std::function<void()> navigation_changed;
        // The leave question opens with its question, confirm and cancel texts.
        std::function<void(const QStringList& texts)> show_question;
        std::function<void()> hide_question;
        std::function<bool()> question_visible;
        // The question's drawn frame follows the dialog (layout, raise).
        std::function<void()> sync_question;
        // A confirmed navigation: the stage leaves the match and goes to the destination.
        std::function<void()> leave;
        // The waking state changed (the account caption shows it).
        std::function<void()> waking_changed;
        std::function<void(const QString& text)> notice;
    };

    // `web`: the quit question names the product site instead of the program.
    void setup(Hooks hooks, bool web, const QString& site_domain);

    const QString& mode() const { return _mode; }
    void set_mode(const QString& mode) { _mode = mode; }
    // A board match mode: "local", "online", "bot", "ranked", "casual".
    bool in_match_mode() const;

    const QString& pending_navigation() const { return _pending; }
    bool navigation_confirmed() const { return _confirmed; }
    // Whether going to `destination` ("home" or "quit") from here asks first.
    bool navigation_needs_confirmation(const QString& destination) const;
    // The leave question's texts: question, confirm, cancel.
    QStringList navigation_texts(const QString& destination) const;
    void request_navigation(const QString& destination);
    void confirm_navigation();
    void cancel_navigation();
    // Forgets the pending navigation without asking or leaving.
    void clear_navigation();
    bool leave_confirmation_visible() const;
    void hide_question();
    void sync_question();

    bool waking_server() const { return _waking; }
    // One look at the server at `now_ms` (never 0): the waking notice once per run.
    void check_server_waking(qint64 now_ms);

private:
    bool _running(const char* mode) const;

    Hooks _hooks;
    bool _web = false;
    QString _site_domain;
    QString _mode = QStringLiteral("home");
    QString _pending;
    bool _confirmed = false;
    bool _waking = false;
    qint64 _waking_since = 0;
    bool _waking_noticed = false;
};

}  // namespace stage
