#pragma once

#include <QImage>

namespace phone_art {

// The cut-out insignia sheet of the phone home (ui_v022/assets/r86/insignias_recorte.png):
// the eleven league insignias at the places of the league badge sheet, each cut clean from
// its soft glow and set in a thin dark rim, so that it reads over the shield plate.
class InsigniaCut {
public:
    static constexpr int RIM = 3;
    static QImage paint();
    // One insignia cut out: faint edge pixels dropped, a dark rim `RIM` pixels wide added.
    static QImage cut(const QImage& insignia);
};

}  // namespace phone_art
