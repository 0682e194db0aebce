#include "social/chat_reactions.h"

#include <QEasingCurve>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>
#include <algorithm>

#include "platform/canvas_layer.h"
#include "platform/layer_depths.h"
#include "social/match_chat.h"
#include "social/reaction_art.h"

namespace social {

namespace {

constexpr char FADE_NAME[] = "ReactionFade";
constexpr char LEAVING[] = "reaction_leaving";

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
        if (w->objectName() == name || w->property(LEAVING).toBool()) {
            w->setObjectName(QString());
            w->hide();
            w->deleteLater();
        }
    }
}

void ChatReactions::show_banner(const QString& text, bool mine, const QString& emote_id)
{
    if (_chat->emotes_on && !_chat->emotes_on()) return;
    _ensure();
    if (!_overlay) return;
    const QString name = QStringLiteral("EmoteBubble_") + side(mine);
    _drop(name);
    const QSizeF screen = _stage->size();
    QRectF anchor = _chat->avatar_rect ? _chat->avatar_rect(mine) : QRectF();
    if (anchor.isEmpty()) anchor = ChatPlacement::banner_anchor(mine, _chat->phone(), screen);
    const double h = ChatPlacement::banner_height(anchor);
    QWidget* banner = reaction_art::banner(text, emote_id, h, _overlay);
    banner->setObjectName(name);
    const QSizeF size = banner->size();
    QRectF panel;
    if (_chat->panel && _chat->panel->isVisible())
        panel = QRectF(_chat->panel->mapTo(_stage, QPoint(0, 0)), QSizeF(_chat->panel->size()));
    const QPointF at = ChatPlacement::banner_pos(anchor, mine, size, screen, panel);
    const QRect full(at.toPoint(), size.toSize());
    banner->setGeometry(full);
    auto* fade = new QGraphicsOpacityEffect(banner);
    fade->setObjectName(QString::fromLatin1(FADE_NAME));
    fade->setOpacity(0.0);
    banner->setGraphicsEffect(fade);
    banner->show();
    _hide_card_texts(mine, banner);

    // In: a fade and a growth from 0.92 pivoting on the left middle; a stay; out.
    auto* seq = new QSequentialAnimationGroup(banner);
    auto* in = new QParallelAnimationGroup(seq);
    auto* fade_in = new QPropertyAnimation(fade, "opacity", in);
    fade_in->setDuration(FADE_IN_MS);
    fade_in->setEndValue(1.0);
    auto* grow = new QVariantAnimation(in);
    grow->setDuration(GROW_MS);
    grow->setStartValue(0.92);
    grow->setEndValue(1.0);
    grow->setEasingCurve(QEasingCurve::OutBack);
    connect(grow, &QVariantAnimation::valueChanged, banner, [banner, full](const QVariant& v) {
        const double s = v.toDouble();
        const QSizeF sz = QSizeF(full.size()) * s;
        banner->setGeometry(QRectF(QPointF(full.left(), full.center().y() - sz.height() / 2), sz)
                                .toAlignedRect());
    });
    in->addAnimation(fade_in);
    in->addAnimation(grow);
    seq->addAnimation(in);
    seq->addPause(STAY_MS);
    auto* fade_out = new QPropertyAnimation(fade, "opacity", seq);
    fade_out->setDuration(FADE_OUT_MS);
    fade_out->setEndValue(0.0);
    seq->addAnimation(fade_out);
    connect(fade_out, &QAbstractAnimation::stateChanged, banner, [banner](QAbstractAnimation::State s) {
        if (s == QAbstractAnimation::Running) banner->setProperty(LEAVING, true);
    });
    QPointer<QWidget> guard(banner);
    connect(banner, &QObject::destroyed, this, [this, mine, banner] {
        if (_cover_owner.value(mine) == banner) _show_card_texts(mine);
    });
    connect(seq, &QAbstractAnimation::finished, banner, [guard] {
        if (guard) guard->deleteLater();
    });
    seq->start();
}

void ChatReactions::_hide_card_texts(bool mine, QWidget* banner)
{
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
    if (QWidget* old = item(name)) {
        old->setObjectName(QString());
        old->hide();
        old->deleteLater();
    }
    const QSizeF screen = _stage->size();
    QRectF anchor = _chat->avatar_rect ? _chat->avatar_rect(mine) : QRectF();
    if (anchor.isEmpty()) anchor = ChatPlacement::bubble_anchor(mine, screen);
    QWidget* bubble =
        reaction_art::bubble(who, text, ChatPlacement::bubble_max_width(screen), mine, _overlay);
    bubble->setObjectName(name);
    bubble->move(ChatPlacement::bubble_pos(anchor, mine, QSizeF(bubble->size()), screen).toPoint());
    bubble->show();
    reaction_art::play_bubble(bubble);
}

void ChatReactions::clear()
{
    if (!_overlay) return;
    for (QWidget* w : _overlay->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        w->setObjectName(QString());
        w->hide();
        w->deleteLater();
    }
    _show_card_texts(true);
    _show_card_texts(false);
}

}  // namespace social
