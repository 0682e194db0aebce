#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace xeque {

// One downscaled copy to build ahead of the table's first frames, or the vignette.
struct WarmJob {
    QString what;  // for benches and notes: "verso", "limpa:rei", "logo", "vinheta" …
    QImage image;
    QSizeF px;     // the copy's size in screen pixels
    int pad = 0;
    bool vignette = false;
};

// What the list is made from: the layout and scale of the moment and the art at hand.
struct WarmInputs {
    bool desktop = true;
    bool portrait = false;
    double k = 1;
    double pile_scale = 1;  // the layout's pile card scale
    QImage back;
    std::array<QImage, 4> clean;  // rei, rainha, cavalo, peao; null when not loaded
    std::array<QImage, 4> full;
    QImage slam;
    QSizeF slam_size;  // design units
    QImage logo;
    QImage button_off;
    QImage button_normal;
    QSizeF xeque_size;  // design units
    // True when the copy exists already (and for a null image).
    std::function<bool(const QImage&, QSizeF, int)> has;
};

inline constexpr std::array<double, 4> PREWARM_CARD_W = {170, 150, 104, 300};

// The copies in the order the table needs them: the pile and deal sizes first, the desktop
// faces last; what already exists is left out.
std::vector<WarmJob> prewarm_jobs(const WarmInputs& in);

}  // namespace xeque
