#pragma once

#include "hub/art_page.h"

class QLabel;
class QSlider;
class QPushButton;

namespace hub {

class MainHub;

// The settings page (page "settings", node `SettingsPage`): the painted page
// "config_bg_r176" (1448 x 1234) with the premium banner, the music and effects sliders under
// their captions, four switch plates (pre-move, board and piece colours, emotes, terms and
// account), the way back and the version line. The sliders and captions follow the levels
// wherever they change (the volume popover, the match screens), and the emote plate follows
// the emote switch wherever it is toggled.
class SettingsPage : public ArtPage {
    Q_OBJECT

public:
    explicit SettingsPage(MainHub* hub, QWidget* parent = nullptr);

    void refresh_levels();
    void refresh_premove();
    void refresh_emotes();
    QSlider* music_slider() const { return _music; }
    QSlider* effects_slider() const { return _effects; }
    QString music_caption() const;
    QString effects_caption() const;
    QString plate_title(int i) const;
    QString plate_subtitle(int i) const;
    int plate_title_px(int i) const;
    QPushButton* plate(int i) const;

    // The largest size from 36 down to 18 at which `text` fits `width` less 4, in Cinzel.
    static int fit_plate_title(const QString& text, double width);

protected:
    // Every showing reads the switches again, so the plates never show a stale state.
    void showEvent(QShowEvent* event) override;

private:
    void _set_plate(int i, const QString& title, const QString& subtitle);

    MainHub* _hub = nullptr;
    QSlider* _music = nullptr;
    QSlider* _effects = nullptr;
    QLabel* _music_caption = nullptr;
    QLabel* _effects_caption = nullptr;
    QPushButton* _plates[4] = {};
    QLabel* _titles[4] = {};
    QLabel* _subtitles[4] = {};
    bool _syncing = false;
};

}  // namespace hub
