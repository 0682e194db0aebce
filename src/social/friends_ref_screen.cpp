/*
 * Builds the referral page from top to bottom out of the referral service's record, adding each
 * piece to the body through FriendsRows. The page has three states: waiting for the server,
 * answered without a usable code, and answered with one. The code decides the rest: it selects the
 * personal link or the plain site address, and whether the share button and the counts appear. The
 * button steps run long after build has returned, so they hold copies of the code and link and
 * reach the hub through a pointer.
 */
#include "social/friends_ref_screen.h"

#include <QBoxLayout>
#include <QLabel>
#include <QWidget>

#include "friends/referral_service.h"
#include "social/friends_rows.h"
#include "social/invite_link.h"
#include "social/social_ui.h"
#include "ui_kit/art_button.h"

namespace social {

namespace {

// The markers are filled by chained arg calls, lowest number first, so the order of the calls in
// build must follow the numbering: games, friend days, purchase days.
const QString RULES = QStringLiteral(
    "Mande o seu link. Quando o amigo criar a conta por ele e terminar %1 partidas online, "
    "VOCÊS DOIS ganham %2 dias de Club VELDOR. Se ele apoiar o jogo com uma compra, você ganha "
    "mais %3 dias.");
const QString OFF = QStringLiteral(
    "O convite com recompensa ainda não está ligado neste servidor. Você pode chamar os amigos "
    "pelo endereço do jogo.");
// The second marker is the number of games required, not a count of friends; the arg calls pass
// invited, games, qualified, rewarded this month and the monthly cap in that order.
const QString STATS = QStringLiteral(
    "Amigos que entraram pelo seu link: %1  ·  já completaram %2 partidas: %3  ·  prêmios este "
    "mês: %4 de %5");
const QString FINE = QStringLiteral(
    "Vale para contas novas criadas pelo link. Partidas online contra outra pessoa (Casual, "
    "Ranqueada, XEQUE e Marcha com amigos); desistências logo no começo não contam. Até %1 "
    "amigos premiados por mês.");

// `name` is a bare pointer that is not copied, so it has to point at text that lasts, such as the
// class's static name constants.
struct Button {
    QString text;
    const char* name;
    bool primary;
    QString icon;
    std::function<void()> step;
};

// The buttons centred on one line while they fit the body, else one under the other.
void button_row(FriendsRows& rows, const QList<Button>& buttons)
{
    const FriendsStyle& s = rows.style();
    auto* holder = new QWidget(rows.body());
    holder->setObjectName(QString::fromLatin1(FriendsRefScreen::BUTTONS_NAME));
    QList<ui_kit::ArtButton*> made;
    int total = 0;
    for (const Button& b : buttons) {
        auto* button = s.button(b.text, b.primary, false, {}, b.icon, holder);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setMinimumWidth(s.px(FriendsRows::ACTION_MIN_W));
        // With the holder as context, the connection ends when the holder is destroyed.
        QObject::connect(button, &QAbstractButton::clicked, holder, b.step);
        total += button->sizeHint().width();
        made.append(button);
    }
    const int spacing = s.px(12);
    // There is one gap fewer than there are buttons: three buttons of 200 with gaps of 12 need 600
    // + 24 = 624.
    total += spacing * int(made.size() - 1);
    // A body width of 0 or less sets no limit and keeps the buttons on one line.
    const bool one_line = s.body_width <= 0 || total <= s.body_width;
    // The casts give both branches of the conditional the same pointer type, which it needs to
    // compile.
    QBoxLayout* line = one_line ? static_cast<QBoxLayout*>(new QHBoxLayout(holder))
                                : static_cast<QBoxLayout*>(new QVBoxLayout(holder));
    line->setContentsMargins(0, s.px(4), 0, s.px(4));
    line->setSpacing(one_line ? spacing : s.px(8));
    if (one_line) line->addStretch(1);
    // The horizontal alignment matters in the column, where each button keeps its own width
    // instead of being stretched across the body.
    for (ui_kit::ArtButton* b : made) line->addWidget(b, 0, Qt::AlignHCenter);
    if (one_line) line->addStretch(1);
    rows.add(holder);
}

}  // namespace

QString FriendsRefScreen::breakable(const QString& link)
{
    // A zero-width space follows each character, so "abc" becomes six characters, hence the
    // doubled reserve. The result is for display only; copied as a link it would carry the
    // invisible characters.
    QString out;
    out.reserve(link.size() * 2);
    for (QChar c : link) {
        out.append(c);
        out.append(QChar(0x200B));
    }
    return out;
}

void FriendsRefScreen::build(SocialUi& hub, FriendsRows& rows)
{
    // The button steps capture this pointer, so the hub must outlive the buttons.
    SocialUi* h = &hub;
    friends::ReferralService* service = hub.referral();
    const InviteLink& links = hub.invite_link();
    const friends::ReferralService::Info info =
        service ? service->record() : friends::ReferralService::Info{};
    // 1. The title and 2. the rules (the defaults until the server answers).
    rows.label(QStringLiteral("CONVIDE SEUS AMIGOS"), 22, QColor(FriendsStyle::GOLD), true)
        ->setObjectName(QString::fromLatin1(TITLE_NAME));
    rows.label(
            RULES.arg(info.rules.games).arg(info.rules.friend_days).arg(info.rules.purchase_days),
            16, QColor(FriendsStyle::CREAM), true)
        ->setObjectName(QString::fromLatin1(RULES_NAME));
    // 3. Until the answer, only the wait.
    if (!service || !service->has_info()) {
        // Nothing here listens for the answer, so the page has to be built again once the service
        // has its info.
        rows.label(QString::fromUtf8(WAITING), 16, QColor(FriendsStyle::GOLD), true)
            ->setObjectName(QString::fromLatin1(WAITING_NAME));
        return;
    }
    // 4. Rewarded invitations off: the page goes on with the game's address.
    const QString code = info.available ? info.code : QString();
    // The code is empty both when rewards are unavailable and when they are available but no code
    // came; both cases take this path, and a message from the server replaces the default text.
    if (code.isEmpty())
        rows.label(info.message.isEmpty() ? OFF : info.message, 15, QColor(FriendsStyle::DIM), true)
            ->setObjectName(QString::fromLatin1(OFF_NAME));
    // 5. The link.
    const QString link = code.isEmpty() ? links.site() : links.link(code);
    QLabel* shown = rows.label(breakable(link), 17, QColor(FriendsStyle::ONLINE), true);
    shown->setObjectName(QString::fromLatin1(LINK_NAME));
    // The property keeps the link without the break characters added for display.
    shown->setProperty("link", link);
    // 6. The ways to pass it on.
    QList<Button> buttons{
        {QStringLiteral("ENVIAR NO WHATSAPP"), WHATSAPP_NAME, true, QStringLiteral("ico_chat"),
         [h, code] {
             const InviteLink& l = h->invite_link();
             code.isEmpty() ? l.open_whatsapp_site() : l.open_whatsapp(code);
         }},
        {QStringLiteral("COPIAR LINK"),
         COPY_NAME,
         false,
         {},
         [h, link] {
             h->invite_link().copy_text(link);
             h->notice_text(QString::fromUtf8(COPIED), QColor(FriendsStyle::SUCCESS));
         }},
    };
    // A share needs both a browser and a code, so the plain site address never gets this button.
    if (links.web() && !code.isEmpty())
        buttons.append({QStringLiteral("COMPARTILHAR"), SHARE_NAME, false, {}, [h, code] {
                            const InviteLink& l = h->invite_link();
                            // When the native share reports false, the link is copied instead and
                            // the notice tells the player so.
                            if (l.native_share(code)) return;
                            l.copy(code);
                            h->notice_text(QString::fromUtf8(SHARED_BY_COPY),
                                           QColor(FriendsStyle::SUCCESS));
                        }});
    button_row(rows, buttons);
    // 7. The counts, with a code.
    if (!code.isEmpty())
        rows.label(STATS.arg(info.invited)
                       .arg(info.rules.games)
                       .arg(info.qualified)
                       .arg(info.rewarded_month)
                       .arg(info.rules.cap),
                   14, QColor(FriendsStyle::DIM), true)
            ->setObjectName(QString::fromLatin1(STATS_NAME));
    // 8. The fine print.
    rows.label(FINE.arg(info.rules.cap), 13, QColor(FriendsStyle::DIM), true)
        ->setObjectName(QString::fromLatin1(FINE_NAME));
}

}  // namespace social
