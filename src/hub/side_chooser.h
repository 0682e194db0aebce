#pragma once

#include <QWidget>

class QPushButton;

namespace hub {

class CachedPicture;
class DesignBox;

// The side chooser overlay (`SideChoiceArt`), shown over the whole window for the page
// "bot_side": a dim, and the painted panel "lado_bg" (1122 x 1402) scaled to fit, with the
// opponent line in large type and hotspots over the painted choices (white, black, random)
// and the way back to the ladder. It fades in each time it appears.
class SideChooser : public QWidget {
    Q_OBJECT

public:
    inline static constexpr double FADE_S = 0.18;

    explicit SideChooser(QWidget* parent = nullptr);

    // Without a frame clock the fade ends at once.
    bool animated = true;

    void set_opponent(const QString& text);
    QString opponent() const;
    int opponent_px() const { return _opponent_px; }
    void sync(bool shown);
    void tick(double delta);
    double fade() const { return _fade; }
    void focus_first();
    QPushButton* side_button(const QString& side) const;
    DesignBox* panel() const { return _panel; }

signals:
    void side_chosen(const QString& side);
    void back_requested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void _layout();
    void _fit_opponent();

    DesignBox* _panel = nullptr;
    QWidget* _opponent = nullptr;
    CachedPicture* _art = nullptr;
    int _opponent_px = 38;
    double _fade = 1.0;
    bool _fading = false;
};

}  // namespace hub
