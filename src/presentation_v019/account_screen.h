#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace presentation_v019 {

// The account screen as the stage drives it (open on a page with a message, hide, closed,
// ready for ranked), node `AccountUI`. The sign-in screens come with the account subsystem;
// until they do, this stand-in tells the player through `notify` (the hub's notice) what the
// screen would have asked, and never signs anybody in.
class AccountScreen : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "AccountUI";

    explicit AccountScreen(QObject* parent = nullptr);

    // Shows a title and a text to the player.
    std::function<void(const QString&, const QString&)> notify;
    // Opens the legal texts on a tab.
    std::function<void(const QString&)> open_legal;

    void open(const QString& page = {}, const QString& message = {}, bool for_ranked = false);
    Q_INVOKABLE bool is_open() const { return _open; }
    void hide_ui() { _open = false; }
    QString page() const { return _page; }
    QString message() const { return _message; }
    bool for_ranked() const { return _for_ranked; }
    // The player closed the screen.
    void close();

signals:
    void closed();
    void ready_for_ranked();

private:
    bool _open = false;
    QString _page;
    QString _message;
    bool _for_ranked = false;
};

}  // namespace presentation_v019
