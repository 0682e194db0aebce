// The profile page's identity column: the founder and Club row, the account's nickname
// editor and the local name box, in their page-art dress.
#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>

#include "account/account_service.h"
#include "account/nickname_editor.h"
#include "hub/home_style.h"
#include "hub/profile_host.h"
#include "hub/profile_geometry.h"
#include "hub/profile_page.h"
#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "profile/premium_cosmetics.h"
#include "ui_kit/art_button.h"
#include "ui_kit/nine_slice.h"
#include "ui_kit/ref_page.h"
#include "ui_kit/touch_scroll.h"

namespace hub {

using profile::PremiumCosmetics;

namespace {

// Makes a plain-text label, so characters that look like markup are shown as they are. The caller
// sets the text.
QLabel* label(QWidget* parent, const QString& name, QRgb colour, const QFont& font)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    // The mask drops the alpha byte, and the number is padded to six hex digits. 0xff0a0b0c
    // becomes "0a0b0c"; without the padding it would be "a0b0c", which is not a valid colour.
    l->setStyleSheet(QStringLiteral("color: #%1; background: transparent;")
                         .arg(colour & 0xffffff, 6, 16, QLatin1Char('0')));
    return l;
}

// Paints the field's nine-slice under the field's own (transparent) drawing of the text.
class FieldSkin : public QObject {
public:
    // The field is the filter's parent, so the filter is destroyed along with it and needs no
    // other owner.
    FieldSkin(QLineEdit* field, QImage art) : QObject(field), _art(std::move(art), QMargins(12, 12, 12, 12)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sees the paint event before the field does, so the art lands underneath. The
        // painter is gone by the time the function returns, which matters because the field then
        // opens its own painter on the same widget. Returning false lets the field go on to draw
        // its text and caret. With empty art there is simply no background.
        if (event->type() == QEvent::Paint && !_art.is_empty()) {
            auto* w = static_cast<QWidget*>(watched);
            QPainter p(w);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            _art.draw(p, QRectF(w->rect()));
        }
        return false;
    }

private:
    ui_kit::NineSlice _art;
};

}  // namespace

// Gives a name field the page's look; shared by the local name box and the account's nickname
// editor. It can be called again with another size, since the font and style are just replaced.
void ProfilePage::style_name_field(QLineEdit* field, int px)
{
    if (!field) return;
    QFont f = platform::Fonts::body_font(px, QFont::Bold);
    field->setFont(f);
    field->setFrame(false);
    field->setStyleSheet(QStringLiteral(
        "QLineEdit { color: #f4edda; background: transparent; border: none; padding: 0; }"));
    // Keeps the text clear of the art's border, with more room on the left than on the right.
    field->setTextMargins(20, 0, 14, 0);
    // The property marks a field that already has its skin. A second filter would paint the art
    // twice, which would show wherever the art is translucent.
    if (!field->property("skinned").toBool()) {
        field->installEventFilter(new FieldSkin(field, ui_kit::RefPage::tex(QStringLiteral("pf_field"))));
        field->setProperty("skinned", true);
    }
}

// Restyles the editor's title and input and swaps its save button for an ArtButton. It may run
// more than once on the same editor: the star test leaves a restyled title alone, and the cast
// further down stops once the button has been swapped.
void ProfilePage::style_name_editor(account::NicknameEditor* editor)
{
    if (!editor) return;
    if (QLabel* title = editor->title_label()) {
        title->setFont(platform::Fonts::title_font(23));
        if (!title->text().startsWith(u'✦'))
            title->setText(QStringLiteral("✦  SEU NOME PÚBLICO"));
    }
    if (QLineEdit* input = editor->input()) {
        style_name_field(input, 22);
        input->setFixedHeight(50);
    }
    QAbstractButton* old = editor->save_button();
    if (!old || qobject_cast<ui_kit::ArtButton*>(old)) return;
    // The save button becomes one drawn from the page art, in the editor's own row.
    QWidget* row = old->parentWidget();
    // The new button takes over the old one's text and object name, so lookups by that name find
    // it.
    auto* art_button = new ui_kit::ArtButton(old->text(), row);
    art_button->setObjectName(old->objectName());
    art_button->setCursor(Qt::PointingHandCursor);
    art_button->setFocusPolicy(Qt::StrongFocus);
    art_button->setFixedSize(178, 50);
    using State = ui_kit::ArtButton::State;
    const QImage pic = ui_kit::RefPage::tex(QStringLiteral("pf_btn_salvar"));
    const QMargins m(12, 12, 12, 12);
    // The button states share one picture and differ by tint. Factors above 1 brighten, as in the
    // 1.12 red for hover and focus; those below 1 darken, as for pressed. Disabled is an even
    // grey-down that is also slightly transparent.
    const auto look = [&](double r, double g, double b, double a) {
        ui_kit::NineSlice n(pic, m);
        n.set_tint(r, g, b, a);
        return ui_kit::ArtButton::Look::of(n);
    };
    art_button->set_look(State::Normal, look(1, 1, 1, 1));
    art_button->set_look(State::Focus, look(1.12, 1.08, 1.0, 1));
    art_button->set_look(State::Hover, look(1.12, 1.08, 1.0, 1));
    art_button->set_look(State::Pressed, look(0.82, 0.8, 0.76, 1));
    art_button->set_look(State::Disabled, look(0.55, 0.55, 0.55, 0.8));
    art_button->setFont(platform::Fonts::body_font(19, QFont::Bold));
    for (State st : {State::Normal, State::Hover, State::Pressed, State::Focus})
        art_button->set_text_color(st, QColor(0xf6, 0xe7, 0xc4));
    art_button->set_text_color(State::Disabled, QColor(0x9a, 0x94, 0x86));
    art_button->set_outline(QColor(0, 0, 0, 150), 2);
    art_button->set_content_margins(QMarginsF());
    // replaceWidget puts the new button in the old one's position but neither hides nor deletes
    // the old one, so it is hidden next and gives up its name. The editor is then told which
    // button to work with.
    if (auto* lay = row ? row->layout() : nullptr) lay->replaceWidget(old, art_button);
    old->hide();
    old->setObjectName(QString());  // it goes with the next event loop turn
    editor->use_button(art_button);
}

// Builds the column once: a touch-scrolled area holding the identity row, the local name box and a
// stretch that keeps them at the top. Both the identity row and the name box must be in place
// before refresh_names runs at the end, because it inserts the nickname editor relative to the box
// and sets the box's visibility.
void ProfilePage::_build_identity()
{
    DesignBox* s = sheet();
    auto* area = new QScrollArea(s);
    area->setObjectName(QStringLiteral("ProfileInfoScroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                                       "{ background: transparent; }"));
    s->place(area, ProfileGeometry::INFO);
    ui_kit::TouchScroll::attach(area, _hub->frame_clock());
    _info = new QWidget;
    _info->setObjectName(QStringLiteral("ProfileInfo"));
    // The scroll area takes ownership of _info here, which is why it was created without a parent.
    area->setWidget(_info);
    _info_column = new QVBoxLayout(_info);
    _info_column->setContentsMargins(4, 4, 4, 4);
    _info_column->setSpacing(8);

    // The identity row of founders and Club members, shown by the membership refresh.
    _founder_row = new QWidget(_info);
    _founder_row->setObjectName(QStringLiteral("FounderRow"));
    _founder_row->setFixedHeight(56);
    auto* row = new QHBoxLayout(_founder_row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    _founder_seal = new QLabel(_founder_row);
    _founder_seal->setObjectName(QStringLiteral("FounderSeal"));
    _founder_seal->setFixedSize(56, 56);
    _founder_seal->setScaledContents(true);
    _founder_seal->setPixmap(QPixmap::fromImage(
        QImage(platform::AssetLocator().path(QStringLiteral("monetization/art/founder_badge.png")))));
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    _founder_title = label(_founder_row, QStringLiteral("IdentityTitle"), HomeStyle::GOLD,
                           platform::Fonts::title_font(18));
    _founder_title->setText(QStringLiteral("FUNDADOR DO REINO"));
    _founder_sub = label(_founder_row, QStringLiteral("IdentitySub"), HomeStyle::MUTED,
                         platform::Fonts::body_font(13));
    _founder_sub->setText(QStringLiteral("Selo Fundador permanente · Pacote Fundador"));
    lines->addStretch(1);
    lines->addWidget(_founder_title);
    lines->addWidget(_founder_sub);
    lines->addStretch(1);
    row->addWidget(_founder_seal);
    row->addLayout(lines, 1);
    // Stays hidden until refresh_identity finds a badge or a title to show; the texts and seal set
    // above are starting values that it overwrites.
    _founder_row->hide();
    _info_column->addWidget(_founder_row);

    // The nickname editor goes here once there is an account (see `bind_names`).
    _name_box = new QWidget(_info);
    _name_box->setObjectName(QStringLiteral("LocalNameBox"));
    auto* box = new QVBoxLayout(_name_box);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(6);
    QLabel* heading = label(_name_box, QStringLiteral("LocalNameHeading"), HomeStyle::GOLD,
                            platform::Fonts::title_font(20));
    heading->setText(QStringLiteral("NOME LOCAL (SEM CONTA)"));
    _name_field = new QLineEdit(_name_box);
    _name_field->setObjectName(QStringLiteral("PlayerName"));
    _name_field->setMaxLength(20);
    _name_field->setPlaceholderText(QStringLiteral("Seu nome"));
    // The text is set before the signal is connected, so loading the stored name does not write it
    // back to the hub. The length limit is already in force, so a longer stored name is cut to 20
    // characters in the field.
    _name_field->setText(_hub->local_name());
    style_name_field(_name_field, 22);
    _name_field->setMinimumHeight(50);
    _name_field->setMaximumWidth(420);
    box->addWidget(heading);
    box->addWidget(_name_field);
    connect(_name_field, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The hub gets a trimmed name on every edit, and "Jogador" when nothing is left. "  Ana "
        // is stored as "Ana" and three spaces as "Jogador", while the field keeps what was typed.
        const QString name = text.trimmed();
        _hub->set_local_name(name.isEmpty() ? QStringLiteral("Jogador") : name);
    });
    _info_column->addWidget(_name_box);
    _info_column->addStretch(1);
    refresh_names();
}

account::NicknameEditor* ProfilePage::nickname_editor() const
{
    return _nick_editor;
}

// Creates the nickname editor the first time an account service exists; later calls return at
// once. It is called from each refresh_names, so an account that turns up after the page was built
// still gets its editor.
void ProfilePage::_bind_names()
{
    account::AccountService* acc = _hub->account();
    if (!acc || _nick_editor) return;
    _nick_editor = new account::NicknameEditor(_info);
    _nick_editor->setObjectName(QStringLiteral("NicknameEditor"));
    _nick_editor->always_enabled = true;
    // The editor's questions are shown by the hub. The action is moved into the call, and the last
    // argument is left empty.
    _nick_editor->confirm = [this](const QString& title, const QString& text, const QString& yes,
                                   const QString& no, std::function<void()> action) {
        _hub->ask(title, text, yes, no, std::move(action), {});
    };
    _nick_editor->setup(acc, 18);
    style_name_editor(_nick_editor);
    // Under the identity row, above the local name box.
    _info_column->insertWidget(_info_column->indexOf(_name_box), _nick_editor);
    _nick_editor->show();
}

// Call this after the account or its profile changes. The local name box is shown only while there
// is no signed-in profile; the editor, once made, stays in the column either way.
void ProfilePage::refresh_names()
{
    _bind_names();
    account::AccountService* acc = _hub->account();
    const bool signed_in = acc && acc->has_profile();
    // The editor speaks for itself: the public name, or a note to sign in.
    if (_nick_editor) _nick_editor->refresh();
    _name_box->setVisible(!signed_in);
}

// Fills the identity row from the badge and title in use, and hides it when there is neither. In
// that case the old texts are left in place, unseen.
void ProfilePage::refresh_identity()
{
    const QString badge = _hub->current_badge();
    const QString title = _hub->current_title();
    _founder_row->setVisible(!badge.isEmpty() || !title.isEmpty());
    if (badge.isEmpty() && title.isEmpty()) return;
    const QImage seal = badge.isEmpty() ? QImage() : PremiumCosmetics::badge_texture(badge, false);
    // The seal remembers the badge it shows, so the pixmap is replaced only when the badge
    // changes. The property is unset at first and reads as empty, so the first badge with a
    // picture is loaded.
    if (!seal.isNull() && _founder_seal->property("badge").toString() != badge) {
        _founder_seal->setPixmap(QPixmap::fromImage(seal));
        _founder_seal->setProperty("badge", badge);
    }
    _founder_seal->setVisible(!seal.isNull());
    const QString badge_name = badge.isEmpty() ? QString() : PremiumCosmetics::badge_name(badge);
    // The title, if there is one, takes the main line and the badge name goes below it. With a
    // badge alone, its name appears on both lines.
    _founder_title->setText(
        (title.isEmpty() ? badge_name : PremiumCosmetics::title_text(title)).toUpper());
    QStringList sub;
    if (!badge.isEmpty()) sub << badge_name;
    sub << (_hub->is_founder() ? QStringLiteral("Pacote Fundador") : QStringLiteral("Club VELDOR"));
    _founder_sub->setText(sub.join(QStringLiteral(" · ")));
}

}  // namespace hub
