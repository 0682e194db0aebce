/*
 * Builds the conversation screen from the service's state and sizes its message area to the room
 * available. build() adds the header, the scroll area, a reason when sending is not possible, and
 * the field, and collects in a View the widgets that FriendsDm changes later without a rebuild.
 * Nothing is kept here between builds: the draft and the area's height are read from FriendsDm and
 * written back to it. fit() works on the built screen, measuring the other rows and giving the
 * scroll area what they leave.
 */
#include "social/friends_dm_screen.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "friends/dm_service.h"
#include "friends/friends_service.h"
#include "social/friends_box.h"
#include "social/friends_confirm.h"
#include "social/friends_dm.h"
#include "social/friends_dm_bubbles.h"
#include "social/friends_field_row.h"
#include "social/friends_pictures.h"
#include "social/friends_rows.h"
#include "social/friends_shell.h"
#include "social/social_ui.h"
#include "ui_kit/art_button.h"
#include "ui_kit/kit.h"
#include "ui_kit/touch_scroll.h"

namespace social {

namespace {

constexpr int PICTURE = 44;
constexpr int SEAL = 30;

QString text_of(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1StringView(key)).toString();
}

void header(SocialUi& hub, FriendsRows& rows, const friends::DmService& dms, FriendsDm& dm,
            FriendsDm::View& view)
{
    const FriendsStyle& s = rows.style();
    const QJsonObject& peer = dms.peer();
    const QString uid = dms.peer_id();
    auto* head = new QWidget(rows.body());
    head->setObjectName(QString::fromLatin1(FriendsDmScreen::HEADER_NAME));
    auto* line = new QHBoxLayout(head);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(s.px(10));
    line->addWidget(rows.pictures().avatar(head, peer, s.px(PICTURE), false));
    // seal() may give null, and then the row has no empty place for it.
    if (QWidget* seal = FriendsPictures::seal(head, peer, s.px(SEAL))) line->addWidget(seal);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(s.px(1));
    QString nick = text_of(peer, "nickname");
    auto* name = s.line(nick, 19, QColor(FriendsStyle::CREAM), head);
    name->setObjectName(QString::fromLatin1(FriendsDmScreen::PEER_NAME));
    name->setToolTip(nick);
    texts->addWidget(name);
    // It wraps on a narrow header rather than losing the presence.
    auto* presence = s.label(dm.presence_line(), 14, QColor(FriendsStyle::DIM), false, head);
    // Kept for the presence signal, which rewrites this label in place.
    view.presence = presence;
    presence->setObjectName(QString::fromLatin1(FriendsDmScreen::PRESENCE_NAME));
    texts->addWidget(presence);
    // The stretch gives the texts the free width, which pushes the report button to the right
    // edge.
    line->addLayout(texts, 1);
    auto* report = s.button(QStringLiteral("DENUNCIAR"), false, true,
                            QStringLiteral("btn_vermelho"), {}, head);
    report->setObjectName(QString::fromLatin1(FriendsDmScreen::REPORT_NAME));
    report->setMinimumWidth(s.px(124));
    SocialUi* h = &hub;
    // The handler holds copies of the uid and nickname, so the question is about the peer this
    // header shows. With `head` as its context, the connection ends when the header is destroyed.
    QObject::connect(report, &QAbstractButton::clicked, head, [h, uid, nick] {
        FriendsConfirm::ask(*h, QStringLiteral("report_dm"), uid, nick);
    });
    line->addWidget(report, 0, Qt::AlignVCenter);
    rows.add(head);
}

// The box of a conversation without messages. Its text is a plain label: an outlined one
// measures its wrapped height without its outline and loses a line on a narrow box.
QWidget* empty_box(const FriendsStyle& s, QWidget* parent)
{
    const QString kind = s.kind(QStringLiteral("caixa_vazia"));
    auto* box = new FriendsBox(
        ui_kit::Kit::box(kind, s.art_scale(kind), QPointF(s.px(10), s.px(6))), parent);
    box->setObjectName(QString::fromLatin1(FriendsDmScreen::EMPTY_NAME));
    auto* line = new QVBoxLayout(box);
    line->setContentsMargins(s.px(24), s.px(14), s.px(24), s.px(14));
    auto* text = new QLabel(QStringLiteral("Nenhuma mensagem ainda. Diga olá!"), box);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    ui_kit::Kit::label(text, s.px(15), QColor(FriendsStyle::DIM), true);
    line->addWidget(text);
    return box;
}

// The message area: what stands in place of the messages, or the bubbles.
QScrollArea* area(SocialUi& hub, FriendsRows& rows, const friends::DmService& dms, FriendsDm& dm,
                  FriendsDm::View& view)
{
    const FriendsStyle& s = rows.style();
    auto* scroll = new QScrollArea(rows.body());
    scroll->setObjectName(QString::fromLatin1(FriendsDmScreen::SCROLL_NAME));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content takes the viewport's width, so the bubbles wrap to it and only the height
    // scrolls.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Viewport, palette and scroll area are all kept from filling their background, so what lies
    // behind the messages shows through.
    scroll->viewport()->setAutoFillBackground(false);
    QPalette clear = scroll->palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    scroll->setPalette(clear);
    scroll->setAutoFillBackground(false);
    // Starts at the height stored last, so a rebuild does not fall back to the first one; fit()
    // corrects it when the other rows take more or less room.
    scroll->setFixedHeight(s.px(dm.area_height()));
    scroll->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: #0a0f1a; width: 10px; margin: 2px;"
        " border-radius: 4px; }"
        "QScrollBar::handle:vertical { background: #b98a3c; min-height: 30px;"
        " border-radius: 4px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    // Touch scrolling needs the hub's clock; without one the area keeps its ordinary scrolling.
    if (hub.around().clock)
        ui_kit::TouchScroll::attach(scroll, hub.around().clock, hub.around().layout);

    auto* content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(s.px(4), s.px(4), s.px(14), s.px(4));
    column->setSpacing(s.px(8));
    // Made in every state and only hidden while loading or after an error, because a message may
    // still arrive then: FriendsDm::_on_added() appends to this list and shows it.
    auto* list = new DmBubbles(s.scale, content);
    // One of three states is shown: loading comes before an error, and the messages appear only
    // when neither applies.
    if (dms.loading()) {
        auto* l = s.label(QStringLiteral("Carregando conversa…"), 16, QColor(FriendsStyle::GOLD),
                          true, content);
        l->setObjectName(QString::fromLatin1(FriendsDmScreen::LOADING_NAME));
        column->addWidget(l);
        list->hide();
    } else if (!dms.error().isEmpty()) {
        auto* l = s.label(dms.error(), 16, QColor(FriendsStyle::ERROR), true, content);
        l->setObjectName(QString::fromLatin1(FriendsDmScreen::ERROR_NAME));
        column->addWidget(l);
        list->hide();
    } else {
        if (dms.has_more()) {
            auto* older =
                s.button(QStringLiteral("CARREGAR ANTERIORES"), false, true, {}, {}, content);
            older->setObjectName(QString::fromLatin1(FriendsDmScreen::OLDER_NAME));
            friends::DmService* service = &dm.service();
            // The click only asks the service. When an older page arrives,
            // FriendsDm::_on_history() rebuilds the screen and the view stays at the top.
            QObject::connect(older, &QAbstractButton::clicked, older,
                             [service] { service->load_older(); });
            auto* centre = new QHBoxLayout;
            centre->addStretch(1);
            centre->addWidget(older);
            centre->addStretch(1);
            column->addLayout(centre);
        }
        // Added in either case and merely hidden when there are messages. It goes into the view so
        // that the first message to arrive can hide it without a rebuild.
        column->addWidget(empty_box(s, content));
        QWidget* empty = column->itemAt(column->count() - 1)->widget();
        empty->setVisible(dms.messages().isEmpty());
        view.empty = empty;
        QList<DmBubbles::Bubble> bubbles;
        bubbles.reserve(dms.messages().size());
        for (const protocol::dm::Message& m : dms.messages()) bubbles.append(dm.bubble_of(m));
        list->set_bubbles(std::move(bubbles));
    }
    column->addWidget(list);
    // Takes the spare height, so a short conversation stays at the top and its rows are not pulled
    // apart.
    column->addStretch(1);
    // Done once the column is complete; the scroll area owns the content from here on.
    scroll->setWidget(content);
    view.scroll = scroll;
    view.list = list;
    rows.add(scroll);
    return scroll;
}

void input_row(SocialUi& hub, FriendsRows& rows, const friends::DmService& dms, FriendsDm& dm,
               FriendsDm::View& view)
{
    const FriendsStyle& s = rows.style();
    // While a page loads nothing can be typed or sent, even if can_send() already allows it.
    const bool editable = dms.can_send() && !dms.loading();
    QString nick = text_of(dms.peer(), "nickname");
    if (nick.isEmpty()) nick = QStringLiteral("amigo");
    const FriendsFieldRow made(s, rows.body(),
                               {"DmInputRow", FriendsDmScreen::INPUT_NAME, FriendsDmScreen::SEND_NAME},
                               protocol::dm::DM_MAX, QStringLiteral("Mensagem para %1").arg(nick),
                               QStringLiteral("ENVIAR"));
    QWidget* row = made.row;
    QLineEdit* field = made.field;
    ui_kit::ArtButton* send = made.button;
    // Filled before textChanged is connected, so restoring the draft does not call set_draft().
    // After that each change is stored at once, and the next rebuild puts it back.
    field->setText(dm.draft());
    field->setReadOnly(!editable);
    field->setEnabled(editable);
    send->setEnabled(editable);
    SocialUi* h = &hub;
    FriendsDm* d = &dm;
    QObject::connect(field, &QLineEdit::textChanged, field,
                     [d](const QString& text) { d->set_draft(text); });
    // Button and return key take the same path through the hub, and with `field` as context both
    // connections end with the field.
    QObject::connect(send, &QAbstractButton::clicked, field, [h] { h->send_dm(); });
    QObject::connect(field, &QLineEdit::returnPressed, field, [h] { h->send_dm(); });
    view.input = field;
    view.send = send;
    rows.add(row);
}

}  // namespace

// Everything here is in logical units, with 6 kept spare. A room of 700.5 with 200 for the others
// gives 494.5, floored to 494 if the limits allow it. With very little room AREA_MIN holds, even
// if the rows then need more than there is.
int FriendsDmScreen::area_height(double room, double others)
{
    const double h = room - others - 6;
    return int(std::floor(std::clamp(h, double(AREA_MIN), double(AREA_MAX))));
}

void FriendsDmScreen::build(SocialUi& hub, FriendsRows& rows)
{
    FriendsDm* dm = hub.dm();
    if (!dm) {
        rows.empty(QStringLiteral("Não foi possível abrir a conversa."));
        return;
    }
    const friends::DmService& dms = dm->service();
    FriendsDm::View view;
    // 1. The header.
    header(hub, rows, dms, *dm, view);
    // 2. The message area.
    area(hub, rows, dms, *dm, view);
    // 3. Why sending is not possible.
    if (!dms.loading() && dms.error().isEmpty() && !dms.can_send()) {
        const QString reason =
            dms.reason().isEmpty()
                ? QStringLiteral("Não é possível enviar mensagens nesta conversa.")
                : dms.reason();
        rows.label(reason, 14, QColor(FriendsStyle::DIM), true)
            ->setObjectName(QString::fromLatin1(REASON_NAME));
    }
    // 4. The field and ENVIAR.
    input_row(hub, rows, dms, *dm, view);
    // Handed over once the pieces are all in it, and before built(), whose countdown ends by
    // scrolling view.scroll.
    dm->set_view(view);
    dm->built();
}

// Returns true only when the height was changed. A second call on an unchanged screen finds the
// same height and returns false, so repeated calls settle.
bool FriendsDmScreen::fit(SocialUi& hub, QWidget* body)
{
    FriendsDm* dm = hub.dm();
    if (!dm || !body || !body->layout()) return false;
    // build() makes the area a direct child of the rows' body, so deeper widgets need no search;
    // without it there is nothing to fit.
    auto* scroll =
        body->findChild<QScrollArea*>(QString::fromLatin1(SCROLL_NAME), Qt::FindDirectChildrenOnly);
    if (!scroll) return false;
    const FriendsStyle& s = hub.style();
    QLayout* lay = body->layout();
    const int width = std::max(1, body->width());
    double others = 0;
    int items = 0;
    for (int i = 0; i < lay->count(); ++i) {
        QWidget* w = lay->itemAt(i)->widget();
        // isHidden() tells only of rows that are hidden themselves, so the others count even
        // before the window is on show. Spacers and nested layouts have no widget and are skipped.
        if (!w || w->isHidden()) continue;
        ++items;
        if (w == scroll) continue;
        // A row that wraps is asked at the real width, since its size hint may assume another one.
        others += w->hasHeightForWidth() ? w->heightForWidth(width) : w->sizeHint().height();
    }
    // The gaps include those beside the scroll area: three visible rows with a spacing of 8 add
    // 16. The sum is in window pixels until the division below, because area_height() takes
    // logical units.
    others += std::max(0, items - 1) * lay->spacing();
    others /= s.scale;
    const FriendsShell* shell = hub.shell();
    if (!shell) return false;
    double room = 0;
    if (s.wide) {
        room = FriendsLayout::wide(shell->visible()).content.height();
    } else {
        const double margin = shell->frame_margin() / s.scale;
        // The room is the shell's area less 16 pixels, then less the larger of 50 and the frame
        // margin plus 6. At scale 1 an area of 816 with a margin of 20 leaves 800 - 50 = 750; a
        // margin of 60 takes 66 and leaves 734.
        room = (shell->area().height() - 16) / s.scale - std::max(50.0, margin + 6);
    }
    const int h = area_height(room, others);
    // Both are compared, because after a rebuild or a change of scale the widget's pixels can
    // differ while the logical height is the same.
    if (h == dm->area_height() && scroll->height() == s.px(h)) return false;
    dm->set_area_height(h);
    scroll->setFixedHeight(s.px(h));
    return true;
}

}  // namespace social
