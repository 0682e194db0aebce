/*
 * Builds the widgets that pages are assembled from: outlined labels, invisible or framed buttons,
 * and picture nodes. Each builder passes the given parent on, sets the name and look, and returns
 * the widget without a position, so the caller lays it out. The framed button takes its picture
 * through the same table that serves callers directly; that table is the one state kept between
 * calls.
 */
#include "hub/page_parts.h"

#include <QHash>

#include "ui_kit/art_button.h"
#include "ui_kit/nine_slice.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/ref_page.h"

namespace hub::page_parts {

QImage art(const QString& name)
{
    // The table has no lock, so calls belong on one thread. Whatever the read gives is stored, a
    // null image included, so a name is read once.
    static QHash<QString, QImage> pictures;
    auto it = pictures.find(name);
    if (it == pictures.end()) it = pictures.insert(name, ui_kit::RefPage::tex(name));
    return *it;
}

ui_kit::OutlineLabel* text(QWidget* parent, const QString& name, const QColor& colour,
                           const QFont& font, Qt::Alignment align, int outline)
{
    auto* l = new ui_kit::OutlineLabel(parent);
    l->setObjectName(name);
    // Markup in a caption shows as typed instead of being parsed as rich text.
    l->setTextFormat(Qt::PlainText);
    l->set_color(colour);
    l->set_outline(QColor(0x06, 0x08, 0x0e, 220), outline);
    l->setAlignment(align);
    l->setFont(font);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

ui_kit::ArtButton* hotspot(QWidget* parent, const QString& name, std::function<void()> action,
                           const QString& tip)
{
    // The empty rectangle leaves the placing to the caller.
    auto* b = ui_kit::RefPage::hotspot(parent, QRectF(), std::move(action), name);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->set_look(ui_kit::ArtButton::State::Focus,
                ui_kit::ArtButton::Look::glow(QColor::fromRgbF(1.0, 0.86, 0.45, 0.22), 8));
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

ui_kit::ArtButton* framed(QWidget* parent, const QString& picture, const QString& caption,
                          const QString& name, const QFont& font, const QColor& colour, int side)
{
    auto* b = new ui_kit::ArtButton(caption, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::StrongFocus);
    using State = ui_kit::ArtButton::State;
    const QImage pic = art(picture);
    // Order is left, top, right, bottom: with the default side of 26, the end caps are 26 pixels
    // wide and the top and bottom edges 12 high.
    const QMargins m(side, 12, side, 12);
    b->set_look(State::Normal, ui_kit::ArtButton::Look::of(ui_kit::NineSlice(pic, m)));
    b->set_look(State::Hover, ui_kit::ArtButton::Look::of(ui_kit::NineSlice(pic, m, QColor(255, 244, 214))));
    b->set_look(State::Pressed, ui_kit::ArtButton::Look::of(ui_kit::NineSlice(pic, m, QColor(200, 200, 190))));
    // Same colour as Hover, so keyboard focus looks like the pointer resting on the button.
    b->set_look(State::Focus, ui_kit::ArtButton::Look::of(ui_kit::NineSlice(pic, m, QColor(255, 244, 214))));
    b->set_look(State::Disabled, ui_kit::ArtButton::Look::of(ui_kit::NineSlice(pic, m, QColor(150, 150, 150))));
    b->setFont(font);
    for (State st : {State::Normal, State::Hover, State::Pressed, State::Focus})
        b->set_text_color(st, colour);
    b->set_text_color(State::Disabled, QColor(0x8c, 0x8a, 0x7e));
    b->set_outline(QColor(0, 0, 0, 160), 3);
    b->set_content_margins(QMarginsF());
    return b;
}

ui_kit::PictureNode* picture(QWidget* parent, const QImage& image, const QString& name)
{
    auto* p = new ui_kit::PictureNode(parent);
    // An unnamed picture keeps Qt's empty object name.
    if (!name.isEmpty()) p->setObjectName(name);
    p->set_image(image);
    p->set_smooth(true);
    p->setAttribute(Qt::WA_TransparentForMouseEvents);
    return p;
}

}  // namespace hub::page_parts
