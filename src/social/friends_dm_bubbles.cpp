/*
 * Lays out and paints a conversation's messages in one widget. _lay() turns a width into one
 * rectangle per bubble, and the height queries, bubble_rect() and painting all read from it, so
 * they agree. Three caches, indexed by a bubble's position, support it: one-line text widths,
 * boxes for a few widths, and wrapped texts for a single width. append() leaves them standing and
 * the next query extends them, while set_bubbles() drops them.
 */
#include "social/friends_dm_bubbles.h"

#include <QDateTime>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

#include "social/friends_style.h"
#include "ui_kit/kit.h"

namespace social {

namespace {

// Logical units, multiplied by the scale before use.
constexpr double PAD_X = 12;
constexpr double PAD_Y = 7;
constexpr double LINE_GAP = 3;
constexpr double HEAD_SIZE = 13;
constexpr double BODY_SIZE = 16;
constexpr double RADIUS = 9;

const QColor OWN_FILL(0x34, 0x44, 0x5a, 240);
const QColor OWN_EDGE(0xd9, 0xa8, 0x52);
const QColor PEER_FILL(0x12, 0x18, 0x23, 235);
const QColor PEER_EDGE(0x3b, 0x46, 0x57);

// The first 19 characters as "YYYY-MM-DDTHH:MM:SS" in UTC. Read by hand: the library's
// parser consults the local time zone for every call, which a long conversation feels.
std::optional<QDateTime> read_utc(const QString& created_at)
{
    // The last digit read is at index 18, so 19 characters are the least. Anything after them,
    // such as a fraction or a zone suffix, is ignored.
    if (created_at.size() < 19) return std::nullopt;
    const auto number = [&](int at, int len) {
        int v = 0;
        for (int i = at; i < at + len; ++i) {
            const QChar c = created_at[i];
            if (c < u'0' || c > u'9') return -1;
            v = v * 10 + (c.unicode() - u'0');
        }
        return v;
    };
    const QStringView s(created_at);
    if (s[4] != u'-' || s[7] != u'-' || s[10] != u'T' || s[13] != u':' || s[16] != u':')
        return std::nullopt;
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time, QTimeZone::utc());
}

// The whole date and time is shifted, which carries it over midnight: 01:10 UTC with -10800 gives
// 22:10 of the day before, and only the time of day is returned.
QString clock_text(const QDateTime& utc, int offset_s)
{
    const QTime local = utc.addSecs(offset_s).time();
    return QString::asprintf("%02d:%02d", local.hour(), local.minute());
}

}  // namespace

DmBubbles::DmBubbles(double scale, QWidget* parent) : QWidget(parent), _scale(scale)
{
    setObjectName(QString::fromLatin1(NAME));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    _head_font = ui_kit::Kit::serif_bold(px(HEAD_SIZE));
    _body_font = ui_kit::Kit::serif(px(BODY_SIZE));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The height depends on how the texts wrap, so a parent layout has to ask heightForWidth()
    // instead of relying on one fixed hint.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

DmBubbles::~DmBubbles() = default;

int DmBubbles::px(double logical) const
{
    return int(std::lround(logical * _scale));
}

QString DmBubbles::time_text(const QString& created_at, int offset_s)
{
    const auto t = read_utc(created_at);
    return t ? clock_text(*t, offset_s) : QString();
}

QString DmBubbles::local_time_text(const QString& created_at, const QTimeZone& zone)
{
    const auto t = read_utc(created_at);
    // The offset is asked for the message's own moment, so one sent before a daylight-saving
    // change keeps the hour it had then.
    return t ? clock_text(*t, zone.offsetFromUtc(*t)) : QString();
}

void DmBubbles::set_bubbles(QList<Bubble> bubbles)
{
    _bubbles = std::move(bubbles);
    // These go by index, so entries left from the old list would be taken for the new messages.
    _natural.clear();
    _laid.clear();
    _bodies.clear();
    updateGeometry();
    update();
}

void DmBubbles::append(Bubble bubble)
{
    _bubbles.append(std::move(bubble));
    // The laid widths grow by the new bubble when next asked.
    updateGeometry();
    update();
}

// _natural[i] must be filled already; _lay() sees to that before it calls this.
int DmBubbles::_body_height(int i, int text_w) const
{
    const QFontMetrics fm(_body_font);
    // Most messages fit on one line: measured once, they need no wrapping at any width.
    if (_natural[i] <= text_w) return fm.height();
    QTextLayout& l = _body(i, text_w);
    return int(std::ceil(l.boundingRect().height()));
}

// The returned reference holds until the texts are cleared, by set_bubbles() or by a call with
// another width.
QTextLayout& DmBubbles::_body(int i, int text_w) const
{
    if (_painted_width != text_w) {
        // The wrapped texts all belong to one width. When a layout tries several, each change
        // drops them; painting then makes again just those it needs, as the boxes stay cached in
        // _laid.
        _bodies.clear();
        _painted_width = text_w;
    }
    if (_bodies.size() < _bubbles.size()) _bodies.resize(_bubbles.size());
    std::unique_ptr<QTextLayout>& slot = _bodies[i];
    if (slot) return *slot;
    const Bubble& b = _bubbles[i];
    slot = std::make_unique<QTextLayout>(b.message.body, _body_font);
    QTextOption option(b.own ? Qt::AlignRight : Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    slot->setTextOption(option);
    slot->setCacheEnabled(true);
    slot->beginLayout();
    qreal y = 0;
    // createLine() gives an invalid line once the text is used up; until then each line is placed
    // under the one before.
    for (QTextLine line = slot->createLine(); line.isValid(); line = slot->createLine()) {
        line.setLineWidth(text_w);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    slot->endLayout();
    return *slot;
}

// Makes only what is missing: with 200 bubbles laid and one appended, the loop below measures just
// index 200. The reference points into _laid, so it holds until set_bubbles() or a call with a
// width not cached yet.
const DmBubbles::Laid& DmBubbles::_lay(int width) const
{
    static const Laid none;
    if (width <= 0) return none;
    if (_natural.size() < size_t(_bubbles.size())) {
        const QFontMetrics fm(_body_font);
        for (qsizetype i = qsizetype(_natural.size()); i < _bubbles.size(); ++i)
            _natural.push_back(fm.horizontalAdvance(_bubbles[i].message.body));
    }
    auto it = std::find_if(_laid.begin(), _laid.end(),
                           [width](const auto& entry) { return entry.first == width; });
    if (it == _laid.end()) {
        // At most four widths are kept. The one added first goes, even if it was asked for
        // recently.
        if (_laid.size() >= 4) _laid.erase(_laid.begin());
        _laid.push_back({width, Laid{}});
        it = _laid.end() - 1;
    }
    Laid& laid = it->second;
    // At scale 1 and width 600 a bubble is 552 wide with 528 for its text, and an own one starts
    // at x 48. At width 100 the floor of 60 replaces 52, so an own one starts at x 40.
    const int bubble_w = std::max(px(60), width - px(INDENT));
    const int pad_x = px(PAD_X);
    const int pad_y = px(PAD_Y);
    const int head_h = QFontMetrics(_head_font).height();
    const int text_w = std::max(1, bubble_w - 2 * pad_x);
    for (int i = int(laid.boxes.size()); i < int(_bubbles.size()); ++i) {
        const int x = _bubbles[i].own ? width - bubble_w : 0;
        // The gap goes before a bubble, so the first starts at 0 and the total has no gap at its
        // end.
        const int y = laid.height + (i > 0 ? px(GAP) : 0);
        const int h = pad_y + head_h + px(LINE_GAP) + _body_height(i, text_w) + pad_y;
        laid.boxes.emplace_back(x, y, bubble_w, h);
        laid.height = y + h;
    }
    return laid;
}

int DmBubbles::heightForWidth(int width) const
{
    return _lay(width).height;
}

QSize DmBubbles::sizeHint() const
{
    const int w = width() > 0 ? width() : px(400);
    return {w, heightForWidth(w)};
}

QRect DmBubbles::bubble_rect(int i) const
{
    const Laid& l = _lay(width());
    // An index out of range, or a widget without width, gives a null rectangle.
    return i >= 0 && i < int(l.boxes.size()) ? l.boxes[size_t(i)] : QRect();
}

void DmBubbles::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}

void DmBubbles::paintEvent(QPaintEvent* event)
{
    const Laid& laid = _lay(width());
    if (laid.boxes.empty()) return;
    const QRect dirty = event->rect();
    // The first bubble reaching into the dirty rectangle; bubbles lie top to bottom.
    const auto first =
        std::lower_bound(laid.boxes.begin(), laid.boxes.end(), dirty.top(),
                         [](const QRect& box, int top) { return box.bottom() < top; });
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = RADIUS * _scale;
    // The pen is centred on its path, so the box is drawn in by half its width to keep the border
    // inside. At scale 1 the pen is 1.5 wide and the inset 0.75.
    const double edge = std::max(1.0, 1.5 * _scale);
    const int pad_x = px(PAD_X);
    const int pad_y = px(PAD_Y);
    const QFontMetrics head_fm(_head_font);
    const QFontMetrics body_fm(_body_font);
    for (auto it = first; it != laid.boxes.end() && it->top() <= dirty.bottom(); ++it) {
        const int i = int(it - laid.boxes.begin());
        const Bubble& b = _bubbles[i];
        const QRect& r = *it;
        const QRectF box = QRectF(r).adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2);
        p.setPen(QPen(b.own ? OWN_EDGE : PEER_EDGE, edge));
        p.setBrush(b.own ? OWN_FILL : PEER_FILL);
        p.drawRoundedRect(box, radius, radius);
        // The same text width as in _lay(), so the one-line test below decides as it did when the
        // box was measured, and a wrapped text made for that width is reused.
        const int text_w = r.width() - 2 * pad_x;
        const QRect head(r.x() + pad_x, r.y() + pad_y, text_w, head_fm.height());
        const Qt::Alignment side = b.own ? Qt::AlignRight : Qt::AlignLeft;
        p.setFont(_head_font);
        p.setPen(QColor(b.own ? FriendsStyle::GOLD : FriendsStyle::DIM));
        p.drawText(head, side | Qt::AlignVCenter,
                   head_fm.elidedText(b.head, Qt::ElideRight, head.width()));
        // This colours wrapped bodies too, since QTextLayout::draw() uses the painter's pen.
        p.setPen(QColor(FriendsStyle::CREAM));
        // QRect::bottom() is the last row inside the rectangle, hence the 1: the body then starts
        // where _lay() counted it.
        const QPoint body_at(head.x(), head.bottom() + 1 + px(LINE_GAP));
        if (_natural[size_t(i)] <= text_w) {
            p.setFont(_body_font);
            p.drawText(QRect(body_at, QSize(text_w, body_fm.height())),
                       side | Qt::AlignTop | Qt::TextSingleLine, b.message.body);
        } else {
            _body(i, text_w).draw(&p, body_at);
        }
    }
}

}  // namespace social
