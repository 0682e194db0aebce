#pragma once

#include <QString>
#include <optional>

#include "chess/result.h"
#include "protocol/dchat.h"

namespace standin {

class CrownShop;

// The administrator chats in the crowns database: one chat per account (open or ended, the
// administrator's name), its messages, and the gifts credited from them. A gift and its
// message are written in one transaction with the credit itself, and the gift row is keyed by
// the account and the message id, so a message id given again credits nothing.
class DchatStore {
public:
    // The chat keeps at most this many messages; the window shows the newest ones.
    inline static constexpr int MAX_MESSAGES = 500;

    explicit DchatStore(CrownShop& shop);

    bool ready() const { return _ready; }
    // The account's chat (its newest MAX_MESSAGES messages), or none before one was opened.
    std::optional<protocol::dchat::Chat> chat(const QString& user_id);
    // Opens the chat (a new one, or the ended one again under `admin_name`).
    bool open(const QString& user_id, const QString& admin_name);
    // False when the account has no chat.
    bool close(const QString& user_id);

    struct Added {
        protocol::dchat::Message message;
        bool repeated = false;  // the id was held by this same message: nothing was written
        int gift_id = 0;        // the gift row, 0 without a gift
    };
    enum class Refusal { None, NotOpen, Full, IdTaken, Failed };
    // Adds a message at `id` (0: the next free one), crediting its gift in the same
    // transaction. `message.id` is ignored; `gift` must already be checked against the
    // catalogs. A held id is a repeat when its message has the same sender, text and gift,
    // else IdTaken.
    chess::Result<Added> add(const QString& user_id, protocol::dchat::Message message, int id,
                             Refusal& refusal);
    // The gift with its shown category and name taken from the catalogs.
    static protocol::dchat::Gift described(protocol::dchat::Gift gift);
    // Every chat row of the account gone (its deletion).
    bool forget(const QString& user_id);

private:
    CrownShop& _shop;
    bool _ready = false;
};

}  // namespace standin
