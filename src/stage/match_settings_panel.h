#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace stage {

// The match options the desk's gear opens ("OPÇÕES DA PARTIDA"), on the stage's own layer so
// that nothing of the scenery can cover it: the music key, the fullscreen switch and a way to
// close it. The board takes no move while it is open, so it is shown whenever it is open.
class MatchSettingsPanel : public QFrame {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "MatchOptions";
    inline static constexpr char TITLE[] = "OPÇÕES DA PARTIDA";

    explicit MatchSettingsPanel(QWidget* parent = nullptr);

    // The fullscreen switch's text follows the window.
    void set_fullscreen(bool on);
    QPushButton* fullscreen_button() const { return _fullscreen; }
    QPushButton* close_button() const { return _close; }

signals:
    void fullscreen_requested();
    void close_requested();

private:
    QPushButton* _fullscreen = nullptr;
    QPushButton* _close = nullptr;
};

}  // namespace stage
