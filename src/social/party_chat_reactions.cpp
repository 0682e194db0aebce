// The table chat's reactions at the seats: an emote banner for every emote line and, on
// phones while the panel is closed, a speech bubble for every text line. At most one of each
// per seat; they free themselves at the end of their motion.
#include <QFrame>
#include <QPushButton>

#include "platform/layer_depths.h"
#include "social/banner_motion.h"
#include "social/chat_bubble.h"
#include "social/emote_banner.h"
#include "social/party_chat.h"
#include "social/party_chat_placement.h"

namespace social {

namespace {

QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

int seat_of(const QJsonObject& record)
{
    return record.value(QLatin1String("from_seat")).toInt();
}

}  // namespace

void PartyChat::_ensure_overlay()
{
    if (_overlay || !parentWidget()) return;
    // Beside the chat's layer, not inside it: a full-screen child would make the chat's layer
    // take the clicks meant for the table below.
    _overlay = new platform::CanvasLayer(platform::LAYER_TABLE_CHAT, parentWidget(),
                                         platform::CanvasLayer::Input::PassAll);
    _overlay->setObjectName(QString::fromLatin1(OVERLAY_NAME));
    _overlay->show();
    restack(parentWidget());
}

void PartyChat::_drop(const QString& name, bool leaving)
{
    if (!_overlay) return;
    for (QWidget* w : _overlay->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->objectName() == name || (leaving && w->property(BannerMotion::LEAVING).toBool())) {
            w->setObjectName(QString());
            w->hide();
            w->deleteLater();
        }
    }
}

QRectF PartyChat::_anchor(int seat) const
{
    const QRectF rect = seat_rect ? QRectF(seat_rect(seat)) : QRectF();
    return PartyChatPlacement::anchor(seat, rect, QSizeF(size()));
}

QRectF PartyChat::_shown(QWidget* w) const
{
    return w && isVisible() && w->isVisible() ? QRectF(w->geometry()) : QRectF();
}

void PartyChat::show_emote(const QJsonObject& record)
{
    if (emotes_on && !emotes_on()) return;
    _ensure_overlay();
    if (!_overlay) return;
    const int seat = seat_of(record);
    const QString name = QStringLiteral("PartyEmote_") + QString::number(seat);
    _drop(name, true);
    const QSizeF screen = size();
    const QRectF anchor = _anchor(seat);
    const double h = PartyChatPlacement::banner_height(anchor, screen);
    EmoteBanner* banner = EmoteBanner::make(str(record, "text"), str(record, "emote"), h, _overlay);
    banner->setObjectName(name);
    banner->bind_clock(clock);
    banner->move(PartyChatPlacement::banner_pos(anchor, seat, QSizeF(banner->size()), screen,
                                                _shown(toggle), _shown(panel))
                     .toPoint());
    banner->show();
    BannerMotion::play(banner);
}

void PartyChat::show_text_bubble(const QJsonObject& record)
{
    const QString text = str(record, "text");
    if (text.trimmed().isEmpty()) return;
    _ensure_overlay();
    if (!_overlay) return;
    const int seat = seat_of(record);
    const QString name = QStringLiteral("PartyText_") + QString::number(seat);
    _drop(name, false);
    QString who = str(record, "nickname");
    // Only a partner line is marked; a line without a channel is for everyone.
    if (str(record, "to") == QLatin1String("ally")) who += QStringLiteral(" (aliado)");
    const QSizeF screen = size();
    ChatBubble* bubble = ChatBubble::make(who, text, PartyChatPlacement::bubble_max_width(screen),
                                          seat == 0, _overlay);
    bubble->setObjectName(name);
    // The placement is the framed panel's; the widget holds its shadow around it.
    const QRectF frame = bubble->frame_rect();
    bubble->move((PartyChatPlacement::bubble_pos(_anchor(seat), seat, frame.size(), screen) -
                  frame.topLeft())
                     .toPoint());
    bubble->show();
    bubble->play();
}

}  // namespace social
