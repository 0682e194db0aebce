#pragma once

#include <QImage>
#include <QRegion>
#include <QString>
#include <QWidget>

namespace ranked {

class BoardSkin;

// What the table picture cannot paint by itself, over the skin's ghosted tools: a faint gold
// light on the tool under the pointer, an "off" slash over muted music, effects or voice, a
// veil over voice tools that cannot be used, and the voice status text. It takes no pointer
// input, and redraws only the parts whose look changed.
class SkinMarks : public QWidget {
    Q_OBJECT

public:
    SkinMarks(BoardSkin* skin, QWidget* parent);

    // Compares the look with the last one drawn; `force` redraws all of it.
    void refresh(bool force = false);
    // The look's signature (what a redraw depends on).
    QString signature() const;
    bool slashed(const QString& id) const;
    bool veiled(const QString& id) const;

    // The part of the layer the marks can cover.
    QRect content_rect() const;
    // The places the marks can stand on, in this widget's pixels.
    QRegion inked() const;
    int draws() const { return _draws; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _draw(QPainter& p) const;

    BoardSkin* _skin;
    QString _shown;
    QImage _cache;
    QString _cached_sig;
    QRect _cached_area;
    int _draws = 0;
};

}  // namespace ranked
