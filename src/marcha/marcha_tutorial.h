#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace marcha {

// The seven pages of the MARCHA REAL tutorial, as data the view lays out.
struct TutorialPage {
    enum class Kind { rules, steps, cards };
    QString title;
    QString img;  // a packaged picture
    Kind kind = Kind::rules;
    QString intro;
    // rules and steps pages: {heading, text}; cards pages: {ranks split by spaces, heading, text}
    std::vector<QStringList> rows;
    QString outro;
    bool marks = false;  // the board picture gets the five numbered marks
};

// The board picture of the pages whose image is one of the tutorial's boards.
bool shows_board(const TutorialPage& page);

// Made afresh on each call: a few short texts, no state kept.
std::array<TutorialPage, 7> tutorial_pages();

}  // namespace marcha
