// The phone profile list: the galleries with their detail lines and apply buttons, the photo
// buttons, the personalisation entry, the message line and the name editing, filled into the
// profile art page's column by the phone home controller.
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

#include "account/account_service.h"
#include "account/login_widgets.h"
#include "account/nickname_editor.h"
#include "hub/profile_host.h"
#include "hub/mobile_home.h"
#include "hub/profile_plate.h"
#include "player/avatar_catalog.h"
#include "player/look.h"
#include "player/standing.h"
#include "profile/avatar_gallery.h"
#include "profile/badge_gallery.h"
#include "profile/emote_gallery.h"
#include "profile/frame_gallery.h"
#include "profile/look_gallery_hub.h"
#include "profile/premium_cosmetics.h"
#include "profile/title_gallery.h"
#include "ui_kit/confirm_box.h"
#include "league/catalog.h"
#include "ui_kit/outline_label.h"

namespace hub {

namespace {

// The ids the column's action buttons act on; one record per built column.
struct Choice {
    // An id stays empty until a card of its section is tapped; only the title starts with an id,
    // auto. The tap and press handlers of one column share the record through a shared_ptr, so a
    // press acts on the card tapped last.
    QString avatar;
    QString badge;
    QString frame;
    QString title = QStringLiteral("auto");
    QString emote;
};

// What the galleries ask, answered by the hub; owned by the column it serves.
class GalleryAnswers : public QObject, public profile::GalleryHub, public profile::LookGalleryHub {
public:
    // The parent is the column widget, which destroys this object together with itself. Without a
    // hub each answer falls back to a neutral value: locked, an empty text, image or holdings, a
    // null clock, or the league madeira.
    GalleryAnswers(ProfileHost* hub, QObject* parent) : QObject(parent), _hub(hub) {}
    bool avatar_unlocked(const QString& id) const override
    {
        return _hub && _hub->services().look->avatar_unlocked(id);
    }
    QString avatar_lock_hint(const QString& id) const override
    {
        return _hub ? _hub->services().look->avatar_lock_hint(id) : QString();
    }
    QImage avatar_texture(const QString& id) const override
    {
        return _hub ? _hub->avatar_texture(id) : QImage();
    }
    QString current_avatar_id() const override { return _hub ? _hub->services().look->avatar() : QString(); }
    QImage custom_avatar() const override { return _hub ? _hub->custom_avatar() : QImage(); }
    player::Holdings holdings() const override
    {
        return _hub ? _hub->services().look->holdings() : player::Holdings();
    }
    QString cosmetic_pref(const QString& kind) const override
    {
        return _hub ? _hub->services().look->choice(kind) : QString();
    }
    // This uses the hub's avatar_texture without an id, for the picture now worn, while
    // avatar_texture above asks for one given avatar.
    QImage current_picture() const override { return _hub ? _hub->avatar_texture() : QImage(); }
    QString current_league() const override
    {
        // The standing's league number is clamped to 0 .. COUNT - 1 before the lookup, so -1 reads
        // as the first league and COUNT as the last one.
        return _hub ? league::Catalog::id_at(std::clamp(_hub->services().standing->league(), 0,
                                                        league::Catalog::COUNT - 1))
                    : QStringLiteral("madeira");
    }
    platform::FrameClock* frame_clock() const override
    {
        return _hub ? _hub->frame_clock() : nullptr;
    }

private:
    ProfileHost* _hub;
};

// One section of icons, frames or titles: its node names and texts, and the hub's apply.
struct LookSection {
    // The texts are UTF-8 literals and the node names plain ASCII, which is why look_section
    // decodes the first with fromUtf8 and the second with fromLatin1.
    const char* caption_name;
    const char* caption;
    const char* gallery_name;
    const char* detail_name;
    const char* detail_start;
    const char* apply_name;
    const char* apply_text;
    const char* article;
    // A pointer to a member of Choice: it lets the one look_section read and write the badge, the
    // frame or the title without knowing which it serves.
    QString Choice::*chosen;
    bool title;  // every title but the worn one can be pressed; a locked one leads to a shop
    QString (*name)(const QString&);
    // Returns false when the change was refused; the section then keeps its button and detail line
    // untouched. A plain function pointer is enough because the lambdas given here capture
    // nothing.
    bool (*apply)(ProfileHost&, const QString&);
};


// Taps on the section's cards rewrite its detail line and button; the button applies after
// the question, or leads a locked title to where it is sold.
void look_section(MobileHome* mobile, ProfileHost* hub, QWidget* content,
                  profile::LookGallery* gallery, GalleryAnswers* answers, int columns,
                  QSize card, const LookSection& spec, const std::shared_ptr<Choice>& choice)
{
    // The caption, gallery, detail line and button are made in the order in which they stand in
    // the column, so moving one of these blocks moves it on the page.
    mobile->_text(content, QString::fromUtf8(spec.caption), 16)
        ->setObjectName(QString::fromLatin1(spec.caption_name));
    gallery->setObjectName(QString::fromLatin1(spec.gallery_name));
    gallery->setup(answers, columns, card);
    content->layout()->addWidget(gallery);
    QLabel* detail = mobile->_text(content, QString::fromUtf8(spec.detail_start), 14);
    detail->setObjectName(QString::fromLatin1(spec.detail_name));
    const QString apply_text = QString::fromUtf8(spec.apply_text);
    // The button is made with an empty action, because its handler needs pointers to the gallery,
    // the detail line and the button itself, which exist only from here on.
    QPushButton* apply = mobile->_button(content, apply_text, {});
    apply->setObjectName(QString::fromLatin1(spec.apply_name));
    // Nothing has been tapped yet, so there is nothing to apply; the first inspected signal
    // decides whether the button opens up.
    apply->setEnabled(false);
    ProfileHost* owner = hub;
    QPointer<MobileHome> self = mobile;
    QPointer<profile::LookGallery> g = gallery;
    QPointer<QPushButton> button = apply;
    QPointer<QLabel> line = detail;
    // The handlers keep their own copy of the section description, so they do not depend on how
    // long the caller's spec lives.
    const LookSection sec = spec;
    QObject::connect(apply, &QPushButton::clicked, apply, [owner, self, g, button, line, sec, choice] {
        if (!owner || !g || !self) return;
        // The id is read at the press, not when the handler is connected, so it is the card tapped
        // last. Its state is asked again too, since it may have changed after the tap that wrote
        // the button.
        const QString id = (*choice).*sec.chosen;
        const QString state = g->state_of(id);
        if (state == QLatin1String("selected")) return;
        if (state == QLatin1String("locked")) {
            // Only titles have somewhere to go when locked. A locked icon or frame ends here,
            // which matters because the clicked signal can be emitted from code even while the
            // button is disabled.
            if (!sec.title) return;
            // A title sold for crowns leads to the crown store's titles, as on the desk; the
            // others to the premium personalisation.
            if (profile::PremiumCosmetics::requirement(u"title", id) == QLatin1String("shop"))
                owner->open_premium(QStringLiteral("store_title"));
            else
                owner->open_premium(QStringLiteral("personalize"));
            return;
        }
        const QString name = sec.name(id);
        // The question is answered later, so the id and name are captured by value: a tap on
        // another card in the meantime cannot change what gets applied. The widgets are held
        // through QPointer and checked again, as the column may be gone by then.
        ui_kit::ConfirmBox::ask_change(
            self, QString::fromUtf8(sec.article), name,
            [owner, g, button, line, sec, id, name] {
                // A refused change leaves the column as it was; the hub says why.
                if (!owner || !g || !sec.apply(*owner, id)) return;
                // The cards are refreshed only after the hub accepted the change, so the mark of
                // the worn item moves together with the button and the detail line.
                g->update_states();
                if (button) {
                    button->setEnabled(false);
                    MobileHome::_set_btn(button, QStringLiteral("EM USO"));
                }
                if (line) line->setText(name.toUpper() + QStringLiteral(" · EM USO"));
            },
            owner->phone_layout());
    });
    QObject::connect(gallery, &profile::LookGallery::inspected, apply,
                     [self, g, button, line, sec, choice, apply_text](const QString& id) {
                         if (!self || !g || !button || !line) return;
                         (*choice).*sec.chosen = id;
                         const QString state = g->state_of(id);
                         const bool locked = state == QLatin1String("locked");
                         const bool selected = state == QLatin1String("selected");
                         const QString text = locked     ? QStringLiteral("BLOQUEADO · ") + g->hint(id)
                                              : selected ? QStringLiteral("EM USO")
                                                         : QStringLiteral("toque em ") + apply_text;
                         line->setText(sec.name(id).toUpper() + QStringLiteral(" · ") + text);
                         // A title's button is closed only for the worn title, since a locked one
                         // leads to a shop. For icons and frames it is open only when the item is
                         // neither locked nor worn. A locked title thus gets an open VER NA LOJA,
                         // a locked frame a closed BLOQUEADO.
                         button->setEnabled(sec.title ? !selected : !locked && !selected);
                         MobileHome::_set_btn(button, selected ? QStringLiteral("EM USO")
                                                      : !locked ? apply_text
                                                      : sec.title ? QStringLiteral("VER NA LOJA")
                                                                  : QStringLiteral("BLOQUEADO"));
                         // Tapping an item that can be worn brings up the question right away.
                         // This comes last, when the record, line and button already match the
                         // card. A locked title does not jump to the shop on the tap; that needs a
                         // press on the button.
                         if (!locked && !selected) self->_ask_once(button);
                     });
}

// The emotes are only shown and sold here, never worn: a tap says how to get one.
void emote_section(MobileHome* mobile, ProfileHost* hub, QWidget* content, GalleryAnswers* answers,
                   QSize card, const std::shared_ptr<Choice>& choice)
{
    mobile->_text(content, QStringLiteral("SEUS EMOTES"), 16)
        ->setObjectName(QStringLiteral("EmoteTitleMobile"));
    auto* gallery = new profile::EmoteGallery(content);
    gallery->setObjectName(QStringLiteral("EmoteGalleryMobile"));
    gallery->setup(answers, profile::LookGallery::PHONE_COLUMNS, card);
    // The emote gallery is tied to the hub's frame clock directly, so the hub must not be null
    // here; _profile returns early without one.
    gallery->bind_clock(hub->frame_clock());
    content->layout()->addWidget(gallery);
    // The counts are read from the gallery after setup, which is what gave it its cards. The line
    // keeps this summary until the first emote is tapped.
    QLabel* detail = mobile->_text(
        content,
        QStringLiteral("%1 de %2 emotes liberados · use no chat da partida")
            .arg(gallery->count_unlocked())
            .arg(gallery->card_ids().size()),
        14);
    detail->setObjectName(QStringLiteral("EmoteDetailMobile"));
    ProfileHost* owner = hub;
    QPointer<profile::EmoteGallery> g = gallery;
    // Where the button leads is decided at the press from the last tapped emote: one from the
    // season pass opens the pass, the rest open the crown store's emotes.
    QPushButton* shop = mobile->_button(content, QStringLiteral("VER NA LOJA DE COROAS"), [owner, g, choice] {
        if (!owner || !g) return;
        if (g->state_of(choice->emote) == QLatin1String("pass")) MobileHome::open_pass(owner);
        else owner->open_premium(QStringLiteral("store_emote"));
    });
    shop->setObjectName(QStringLiteral("EmoteShopMobile"));
    // Hidden until an emote that can still be obtained is tapped; free and owned ones hide it
    // again.
    shop->hide();
    QPointer<QPushButton> button = shop;
    QPointer<QLabel> line = detail;
    QObject::connect(gallery, &profile::LookGallery::inspected, shop,
                     [g, button, line, choice](const QString& id) {
                         if (!g || !button || !line) return;
                         choice->emote = id;
                         const QString state = g->state_of(id);
                         // The line joins the emote's text in capitals with how it is obtained.
                         // For one priced at 300, for instance, the second half reads NA LOJA ·
                         // 300 coroas.
                         const QString text =
                             state == QLatin1String("free")    ? QStringLiteral("GRÁTIS")
                             : state == QLatin1String("owned") ? QStringLiteral("LIBERADO")
                             : state == QLatin1String("pass")
                                 ? QStringLiteral("PASSE DA TEMPORADA · nível 10")
                                 : QStringLiteral("NA LOJA · %1 coroas")
                                       .arg(profile::EmoteGallery::price_of(id));
                         line->setText(profile::EmoteGallery::text_of(id).toUpper() +
                                       QStringLiteral(" · ") + text);
                         const bool pass = state == QLatin1String("pass");
                         button->setVisible(pass || state == QLatin1String("locked"));
                         MobileHome::_set_btn(button, pass ? QStringLiteral("VER O PASSE DA TEMPORADA")
                                                           : QStringLiteral("VER NA LOJA DE COROAS"));
                     });
}

}  // namespace

void MobileHome::_set_btn(QPushButton* button, const QString& text)
{
    // Callers may pass a QPointer whose button has been destroyed, which arrives here as null.
    if (!button) return;
    button->setText(text);
    // The label property is written only where the button already has one, dynamic or declared;
    // setProperty on a button without it would quietly add a new dynamic property.
    if (button->property("label").isValid() || button->metaObject()->indexOfProperty("label") >= 0)
        button->setProperty("label", text);
    // An OrnateButton keeps its caption in a plain member as well, and writing that schedules no
    // repaint, hence the update below.
    if (auto* ornate = qobject_cast<account::OrnateButton*>(button)) ornate->label = text;
    button->update();
}

void MobileHome::avatar_message(const QString& text, bool is_error)
{
    // The note is a tracked pointer set by _profile. Before a column is built, or after it is
    // gone, the message is dropped without harm; a plain label gets the text but no colour.
    auto* note = qobject_cast<ui_kit::OutlineLabel*>(_avatar_note.data());
    if (!note) {
        if (_avatar_note) _avatar_note->setText(text);
        return;
    }
    note->setText(text);
    note->set_color(is_error ? QColor(0xff, 0x9d, 0x86) : QColor(0xc9, 0xc2, 0xa8));
}

void MobileHome::_ask_once(QPushButton* apply_button)
{
    if (!apply_button) return;
    // Two checks keep one tap, or a quick run of taps, from stacking questions: a minimum gap of
    // ASK_GAP_MS since the last one, then a search for a question still on screen.
    const qint64 now = _now_ms ? _now_ms() : 0;
    if (now - _ask_ms < ASK_GAP_MS) return;  // 1
    // 2: a question already open.
    if (QWidget* root = window()) {
        // Only direct children of the window are looked at, and a hidden box does not count, so a
        // closed question that still exists does not block the next one.
        for (QObject* child : root->children())
            if (child->objectName() == QLatin1String(ui_kit::ConfirmBox::NODE_NAME) &&
                static_cast<QWidget*>(child)->isVisible())
                return;
    }
    // The time is noted only when a question is really asked; taps turned away above do not
    // lengthen the gap. It is set before the signal because the press handler runs inside the
    // emit.
    _ask_ms = now;  // 3
    emit apply_button->clicked();
}

QString MobileHome::avatar_count_text(const QWidget* content) const
{
    // The gallery is found by its object name, so the name given in _profile and this one must
    // stay equal. The search needs a column that _profile has already filled; otherwise the text
    // is empty. With 12 of 40 unlocked it is "12 de 40".
    const auto* gallery =
        content ? content->findChild<profile::AvatarGallery*>(QStringLiteral("AvatarGalleryMobile"))
                : nullptr;
    if (!gallery) return {};
    return QStringLiteral("%1 de %2").arg(gallery->count_unlocked()).arg(gallery->card_ids().size());
}

void MobileHome::_profile(QWidget* content, double width)
{
    // The content must already have a layout, since the galleries are added to it directly. The
    // width is in screen pixels, not in the art's 900-unit reference.
    if (!_home || !content) return;
    ProfileHost* hub = _home;
    QPointer<MobileHome> self = this;
    auto choice = std::make_shared<Choice>();
    auto* gallery_hub = new GalleryAnswers(_home, content);
    // Three avatar cards share the width after 20 pixels are kept back. A column 358 wide gives
    // int(338 / 3) = 112 per card, and the 296:222 shape below makes the card 149 tall.
    const int cw = int((width - 20) / 3);
    // 1-4: the avatars.
    QLabel* count = _text(content, QString(), 16);
    // The label is made before the gallery so that it stands above it, but filled only after
    // setup, when the cards can be counted.
    count->setObjectName(QStringLiteral("GalleryCountMobile"));
    profile::AvatarGallery* gallery = nullptr;
    if (gallery_hub) {
        gallery = new profile::AvatarGallery(content);
        gallery->setObjectName(QStringLiteral("AvatarGalleryMobile"));
        gallery->ref_cards = true;
        gallery->setup(gallery_hub, 3, QSize(cw, int(std::lround(cw * 296.0 / 222.0))));
        content->layout()->addWidget(gallery);
        count->setText(QStringLiteral("COLEÇÃO DE AVATARES · %1 de %2")
                           .arg(gallery->count_unlocked())
                           .arg(gallery->card_ids().size()));
    }
    QLabel* detail = _text(content, QString(), 14);
    detail->setObjectName(QStringLiteral("AvatarDetailMobile"));
    QPointer<QLabel> detail_ptr = detail;
    QPushButton* apply = _button(content, QStringLiteral("APLICAR AVATAR"), {});
    apply->setObjectName(QStringLiteral("ApplyAvatarMobile"));
    apply->setEnabled(false);
    QPointer<QPushButton> apply_ptr = apply;
    QPointer<profile::AvatarGallery> gallery_ptr = gallery;
    // The confirmed change: the avatar is applied, the gallery and the card follow.
    connect(apply, &QPushButton::clicked, apply, [hub, self, choice, gallery_ptr, apply_ptr,
                                                  detail_ptr] {
        // An empty id means no avatar has been tapped in this column yet, so there is nothing to
        // ask about.
        if (!hub || !gallery_ptr || choice->avatar.isEmpty()) return;
        const QString id = choice->avatar;
        const QString name = player::AvatarCatalog::display_name(id);
        ui_kit::ConfirmBox::ask_change(
            self, QStringLiteral("o avatar"), name,
            [hub, id, name, gallery_ptr, apply_ptr, detail_ptr] {
                // A refused change leaves the column as it was; the hub says why.
                if (!hub || !gallery_ptr || !hub->apply_avatar(id)) return;
                // The same follow-up as in look_section: cards first, then button and line, each
                // only if it still exists when the answer comes.
                gallery_ptr->update_states();
                if (apply_ptr) {
                    apply_ptr->setEnabled(false);
                    MobileHome::_set_btn(apply_ptr, QStringLiteral("EM USO"));
                }
                if (detail_ptr) detail_ptr->setText(name.toUpper() + QStringLiteral(" · EM USO"));
            },
            hub->phone_layout());
    });
    if (gallery) {
        connect(gallery, &profile::AvatarGallery::inspected, apply,
                [self, choice, gallery_ptr, apply_ptr, detail_ptr, hub](const QString& id) {
                    if (!gallery_ptr || !apply_ptr || !detail_ptr || !self) return;
                    choice->avatar = id;
                    // Four states are told apart for the text. An avatar that is earned but has no
                    // art yet gets its own line, though it cannot be applied either.
                    const QString state = gallery_ptr->state_of(id);
                    QString text;
                    if (state == QLatin1String("locked"))
                        text = QStringLiteral("BLOQUEADO · ") + gallery_ptr->hint(id);
                    else if (state == QLatin1String("no_art_unlocked"))
                        text = QStringLiteral("conquistado · arte em breve");
                    else if (state == QLatin1String("selected"))
                        text = QStringLiteral("EM USO");
                    else
                        text = QStringLiteral("toque em APLICAR AVATAR");
                    detail_ptr->setText(player::AvatarCatalog::display_name(id).toUpper() +
                                        QStringLiteral(" · ") + text);
                    // Only the plain unlocked state opens the button, so the worn, locked and
                    // artless avatars all leave it closed.
                    const bool can = state == QLatin1String("unlocked");
                    apply_ptr->setEnabled(can);
                    MobileHome::_set_btn(apply_ptr, state == QLatin1String("selected")
                                                        ? QStringLiteral("EM USO")
                                                    : can ? QStringLiteral("APLICAR AVATAR")
                                                          : QStringLiteral("BLOQUEADO"));
                    if (can) self->_ask_once(apply_ptr);
                });
    }
    // 5-16: icons, frames and titles.
    static const LookSection icons{"BadgeTitleMobile", "SEU ÍCONE", "BadgeGalleryMobile",
                                   "BadgeDetailMobile", "", "ApplyBadgeMobile", "APLICAR ÍCONE",
                                   "o ícone", &Choice::badge, false,
                                   &profile::BadgeGallery::display_name,
                                   [](ProfileHost& h, const QString& id) { return h.apply_badge(id); }};
    // The descriptions are static and hold only literals and function pointers, so one copy serves
    // each column built. Their values follow the field order of LookSection; a field added there
    // must be added in all three.
    static const LookSection frames{"FrameTitleMobile", "SUA MOLDURA", "FrameGalleryMobile",
                                    "FrameDetailMobile", "", "ApplyFrameMobile", "APLICAR MOLDURA",
                                    "a moldura", &Choice::frame, false,
                                    &profile::FrameGallery::display_name,
                                    [](ProfileHost& h, const QString& id) { return h.apply_frame(id); }};
    static const LookSection titles{
        "TitleTitleMobile", "SEU TÍTULO", "TitleGalleryMobile", "TitleDetailMobile",
        "Aparece embaixo do seu nome: lobby, perfil, CHAT GLOBAL e para o adversário.",
        "ApplyTitleMobile", "USAR TÍTULO", "o título", &Choice::title, true,
        &profile::TitleGallery::display_name,
        [](ProfileHost& h, const QString& id) { return h.services().look->set_choice(QStringLiteral("title"), id); }};
    // Icons, frames and emotes share one card size and column count, while titles use a wider
    // layout of their own below.
    const QSize card = profile::LookGallery::phone_card(int(width));
    look_section(this, _home, content, new profile::BadgeGallery(content), gallery_hub,
                 profile::LookGallery::PHONE_COLUMNS, card, icons, choice);
    look_section(this, _home, content, new profile::FrameGallery(content), gallery_hub,
                 profile::LookGallery::PHONE_COLUMNS, card, frames, choice);
    look_section(this, _home, content, new profile::TitleGallery(content), gallery_hub,
                 profile::LookGallery::PHONE_TITLE_COLUMNS,
                 profile::LookGallery::phone_title_card(int(width)), titles, choice);
    // 17-20: the emotes.
    emote_section(this, _home, content, gallery_hub, card, choice);
    // 21: the photo buttons side by side.
    auto* photos = new QWidget(content);
    // The row layout is set on the holder before the buttons are made, because _button is handed
    // the holder as parent and nobody here adds its result to a layout afterwards.
    auto* row = new QHBoxLayout(photos);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    QPushButton* change = _button(photos, QStringLiteral("ALTERAR FOTO"), [hub] {
        if (hub) hub->pick_photo();
    });
    change->setObjectName(QStringLiteral("ChangePhoto"));
    QPushButton* remove = _button(photos, QStringLiteral("REMOVER FOTO"), [hub] {
        if (hub) hub->request_remove_photo();
    });
    remove->setObjectName(QStringLiteral("RemovePhoto"));
    content->layout()->addWidget(photos);
    // 22: the personalisation.
    _button(content, QStringLiteral("PERSONALIZAR · ÍCONE, MOLDURA, UNIVERSO"), [hub] {
        if (hub) hub->open_premium(QStringLiteral("personalize"));
    })->setObjectName(QStringLiteral("OpenPersonalizeMobile"));
    // 23: the message line.
    QLabel* note = _text(content, QString(), 14);
    note->setObjectName(QStringLiteral("AvatarNote"));
    // Remembered before the next line, since avatar_message writes through this pointer. A message
    // the hub already holds is thus shown again when the column is rebuilt.
    _avatar_note = note;
    if (!_home->photo_note().isEmpty()) avatar_message(_home->photo_note(), _home->photo_note_is_error());
    // 24: the name.
    account::AccountService* account = _home->account();
    // Three cases follow. Without an account only the local name field shows; with an account but
    // no profile both the editor and the local field show; with a profile the editor and its save
    // button show.
    const bool signed_in = account && account->has_profile();
    if (account) {
        auto* editor = new account::NicknameEditor(content);
        editor->setObjectName(QStringLiteral("NicknameEditorMobile"));
        // The editor asks its questions through the hub instead of opening a box itself. The
        // callback is in place before setup runs.
        editor->confirm = [hub](const QString& title, const QString& text, const QString& yes,
                                const QString& no, std::function<void()> action) {
            if (hub) hub->ask(title, text, yes, no, std::move(action), {});
        };
        editor->setup(account, 16);
        content->layout()->addWidget(editor);
        if (signed_in) {
            QPushButton* save = _button(content, QStringLiteral("TROCAR NOME"), {});
            save->setObjectName(QStringLiteral("NicknameSaveMobile"));
            // The save button belongs to the column, placed under the editor, and is handed over
            // so that the editor can drive it.
            editor->use_button(save);
        }
    }
    if (!signed_in) {
        _text(content, QStringLiteral("NOME LOCAL (SEM CONTA)"), 16)
            ->setObjectName(QStringLiteral("LocalNameTitleMobile"));
        auto* field = new QLineEdit(content);
        field->setObjectName(QStringLiteral("LocalNameMobile"));
        field->setMaxLength(20);
        field->setMinimumHeight(48);
        QFont f = field->font();
        f.setPixelSize(20);
        field->setFont(f);
        field->setStyleSheet(QStringLiteral(
            "QLineEdit { background: #0b1220; color: #f1e6c8; border: 2px solid #c9a24a;"
            " border-radius: 8px; padding: 4px 10px; }"));
        field->setText(_home->local_name());
        // textEdited fires only for the user's typing, not for setText, so filling the field from
        // the code never writes the name back.
        connect(field, &QLineEdit::textEdited, field, [hub](const QString& text) {
            if (!hub) return;
            // Each keystroke stores the trimmed text. A field left empty or with only spaces
            // stores Jogador, while the field itself keeps what was typed, so the user can go on
            // writing.
            const QString name = text.trimmed();
            hub->set_local_name(name.isEmpty() ? QStringLiteral("Jogador") : name);
        });
        content->layout()->addWidget(field);
    }
}

}  // namespace hub
