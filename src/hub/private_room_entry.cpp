#include <QImage>

#include "hub/desk_art.h"
#include "hub/main_hub.h"
#include "hub/paint_cache.h"
#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "ui_kit/hud_button.h"
#include "ui_kit/scaled_page.h"

namespace hub {

namespace {

// Above the community button, in the desk artwork's design units.
constexpr QRectF PRIVATE_ROOM{1388.0, 780.0, 262.0, 64.0};

}  // namespace

// The private rooms' entry: nothing else on the desk reaches the room menu.
void MainHub::_build_private_room_entry()
{
    auto* b = ui_kit::HudButton::make(QStringLiteral("home"), QStringLiteral("SALA PRIVADA"), {},
                                      _canvas);
    b->setObjectName(QStringLiteral("PrivateRoomButton"));
    b->caption_shrinks = true;
    const QSize size = PRIVATE_ROOM.size().toSize();
    b->setMinimumSize(size);
    b->resize(size);
    b->setToolTip(QStringLiteral("Jogue com um amigo pelo código da sala"));
    b->icon_box = size.height() * 0.9;
    b->setProperty("desk_icon_box", b->icon_box);
    b->setFont(platform::Fonts::title_font(22));
    const QImage frame(platform::AssetLocator().path(QString::fromLatin1(DeskArt::TOP_FRAME_PC)));
    if (!frame.isNull()) b->set_frame(frame, 14.0);
    connect(b, &QPushButton::clicked, this, [this] {
        play_ui_cue();
        emit private_room_requested();
    });
    _canvas->place(b, PRIVATE_ROOM, 22);
    // Its outlined caption is drawn once per look, not on every frame of the ambience.
    new PaintCache(b, [b] {
        return QStringLiteral("%1|%2|%3").arg(b->underMouse()).arg(b->isDown()).arg(b->text());
    });
}

}  // namespace hub
