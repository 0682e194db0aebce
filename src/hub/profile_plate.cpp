/*
 * Draws the home screen's profile plate and runs the small editor for the player's status phrase.
 * The constructor stacks pictures, a press area and labels in design units; later calls push in
 * the name, portrait, league and badge, while the phrase is read from the account. Editing opens
 * input widgets over the phrase, and a save only starts a request: on_status_saved or
 * on_status_failed must bring the answer. The _editing flag ties this together: it keeps the
 * phrase hidden during an edit, and it must be cleared before the input loses focus, because a
 * focus loss while it is set saves.
 */
#include "hub/profile_plate.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

#include "account/account_rules.h"
#include "account/account_service.h"
#include "hub/cached_picture.h"
#include "hub/desk_geometry.h"
#include "hub/home_host.h"
#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "ui_kit/kept_drawing.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/picture_node.h"

namespace hub {

namespace {

using G = DeskGeometry;

const QColor NOTE_RED(0xff, 0x9d, 0x86);
const QColor NOTE_DIM = QColor::fromRgbF(0.95, 0.9, 0.8, 0.7);

// Plate widgets are placed relative to the plate body, which sits inside the under-picture.
QRectF at_body(const QRectF& r)
{
    // Moves a rectangle from body coordinates to the plate's own, whose origin is the corner of
    // the under-picture. If that corner is at (-10, -8) from the body, the body point (0, 0)
    // becomes (10, 8).
    return r.translated(-G::PROFILE_UNDER.topLeft());
}

// The portrait, kept in aspect (the warrior whole and centred, any other picture covering).
class Portrait : public QWidget {
public:
    explicit Portrait(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("RefPortrait"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setProperty("no_league_frame", true);
        setProperty("no_club_frame", true);
    }
    // The picture is a plain field, so whoever changes it must also call update(), as set_portrait
    // does.
    QImage picture;
    bool cover = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (picture.isNull()) return;
        QPainter p(this);
        // The smooth scale and the rounded cut are made once per picture and size.
        _kept.paint(p, size(), QString::number(picture.cacheKey()) + QString::number(int(cover)),
                    [this](QPainter& q) {
                        q.setRenderHint(QPainter::SmoothPixmapTransform);
                        q.setRenderHint(QPainter::Antialiasing);
                        QPainterPath clip;
                        clip.addRoundedRect(QRectF(rect()), 6, 6);
                        q.setClipPath(clip);
                        // Scales with the aspect kept and centres the result. A 100x200 picture in
                        // a 100x100 box becomes 50x100 at x = 25; with cover set it stays 100x200
                        // at y = -50, and the rounded clip cuts off what sticks out.
                        const QSizeF s = QSizeF(picture.size())
                                             .scaled(size(), cover ? Qt::KeepAspectRatioByExpanding
                                                                   : Qt::KeepAspectRatio);
                        q.drawImage(QRectF(QPointF((width() - s.width()) / 2,
                                                   (height() - s.height()) / 2),
                                           s),
                                    picture);
                    });
    }

private:
    ui_kit::KeptDrawing _kept;
};

// The league bar: a gold fill from the left with a shine strip across its top.
class LeagueBar : public QWidget {
public:
    explicit LeagueBar(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    double fill = 0.0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The fill is clamped at painting too, so a value outside 0 to 1 cannot draw backwards or
        // past the end. At 0.4 a bar 200 wide is gold for 80.
        const double w = width() * std::clamp(fill, 0.0, 1.0);
        p.fillRect(QRectF(0, 0, w, height()), QColor(0xf2, 0xbd, 0x3c));
        p.fillRect(QRectF(0, 0, w, height() * 0.32), QColor::fromRgbF(1, 0.93, 0.62, 0.75));
    }
};

// The league badge: the Madeira shield, wood in a gold rim, drawn by code.
class Badge : public QWidget {
public:
    explicit Badge(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QImage picture;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Without a picture the cache key is 0, so the coded shield is kept under its own key and
        // gives way once a picture is set.
        _kept.paint(p, size(), QString::number(picture.cacheKey()), [this](QPainter& q) { _paint(q); });
    }

private:
    ui_kit::KeptDrawing _kept;

    void _paint(QPainter& p)
    {
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // A supplied badge picture is fitted whole and centred, and replaces the coded shield
        // entirely.
        if (!picture.isNull()) {
            const QSizeF s = QSizeF(picture.size()).scaled(size(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s),
                        picture);
            return;
        }
        const double w = width(), h = height();
        // The outline is given in fractions of the widget, so the shield scales with it. It runs
        // from the top point down the right side to the tip and back up the left as a mirror
        // image.
        QPainterPath shield;
        shield.moveTo(w * 0.5, h * 0.04);
        shield.lineTo(w * 0.92, h * 0.18);
        shield.cubicTo(w * 0.92, h * 0.62, w * 0.72, h * 0.84, w * 0.5, h * 0.96);
        shield.cubicTo(w * 0.28, h * 0.84, w * 0.08, h * 0.62, w * 0.08, h * 0.18);
        shield.closeSubpath();
        QLinearGradient wood(0, 0, w, h);
        wood.setColorAt(0, QColor(0x9a, 0x63, 0x34));
        wood.setColorAt(1, QColor(0x4e, 0x2c, 0x12));
        p.fillPath(shield, wood);
        // The rim grows with the width but does not go below 1.5, so it stays visible on a small
        // badge.
        p.setPen(QPen(QColor(0xf2, 0xc6, 0x6d), std::max(1.5, w * 0.07)));
        p.drawPath(shield);
        p.setPen(QPen(QColor(0x2e, 0x18, 0x08, 150), std::max(1.0, w * 0.03)));
        // Three plank lines, at 0.36, 0.52 and 0.68 of the height.
        for (int i = 1; i < 4; ++i) p.drawLine(QPointF(w * 0.22, h * (0.2 + 0.16 * i)),
                                               QPointF(w * 0.78, h * (0.2 + 0.16 * i)));
    }
};

// The pencil: transparent at rest, a dark backing when hovered or pressed.
class Pencil : public QPushButton {
public:
    explicit Pencil(QWidget* parent) : QPushButton(parent)
    {
        setObjectName(QStringLiteral("RefStatusEdit"));
        setToolTip(QStringLiteral("Editar status"));
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setFlat(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const bool hot = underMouse() || isDown();
        // The two digits stand for hot and enabled, giving up to four kept drawings per size; "01"
        // is the enabled pencil at rest.
        _kept.paint(p, size(), QString::number(int(hot)) + QString::number(int(isEnabled())),
                    [this, hot](QPainter& q) { _paint(q, hot); });
    }
    void _paint(QPainter& p, bool hot)
    {
        p.setRenderHint(QPainter::Antialiasing);
        // A disabled pencil gets the dark backing as well, not just a hovered or pressed one.
        if (hot || !isEnabled()) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgbF(0.07, 0.102, 0.168, 0.75));
            p.drawRoundedRect(QRectF(rect()), 4, 4);
        }
        // Drawn for a width of 22 and scaled from there. At 22, k is 1 and the box is 16 wide.
        const double k = width() / 22.0;
        const QRectF box = QRectF(rect()).adjusted(3 * k, 3 * k, -3 * k, -3 * k);
        // The origin moves to the box's bottom left and the x axis turns to point up and right, so
        // the pencil can be drawn as if it lay flat: the tip at 0, the body from t to len. With a
        // box 16 wide, len is 21.6, just short of the 22.6 diagonal.
        p.translate(box.bottomLeft());
        p.rotate(-45);
        const double len = box.width() * 1.35;
        const double t = box.width() * 0.28;
        p.setPen(Qt::NoPen);
        p.setBrush(hot ? QColor(0xff, 0xe3, 0x9a) : QColor(0xe7, 0xc4, 0x6e));
        p.drawRect(QRectF(t, -t / 2, len - t, t));
        p.setBrush(QColor(0xf6, 0xe9, 0xc8));
        QPainterPath tip;
        tip.moveTo(0, 0);
        tip.lineTo(t, -t / 2);
        tip.lineTo(t, t / 2);
        tip.closeSubpath();
        p.drawPath(tip);
        p.setBrush(QColor::fromRgbF(0.12, 0.08, 0.03));
        p.drawRect(QRectF(len - t * 1.1, -t / 2, t * 0.35, t));
    }
    // The hover state is read while painting, so entering and leaving must both ask for a repaint.
    void enterEvent(QEnterEvent* e) override
    {
        update();
        QPushButton::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override
    {
        update();
        QPushButton::leaveEvent(e);
    }

private:
    ui_kit::KeptDrawing _kept;
};

// The plate's press area: its style sheet draws only the focus ring, so it is not asked to
// draw anything while it has no focus.
class PlateButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (hasFocus()) QPushButton::paintEvent(e);
    }
};

// Makes an outlined label that lets the pointer through, so hovering or pressing on the text still
// reaches the plate button beneath. Size and position are given by place.
ui_kit::OutlineLabel* plate_label(QWidget* parent, const char* name, const QColor& colour,
                                  const QColor& outline, int outline_w, Qt::Alignment align)
{
    auto* l = new ui_kit::OutlineLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->set_color(colour);
    l->set_outline(outline, outline_w);
    l->setAlignment(align);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

}  // namespace

// Sibling widgets stack in the order they are created, so the under-picture comes first, the press
// area next, and the labels and pencil above it. The pencil takes its own clicks. home may be
// null: the plate then shows the default phrase and no portrait.
ProfilePlate::ProfilePlate(HomeHost* home, QWidget* parent)
    : DesignBox(G::PROFILE_UNDER.size(), parent), _home(home)
{
    setObjectName(QStringLiteral("RefProfilePlate"));
    const platform::AssetLocator assets;
    auto* under = new CachedPicture(this);
    under->setObjectName(QStringLiteral("RefProfileUnder"));
    under->set_image(QImage(assets.path(QStringLiteral("ui_v022/art/home_profile_under.png"))));
    place(under, QRectF(QPointF(), G::PROFILE_UNDER.size()));
    // The plate button covers the body; every label over it lets the pointer through.
    _button = new PlateButton(this);
    _button->setObjectName(QStringLiteral("RefProfileButton"));
    _button->setToolTip(QStringLiteral("Perfil"));
    _button->setCursor(Qt::PointingHandCursor);
    _button->setFocusPolicy(Qt::StrongFocus);
    _button->setFlat(true);
    _button->setStyleSheet(QStringLiteral(
        "QPushButton { background: transparent; border: none; }"
        " QPushButton:focus { border: 2px solid rgba(244,206,127,140); border-radius: 16px; }"));
    place(_button, at_body(QRectF(QPointF(), G::PROFILE_BODY.size())));
    connect(_button, &QPushButton::clicked, this, [this] {
        emit profile_requested();
        if (_home) _home->play_ui_cue();
    });
    // The filter watches the pointer enter and leave the press area, so the name label can light
    // up although it gets no pointer events itself.
    _button->installEventFilter(this);
    auto* frame = new CachedPicture(this);
    frame->setObjectName(QStringLiteral("RefProfileFrame"));
    frame->set_image(QImage(assets.path(QStringLiteral("ui_v022/art/home_profile_frame.png"))));
    place(frame, at_body(G::PROFILE_FRAME));

    const QColor outline = QColor::fromRgbF(0.043, 0.052, 0.071, 0.9);
    _status = plate_label(this, "RefProfileStatus", QColor(0xf1, 0xe6, 0xcc), outline, 3,
                          Qt::AlignHCenter | Qt::AlignTop);
    _status->setWordWrap(false);
    place(_status, at_body(G::PROFILE_STATUS), 16);
    _author = plate_label(this, "RefProfileStatusAuthor", QColor(0xf1, 0xe6, 0xcc), outline, 3,
                          Qt::AlignRight | Qt::AlignVCenter);
    _author->setText(QString::fromUtf8(STATUS_DEFAULT_AUTHOR));
    const QRectF st = at_body(G::PROFILE_STATUS);
    place(_author, QRectF(st.left(), st.top() + 22, st.width() - 6, 22), 16);
    _pencil = new Pencil(this);
    place(_pencil, at_body(G::PROFILE_STATUS_EDIT));
    connect(_pencil, &QPushButton::clicked, this, &ProfilePlate::open_status_editor);

    _portrait = new Portrait(this);
    place(_portrait, at_body(G::PROFILE_PORTRAIT));
    _name = plate_label(this, "RefProfileName", QColor(0xf8, 0xeb, 0xc8),
                        QColor::fromRgbF(0.04, 0.03, 0.01, 0.9), 4, Qt::AlignLeft | Qt::AlignVCenter);
    _name->setFont(name_font(30));
    place(_name, at_body(G::PROFILE_NAME), 30);
    _league = plate_label(this, "RefLeagueLine", QColor(0xf3, 0xdb, 0xa0), outline, 3,
                          Qt::AlignLeft | Qt::AlignVCenter);
    _league->setFont(name_font(21));
    place(_league, at_body(G::PROFILE_LEAGUE), 21);
    _bar = new LeagueBar(this);
    place(_bar, at_body(G::PROFILE_BAR));
    auto* badge = new Badge(this);
    badge->setObjectName(QStringLiteral("RefLeagueBadge"));
    place(badge, at_body(G::PROFILE_BADGE));
    _badge = badge;
    // The four labels take the bold name face at their present size; the two phrase labels then
    // switch to the medium face at 16 and are placed again, the same order of font before place
    // that refresh_status uses.
    for (QWidget* w : std::initializer_list<QWidget*>{_status, _author, _name, _league})
        w->setFont(name_font(w->font().pixelSize()));
    _status->setFont(status_font(16));
    _author->setFont(status_font(16));
    place(_status, at_body(G::PROFILE_STATUS), 16);
    place(_author, QRectF(st.left(), st.top() + 22, st.width() - 6, 22), 16);
    set_league(QStringLiteral("Madeira"), 0);
    if (home) static_cast<Portrait*>(_portrait)->picture = home->avatar_texture();
    // Comes last because it touches the phrase, the author and the pencil, which must all exist by
    // now.
    refresh_status();
}

// Where to put the plate in the surrounding layout: the body's corner shifted by the
// under-picture's offset, the offset that at_body takes off again inside.
QRectF ProfilePlate::outer_rect()
{
    return QRectF(G::PROFILE_BODY.topLeft() + G::PROFILE_UNDER.topLeft(), G::PROFILE_UNDER.size());
}

QFont ProfilePlate::status_font(int px)
{
    return platform::Fonts::body_font(px, QFont::Medium);
}

QFont ProfilePlate::name_font(int px)
{
    return platform::Fonts::body_font(px, QFont::Bold);
}

// Finds the largest size from 30 down to 16 at which the name fits NAME_ROOM. At 16 it stops even
// if the name is still too wide; set_name then elides it.
int ProfilePlate::fit_name_px(const QString& name)
{
    int px = 30;
    while (px > 16 && QFontMetricsF(name_font(px)).horizontalAdvance(name) > NAME_ROOM) --px;
    return px;
}

// The label is given its size first and then measured with the font it really has, which can
// differ from the design size. A name that is too wide is shown with an ellipsis, while a width of
// 0 skips the cut.
void ProfilePlate::set_name(const QString& name)
{
    _name_px = fit_name_px(name);
    _name->setText(name);
    place(_name, at_body(G::PROFILE_NAME), _name_px);
    const QFontMetricsF m(_name->font());
    _name->setText(m.horizontalAdvance(name) > _name->width() && _name->width() > 0
                       ? m.elidedText(name, Qt::ElideRight, _name->width())
                       : name);
    // The label may hold a shortened text, so the whole name is kept here for name() to return.
    _name->setProperty("full_name", name);
}

QString ProfilePlate::name() const
{
    return _name->property("full_name").toString();
}

void ProfilePlate::set_portrait(const QImage& picture)
{
    static_cast<Portrait*>(_portrait)->picture = picture;
    _portrait->update();
}

// The text shows lp as given, while the bar's share is clamped: 45 fills 0.45 of the bar, and 130
// reads "130 / 100" with the bar full.
void ProfilePlate::set_league(const QString& league_name, int lp)
{
    _league->setText(QStringLiteral("%1 · %2 / 100 PL").arg(league_name).arg(lp));
    _fill = std::clamp(lp / 100.0, 0.0, 1.0);
    static_cast<LeagueBar*>(_bar)->fill = _fill;
    _bar->update();
}

void ProfilePlate::set_badge(const QImage& badge)
{
    static_cast<Badge*>(_badge)->picture = badge;
    _badge->update();
}

QString ProfilePlate::league_text() const
{
    return _league->text();
}

// The phrase.

QString ProfilePlate::status_text() const
{
    account::AccountService* acc = _home ? _home->account() : nullptr;
    return acc ? acc->profile_status() : QString();
}

// Breaks the text greedily into lines no wider than room, measured in the given font. Runs of
// spaces count as one, and blank text gives an empty list.
QStringList ProfilePlate::wrap_words(const QString& text, const QFont& font, double room)
{
    const QFontMetricsF m(font);
    const auto fits = [&](const QString& s) { return m.horizontalAdvance(s) <= room; };
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // The first word of a line is accepted even when it is too wide; the loop below then cuts
        // it.
        if (fits(candidate) || line.isEmpty()) {
            line = candidate;
        } else {
            lines << line;
            line = word;
        }
        // A word too wide for the room is split wherever it stands.
        while (!fits(line) && line.size() > 1) {
            int n = int(line.size()) - 1;
            while (n > 1 && !fits(line.left(n))) --n;
            lines << line.left(n);
            line = line.mid(n);
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

// Picks the largest size from 16 to 13 at which the phrase takes at most two lines: one that needs
// three lines at 16 and 15 but two at 14 is returned at 14.
ProfilePlate::Wrapped ProfilePlate::wrap_status(const QString& text, double room)
{
    for (int px : {16, 15, 14, 13}) {
        const QStringList lines = wrap_words(text, status_font(px), room);
        if (lines.size() <= 2) return {lines.join(QLatin1Char('\n')), px};
    }
    const QFont f = status_font(13);
    const QFontMetricsF m(f);
    const QStringList lines = wrap_words(text, f, room);
    // Even at 13 there are more than two lines, so the first is kept and the second shortened
    // until it fits with the ellipsis. The rest, including the closing quote, is dropped.
    QString second = lines.value(1);
    while (second.size() > 1 && m.horizontalAdvance(second + QStringLiteral("…")) > room)
        second.chop(1);
    return {lines.value(0) + QLatin1Char('\n') + second.trimmed() + QStringLiteral("…"), 13};
}

// Brings the phrase up to date from the account and shows or hides it to suit the editor. It may
// run in the middle of an edit: the text changes underneath, but the labels stay hidden while
// _editing is set.
void ProfilePlate::refresh_status()
{
    const QString st = status_text();
    const QRectF box = at_body(G::PROFILE_STATUS);
    // The author's name belongs to the default phrase; the player's own phrase is put in quotes
    // and shown without it.
    if (st.isEmpty()) {
        _status_px = 16;
        _status->setText(QString::fromUtf8(STATUS_DEFAULT));
        _author->show();
    } else {
        const Wrapped w = wrap_status(QStringLiteral("“") + st + QStringLiteral("”"));
        _status_px = w.px;
        _status->setText(w.text);
        _author->hide();
    }
    _status->setFont(status_font(_status_px));
    place(_status, box, _status_px);
    _pencil->show();
    if (_editing) {
        _status->hide();
        _author->hide();
    } else {
        _status->show();
    }
}

QString ProfilePlate::shown_status() const
{
    // Outside an edit the text is returned even if the plate is not on screen yet, which isVisible
    // alone would miss.
    return _status->isVisible() || !_editing ? _status->text() : QString();
}

bool ProfilePlate::author_shown() const
{
    // Asks whether the label was hidden on purpose, so the answer holds before the plate itself is
    // shown.
    return !_author->isHidden();
}

// The editor.

int ProfilePlate::_status_max() const
{
    return account::AccountRules::STATUS_MAX;
}

// Builds the editor the first time it is opened and leaves it hidden. The input, note and counter
// are children of the plate and not of _editor, so the four have to be shown and hidden together
// wherever the editor opens or closes.
void ProfilePlate::_build_editor()
{
    if (_editor) return;
    _editor = new QWidget(this);
    _editor->setObjectName(QStringLiteral("StatusEditor"));
    const QRectF st = at_body(G::PROFILE_STATUS);
    place(_editor, QRectF(st.left(), st.top() - 3, st.width(), 46));
    // The editor's parts are placed in the plate's units, over the phrase.
    _input = new QLineEdit(this);
    _input->setObjectName(QStringLiteral("StatusInput"));
    _input->setMaxLength(_status_max());
    _input->setPlaceholderText(QStringLiteral("Escreva sua frase"));
    _input->setAlignment(Qt::AlignCenter);
    _input->setFrame(false);
    // A context menu would take the focus from the input, and eventFilter treats a focus loss as a
    // request to save.
    _input->setContextMenuPolicy(Qt::NoContextMenu);
    _input->setFont(status_font(16));
    _input->setStyleSheet(QStringLiteral(
        "QLineEdit { background: transparent; border: none; color: #f1e6cc;"
        " selection-background-color: rgba(217,168,64,89); }"));
    QPalette pal = _input->palette();
    pal.setColor(QPalette::PlaceholderText, QColor::fromRgbF(0.95, 0.9, 0.8, 0.45));
    _input->setPalette(pal);
    place(_input, QRectF(st.left(), st.top() - 3, st.width(), 26), 16);
    _note = new QLabel(this);
    _note->setObjectName(QStringLiteral("StatusNote"));
    _note->setTextFormat(Qt::PlainText);
    place(_note, QRectF(st.left(), st.top() + 24, st.width() - 60, 18), 12);
    _count = new QLabel(this);
    _count->setObjectName(QStringLiteral("StatusCount"));
    _count->setTextFormat(Qt::PlainText);
    _count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(_count, QRectF(st.right() - 60, st.top() + 24, 60, 18), 12);
    connect(_input, &QLineEdit::textChanged, this, &ProfilePlate::_count_changed);
    connect(_input, &QLineEdit::returnPressed, this, &ProfilePlate::save_status);
    _input->installEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(_input), static_cast<QWidget*>(_note),
                       static_cast<QWidget*>(_count), _editor})
        w->hide();
    _editor->setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool ProfilePlate::editor_open() const
{
    // Tests the input's own hidden flag, so it is false both before the editor is built and after
    // it is closed.
    return _input && !_input->isHidden();
}

void ProfilePlate::_note_text(const QString& text, const QColor& colour)
{
    _note->setText(text);
    // HexArgb keeps the alpha, which the dimmed note colour relies on.
    _note->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                             .arg(colour.name(QColor::HexArgb)));
}

// Opens the editor with the current phrase. A player without a profile sees it too, but read-only,
// unfocused and with a note to sign in.
void ProfilePlate::open_status_editor()
{
    _build_editor();
    account::AccountService* acc = _home ? _home->account() : nullptr;
    const bool logged = acc && acc->has_profile();
    const QString cur = status_text();
    // Raised before the text is set: a phrase longer than today's limit would otherwise be cut as
    // it is loaded.
    _input->setMaxLength(std::max(_status_max(), int(cur.size())));
    _input->setText(cur);
    _input->setReadOnly(!logged);
    _editing = true;
    _status->hide();
    _author->hide();
    _note_text(logged ? QString() : QStringLiteral("Entre na sua conta para salvar."), NOTE_RED);
    // Called directly because setText sends no signal when the text is unchanged. It follows the
    // note above, so the warning about an over-long phrase replaces that note.
    _count_changed();
    for (QWidget* w : {static_cast<QWidget*>(_input), static_cast<QWidget*>(_note),
                       static_cast<QWidget*>(_count), _editor})
        w->show();
    _input->raise();
    if (logged) {
        _input->setFocus(Qt::OtherFocusReason);
        _input->end(false);
    }
}

void ProfilePlate::_count_changed()
{
    if (!_input) return;
    const int n = int(_input->text().size());
    const int lim = _status_max();
    // An over-long older phrase can only shrink until it fits.
    if (_input->maxLength() > lim && n < _input->maxLength()) {
        // Suppose the limit is 40 and an older phrase has 50: deleting 3 lowers the maximum to 47,
        // and it keeps falling to 40, where it stays. It is never set below the present length,
        // which would cut the text. Setting the maximum can move the caret, so its position is put
        // back.
        const int caret = _input->cursorPosition();
        _input->setMaxLength(std::max(lim, n));
        _input->setCursorPosition(caret);
    }
    _count->setText(QStringLiteral("%1/%2").arg(n).arg(lim));
    _count->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                              .arg((n > lim ? NOTE_RED : NOTE_DIM).name(QColor::HexArgb)));
    if (n > lim) {
        _note_text(QStringLiteral("encurte para salvar"), NOTE_RED);
    } else if (_note->text() == QLatin1String("encurte para salvar")) {
        _note_text(QString(), NOTE_RED);
    }
}

// Reached by Return and by losing focus. An unchanged phrase just closes the editor; a changed one
// is sent, and the editor stays open until the answer comes.
void ProfilePlate::save_status()
{
    account::AccountService* acc = _home ? _home->account() : nullptr;
    if (!acc || !acc->has_profile() || !_input) return;
    // The cleaned text is what gets compared and sent, so edits that cleaning removes do not count
    // as a change.
    const QString t = account::AccountRules::clean_status(_input->text());
    if (t.toUcs4().size() > _status_max()) {
        _count_changed();
        return;
    }
    if (t == status_text()) {
        close_status_editor();
        return;
    }
    if (acc->set_status(t)) {
        // Read-only while waiting: the text cannot change, and eventFilter does not save again if
        // focus leaves. on_status_saved and on_status_failed lift it. If the request could not
        // start, the field stays editable for another try.
        _input->setReadOnly(true);
        _note_text(QStringLiteral("salvando…"), NOTE_DIM);
    } else {
        _note_text(QStringLiteral("sem conexão"), NOTE_RED);
    }
}

void ProfilePlate::on_status_saved(const QString&)
{
    // _editing is cleared before the widgets are hidden, because hiding the focused input takes
    // its focus and would start another save. The phrase is refreshed even if the editor was
    // closed in the meantime.
    if (editor_open()) {
        _input->setReadOnly(false);
        _editing = false;
        for (QWidget* w : {static_cast<QWidget*>(_input), static_cast<QWidget*>(_note),
                           static_cast<QWidget*>(_count), _editor})
            w->hide();
    }
    refresh_status();
}

void ProfilePlate::on_status_failed(const QString&, const QString& message)
{
    // A failure that arrives after the editor was closed is dropped. Otherwise the typed text
    // stays for another try, and an empty message is replaced by a general one.
    if (!editor_open()) return;
    account::AccountService* acc = _home ? _home->account() : nullptr;
    if (acc && acc->has_profile()) _input->setReadOnly(false);
    _note_text(message.isEmpty() ? QStringLiteral("não foi possível salvar") : message, NOTE_RED);
}

// Closes without saving and shows the stored phrase again; what was typed is dropped, since the
// next opening loads the text afresh.
void ProfilePlate::close_status_editor()
{
    if (!editor_open()) return;
    // Cleared before the focus goes, so closing never saves.
    _editing = false;
    for (QWidget* w : {static_cast<QWidget*>(_input), static_cast<QWidget*>(_note),
                       static_cast<QWidget*>(_count), _editor})
        w->hide();
    if (_input->hasFocus()) _input->clearFocus();
    refresh_status();
}

// Walks up from the widget to the plate. The input and the pencil, with their children, count as
// the editor; the note, the counter and the rest of the plate do not.
bool ProfilePlate::is_editor_part(const QWidget* w) const
{
    for (; w; w = w->parentWidget()) {
        if (w == _input || w == _pencil) return true;
        if (w == this) return false;
    }
    return false;
}

// For a press elsewhere while the editor is open. A focused input gives up its focus, which saves
// through eventFilter; one without focus, as when signed out, is closed unsaved.
void ProfilePlate::outside_press()
{
    if (!_editing || !_input) return;
    if (_input->hasFocus()) _input->clearFocus();  // saves through the focus loss
    else close_status_editor();
}

bool ProfilePlate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _input) {
        // The two conditions leave out closing, where _editing is already cleared, and a save that
        // is under way or a signed-out player, where the field is read-only.
        if (event->type() == QEvent::FocusOut && _editing && !_input->isReadOnly()) save_status();
        // Escape gives up the edit. Returning true stops the key here, so the input does not
        // handle it too.
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            close_status_editor();
            return true;
        }
    }
    if (watched == _button) {
        if (event->type() == QEvent::Enter) _name->setProperty("hot", true), static_cast<ui_kit::OutlineLabel*>(_name)->set_color(QColor(0xf4, 0xce, 0x7f));
        if (event->type() == QEvent::Leave) static_cast<ui_kit::OutlineLabel*>(_name)->set_color(QColor(0xf8, 0xeb, 0xc8));
    }
    // The other events go on to the base class, so the input and the button still react normally.
    return DesignBox::eventFilter(watched, event);
}

}  // namespace hub
