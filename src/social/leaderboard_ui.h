#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <optional>

#include "protocol/leaderboard.h"
#include "ui_kit/home_modal.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace account {
class AccountService;
}
namespace friends {
class RankingBoards;
}

namespace social {

// "RANKING" (node `LeaderboardUI`): one board at a time, a tab per game and, under RIVORU, a
// button per chess rhythm; the rows in the server's order and the player's own standing
// beneath. An answer younger than 30 s is shown again without asking; the boards' service
// keeps every answer that comes, whatever board is shown. Nicknames are plain text.
class LeaderboardUi : public ui_kit::HomeModal {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "LeaderboardUI";
    inline static constexpr qint64 FRESH_MS = 30000;
    inline static constexpr QRgb SILVER = 0xffc9d2dc;
    inline static constexpr QRgb BRONZE = 0xffd08a4e;
    inline static constexpr QRgb WIN = 0xff7fd68a;
    inline static constexpr QRgb LOSS = 0xffff7a6a;

    struct Choice {
        const char* id;
        const char* label;  // UTF-8
    };
    inline static constexpr Choice TABS[] = {
        {"xadrez", "RIVORU"}, {"xeque", "XEQUE"}, {"marcha", "MARCHA REAL"}};
    inline static constexpr Choice CHESS[] = {{"ranked_3min", "RELÂMPAGO"},
                                              {"ranked_5min", "RÁPIDA"},
                                              {"ranked_10min", "NORMAL"},
                                              {"ranked_20min", "CONVENCIONAL"}};
    inline static constexpr const char* LEAGUES[] = {
        "Madeira", "Ferro",    "Bronze", "Prata",         "Ouro",      "Platina",
        "Esmeralda", "Diamante", "Mestre", "Grande Mestre", "Challenger"};

    explicit LeaderboardUi(QWidget* parent);

    void setup(QObject* hub, account::AccountService* account, friends::RankingBoards* boards,
               platform::FrameClock* clock);
    // The hub's way in: the modal over `host` (made there on first use, beside the boards'
    // service the stage keeps under its node name), opened.
    static LeaderboardUi* open_in(QWidget* host, QObject* hub, account::AccountService* account,
                                  platform::FrameClock* clock);

    void show_ranking();
    void set_tab(const QString& tab);
    void set_chess(const QString& board);

    QString tab() const { return _tab; }
    QString chess_board() const { return _chess; }
    // The board asked for and shown.
    QString board() const;
    QString waiting() const { return _waiting; }

    // "66,7%" and "50%".
    static QString rate_text(double rate);
    // The own-standing line; `signed_in` when the account has a user id.
    static QString me_text(const std::optional<protocol::leaderboard::Me>& me, bool signed_in);

protected:
    void _layout() override;

private:
    void _request();
    void _show(const protocol::leaderboard::Board& board);
    void _clear_rows();
    void _restyle();
    void _build_header();
    bool _league_column() const;
    QWidget* _row(const protocol::leaderboard::Row& row);
    QLabel* _cell(QWidget* parent, const QString& text, int px, QRgb colour, bool semi = false);
    void _set_status(const QString& text);
    void _set_rule(int min_matches);

    QPointer<account::AccountService> _account;
    QPointer<friends::RankingBoards> _boards;
    QString _tab = QStringLiteral("xadrez");
    QString _chess = QStringLiteral("ranked_3min");
    QString _waiting;

    QWidget* _tab_row = nullptr;
    QWidget* _chess_row = nullptr;
    QWidget* _header = nullptr;
    QHash<QString, QPushButton*> _tab_buttons;
    QHash<QString, QPushButton*> _chess_buttons;
    QScrollArea* _scroll = nullptr;
    QWidget* _list = nullptr;
    QVBoxLayout* _list_column = nullptr;
    QLabel* _status = nullptr;
    QLabel* _me = nullptr;
    QLabel* _rule = nullptr;
};

}  // namespace social
