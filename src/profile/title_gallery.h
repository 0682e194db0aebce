#pragma once

#include <QPointer>

#include "profile/dim_effect.h"
#include "profile/look_card.h"
#include "profile/look_gallery.h"
#include "profile/title_tag.h"

namespace profile {

class TitleGallery;

// One title: the title as it is worn (for "auto", the one it gives now), or a dash.
class TitleCard : public LookCard {
    Q_OBJECT

public:
    static constexpr int TAG_PX = 18;
    static constexpr int TAG_HEIGHT = 46;

    TitleCard(TitleGallery* gallery, const QString& id, QWidget* parent);
    void build();
    void refresh();
    TitleTag* tag() const { return _tag; }
    QString status_text() const;
    NameLine name_line() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TitleGallery* _gallery;
    QPointer<TitleTag> _tag;
    QPointer<DimEffect> _dim;
};

// The title gallery: the automatic choice, no title, then every title in catalog order.
class TitleGallery : public LookGallery {
    Q_OBJECT

public:
    explicit TitleGallery(QWidget* parent = nullptr);

    static QString display_name(const QString& id);
    static int price_of(const QString& id);
    static QStringList all_ids();

    QString state_of(const QString& id) const override;
    QString hint(const QString& id) const override;
    QString tooltip_of(const QString& id) const override;
    bool unlocked(const QString& id) const;
    int count_unlocked() const;
    QString shown(const QString& id) const;

protected:
    QStringList option_ids() const override { return all_ids(); }
    LookCard* make_card(const QString& id) override;
    void refresh_card(LookCard* card) override;
};

}  // namespace profile
