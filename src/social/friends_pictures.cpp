/*
 * Builds players' pictures and keeps them up to date. A record goes through avatar id fallback,
 * the home hub or the plain avatar source, and for round pictures a circle cut, before its image
 * reaches the widget. The frame is set separately, either painted with the photo or laid over it
 * as a child. Pictures whose record has a user id are held by weak pointers, so a refresh can
 * merge new values into the stored record and fill them again. Catalog checks, league badges and
 * cut photos are cached, as the same ones are asked for repeatedly.
 */
#include "social/friends_pictures.h"

#include <QPainter>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

#include "cosmetics/theme_catalog.h"
#include "monetization/club_frame.h"
#include "platform/lanczos.h"
#include "player/avatar_catalog.h"
#include "profile/player_portrait.h"
#include "profile/premium_cosmetics.h"
#include "social/friends_profile_stats.h"
#include "ui_kit/picture_node.h"

namespace social {

namespace {

QString text_of(const QJsonObject& record, const char* key)
{
    return record.value(QLatin1String(key)).toString();
}

}  // namespace

FriendPicture::FriendPicture(int side, bool square, QWidget* parent, QMargins room)
    : QWidget(parent), _square(square)
{
    // The widget is larger than the photo by the room: side 100 with room 30, 42, 30, 30 (left,
    // top, right, bottom) makes a 160 by 172 widget with the photo at (30, 42).
    setFixedSize(side + room.left() + room.right(), side + room.top() + room.bottom());
    _photo = QRect(room.left(), room.top(), side, side);
    // Clicks pass through to the widget underneath, so a picture can lie on a clickable row.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FriendPicture::set_image(const QImage& image)
{
    // An equal cache key means the same image data, so a refill that changes nothing costs no
    // repaint.
    if (image.cacheKey() == _image.cacheKey() && !_image.isNull()) return;
    _image = image;
    update();
}

void FriendPicture::set_frame(const QString& style, bool compact)
{
    // Cleared first so that the painted frame and the child frame are never shown together. An art
    // style whose texture is null falls through to the child below.
    _art_frame.clear();
    if (!style.isEmpty() && monetization::ClubFrame::is_art(style) &&
        !monetization::ClubFrame::art_texture(style).isNull()) {
        _art_frame = style;
        if (_frame) _frame->hide();
        update();
        return;
    }
    if (style.isEmpty()) {
        if (_frame) _frame->hide();
        update();
        return;
    }
    // The child is made at the first style that needs it, then hidden and reused instead of
    // deleted. Until then frame() is null.
    if (!_frame) _frame = new monetization::ClubFrame(this);
    _frame->round_shape = !_square;
    _frame->compact = compact;
    _frame->set_style(style);
    _frame->setGeometry(_photo);
    _frame->show();
}

QString FriendPicture::frame_style() const
{
    if (!_art_frame.isEmpty()) return _art_frame;
    // isHidden() tells only whether the frame itself was hidden, so the style is reported
    // correctly even before the parent window is shown.
    return _frame && !_frame->isHidden() ? _frame->style() : QString();
}

void FriendPicture::resizeEvent(QResizeEvent*)
{
    if (_frame) _frame->setGeometry(_photo);
}

void FriendPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Image and art frame are both painted into the kept drawing, so both belong in the key. The
    // child frame paints itself and is left out.
    const QString key = QString::number(_image.cacheKey()) + QLatin1Char('|') + _art_frame;
    _kept.paint(p, size(), key, [this](QPainter& q) {
        q.setRenderHint(QPainter::SmoothPixmapTransform);
        q.setRenderHint(QPainter::Antialiasing);
        if (!_image.isNull()) {
            // Cover: the shorter side fills the square, the rest is cut evenly.
            const int side = std::min(_image.width(), _image.height());
            // A 300 by 200 image gives side 200 and a source starting at (50, 0): 50 pixels are
            // cut from the left and 50 from the right.
            const QRect source((_image.width() - side) / 2, (_image.height() - side) / 2, side,
                               side);
            q.drawImage(QRectF(_photo), _image, source);
        }
        if (!_art_frame.isEmpty()) monetization::ClubFrame::draw_art(q, _art_frame, QRectF(_photo));
    });
}

FriendsPictures::FriendsPictures(QObject* parent) : QObject(parent)
{
}

void FriendsPictures::setup(AvatarFor avatar_for, profile::PortraitHub* hub)
{
    _avatar_for = std::move(avatar_for);
    _hub = hub;
}

FriendPicture* FriendsPictures::avatar(QWidget* parent, const QJsonObject& who, int side,
                                       bool square, QMargins room)
{
    // A round picture with an art frame replaces the caller's room with a share of the side: for
    // side 100, 42 above and 30 on the other edges. The room has to be known here because the
    // constructor fixes the widget's size.
    if (!square) {
        const QString frame = player::LookRules::public_frame(who);
        if (monetization::ClubFrame::is_art(frame)) {
            const int r = int(std::lround(side * 0.3));
            room = QMargins(r, int(std::lround(side * 0.42)), r, r);
        }
    }
    auto* picture = new FriendPicture(side, square, parent, room);
    set_avatar(picture, who);
    if (square)
        frame_square(picture, who);
    else
        frame_round(picture, who);
    // Must follow the framing: the child frame that takes the clock exists only once set_frame has
    // made it.
    _bind_clock(picture);
    return picture;
}

bool FriendsPictures::_usable(const QString& id)
{
    static constexpr const char* FIXED[] = {"warrior", "archer", "mage", "paladin"};
    for (const char* f : FIXED)
        if (id == QLatin1String(f)) return true;
    // Negative answers are cached too, so an unknown id asks the catalog only once.
    auto it = _has_art.constFind(id);
    if (it == _has_art.constEnd())
        it = _has_art.insert(
            id, player::AvatarCatalog::ids().contains(id) && player::AvatarCatalog::has_art(id));
    return it.value();
}

QImage FriendsPictures::_picture_for(const QJsonObject& who)
{
    QJsonObject record = who;
    QString id = text_of(record, "avatar_id");
    // Both an empty id and one without art become "warrior", and the id is written back so that
    // the hub sees the corrected record.
    if (id.isEmpty()) id = QStringLiteral("warrior");
    if (!_usable(id)) id = QStringLiteral("warrior");
    record.insert(QStringLiteral("avatar_id"), id);
    // The hub gets the whole record when it can use it, otherwise only the id. Without a hub the
    // plain source is asked, and with neither the image is null.
    if (_hub && _hub->has_avatar_texture_for())
        return _hub->avatar_texture_for(record.toVariantMap());
    if (_hub) return _hub->avatar_texture(id);
    return _avatar_for ? _avatar_for(id) : QImage();
}

void FriendsPictures::set_avatar(FriendPicture* picture, const QJsonObject& who)
{
    if (!picture) return;
    QImage image = _picture_for(who);
    const QString url = text_of(who, "avatar_url");
    // A photo is told from the catalog art by asking for the picture without the address.
    if (!url.isEmpty() && !picture->square() && _hub && !image.isNull()) {
        // If the record without its address yields the same cache key, the image is catalog art
        // and stays uncut. Only a differing image is taken for a photo. Square pictures skip this
        // and show the photo whole.
        QJsonObject bare = who;
        bare.remove(QStringLiteral("avatar_url"));
        const QImage art = _picture_for(bare);
        if (art.cacheKey() != image.cacheKey()) image = cut(url, image);
    }
    picture->set_image(image);
    // A record without a user id could never be matched by refresh, so it is not tracked. The
    // contains check keeps a picture from being listed twice when it is refilled.
    if (!text_of(who, "user_id").isEmpty()) {
        picture->remember(who);
        if (!_filled.contains(picture)) _filled.append(picture);
    }
}

void FriendsPictures::set_avatar_id(FriendPicture* picture, const QString& avatar_id)
{
    set_avatar(picture, QJsonObject{{QStringLiteral("avatar_id"), avatar_id}});
}

void FriendsPictures::frame_round(FriendPicture* picture, const QJsonObject& record)
{
    if (!picture) return;
    const QString frame = player::LookRules::public_frame(record);
    if (frame == QLatin1String("liga"))
        picture->set_frame({}, false);
    else
        picture->set_frame(frame, picture->width() < 60);
}

QString FriendsPictures::square_frame_id(const QJsonObject& record)
{
    const QString frame = player::LookRules::public_frame(record);
    if (frame != QLatin1String("liga")) return frame;
    // An empty league falls back to the current league, then to "madeira". With no "league" and a
    // "current_league" of "ouro" the id is "elo_ouro", or "elo_madeira" if that has no texture.
    QString league = text_of(record, "league");
    if (league.isEmpty()) league = text_of(record, "current_league");
    if (league.isEmpty()) league = QStringLiteral("madeira");
    const QString id = QStringLiteral("elo_") + league;
    return monetization::ClubFrame::art_texture(id).isNull() ? QStringLiteral("elo_madeira") : id;
}

void FriendsPictures::frame_square(FriendPicture* picture, const QJsonObject& record)
{
    if (picture) picture->set_frame(square_frame_id(record), true);
}

void FriendsPictures::_bind_clock(FriendPicture* picture) const
{
    if (picture->frame() && _hub) picture->frame()->bind_clock(_hub->frame_clock());
}

// Returns null both when there is no public badge and when its art is missing, so callers must
// test the result. The parent owns the node.
QWidget* FriendsPictures::seal(QWidget* parent, const QJsonObject& record, int px)
{
    const QString badge = player::LookRules::public_badge(record);
    if (badge.isEmpty()) return nullptr;
    const QImage art = profile::PremiumCosmetics::badge_texture(badge, px <= 48);
    if (art.isNull()) return nullptr;
    auto* node = new ui_kit::PictureNode(parent);
    node->setObjectName(QString::fromLatin1(SEAL_NAME));
    node->set_image(art);
    node->set_fit(ui_kit::PictureNode::Fit::KeepAspect);
    node->setFixedSize(px, px);
    node->setToolTip(player::LookRules::badge_name(badge));
    return node;
}

QImage FriendsPictures::league_badge(int index)
{
    // Clamped before the lookup, so out-of-range indexes share the entry of the nearest league
    // instead of adding their own.
    index = FriendsProfileStats::clamp_league(index);
    auto it = _league_badges.constFind(index);
    if (it == _league_badges.constEnd())
        it = _league_badges.insert(
            index, cosmetics::ThemeCatalog::badge_texture(FriendsProfileStats::league_id(index)));
    return it.value();
}

void FriendsPictures::refresh(const QString& uid, const QJsonObject& look)
{
    if (uid.isEmpty()) return;
    // Drops the pointers whose widgets were destroyed since the last call; otherwise the list
    // would keep growing as screens are rebuilt.
    _filled.removeAll(nullptr);
    for (const QPointer<FriendPicture>& p : std::as_const(_filled)) {
        if (!p || p->user_id() != uid) continue;
        QJsonObject record = p->record();
        // Values in the look win over the stored ones. set_avatar then remembers the merged
        // record, so the next refresh starts from it. The picture is already listed, so that call
        // does not append to the list being walked.
        for (auto it = look.begin(); it != look.end(); ++it) record.insert(it.key(), it.value());
        set_avatar(p, record);
    }
}

int FriendsPictures::live_pictures() const
{
    return int(std::count_if(_filled.begin(), _filled.end(),
                             [](const QPointer<FriendPicture>& p) { return !p.isNull(); }));
}

QImage FriendsPictures::circle_cut(const QImage& photo)
{
    // This format fixes the byte order as R, G, B, A, which is why the alpha is at offset 3 of
    // each pixel below. The width gives the centre and radius for both axes, so a square photo is
    // expected.
    QImage img = photo.convertToFormat(QImage::Format_RGBA8888);
    const int w = img.width();
    const double c = (w - 1) / 2.0;
    const double radius = CUT_RADIUS * w;
    for (int y = 0; y < img.height(); ++y) {
        uchar* line = img.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot(x - c, y - c);
            if (d <= radius) continue;
            // Fades the alpha over one pixel beyond the radius. At width 100 the radius is 47: a
            // pixel 47.25 from the centre keeps 0.75 of its alpha, so 255 becomes 191, and from 48
            // outwards it is fully transparent.
            const double keep = std::clamp(1.0 - (d - radius), 0.0, 1.0);
            uchar& alpha = line[x * 4 + 3];
            alpha = uchar(std::lround(alpha * keep));
        }
    }
    return img;
}

QImage FriendsPictures::cut(const QString& url, const QImage& photo)
{
    // The cache key of the source is part of the key, so a new photo at the same address is cut
    // again instead of showing the old one.
    const QString key = url + QLatin1Char('#') + QString::number(photo.cacheKey());
    const auto it = _cut.constFind(key);
    if (it != _cut.constEnd()) return it.value();
    const QImage round = circle_cut(photo);
    // The test runs before the insert, so the cache reaches 65 entries and the next new photo
    // empties it whole. Images already set on pictures stay valid, as QImage shares its data by
    // reference count.
    if (_cut.size() > CUT_CACHE_MAX) _cut.clear();
    _cut.insert(key, round);
    return round;
}

}  // namespace social
