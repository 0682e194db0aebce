// The hub's side of the player's pictures: the avatars' art, the own photo kept by the photo
// store, and the road of a new photo from the picker through the crop editor to the store.
#include <QFile>
#include <QHash>
#include <QUrl>
#include <QImageReader>
#include <QPainter>

#include "account/account_service.h"
#include "hub/account_card.h"
#include "hub/main_hub.h"
#include "hub/art_page.h"
#include "ui_kit/scaled_page.h"
#include "hub/profile_page.h"
#include "ui_kit/confirm_box.h"
#include "hub/mobile_home.h"
#include "hub/profile_plate.h"
#include "league/catalog.h"
#include "monetization/club_frame.h"
#include "platform/asset_locator.h"
#include "player/look.h"
#include "player/standing.h"
#include "player/avatar_catalog.h"
#include "profile/avatar_editor.h"
#include "profile/avatar_store.h"
#include "profile/image_picker.h"
#include "profile/league_frame.h"

namespace hub {

using player::AvatarCatalog;

namespace {

class CatalogLooks : public LookCatalogs {
public:
    bool avatar_has_art(const QString& id) const override { return AvatarCatalog::has_art(id); }
};

// Packaged art, each file read once for the run.
QImage packaged(const QString& relative)
{
    static QHash<QString, QImage> cache;
    const auto it = cache.constFind(relative);
    if (it != cache.cend()) return it.value();
    const QString file = platform::AssetLocator().path(relative);
    QImage img;
    if (!file.isEmpty()) {
        QImageReader reader(file);
        reader.setAllocationLimit(64);
        img = reader.read();
    }
    cache.insert(relative, img);
    return img;
}

// The archer and the mage are the halves of one sheet, each cut with a margin of 6.5 % of
// the half's width; without the sheet both are the default art.
QImage sheet_half(bool right)
{
    const QImage sheet = packaged(QStringLiteral("cosmetics/v025/avatars.png"));
    if (sheet.isNull()) return packaged(AvatarCatalog::DEFAULT_ART.toString());
    const double half = sheet.width() / 2.0;
    const double inset = half * 0.065;
    return sheet.copy(QRectF(right ? half + inset : inset, inset, half - 2 * inset,
                             sheet.height() - 2 * inset)
                          .toRect());
}

}  // namespace

const LookCatalogs& MainHub::avatar_looks()
{
    static const CatalogLooks looks;
    return looks;
}

QImage MainHub::avatar_texture(const QString& id) const
{
    QString which = id;
    if (which.isEmpty()) {
        const QImage own = custom_avatar();
        if (!own.isNull()) return own;
        // A founder or Club avatar the player no longer holds shows as the default.
        which = look() ? look()->shown_avatar() : AvatarCatalog::DEFAULT_ID.toString();
    }
    if (which == QLatin1String("archer")) return sheet_half(false);
    if (which == QLatin1String("mage")) return sheet_half(true);
    if (which == AvatarCatalog::DEFAULT_ID || which == QLatin1String("paladin") ||
        AvatarCatalog::has_art(which))
        return packaged(AvatarCatalog::art_path(which));
    return {};
}

void MainHub::_start_photo()
{
    if (_avatar_store) return;
    _avatar_store = new profile::AvatarStore(this);
    _avatar_store->setup();
    connect(_avatar_store, &profile::AvatarStore::texture_ready, this, [this](const QString& key) {
        const QLatin1String peer(profile::AvatarStore::PEER_PREFIX);
        if (key.startsWith(peer)) {
            emit peer_avatar_ready(key.mid(peer.size()));
            return;
        }
        // The own photo saved, fetched or cleared.
        _inspected_avatar.clear();
        if (_profile_page) _profile_page->focus_current_look();
        _refresh_avatars();
    });
}

void MainHub::_bind_looks(account::AccountService* acc)
{
    if (!acc) return;
    // Plain http photos only from the game server itself, and only on this machine.
    if (_avatar_store) _avatar_store->set_server_host(QUrl(acc->server_url()).host());
    connect(acc, &account::AccountService::avatar_saved, this, &MainHub::_on_photo_uploaded,
            Qt::UniqueConnection);
    connect(acc, &account::AccountService::avatar_failed, this, &MainHub::_on_photo_refused,
            Qt::UniqueConnection);
}

void MainHub::_build_profile_page()
{
    _profile_page = new ProfilePage(this, _canvas);
    _canvas->place(_profile_page, ArtPage::COVER);
    _pages.insert(QString::fromLatin1(ProfilePage::PAGE_ID), _profile_page);
    _profile_page->hide();
}

void MainHub::_looks_on_account_changed()
{
    if (_account && _avatar_store) _avatar_store->set_server_host(QUrl(_account->server_url()).host());
    _photo_account_step();
    // The ranked cells follow the account's standings on every change.
    if (_profile_page)
        _profile_page->set_ranked(_account && _account->has_profile() ? _account->ranked()
                                                                      : QVariantMap());
    _refresh_avatars();
}

void MainHub::refresh_avatar()
{
    if (_plate) _plate->set_portrait(avatar_texture());
    if (_card && _card_logged) _card->set_avatar(avatar_texture());
}

QString MainHub::own_photo_key() const
{
    // A photo taken while signed out or offline belongs to this device's local player.
    const QString uid = _account && _account->has_profile() ? _account->user_id() : QString();
    return uid.isEmpty() ? QStringLiteral("local") : uid;
}

QImage MainHub::custom_avatar() const
{
    return _avatar_store ? _avatar_store->texture_for(own_photo_key()) : QImage();
}

void MainHub::change_photo()
{
    if (!_image_picker) {
        _image_picker = new profile::ImagePicker(this);
        _image_picker->setup(nullptr, window());
        connect(_image_picker, &profile::ImagePicker::failed, this,
                [this](const QString& message) { _avatar_message(message, true); });
        connect(_image_picker, &profile::ImagePicker::picked, this,
                [this](const QByteArray& bytes) { take_picked_photo(bytes); });
    }
    _image_picker->open();
}

void MainHub::take_picked_photo(const QByteArray& bytes)
{
    if (!_avatar_editor) {
        _avatar_editor = new profile::AvatarEditor(this);
        connect(_avatar_editor, &profile::AvatarEditor::saved, this,
                [this](const QImage& picture) { take_saved_photo(picture); });
        // The frame the player wears: the league frame for "liga", else a club frame style.
        _avatar_editor->set_frame_factory(
            [this](QWidget* overlay, const QString& id, const QString& league) -> QWidget* {
                if (id == QLatin1String("liga")) {
                    auto* frame = new profile::LeagueFrame(overlay);
                    frame->league_id = league;
                    return frame;
                }
                auto* frame = new monetization::ClubFrame(overlay);
                frame->set_style(id);
                frame->bind_clock(_clock);
                return frame;
            });
    }
    const int league = std::clamp(standing() ? standing()->unlock_index() : 0, 0,
                                  league::Catalog::COUNT - 1);
    _avatar_editor->set_frame(current_frame(), league::Catalog::id_at(league));
    const QString error = _avatar_editor->open_with(bytes);
    if (!error.isEmpty()) _avatar_message(error, true);
}

void MainHub::take_saved_photo(const QImage& picture)
{
    if (!_avatar_store) return;
    const QString key = avatar_key();
    // A new photo has no confirmed address until the account answers.
    const QString old_url = _avatar_store->cached_url(key);
    const profile::SavedPhoto saved = _avatar_store->save_local(key, picture);
    if (!old_url.isEmpty()) _avatar_store->set_cached_url(key, QString());
    _inspected_avatar.clear();
    _refresh_avatars();
    // A photo that is not on disk is gone at the next start: never report it as saved.
    if (!saved.written) {
        _avatar_message(QStringLiteral("Não foi possível salvar a foto neste aparelho."), true);
        return;
    }
    if (!_account || !_account->has_profile()) {
        _avatar_message(QStringLiteral("Foto salva neste aparelho. Entre na conta para usá-la em "
                                       "todo lugar."),
                        false);
        return;
    }
    const bool sent = _account->upload_avatar(saved.bytes);
    if (sent) {
        _uploading_key = key;
        _avatar_resent.insert(key);
    }
    _avatar_message(sent ? QStringLiteral("Foto salva. Enviando para a sua conta…")
                         : QStringLiteral("Foto salva neste aparelho. Conecte-se para enviá-la à "
                                          "conta."),
                    false);
}

void MainHub::_on_photo_uploaded(const QString& url)
{
    _uploading_key.clear();
    _server_avatar_url = url;
    const QString key = avatar_key();
    if (!url.isEmpty() && _avatar_store && _avatar_store->has_local(key))
        _avatar_store->set_cached_url(key, url);
    _avatar_message(url.isEmpty() ? QStringLiteral("Foto removida da conta.")
                                  : QStringLiteral("Foto enviada para a sua conta."),
                    false);
    _refresh_avatars();
}

void MainHub::_on_photo_refused(const QString& code, const QString& message)
{
    if (!code.startsWith(QLatin1String("avatar")) && code != QLatin1String("storage_error"))
        return;
    _uploading_key.clear();
    _avatar_message(
        QStringLiteral("A foto ficou salva neste aparelho, mas a conta não a recebeu: ") + message,
        true);
}

void MainHub::request_remove_photo()
{
    if (custom_avatar().isNull()) {
        remove_custom_avatar();
        return;
    }
    ui_kit::ConfirmBox::ask(this, QStringLiteral("REMOVER SUA FOTO?"),
                            QStringLiteral("Você deseja mesmo remover a sua foto do perfil?\n"
                                           "O avatar escolhido volta a aparecer."),
                            QStringLiteral("SIM, REMOVER"), [this] { remove_custom_avatar(); });
}

void MainHub::remove_custom_avatar()
{
    const QString key = avatar_key();
    if (_avatar_store) _avatar_store->clear_local(key);
    if (_account && _account->has_profile()) _account->clear_avatar();
    _inspected_avatar.clear();
    _refresh_avatars();
    _avatar_message(QStringLiteral("Foto removida. Avatar padrão de volta."), false);
}

void MainHub::_photo_account_step()
{
    if (!_account || !_account->has_profile() || !_avatar_store) return;
    const QString key = avatar_key();
    const QString url = _account->avatar_url();
    const bool local = _avatar_store->has_local(key);
    if (url.startsWith(QLatin1String("http"))) {
        // Never the old address over a photo that is still on its way.
        if (_uploading_key != key && (!local || _avatar_store->cached_url(key) != url))
            _avatar_store->fetch(key, url, profile::AvatarStore::SIZE);
    } else if (url.isEmpty() && local && key != QLatin1String("local") && _uploading_key != key) {
        // A photo the account once confirmed and no longer has was removed elsewhere; only a
        // photo the account never took is sent again, once per run.
        if (!_avatar_store->cached_url(key).isEmpty() || !_server_avatar_url.isEmpty()) {
            _avatar_store->clear_local(key);
        } else if (!_avatar_resent.contains(key) && _account->online_ready()) {
            _avatar_resent.insert(key);
            QFile f(_avatar_store->local_path(key));
            const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            if (!bytes.isEmpty() && _account->upload_avatar(bytes)) _uploading_key = key;
        }
    }
    _server_avatar_url = url;
}

void MainHub::_avatar_message(const QString& text, bool is_error)
{
    _photo_note_set(text, is_error);
    if (_profile_page) _profile_page->show_note(text, is_error);
}

void MainHub::_photo_note_set(const QString& text, bool error)
{
    _photo_note = text;
    _photo_error = error;
    if (MobileHome* m = mobile_home()) m->avatar_message(text, error);
}

}  // namespace hub
