#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include "premium/crowns_ui.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace player {
class Tournaments;
}

namespace premium {

// The tournaments panel, titled "TORNEIOS": on the RIVORU tab the organised chess tournaments
// the player entered (joined by the organiser's code) with their brackets; on the XEQUE and
// MARCHA REAL tabs the weekly tournament with its prizes, scoring, time left, leaderboard and
// the player's own line. The server keeps every tournament: this only asks and sends a code.
class TournamentsUi : public CrownsUi {
    Q_OBJECT

public:
    inline static constexpr char TITLE[] = "TORNEIOS";

    explicit TournamentsUi(QWidget* parent);
    void setup(CrownsDoors* doors, player::Tournaments* tournaments);
    void show_tournament(const QString& game = QStringLiteral("chess"));
    void set_game(const QString& game);
    QString game() const { return _game; }

    QLineEdit* code_field() const { return _code; }
    QPushButton* join_button() const { return _join_button; }
    QString status() const;

    // "%dd %dh", "%dh %02dmin" or "%d min".
    static QString time_left(int seconds);
    // The name of each level of a bracket of `levels` levels, first to last.
    static QStringList level_names(int levels);
    // " · dd/MM hh:mm" in local time, empty unless `starts_at` reads as a UTC time after 1970.
    static QString start_text(const QString& starts_at);

protected:
    QString _title() const override { return QString::fromUtf8(TITLE); }
    QString _content_name() const override { return QStringLiteral("TournList"); }
    void _fill(QVBoxLayout* content, const CrownsView& state, bool logged_in) override;

private:
    void _request();
    void _join();
    void _chess(QVBoxLayout* content);
    void _weekly(QVBoxLayout* content);
    void _card(QVBoxLayout* content, const QJsonObject& event);

    QPointer<player::Tournaments> _tournaments;
    QString _game = QStringLiteral("chess");
    QList<QPushButton*> _tabs;
    QWidget* _code_row = nullptr;
    QLineEdit* _code = nullptr;
    QPushButton* _join_button = nullptr;
    QLabel* _status = nullptr;
    QLabel* _info = nullptr;
    QLabel* _prizes = nullptr;
    QLabel* _me = nullptr;
};

}  // namespace premium
