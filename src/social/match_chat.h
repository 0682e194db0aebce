#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QRectF>
#include <QString>
#include <functional>

namespace account {
class AccountService;
}

namespace social {

// The match chat, node `MatchChat`. This placeholder keeps the binding (a match, or a chat
// kept on the device beside a bot match) and the phone toggle button the stage places in its
// action bar; it shows no panel yet.
class MatchChat : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "MatchChat";
    inline static constexpr char TOGGLE_NAME[] = "ChatToggle";

    explicit MatchChat(QObject* parent = nullptr);
    ~MatchChat() override;

    void setup(account::AccountService* account);

    // Given by the stage.
    std::function<QRectF(bool mine)> avatar_rect;
    std::function<QList<QWidget*>(bool mine)> card_texts;
    // The phone toggle button; the stage moves it into its action bar.
    QPushButton* toggle_button = nullptr;
    bool local_mode = false;

    // Binds to an online match by its id and the player's colour.
    void bind(const QString& match_id, const QString& color);
    // A chat kept on the device beside a bot match ("Computador" without a name).
    void bind_local(const QString& bot_name, const QString& human_color);
    void unbind();
    bool active() const { return _active; }
    void layout(const QRectF& board, bool mobile, const QRectF& safe);

    QString partner() const { return _partner; }

    // The phone form: open or closed (asks the stage for a layout), where the match HUD put
    // it, and the messages not yet seen (the phone shows them as bubbles, so none count).
    bool mobile_open() const { return _mobile_open; }
    void set_mobile_open(bool open);
    QRectF mobile_rect;
    int unread() const { return 0; }

signals:
    void layout_needed();

private:
    QPointer<account::AccountService> _account;
    bool _active = false;
    QString _match_id;
    QString _partner;
    bool _mobile_open = false;
};

}  // namespace social
