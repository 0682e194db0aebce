/*
 * Builds the creator-code panel once in setup() and from then on refreshes only its information
 * block and message line. show_creator() draws the state the link already holds and asks for a
 * fresh one, whose arrival runs _on_state(). A typed code goes through _send() to the link, and
 * the outcome returns as a state carrying "just_linked" or as a refusal text. setup() has to run
 * before show_creator(), which uses the widgets made there.
 */
#include "premium/creator_ui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "account/account_service.h"
#include "platform/fonts.h"
#include "player/creator_link.h"
#include "premium/crowns_doors.h"
#include "ui_kit/gold_scroll.h"
#include "ui_kit/touch_scroll.h"

namespace premium {

CreatorUi::CreatorUi(QWidget* parent) : HomeModal(parent)
{
    setObjectName(QStringLiteral("CreatorUI"));
}

QString CreatorUi::end_date(const QString& at)
{
    // Cuts the text by position, with no parsing or time zone shift: in 2031-03-07T10:00 the day
    // sits at 8 and the month at 5. The length test guarantees that both pieces exist.
    if (at.size() < 10) return {};
    return at.mid(8, 2) + QLatin1Char('/') + at.mid(5, 2);
}

void CreatorUi::setup(CrownsDoors* doors, player::CreatorLink* link)
{
    _doors = doors;
    _link = link;
    // Null doors give an empty Home, so the panel can still be built without them.
    const CrownsDoors::Home home = doors ? doors->home() : CrownsDoors::Home{};
    account = doors ? doors->account() : nullptr;
    build(home.hub, QString::fromUtf8(TITLE), home.clock);
    QScrollArea* scroll = ui_kit::gold_scroll(body(), QStringLiteral("CreatorScroll"));
    // The page takes the viewport's width, which together with the hidden horizontal bar makes
    // long texts wrap and scroll vertically.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui_kit::TouchScroll::attach(scroll, home.clock, home.phone);
    auto* page = new QWidget;
    page->setStyleSheet(QStringLiteral("background:transparent;"));
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(4, 4, 12, 4);
    col->setSpacing(12);
    const auto wrapped = [this](const QString& text, int fs, QRgb colour) {
        QLabel* l = label(text, fs, QColor(colour), true);
        l->setWordWrap(true);
        // Ignoring the width hint keeps a long text from forcing the page wider than the viewport.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        return l;
    };
    col->addWidget(wrapped(QStringLiteral(
                               "Segue algum criador de conteúdo de xadrez parceiro do VELDOR? Digite o código "
                               "dele: você ganha um presente em Coroas na primeira vez e, por 30 dias, parte do "
                               "que você comprar no jogo vai para ele — sem pagar nada a mais."),
                           15, CREAM));
    // The lines about the current creator get a container of their own, so _render() can empty it
    // without touching the field or the message.
    _info = new QWidget;
    _info->setObjectName(QStringLiteral("CreatorInfo"));
    _info_col = new QVBoxLayout(_info);
    _info_col->setContentsMargins(0, 0, 0, 0);
    _info_col->setSpacing(4);
    col->addWidget(_info);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    _field = new QLineEdit;
    _field->setObjectName(QStringLiteral("CreatorInput"));
    _field->setPlaceholderText(QStringLiteral("Código do criador"));
    _field->setMaxLength(20);
    _field->setFont(platform::Fonts::display_font(ts(16), QFont::DemiBold));
    _field->setMinimumHeight(ts(40));
    _field->setStyleSheet(QStringLiteral("QLineEdit{background:#0b101a;color:#efe3c4;border:2px solid #9a6b3a;"
                                         "border-radius:8px;padding:2px 10px;}"));
    // Enter and the button share one slot, and _render() disables both widgets together, so
    // neither way sends while codes are unavailable.
    connect(_field, &QLineEdit::returnPressed, this, &CreatorUi::_send);
    row->addWidget(_field, 1);
    _go = button(QStringLiteral("APOIAR"), 15, true);
    _go->setObjectName(QStringLiteral("CreatorGo"));
    _go->setMinimumHeight(ts(40));
    connect(_go, &QPushButton::clicked, this, &CreatorUi::_send);
    row->addWidget(_go);
    col->addLayout(row);
    _message = wrapped(QString(), 14, GOLD);
    // Refusal texts and creator names land here and are shown literally, not read as rich text.
    _message->setTextFormat(Qt::PlainText);
    _message->setObjectName(QStringLiteral("CreatorMsg"));
    col->addWidget(_message);
    col->addWidget(wrapped(QStringLiteral("O código não muda nenhum preço e não dá vantagem no jogo. Você pode "
                                          "trocar de criador quando quiser."),
                           12, DIM));
    col->addStretch(1);
    scroll->setWidget(page);
    body_layout()->addWidget(scroll, 1);
    // Without a link the panel still opens, and _send() then reports that there is no connection.
    if (link) {
        connect(link, &player::CreatorLink::changed, this, &CreatorUi::_on_state);
        connect(link, &player::CreatorLink::refused, this, [this](const QString& text) { _message->setText(text); });
    }
}

QString CreatorUi::message() const
{
    return _message ? _message->text() : QString();
}

// The kept state is drawn at once, so the panel is not blank while the answer travels. The old
// message is cleared because it belongs to an earlier visit.
void CreatorUi::show_creator()
{
    open();
    _message->clear();
    _render();
    if (_link) _link->request();
}

void CreatorUi::_send()
{
    // The emptiness test runs on the cleaned code, so text that cleaning reduces to nothing gets
    // the hint and is not sent.
    const QString code = player::CreatorLink::clean(_field->text());
    if (code.isEmpty()) {
        _message->setText(QStringLiteral("Digite o código (3 a 20 letras ou números)."));
        return;
    }
    // Written before the send, so a failure or an answer that arrives during the call overwrites
    // it and not the other way round.
    _message->setText(QStringLiteral("Conferindo…"));
    if (!_link || !_link->send_code(code)) _message->setText(QStringLiteral("Sem conexão. Tente de novo."));
}

void CreatorUi::_on_state()
{
    const QJsonObject state = _link->state();
    const QJsonValue just = state.value(QStringLiteral("just_linked"));
    // Only a state that follows a fresh link has a string here; other states leave the message and
    // the typed text alone. With "Ana" and a gift of 50 the line names Ana and adds the 50 Coroas;
    // with a gift of 0 the second part is empty.
    if (just.isString()) {
        const int gift = state.value(QStringLiteral("gift")).toInt(0);
        _message->setText(QStringLiteral("Pronto! Você está apoiando %1.%2")
                              .arg(just.toString(),
                                   gift > 0 ? QStringLiteral(" Ganhou %1 Coroas de presente!").arg(gift) : QString()));
        // Cleared on success alone, so a refused code stays in the field to be corrected.
        _field->clear();
    }
    // A closed panel skips the drawing, since show_creator() renders again on opening.
    if (is_open()) _render();
}

void CreatorUi::_render()
{
    while (QLayoutItem* item = _info_col->takeAt(0)) {
        // takeAt() hands over the layout item but not its widget, so both are disposed of here.
        // The widget is hidden at once because deleteLater() waits for the event loop, and the old
        // line would otherwise show beside the new ones.
        if (QWidget* w = item->widget()) w->deleteLater(), w->hide();
        delete item;
    }
    const QJsonObject state = _link ? _link->state() : QJsonObject{};
    // Before the first state the block stays empty and the field keeps its present enabled
    // setting.
    if (state.isEmpty()) return;
    const auto line = [this](const QString& text, int fs, QRgb colour, const QString& name = {}) {
        QLabel* l = label(QString(), fs, QColor(colour), true);
        // The format is set before the text, so a name from the server is never taken for markup.
        l->setTextFormat(Qt::PlainText);
        l->setText(text);
        l->setWordWrap(true);
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        if (!name.isEmpty()) l->setObjectName(name);
        _info_col->addWidget(l);
    };
    const bool on = state.value(QStringLiteral("available")).toBool(false);
    _field->setEnabled(on);
    _go->setEnabled(on);
    if (!on) {
        QString text = state.value(QStringLiteral("message")).toString();
        if (text.isEmpty()) text = QStringLiteral("Os códigos de criador ainda não estão ligados neste servidor.");
        line(text, 14, DIM);
        return;
    }
    const QJsonValue linked = state.value(QStringLiteral("linked"));
    // Anything but an object, including null or a missing key, means that no creator is supported.
    if (!linked.isObject()) {
        line(QStringLiteral("Você ainda não apoia nenhum criador."), 14, DIM);
        return;
    }
    const QJsonObject l = linked.toObject();
    // The two-argument arg() fills both places in one pass, so a name containing "%2" is not
    // replaced again.
    line(QStringLiteral("VOCÊ APOIA: %1 (%2)")
             .arg(l.value(QStringLiteral("name")).toString().toUpper(), l.value(QStringLiteral("code")).toString()),
         17, GOLD, QStringLiteral("CreatorCurrent"));
    line(QStringLiteral("Até %1 · digite o código de novo para renovar por mais 30 dias.")
             .arg(end_date(l.value(QStringLiteral("expires_at")).toString())),
         13, CREAM);
}

}  // namespace premium
