/*
 * Passes a table screen's chat requests to a PartyChat that it watches but does not own; once that
 * chat is gone, requests do nothing and questions answer false or zero. Binding lends the chat the
 * table's way of finding seat rectangles, and unbinding takes it back.
 */
#pragma once

#include <QPointer>

#include "party/table_chat.h"
#include "social/party_chat.h"

namespace stage {

// The table chat as the table screens know it: the stage's one PartyChat, bound with the
// seats of the table that binds it.
class TableChatAdapter final : public party::TableChat {
public:
    explicit TableChatAdapter(social::PartyChat* chat) : _chat(chat) {}

    void bind(const QString& room_id, const QString& game, const QStringList& names,
              SeatRect seat_rect) override
    {
        if (!_chat) return;
        // Set before bind(), so the chat can already ask for seat rectangles while binding.
        _chat->seat_rect = std::move(seat_rect);
        _chat->bind(room_id, game, names);
    }
    void bind_local(const QString& game, const QStringList& names, SeatRect seat_rect) override
    {
        if (!_chat) return;
        _chat->seat_rect = std::move(seat_rect);
        _chat->bind_local(game, names);
    }
    void unbind() override
    {
        if (!_chat) return;
        _chat->unbind();
        // Dropped last, so the chat has them while unbinding but keeps no callback into a closed
        // table.
        _chat->seat_rect = {};
    }
    void set_blocked(bool on) override
    {
        if (_chat) _chat->set_blocked(on);
    }
    void set_dock(const QRect& rect, bool icon) override
    {
        if (_chat) _chat->set_dock(rect, icon);
    }
    bool bound() const override { return _chat && !_chat->room_id.isEmpty(); }
    bool local() const override { return _chat && _chat->local; }
    int unread() const override { return _chat ? _chat->unread : 0; }

private:
    QPointer<social::PartyChat> _chat;
};

}  // namespace stage
