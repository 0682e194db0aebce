/*
 * Lays out the profile page on a scaled design sheet and keeps its five collections, count line,
 * detail panel and statistics in step with the player's look. The tab names in TABS key the hashes
 * of areas, grids, buttons and bars, while the avatar gallery is held apart from the other four
 * grids. A gallery's inspected signal goes to inspect(), which records the id and redraws the
 * detail panel; set_profile_tab() reads the stored choices again and ends in refresh(). Card
 * states are worked out from the look on every call, so a change in the look shows after the next
 * refresh(). Construction has to finish every part before the first set_profile_tab(), because
 * that call touches them all.
 */
#include "hub/profile_page.h"

#include <QGridLayout>
#include <QHideEvent>
#include <QShowEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "account/account_service.h"
#include "account/nickname_editor.h"
#include "monetization/premium_art.h"
#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "ui_kit/kept_drawing.h"
#include "ui_kit/ref_page.h"
#include "ui_kit/touch_scroll.h"
#include "economy/crown_store_catalog.h"
#include "hub/art_scrollbar.h"
#include "hub/look_detail.h"
#include "hub/home_style.h"
#include "hub/profile_host.h"
#include "hub/profile_geometry.h"
#include "league/catalog.h"
#include "player/avatar_catalog.h"
#include "player/look.h"
#include "player/standing.h"
#include "profile/badge_gallery.h"
#include "profile/emote_gallery.h"
#include "profile/frame_gallery.h"
#include "profile/title_gallery.h"
#include "emote/emote_fx.h"
#include "profile/premium_cosmetics.h"
#include "profile/title_tag.h"
#include "ranked/progression.h"
#include "ui_kit/confirm_box.h"

namespace hub {

using player::AvatarCatalog;
using profile::PremiumCosmetics;
using economy::CrownStoreCatalog;

namespace {

using G = ProfileGeometry;
constexpr QRectF BACK = G::BACK;
constexpr QRectF COUNT = G::COUNT;
constexpr QRectF GALLERY = G::GALLERY;
constexpr QRectF NOTE = G::NOTE;
constexpr QRectF DETAIL = G::DETAIL;
constexpr QRectF INFO = G::INFO;
constexpr QRectF STATS = G::STATS;

// These four arrays run parallel to ProfilePage::TABS: index i names the same tab in each, so a
// new order has to be made in all of them. The labels hold accented letters and are read as UTF-8,
// the node names as Latin-1.
const char* const TAB_LABELS[5] = {"AVATARES", "ÍCONES", "MOLDURAS", "EMOTES", "TÍTULOS"};
const char* const TAB_NODES[5] = {"ProfileTabAvatars", "ProfileTabIcons", "ProfileTabFrames",
                                  "ProfileTabEmotes", "ProfileTabTitles"};
const char* const SCROLL_NODES[5] = {"AvatarGalleryScroll", "BadgeGalleryScroll",
                                     "FrameGalleryScroll", "EmoteGalleryScroll",
                                     "TitleGalleryScroll"};
const char* const GALLERY_NODES[5] = {"AvatarGallery", "BadgeGallery", "FrameGallery",
                                      "EmoteGallery", "TitleGallery"};

// The mask drops the alpha byte and the padding keeps six digits: 0x0000ff gives "#0000ff", where
// an unpadded "#ff" would be no valid colour.
QString css(QRgb c)
{
    return QStringLiteral("#%1").arg(c & 0xffffff, 6, 16, QLatin1Char('0'));
}

// Texts of the page in the game's serif; the sheet sets the size when it places them.
QLabel* plain_label(QWidget* parent, const QString& name, QRgb colour, bool bold = false)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // Plain text keeps QLabel from guessing at rich text, so a name or note with angle brackets
    // shows as written.
    l->setTextFormat(Qt::PlainText);
    l->setFont(platform::Fonts::body_font(14, bold ? QFont::Bold : QFont::Medium));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(css(colour)));
    return l;
}

// The note under the tabs sits in a dark well only while it has something to say.
QString note_style(const QString& text, QRgb colour)
{
    if (text.isEmpty()) return QStringLiteral("color: %1; background: transparent;").arg(css(colour));
    return QStringLiteral("color: %1; background: rgba(6, 10, 20, 200); border: 1px solid rgba(217, 178, 95, 130);"
                          " border-radius: 10px; padding: 8px;")
        .arg(css(colour));
}

QPushButton* text_button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFont(platform::Fonts::title_font(18, QFont::Bold));
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::StrongFocus);
    // The pressed rule stands last because a pressed button is normally hovered as well, and
    // between rules of equal weight the later one wins. Its top padding nudges the caption down
    // while the button is held.
    b->setStyleSheet(QStringLiteral(
        "QPushButton { color: #f6d27a; background: #192642; border: 2px solid #b8913f;"
        " border-radius: 4px; }"
        "QPushButton:hover, QPushButton:focus { color: #ffe6a0; background: #263a62;"
        " border-color: #f0c45c; }"
        "QPushButton:pressed { color: #ffe6a0; background: #0e1729; border-color: #f0c45c;"
        " padding-top: 3px; }"));
    return b;
}

// A statistics cell's body: its lines drawn 3 design pixels closer than the face's own
// spacing, so the four lines fit the cell; a line too long for the cell ends with "…".
class StatsBody : public QLabel {
public:
    // The colour is kept here because paintEvent() draws the text itself and never asks the style
    // sheet or palette for one.
    StatsBody(QWidget* parent, QColor colour) : QLabel(parent), _colour(colour) {}

protected:
    // Takes the place of QLabel's own painting, so alignment and word wrap set on the label have
    // no effect. Each newline in the text starts a new row at the left edge.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(_colour);
        const QFontMetricsF fm(font());
        // The squeeze grows with the font: 3 px at 14 px, 6 px at 28 px. It needs a font sized in
        // pixels, since pixelSize() is -1 for one sized in points.
        const double squeeze = 3.0 * font().pixelSize() / 14.0;
        double y = 0;
        for (const QString& line : text().split(u'\n')) {
            // Drawing at a point places the baseline there, so the ascent is added to make y the
            // top of the row.
            p.drawText(QPointF(0, y + fm.ascent()), fm.elidedText(line, Qt::ElideRight, width()));
            y += fm.height() - squeeze;
        }
    }

private:
    QColor _colour;
};

// One tab on the left: its painted plate (selected or not), an icon and the label.
class TabButton : public QPushButton {
public:
    TabButton(const QString& text, QImage icon, int px, QWidget* parent)
        : QPushButton(parent), _text(text), _icon(std::move(icon)), _px(px)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(text);
        // The caption is painted below, but the press reports carry it.
        setText(text);
    }
    // When set, this painter is used instead of the icon image, and it receives the icon box in
    // the button's own pixels.
    std::function<void(QPainter&, const QRectF&)> draw_icon;
    // The widget must be a child of this button, since its geometry is given in the button's
    // coordinates. The pointer does not own it; the Qt parent does.
    void set_icon_widget(QWidget* w)
    {
        _icon_widget = w;
        // Places the widget at once instead of waiting for the next resize. A null event is fine
        // because the override neither reads it nor passes it on.
        resizeEvent(nullptr);
    }
    void set_selected(bool on)
    {
        if (on == _selected) return;
        _selected = on;
        update();
    }
    bool selected() const { return _selected; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The tab's look changes with its state only: it is drawn once per state and size.
        const bool lit = underMouse() || hasFocus();
        QPainter painter(this);
        // The key joins both flags, for example "10" for a selected tab without hover or focus,
        // which makes four possible drawings per size. Anything else _draw() comes to depend on
        // has to enter the key too, or an old drawing would stay.
        _kept.paint(painter, size(), QStringLiteral("%1%2").arg(int(_selected)).arg(int(lit)),
                    [this, lit](QPainter& p) { _draw(p, lit); });
    }

    void _draw(QPainter& p, bool lit)
    {
        // Static, so the two plates are loaded at the first drawing and shared by all tabs.
        static const QImage plain = ui_kit::RefPage::tex(QStringLiteral("pf_tab"));
        static const QImage chosen = ui_kit::RefPage::tex(QStringLiteral("pf_tab_sel"));
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QImage& art = _selected ? chosen : plain;
        if (!art.isNull()) {
            p.drawImage(QRectF(rect()), art);
        } else {
            // Without the plate picture the tab still shows its state: a rounded box, green when
            // selected and dark blue otherwise.
            p.setPen(QPen(QColor(0xb8913f), 2));
            p.setBrush(QColor(_selected ? 0x2a5a36 : 0x192642));
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
        }
        if (lit) p.fillRect(rect().adjusted(4, 4, -4, -4), QColor(255, 230, 160, 28));
        // The tab is designed 78 units high and everything inside scales with its real height. At
        // 117 px k is 1.5, so the icon box starts at (21, 18) and is 81 px square.
        const double k = height() / 78.0;
        const QRectF icon_box(14 * k, 12 * k, 54 * k, 54 * k);
        if (draw_icon) draw_icon(p, icon_box);
        else if (!_icon.isNull()) {
            const QSize want = icon_box.size().toSize();
            // The smooth scaling is redone only when the box changes. The box asked for is
            // remembered, not the size that came out: a 100x50 icon in a 54x54 box becomes 54x27,
            // and comparing that with the box would rescale on every drawing.
            if (_icon_for != want && !want.isEmpty()) {
                _icon_scaled = _icon.scaled(want, Qt::KeepAspectRatio, Qt::SmoothTransformation);
                _icon_for = want;
            }
            const QSizeF got = _icon_scaled.size();
            p.drawImage(QRectF(icon_box.center() - QPointF(got.width() / 2, got.height() / 2), got),
                        _icon_scaled);
        }
        // The floor of 6 keeps the font valid on a very small tab: a 20 px caption at k = 0.25
        // would be 5 and is raised to 6.
        QFont f = platform::Fonts::title_font(std::max(6, int(_px * k)));
        p.setFont(f);
        p.setPen(QColor(0xf1e6c8));
        // The caption starts 78 units in, past the icon box that ends at 68, and the width leaves
        // 8 units free on the right.
        p.drawText(QRectF(78 * k, 0, width() - 86 * k, height()), Qt::AlignVCenter | Qt::AlignLeft, _text);
    }

    void resizeEvent(QResizeEvent*) override
    {
        const double k = height() / 78.0;
        // The same box as icon_box in _draw(); the two have to change together or the widget icon
        // would sit apart from the painted ones.
        if (_icon_widget) _icon_widget->setGeometry(QRectF(14 * k, 12 * k, 54 * k, 54 * k).toRect());
    }

private:
    QString _text;
    QImage _icon;
    QImage _icon_scaled;
    QSize _icon_for;
    int _px;
    bool _selected = false;
    QWidget* _icon_widget = nullptr;
    ui_kit::KeptDrawing _kept;
};

}  // namespace

// The page.

ProfilePage::ProfilePage(ProfileHost* hub, QWidget* parent)
    : ArtPage(QStringLiteral("perfil_bg"), REF, parent), _hub(hub), _look(hub->services().look)
{
    // The initialiser has already read the look through hub, so hub must not be null and its
    // services must exist before the page is made.
    setObjectName(QStringLiteral("ProfilePage"));
    _build();
}

// The closing set_profile_tab() runs a full refresh, which writes to the count line, detail panel,
// names and identity row. It therefore has to stay after every other build step.
void ProfilePage::_build()
{
    DesignBox* s = sheet();
    QPushButton* back = text_button(s, QStringLiteral("ProfileBack"), QStringLiteral("VOLTAR"));
    s->place(back, BACK, 22);
    connect(back, &QPushButton::clicked, this, [this] { _hub->back(); });

    _count = plain_label(s, QStringLiteral("GalleryCount"), 0xf0cf7a);
    _count->setAlignment(Qt::AlignCenter);
    s->place(_count, COUNT, 21);

    _build_galleries();
    // The avatars area's resize is the trigger for refitting the cards of all collections. The
    // filter can be set only once _build_galleries() has filled _scrolls.
    _scrolls.value(QStringLiteral("avatars"))->installEventFilter(this);
    _build_tabs();
    _build_actions();

    _note = plain_label(s, QStringLiteral("AvatarNote"), HomeStyle::MUTED);
    _note->setStyleSheet(note_style({}, HomeStyle::MUTED));
    _note->setWordWrap(true);
    _note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    s->place(_note, NOTE, 17);

    _detail = new LookDetail(s);
    s->place(_detail, DETAIL);
    connect(_detail->apply, &QPushButton::clicked, this, &ProfilePage::request_apply_inspected);

    _build_identity();
    _build_stats();
    set_profile_tab(QStringLiteral("avatars"));
}

void ProfilePage::_build_galleries()
{
    DesignBox* s = sheet();
    // Wraps gallery i in its scroll area and files the area and its bar under the tab's name.
    // setWidget() hands the gallery, made without a parent, to the area.
    const auto add_scroll = [&](int i, QWidget* gallery) {
        auto* area = new QScrollArea(s);
        area->setObjectName(QString::fromLatin1(SCROLL_NODES[i]));
        area->setFrameShape(QFrame::NoFrame);
        // Both native bars stay off: ArtScrollbar stands in for the vertical one, and
        // _fit_galleries() counts on the full width of the area being free for cards.
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                                           "{ background: transparent; }"));
        gallery->setObjectName(QString::fromLatin1(GALLERY_NODES[i]));
        area->setWidget(gallery);
        // The gallery keeps its own height, which may exceed the area's; that difference is what
        // can be scrolled.
        area->setWidgetResizable(false);
        s->place(area, GALLERY);
        area->setVisible(i == 0);
        _scrolls.insert(QString::fromLatin1(TABS[i]), area);
        ui_kit::TouchScroll::attach(area, _hub->frame_clock());
        // The collection's bar, cut from the page picture; it shows with its collection.
        const ArtScrollbar::Art art{G::BAR, G::GRAB, G::TRACK, G::UP, G::DOWN};
        ArtScrollbar* bar =
            ArtScrollbar::make(s, area, art, 204, QString::fromLatin1(SCROLL_NODES[i]) + QStringLiteral("Bar")).bar;
        _arrows.insert(QString::fromLatin1(TABS[i]), bar);
    };

    // This gallery lives in _avatars and not in _grids, so every loop over _grids has to treat it
    // separately.
    _avatars = new profile::AvatarGallery;
    _avatars->setup(this, 4, QSize(152, 190));
    connect(_avatars, &profile::AvatarGallery::inspected, this,
            [this](const QString& id) { inspect(QStringLiteral("avatars"), id); });
    add_scroll(0, _avatars);

    struct Spec {
        int index;
        profile::LookGallery* gallery;
        int columns;
        QSize card;
    };
    const QSize card(152, 190);
    // The emote gallery is fetched below as specs[2] with a static_cast, so the order of these
    // rows matters as much as their index field. The card sizes and column counts are repeated in
    // _fit_galleries() and must agree with it.
    const Spec specs[] = {
        {1, new profile::BadgeGallery, 4, card},
        {2, new profile::FrameGallery, 4, card},
        {3, new profile::EmoteGallery, 4, card},
        {4, new profile::TitleGallery, 3, QSize(208, 150)},
    };
    // The emote icons move on the home's own frame clock, with everything else.
    if (auto* emotes = static_cast<profile::EmoteGallery*>(specs[2].gallery); _hub->frame_clock())
        emotes->bind_clock(_hub->frame_clock());
    for (const Spec& sp : specs) {
        // A copy for the lambda below, which outlives this loop.
        const QString tab = QString::fromLatin1(TABS[sp.index]);
        sp.gallery->setup(this, sp.columns, sp.card);
        sp.gallery->adjustSize();
        connect(sp.gallery, &profile::LookGallery::inspected, this,
                [this, tab](const QString& id) { inspect(tab, id); });
        _grids.insert(tab, sp.gallery);
        add_scroll(sp.index, sp.gallery);
    }
}

// Sizes every collection's cards from the sheet's scale, whether or not its tab is showing, so
// switching tabs needs no new fit.
void ProfilePage::_fit_galleries()
{
    // The cards follow the page's scale, and never grow past the room of their columns: a
    // smaller window must not cut the last column.
    const double k = sheet()->scale();
    for (auto it = _scrolls.constBegin(); it != _scrolls.constEnd(); ++it) {
        const bool titles = it.key() == QLatin1String("titles");
        const QSize design = titles ? QSize(208, 150) : QSize(152, 190);
        // Four columns have three gaps between them and three columns have two; only what remains
        // after the gaps is shared out below.
        const int columns = titles ? 3 : 4;
        const int spacing = profile::LookGallery::SPACING;
        // The area itself (no frame, no bars): its viewport follows it only after this resize.
        const int room = (it.value()->width() - (columns - 1) * spacing) / columns;
        // At scale 0.5 an avatar card wants 76 px; if the columns have room for only 70, it
        // becomes 70 wide and, by its 152:190 shape, 88 high. The floor of 40 is applied last, so
        // it wins over a smaller room.
        const int w = std::max(40, std::min(int(std::lround(design.width() * k)), room));
        const QSize card(w, int(std::lround(w * double(design.height()) / design.width())));
        if (it.key() == QLatin1String("avatars")) _avatars->set_card_size(card);
        else if (profile::LookGallery* g = _grids.value(it.key())) g->set_card_size(card);
    }
}

// Refits the cards when the avatars area changes size. By the time the event arrives the area
// already has its new width, and passing the event on lets the area handle it as usual.
bool ProfilePage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == _scrolls.value(QStringLiteral("avatars")))
        _fit_galleries();
    return ArtPage::eventFilter(watched, event);
}

void ProfilePage::_build_tabs()
{
    DesignBox* s = sheet();
    auto* holder = new QWidget(s);
    holder->setObjectName(QStringLiteral("ProfileTabs"));
    s->place(holder, G::TABS);
    // The holder covers the tab column without being the tabs' parent, so it must let the mouse
    // through.
    holder->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The last two stay empty: the emote tab carries a child widget and the title tab paints its
    // own icon.
    const QImage icons[5] = {
        ui_kit::RefPage::tex(QStringLiteral("pf_ico_avatares")),
        ui_kit::RefPage::tex(QStringLiteral("pf_ico_icones")),
        QImage(platform::AssetLocator().path(QStringLiteral("monetization/frames/elo_ouro.png"))),
        {},
        {},
    };
    for (int i = 0; i < 5; ++i) {
        const QString tab = QString::fromLatin1(TABS[i]);
        auto* b = new TabButton(QString::fromUtf8(TAB_LABELS[i]), icons[i], i == 2 ? 20 : 23, s);
        b->setObjectName(QString::fromLatin1(TAB_NODES[i]));
        if (i == 3) {
            // The emote tab's icon: the emote standing still.
            auto* still = emote::EmoteFx::make(QStringLiteral("emote_boa_jogada"), 44, b);
            still->playing = false;
            // Presses over the icon have to count as presses on the tab.
            still->setAttribute(Qt::WA_TransparentForMouseEvents);
            still->setObjectName(QStringLiteral("ProfileTabEmoteIcon"));
            b->set_icon_widget(still);
        }
        if (i == 4)
            b->draw_icon = [](QPainter& p, const QRectF& r) {
                monetization::PremiumArt::icon(p, QStringLiteral("scroll"), r, QColor(0xf6d27a));
            };
        s->place(b, G::tab(i));
        connect(b, &QPushButton::clicked, this, [this, tab] { set_profile_tab(tab); });
        _tab_buttons.insert(tab, b);
    }
}

// The photo is not changed here; both photo buttons hand over to the host, and the third opens the
// personalising screen through it.
void ProfilePage::_build_actions()
{
    DesignBox* s = sheet();
    QPushButton* change = text_button(s, QStringLiteral("ChangePhoto"), QStringLiteral("ALTERAR FOTO"));
    s->place(change, G::action(0), 18);
    connect(change, &QPushButton::clicked, this, [this] { _hub->pick_photo(); });
    QPushButton* remove =
        text_button(s, QStringLiteral("RemovePhoto"), QStringLiteral("REMOVER FOTO"));
    s->place(remove, G::action(1), 18);
    connect(remove, &QPushButton::clicked, this, [this] { _hub->request_remove_photo(); });
    QPushButton* personalize =
        text_button(s, QStringLiteral("OpenPersonalize"), QStringLiteral("PERSONALIZAR"));
    personalize->setToolTip(QStringLiteral("Ícone, título, moldura, tabuleiro e peças"));
    s->place(personalize, G::action(2), 18);
    connect(personalize, &QPushButton::clicked, this,
            [this] { _hub->open_premium(QStringLiteral("personalize")); });
}

void ProfilePage::_build_stats()
{
    DesignBox* s = sheet();
    const auto& modes = ranked::Progression::MODES;
    for (std::size_t i = 0; i < modes.size(); ++i) {
        const QString id = QString::fromLatin1(modes[i].id);
        // Two columns by two rows: i = 3 lands in column 1, row 1. The 6 and 4 on either side of
        // the middle leave a gutter of 12 across and 8 down. A fifth mode would start a third row
        // below STATS.
        const QRectF cell(STATS.left() + (i % 2) * (STATS.width() / 2 + 6),
                          STATS.top() + (i / 2) * (STATS.height() / 2 + 4),
                          STATS.width() / 2 - 6, STATS.height() / 2 - 4);
        QLabel* title = plain_label(s, QStringLiteral("Stats_") + id, 0xf3c95f, true);
        title->setText(ranked::Progression::title(id).toUpper());
        s->place(title, QRectF(cell.left(), cell.top(), cell.width(), 24), 17);
        auto* body = new StatsBody(s, QColor(0xe7e0cc));
        body->setObjectName(QStringLiteral("StatsBody_") + id);
        body->setTextFormat(Qt::PlainText);
        body->setFont(platform::Fonts::body_font(14));
        s->place(body, QRectF(cell.left(), cell.top() + 24, cell.width(), cell.height() - 24), 14);
        _stats.insert(id, body);
    }
    // Fills the cells with their never-played text until the account's map arrives.
    set_ranked({});
}

void ProfilePage::set_ranked(const QVariantMap& ranked)
{
    // A rhythm the map lacks reads as never played.
    ranked::Progression progression;
    // Loaded into a fresh Progression on each call, so no figures of an earlier account carry
    // over. The cells' keys are the mode ids that summary() expects.
    progression.load_account(ranked);
    for (auto it = _stats.constBegin(); it != _stats.constEnd(); ++it)
        it.value()->setText(progression.summary(it.key()));
}

// Tabs and inspection.

void ProfilePage::set_profile_tab(const QString& tab)
{
    // Set first, because the count line refreshed at the end reads it. A name outside TABS would
    // hide every area and leave the count on the avatars' text.
    _tab = tab;
    for (auto it = _scrolls.constBegin(); it != _scrolls.constEnd(); ++it)
        it.value()->setVisible(it.key() == tab);
    for (auto it = _tab_buttons.constBegin(); it != _tab_buttons.constEnd(); ++it)
        static_cast<TabButton*>(it.value())->set_selected(it.key() == tab);
    if (tab == QLatin1String("icons")) inspected_badge = _look->choice(QStringLiteral("badge"));
    if (tab == QLatin1String("frames")) {
        const QString pref = _look->choice(QStringLiteral("frame"));
        // "liga" and "auto" are treated as one choice, as in frame_state(), so the focus falls on
        // the card that is marked selected.
        inspected_frame = pref == QLatin1String("liga") ? QStringLiteral("auto") : pref;
    }
    if (tab == QLatin1String("titles")) {
        inspected_title = _look->choice(QStringLiteral("title"));
        _grids.value(tab)->set_focus(inspected_title);
    }
    if (tab == QLatin1String("emotes")) {
        // Unlike the other tabs, this one keeps the emote last looked at, and only the first visit
        // picks the head of the list. On an empty list value(0) gives an empty id.
        if (inspected_emote.isEmpty()) inspected_emote = emote_ids().value(0);
        _grids.value(tab)->set_focus(inspected_emote);
    }
    // Frames and icons get their focus on every tab change. inspected_frame is empty until a frame
    // is inspected or the frames tab opens, and then "auto" stands in for it.
    _grids.value(QStringLiteral("frames"))
        ->set_focus(inspected_frame.isEmpty() ? QStringLiteral("auto") : inspected_frame);
    _grids.value(QStringLiteral("icons"))->set_focus(inspected_badge);
    refresh();
}

// Returns only the avatars to the one worn: the host's inspected id and the gallery's focus are
// cleared together, since leaving either would keep an old card in view. Badges, frames, titles
// and emotes keep their inspected ids.
void ProfilePage::focus_current_look()
{
    _hub->set_inspected_avatar({});
    _avatars->focus_id.clear();
    _avatars->update_states();
}

// The avatar's id is kept by the host, the others in the page's own members. Only the detail panel
// is redrawn, because looking at a card changes neither the count nor any card's state.
void ProfilePage::inspect(const QString& tab, const QString& id)
{
    if (tab == QLatin1String("avatars")) _hub->set_inspected_avatar(id);
    else if (tab == QLatin1String("icons")) inspected_badge = id;
    else if (tab == QLatin1String("frames")) inspected_frame = id;
    else if (tab == QLatin1String("titles")) inspected_title = id;
    else if (tab == QLatin1String("emotes")) inspected_emote = id;
    _refresh_detail();
}

void ProfilePage::refresh()
{
    _avatars->update_states();
    // as_const keeps the range loop from detaching the hash, which would copy it if it were
    // shared.
    for (profile::LookGallery* g : std::as_const(_grids)) g->update_states();
    _refresh_count();
    _refresh_detail();
    refresh_names();
    refresh_identity();
}

void ProfilePage::show_note(const QString& text, bool is_error)
{
    _note->setText(text);
    _note_error = is_error;
    // The style is set with every text because the dark well depends on whether the text is empty,
    // and an error also changes the colour.
    _note->setStyleSheet(note_style(text, is_error ? 0xff8a5c : HomeStyle::MUTED));
}

void ProfilePage::showEvent(QShowEvent* event)
{
    ArtPage::showEvent(event);
    // The bars are cut from the page picture, which loads with the first showing.
    if (has_background() && !_arrows.isEmpty() && !_arrows.begin().value()->has_art()) {
        // The bars get their art together, so checking the first one is enough. If the background
        // is not there yet, the next showing tries again.
        const QImage art = ui_kit::RefPage::tex(QStringLiteral("perfil_bg"));
        for (ArtScrollbar* bar : std::as_const(_arrows)) bar->set_art(art);
    }
    // Every opening starts from the look in force; the tab stays as it was.
    if (!event->spontaneous()) {
        // Spontaneous events come from the window system, for example when a minimised window
        // returns; those leave the inspected avatar alone.
        focus_current_look();
        refresh();
    }
}

// Minimising the window sends a spontaneous hide, and the avatar pictures then stay loaded.
void ProfilePage::hideEvent(QHideEvent* event)
{
    ArtPage::hideEvent(event);
    // A hidden page keeps no card pictures; they come back with the next drawing.
    if (!event->spontaneous()) _avatars->unload_art();
}

void ProfilePage::_refresh_count()
{
    // Counts the gallery's cards that satisfy the predicate, so the figures follow the cards on
    // show and not the whole catalogue.
    const auto count = [](const profile::LookGallery* g, auto pred) {
        int n = 0;
        for (const QString& id : g->card_ids())
            if (pred(id)) ++n;
        return n;
    };
    QString text;
    if (_tab == QLatin1String("icons")) {
        text = QStringLiteral("Ícone em uso: ") + badge_display(_look->choice(QStringLiteral("badge")));
    } else if (_tab == QLatin1String("frames")) {
        const profile::LookGallery* g = _grids.value(_tab);
        const int n = count(g, [&](const QString& id) {
            return id != QLatin1String("auto") && frame_state(id) != QLatin1String("locked");
        });
        // The "auto" card is no frame to unlock, so it is left out on both sides: 10 cards give a
        // total of 9. A selected frame counts as unlocked, since only "locked" is refused.
        text = QStringLiteral("%1 de %2 molduras liberadas").arg(n).arg(g->card_ids().size() - 1);
    } else if (_tab == QLatin1String("titles")) {
        const profile::LookGallery* g = _grids.value(_tab);
        const int n = count(g, [&](const QString& id) {
            return id != QLatin1String("auto") && !id.isEmpty() &&
                   title_state(id) != QLatin1String("locked");
        });
        // Two cards are taken off here, "auto" and the empty id for no title, matching the two
        // exceptions in the predicate above.
        text = QStringLiteral("%1 de %2 títulos liberados").arg(n).arg(g->card_ids().size() - 2);
    } else if (_tab == QLatin1String("emotes")) {
        const profile::LookGallery* g = _grids.value(_tab);
        const int n = count(g, [&](const QString& id) {
            // A "pass" emote is not yet held and does not count. No card is subtracted from the
            // total, as emotes have no automatic choice.
            const QString st = emote_state(id);
            return st == QLatin1String("free") || st == QLatin1String("owned");
        });
        text = QStringLiteral("%1 de %2 emotes liberados").arg(n).arg(g->card_ids().size());
    } else {
        const QStringList ids = _avatars->card_ids();
        int n = 0;
        for (const QString& id : ids)
            if (_look->avatar_unlocked(id)) ++n;
        text = QStringLiteral("%1 de %2 avatares conquistados").arg(n).arg(ids.size());
    }
    _count->setText(text);
}

// States and names.

QString ProfilePage::badge_state(const QString& id) const
{
    // "auto" is open to everyone and is not put to the look. A refused badge reads "locked" even
    // if it is the stored choice, because that test comes first.
    const bool ok = id == QLatin1String("auto") ||
                    _look->allowed(QStringLiteral("badge"), id);
    if (!ok) return QStringLiteral("locked");
    return id == _look->choice(QStringLiteral("badge")) ? QStringLiteral("selected")
                                                               : QStringLiteral("unlocked");
}

QString ProfilePage::frame_state(const QString& id) const
{
    const bool ok = id == QLatin1String("auto") ||
                    _look->allowed(QStringLiteral("frame"), id);
    if (!ok) return QStringLiteral("locked");
    QString pref = _look->choice(QStringLiteral("frame"));
    // The frame cards are compared under "auto", so a stored "liga" marks that card as selected.
    if (pref == QLatin1String("liga")) pref = QStringLiteral("auto");
    return id == pref ? QStringLiteral("selected") : QStringLiteral("unlocked");
}

QString ProfilePage::title_state(const QString& id) const
{
    // The empty id means wearing no title, which is as free to choose as "auto".
    const bool ok = id == QLatin1String("auto") || id.isEmpty() ||
                    _look->allowed(QStringLiteral("title"), id);
    if (!ok) return QStringLiteral("locked");
    return id == _look->choice(QStringLiteral("title")) ? QStringLiteral("selected")
                                                               : QStringLiteral("unlocked");
}

// The order of the tests decides: a pass emote the player already holds reads "owned", and "pass"
// is left for those still to be earned.
QString ProfilePage::emote_state(const QString& id) const
{
    for (const auto& [fid, text] : CrownStoreCatalog::FREE_EMOTES)
        if (fid == id) return QStringLiteral("free");
    if (_look->holdings().owns(id)) return QStringLiteral("owned");
    for (const auto& pe : CrownStoreCatalog::PASS_EMOTES)
        if (pe.id == id) return QStringLiteral("pass");
    return QStringLiteral("locked");
}

// Free emotes come first, then those of the pass, then the store's. The head of this list is what
// the emotes tab inspects on its first visit.
QStringList ProfilePage::emote_ids()
{
    QStringList ids;
    for (const auto& [id, text] : CrownStoreCatalog::FREE_EMOTES) ids << id.toString();
    for (const auto& pe : CrownStoreCatalog::PASS_EMOTES) ids << pe.id.toString();
    for (const auto& item : CrownStoreCatalog::of_kind(u"emote")) ids << item.id.toString();
    return ids;
}

// Looks in the same three places as emote_ids(), and an id found in none is returned as it is, so
// the label is never blank for a non-empty id.
QString ProfilePage::emote_text(const QString& id)
{
    for (const auto& [fid, text] : CrownStoreCatalog::FREE_EMOTES)
        if (fid == id) return text.toString();
    for (const auto& pe : CrownStoreCatalog::PASS_EMOTES)
        if (pe.id == id) return pe.text.toString();
    const auto item = CrownStoreCatalog::item(id);
    return item.valid() ? item.name.toString() : id;
}

QString ProfilePage::badge_display(const QString& id)
{
    if (id == QLatin1String("auto")) return QStringLiteral("Automático");
    const QString name = PremiumCosmetics::badge_name(id);
    // Any id without a name, including the empty one, reads as no badge.
    return name.isEmpty() ? QStringLiteral("Nenhum") : name;
}

QString ProfilePage::frame_display(const QString& id)
{
    // An empty frame id reads as automatic, which suits inspected_frame before its first use. For
    // titles the empty id is a choice of its own.
    if (id == QLatin1String("auto") || id.isEmpty()) return QStringLiteral("Automática");
    return PremiumCosmetics::frame_name(id);
}

QString ProfilePage::title_display(const QString& id)
{
    if (id == QLatin1String("auto")) return QStringLiteral("Automático");
    if (id.isEmpty()) return QStringLiteral("Sem título");
    return PremiumCosmetics::title_text(id);
}

QString ProfilePage::_league_id() const
{
    // The clamp keeps a standing outside the catalogue from indexing past it: -1 gives the first
    // league and COUNT gives the last.
    return league::Catalog::id_at(std::clamp(_hub->services().standing->league(), 0, league::Catalog::COUNT - 1));
}

// profile::GalleryHub

bool ProfilePage::avatar_unlocked(const QString& id) const
{
    return _look->avatar_unlocked(id);
}

QString ProfilePage::avatar_lock_hint(const QString& id) const
{
    return _look->avatar_lock_hint(id);
}

QImage ProfilePage::avatar_texture(const QString& id) const
{
    return _hub->avatar_texture(id);
}

QString ProfilePage::current_avatar_id() const
{
    return _look->avatar();
}

QImage ProfilePage::custom_avatar() const
{
    return _hub->custom_avatar();
}

// profile::LookGalleryHub

player::Holdings ProfilePage::holdings() const
{
    // Returned by value, so a gallery holds a snapshot and has to ask again after a purchase.
    return _look->holdings();
}

QString ProfilePage::cosmetic_pref(const QString& kind) const
{
    // The stored choice as it is: "liga" is not turned into "auto" here, as frame_state() does.
    return _look->choice(kind);
}

QImage ProfilePage::current_picture() const
{
    return _hub->avatar_texture();
}

QString ProfilePage::current_league() const
{
    return _league_id();
}

platform::FrameClock* ProfilePage::frame_clock() const
{
    // May be null, so callers have to check before binding to it.
    return _hub ? _hub->frame_clock() : nullptr;
}

}  // namespace hub
