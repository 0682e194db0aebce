#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace stage {

// The framed plaque at the top of the desktop screen in a bot match: whom the player faces
// ("ADVERSÁRIO", the bot's name with difficulty pips for a free level) and the player's side
// ("VOCÊ JOGA DE", a king picture and the side's name). Its width follows the texts; it takes
// no pointer input.
class MatchPlaque : public QWidget {
    Q_OBJECT

public:
    static constexpr int HEIGHT = 62;
    static inline const QStringList LEVELS{"easy", "medium", "hard", "expert"};
    static inline const QColor GOLD{0xf4, 0xce, 0x7f};
    static inline const QColor GOLD_DIM{0xb9, 0x95, 0x55};
    static inline const QColor CREAM{0xf1, 0xe4, 0xc2};
    static inline const QColor MUTED{0xb9, 0xb0, 0x8f};
    static inline constexpr char OPPONENT_CAPTION[] = "ADVERSÁRIO";
    static inline constexpr char SIDE_CAPTION[] = "VOCÊ JOGA DE";

    explicit MatchPlaque(QWidget* parent = nullptr);

    void set_info(const QString& level, const QString& level_label, const QString& side_label,
                  const QImage& king_texture);

    QString level_id = QStringLiteral("easy");
    QString level_name = QStringLiteral("FÁCIL");
    QString side_name = QStringLiteral("BRANCAS");
    QImage king;

    // "BOT " in front of the level name unless it already begins with it.
    QString main_text() const;
    // How many of the four pips are filled: 0 for an id outside LEVELS.
    int filled_pips() const;
    bool has_pips() const { return LEVELS.contains(level_id); }
    double left_width() const;
    double right_width() const;
    int content_width() const;

    QSize sizeHint() const override { return {content_width(), HEIGHT}; }
    // How many times the face was drawn anew (it is kept between frames).
    int face_draws() const { return _face_draws; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _paint_body(QPainter& p) const;
    void _paint_left(QPainter& p) const;
    void _paint_right(QPainter& p) const;

    // Nothing on the plaque moves: the whole face is drawn once into `_face` and only blitted
    // per frame, until its size, pixel ratio or any shown value changes.
    struct FaceKey {
        QSize size;
        qreal ratio = 0;
        QString level_id, level_name, side_name;
        qint64 king = 0;
        bool operator==(const FaceKey&) const = default;
    };
    FaceKey _face_key() const;
    QImage _face;
    FaceKey _face_for;
    int _face_draws = 0;
};

}  // namespace stage
