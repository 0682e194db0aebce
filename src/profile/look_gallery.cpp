/*
 * Builds and refreshes the grid that concrete galleries fill through virtual calls. `setup` asks
 * the subclass for ids and cards, then runs `cards_built` and the first `update_states`; taps
 * later go through that same `update_states`. `_cards` finds a card by id, while `_order` keeps
 * the sequence, which a hash cannot.
 */
#include "profile/look_gallery.h"

#include <QGridLayout>

#include "profile/look_card.h"

namespace profile {

LookGallery::LookGallery(QWidget* parent) : QWidget(parent)
{
    _grid = new QGridLayout(this);
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QSize LookGallery::phone_card(int width)
{
    // Two gaps part three cards: a width of 380 gives (380 - 20) / 3 = 120, so a card of 120 x
    // 168. The floor of 1 keeps a tiny width from giving an empty size.
    const int cw = std::max(1, (width - 2 * SPACING) / PHONE_COLUMNS);
    return {cw, cw + 48};
}

QSize LookGallery::phone_title_card(int width)
{
    return {std::max(1, (width - SPACING) / PHONE_TITLE_COLUMNS), 120};
}

void LookGallery::setup(LookGalleryHub* hub, int columns, QSize card_size)
{
    _hub = hub;
    // At least one column, because the grid position below divides by it.
    _columns = std::max(1, columns);
    _card_size = card_size;
    _grid->setHorizontalSpacing(SPACING);
    _grid->setVerticalSpacing(SPACING);
    for (LookCard* c : std::as_const(_cards)) delete c;
    _cards.clear();
    _order.clear();
    int i = 0;
    for (const QString& id : option_ids()) {
        // A repeated id is skipped before `i` advances, so it leaves no hole in the grid.
        if (_cards.contains(id)) continue;
        LookCard* c = make_card(id);
        c->setMinimumSize(_card_size);
        c->setMaximumSize(_card_size);
        _grid->addWidget(c, i / _columns, i % _columns);
        _cards.insert(id, c);
        _order.push_back(id);
        connect(c, &QPushButton::clicked, this, [this, id] { _tapped(id); });
        ++i;
    }
    cards_built();
    update_states();
}

void LookGallery::set_card_size(QSize card_size)
{
    if (card_size == _card_size) return;
    _card_size = card_size;
    for (LookCard* c : std::as_const(_cards)) {
        c->setMinimumSize(_card_size);
        c->setMaximumSize(_card_size);
    }
    adjustSize();
}

void LookGallery::update_states()
{
    for (const QString& id : std::as_const(_order)) {
        LookCard* c = _cards.value(id);
        refresh_card(c);
        c->show_padlock(locked_look(id));
    }
}

void LookGallery::refresh_card(LookCard* card)
{
    card->setToolTip(tooltip_of(card->item()));
    card->update();
}

bool LookGallery::locked_look(const QString& id) const
{
    return state_of(id) == QLatin1String("locked");
}

void LookGallery::set_focus(const QString& id)
{
    _focus = id;
    _focus_set = true;
}

void LookGallery::clear_focus()
{
    _focus.clear();
    _focus_set = false;
}

void LookGallery::_tapped(const QString& id)
{
    // The focus goes in first, so the redraw and the receivers of `inspected` already see it.
    set_focus(id);
    update_states();
    emit inspected(id);
}

}  // namespace profile
