#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <array>

namespace ranked {

class BoardSkin;

// The in-match settings card of the wood table (node "MatchSettings"), hanging under the
// tool bar with a pointer at the gear: five rows, each an icon, a label and a switch (music,
// effects, microphone, fullscreen, emotes). A row that cannot be used now is greyed and takes
// no click. While it shows, any press outside it and the gear closes it (the press goes on to
// what lies under it) and Escape closes it and goes no further.
class SettingsPanel : public QWidget {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "MatchSettings";
    inline static constexpr char TITLE[] = "CONFIGURAÇÕES";
    inline static constexpr char FRAME_PATH[] = "ranked/art/desk_settings_frame.png";
    inline static constexpr double FRAME_W = 266;
    inline static constexpr double FRAME_H = 287;
    // Room above the frame for the pointer at the gear.
    inline static constexpr double POINTER_ROOM = 16;

    struct Row {
        const char* id;
        const char* label;
        double centre;
    };
    static constexpr std::array<Row, 5> ROWS{{
        {"music", "Música", 73},
        {"fx", "Efeitos sonoros", 117},
        {"mic", "Microfone", 161.5},
        {"full", "Tela cheia", 206},
        {"emotes", "Emotes", 250},
    }};

    SettingsPanel(BoardSkin* skin, QWidget* parent);
    ~SettingsPanel() override;

    double pointer_x = 0;
    QRectF gear_rect;  // on screen (the stage's coordinates)
    QString hover;

    double unit() const { return width() / FRAME_W; }
    // The row under a point of the panel, or "" for none.
    QString row_at(QPointF point) const;
    QRectF row_rect(int index) const;
    bool frame_loaded() const { return !_frame.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _paint_icon(QPainter& p, const QString& id, const QRectF& box, const QColor& c) const;

    BoardSkin* _skin;
    QImage _frame;
    bool _watching = false;
};

}  // namespace ranked
