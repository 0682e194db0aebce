/*
 * Turns logical sizes, presence states and kit names into the colours, texts, labels and buttons
 * of one screen build. The presence texts and icons go through presence_kind, so an unknown state
 * reads as offline in all of them. The label and button makers depend on the instance's wide,
 * scale and body_width, so those have to be filled in before a widget is made; a widget keeps the
 * sizes it was built with.
 */
#include "social/friends_style.h"

#include <QLabel>

#include "ui_kit/art_button.h"
#include "ui_kit/kit.h"
#include "ui_kit/outline_label.h"

namespace social {

QColor FriendsStyle::status_colour(Status kind)
{
    // The constants carry no alpha byte; QColor's QRgb constructor ignores alpha and gives a solid
    // colour.
    switch (kind) {
        case Status::Online:
            return QColor(ONLINE);
        case Status::InMatch:
            return QColor(IN_MATCH);
        case Status::Offline:
            return QColor(OFFLINE);
        case Status::Gold:
            return QColor(GOLD);
        case Status::Dim:
            break;
    }
    return QColor(DIM);
}

FriendsStyle::Status FriendsStyle::presence_kind(const QString& state)
{
    if (state == QLatin1String("online")) return Status::Online;
    if (state == QLatin1String("in_match")) return Status::InMatch;
    return Status::Offline;
}

QString FriendsStyle::presence_title(const QString& state)
{
    switch (presence_kind(state)) {
        case Status::Online:
            return QStringLiteral("ONLINE");
        case Status::InMatch:
            return QStringLiteral("EM PARTIDA");
        default:
            return QStringLiteral("OFFLINE");
    }
}

QString FriendsStyle::presence_text(const QString& state)
{
    switch (presence_kind(state)) {
        case Status::Online:
            return QStringLiteral("Online");
        case Status::InMatch:
            return QStringLiteral("Em partida");
        default:
            return QStringLiteral("Offline");
    }
}

QString FriendsStyle::presence_icon(const QString& state)
{
    switch (presence_kind(state)) {
        case Status::Online:
            return QStringLiteral("ico_amigo_online");
        case Status::InMatch:
            return QStringLiteral("ico_amigo_partida");
        default:
            return QStringLiteral("ico_amigo_offline");
    }
}

double FriendsStyle::art_scale(const QString& kind) const
{
    // Decided by the prefix alone, so a caller has to pass the name that kind() returned, not the
    // plain one.
    const bool wide_art = kind.startsWith(QLatin1String("fr_"));
    return scale * (wide_art ? ui_kit::Kit::WIDE_SCALE : ui_kit::Kit::COMPACT_SCALE);
}

QString FriendsStyle::kind(const QString& plain) const
{
    if (!wide) return plain;
    static constexpr const char* WIDE_KINDS[] = {"btn_verde", "btn_azul", "campo", "caixa_linha",
                                                 "caixa_vazia"};
    // A kind outside the list keeps its name. btn_verde becomes fr_btn_verde, and since a prefixed
    // name isn't in the list, a second pass changes nothing.
    for (const char* k : WIDE_KINDS)
        if (plain == QLatin1String(k)) return QStringLiteral("fr_") + plain;
    return plain;
}

QString FriendsStyle::icon(const QString& plain) const
{
    if (wide && (plain == QLatin1String("ico_chat") || plain == QLatin1String("ico_convite")))
        return QStringLiteral("fr_") + plain;
    return plain;
}

QLabel* FriendsStyle::label(const QString& text, double size, const QColor& colour, bool centred,
                            QWidget* parent) const
{
    auto* l = new ui_kit::OutlineLabel(parent);
    // Plain text, so markup inside a name or a message shows as typed.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setWordWrap(true);
    ui_kit::Kit::label(l, px(size), colour, true);
    if (centred) l->setAlignment(Qt::AlignCenter);
    return l;
}

QLabel* FriendsStyle::line(const QString& text, double size, const QColor& colour,
                           QWidget* parent) const
{
    auto* l = new ui_kit::OutlineLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setWordWrap(false);
    ui_kit::Kit::label(l, px(size), colour, true);
    // The ignored width and the minimum of 1 keep a long text from widening the body: the line
    // takes what its layout gives it.
    l->setMinimumWidth(1);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return l;
}

ui_kit::ArtButton* FriendsStyle::button(const QString& text, bool primary, bool small,
                                        const QString& art, const QString& icon_name,
                                        QWidget* parent) const
{
    auto* b = new ui_kit::ArtButton(text, parent);
    const QString plain =
        art.isEmpty() ? QString::fromLatin1(primary ? "btn_verde" : "btn_azul") : art;
    const QString k = kind(plain);
    const double h =
        wide && k.startsWith(QLatin1String("fr_")) ? (small ? 46 : 50) : (small ? 40 : 46);
    ui_kit::Kit::button(b, k, art_scale(k), px(small ? 15 : 17),
                        icon_name.isEmpty() ? QString() : icon(icon_name));
    b->setFixedHeight(px(h));
    // A long caption on a phone gets a smaller font rather than a button wider than the body.
    for (int font = px(small ? 15 : 17);
         body_width > 0 && font > px(11) && b->sizeHint().width() > body_width;) {
        // sizeHint is read again after each step down. At scale 1 a normal button goes from 17 to
        // 11 at the lowest, so a very long caption can still end up wider than the body. A
        // body_width of 0 skips the loop.
        --font;
        b->setFont(ui_kit::Kit::serif_bold(font));
    }
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

}  // namespace social
