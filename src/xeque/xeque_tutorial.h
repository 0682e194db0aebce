#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace xeque {

// One panel of the tutorial page: its title, its text (asterisks mark the highlighted
// stretches) and the kind of picture it shows ("crowns", "cards", "backs", "xeque", "clocks",
// "mate").
struct TutorialPanel {
    QString title;
    QString text;
    QString picture;
};

// The six panels in reading order, their numbers filled from the rules.
std::array<TutorialPanel, 6> tutorial_panels();

// A stretch of a wrapped line, highlighted or not, its asterisks gone.
struct RichRun {
    QString text;
    bool highlight = false;
};
using RichLine = std::vector<RichRun>;

// Greedy word wrap at single spaces: a word goes to the next line when the line with it,
// measured without asterisks, would be wider than `room`, unless the line is still empty.
// Each asterisk switches the highlight; a highlight opened on one line goes on in the next.
std::vector<RichLine> wrap_rich(const QString& text, double room,
                                const std::function<double(const QString&)>& width);

// Where the tutorial page puts its pieces, in the page's units.
struct TutorialButton {
    QRectF rect;
    QString label;
    QString id;
    bool gold = false;
};
struct TutorialLayout {
    QSizeF page;
    bool portrait = false;
    QRectF heading;  // "Como jogar": left and baseline in its top-left and bottom-left
    double heading_size = 104;
    std::array<QRectF, 6> panels;
    double picture_h = 146;
    double footer_y = 0;  // the footer's baseline, at the panels' left
    double footer_size = 32;
    std::vector<TutorialButton> buttons;
};
TutorialLayout tutorial_layout(bool portrait, bool from_game);

}  // namespace xeque
