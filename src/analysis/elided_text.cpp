/*
 * Keeps the full text in a child object of the label and shows a cut copy, recomputed when an
 * event filter sees the label's size or font change.
 */
#include "analysis/elided_text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

namespace analysis {

ElidedText::ElidedText(QLabel* label, const QString& full) : QObject(label), _label(label), _full(full)
{
    setObjectName(QStringLiteral("ElidedText"));
    label->installEventFilter(this);
}

void ElidedText::attach(QLabel* label, const QString& full)
{
    if (!label) return;
    // A label already served keeps its one filter and just gets the new text, so two filters
    // cannot fight over it.
    if (auto* existing = label->findChild<ElidedText*>(QStringLiteral("ElidedText"), Qt::FindDirectChildrenOnly)) {
        existing->_full = full;
        existing->_apply();
        return;
    }
    (new ElidedText(label, full))->_apply();
}

QString ElidedText::full_text(const QLabel* label)
{
    if (!label) return {};
    if (auto* e = label->findChild<ElidedText*>(QStringLiteral("ElidedText"), Qt::FindDirectChildrenOnly)) return e->_full;
    return label->text();
}

bool ElidedText::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _label && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)) _apply();
    return QObject::eventFilter(watched, event);
}

void ElidedText::_apply()
{
    const int room = _label->contentsRect().width();
    // Before layout the width may be 0; the whole text is shown until a resize brings a real
    // width.
    const QString shown = room > 0 ? QFontMetrics(_label->font()).elidedText(_full, Qt::ElideRight, room) : _full;
    if (shown != _label->text()) _label->setText(shown);
}

}  // namespace analysis
