#pragma once

#include <QPointer>

#include "ui_kit/home_modal.h"

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace player {
class SeasonPass;
}

namespace premium {

class CrownsDoors;

// The season pass panel, titled "PASSE DA TEMPORADA": the season, the level and its XP bar,
// the time left, a double-XP boost, how XP is earned, the Club track and one row per level
// with its free and Club rewards. The server grants the rewards: nothing is claimed here. On
// opening it asks up to five times, 3 s apart, until a state comes, then offers a retry.
class SeasonPassUi : public ui_kit::HomeModal {
    Q_OBJECT

public:
    inline static constexpr char TITLE[] = "PASSE DA TEMPORADA";
    static constexpr int MAX_REQUESTS = 5;
    static constexpr double REQUEST_GAP_S = 3.0;
    static constexpr double GIVE_UP_S = 15.0;
    static constexpr QRgb CLUB_BLUE = 0xffbcd4ff;

    explicit SeasonPassUi(QWidget* parent);
    void setup(CrownsDoors* doors, player::SeasonPass* pass);
    void show_pass();

    int requests_sent() const { return _sent; }
    QWidget* head() const { return _head; }
    QWidget* track() const { return _track; }
    QScrollArea* scroll() const { return _scroll; }
    // One frame of `delta` seconds (the repetition of the opening requests).
    void step(double delta);

private:
    void _request();
    void _render();
    void _failed();
    void _row(const QJsonObject& row, int level, bool club);
    void _clear();

    QPointer<CrownsDoors> _doors;
    QPointer<player::SeasonPass> _pass;
    QScrollArea* _scroll = nullptr;
    QWidget* _head = nullptr;
    QWidget* _track = nullptr;
    QVBoxLayout* _head_col = nullptr;
    QVBoxLayout* _track_col = nullptr;
    double _waited = 0;
    int _sent = 0;
};

}  // namespace premium
