#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantList>

#include "platform/canvas_layer.h"
#include "platform/layer_depths.h"

namespace party {

// The members of a four-seat table screen (XEQUE and MARCHA REAL, with the same meanings)
// that the stage drives when Party room messages arrive. Each mode's screen is a layer of
// its own over the stage.
class PartyScreen : public platform::CanvasLayer {
    Q_OBJECT

public:
    explicit PartyScreen(QWidget* parent = nullptr, int layer = platform::LAYER_XEQUE_SCREEN);
    ~PartyScreen() override;

    // Playing at an online table.
    bool online = false;
    // "game" while a game runs.
    QString mode;
    // Party room player entries ({name, user_id, bot, avatar, connected, left}).
    QVariantList players;
    QString room_id;

    virtual bool is_open() const = 0;
    virtual void close_screen() = 0;
    // Takes the table's start: binds the table chat, shows the table, starts or resumes.
    virtual void start_online(const QJsonObject& msg) = 0;
    // The table's events and refusals (party::EVENT, party::ERROR).
    virtual void on_party_message(const QJsonObject& msg) = 0;
    // The online game was lost: back to the tutorial mode, flashing the text.
    virtual void online_lost(const QString& text) = 0;
    // A game against bots.
    virtual void start_game() = 0;
    virtual void _flash(const QString& text) { Q_UNUSED(text); }
    virtual void _redraw() { update(); }

signals:
    // The screen was left; the home shows again.
    void closed();
};

}  // namespace party
