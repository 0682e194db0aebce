/*
 * Builds the profile page from the one profile record held by the friends service. A missing or
 * unloaded profile ends in a single line of text; otherwise four steps append identity, ranked
 * standing, other modes and actions to the same rows, so their call order is the page order.
 * Pictures and badges come from the hub's shared picture store, while statistics are computed by
 * the stats helper. The buttons keep their own copies of the player's data and act on the hub
 * later, when clicked.
 */
#include "social/friends_profile_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "friends/friends_service.h"
#include "player/look_rules.h"
#include "social/friends_box.h"
#include "social/friends_confirm.h"
#include "social/friends_pictures.h"
#include "social/friends_profile_stats.h"
#include "social/friends_rows.h"
#include "social/social_ui.h"
#include "ui_kit/art_button.h"
#include "ui_kit/kit.h"
#include "ui_kit/picture_node.h"

namespace social {

namespace {

using Stats = FriendsProfileStats;

QString text_of(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

FriendsBox* box(const FriendsStyle& s, QWidget* parent)
{
    const QString kind = s.kind(QStringLiteral("caixa_linha"));
    return new FriendsBox(ui_kit::Kit::box(kind, s.art_scale(kind)), parent);
}

// The image comes from the store's cache, so the same league shown in several boxes is loaded
// once. The node belongs to the given parent.
ui_kit::PictureNode* badge(FriendsPictures& pictures, int league, int px, QWidget* parent)
{
    auto* node = new ui_kit::PictureNode(parent);
    node->set_image(pictures.league_badge(league));
    node->set_fit(ui_kit::PictureNode::Fit::KeepAspect);
    node->setFixedSize(px, px);
    return node;
}

QWidget* heading(FriendsRows& rows, const QString& text)
{
    auto* l = rows.label(text, 17, QColor(FriendsStyle::SECTION));
    // Replaces the font that the label was created with by the bold one at the same scaled size.
    l->setFont(ui_kit::Kit::font_bold(rows.style().px(17)));
    return l;
}

// A row of widgets centred in the body.
QHBoxLayout* centred(FriendsRows& rows, QWidget** holder)
{
    // Only the leading stretch is added here. The caller must parent its widgets to the holder,
    // add them to the returned line and close it with a second stretch, or the content sits at the
    // right edge.
    auto* w = new QWidget(rows.body());
    auto* line = new QHBoxLayout(w);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(rows.style().px(8));
    line->addStretch(1);
    rows.add(w);
    *holder = w;
    return line;
}

}  // namespace

void FriendsProfilePage::build(SocialUi& hub, FriendsRows& rows)
{
    // Without a service the record is empty, which ends in the loading text below.
    const friends::FriendsService* f = hub.friends();
    const QJsonObject p = f ? f->profile() : QJsonObject();
    // 1. Missing or still loading.
    if (p.value(QStringLiteral("missing")).toBool()) {
        rows.label(QStringLiteral("Jogador não encontrado."), 16, QColor(FriendsStyle::CREAM),
                   true);
        return;
    }
    if (p.isEmpty() || p.value(QStringLiteral("loading")).toBool()) {
        rows.label(QStringLiteral("Carregando perfil…"), 16, QColor(FriendsStyle::GOLD), true);
        return;
    }
    _identity(hub, rows, p);
    _standing(hub, rows, p);
    _modes(rows, p);
    _actions(hub, rows, p);
}

void FriendsProfilePage::_identity(SocialUi& hub, FriendsRows& rows, const QJsonObject& p)
{
    const FriendsStyle& s = rows.style();
    QWidget* holder = nullptr;
    // 2. The picture, round when it is a photo, with the player's frame.
    QHBoxLayout* line = centred(rows, &holder);
    line->addWidget(hub.pictures()->avatar(holder, p, s.px(PICTURE), false));
    line->addStretch(1);
    // 3. The nickname with the badge seal.
    line = centred(rows, &holder);
    auto* nick = new QLabel(holder);
    nick->setObjectName(QStringLiteral("ProfileNickname"));
    nick->setTextFormat(Qt::PlainText);
    ui_kit::Kit::label(nick, s.px(24), QColor(FriendsStyle::CREAM), true);
    const QString name = text_of(p, "nickname");
    // The name is cut to this room first and the label is then sized from the text actually shown.
    // At scale 1 on a wide layout, a shown text of 100 gives a width of 104, a very short one is
    // raised to 60, and one of 558 stops at 560. The tooltip keeps the whole name.
    const int room = s.px(s.wide ? 560 : 360);
    // Measured after the label has been styled, since the metrics must be those of the final font.
    const QFontMetrics fm(nick->font());
    nick->setText(fm.elidedText(name, Qt::ElideRight, room));
    nick->setToolTip(name);
    nick->setFixedWidth(std::max(s.px(60), std::min(room, fm.horizontalAdvance(nick->text()) + 4)));
    nick->setAlignment(Qt::AlignCenter);
    line->addWidget(nick);
    // The seal is null for a player without a public badge or its art; the nickname is then
    // centred alone.
    if (QWidget* seal = FriendsPictures::seal(holder, p, s.px(SEAL))) line->addWidget(seal);
    line->addStretch(1);
    // 4. The title.
    const QString title = player::LookRules::title_text(player::LookRules::public_title(p));
    if (!title.isEmpty())
        rows.label(title.toUpper(), 15, QColor(FriendsStyle::GOLD), true)
            ->setObjectName(QStringLiteral("ProfileTitle"));
    // 5. The presence.
    if (p.contains(QStringLiteral("presence"))) {
        const QString state = text_of(p, "presence");
        rows.label(QStringLiteral("●  ") + FriendsStyle::presence_title(state), 15,
                   FriendsStyle::status_colour(FriendsStyle::presence_kind(state)), true)
            ->setObjectName(QStringLiteral("ProfilePresence"));
    }
}

void FriendsProfilePage::_standing(SocialUi& hub, FriendsRows& rows, const QJsonObject& p)
{
    const FriendsStyle& s = rows.style();
    FriendsPictures& pictures = *hub.pictures();
    // 6. The best rhythm.
    const int best = Stats::best_rhythm(p);
    const QJsonObject best_stats = best >= 0 ? Stats::rhythm_of(p, best) : QJsonObject();
    const int best_league = best >= 0 ? best_stats.value(QStringLiteral("league")).toInt() : 0;
    auto* elo = box(s, rows.body());
    elo->setObjectName(QStringLiteral("ProfileElo"));
    auto* line = new QHBoxLayout(elo);
    line->setContentsMargins(s.px(16), s.px(10), s.px(16), s.px(10));
    line->setSpacing(s.px(s.narrow ? 8 : 14));
    line->addWidget(badge(pictures, best_league, s.px(ELO_BADGE), elo));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(s.px(2));
    // Wrapped, not cut: a phone's box is narrow for the rhythm's name and the highest league.
    auto* mode = s.label(best >= 0 ? QStringLiteral("ELO NO RIVORU  ·  ") +
                                         QString::fromUtf8(Stats::RHYTHMS[size_t(best)].name)
                                   : QStringLiteral("ELO NO RIVORU"),
                         15, QColor(FriendsStyle::GOLD), false, elo);
    mode->setObjectName(QStringLiteral("ProfileEloMode"));
    texts->addWidget(mode);
    QLabel* league = best >= 0 ? s.line(QStringLiteral("%1 · %2 PL")
                                            .arg(Stats::league_name(best_league).toUpper())
                                            .arg(best_stats.value(QStringLiteral("pl")).toInt()),
                                        19, QColor(FriendsStyle::CREAM), elo)
                               : s.line(QStringLiteral("Ainda sem partidas ranqueadas"), 16,
                                        QColor(FriendsStyle::DIM), elo);
    league->setObjectName(QStringLiteral("ProfileEloLeague"));
    texts->addWidget(league);
    auto* highest =
        s.label(QStringLiteral("Maior liga já alcançada: ") +
                    Stats::league_name(p.value(QStringLiteral("highest_league")).toInt()),
                14, QColor(FriendsStyle::DIM), false, elo);
    highest->setObjectName(QStringLiteral("ProfileHighest"));
    texts->addWidget(highest);
    // The stretch gives the texts all the width left beside the badge.
    line->addLayout(texts, 1);
    rows.add(elo);

    // 7. One box per rhythm.
    heading(rows, QStringLiteral("RIVORU RANQUEADO"));
    auto* grid_holder = new QWidget(rows.body());
    grid_holder->setObjectName(QStringLiteral("ProfileRankedGrid"));
    auto* grid = new QGridLayout(grid_holder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(s.px(10));
    // Cells fill row by row: index 3 lands in row 0, column 3 with four columns, and in row 1,
    // column 1 with two.
    const int columns = s.narrow ? 2 : 4;
    for (int i = 0; i < int(Stats::RHYTHMS.size()); ++i) {
        const QJsonObject stats = Stats::rhythm_of(p, i);
        // The match count decides between the figures and the empty notice, and whether the badge
        // is faded. League and points are printed in both cases, so an unplayed rhythm keeps its
        // place in the grid.
        const int n = Stats::matches(stats);
        const int index = stats.value(QStringLiteral("league")).toInt();
        auto* cell = box(s, grid_holder);
        cell->setObjectName(QStringLiteral("ProfileRhythm_") +
                            QString::fromLatin1(Stats::RHYTHMS[size_t(i)].id));
        auto* col = new QVBoxLayout(cell);
        // Sizes a player reads at a glance, with air between the lines.
        col->setContentsMargins(s.px(12), s.px(12), s.px(12), s.px(12));
        col->setSpacing(s.px(6));
        // "CONVENCIONAL" whole in a phone's half-width box.
        auto* name = s.label(QString::fromUtf8(Stats::RHYTHMS[size_t(i)].name), s.narrow ? 15 : 18,
                             QColor(FriendsStyle::GOLD), true, cell);
        col->addWidget(name);
        auto* b = badge(pictures, index, s.px(RHYTHM_BADGE), cell);
        if (n <= 0) b->set_opacity(FADED);
        col->addWidget(b, 0, Qt::AlignHCenter);
        col->addWidget(s.label(QStringLiteral("%1 · %2 PL")
                                   .arg(Stats::league_name(index).toUpper())
                                   .arg(stats.value(QStringLiteral("pl")).toInt()),
                               17, QColor(FriendsStyle::CREAM), true, cell));
        // The percentage is asked for only here, where the number of matches is known to be above
        // zero.
        if (n > 0) {
            col->addWidget(
                s.label(Stats::record_text(stats), 17, QColor(FriendsStyle::CREAM), true, cell));
            col->addWidget(
                s.label(QStringLiteral("%1 partidas · %2% vitórias")
                            .arg(n)
                            .arg(Stats::percent(stats.value(QStringLiteral("wins")).toInt(), n)),
                        15, QColor(FriendsStyle::DIM), true, cell));
        } else {
            col->addWidget(
                s.label(QStringLiteral("Sem partidas"), 16, QColor(FriendsStyle::DIM), true, cell));
        }
        // Takes up the spare height, so the content stays at the top when a neighbour in the same
        // row is taller.
        col->addStretch(1);
        grid->addWidget(cell, i / columns, i % columns);
    }
    // Equal stretch shares spare width evenly, so a longer name does not claim more of it than its
    // neighbours.
    for (int c = 0; c < columns; ++c) grid->setColumnStretch(c, 1);
    rows.add(grid_holder);
}

void FriendsProfilePage::_modes(FriendsRows& rows, const QJsonObject& p)
{
    const FriendsStyle& s = rows.style();
    // 8. The other modes.
    heading(rows, QStringLiteral("OUTROS MODOS"));
    auto* modes_box = box(s, rows.body());
    modes_box->setObjectName(QStringLiteral("ProfileModes"));
    auto* col = new QVBoxLayout(modes_box);
    col->setContentsMargins(s.px(16), s.px(10), s.px(16), s.px(10));
    col->setSpacing(s.px(6));
    const QJsonValue modes_value = p.value(QStringLiteral("modes"));
    // Tells a profile that carries no modes object from one where a mode was not played: the first
    // shows a dash, the second "Sem partidas".
    const bool has_modes = modes_value.isObject();
    const QJsonObject modes = modes_value.toObject();
    for (const auto& m : Stats::MODES) {
        const QJsonObject stats = modes.value(QLatin1String(m.id)).toObject();
        const int wins = stats.value(QStringLiteral("wins")).toInt();
        // Draws count as matches, so they lower the win rate: 6 wins, 3 losses and 1 draw make 10
        // matches, and the percentage is taken of 6 in 10.
        const int n = wins + stats.value(QStringLiteral("losses")).toInt() +
                      stats.value(QStringLiteral("draws")).toInt();
        auto* line = new QHBoxLayout;
        line->addWidget(
            s.line(QString::fromUtf8(m.name), 15, QColor(FriendsStyle::GOLD), modes_box), 1);
        const QString value =
            n > 0 ? QStringLiteral("%1   %2%")
                        .arg(Stats::record_text(stats))
                        .arg(Stats::percent(wins, n))
                  : (has_modes ? QStringLiteral("Sem partidas") : QStringLiteral("—"));
        auto* right = s.label(value, 15, QColor(n > 0 ? FriendsStyle::CREAM : FriendsStyle::DIM),
                              false, modes_box);
        // Keeps the figures on one line at the right edge; the name on the left has the stretch
        // and takes the remaining width.
        right->setWordWrap(false);
        right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        right->setObjectName(QStringLiteral("ProfileMode_") + QLatin1String(m.id));
        line->addWidget(right);
        col->addLayout(line);
    }
    rows.add(modes_box);
}

void FriendsProfilePage::_actions(SocialUi& hub, FriendsRows& rows, const QJsonObject& p)
{
    const FriendsStyle& s = rows.style();
    // The click handlers run long after this function returns, so they hold this pointer and
    // copies of the strings. The hub must outlive the buttons.
    SocialUi* h = &hub;
    const QString uid = text_of(p, "user_id");
    const QString nick = text_of(p, "nickname");
    QString relation = text_of(p, "relation");
    // A record without a relation is treated as a stranger's, which offers the friend request.
    if (relation.isEmpty()) relation = QStringLiteral("none");

    auto* holder = new QWidget(rows.body());
    holder->setObjectName(QStringLiteral("ProfileActions"));
    auto* outer = new QHBoxLayout(holder);
    outer->setContentsMargins(0, s.px(4), 0, 0);
    // The stretches 1, 6 and 1 give the column about three quarters of the width: 600 of 800
    // pixels, centred.
    outer->addStretch(1);
    auto* col = new QVBoxLayout;
    col->setSpacing(s.px(8));
    outer->addLayout(col, 6);
    outer->addStretch(1);
    // Both helpers capture locals by reference and are meant for use within this call only. What
    // is passed as a step outlives it and must capture by value.
    auto line = [&](const QString& text, QRgb colour) {
        auto* l = s.label(text, 15, QColor(colour), true, holder);
        col->addWidget(l);
        return l;
    };
    auto button = [&](const QString& text, std::function<void()> step, bool primary,
                      const QString& art = {}) {
        auto* b = s.button(text, primary, false, art, {}, holder);
        // With the holder as context, the connection ends when the holder is destroyed, so no step
        // runs for a page that is gone.
        QObject::connect(b, &QAbstractButton::clicked, holder, std::move(step));
        col->addWidget(b);
        return b;
    };
    // 9. By relation.
    if (relation == QLatin1String("none")) {
        // Requests and answers to them go straight to act. Removing, blocking and reporting go
        // through FriendsConfirm::ask instead, which gets the nickname as well.
        button(
            QStringLiteral("ADICIONAR AMIGO"), [h, uid] { h->act(QStringLiteral("request"), uid); },
            true);
    } else if (relation == QLatin1String("request_sent")) {
        line(QStringLiteral("Pedido de amizade enviado. Aguardando resposta."), FriendsStyle::DIM);
        button(
            QStringLiteral("CANCELAR PEDIDO"), [h, uid] { h->act(QStringLiteral("cancel"), uid); },
            false);
    } else if (relation == QLatin1String("request_received")) {
        line(QStringLiteral("%1 quer ser seu amigo.").arg(nick), FriendsStyle::GOLD);
        button(
            QStringLiteral("ACEITAR PEDIDO"), [h, uid] { h->act(QStringLiteral("accept"), uid); },
            true);
        button(
            QStringLiteral("RECUSAR PEDIDO"), [h, uid] { h->act(QStringLiteral("decline"), uid); },
            false);
    } else if (relation == QLatin1String("friend")) {
        button(
            QStringLiteral("MENSAGEM"),
            [h, uid, p] { h->open_dm(uid, p, QStringLiteral("profile")); }, true)
            ->setObjectName(QStringLiteral("ProfileMessage"));
        QString presence = text_of(p, "presence");
        // A friend without a presence counts as offline here, although the identity part shows no
        // presence line for them.
        if (presence.isEmpty()) presence = QStringLiteral("offline");
        auto* invite = button(
            QStringLiteral("CONVIDAR PARA JOGAR"), [h, p] { h->open_invite(p); }, true);
        invite->setObjectName(QStringLiteral("ProfileInvite"));
        // Only "online" leaves the invitation enabled. Any other state disables it and adds a line
        // with the reason, with its own wording for "in_match".
        if (presence != QLatin1String("online")) {
            invite->setEnabled(false);
            line(presence == QLatin1String("in_match")
                     ? QStringLiteral("%1 está em partida agora.").arg(nick)
                     : QStringLiteral("Convite disponível quando %1 estiver Online.").arg(nick),
                 FriendsStyle::DIM)
                ->setObjectName(QStringLiteral("InviteUnavailable"));
        }
        button(
            QStringLiteral("REMOVER AMIGO"),
            [h, uid, nick] { FriendsConfirm::ask(*h, QStringLiteral("remove"), uid, nick); },
            false);
    }
    // A separate test, not a further branch of the chain above: it gives any relation either the
    // unblock or the block button. A friend therefore gets message, invite, remove, block and
    // report, in that order, while an unknown relation gets just the last two.
    if (relation == QLatin1String("blocked")) {
        line(QStringLiteral("Você bloqueou este jogador: ele não pode te enviar pedidos."),
             FriendsStyle::DIM);
        button(
            QStringLiteral("DESBLOQUEAR"), [h, uid] { h->act(QStringLiteral("unblock"), uid); },
            false);
    } else {
        button(
            QStringLiteral("BLOQUEAR"),
            [h, uid, nick] { FriendsConfirm::ask(*h, QStringLiteral("block"), uid, nick); }, false,
            QStringLiteral("btn_vermelho"));
    }
    // Outside the conditions, so reporting is offered for any relation, a blocked player included.
    button(
        QStringLiteral("DENUNCIAR"),
        [h, uid, nick] { FriendsConfirm::ask(*h, QStringLiteral("report"), uid, nick); }, false,
        QStringLiteral("btn_vermelho"))
        ->setObjectName(QStringLiteral("ProfileReport"));
    rows.add(holder);
}

}  // namespace social
