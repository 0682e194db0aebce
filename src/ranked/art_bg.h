#pragma once

#include <QImage>
#include <QRectF>
#include <QWidget>

namespace ranked {

// The table picture behind the board, node "RankedBoardArt": the picture fitted whole and
// centred, the chat-box picture over it, and every pixel outside the picture filled with
// scenery folded in from the picture's clean strip (mirrored so it runs on without a seam,
// shaded darker with distance). The whole screen is composed once per size and picture, so a
// frame only copies it.
class ArtBg : public QWidget {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "RankedBoardArt";

    explicit ArtBg(QWidget* parent = nullptr);

    // The picture, its rectangle on screen and the clean region in picture pixels.
    void set_art(const QImage& picture, const QRectF& screen_rect, const QRectF& clean);
    // The wood squares under the board (the board draws none of its own on the desktop).
    void set_squares(const QImage& picture, const QRectF& screen_rect);
    // The chat-box picture and its screen rectangle; a null picture drops it.
    void set_chat(const QImage& picture, const QRectF& screen_rect);
    const QImage& picture() const { return _picture; }
    bool has_chat() const { return !_chat.isNull(); }
    // The composed screen, for checks.
    const QImage& composed();
    int compositions() const { return _compositions; }

    // The fill's colour for one screen point `a` in picture pixels (outside the picture).
    static QRgb fill_at(const QImage& picture, const QRectF& clean, QPointF a);
    // The margin fill of a whole screen, the picture fitted by `k` at `off`.
    static void fill(QImage& screen, const QImage& picture, const QRectF& clean, double k,
                     QPointF off);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _compose();

    QImage _picture;
    QRectF _rect;
    QRectF _clean;
    QImage _squares;
    QRectF _squares_rect;
    QImage _chat;
    QRectF _chat_rect;
    QImage _screen;
    bool _dirty = true;
    int _compositions = 0;
};

}  // namespace ranked
