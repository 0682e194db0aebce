#pragma once

#include <QLabel>
#include <QStringList>

namespace monetization {

// The premium kit's text label: plain text wrapped at word boundaries (inside a word only when
// that word alone is too wide), a black shadow 1 px below, 3 px between lines, as wide as its
// container offers. Its colour is the palette's window text.
class KitLabel : public QLabel {
    Q_OBJECT
public:
    inline static constexpr int LINE_GAP = 3;
    inline static constexpr double SHADOW_ALPHA = 0.85;

    explicit KitLabel(const QString& text, QWidget* parent = nullptr);

    // The lines the text breaks into at `width`.
    QStringList lines_at(int width) const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace monetization
