#pragma once

#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

class QGridLayout;

namespace profile {

class LookCard;
class LookGalleryHub;

// A grid of look cards, one per option in option order, for the profile page. A tap focuses
// the card, refreshes the states and reports the item as inspected; the owner shows it and
// applies it through the hub. The galleries never change the player's look themselves.
class LookGallery : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize DEFAULT_CARD{128, 166};
    static constexpr int SPACING = 10;

    explicit LookGallery(QWidget* parent = nullptr);

    // The phone profile page's cards for a column `width` wide: badges, frames and emotes in
    // 3 columns of cw x (cw + 48), titles in 2 columns of half the width x 120.
    static QSize phone_card(int width);
    static QSize phone_title_card(int width);
    static constexpr int PHONE_COLUMNS = 3;
    static constexpr int PHONE_TITLE_COLUMNS = 2;

    // Keeps the hub (may be null: everything reads locked), lays out the columns and builds
    // one card per option, replacing any earlier cards.
    void setup(LookGalleryHub* hub, int columns, QSize card_size = DEFAULT_CARD);
    // Gives every card a new size without building them again (the owner's page scaled).
    void set_card_size(QSize card_size);
    // Redraws every card for the hub's current entitlements and choices.
    virtual void update_states();

    virtual QString state_of(const QString& id) const = 0;
    virtual QString hint(const QString& id) const = 0;
    virtual QString tooltip_of(const QString& id) const = 0;
    // Whether a card wears the locked look (darker box, padlock).
    virtual bool locked_look(const QString& id) const;

    // The last tapped (or owner-chosen) item. The empty id is a real item (no badge, no title),
    // so "nothing focused" is kept apart from it.
    void set_focus(const QString& id);
    void clear_focus();
    bool has_focus_id() const { return _focus_set; }
    QString focus_id() const { return _focus; }
    bool is_focused(const QString& id) const { return _focus_set && _focus == id; }

    LookGalleryHub* hub() const { return _hub; }
    QSize card_size() const { return _card_size; }
    int columns() const { return _columns; }
    QStringList card_ids() const { return _order; }
    LookCard* card(const QString& id) const { return _cards.value(id); }

signals:
    void inspected(const QString& id);

protected:
    virtual QStringList option_ids() const = 0;
    virtual LookCard* make_card(const QString& id) = 0;
    // After the cards exist, before the first `update_states`.
    virtual void cards_built() {}
    // One card's part of `update_states`: by default its tooltip and a redraw.
    virtual void refresh_card(LookCard* card);

private:
    void _tapped(const QString& id);

    LookGalleryHub* _hub = nullptr;
    QString _focus;
    bool _focus_set = false;
    QGridLayout* _grid = nullptr;
    int _columns = 4;
    QSize _card_size = DEFAULT_CARD;
    QHash<QString, LookCard*> _cards;
    QStringList _order;
};

}  // namespace profile
