#pragma once

#include <QHash>
#include <QImage>
#include <array>

#include "profile/look_card.h"
#include "profile/look_gallery.h"

namespace profile {

class BadgeGallery;

// One badge: its large art (or the automatic disc, or a dash for none), name and state.
class BadgeCard : public LookCard {
    Q_OBJECT

public:
    BadgeCard(BadgeGallery* gallery, const QString& id, QWidget* parent);
    QRectF picture_rect() const;
    QString status_text() const;
    NameLine name_line() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _paint_picture(QPainter& p, bool locked);

    BadgeGallery* _gallery;
};

// The badge gallery: the automatic choice, none, the founder seal and the three Club seals.
class BadgeGallery : public LookGallery {
    Q_OBJECT

public:
    static const std::array<QString, 6> OPTIONS;

    explicit BadgeGallery(QWidget* parent = nullptr);

    static QString display_name(const QString& id);

    // "locked", "unlocked" or "selected" (the stored choice).
    QString state_of(const QString& id) const override;
    QString hint(const QString& id) const override;
    QString tooltip_of(const QString& id) const override;
    bool unlocked(const QString& id) const;
    // The large art loaded at setup; null for "auto", "" or missing art.
    QImage art(const QString& id) const { return _art.value(id); }

protected:
    QStringList option_ids() const override;
    LookCard* make_card(const QString& id) override;
    void cards_built() override;

private:
    QHash<QString, QImage> _art;
};

}  // namespace profile
