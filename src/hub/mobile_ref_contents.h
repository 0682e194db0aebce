#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>

class QLabel;
class QWidget;

namespace hub {

class MobileRefPage;

// What each of the phone's six art pages holds, built fresh on the host's panel every time the
// host builds: "mais" (the extra menu), "about" (the topics on one scrolling lacquer), "history"
// (the compact match list on parchment), "ranking" (the eleven leagues and the board row),
// "bot" (one card per ladder bot) and "profile" (the phone profile list). Positions are in the
// host's 900-unit reference (MobilePageGeometry).
class MobileRefContents {
public:
    MobileRefContents() = delete;

    // Runs the builder of `id` on the host's fresh panel; it leaves the panel's height set.
    static void build(MobileRefPage& page, const QString& id);

    static void _build_mais(MobileRefPage& page);
    static void _build_about(MobileRefPage& page);
    static void _build_history(MobileRefPage& page);
    static void _build_ranking(MobileRefPage& page);
    static void _build_bots(MobileRefPage& page);
    static void _build_profile(MobileRefPage& page);

    // A topic's text as rich text: the short lead paragraph dropped, brackets kept literal,
    // "## " lines and the game's name in gold bold, " · " as a wider bullet.
    static QString _about_bbcode(const QString& text);
    // The same as HTML for the label that shows it (outside text is escaped).
    static QString about_html(const QString& text);
    // The topics the about page lists (title, text); the desk's about page provides them.
    using Topics = QList<QPair<QString, QString>>;
    static Topics about_topics(const MobileRefPage& page);

    // One compact history row restyled for the parchment: a brown wash and border, the
    // heading blue for a win, dark red for a loss, brown otherwise, an analysed game's line
    // blue, everything else ink.
    static void _parchment_row(MobileRefPage& page, QWidget* row);
    static void _parchment_notice(MobileRefPage& page, QLabel* empty);
    // What colour a compact row gave a label, and what it becomes on the parchment.
    static QColor label_colour(const QLabel* label);
    static QColor parchment_colour(const QColor& was, bool heading);

    // The league name on two lines at 36 when one is too wide at 40, then smaller while the
    // first line is wider than 225 reference units; `px` receives the size.
    static QString league_name_lines(const QString& name, int* px);
    // The description size: from 27 down to 20 while it takes more than two lines in `width`.
    static int bot_description_px(const QString& text, double width_ref);
    static int bot_reward_px(const QString& reward_text);
};

}  // namespace hub
