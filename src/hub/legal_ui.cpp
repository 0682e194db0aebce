/*
 * Builds a modal with three tabs over two scrolling views: one label that shows either legal text,
 * and a box that deletes the signed-in account. setup has to run first, because the views that
 * set_tab and show_legal switch between are created there. A deletion starts in _confirm_delete,
 * which raises _deleting and starts the wait timer; the service's answer, a dropped link or the
 * timeout lowers the flag again. While it is up, _refresh_delete keeps the delete button disabled.
 * Without a signed-in profile the box shows a hint in place of the form.
 */
#include "hub/legal_ui.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "account/account_service.h"
#include "hub/legal_text.h"
#include "platform/fonts.h"
#include "ui_kit/touch_scroll.h"

namespace hub {

namespace {

// id is both the key in _tab_buttons and the value set_tab compares; narrow replaces caption when
// the window is under NARROW_WIDTH.
struct Tab {
    const char* id;
    const char* caption;
    const char* narrow;
};

// set_tab matches "termos" and "excluir" literally and treats any other id as the privacy policy,
// so a tab added here also needs its own branch there.
constexpr Tab TABS[] = {
    {"termos", "TERMOS DE USO", "TERMOS"},
    {"privacidade", "PRIVACIDADE", "PRIVACIDADE"},
    {"excluir", "EXCLUIR CONTA", "EXCLUIR"},
};

// Shared by the two link failures: a request that could not be sent, and a link that drops while
// the answer is awaited.
const QString NO_LINK = QStringLiteral("Sem conexão com o servidor. Tente de novo em instantes.");

// The area takes ownership of content. Being resizable, it gives the content the width of the
// viewport, so long texts wrap and need no horizontal bar.
QScrollArea* scroll_area(QWidget* parent, QWidget* content, platform::FrameClock* clock)
{
    auto* area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    area->setWidget(content);
    ui_kit::TouchScroll::attach(area, clock);
    return area;
}

}  // namespace

LegalUi::LegalUi(QWidget* parent) : ui_kit::HomeModal(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void LegalUi::setup(QObject* hub, account::AccountService* acc, platform::FrameClock* clock)
{
    // A second call would add the widgets again and connect the service's signals twice, so each
    // answer would be handled twice.
    if (is_built()) return;
    build(hub, QStringLiteral("TERMOS E PRIVACIDADE"), clock);
    _account = acc;
    account = acc;
    // Without a service the modal is still built: the texts can be read and the deletion tab shows
    // its hint.
    if (acc) {
        connect(acc, &account::AccountService::account_delete_failed, this,
                [this](const QString&, const QString& message) { _on_delete_failed(message); });
        connect(acc, &account::AccountService::account_deleted, this, &LegalUi::_on_deleted);
        // The answer will never come on this link.
        connect(acc, &account::AccountService::link_dropped, this, [this] { _give_up(NO_LINK); });
    }
    // Judged once: a window resized later keeps the captions chosen here.
    _narrow = visible_size().width() < NARROW_WIDTH;

    auto* tabs = new QWidget(body());
    tabs->setObjectName(QStringLiteral("LegalTabs"));
    auto* row = new QHBoxLayout(tabs);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    for (const Tab& t : TABS) {
        const QString caption = QString::fromUtf8(_narrow ? t.narrow : t.caption);
        QPushButton* b = button(caption, _narrow ? 11 : 16);
        b->setParent(tabs);
        b->setObjectName(QStringLiteral("LegalTab_") + QLatin1String(t.id));
        b->setMinimumWidth(0);
        // The Ignored policy and the zero minimum width take the caption's own size out of the
        // layout, so the stretch factors below share out the row.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        const QString id = QString::fromLatin1(t.id);
        connect(b, &QPushButton::clicked, this, [this, id] { set_tab(id); });
        // Stretch follows caption length: the wide captions of 13, 11 and 13 characters give 16,
        // 14 and 16, the narrow ones of 6, 11 and 7 give 9, 14 and 10. The added 3 keeps short
        // captions from being squeezed.
        row->addWidget(b, int(caption.size()) + 3);
        _tab_buttons.insert(id, b);
    }
    body_layout()->addWidget(tabs);

    // Created without a parent; scroll_area hands it to the scroll area, which then owns it.
    _text = new QLabel;
    _text->setObjectName(QStringLiteral("LegalText"));
    _text->setTextFormat(Qt::PlainText);
    _text->setWordWrap(true);
    _text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _text->setFont(platform::Fonts::body_font(ts(15), QFont::DemiBold));
    _text->setStyleSheet(QStringLiteral("color: #efe3c4; background: transparent;"));
    _text->setContentsMargins(8, 4, 12, 8);
    _text_scroll = scroll_area(body(), _text, clock);
    _text_scroll->setObjectName(QStringLiteral("LegalScroll"));
    body_layout()->addWidget(_text_scroll, 1);

    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("LegalDeleteBox"));
    auto* column = new QVBoxLayout(box);
    column->setSpacing(10);
    column->setContentsMargins(8, 4, 12, 8);
    _info = new QLabel(box);
    _info->setObjectName(QStringLiteral("LegalDeleteInfo"));
    // The nickname is inserted into this text, and plain format keeps any markup in it from being
    // rendered.
    _info->setTextFormat(Qt::PlainText);
    _info->setWordWrap(true);
    _info->setFont(platform::Fonts::body_font(ts(_narrow ? 13 : 15), QFont::DemiBold));
    _info->setStyleSheet(QStringLiteral("color: #efe3c4; background: transparent;"));
    column->addWidget(_info);
    _input = new QLineEdit(box);
    _input->setObjectName(QStringLiteral("LegalDeleteName"));
    _input->setPlaceholderText(QStringLiteral("Digite o seu nome de jogador"));
    _input->setMaxLength(32);
    _input->setMinimumHeight(46);
    _input->setFont(platform::Fonts::body_font(ts(17)));
    _input->setStyleSheet(QStringLiteral(
        "QLineEdit { color: #efe3c4; background: #0d1626; border: 2px solid #8a6a2c;"
        " border-radius: 6px; padding: 4px 10px; }"));
    // Every edit is compared with the nickname again, so the button follows the field as it is
    // typed.
    connect(_input, &QLineEdit::textChanged, this, [this] { _refresh_delete(); });
    column->addWidget(_input);
    _delete = new QPushButton(_narrow ? QStringLiteral("EXCLUIR PARA SEMPRE")
                                      : QStringLiteral("EXCLUIR MINHA CONTA PARA SEMPRE"),
                              box);
    _delete->setObjectName(QStringLiteral("LegalDeleteButton"));
    _delete->setCursor(Qt::PointingHandCursor);
    _delete->setFocusPolicy(Qt::NoFocus);
    _delete->setMinimumHeight(48);
    _delete->setFont(platform::Fonts::title_font(ts(_narrow ? 12 : 15)));
    _delete->setStyleSheet(QStringLiteral(
        "QPushButton { color: #fff1ea; background: #8c1f1a; border: 2px solid #e0604f;"
        " border-radius: 8px; padding: 6px 14px; }"
        "QPushButton:hover { background: #a8271f; }"
        "QPushButton:disabled { color: #9a8c86; background: #3a2624; border-color: #5e3c36; }"));
    connect(_delete, &QPushButton::clicked, this, &LegalUi::_confirm_delete);
    column->addWidget(_delete);
    _status_line = new QLabel(box);
    _status_line->setObjectName(QStringLiteral("LegalDeleteStatus"));
    // The service's failure message can land here, hence plain text as well.
    _status_line->setTextFormat(Qt::PlainText);
    _status_line->setWordWrap(true);
    _status_line->setFont(platform::Fonts::body_font(ts(14), QFont::DemiBold));
    column->addWidget(_status_line);
    column->addStretch(1);
    _delete_scroll = scroll_area(body(), box, clock);
    _delete_scroll->setObjectName(QStringLiteral("LegalDeleteScroll"));
    body_layout()->addWidget(_delete_scroll, 1);
    _delete_scroll->hide();

    _wait = new QTimer(this);
    _wait->setSingleShot(true);
    // Single shot: it fires once per request unless an outcome stops it earlier. _give_up ignores
    // it when no deletion is pending.
    connect(_wait, &QTimer::timeout, this, [this] {
        _give_up(QStringLiteral("O servidor não respondeu a tempo. Confira se a conta ainda "
                                "existe e tente de novo."));
    });
    set_tab(_tab);
}

void LegalUi::show_legal(const QString& which)
{
    open();
    set_tab(which);
}

// Also rebuilds the legal text, so a changed contact shows up at the next call and not before. The
// address is not watched.
void LegalUi::set_tab(const QString& which)
{
    _tab = which;
    for (auto it = _tab_buttons.constBegin(); it != _tab_buttons.constEnd(); ++it) {
        style_button(it.value(), it.key() == which);
        it.value()->setProperty("current", it.key() == which);
        if (_narrow) it.value()->setContentsMargins(2, 0, 2, 0);
    }
    const bool deletion = which == QLatin1String("excluir");
    _delete_scroll->setVisible(deletion);
    _text_scroll->setVisible(!deletion);
    if (deletion) {
        _refresh_delete();
        return;
    }
    _text->setText(which == QLatin1String("termos") ? LegalText::termos_for(contact)
                                                    : LegalText::privacidade_for(contact));
    // The label is shared by both texts, so without this the new one would open at the old one's
    // scroll position.
    _text_scroll->verticalScrollBar()->setValue(0);
}

// Brings the deletion form in line with the account, the typed name and _deleting. It runs when
// the tab opens, on each edit and after a request starts or fails.
void LegalUi::_refresh_delete()
{
    const QString nick =
        _account && _account->has_profile() ? _account->nickname() : QString();
    if (nick.isEmpty()) {
        _info->setText(QStringLiteral("Para excluir uma conta, entre nela primeiro (convidados "
                                      "não têm conta para excluir)."));
        _input->hide();
        _delete->hide();
        return;
    }
    _info->setText(
        QStringLiteral(
            "Excluir a conta é PERMANENTE.\n\n"
            "Serão apagados o seu e-mail, o nome, a foto, os amigos, os pedidos de amizade, os "
            "bloqueios, as mensagens privadas, as análises, o progresso contra os bots e a "
            "personalização. Você não poderá mais entrar com esta conta.\n\n"
            "Ficam, sem identificar você, as partidas antigas e os placares, que aparecem como "
            "\"excluido_…\", e os registros de pagamento pelo prazo que a lei exige. O "
            "Fundador, o Club e tudo o que foi comprado se perdem e não voltam com uma conta "
            "nova. Compras feitas há menos de 7 dias devem ser reembolsadas pelo contato antes "
            "de excluir.\n\n"
            "Para confirmar, digite o seu nome de jogador: %1")
            .arg(nick));
    _input->show();
    _delete->show();
    // Spaces are trimmed from the typed side and case is dropped on both: " ANA " matches the
    // nickname "Ana", "An" does not.
    const bool matches = _input->text().trimmed().toLower() == nick.toLower();
    _delete->setEnabled(!_deleting && matches);
}

void LegalUi::_confirm_delete()
{
    // The method is public, so it checks the button's state itself and does not rely on a real
    // click. isVisible is also false while the modal is closed.
    if (!_delete->isEnabled() || !_delete->isVisible()) return;
    // Raised before the call, so an answer delivered during the call finds the request already
    // marked as pending.
    _deleting = true;
    _status(QStringLiteral("Excluindo a conta…"), false);
    const bool sent = _account && _account->delete_account(_input->text().trimmed());
    if (!sent) {
        _deleting = false;
        _status(NO_LINK, true);
    } else {
        _wait->start(_wait_ms);
    }
    // Needed on both paths: it disables the button while waiting and enables it again after a
    // failed send.
    _refresh_delete();
}

void LegalUi::_give_up(const QString& message)
{
    // Links also drop when nothing is being deleted; the status line must then stay as it was.
    if (!_deleting) return;
    _wait->stop();
    _deleting = false;
    _status(message, true);
    _refresh_delete();
}

// Unlike _give_up, this does not test _deleting, so a refusal that comes after the timeout still
// replaces the timeout message with the service's own.
void LegalUi::_on_delete_failed(const QString& message)
{
    _wait->stop();
    _deleting = false;
    _status(message.isEmpty() ? QStringLiteral("Não foi possível excluir a conta.") : message, true);
    _refresh_delete();
}

void LegalUi::_on_deleted()
{
    _wait->stop();
    // Lowered before the field is cleared, because clearing a filled field emits textChanged and
    // runs _refresh_delete, which reads the flag.
    _deleting = false;
    _input->clear();
    _status(QString(), false);
    if (is_open()) close();
}

void LegalUi::_status(const QString& text, bool error)
{
    _status_line->setText(text);
    _status_line->setStyleSheet(error ? QStringLiteral("color: #ff6b5b; background: transparent;")
                                      : QStringLiteral("color: #f4ce7f; background: transparent;"));
}

// This and the next two getters return an empty string before setup has created the labels.
QString LegalUi::shown_text() const
{
    return _text ? _text->text() : QString();
}

QString LegalUi::info_text() const
{
    return _info ? _info->text() : QString();
}

QString LegalUi::status_text() const
{
    return _status_line ? _status_line->text() : QString();
}

bool LegalUi::text_view_shown() const
{
    // isHidden reports the view's own flag, whereas isVisible would also be false whenever the
    // modal around it is closed.
    return _text_scroll && !_text_scroll->isHidden();
}

bool LegalUi::delete_box_shown() const
{
    return _delete_scroll && !_delete_scroll->isHidden();
}

}  // namespace hub
