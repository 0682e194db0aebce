#pragma once

namespace ranked {

// The pause between the end of a match and its end-of-match screen.
class EndPause {
public:
    static constexpr double DEFAULT_SECS = 2.2;
    static constexpr char ENV[] = "VELDOR_END_PAUSE";

    EndPause() = delete;
    // VELDOR_END_PAUSE when it holds a valid number, else 2.2.
    static double secs();
};

}  // namespace ranked
