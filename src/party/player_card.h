#pragma once

#include <QRect>
#include <QString>
#include <QVariantMap>

namespace party {

// The player card a table screen opens over a seat: by hover (with its delays) or by a press,
// under a key the screen chooses ("xeque_seat_2"). `info` is the seat's card info (name, mode,
// mode_label, avatar, subtitle, user_id, bot and the look fields).
class PlayerCard {
public:
    virtual ~PlayerCard() = default;

    virtual void hover(const QString& key, const QVariantMap& info, const QRect& rect) = 0;
    virtual void unhover(const QString& key) = 0;
    virtual void toggle(const QString& key, const QVariantMap& info, const QRect& rect) = 0;
    virtual void close() = 0;
};

class NullPlayerCard final : public PlayerCard {
public:
    void hover(const QString&, const QVariantMap&, const QRect&) override {}
    void unhover(const QString&) override {}
    void toggle(const QString&, const QVariantMap&, const QRect&) override {}
    void close() override {}
};

}  // namespace party
