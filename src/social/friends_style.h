#pragma once

#include <QColor>
#include <QString>
#include <cmath>

class QLabel;
class QWidget;

namespace ui_kit {
class ArtButton;
}

namespace social {

// The look of the friends hub for one screen build: the layout it was built in and its scale
// (window pixels per logical unit), the colours, and the hub's labels and buttons. Sizes given
// to it are logical; it hands back window pixels.
struct FriendsStyle {
    static constexpr QRgb ONLINE = 0x7fd98a;
    static constexpr QRgb IN_MATCH = 0xf4ce7f;
    static constexpr QRgb OFFLINE = 0x8d968a;
    static constexpr QRgb GOLD = 0xf4ce7f;
    static constexpr QRgb DIM = 0xa9b2a4;
    static constexpr QRgb CREAM = 0xf1e6c8;
    static constexpr QRgb SECTION = 0xe9b86a;  // the warm gold of the section headers
    static constexpr QRgb ERROR = 0xff9d86;
    static constexpr QRgb SUCCESS = 0x9fe0a8;
    static constexpr QRgb SHADE = 0x05070d;
    static constexpr double SHADE_ALPHA = 0.82;

    // How a row's status reads: the three presences and two plain kinds.
    enum class Status { Online, InMatch, Offline, Gold, Dim };
    static QColor status_colour(Status kind);
    // A presence state ("online", "in_match", anything else offline) as a status kind.
    static Status presence_kind(const QString& state);
    // "ONLINE", "EM PARTIDA", "OFFLINE" and "Online", "Em partida", "Offline".
    static QString presence_title(const QString& state);
    static QString presence_text(const QString& state);
    // The kit icon of a presence.
    static QString presence_icon(const QString& state);

    bool wide = false;
    bool narrow = false;
    double scale = 1.0;
    // The body's width in window pixels (0: unknown); a button's text shrinks to fit it.
    int body_width = 0;

    int px(double logical) const { return int(std::lround(logical * scale)); }
    // The kit's frame scale for a kind, in window pixels (wide kinds are drawn smaller).
    double art_scale(const QString& kind) const;
    // A kind in the layout's variant: the wide art for green and blue buttons, fields and boxes.
    QString kind(const QString& plain) const;
    QString icon(const QString& plain) const;

    // A word-wrapped label (plain text) of `size` logical pixels.
    QLabel* label(const QString& text, double size, const QColor& colour, bool centred = false,
                  QWidget* parent = nullptr) const;
    // One line, cut with an ellipsis to `width` window pixels when set; the full text stays
    // as the tooltip.
    QLabel* line(const QString& text, double size, const QColor& colour,
                 QWidget* parent = nullptr) const;
    // A kit button: green when primary, blue otherwise, unless `art` names a kind; 46 high
    // (40 small), wide layout 50 (46).
    ui_kit::ArtButton* button(const QString& text, bool primary, bool small = false,
                              const QString& art = {}, const QString& icon = {},
                              QWidget* parent = nullptr) const;
};

}  // namespace social
