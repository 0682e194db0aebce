#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "protocol/dm.h"

class QTextLayout;
class QTimeZone;

namespace social {

// The messages of one conversation as bubbles, oldest first, in one widget that lays out its
// texts itself and paints only the bubbles in view, so a long conversation opens and scrolls
// quickly. The player's own messages stand at the right, 48 from the left edge, lighter, with
// a gold border and right-aligned text; the peer's at the left, 48 from the right edge, darker.
// Each bubble reads "Você" or the peer's name, "  ·  " and the local time, then the body.
// Every text is drawn as plain text.
class DmBubbles : public QWidget {
public:
    static constexpr char NAME[] = "DmList";
    static constexpr int INDENT = 48;  // logical, the free side of a bubble
    static constexpr int GAP = 8;      // logical, between bubbles

    struct Bubble {
        protocol::dm::Message message;
        bool own = false;
        QString head;  // "Você  ·  14:07"
    };

    // `scale`: window pixels per logical unit.
    DmBubbles(double scale, QWidget* parent = nullptr);
    ~DmBubbles() override;

    // The shown time of a `created_at` moved by `offset_s` (seconds east of UTC): "%02d:%02d",
    // or empty when it is shorter than 19 characters or not a date and time.
    static QString time_text(const QString& created_at, int offset_s);
    // The same with the offset of `zone` (the device's) at that moment.
    static QString local_time_text(const QString& created_at, const QTimeZone& zone);

    void set_bubbles(QList<Bubble> bubbles);
    void append(Bubble bubble);
    int count() const { return int(_bubbles.size()); }
    const Bubble& bubble(int i) const { return _bubbles[i]; }
    // Where the bubble lies, in this widget, at its present width.
    QRect bubble_rect(int i) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Where the bubbles lie at one width: each bubble's rectangle, top to bottom.
    struct Laid {
        std::vector<QRect> boxes;
        int height = 0;
    };
    // The bubbles laid out for `width` (kept for the last few widths asked, since a layout
    // asks at more than one on its way to the last).
    const Laid& _lay(int width) const;
    // The wrapped body of one bubble at the present width, made when first painted.
    QTextLayout& _body(int i, int text_w) const;
    int _body_height(int i, int text_w) const;
    int px(double logical) const;

    double _scale = 1.0;
    QFont _head_font;
    QFont _body_font;
    QList<Bubble> _bubbles;
    // Each body's width on one line, measured once.
    mutable std::vector<int> _natural;
    mutable std::vector<std::pair<int, Laid>> _laid;  // newest last
    mutable int _painted_width = -1;
    mutable std::vector<std::unique_ptr<QTextLayout>> _bodies;
};

}  // namespace social
