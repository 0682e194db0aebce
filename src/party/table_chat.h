#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

namespace party {

// What a four-seat table screen needs of the table chat: bound to an online room or to a
// local table against bots, blocked while the table shows something over it, and its toggle
// docked into the table's own chat art. The stage hands one in; NullTableChat stands in
// where there is none, so the screens never check for a missing chat.
class TableChat {
public:
    // Seat (0 = the player) to its window rectangle, for bubbles over the seats.
    using SeatRect = std::function<QRect(int seat)>;

    virtual ~TableChat() = default;

    virtual void bind(const QString& room_id, const QString& game, const QStringList& names,
                      SeatRect seat_rect) = 0;
    virtual void bind_local(const QString& game, const QStringList& names,
                            SeatRect seat_rect) = 0;
    virtual void unbind() = 0;
    virtual void set_blocked(bool on) = 0;
    // An empty rectangle undocks the toggle; with `icon` it lies transparent over the art.
    virtual void set_dock(const QRect& rect, bool icon) = 0;
    // Bound to a room or a local table.
    virtual bool bound() const = 0;
    virtual bool local() const = 0;
    // Lines from the other seats since the panel was last open, for a table that draws the
    // toggle's art itself.
    virtual int unread() const { return 0; }
};

class NullTableChat final : public TableChat {
public:
    void bind(const QString&, const QString&, const QStringList&, SeatRect) override {}
    void bind_local(const QString&, const QStringList&, SeatRect) override {}
    void unbind() override {}
    void set_blocked(bool) override {}
    void set_dock(const QRect&, bool) override {}
    bool bound() const override { return false; }
    bool local() const override { return false; }
};

}  // namespace party
