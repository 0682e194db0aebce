#pragma once

#include <QImage>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

class QLabel;

namespace monetization {
class ClubFrame;
}

namespace platform {
class FrameClock;
}

namespace profile {

// What a portrait asks of the home hub: every picture (own photo, peer photos, avatars and
// their fallbacks) and the local player's look.
class PortraitHub {
public:
    virtual ~PortraitHub() = default;
    // The local player's picture for an empty id, else the avatar's picture (null: none).
    virtual QImage avatar_texture(const QString& id = {}) const = 0;
    // Another player's picture from a player dictionary; `has_avatar_texture_for` false
    // means the hub lacks it and the portrait asks by avatar id.
    virtual bool has_avatar_texture_for() const { return true; }
    virtual QImage avatar_texture_for(const QVariantMap& info) const = 0;
    // The object that raises `peer_avatar_ready(QString)`, or null.
    virtual QObject* peer_avatar_source() { return nullptr; }
    virtual bool offers_current_look() const { return true; }
    virtual QString current_badge() const = 0;
    virtual QString current_title() const = 0;
    virtual QString current_frame() const = 0;
    // What moves the portraits' animated frames; null leaves them still.
    virtual platform::FrameClock* frame_clock() const { return nullptr; }
};

// A square picture of a player as others see them: photo or avatar, club frame and badge
// seal, node "PlayerPortrait". A new look is applied only when one of its parts changes, or
// when the player's peer photo arrives.
class PlayerPortrait : public QWidget {
    Q_OBJECT

public:
    static constexpr char NODE_NAME[] = "PlayerPortrait";
    static constexpr QRgb BG = 0x111620;
    static constexpr QRgb BORDER = 0x5d6b58;

    explicit PlayerPortrait(QWidget* parent = nullptr);
    ~PlayerPortrait() override;

    static PlayerPortrait* make(PortraitHub* hub, const QVariantMap& data, int side,
                                bool is_self = false, QWidget* parent = nullptr);
    static QVariantMap self_info(const PortraitHub* hub);

    void set_info(const QVariantMap& data);
    QString public_frame() const;
    void square_frame();
    // The box's look (its style and the picture's inset), so a skin that swaps in the square
    // frame can put the earlier look back.
    struct FrameLook {
        QString style;
        int inset = 0;
    };
    FrameLook frame_look() const;
    void set_frame_look(const FrameLook& look);

    PortraitHub* hub = nullptr;
    QVariantMap info;
    bool mine = false;
    bool show_seal = true;

    QWidget* background() const { return _bg; }
    // What the portrait wears around its picture: the frame and the badge seal. It lies
    // above the portrait in the portrait's parent, grown by the room the frame's ornaments
    // take, so they show whole; it follows the portrait and takes no clicks.
    QWidget* ornaments() const { return _ornaments; }
    QLabel* avatar_rect() const { return _avatar; }
    monetization::ClubFrame* frame_node() const { return _frame; }
    QLabel* seal_rect() const { return _seal; }
    QString change_key() const { return _key; }
    QImage picture() const { return _picture; }
    int reloads() const { return _reloads; }

    static QString user_id_of(const QVariantMap& info);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private slots:
    void _on_peer_avatar(const QString& uid);

private:
    void _place_seal();
    void _place_picture();
    void _place_ornaments();
    void _host_ornaments();
    void _stack_ornaments();

    QWidget* _bg = nullptr;
    QPointer<QWidget> _ornaments;
    QMargins _reach;
    bool _stacking = false;
    QLabel* _avatar = nullptr;
    monetization::ClubFrame* _frame = nullptr;
    QLabel* _seal = nullptr;
    QString _key;
    QImage _picture;
    QImage _seal_art;
    int _reloads = 0;
    int _inset = 0;
    bool _connected = false;
};

}  // namespace profile
