// The profile page's look detail panel: what it says of the inspected item for every kind and
// state, and the apply button's flow with its change confirmation.
#include <QLabel>
#include <QPushButton>

#include "economy/crown_store_catalog.h"
#include "hub/look_detail.h"
#include "hub/profile_host.h"
#include "hub/profile_page.h"
#include "player/avatar_catalog.h"
#include "player/look.h"
#include "profile/look_gallery.h"
#include "profile/premium_cosmetics.h"
#include "profile/title_tag.h"
#include "emote/emote_fx.h"
#include "ui_kit/confirm_box.h"

namespace hub {

using player::AvatarCatalog;
using profile::PremiumCosmetics;
using economy::CrownStoreCatalog;

namespace {

constexpr QRgb LOCKED = LookDetail::LOCKED;
constexpr QRgb IN_USE = LookDetail::IN_USE;
constexpr QRgb GOLD = LookDetail::GOLD;

// The status line and the apply button of an item that is locked, worn or free to apply.
void show_state(LookDetail* d, bool locked, bool selected, const QString& available,
                const QString& apply, const QString& in_use = QStringLiteral("EM USO"))
{
    // Locked is tested before selected, so an item that is both reads as locked. The in_use text
    // goes to the status line alone: the avatar fill passes a longer one, while the button keeps
    // its short wording. Just the last branch leaves the button enabled.
    if (locked) {
        d->set_status(QStringLiteral("BLOQUEADO"), LOCKED);
        d->set_button(QStringLiteral("BLOQUEADO"), false);
    } else if (selected) {
        d->set_status(in_use, IN_USE);
        d->set_button(QStringLiteral("EM USO"), false);
    } else {
        d->set_status(available, GOLD);
        d->set_button(apply, true);
    }
}

}  // namespace

// Rebuilds the panel for the current tab. It first undoes what another tab's fill may have left
// behind, then hands over to one fill method, which writes the texts, the status and the button. A
// tab name that matches none of the four tests falls through to the avatar fill. Without a panel
// or an avatar catalog nothing happens.
void ProfilePage::_refresh_detail()
{
    if (!_detail || !_avatars) return;
    // The badge and title fills do not call show_frame themselves, so this empty call decides what
    // frame and photo state they start from.
    _detail->show_frame({}, {}, false, {});
    // The title tag and the emote effect each belong to one tab, so they are deleted when the
    // panel is refreshed for another. On their own tab they stay, for the fill method to reuse.
    if (_tab != QLatin1String("titles") && _detail->title_tag) delete _detail->title_tag.data();
    if (_tab != QLatin1String("emotes")) {
        if (_detail->emote_fx) delete _detail->emote_fx.data();
        _detail->apply->show();
    }
    // _fill_emote hides both of these, so they are shown again ahead of the dispatch. Placed after
    // it, these calls would bring the portrait back on the emotes tab.
    _detail->pic->show();
    _detail->ring->show();
    if (_tab == QLatin1String("icons")) _fill_badge();
    else if (_tab == QLatin1String("frames")) _fill_frame();
    else if (_tab == QLatin1String("emotes")) _fill_emote();
    else if (_tab == QLatin1String("titles")) _fill_title();
    else _fill_avatar();
    // Runs last because the title text is set by the fill methods.
    _detail->fit_title();
}

// Describes either the player's own photo or one catalog avatar, in the frame currently worn. The
// photo is shown while no avatar is inspected; once one is, the catalog path below takes over even
// if a photo is set.
void ProfilePage::_fill_avatar()
{
    LookDetail* d = _detail;
    const QImage photo = _hub->custom_avatar();
    const QString frame = _hub->current_frame();
    if (_hub->inspected_avatar().isEmpty() && !photo.isNull()) {
        d->show_frame(frame, photo, false, _league_id());
        d->title->setText(QStringLiteral("SUA FOTO"));
        d->origin->setText(QStringLiteral("Foto enviada por você"));
        d->set_status(QStringLiteral("EM USO no seu perfil"), IN_USE);
        d->brief->clear();
        d->set_button(QStringLiteral("EM USO"), false);
        return;
    }
    // With no avatar inspected and no photo set, the panel describes the avatar the player's look
    // holds.
    const QString id = _hub->inspected_avatar().isEmpty() ? _look->avatar() : _hub->inspected_avatar();
    const QString state = _avatars->state_of(id);
    const bool locked = state == QLatin1String("locked");
    d->show_frame(frame, _hub->avatar_texture(id), locked, _league_id());
    d->title->setText(AvatarCatalog::display_name(id).toUpper());
    const player::AvatarEntry entry = AvatarCatalog::entry(id);
    const QString source = entry.source;
    if (source == QLatin1String("initial")) {
        d->origin->setText(QStringLiteral("Avatar inicial do VELDOR"));
    } else if (source == QLatin1String("founder") || source == QLatin1String("club") ||
               source == QLatin1String("shop") || source == QLatin1String("pass")) {
        d->origin->setText(_look->avatar_lock_hint(id));
    } else {
        // The remaining sources are wins against a bot, whose name is cut out of the lock hint.
        // The prefix "Derrote o " is 10 characters long, so "Derrote o X" gives "X". A hint worded
        // otherwise falls back to "bot", so a change to that wording has to be matched here.
        QString bot = _look->avatar_lock_hint(id);
        bot = bot.startsWith(QLatin1String("Derrote o ")) ? bot.mid(10) : QStringLiteral("bot");
        d->origin->setText(QStringLiteral("Recompensa: 1ª vitória contra o ") + bot);
    }
    d->brief->setText(AvatarCatalog::has_art(id) ? QString() : QStringLiteral("Arte em produção."));
    // An avatar that is earned but has no art yet gets its own status and a disabled button.
    // request_apply_inspected keeps the same rule by requiring has_art before it offers the
    // change.
    if (!locked && state == QLatin1String("no_art_unlocked")) {
        d->set_status(QStringLiteral("CONQUISTADO · arte em breve"), GOLD);
        d->set_button(QStringLiteral("BLOQUEADO"), false);
    } else {
        show_state(d, locked, state == QLatin1String("selected"), QStringLiteral("CONQUISTADO"),
                   QStringLiteral("APLICAR AVATAR"), QStringLiteral("EM USO no seu perfil"));
    }
}

void ProfilePage::_fill_badge()
{
    LookDetail* d = _detail;
    const QString id = inspected_badge;
    const QString state = badge_state(id);
    // "auto" is resolved to a concrete badge for the picture alone. The state, the name and the
    // texts still use the id "auto", so the panel describes the automatic choice and not the badge
    // it currently picks. An empty id means no badge and gives an empty picture.
    const QString shown =
        id == QLatin1String("auto")
            ? PremiumCosmetics::auto_badge(_look->founder(), _look->club())
            : id;
    d->pic->set_picture(shown.isEmpty() ? QImage() : PremiumCosmetics::badge_texture(shown, false));
    d->pic->set_grey(state == QLatin1String("locked"));
    d->title->setText(badge_display(id).toUpper());
    d->origin->setText(id == QLatin1String("auto") || id.isEmpty()
                           ? QStringLiteral("Selo ao lado do seu nome")
                       : id == QLatin1String("fundador") ? QStringLiteral("Exclusivo do Pacote Fundador")
                                                         : QStringLiteral("Exclusivo do Club VELDOR"));
    d->brief->setText(id == QLatin1String("auto") ? QStringLiteral("Usa o melhor selo que você tem.")
                                                  : QString());
    show_state(d, state == QLatin1String("locked"), state == QLatin1String("selected"), QStringLiteral("DISPONÍVEL"),
               QStringLiteral("APLICAR ÍCONE"));
}

void ProfilePage::_fill_frame()
{
    LookDetail* d = _detail;
    // With no frame inspected, the saved frame choice is described instead.
    QString id = inspected_frame.isEmpty() ? _look->choice(QStringLiteral("frame")) : inspected_frame;
    // "liga" is folded into "auto" before the state is looked up, so from here on it takes the
    // state, name, picture and texts of "auto".
    if (id == QLatin1String("liga")) id = QStringLiteral("auto");
    const QString state = frame_state(id);
    const bool locked = state == QLatin1String("locked");
    const QString shown = id == QLatin1String("auto")
                              ? PremiumCosmetics::auto_frame(_look->founder(), _look->club())
                              : id;
    // The frame is previewed around the player's current avatar, not around an inspected one.
    d->show_frame(shown, _hub->avatar_texture(), locked, _league_id());
    d->title->setText(frame_display(id).toUpper());
    d->origin->setText(id == QLatin1String("auto")   ? QStringLiteral("Moldura em volta do seu retrato")
                       : id == QLatin1String("liga") ? QStringLiteral("Muda sozinha com a sua liga")
                                                     : PremiumCosmetics::lock_hint(u"frame", id));
    d->brief->setText(id == QLatin1String("auto") ? QStringLiteral("Usa a melhor moldura que você tem.")
                                                  : QString());
    show_state(d, locked, state == QLatin1String("selected"), QStringLiteral("DISPONÍVEL"),
               QStringLiteral("APLICAR MOLDURA"));
}

// Shows the title as a live tag under the player's own name, so the panel previews how it will
// look. It sets the status and button itself instead of using show_state, because a locked title
// keeps an enabled button that leads to where it can be had.
void ProfilePage::_fill_title()
{
    LookDetail* d = _detail;
    const QString id = inspected_title;
    const QString state = title_state(id);
    const bool locked = state == QLatin1String("locked");
    d->pic->set_picture(_hub->avatar_texture());
    d->pic->set_grey(locked);
    // The tag is built on the first refresh of this tab and reused for later titles, until
    // _refresh_detail deletes it on another tab.
    if (!d->title_tag) {
        d->title_tag = new profile::TitleTag(d);
        d->title_tag->setObjectName(QStringLiteral("DetailTitleTag"));
        d->title_tag->align = Qt::AlignLeft | Qt::AlignVCenter;
        d->place(d->title_tag, QRectF(LookDetail::WORDS.left(), LookDetail::WORDS.top() + 50,
                                      LookDetail::WORDS.width(), 34));
        d->title_tag->show();
    }
    const QString shown = id == QLatin1String("auto")
                              ? PremiumCosmetics::auto_title(_look->founder(), _look->club(), _look->legend())
                              : id;
    d->title_tag->set_title(shown, 20);
    // Only the alpha of the tag's colour changes. It is written for unlocked titles too, because
    // the tag is reused: without the 1.0, a title viewed after a locked one could stay faded at
    // 0.55.
    QColor tag = d->title_tag->color;
    tag.setAlphaF(locked ? 0.55 : 1.0);
    d->title_tag->color = tag;
    d->title_tag->update();
    d->title->setText(_hub->shown_name().toUpper());
    d->origin->clear();
    d->set_status(state == QLatin1String("selected") ? QStringLiteral("EM USO")
                  : locked                             ? QStringLiteral("BLOQUEADO")
                                                       : QStringLiteral("LIBERADO"),
                  locked ? LOCKED : IN_USE);
    if (id == QLatin1String("auto")) d->brief->setText(QStringLiteral("Usa o melhor título que você tem"));
    else if (id.isEmpty()) d->brief->setText(QStringLiteral("Nenhum título embaixo do nome"));
    else if (locked) d->brief->setText(PremiumCosmetics::lock_hint(u"title", id));
    else d->brief->setText(QStringLiteral("Aparece embaixo do seu nome para todos"));
    // These three labels must stay in step with the locked branch of request_apply_inspected,
    // which makes the same test on the requirement: "shop" opens the store, "pass" the pass, and
    // anything else the personalize page.
    if (locked) {
        const QString need = PremiumCosmetics::requirement(u"title", id);
        d->set_button(need == QLatin1String("shop")   ? QStringLiteral("VER NA LOJA")
                      : need == QLatin1String("pass") ? QStringLiteral("VER O PASSE")
                                                      : QStringLiteral("CONHECER"),
                      true);
    } else if (state == QLatin1String("selected")) {
        d->set_button(QStringLiteral("EM USO"), false);
    } else {
        d->set_button(QStringLiteral("USAR TÍTULO"), true);
    }
}

void ProfilePage::_fill_emote()
{
    LookDetail* d = _detail;
    // With nothing inspected the first emote is shown. value(0) yields an empty id when the list
    // is empty, where indexing would not be allowed.
    const QString id = inspected_emote.isEmpty() ? emote_ids().value(0) : inspected_emote;
    const QString state = emote_state(id);
    d->pic->hide();
    d->ring->hide();
    // The effect is rebuilt only when the emote differs from the one on show, so refreshing the
    // panel for the same emote does not replace the running effect. On the first build the pointer
    // is null, and deleting null does nothing.
    if (!d->emote_fx || d->emote_fx->emote_id != id) {
        delete d->emote_fx.data();
        const int side = int(LookDetail::PORTRAIT.width() * 0.95);
        auto* fx = emote::EmoteFx::make(id, side, d);
        fx->setObjectName(QStringLiteral("DetailEmoteFx"));
        fx->bind_clock(_hub->frame_clock());
        if (state == QLatin1String("locked") || state == QLatin1String("pass")) {
            fx->shade = 0.5;
            fx->opacity = 0.9;
        }
        // The effect is a square centred on the portrait area. For a portrait 200 wide, side is
        // 190 and the square starts 95 left of the centre, leaving 5 on either side.
        const QRectF r = LookDetail::PORTRAIT;
        d->place(fx, QRectF(r.center().x() - side / 2.0, r.center().y() - side / 2.0, side, side));
        fx->show();
        d->emote_fx = fx;
    }
    d->title->setText(emote_text(id).toUpper());
    if (state == QLatin1String("free")) {
        d->origin->setText(QStringLiteral("Grátis para todos"));
    } else if (state == QLatin1String("owned")) {
        d->origin->setText(QStringLiteral("Seu para sempre"));
    } else if (state == QLatin1String("pass")) {
        QString track;
        // Looks up which pass track grants the emote. If no entry matches, track stays empty and
        // the text names the free track.
        for (const auto& pe : CrownStoreCatalog::PASS_EMOTES)
            if (pe.id == id) track = pe.track.toString();
        d->origin->setText(QStringLiteral("Passe da Temporada · nível 10") +
                           (track == QLatin1String("club") ? QStringLiteral(" (faixa Club)")
                                                           : QStringLiteral(" (faixa grátis)")));
    } else {
        d->origin->setText(QStringLiteral("Na Loja de Coroas · %1 coroas")
                               .arg(CrownStoreCatalog::item(id).price));
    }
    // Free and owned emotes are both open. They have nothing to apply, since emotes are used from
    // the match chat, so the button is left without text or action; the two closed states turn it
    // into a way to the store or the pass.
    const bool open = state == QLatin1String("free") || state == QLatin1String("owned");
    d->set_status(open ? QStringLiteral("LIBERADO") : QStringLiteral("BLOQUEADO"),
                  open ? IN_USE : LOCKED);
    d->brief->setText(QStringLiteral("Use no chat da partida (botão EMOTES)."));
    if (state == QLatin1String("locked")) d->set_button(QStringLiteral("VER NA LOJA"), true);
    else if (state == QLatin1String("pass")) d->set_button(QStringLiteral("VER O PASSE"), true);
    else d->set_button(QString(), false, false);
}

// Applying.

void ProfilePage::request_apply_inspected()
{
    // Decides what a press on the apply button does: open a premium page, ask for confirmation, or
    // go straight to apply_inspected. Titles and emotes are settled in their own branches, because
    // their locked items lead somewhere; the other tabs share the confirmation at the end.
    if (_tab == QLatin1String("titles")) {
        const QString state = title_state(inspected_title);
        if (state == QLatin1String("locked")) {
            const QString need = PremiumCosmetics::requirement(u"title", inspected_title);
            // The store and the pass come with the premium hub; it opens on their page.
            _hub->open_premium(need == QLatin1String("shop")   ? QStringLiteral("store_title")
                               : need == QLatin1String("pass") ? QStringLiteral("pass")
                                                               : QStringLiteral("personalize"));
            return;
        }
        if (state == QLatin1String("selected")) return;
        // The callback takes no copy of the title: apply_inspected reads the tab and the inspected
        // item when it runs, so neither may change while the question is open.
        ui_kit::ConfirmBox::ask_change(this, QStringLiteral("o título"),
                                       title_display(inspected_title),
                                       [this] { apply_inspected(); });
        return;
    }
    if (_tab == QLatin1String("emotes")) {
        const QString state = emote_state(inspected_emote);
        if (state == QLatin1String("locked")) _hub->open_premium(QStringLiteral("store_emote"));
        else if (state == QLatin1String("pass")) _hub->open_premium(QStringLiteral("pass"));
        return;
    }
    // The branches below fill these four: the words for the question, whether the item is already
    // in use, and whether it may be applied.
    QString word;
    QString name;
    bool current = false;
    bool allowed = false;
    if (_tab == QLatin1String("icons")) {
        word = QStringLiteral("o ícone");
        name = badge_display(inspected_badge);
        current = inspected_badge == _look->choice(QStringLiteral("badge"));
        allowed = badge_state(inspected_badge) != QLatin1String("locked");
    } else if (_tab == QLatin1String("frames")) {
        const QString id = inspected_frame.isEmpty() ? QStringLiteral("auto") : inspected_frame;
        word = QStringLiteral("a moldura");
        name = frame_display(id);
        current = id == _look->choice(QStringLiteral("frame"));
        allowed = frame_state(id) != QLatin1String("locked");
    } else {
        const QString id = _hub->inspected_avatar().isEmpty() ? _look->avatar() : _hub->inspected_avatar();
        word = QStringLiteral("o avatar");
        name = AvatarCatalog::display_name(id);
        // A custom photo takes the place of the avatar, so while one is set even the stored avatar
        // counts as a change and is asked about.
        current = id == _look->avatar() && _hub->custom_avatar().isNull();
        allowed = _look->avatar_unlocked(id) && AvatarCatalog::has_art(id);
    }
    // There is no change to confirm when the item is already in use or may not be applied, so the
    // question is skipped and apply_inspected decides the outcome.
    if (current || !allowed) {
        apply_inspected();
        return;
    }
    ui_kit::ConfirmBox::ask_change(this, word, name, [this] { apply_inspected(); });
}

// Applies the inspected item without asking and returns whether it was accepted; emotes give
// false. Badges, frames and avatars go through the hub. Titles are written straight to the look,
// so this method must also refresh the grid and the panel itself.
bool ProfilePage::apply_inspected()
{
    if (_tab == QLatin1String("emotes")) return false;
    if (_tab == QLatin1String("titles")) {
        const bool ok = _look->set_choice(QStringLiteral("title"), inspected_title);
        // The titles grid must already be in _grids when this runs. Both refreshes happen whether
        // or not the choice was accepted, so the page shows what the look really holds.
        _grids.value(_tab)->update_states();
        _refresh_detail();
        return ok;
    }
    if (_tab == QLatin1String("icons")) return _hub->apply_badge(inspected_badge);
    if (_tab == QLatin1String("frames")) return _hub->apply_frame(inspected_frame);
    return _hub->apply_avatar(_hub->inspected_avatar().isEmpty() ? _look->avatar()
                                                               : _hub->inspected_avatar());
}

}  // namespace hub
