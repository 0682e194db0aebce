/*
 * Shows a framed, centred text whose height follows from its width: set_text changes the words,
 * and fit dresses the panel for a scale and works out the height, so fit has to run after a new
 * text.
 */
#include "social/friends_toast.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "ui_kit/kit.h"
#include "ui_kit/nine_slice_picture.h"
#include "ui_kit/outline_label.h"

namespace social {

FriendsToast::FriendsToast(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    auto* lay = new QVBoxLayout(this);
    auto* label = new ui_kit::OutlineLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    _label = label;
    lay->addWidget(_label);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void FriendsToast::set_text(const QString& text)
{
    _label->setText(text);
}

QString FriendsToast::text() const
{
    return _label->text();
}

void FriendsToast::fit(double scale, int width)
{
    // _scale starts at 0, so the first fit at a real scale dresses the toast; later ones at the
    // same scale go straight to the sizing.
    if (scale != _scale) {
        _scale = scale;
        ui_kit::Kit::label(_label, int(std::lround(16 * scale)), QColor(ui_kit::Kit::CREAM), true);
        const int pad = int(std::lround(14 * scale));
        layout()->setContentsMargins(pad, int(std::lround(10 * scale)), pad,
                                     int(std::lround(10 * scale)));
        auto* frame = findChild<ui_kit::NineSlicePicture*>();
        if (!frame) {
            frame = new ui_kit::NineSlicePicture(this);
            frame->lower();
        }
        frame->set_frame(ui_kit::Kit::box(QStringLiteral("caixa_linha"), 0.42 * scale));
    }
    const QMargins m = layout()->contentsMargins();
    // At scale 1 the side margins are 14, so a width of 300 leaves 272 for the text; its wrapped
    // height plus 10 above and 10 below is the toast's height.
    const int h = _label->heightForWidth(width - m.left() - m.right()) + m.top() + m.bottom();
    resize(width, h);
    if (auto* frame = findChild<ui_kit::NineSlicePicture*>()) frame->setGeometry(rect());
}

}  // namespace social
