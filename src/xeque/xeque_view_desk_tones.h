#pragma once

#include <QColor>
#include <QString>
#include <algorithm>
#include <string_view>

#include "xeque/cards.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view_desk.h"

// The tones and small readings the desktop-art pieces share across their files.
namespace xeque::desk_tones {

inline const QColor RIM(0x0b, 0x07, 0x03);
inline const QColor GOLD_TXT(0xf0, 0xc9, 0x68);
inline const QColor OFF_WHITE(0xf4, 0xee, 0xe0);
inline const QColor LIT_RED(0xe0, 0x2a, 0x36);

inline QColor mix(QColor a, QColor b, double t)
{
    return DeskCanvas::mix(a, b, std::clamp(t, 0.0, 1.0));
}

inline QColor with_alpha(QColor c, double a)
{
    c.setAlphaF(float(std::clamp(a, 0.0, 1.0)));
    return c;
}

inline QString card_id_of(Card c)
{
    const std::string_view s = card_id(c);
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

inline bool live_turn(const XequeUi& ui)
{
    return ui.g && ui.phase.isEmpty() && ui.g->state() == State::TURN_WAITING && ui.g->turn() == 0 &&
           !ui.input_locked;
}

inline QColor state_colour(const QString& visual)
{
    if (visual == QLatin1String("neutro")) return QColor(0xf2, 0xbd, 0x3c);
    if (visual == QLatin1String("pulsando")) return QColor(0xb0, 0x68, 0xff);
    return LIT_RED;
}

// The segment being pulled blinks on the loser's clock during the phase "clock".
inline bool blink_segment(const XequeUi& ui, int seat)
{
    return ui.phase == QLatin1String("clock") && ui.result && ui.result->loser == seat;
}

}  // namespace xeque::desk_tones
