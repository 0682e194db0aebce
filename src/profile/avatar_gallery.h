#pragma once

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "ui_kit/nine_slice.h"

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
    void drop_picture()
    {
        _picture = QImage();
        _fitted = QImage();
        _drawn = QImage();
    }
    // The picture as drawn into `box`: cut to cover it, rounded, greyed when locked. Made
    // once per size and look, so a scroll only copies it.
    const QImage& fitted_picture(const QRect& box, bool locked, bool ground);
    QString status_text() const;
    QString name_text() const;
    // The name as drawn: one or two lines and the pixel size they share.
    QStringList fitted_name(int* px) const;
    // The art card's lines (phone page): the name and status as drawn, with their sizes.
    int art_name_px() const;
    int art_status_px() const;
    QString art_status_text() const;
    // Whether the packaged ground of this card's look is there (else the card draws a box).
    bool has_card_art() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRectF _portrait_rect() const;
    double _art_scale() const;
    void _paint_card(QPainter& p, const QString& state, bool hot, bool focused);
    void _paint_art_card(QPainter& p, const QString& state, bool hot);
    void _paint_picture(QPainter& p, const QRectF& pr, bool locked);
    void _paint_box(QPainter& p, const QString& state, bool hot);
    void _paint_portrait(QPainter& p, const QString& state);
    void _paint_texts(QPainter& p, const QString& state);

    AvatarGallery* _gallery;
    QString _avatar;
    QImage _picture;
    QImage _fitted;
    QSize _fitted_size;
    bool _fitted_locked = false;
    bool _fitted_ground = false;
    // The whole card as drawn last, and what it was drawn for.
    QImage _drawn;
    QString _drawn_key;
    // The card's ground at its size and look, stretched once instead of on every repaint.
    QPixmap _ground;
    QString _ground_key;
};

// The grid of avatar cards on the profile page: one card per catalog entry, in catalog
// order. A tap focuses the card and reports the avatar as inspected; the owner applies it.
// Pictures are loaded when a card is shown and let go by `unload_art`, so a hidden page holds
// no art.
class AvatarGallery : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize DEFAULT_CARD{128, 166};
    // The art-card look of the phone page, in design units scaled to the real card.
    static constexpr QSize REF_CARD{222, 296};
    static constexpr QRect REF_PORTRAIT{12, 12, 198, 181};
    static constexpr QRect REF_NAME{8, 196, 206, 42};
    static constexpr QRect REF_STATUS{26, 244, 170, 38};
    static constexpr char REF_FRAME[] = "ui_kit/mobile/pf_mcard.png";
    static constexpr char REF_FRAME_LOCKED[] = "ui_kit/mobile/pf_mcard_locked.png";
    static constexpr int SPACING = 10;
    static constexpr int CARD_ART_MARGIN = 14;

    explicit AvatarGallery(QWidget* parent = nullptr);

    // The phone profile page's art cards for a column `width` wide: 3 columns, 222:296.
    static QSize phone_card(int width);

    void setup(GalleryHub* hub, int columns, QSize card_size = DEFAULT_CARD);
    // Gives every card a new size without building them again (the owner's page scaled).
    void set_card_size(QSize card_size);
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
    // Draw the cards in the art-card look of the phone page; set before `setup`.
    bool ref_cards = false;
    // Where the standard cards' grounds pf_card, pf_card_sel and pf_card_locked are packaged.
    QString card_art_dir = QStringLiteral("ui_kit/pages/");
    GalleryHub* hub() const { return _hub; }
    QSize card_size() const { return _card_size; }
    AvatarCard* card(const QString& id) const { return _cards.value(id); }
    QStringList card_ids() const { return _order; }
    // The packaged ground of a standard card for its state, as a nine-patch, brightened under
    // the pointer or focus; empty when the file is missing. Read once per look: every card
    // shares the three pictures.
    ui_kit::NineSlice card_art(const QString& state, bool bright) const;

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
    mutable QHash<QString, ui_kit::NineSlice> _card_art;
};

}  // namespace profile
