#pragma once

#include <QPointer>

#include "emote/emote_fx.h"
#include "platform/frame_clock.h"
#include "profile/look_card.h"
#include "profile/look_gallery.h"

namespace profile {

class EmoteGallery;

// One emote: its animated icon, frozen until the card is focused or under the pointer.
class EmoteCard : public LookCard {
    Q_OBJECT

public:
    EmoteCard(EmoteGallery* gallery, const QString& id, QWidget* parent);
    void build();
    void refresh();
    // One frame: the icon plays only on the focused or hovered card.
    void tick(double delta);
    emote::EmoteFx* fx() const { return _fx; }
    QString status_text() const;
    QColor status_colour() const;
    NameLine name_line() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _should_play() const;

    EmoteGallery* _gallery;
    QPointer<emote::EmoteFx> _fx;
};

// The emote gallery: the free emotes, the season-pass emotes, then the crown store's. Emotes
// are never worn; a card tells whether the player may send it and how to get it.
class EmoteGallery : public LookGallery {
    Q_OBJECT

public:
    explicit EmoteGallery(QWidget* parent = nullptr);

    static QStringList all_ids();
    // "free" or "club" for a season-pass emote, "" for any other.
    static QString pass_track(const QString& id);
    static QString text_of(const QString& id);
    static int price_of(const QString& id);
    static bool is_free(const QString& id);

    // "free", "owned", "pass" (a season-pass emote not won) or "locked" (not bought).
    QString state_of(const QString& id) const override;
    QString hint(const QString& id) const override;
    QString tooltip_of(const QString& id) const override;
    bool owned(const QString& id) const;
    int count_unlocked() const;
    bool locked_look(const QString& id) const override;

    // The frame clock that moves the icons; until one is bound the gallery ticks its own
    // while it is shown.
    void bind_clock(platform::FrameClock* clock);

protected:
    QStringList option_ids() const override { return all_ids(); }
    LookCard* make_card(const QString& id) override;
    void refresh_card(LookCard* card) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void _tick(double delta);

    platform::FrameClock _own_clock;
    QPointer<platform::FrameClock> _clock;
};

}  // namespace profile
