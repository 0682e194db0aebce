#pragma once

#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "ui_kit/kept_drawing.h"

namespace monetization {
class ClubFrame;
}
namespace profile {
class PortraitHub;
}

namespace social {

// A player's picture in the friends hub: the picture drawn to cover its square (a cut photo
// is already round), and the frame laid over it. It remembers the player it shows, so a photo
// that arrives later or a new look fills it again without rebuilding the screen.
class FriendPicture : public QWidget {
    Q_OBJECT

public:
    // A picture of `side` with `room` around it for an art frame (the photo `drop` lower).
    explicit FriendPicture(int side, bool square, QWidget* parent = nullptr, QMargins room = {});

    bool square() const { return _square; }
    // Where the photo lies inside the widget.
    QRect photo_rect() const { return _photo; }
    void set_image(const QImage& image);
    const QImage& image() const { return _image; }
    // The player it shows (empty `user_id`: a bare avatar, never refilled).
    QString user_id() const { return _record.value(QStringLiteral("user_id")).toString(); }
    const QJsonObject& record() const { return _record; }
    void remember(const QJsonObject& record) { _record = record; }
    monetization::ClubFrame* frame() const { return _frame; }
    // The frame's style ("" hides it).
    void set_frame(const QString& style, bool compact);
    QString frame_style() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool _square = true;
    QRect _photo;
    QImage _image;
    QJsonObject _record;
    // Art frames (league and "m_" frames) are painted with the picture into one kept
    // drawing; the animated ones are a ClubFrame child.
    QString _art_frame;
    monetization::ClubFrame* _frame = nullptr;
    ui_kit::KeptDrawing _kept;
};

// Fills the hub's pictures: a player's photo or avatar through the home hub, peer photos cut
// to a circle (cached by address and source picture), frames and the badge seal. It keeps
// weak references to the pictures it filled, so a peer photo that arrives refills them.
class FriendsPictures : public QObject {
    Q_OBJECT

public:
    using AvatarFor = std::function<QImage(const QString&)>;
    static constexpr int CUT_CACHE_MAX = 64;
    static constexpr double CUT_RADIUS = 0.47;
    static constexpr char SEAL_NAME[] = "SocialBadge";

    explicit FriendsPictures(QObject* parent = nullptr);

    // `hub` may be null: pictures then come from `avatar_for` by avatar id alone.
    void setup(AvatarFor avatar_for, profile::PortraitHub* hub);

    // A picture of `side` window pixels for a record, filled and framed; an art frame gets
    // room around the photo (`room` for square pictures, else a share of the side).
    FriendPicture* avatar(QWidget* parent, const QJsonObject& who, int side, bool square,
                          QMargins room = {});
    // Fills a picture for a record (its `avatar_id` defaults to "warrior").
    void set_avatar(FriendPicture* picture, const QJsonObject& who);
    // Fills a picture for a bare avatar id.
    void set_avatar_id(FriendPicture* picture, const QString& avatar_id);
    // The frame of a round picture (the public frame; "liga" shows none) and of a square row
    // picture (the league frame "elo_<league>").
    static void frame_round(FriendPicture* picture, const QJsonObject& record);
    static void frame_square(FriendPicture* picture, const QJsonObject& record);
    // The square frame's art id of a record.
    static QString square_frame_id(const QJsonObject& record);
    // The badge seal of `px`, or null when the record has no public badge.
    static QWidget* seal(QWidget* parent, const QJsonObject& record, int px);

    // The league badge of a league index (clamped), cut once per league.
    QImage league_badge(int index);

    // Every live picture of `uid` is filled again from its record (with `look` copied in).
    void refresh(const QString& uid, const QJsonObject& look = {});

    // The photo cut to a circle: radius 0.47 w, a soft edge of one pixel.
    static QImage circle_cut(const QImage& photo);
    QImage cut(const QString& url, const QImage& photo);
    int cut_cache_size() const { return int(_cut.size()); }
    int live_pictures() const;

private:
    bool _usable(const QString& id);
    // Animated frames move with the home's clock.
    void _bind_clock(FriendPicture* picture) const;
    QImage _picture_for(const QJsonObject& who);

    AvatarFor _avatar_for;
    profile::PortraitHub* _hub = nullptr;
    QHash<QString, QImage> _cut;
    QHash<QString, bool> _has_art;
    QHash<int, QImage> _league_badges;
    QList<QPointer<FriendPicture>> _filled;
};

}  // namespace social
