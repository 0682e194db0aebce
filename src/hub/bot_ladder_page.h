#pragma once

#include <QHash>
#include <QPointer>

#include "hub/art_page.h"

class QLabel;
class QPushButton;

namespace hub {

class HomeHost;

// The bot ladder page (page "bot"): the eleven ladder bots as cards on the painted page
// "bots_bg", six above and five below, each with its name, title, state ("DERROTADO",
// "DISPONÍVEL", "BLOQUEADO"), reward and action button ("JOGAR DE NOVO", "DESAFIAR", or a
// disabled "BLOQUEADO"). The available bot's card is highlighted. The cards follow the bot
// progress live. A challenge raises `challenged(id)`; the painted back button returns home and
// "PARTIDA LOCAL" starts a game for two on this device. The note at the foot says where the
// progress is saved.
class BotLadderPage : public ArtPage {
    Q_OBJECT

public:
    explicit BotLadderPage(HomeHost* home, QWidget* parent = nullptr);

    void refresh();
    QPushButton* challenge_button(const QString& id) const { return _buttons.value(id); }
    QString state_text(const QString& id) const;
    bool highlighted(const QString& id) const;
    QString storage_note() const;
    // Gives the keyboard focus to the highest bot open to a challenge; false when none is.
    bool focus_open_bot();

signals:
    void challenged(const QString& id);
    // "PARTIDA LOCAL": a game for two on this device.
    void local_play_requested();

private:
    HomeHost* _home = nullptr;
    QPointer<QWidget> _cards;
    QHash<QString, QPushButton*> _buttons;
    QHash<QString, QString> _states;
    QLabel* _note = nullptr;
};

}  // namespace hub
