// The hub's side of the player's pictures: the avatars' art, the own photo kept by the photo
// store, and the road of a new photo from the picker through the crop editor to the store.
#include <QHash>
#include <QImageReader>
#include <QPainter>

#include "account/account_service.h"
#include "hub/account_card.h"
#include "hub/main_hub.h"
#include "hub/profile_plate.h"
#include "league/catalog.h"
#include "monetization/club_frame.h"
#include "platform/asset_locator.h"
#include "profile/avatar_catalog.h"
#include "profile/avatar_editor.h"
#include "profile/avatar_store.h"
#include "profile/image_picker.h"
#include "profile/league_frame.h"

namespace hub {

using profile::AvatarCatalog;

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
        which = avatar_id;
        // A founder or Club avatar the player no longer holds shows as the default.
        if ((AvatarCatalog::is_founder_avatar(which) && !is_founder()) ||
            (AvatarCatalog::is_club_avatar(which) && !club_active()))
            which = AvatarCatalog::DEFAULT_ID.toString();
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
        if (key == own_photo_key()) refresh_avatar();
    });
}

void MainHub::refresh_avatar()
{
    if (_plate) _plate->set_portrait(avatar_texture());
    if (_card && _card_logged) _card->set_avatar(avatar_texture());
}

QString MainHub::own_photo_key() const
{
    const QString uid = _account ? _account->user_id() : QString();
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
                [this](const QString& message) { _photo_note_set(message, true); });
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
            [](QWidget* overlay, const QString& id, const QString& league) -> QWidget* {
                if (id == QLatin1String("liga")) {
                    auto* frame = new profile::LeagueFrame(overlay);
                    frame->league_id = league;
                    return frame;
                }
                auto* frame = new monetization::ClubFrame(overlay);
                frame->set_style(id);
                return frame;
            });
    }
    const int league = std::clamp(_ranked_unlock, 0, league::Catalog::COUNT - 1);
    _avatar_editor->set_frame(current_frame(), league::Catalog::id_at(league));
    const QString error = _avatar_editor->open_with(bytes);
    if (!error.isEmpty()) _photo_note_set(error, true);
}

void MainHub::take_saved_photo(const QImage& picture)
{
    if (!_avatar_store) return;
    const profile::SavedPhoto saved = _avatar_store->save_local(own_photo_key(), picture);
    // A photo that is not on disk is gone at the next start: never report it as saved.
    if (saved.written) _photo_note_set(QStringLiteral("Foto salva neste aparelho"), false);
    else _photo_note_set(QStringLiteral("Não foi possível salvar a foto neste aparelho."), true);
}

void MainHub::_photo_note_set(const QString& text, bool error)
{
    _photo_note = text;
    _photo_error = error;
}

}  // namespace hub
