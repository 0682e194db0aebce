#pragma once

#include <QString>
#include <array>

namespace hub {

struct AboutTopic {
    QString title;
    QString icon;
    QString text;
};

// The six topics of CONHEÇA O VELDOR, in display order, and the mark-up of their bodies.
// Plain text: a blank line between paragraphs, "## " opens a heading, "•" a bullet.
class AboutTexts {
public:
    inline static constexpr char INSTAGRAM_HANDLE[] = "@veldor.rivoru";
    inline static constexpr char INSTAGRAM_URL[] = "https://www.instagram.com/veldor.rivoru/";

    static const std::array<AboutTopic, 6>& topics();
    // The text as BBCode-style mark-up: "[" escaped, headings gold and bold, a small spacer
    // line before every heading but a first one.
    static QString about_bbcode(const QString& text);
    // That mark-up as the HTML the body view shows.
    static QString bbcode_html(const QString& bbcode);
};

}  // namespace hub
