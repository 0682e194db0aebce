/*
 * Shows the match history as a filtered list of rows over a painted page, with a painted scrollbar
 * standing in for the hidden real one. `set_filter` and `refresh` restyle the tabs and call
 * `build_list`, which turns the entries from the links into row widgets; `_layout_rows` then
 * stacks them by hand at the current scale and `_sync_bar` copies the scroll state to the painted
 * bar. `build_list` can also fill a container of another owner with plain compact rows. The two
 * scrollbars drive each other, and `_syncing` keeps that from looping.
 */
#include "hub/history_page.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

#include "hub/design_box.h"
#include "hub/home_host.h"
#include "hub/page_parts.h"
#include "hub/pages_geometry.h"
#include "platform/fonts.h"
#include "ui_kit/art_button.h"
#include "ui_kit/nine_slice.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/ref_page.h"
#include "ui_kit/touch_scroll.h"

namespace hub {

namespace {

using G = HistoryGeometry;
namespace parts = page_parts;

QFont title(int px) { return platform::Fonts::title_font(px); }
QFont body(int px) { return platform::Fonts::body_font(px, QFont::DemiBold); }

// The scroll area tells the page when its viewport changes size, so the rows follow the scale.
class HistoryScroll : public QScrollArea {
public:
    // Set by the page once the list exists; until then resizes pass without a callback.
    std::function<void()> resized;
    using QScrollArea::QScrollArea;

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        // The base class settles its own scroll range first, then the callback sizes the rows
        // against the new viewport.
        QScrollArea::resizeEvent(e);
        if (resized) resized();
    }
};

// The art scrollbar: the track and the grabber cut from the page picture.
class ArtBar : public QScrollBar {
public:
    ArtBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent)
    {
        setObjectName(QStringLiteral("HistoryBar"));
        setFocusPolicy(Qt::NoFocus);
        setSingleStep(0);
        // Hover is worked out in `mouseMoveEvent`, which without tracking arrives only while a
        // button is held.
        setMouseTracking(true);
    }
    // Cuts both pieces out of the page picture, in that picture's pixels. A null picture leaves
    // the bar on its plain painted fallback.
    void set_art(const QImage& page_art)
    {
        if (page_art.isNull()) return;
        _track = ui_kit::NineSlice(page_art.copy(G::TRACK.toAlignedRect()), QMargins(0, 4, 0, 12));
        _grab = page_art.copy(G::GRAB.toAlignedRect());
        update();
    }
    // The grabber's share of the bar is the visible share of the content, but at least 36 pixels,
    // or the whole bar if that is shorter. With a height of 400, a page step of 300 and a range of
    // 0 to 900, it is 400 * 300 / 1200 = 100 high, and at value 450 its top lies halfway down the
    // free 300, at 150.
    QRectF grab_rect() const
    {
        const double span = std::max(1, maximum() - minimum() + pageStep());
        const double h = height();
        const double gh = std::clamp(h * pageStep() / span, std::min(h, 36.0), h);
        const double range = std::max(1, maximum() - minimum());
        const double t = std::clamp(double(value() - minimum()) / range, 0.0, 1.0);
        return QRectF(0, (h - gh) * t, width(), gh);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!_track.is_empty()) _track.draw(p, rect());
        else p.fillRect(rect(), QColor(0x07, 0x0b, 0x14));
        const QRectF g = grab_rect();
        // The 14 pixels at each end keep their shape while the middle stretches to the grabber's
        // height. It is made anew on each paint, so a hover or press tint doesn't carry over.
        ui_kit::NineSlice grab(_grab, QMargins(0, 14, 0, 14));
        if (_pressed) grab.set_tint(0.9, 0.88, 0.85);
        else if (_hover) grab.set_tint(1.12, 1.08, 1.0);
        if (!grab.is_empty()) grab.draw(p, g);
        else {
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(QColor(0xd9, 0xae, 0x55));
            p.setPen(Qt::NoPen);
            p.drawRoundedRect(g.adjusted(6, 2, -6, -2), 8, 8);
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        const QRectF g = grab_rect();
        _pressed = true;
        // A press on the grabber keeps the point that was taken under the pointer; a press
        // elsewhere on the track brings the grabber's middle there at once.
        _grab_offset = g.contains(e->position()) ? e->position().y() - g.top() : g.height() / 2;
        _move_to(e->position().y());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        const bool hover = grab_rect().contains(e->position());
        if (hover != _hover) {
            _hover = hover;
            update();
        }
        if (_pressed) _move_to(e->position().y());
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        _pressed = false;
        update();
    }
    void leaveEvent(QEvent*) override
    {
        _hover = false;
        update();
    }

private:
    // The inverse of `grab_rect`: with a bar of 400, a grabber of 100 and an offset of 20, a
    // pointer at 170 gives (170 - 20) / 300 = 0.5, so a range of 0 to 900 lands on 450. Positions
    // past either end are clamped.
    void _move_to(double y)
    {
        const double gh = grab_rect().height();
        const double room = std::max(1.0, height() - gh);
        const double t = std::clamp((y - _grab_offset) / room, 0.0, 1.0);
        setValue(minimum() + int(std::lround(t * (maximum() - minimum()))));
        update();
    }

    ui_kit::NineSlice _track;
    QImage _grab;
    bool _hover = false;
    bool _pressed = false;
    // Distance from the grabber's top to the pointer, in widget pixels, fixed at the press and
    // used for the whole drag.
    double _grab_offset = 0;
};

}  // namespace

HistoryPage::HistoryPage(HomeHost* home, const HistoryLinks* links, QWidget* parent)
    : ArtPage(QStringLiteral("hist_bg"), G::REF, parent), _home(home), _links(links)
{
    setObjectName(QStringLiteral("HistoryPage"));
    setProperty("ref_full", true);
    setProperty("modal", true);
    const auto& filters = HistoryRows::filters();
    // The captions shrink to share their tabs with the icons, all to the size the longest takes.
    int px = 20;
    // The width taken off the tab matches the layout below: 16 of left margin, the 52 and 12
    // passed to `set_art_icon`, and 10 on the right. The smallest size found for one caption goes
    // to all of them.
    for (const HistoryFilter& f : filters)
        px = std::min(px, HistoryRows::fit(QString::fromUtf8(f.text), G::TAB_W - 16 - 52 - 12 - 10, 20, 13, title).px);
    for (int i = 0; i < int(filters.size()); ++i) {
        const HistoryFilter& f = filters[std::size_t(i)];
        const QString id = QString::fromLatin1(f.id);
        const QString caption = QString::fromUtf8(f.text);
        auto* b = parts::framed(sheet(), QStringLiteral("hist_tab"), caption,
                                QStringLiteral("HistoryFilter_") + id, title(px),
                                QColor(0xf1, 0xe6, 0xc8), 18);
        const QImage icon = parts::art(QString::fromLatin1(f.icon));
        if (!icon.isNull()) {
            const double h = 38.0;
            // The icon is 38 high and at most 52 wide: a 50 x 50 picture becomes 38 x 38, while a
            // 100 x 50 one would need 76 and is narrowed to 52.
            const double w = std::min(52.0, h * icon.width() / std::max(1, icon.height()));
            b->set_art_icon(icon.scaled(int(w), int(h), Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                            52, 12);
        }
        b->set_content_margins(QMarginsF(16, 0, 8, 0));
        connect(b, &QPushButton::clicked, this, [this, id] {
            set_filter(id);
            if (_home) _home->play_ui_cue();
        });
        sheet()->place(b, G::tab(i), px);
        _tabs.insert(id, b);
    }
    auto* scroll = new HistoryScroll(sheet());
    scroll->setObjectName(QStringLiteral("HistoryScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // `_layout_rows` sets the list's size itself; a resizable area would override it.
    scroll->setWidgetResizable(false);
    // No style sheet: under one, every widget of the sixty rows would be styled through it.
    // The area fills nothing of its own, and its viewport is told not to.
    scroll->viewport()->setAutoFillBackground(false);
    _scroll = scroll;
    // Made without a parent because `setWidget` takes ownership of it.
    _list = new QWidget;
    _list->setObjectName(QStringLiteral("HistoryList"));
    _list->setAutoFillBackground(false);
    scroll->setWidget(_list);
    _list->setAutoFillBackground(false);  // the scroll area turns it on; the rows lie on the art
    // Set before the area is placed, so a resize caused by `place` already reaches the rows.
    // `_sync_bar` returns early while there is no painted bar.
    scroll->resized = [this] { _layout_rows(); };
    sheet()->place(scroll, G::SCROLL);
    ui_kit::TouchScroll::attach(scroll, nullptr);

    auto* bar = new ArtBar(sheet());
    _bar = bar;
    // The painted arrows sit at the two ends of the bar's rectangle and are separate hotspots, so
    // the sliding part leaves out their heights.
    sheet()->place(bar, G::BAR.adjusted(0, G::UP.height(), 0, -G::DOWN.height()));
    QScrollBar* inner = scroll->verticalScrollBar();
    // A changed range counts as much as a changed value, since new rows or a new scale alter the
    // grabber's size.
    connect(inner, &QScrollBar::rangeChanged, this, [this] { _sync_bar(); });
    connect(inner, &QScrollBar::valueChanged, this, [this] { _sync_bar(); });
    connect(bar, &QScrollBar::valueChanged, this, [this](int v) {
        if (_syncing || !_bar->property("scrolls").toBool()) return;
        _scroll->verticalScrollBar()->setValue(v);
    });
    // One arrow click moves 104 design units at the list's present scale, so 52 pixels at half
    // size. The scrollbar clamps the value at both ends.
    const auto step = [this](int dir) {
        const double k = _list->width() / G::ROW_W;
        QScrollBar* s = _scroll->verticalScrollBar();
        s->setValue(s->value() + dir * int(std::lround(104 * k)));
    };
    auto* up = parts::hotspot(sheet(), QStringLiteral("HistoryBarUp"), [step] { step(-1); });
    up->setFocusPolicy(Qt::NoFocus);
    sheet()->place(up, G::UP);
    auto* down = parts::hotspot(sheet(), QStringLiteral("HistoryBarDown"), [step] { step(1); });
    down->setFocusPolicy(Qt::NoFocus);
    sheet()->place(down, G::DOWN);
    auto* back = parts::hotspot(sheet(), QStringLiteral("HistoryBack"), [this] {
        if (!_home) return;
        _home->play_ui_cue();
        _home->back();
    }, QStringLiteral("VOLTAR À HOME"));
    back->setProperty("title", QStringLiteral("VOLTAR À HOME"));
    sheet()->place(back, G::BACK);
    _sync_bar();
}

// An unknown id finds a null button and counts as not selected.
bool HistoryPage::tab_selected(const QString& id) const
{
    const auto* b = _tabs.value(id);
    return b && b->property("selected").toBool();
}

// Choosing the filter already in force still rebuilds the list.
void HistoryPage::set_filter(const QString& id)
{
    _filter = id;
    refresh();
}

void HistoryPage::refresh()
{
    for (auto it = _tabs.constBegin(); it != _tabs.constEnd(); ++it) {
        const bool on = it.key() == _filter;
        // An unset "selected" property reads as false, so on the first pass the unselected tabs
        // would look up to date without ever having had their art set; "styled" tells the two
        // cases apart.
        if (it.value()->property("selected").toBool() == on &&
            it.value()->property("styled").toBool())
            continue;
        const QImage pic = parts::art(on ? QStringLiteral("hist_tab_sel") : QStringLiteral("hist_tab"));
        using State = ui_kit::ArtButton::State;
        const QMargins m(18, 18, 18, 18);
        it.value()->set_look(State::Normal, ui_kit::ArtButton::Look::of(ui_kit::NineSlice(pic, m)));
        it.value()->set_look(State::Hover, ui_kit::ArtButton::Look::of(ui_kit::NineSlice(pic, m, QColor(255, 244, 214))));
        it.value()->set_look(State::Focus, ui_kit::ArtButton::Look::of(ui_kit::NineSlice(pic, m, QColor(255, 244, 214))));
        it.value()->set_look(State::Pressed, ui_kit::ArtButton::Look::of(ui_kit::NineSlice(pic, m, QColor(200, 200, 190))));
        it.value()->setProperty("selected", on);
        it.value()->setProperty("styled", true);
        it.value()->update();
    }
    build_list(_list, false);
}

// Fills either the page's own list or a container passed in from elsewhere. The page's rows are
// kept in `_rows` and positioned by `_layout_rows`; in another container a column layout places
// them. `compact` ignores the chosen filter and shows everything under "all", and a container that
// isn't the page's list gets compact rows either way.
void HistoryPage::build_list(QWidget* parent, bool compact)
{
    if (!parent) return;
    const bool desk = parent == _list;
    if (desk) {
        // The old rows are deleted at once, so pointers to them taken before this call are dead
        // afterwards.
        qDeleteAll(_rows);
        _rows.clear();
    } else {
        // Walks a copy, because each deletion takes the child out of the parent's own list. Only
        // widgets go; the layout stays and is used again below.
        const QObjectList kids = parent->children();
        for (QObject* child : kids)
            if (child->isWidgetType()) delete child;
    }
    const QJsonArray entries = _links && _links->entries ? _links->entries()
                                                                    : QJsonArray();
    // Without links an empty set is used, so the rows are still built and their buttons find no
    // callback to run.
    const HistoryLinks links = _links ? *_links : HistoryLinks();
    const QList<QJsonObject> picked = HistoryRows::pick(entries, compact ? QStringLiteral("all") : _filter);
    QVBoxLayout* column = nullptr;
    if (!desk) {
        // The container must have no layout or a vertical one, as a widget accepts only one layout
        // at a time.
        column = qobject_cast<QVBoxLayout*>(parent->layout());
        if (!column) {
            column = new QVBoxLayout(parent);
            column->setSpacing(8);
        }
    }
    for (const QJsonObject& e : picked) {
        const HistoryRow row = HistoryRows::row(e, links);
        QWidget* w = desk && !compact ? _art_row(row, parent) : _compact_row(row, parent);
        if (desk) _rows.append(w);
        else column->addWidget(w);
    }
    if (picked.isEmpty()) {
        auto* empty = new QLabel(HistoryRows::EMPTY_TEXT(), parent);
        empty->setObjectName(QStringLiteral("HistoryEmpty"));
        empty->setTextFormat(Qt::PlainText);
        empty->setWordWrap(true);
        empty->setAlignment(Qt::AlignCenter);
        empty->setStyleSheet(QStringLiteral("color: #c4cbbd; background: transparent;"));
        empty->setFont(body(desk ? 24 : 16));
        if (desk) _rows.append(empty);
        else column->addWidget(empty);
    }
    if (desk) {
        _layout_rows();
        // Children added to a parent that is already visible stay hidden until shown, and no
        // layout does it for these. They are positioned first, so they don't appear stacked in the
        // corner.
        for (QWidget* w : std::as_const(_rows)) w->show();
    }
}

// Builds a row in the fixed units of `ROW_REF` inside a `DesignBox`, so `_layout_rows` only has to
// set the box's geometry and the pictures, texts and fonts follow.
QWidget* HistoryPage::_art_row(const HistoryRow& r, QWidget* parent)
{
    auto* box = new DesignBox(G::ROW_REF, parent);
    box->setObjectName(QStringLiteral("HistoryArtRow"));
    box->setProperty("result", r.result);
    auto* bg = parts::picture(box, parts::art(r.lost ? QStringLiteral("hist_row_loss")
                                                     : QStringLiteral("hist_row_win")),
                              QStringLiteral("HistoryRowArt"));
    bg->set_fit(ui_kit::PictureNode::Fit::Stretch);
    if (r.dimmed) bg->set_modulate(QColor::fromRgbF(0.86f, 0.86f, 0.78f));
    box->place(bg, QRectF(QPointF(), G::ROW_REF));

    // Chooses a font size between `min_px` and `px` that suits the rectangle's width, measuring
    // with the same face the label is drawn in. The text shown is the one the fit returns; the
    // full text stays readable in a property.
    const auto fitted = [box](const QString& name, const QString& text, const QRectF& rect, int px,
                              int min_px, const QColor& colour, bool serif_title,
                              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        const auto font = [serif_title](int size) { return serif_title ? title(size) : body(size); };
        const HistoryRows::Fit f = HistoryRows::fit(text, rect.width(), px, min_px, font);
        auto* l = parts::text(box, name, colour, font(f.px), align);
        l->setText(f.text);
        l->setProperty("full_text", text);
        l->setProperty("fit_px", f.px);
        box->place(l, rect, f.px);
        return l;
    };
    fitted(QStringLiteral("HistoryResult"), r.result, QRectF(28, 4, 330, 46), 29, 18,
           QColor::fromRgb(r.result_colour), true);
    if (r.bot) {
        // The computer icon takes the start of the line, so the mode text begins at 60 in place of
        // 28. Both variants end at 310 (60 + 250 and 28 + 282).
        box->place(parts::picture(box, parts::art(QStringLiteral("ico_computador"))),
                   QRectF(28, 58, 26, 26));
        fitted(QStringLiteral("HistoryMode"), r.mode_line, QRectF(60, 50, 250, 40), 16, 11,
               QColor(0xd8, 0xcf, 0xb4), true);
    } else {
        fitted(QStringLiteral("HistoryMode"), r.mode_line, QRectF(28, 50, 282, 40), 22, 12,
               QColor(0xd8, 0xcf, 0xb4), true);
    }
    auto* icon = parts::picture(box, parts::art(r.icon), QStringLiteral("HistoryModeIcon"));
    icon->set_fit(ui_kit::PictureNode::Fit::KeepAspect);
    box->place(icon, QRectF(318, 22, 52, 52));
    fitted(QStringLiteral("HistoryName"), r.name_line, QRectF(392, 6, 372, 46), 26, 20,
           QColor(0xf1, 0xe6, 0xc8), false);
    fitted(QStringLiteral("HistoryDate"), r.date, QRectF(392, 52, 372, 36), 21, 14,
           QColor(0xc4, 0xcb, 0xbd), false);
    // The info column begins at 792, or at 846 behind the pawn, which ends at 792 + 44 = 836 and
    // leaves a gap of 10.
    double info_left = 792;
    if (r.chess) {
        auto* pawn = parts::picture(box, parts::art(r.pawn_icon), QStringLiteral("HistoryPawn"));
        pawn->set_fit(ui_kit::PictureNode::Fit::KeepAspect);
        box->place(pawn, QRectF(792, 22, 44, 52));
        info_left = 846;
    }
    // The info column stops 12 units before the button that follows it: the repeat button when a
    // finished analysis can be reviewed, otherwise the action button.
    const double info_right = r.can_review ? G::ROW_AGAIN.left() - 12 : G::ROW_ACTION.left() - 12;
    const double info_w = info_right - info_left;
    // With a summary there are two lines, at 10 to 48 and 50 to 84; without one a single line
    // takes the middle, at 26 to 70.
    if (r.has_summary) {
        fitted(QStringLiteral("HistoryInfo"), r.info, QRectF(info_left, 10, info_w, 38), 21, 15,
               QColor(0xf1, 0xe6, 0xc8), false);
        fitted(QStringLiteral("HistoryPrecision"), r.precision, QRectF(info_left, 50, info_w, 34), 19,
               12, QColor(0xbf, 0xe8, 0xa8), false);
    } else {
        fitted(QStringLiteral("HistoryInfo"), r.info, QRectF(info_left, 26, info_w, 44), 21, 13,
               QColor(0xf1, 0xe6, 0xc8), false);
    }
    // Modes other than chess end here with a caption in the button's place, so the code below can
    // count on a chess row.
    if (!r.chess) {
        auto* none = parts::text(box, QStringLiteral("HistoryNoAnalysis"), QColor(0x8c, 0x8a, 0x7e),
                                 title(17), Qt::AlignCenter);
        none->setText(QStringLiteral("SEM ANÁLISE"));
        box->place(none, G::ROW_ACTION, 17);
        return box;
    }
    const HistoryLinks links = _links ? *_links : HistoryLinks();
    // The handlers get copies, since `r` is a local of the loop in `build_list` and is gone long
    // before a click.
    const std::optional<analysis::MatchRecord> record = r.record;
    const QJsonObject summary = r.summary;
    const auto analyse = [links, record] {
        // A click does nothing when the entry has no stored record or nobody has set the link.
        if (record && links.open_analysis) links.open_analysis(*record);
    };
    ui_kit::ArtButton* action = nullptr;
    if (r.can_review) {
        action = parts::hotspot(box, QStringLiteral("HistoryReview"), [links, summary] {
            if (links.open_report) links.open_report(summary);
        });
        // Two lines over the button: the button itself draws one.
        auto* two = parts::text(box, QStringLiteral("HistoryReviewText"), QColor(0xf6, 0xd2, 0x7a),
                                title(17), Qt::AlignCenter);
        two->setText(QStringLiteral("REVER\nANÁLISE"));
        // The hotspot carries no text of its own, so the caption in the separate label is given to
        // it for assistive tools.
        action->setAccessibleName(two->text());
        action->setProperty("caption", two->text());
        box->place(action, G::ROW_ACTION, 17);
        box->place(two, G::ROW_ACTION, 17);
        auto* again = parts::framed(box, QStringLiteral("btn_jogar_de_novo"),
                                    QStringLiteral("ANALISAR DE NOVO"), QStringLiteral("HistoryAnalyze"),
                                    title(16), QColor(0xf3, 0xd2, 0x7e));
        again->setEnabled(r.can_analyze);
        connect(again, &QPushButton::clicked, this, analyse);
        box->place(again, G::ROW_AGAIN, 16);
    } else {
        action = parts::hotspot(box, QStringLiteral("HistoryAnalyze"), analyse, HistoryRows::QUOTA_TIP());
        action->setText(QStringLiteral("ANALISAR"));
        action->setFont(title(24));
        action->setEnabled(r.can_analyze);
        box->place(action, G::ROW_ACTION, 24);
    }
    using State = ui_kit::ArtButton::State;
    // The caption keeps one gold in the four active states; only a disabled button, when
    // `can_analyze` is false, turns grey.
    for (State st : {State::Normal, State::Hover, State::Pressed, State::Focus})
        action->set_text_color(st, QColor(0xf6, 0xd2, 0x7a));
    action->set_text_color(State::Disabled, QColor(0x8c, 0x8a, 0x7e));
    action->set_outline(QColor(0, 0, 0, 160), 3);
    return box;
}

// Builds the row from ordinary layouts and style sheets in real pixels, with no `DesignBox`: it
// doesn't scale with the page, and long texts wrap where the art rows shrink them.
QWidget* HistoryPage::_compact_row(const HistoryRow& r, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("HistoryRow"));
    frame->setStyleSheet(QStringLiteral(
        "#HistoryRow { background: #14213d; border: 2px solid #8a6a2c; border-radius: 6px; }"));
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(14, 8, 14, 8);
    row->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* head = new QLabel(r.head, frame);
    head->setObjectName(QStringLiteral("HistoryHead"));
    head->setTextFormat(Qt::PlainText);
    head->setWordWrap(true);
    head->setFont(body(18));
    head->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;")
                            .arg(QColor::fromRgb(r.head_colour).name()));
    texts->addWidget(head);
    for (int i = 0; i < r.lines.size(); ++i) {
        auto* l = new QLabel(r.lines.at(i), frame);
        l->setObjectName(QStringLiteral("HistoryLine"));
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setFont(body(14));
        // The second line of a chess row with a summary is taken to be the precision and drawn
        // green, so this depends on the order in which `HistoryRows::row` fills `lines`.
        const bool precision = r.chess && r.has_summary && i == 1;
        l->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;")
                             .arg(precision ? QStringLiteral("#bfe8a8") : QStringLiteral("#c4cbbd")));
        texts->addWidget(l);
    }
    row->addLayout(texts, 1);
    if (!r.chess) return frame;
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    const HistoryLinks links = _links ? *_links : HistoryLinks();
    const auto make = [frame](const QString& text, const QString& name, int w) {
        auto* b = new QPushButton(text, frame);
        b->setObjectName(name);
        b->setMinimumSize(w, 42);
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(title(16));
        b->setStyleSheet(QStringLiteral(
            "QPushButton { color: #f6d27a; background: #14213d; border: 2px solid #d9ae55;"
            " border-radius: 4px; padding: 4px 10px; }"
            "QPushButton:hover { color: #ffe6a0; }"
            "QPushButton:disabled { color: #8c8a7e; border-color: #6a5a3a; }"));
        return b;
    };
    if (r.can_review) {
        auto* review = make(QStringLiteral("REVER ANÁLISE"), QStringLiteral("HistoryReview"), 200);
        const QJsonObject summary = r.summary;
        connect(review, &QPushButton::clicked, this, [links, summary] {
            if (links.open_report) links.open_report(summary);
        });
        buttons->addWidget(review);
    }
    // The wider minimum makes room for the longer caption shown next to the review button.
    auto* analyse = make(r.can_review ? QStringLiteral("ANALISAR DE NOVO") : QStringLiteral("ANALISAR"),
                         QStringLiteral("HistoryAnalyze"), r.can_review ? 230 : 200);
    analyse->setToolTip(HistoryRows::QUOTA_TIP());
    analyse->setEnabled(r.can_analyze);
    const std::optional<analysis::MatchRecord> record = r.record;
    connect(analyse, &QPushButton::clicked, this, [links, record] {
        if (record && links.open_analysis) links.open_analysis(*record);
    });
    buttons->addWidget(analyse);
    row->addLayout(buttons, 0);
    return frame;
}

void HistoryPage::resizeEvent(QResizeEvent* event)
{
    ArtPage::resizeEvent(event);
    _layout_rows();
}

// Stacks the rows from the top at the viewport's scale and sizes the list to match, which in turn
// sets the scroll range. It must run after each change of rows or width.
void HistoryPage::_layout_rows()
{
    if (!_scroll || !_list) return;
    const int w = _scroll->viewport()->width();
    const double k = w / G::ROW_W;
    double y = 0;
    for (QWidget* row : std::as_const(_rows)) {
        if (row->objectName() == QLatin1String("HistoryEmpty")) {
            // The message takes at least nine tenths of the width and never more than all of it.
            // It runs from 40 to 260 design units down, hence the height set below.
            const double ew = std::min<double>(w, std::max(1500.0 * k, w * 0.9));
            QFont f = row->font();
            // The message is a bare label outside any `DesignBox`, so its font has to be scaled
            // here.
            f.setPixelSize(std::max(1, int(std::lround(24 * k))));
            row->setFont(f);
            row->setGeometry(int((w - ew) / 2), int(40 * k), int(ew), int(220 * k));
            y = 260 * k;
            continue;
        }
        // `y` stays fractional and is rounded for each row, so the error doesn't add up: a step of
        // 60.4 puts rows at 0, 60, 121 and 181.
        row->setGeometry(0, int(std::lround(y)), w, int(std::lround(G::ROW_H * k)));
        y += (G::ROW_H + G::ROW_GAP) * k;
    }
    // Takes off the gap behind the last row, so scrolling ends at that row's edge. The message
    // adds no gap and is left out.
    if (!_rows.isEmpty() && _rows.last()->objectName() != QLatin1String("HistoryEmpty"))
        y -= G::ROW_GAP * k;
    _list->resize(w, std::max(1, int(std::lround(y))));
    _sync_bar();
}

// Copies the real scrollbar's state to the painted one, and is called after layouts and whenever
// the real one changes.
void HistoryPage::_sync_bar()
{
    if (!_bar || !_scroll) return;
    auto* bar = static_cast<ArtBar*>(_bar);
    // The art is cut once, on the first call after the page has its background; until then the bar
    // draws its fallback.
    if (bar->property("art_set").isNull() && has_background()) {
        bar->set_art(ui_kit::RefPage::tex(QStringLiteral("hist_bg")));
        bar->setProperty("art_set", true);
    }
    // Setting the range and value below makes the painted bar emit `valueChanged`; the flag stops
    // its handler from scrolling the area in reply.
    _syncing = true;
    QScrollBar* inner = _scroll->verticalScrollBar();
    const bool fits = inner->maximum() <= 0;
    bar->setProperty("scrolls", !fits);
    bar->setAttribute(Qt::WA_TransparentForMouseEvents, fits);
    // Nothing to scroll: the bar still shows a grabber at the top, sized from the painted one, and
    // lets the mouse through. A bar 600 high with a page step of 100 draws it 600 * 100 / 700,
    // about 86 pixels high.
    if (fits) {
        const double k = bar->width() / std::max(1.0, G::BAR.width());
        bar->setRange(0, std::max(1, bar->height()));
        bar->setPageStep(std::max(1, int(G::GRAB.height() * k)));
        bar->setValue(0);
    } else {
        // The range goes first, as a value set earlier would be clamped to the old range.
        bar->setRange(0, inner->maximum());
        bar->setPageStep(inner->pageStep());
        bar->setValue(inner->value());
    }
    _syncing = false;
    bar->update();
}

}  // namespace hub
