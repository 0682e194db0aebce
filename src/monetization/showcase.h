#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace monetization {

// The wide picture banner that opens an offer ("founder": the splash band with its group of
// pieces; "club": the Club arena with five Club pieces), darkened where its text column
// `overlay` stands. Pointer input passes through the banner; only what the hub puts into the
// column reacts.
class Showcase : public QWidget {
    Q_OBJECT

public:
    inline static constexpr char SPLASH[] = "branding/veldor_loading_splash_r63.png";
    inline static constexpr char CLUB_ARENA[] = "cosmetics/v031/club_arena.png";
    inline static constexpr char CLUB_PIECES[] = "cosmetics/v031/club_pieces.png";
    static constexpr int SPLASH_BAND_Y = 178;
    static constexpr int SPLASH_BAND_W = 1672;
    static constexpr int SPLASH_BAND_H = 547;
    static constexpr int SPLASH_PIECES_X = 825;
    static constexpr int CELL = 362;

    // Without `load_art` the caller hands the pictures over (a cache of its own).
    explicit Showcase(const QString& kind = QStringLiteral("founder"), QWidget* parent = nullptr,
                      bool load_art = true);

    QString kind;
    bool pieces_right = true;
    QWidget* overlay() const { return _overlay; }
    QVBoxLayout* overlay_layout() const { return _overlay_layout; }

    // Lays the text column out (also run on every resize and after the column's content
    // changes).
    void _place();
    // When set, the drawn picture is asked of the caller's cache by a key of the kind, size
    // and layout, so a banner built again draws nothing new.
    std::function<QImage(const QString& key, const std::function<QImage()>& draw)> picture_cache;
    // The art, read once per banner; null pictures draw nothing.
    QImage splash, arena, pieces;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage _draw_picture(qreal dpr) const;
    void _draw_splash(QPainter& p) const;
    void _draw_club(QPainter& p) const;
    void _piece(QPainter& p, int code, bool dark, double foot_x, double foot_y, double size,
                double opacity) const;

    QWidget* _overlay = nullptr;
    QVBoxLayout* _overlay_layout = nullptr;
    bool _place_queued = false;
    QImage _kept;
    bool _kept_right = true;
};

}  // namespace monetization
