/*
 * Makes the widgets of the hub's screens and appends each to the body's layout, so the order of
 * calls is the order on the page. The style decides the form of each piece: wide styles get larger
 * pictures and framed section headers, narrow ones move a row's actions to a line of their own.
 * Every piece passes through add, and the made widget is returned for the caller to name or
 * adjust. Steps are tied to a row's box or to the body, so they don't depend on the FriendsRows
 * object still existing.
 */
#include "social/friends_rows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "social/friends_box.h"
#include "social/friends_name_button.h"
#include "social/friends_pictures.h"
#include "ui_kit/art_button.h"
#include "ui_kit/kit.h"
#include "ui_kit/picture_node.h"

namespace social {

namespace {

// The green light on an online friend's picture.
class OnlineDot : public QWidget {
public:
    explicit OnlineDot(int side, QWidget* parent) : QWidget(parent)
    {
        setFixedSize(side, side);
        // The dot lies on top of the picture, so presses pass through it to what is beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        // The outline grows with the dot but is at least 1.5 wide: a side of 12 gives 12 / 7 =
        // 1.71, half of which fits in the 1 pixel inset.
        p.setPen(QPen(QColor(0x0b, 0x12, 0x0c), std::max(1.5, width() / 7.0)));
        p.setBrush(QColor(FriendsStyle::ONLINE));
        p.drawEllipse(r);
    }
};

// A thin gold rule that fills what is left of a header's width.
class Rule : public QWidget {
public:
    explicit Rule(QWidget* parent) : QWidget(parent)
    {
        setFixedHeight(2);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The gradient is made at each paint from the current width, so the fade ends at the right
        // edge after a resize too.
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, QColor(0xe9, 0xb8, 0x6a, 190));
        g.setColorAt(1, QColor(0xe9, 0xb8, 0x6a, 0));
        p.fillRect(rect(), g);
    }
};

FriendsBox* framed_box(const FriendsStyle& style, const QString& plain, QWidget* parent)
{
    // The style may map the plain name to another kind, so both the box art and its scale must be
    // looked up with the mapped one.
    const QString kind = style.kind(plain);
    auto* box = new FriendsBox(
        ui_kit::Kit::box(kind, style.art_scale(kind), QPointF(style.px(10), style.px(6))), parent);
    // With this attribute on, Qt would withhold mouse events from the children as well, and the
    // buttons and names inside the box could not be pressed.
    box->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    return box;
}

}  // namespace

// The style and pictures are held by reference, so both must outlive this object.
FriendsRows::FriendsRows(const FriendsStyle& style, FriendsPictures& pictures, QWidget* body,
                         QVBoxLayout* layout)
    : _style(style), _pictures(pictures), _body(body), _layout(layout)
{
}

void FriendsRows::add(QWidget* widget)
{
    _layout->addWidget(widget);
}

// The box holds a top line with picture, seal, texts and, unless the style is narrow, the actions.
// `presence` has an effect only in a wide style with a non-empty status.
QWidget* FriendsRows::row(const QJsonObject& who, const QString& status, FriendsStyle::Status kind,
                          const QList<Action>& actions, bool presence)
{
    const FriendsStyle& s = _style;
    auto* box = framed_box(s, QStringLiteral("caixa_linha"), _body);
    box->setObjectName(QString::fromLatin1(ROW_NAME));
    const QString uid = who.value(QStringLiteral("user_id")).toString();
    box->setProperty("user_id", uid);
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(s.px(10), s.px(6), s.px(12), s.px(6));
    outer->setSpacing(s.px(6));
    auto* top = new QHBoxLayout;
    top->setSpacing(s.px(8));
    outer->addLayout(top);

    // 1. The picture slot: the photo with room for the league frame around it.
    const int slot_w = s.px(s.wide ? SLOT_WIDE : SLOT);
    const int side = s.px(s.wide ? PICTURE_WIDE : PICTURE);
    // Before scaling, the room per side is (66 - 44) / 2 = 11 in a wide style and (58 - 40) / 2 =
    // 9 otherwise.
    const int side_room = (slot_w - side) / 2;
    // The margins run left, top, right, bottom, with more room above than below: a side of 44
    // gives 15 plus the scaled 2 on top and 10 at the bottom.
    auto* slot = _pictures.avatar(
        box, who, side, true,
        QMargins(side_room, side * 36 / 100 + s.px(2), side_room, side * 24 / 100));
    if (kind == FriendsStyle::Status::Online) {
        auto* dot = new OnlineDot(s.px(DOT), slot);
        dot->setObjectName(QString::fromLatin1(DOT_NAME));
        const QRect photo = slot->photo_rect();
        // The dot overhangs the photo's lower right corner a little. With a dot of 12, a shift of
        // 3 and the photo's last column at 50, it starts at 41 and ends at 52.
        dot->move(photo.right() - dot->width() + s.px(3), photo.bottom() - dot->height() + s.px(3));
    }
    top->addWidget(slot);
    // 2. The seal.
    if (QWidget* seal = FriendsPictures::seal(box, who, s.px(ROW_SEAL))) top->addWidget(seal);
    // 3-4. The name and the status.
    auto* texts = new QVBoxLayout;
    texts->setSpacing(s.px(2));
    QString nick = who.value(QStringLiteral("nickname")).toString();
    if (nick.isEmpty()) nick = QStringLiteral("?");
    auto* name = new FriendsNameButton(nick, s.px(18), box);
    name->setObjectName(QString::fromLatin1(NAME_NAME));
    name->setToolTip(QStringLiteral("Ver perfil"));
    // The builder is gone by the time the name is pressed: the row keeps its own copy.
    QObject::connect(name, &QAbstractButton::clicked, box, [open = open_profile, uid] {
        // `open` was copied when the row was built, so open_profile must be set before row is
        // called; setting it later does not reach existing rows. A player without an id opens
        // nothing.
        if (open && !uid.isEmpty()) open(uid);
    });
    texts->addWidget(name);
    if (!status.isEmpty()) {
        auto* line = new QHBoxLayout;
        line->setSpacing(s.px(5));
        if (s.wide && presence) {
            // Any kind other than Online and InMatch shows the offline icon.
            const QString state = kind == FriendsStyle::Status::Online ? QStringLiteral("online")
                                  : kind == FriendsStyle::Status::InMatch
                                      ? QStringLiteral("in_match")
                                      : QStringLiteral("offline");
            auto* icon = ui_kit::Kit::icon(FriendsStyle::presence_icon(state), s.px(16), box);
            icon->setObjectName(QString::fromLatin1(PRESENCE_ICON_NAME));
            icon->setFixedSize(icon->minimumSizeHint());
            line->addWidget(icon);
        }
        auto* label = s.line(status, 14, FriendsStyle::status_colour(kind), box);
        label->setObjectName(QString::fromLatin1(STATUS_NAME));
        line->addWidget(label, 1);
        texts->addLayout(line);
    }
    // The stretch gives the texts the spare width, which pushes the actions to the right edge.
    top->addLayout(texts, 1);
    // 5. The actions.
    if (!actions.isEmpty()) {
        auto* bar = new QHBoxLayout;
        bar->setSpacing(s.px(6));
        for (const Action& a : actions) {
            auto* b = s.button(a.text, a.primary, true, a.art, a.icon, box);
            if (!a.name.isEmpty()) b->setObjectName(a.name);
            if (a.step) QObject::connect(b, &QAbstractButton::clicked, box, a.step);
            // In a narrow style the buttons share the line and may shrink below their hint.
            // Otherwise each is at least ACTION_MIN_W wide and grows for a longer text: a hint of
            // 180 against a minimum of 150 gives 180.
            if (s.narrow) {
                b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
                b->setMinimumWidth(1);
            } else {
                b->setMinimumWidth(std::max(s.px(ACTION_MIN_W), b->sizeHint().width()));
            }
            bar->addWidget(b);
        }
        if (s.narrow)
            outer->addLayout(bar);
        else
            top->addLayout(bar);
    }
    add(box);
    return box;
}

QWidget* FriendsRows::section(const QString& title, int count)
{
    const FriendsStyle& s = _style;
    QWidget* box =
        s.wide ? static_cast<QWidget*>(framed_box(s, QStringLiteral("fr_caixa_secao"), _body))
               : new QWidget(_body);
    box->setObjectName(QStringLiteral("FriendsSection"));
    auto* line = new QHBoxLayout(box);
    // Only the framed header needs side margins; the bare one starts flush with the body's edge.
    line->setContentsMargins(s.wide ? s.px(12) : 0, s.px(s.wide ? 6 : 4), s.wide ? s.px(12) : 0,
                             s.px(s.wide ? 6 : 2));
    line->setSpacing(s.px(8));
    QString icon;
    // The icon depends on the exact title text, so changing a title at the caller also changes its
    // icon. Another title gets the offline icon in a wide style and none otherwise.
    if (title == QLatin1String("ONLINE"))
        icon = FriendsStyle::presence_icon(QStringLiteral("online"));
    else if (title == QLatin1String("EM PARTIDA"))
        icon = FriendsStyle::presence_icon(QStringLiteral("in_match"));
    else if (title == QLatin1String("OFFLINE") || s.wide)
        icon = FriendsStyle::presence_icon(QStringLiteral("offline"));
    if (!icon.isEmpty()) {
        auto* node = ui_kit::Kit::icon(icon, s.px(20), box);
        node->setFixedSize(node->minimumSizeHint());
        line->addWidget(node);
    }
    auto* text = new QLabel(box);
    // Plain text keeps a title with angle brackets from being read as markup.
    text->setTextFormat(Qt::PlainText);
    text->setText(QStringLiteral("%1 (%2)").arg(title).arg(count));
    text->setFont(ui_kit::Kit::font_bold(s.px(16)));
    QPalette pal = text->palette();
    pal.setColor(QPalette::WindowText, QColor(FriendsStyle::SECTION));
    text->setPalette(pal);
    line->addWidget(text);
    // The rule takes all the width the icon and text leave.
    line->addWidget(new Rule(box), 1);
    add(box);
    return box;
}

QWidget* FriendsRows::empty(const QString& text)
{
    const FriendsStyle& s = _style;
    auto* box = framed_box(s, QStringLiteral("caixa_vazia"), _body);
    box->setObjectName(QStringLiteral("FriendsEmpty"));
    auto* line = new QVBoxLayout(box);
    line->setContentsMargins(s.px(24), s.px(14), s.px(24), s.px(14));
    line->addWidget(s.label(text, 15, QColor(FriendsStyle::DIM), true, box));
    add(box);
    return box;
}

ui_kit::ArtButton* FriendsRows::button(const QString& text, std::function<void()> step,
                                       bool primary, bool small, const QString& art,
                                       const QString& icon)
{
    auto* b = _style.button(text, primary, small, art, icon, _body);
    // The connection's context is the body, so the step may run as long as the body and button
    // exist; whatever it captures has to last that long. An empty step leaves the button
    // unconnected.
    if (step) QObject::connect(b, &QAbstractButton::clicked, _body, std::move(step));
    add(b);
    return b;
}

QLabel* FriendsRows::label(const QString& text, double size, const QColor& colour, bool centred)
{
    auto* l = _style.label(text, size, colour, centred, _body);
    add(l);
    return l;
}

}  // namespace social
