/*
 * Puts emote banners and text bubbles on one pass-through layer over the stage, made at the first
 * reaction. An object name built from the kind and side is the key by which a new item finds and
 * replaces the old one. Positions come from the chat's optional callbacks, with ChatPlacement as
 * the fallback. While a banner lives, it also hides that side's card texts, and _cover_owner
 * records which banner must give them back.
 */
#include "social/chat_reactions.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>

#include "platform/canvas_layer.h"
#include "platform/layer_depths.h"
#include "social/banner_motion.h"
#include "social/match_chat.h"
#include "social/chat_bubble.h"
#include "social/emote_banner.h"

namespace social {

namespace {

QString side(bool mine)
{
    return mine ? QStringLiteral("me") : QStringLiteral("opp");
}

}  // namespace

ChatReactions::ChatReactions(MatchChat* chat, QWidget* stage) : QObject(chat), _chat(chat), _stage(stage)
{
}

void ChatReactions::_ensure()
{
    // Without a stage _overlay stays null, and the show methods return after checking it.
    if (_overlay || !_stage) return;
    // A layer of its own: a full-screen child of the chat's layer would take the clicks meant
    // for the board below it.
    _overlay = new platform::CanvasLayer(platform::LAYER_MATCH_CHAT, _stage,
                                         platform::CanvasLayer::Input::PassAll);
    _overlay->setObjectName(QStringLiteral("MatchChatReactions"));
    _overlay->show();
    platform::CanvasLayer::restack(_stage);
}

QWidget* ChatReactions::item(const QString& name) const
{
    return _overlay ? _overlay->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly) : nullptr;
}

void ChatReactions::_drop(const QString& name)
{
    if (!_overlay) return;
    for (QWidget* w : _overlay->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Besides the same-named item, anything already marked as leaving goes, on either side and
        // of either kind.
        if (w->objectName() == name || w->property(BannerMotion::LEAVING).toBool()) {
            // deleteLater frees the widget only later, so its name is cleared now; otherwise
            // item() could still find it.
            w->setObjectName(QString());
            w->hide();
            w->deleteLater();
        }
    }
}

void ChatReactions::show_banner(const QString& text, bool mine, const QString& emote_id)
{
    // An unset callback counts as emotes being on.
    if (_chat->emotes_on && !_chat->emotes_on()) return;
    _ensure();
    if (!_overlay) return;
    const QString name = QStringLiteral("EmoteBubble_") + side(mine);
    _drop(name);
    const QSizeF screen = _stage->size();
    QRectF anchor = _chat->avatar_rect ? _chat->avatar_rect(mine) : QRectF();
    if (anchor.isEmpty()) anchor = ChatPlacement::banner_anchor(mine, _chat->phone(), screen);
    const double h = ChatPlacement::banner_height(anchor);
    EmoteBanner* banner = EmoteBanner::make(text, emote_id, h, _overlay);
    banner->setObjectName(name);
    banner->bind_clock(_chat->clock);
    const QSizeF size = banner->size();
    QRectF panel;
    // Only a visible panel is given to the placement, in the stage's coordinates; otherwise the
    // rectangle stays empty.
    if (_chat->panel && _chat->panel->isVisible())
        panel = QRectF(_chat->panel->mapTo(_stage, QPoint(0, 0)), QSizeF(_chat->panel->size()));
    banner->move(ChatPlacement::banner_pos(anchor, mine, size, screen, panel).toPoint());
    // Clear and small before it is first painted.
    BannerMotion::play(banner);
    banner->show();
    _hide_card_texts(mine, banner);
    // A replaced banner is destroyed after its successor has taken over the cover. The owner check
    // keeps that late signal from uncovering texts the newer banner still hides.
    connect(banner, &QObject::destroyed, this, [this, mine, banner] {
        if (_cover_owner.value(mine) == banner) _show_card_texts(mine);
    });
}

void ChatReactions::_hide_card_texts(bool mine, QWidget* banner)
{
    // Lifting the previous cover first lets its items pass the effect check below and be listed
    // again for the new banner.
    _show_card_texts(mine);
    _cover_owner[mine] = banner;
    if (!_chat->card_texts) return;
    QList<QPointer<QWidget>>& covered = _covered[mine];
    for (QWidget* w : _chat->card_texts(mine)) {
        // Only items without an effect of their own: replacing one would free it.
        if (!w || w->graphicsEffect()) continue;
        auto* clear = new QGraphicsOpacityEffect(w);
        clear->setObjectName(QStringLiteral("ReactionCover"));
        clear->setOpacity(0.0);
        w->setGraphicsEffect(clear);
        covered.append(w);
    }
}

void ChatReactions::_show_card_texts(bool mine)
{
    for (const QPointer<QWidget>& w : _covered.value(mine)) {
        // The name check leaves alone an effect that something else has set since. Setting null
        // also deletes the cover effect.
        if (w && w->graphicsEffect() &&
            w->graphicsEffect()->objectName() == QLatin1String("ReactionCover"))
            w->setGraphicsEffect(nullptr);
    }
    _covered.remove(mine);
    _cover_owner.remove(mine);
}

void ChatReactions::show_text(const QString& text, bool mine, const QString& who)
{
    if (text.trimmed().isEmpty()) return;
    _ensure();
    if (!_overlay) return;
    const QString name = QStringLiteral("ChatBubble_") + side(mine);
    // Only this side's bubble is replaced; unlike _drop, this leaves other items that are fading
    // out in place.
    if (QWidget* old = item(name)) {
        old->setObjectName(QString());
        old->hide();
        old->deleteLater();
    }
    const QSizeF screen = _stage->size();
    QRectF anchor = _chat->avatar_rect ? _chat->avatar_rect(mine) : QRectF();
    if (anchor.isEmpty()) anchor = ChatPlacement::bubble_anchor(mine, screen);
    ChatBubble* bubble =
        ChatBubble::make(who, text, ChatPlacement::bubble_max_width(screen), mine, _overlay);
    bubble->setObjectName(name);
    // The placement is the framed panel's; the widget holds its shadow around it.
    const QRectF frame = bubble->frame_rect();
    // For a panel due at (100, 50) whose frame starts at (4, 4) in the widget, the widget goes to
    // (96, 46).
    bubble->move((ChatPlacement::bubble_pos(anchor, mine, frame.size(), screen) - frame.topLeft()).toPoint());
    bubble->show();
    bubble->play();
    // Fading out, it gives way to the next banner at once.
    const double leaving_at = ChatBubble::FADE_IN_S + bubble->stay();
    // Connected after play(), because fade() is null until then. A text of 20 characters stays 3.7
    // s, so the mark is set from 3.85 s on, and only once.
    connect(bubble->fade(), &QVariantAnimation::valueChanged, bubble, [bubble, leaving_at](const QVariant& t) {
        if (t.toDouble() >= leaving_at && !bubble->property(BannerMotion::LEAVING).toBool()) bubble->setProperty(BannerMotion::LEAVING, true);
    });
}

void ChatReactions::clear()
{
    if (!_overlay) return;
    for (QWidget* w : _overlay->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        w->setObjectName(QString());
        w->hide();
        w->deleteLater();
    }
    // Gives the texts back now instead of at the deferred deletion; with the owners removed, the
    // banners' later destroyed signals do nothing.
    _show_card_texts(true);
    _show_card_texts(false);
}

}  // namespace social
