/*
 * Shows one friend request and passes the player's choice on through the `answered` callback. The
 * constructor lays out the whole content once for a fixed scale. The frame is a child outside the
 * layout, so resizeEvent has to fit it to the card, while paintEvent draws the plate beneath it.
 * The card neither hides nor deletes itself after an answer.
 */
#include "social/friends_request_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "social/friends_box.h"
#include "social/friends_pictures.h"
#include "social/friends_style.h"
#include "ui_kit/art_button.h"
#include "ui_kit/kit.h"

namespace social {

FriendsRequestCard::FriendsRequestCard(const QJsonObject& who, FriendsPictures& pictures,
                                       double scale, QWidget* parent)
    : QWidget(parent), _who(who), _scale(scale)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    FriendsStyle s;
    s.scale = scale;
    _frame = new FriendsBox(
        ui_kit::Kit::box(QStringLiteral("caixa_linha"), s.art_scale(QStringLiteral("caixa_linha"))),
        this);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(s.px(16), s.px(12), s.px(16), s.px(12));
    lay->setSpacing(s.px(8));
    auto* top = new QHBoxLayout;
    top->setSpacing(s.px(10));
    top->addWidget(pictures.avatar(this, who, s.px(PICTURE), false));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(s.px(2));
    texts->addWidget(
        s.line(QStringLiteral("PEDIDO DE AMIZADE"), 15, QColor(FriendsStyle::GOLD), this));
    // A sender without a nickname still gives a readable sentence: "Alguém quer ser seu amigo".
    QString nick = who.value(QStringLiteral("nickname")).toString();
    if (nick.isEmpty()) nick = QStringLiteral("Alguém");
    auto* line = s.line(QStringLiteral("%1 quer ser seu amigo").arg(nick), 14,
                        QColor(FriendsStyle::CREAM), this);
    line->setObjectName(QStringLiteral("FriendRequestLine"));
    texts->addWidget(line);
    top->addLayout(texts, 1);
    lay->addLayout(top);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(s.px(8));
    auto* accept = s.button(QStringLiteral("ACEITAR"), true, true, {}, {}, this);
    accept->setObjectName(QStringLiteral("FriendRequestAccept"));
    auto* decline = s.button(QStringLiteral("RECUSAR"), false, true, {}, {}, this);
    decline->setObjectName(QStringLiteral("FriendRequestDecline"));
    // An explicit minimum of 1 overrides the minimum size hint, so the two buttons can shrink and
    // share a narrow card instead of forcing it wider.
    for (auto* b : {accept, decline}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setMinimumWidth(1);
        buttons->addWidget(b);
    }
    // `answered` is looked up at the press, so it may be set after construction; the test matters
    // because calling an empty std::function throws.
    connect(accept, &QAbstractButton::clicked, this, [this] {
        if (answered) answered(QStringLiteral("accept"));
    });
    connect(decline, &QAbstractButton::clicked, this, [this] {
        if (answered) answered(QStringLiteral("decline"));
    });
    lay->addLayout(buttons);
}

void FriendsRequestCard::paintEvent(QPaintEvent*)
{
    // A solid night plate under the frame, so the card reads over the home or a match.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    const double r = 10 * _scale;
    // The inset of 2 pixels per side turns a 300 x 100 card into a 296 x 96 plate, keeping it
    // within the frame's outer edge.
    plate.addRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), r, r);
    p.fillPath(plate, QColor(0x0d, 0x14, 0x24, 245));
}

void FriendsRequestCard::resizeEvent(QResizeEvent*)
{
    _frame->setGeometry(rect());
    // The frame covers the whole card, so it must stay at the bottom of the sibling stack or it
    // would lie over the texts and buttons.
    _frame->lower();
}

}  // namespace social
