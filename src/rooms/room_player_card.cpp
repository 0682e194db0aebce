#include "rooms/room_player_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/fonts.h"
#include "profile/player_portrait.h"
#include "profile/title_tag.h"

namespace rooms {

RoomPlayerCard::RoomPlayerCard(int side, int name_px, QWidget* parent)
    : QFrame(parent), _side(side)
{
    setObjectName(QStringLiteral("RoomPlayerCard"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    _portrait = new profile::PlayerPortrait(this);
    _portrait->setFixedSize(side, side);
    row->addWidget(_portrait);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    _name = new QLabel(this);
    _name->setObjectName(QStringLiteral("RoomPlayerName"));
    _name->setTextFormat(Qt::PlainText);
    _name->setFont(platform::Fonts::title_font(name_px));
    column->addWidget(_name);
    _title = profile::TitleTag::make(QString(), std::max(11, name_px - 5), Qt::AlignLeft, this);
    _title->setObjectName(QStringLiteral("RoomPlayerTitle"));
    _title->setMinimumHeight(std::max(14, name_px));
    column->addWidget(_title);
    row->addLayout(column, 1);
    hide();
}

void RoomPlayerCard::set_source(profile::PortraitHub* hub, std::function<QString()> name,
                                platform::FrameClock* clock)
{
    _hub = hub;
    _name_of = std::move(name);
    if (clock) _title->bind_clock(clock);
    refresh();
}

void RoomPlayerCard::refresh()
{
    if (!_hub || !allowed) {
        hide();
        return;
    }
    _portrait->hub = _hub;
    _portrait->mine = true;
    _portrait->set_info(profile::PlayerPortrait::self_info(_hub));
    _name->setText(_name_of ? _name_of() : QString());
    // The label's own hint falls short of the title face's advance, and some capitals (the
    // R's leg) reach past it: the whole name, with room for them at the end (up to a width a
    // phone's menu still holds).
    const QFont& f = _name->font();
    const int whole = int(std::ceil(QFontMetricsF(f).horizontalAdvance(_name->text()))) +
                      std::max(2, f.pixelSize() / 4);
    _name->setMinimumWidth(std::min(whole, 240));
    _title->set_title(_hub->current_title());
    show();
}

}  // namespace rooms
