#pragma once

namespace social {

class EmoteBanner;

// How an emote banner beside a seat or portrait comes and goes: from clear and at 0.92 it
// fades in over 0.15 s and grows to full size over 0.18 s with a back-out ease, stays 2.3 s,
// fades out over 0.4 s and frees itself. While it fades out it carries the LEAVING mark, so
// the next banner can take its place at once.
struct BannerMotion {
    inline static constexpr char LEAVING[] = "reaction_leaving";
    static constexpr int FADE_IN_MS = 150;
    static constexpr int GROW_MS = 180;
    static constexpr int STAY_MS = 2300;
    static constexpr int FADE_OUT_MS = 400;
    static constexpr double START_SCALE = 0.92;

    // Starts the motion of a banner already on screen; the animation lives on the banner.
    static void play(EmoteBanner* banner);
};

}  // namespace social
