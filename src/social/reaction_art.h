#pragma once

#include <QString>

class QWidget;

namespace social::reaction_art {

// The two reactions the chat shows beside a portrait: an emote banner (the emote's icon in a
// medal and its phrase on a plate, 640 x 208 design units scaled to `height`) and a speech
// bubble sized to its text, which fades in, stays for a time that grows with the text, fades
// out and frees itself.
QWidget* banner(const QString& phrase, const QString& emote_id, double height, QWidget* parent);
QWidget* bubble(const QString& name, const QString& text, double max_width, bool mine,
                QWidget* parent);
void play_bubble(QWidget* bubble);

}  // namespace social::reaction_art
