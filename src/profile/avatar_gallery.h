#pragma once

#include <QHash>
#include <QImage>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

class QGridLayout;

namespace profile {

// What the avatar gallery asks of its owner (the home hub): the player's avatars, choice and
// pictures. The gallery itself keeps nothing but the focused card.
class GalleryHub {
public:
    virtual ~GalleryHub() = default;
    virtual bool avatar_unlocked(const QString& id) const = 0;
    virtual QString avatar_lock_hint(const QString& id) const = 0;
    virtual QImage avatar_texture(const QString& id) const = 0;
    virtual QString current_avatar_id() const = 0;
    // The own photo, null when none is in use.
    virtual QImage custom_avatar() const = 0;
};

class AvatarGallery;

// One avatar's card: its picture, name and state, all drawn by the card.
class AvatarCard : public QPushButton {
    Q_OBJECT

public:
    AvatarCard(AvatarGallery* gallery, const QString& avatar_id, QWidget* parent);
    QString avatar() const { return _avatar; }
    bool has_picture() const { return !_picture.isNull(); }
    void load_picture();
    void drop_picture() { _picture = QImage(); _grey = QImage(); }
    QString status_text() const;
    QString name_text() const;
    // The name as drawn: one or two lines and the pixel size they share.
    QStringList fitted_name(int* px) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRectF _portrait_rect() const;
    void _paint_box(QPainter& p, const QString& state, bool hot);
    void _paint_portrait(QPainter& p, const QString& state);
    void _paint_texts(QPainter& p, const QString& state);

    AvatarGallery* _gallery;
    QString _avatar;
    QImage _picture;
    QImage _grey;
};

// The grid of avatar cards on the profile page: one card per catalog entry, in catalog
// order. A tap focuses the card and reports the avatar as inspected; the owner applies it.
// Pictures are loaded when a card is shown and let go by `unload_art`, so a hidden page holds
// no art.
class AvatarGallery : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize DEFAULT_CARD{128, 166};
    static constexpr int SPACING = 10;

    explicit AvatarGallery(QWidget* parent = nullptr);

    void setup(GalleryHub* hub, int columns, QSize card_size = DEFAULT_CARD);
    void refresh();
    void update_states();
    void unload_art();

    // "locked", "no_art_unlocked", "unlocked" or "selected".
    QString state_of(const QString& id) const;
    bool unlocked(const QString& id) const;
    QString hint(const QString& id) const;
    int count_unlocked() const;
    QString tooltip_of(const QString& id) const;

    QString focus_id;
    bool ref_cards = false;
    GalleryHub* hub() const { return _hub; }
    QSize card_size() const { return _card_size; }
    AvatarCard* card(const QString& id) const { return _cards.value(id); }
    QStringList card_ids() const { return _order; }

    // The grey-out used on locked pictures (also for the owner's detail box): each pixel
    // mixed by `amount` with its luminance x (0.78, 0.82, 0.80) x 0.62; alpha kept.
    static QImage grey_out(const QImage& picture, double amount = 1.0);

signals:
    void inspected(const QString& id);

private:
    void _tapped(const QString& id);

    GalleryHub* _hub = nullptr;
    QGridLayout* _grid = nullptr;
    int _columns = 4;
    QSize _card_size = DEFAULT_CARD;
    QHash<QString, AvatarCard*> _cards;
    QStringList _order;
};

}  // namespace profile
