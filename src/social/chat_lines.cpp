/*
 * Keeps each message as its own text layout and draws the stack from the bottom up to the widget's
 * height. Changes to the lines, note, font or viewport end in _refit, which lays out what is
 * stale, sums the heights, resizes the widget and asks for a repaint. Painting relies on that
 * pass: it reads the stored layouts and _content and lays out nothing itself.
 */
#include "social/chat_lines.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextOption>
#include <cmath>

namespace social {

ChatLines::ChatLines(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ChatLines"));
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void ChatLines::set_line_font(const QFont& font)
{
    // setFont sends the FontChange that changeEvent answers; the copy in _font and the new layouts
    // are made there.
    setFont(font);
}

// The lines are drawn in the widget's own font, so a skin that scales the list sets it as
// it sets any control's, and taking the skin off puts the old one back.
void ChatLines::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::FontChange || font() == _font) return;
    _font = font();
    // No laid-out line has width -1, as _lay uses at least 1, so this forces _refit to lay each
    // one out again.
    for (auto& l : _lines) l->width = -1;
    if (_note) _note->width = -1;
    _refit();
}

void ChatLines::_lay(Line& line) const
{
    const int w = std::max(1, _width - 2 * MARGIN);
    if (line.width == w) return;
    line.width = w;
    line.layout.setText(line.text);
    line.layout.setFont(_font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    line.layout.setTextOption(option);
    line.layout.beginLayout();
    double y = 0;
    for (;;) {
        QTextLine row = line.layout.createLine();
        if (!row.isValid()) break;
        row.setLineWidth(w);
        row.setPosition(QPointF(0, y));
        y += row.height();
    }
    line.layout.endLayout();
    // Rounded up to a whole pixel, so the int sum in _refit and the running y in paintEvent agree.
    line.height = std::ceil(y);
}

void ChatLines::add(const QString& text, const QColor& colour)
{
    // Held by pointer because a QTextLayout cannot be copied or moved; a growing vector moves only
    // the pointers.
    auto line = std::make_unique<Line>();
    line->text = text;
    line->colour = colour;
    _lines.push_back(std::move(line));
    _refit();
}

void ChatLines::replace(const QList<Entry>& lines, const QString& note, const QColor& note_colour)
{
    _lines.clear();
    _lines.reserve(size_t(lines.size()));
    for (const Entry& e : lines) {
        auto line = std::make_unique<Line>();
        line->text = e.text;
        line->colour = e.colour;
        _lines.push_back(std::move(line));
    }
    if (note.isEmpty()) {
        _note.reset();
    } else {
        // A note with the same text keeps its finished layout; the colour is applied when
        // painting, so it can change without a new one.
        if (!_note || _note->text != note) {
            _note = std::make_unique<Line>();
            _note->text = note;
        }
        _note->colour = note_colour;
    }
    _refit();
}

void ChatLines::clear_lines()
{
    _lines.clear();
    _refit();
}

void ChatLines::set_note(const QString& text, const QColor& colour)
{
    if (text.isEmpty()) {
        _note.reset();
    } else {
        if (!_note || _note->text != text) {
            _note = std::make_unique<Line>();
            _note->text = text;
        }
        _note->colour = colour;
    }
    _refit();
}

QStringList ChatLines::texts() const
{
    QStringList out;
    for (const auto& l : _lines) out << l->text;
    return out;
}

void ChatLines::fit(int width, int min_height)
{
    if (width == _width && min_height == _min_height) return;
    _width = width;
    _min_height = min_height;
    _refit();
}

void ChatLines::_refit()
{
    int total = MARGIN * 2;
    int n = 0;
    const auto measure = [&](Line& l) {
        _lay(l);
        // Spacing goes before every line but the first: heights 20 and 40 give 4 + 20 + 4 + 40 =
        // 68.
        total += int(l.height) + (n++ ? SPACING : 0);
    };
    for (auto& l : _lines) measure(*l);
    if (_note) measure(*_note);
    _content = total;
    const QSize size(std::max(1, _width), std::max(_min_height, total));
    if (this->size() != size) resize(size);
    // Needed even when the size stays the same, since a text or colour may have changed.
    update();
}

void ChatLines::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // Only lines that touch this area are drawn, but y moves on past the others too, or those
    // after them would be misplaced. With a height of 300 and a content of 68 the first line
    // starts at 234 and the last ends at 298, which leaves the bottom margin.
    const QRect area = event->rect();
    // Few lines stand at the bottom, as in a chat.
    double y = height() - _content + MARGIN;
    int n = 0;
    const auto draw = [&](Line& l) {
        if (n++) y += SPACING;
        const QRectF box(MARGIN, y, width() - 2 * MARGIN, l.height);
        if (box.bottom() >= area.top() && box.top() <= area.bottom()) {
            p.setPen(l.colour);
            l.layout.draw(&p, box.topLeft());
        }
        y += l.height;
    };
    for (auto& l : _lines) draw(*l);
    if (_note) draw(*_note);
}

}  // namespace social
