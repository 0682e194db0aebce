#pragma once

#include <QPointer>

#include "profile/dim_effect.h"
#include "profile/frame_preview.h"
#include "profile/look_card.h"
#include "profile/look_gallery.h"

namespace profile {

class FrameGallery;

// One frame: the player's picture in that frame (for "auto", the frame it gives now).
class FrameCard : public LookCard {
    Q_OBJECT

public:
    FrameCard(FrameGallery* gallery, const QString& id, QWidget* parent);
    void build();
    // Rebuilds the preview when the frame it shows has changed, takes the current picture
    // and applies the locked look and the tooltip.
    void refresh();
    FramePreview* preview() const { return _preview; }
    QString preview_id() const { return _preview_id; }
    QString status_text() const;
    NameLine name_line() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FrameGallery* _gallery;
    QPointer<FramePreview> _preview;
    QPointer<DimEffect> _dim;
    QString _preview_id;
};

// The frame gallery: the automatic choice, then every offered frame but the league one.
class FrameGallery : public LookGallery {
    Q_OBJECT

public:
    explicit FrameGallery(QWidget* parent = nullptr);

    static QString display_name(const QString& id);
    static QStringList options();
    // The player's picture in `id` at `side`, unattached; also used by the detail box.
    static FramePreview* preview(LookGalleryHub* hub, const QString& id, int side);

    QString state_of(const QString& id) const override;
    QString hint(const QString& id) const override;
    QString tooltip_of(const QString& id) const override;
    bool unlocked(const QString& id) const;
    int count_unlocked() const;
    // The frame a card shows: for "auto" the one it gives now, else the id itself.
    QString shown(const QString& id) const;

protected:
    QStringList option_ids() const override { return options(); }
    LookCard* make_card(const QString& id) override;
    void refresh_card(LookCard* card) override;
};

}  // namespace profile
