/*
 * Builds a page, section by section into the hub's column, where the player picks an icon, title,
 * frame, board colours, scenery and pieces. build checks once that the home, look and standing
 * exist, and the later sections rely on it. A choice becomes a tile made by option and placed by
 * add_tile. Its press asks for confirmation, stores the choice through the look or the theme
 * manager, then rebuilds the hub, so that new tiles read the new selection. Callbacks hold guarded
 * pointers, because home, hub or manager may be gone by the time of a press.
 */
#include "premium/personalize_ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

#include "cosmetics/board_colors_preview.h"
#include "cosmetics/theme_choices.h"
#include "cosmetics/theme_manager.h"
#include "league/catalog.h"
#include "monetization/club_frame.h"
#include "monetization/premium_art.h"
#include "monetization/premium_cta.h"
#include "monetization/premium_stamp.h"
#include "platform/fonts.h"
#include "player/look.h"
#include "player/standing.h"
#include "premium/premium_home.h"
#include "premium/premium_hub.h"
#include "profile/dim_effect.h"
#include "profile/frame_preview.h"
#include "profile/premium_cosmetics.h"
#include "ui_kit/confirm_box.h"

namespace premium {

using monetization::PremiumArt;
using profile::PremiumCosmetics;

namespace {

// A 56-pixel icon of the premium look, centred.
class IconPreview : public QWidget {
public:
    IconPreview(const QString& kind, const QColor& colour) : _kind(kind), _colour(colour)
    {
        // The preview takes no pointer events, so a press on it lands on the tile underneath and
        // counts as a press of the button.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setMinimumSize(56, 56);
    }
    QString kind() const { return _kind; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(QPointF(width() / 2.0 - 28, height() / 2.0 - 28), QSizeF(56, 56));
        PremiumHub::draw_icon(p, _kind, r, _colour);
    }

private:
    QString _kind;
    QColor _colour;
};

// A picture fitted into the preview area, keeping its proportions, centred.
class PicturePreview : public QWidget {
public:
    explicit PicturePreview(const QImage& picture) : _picture(picture)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setMinimumSize(56, 56);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (_picture.isNull()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The picture grows or shrinks until it fills the area one way: 200 by 100 in an area of
        // 80 by 60 becomes 80 by 40, drawn 10 pixels down.
        const QSizeF s = QSizeF(_picture.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        p.drawImage(QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s),
                    _picture);
    }

private:
    QImage _picture;
};

// Tiles flow in rows as wide as the section allows.
QGridLayout* tile_row(PremiumHub* hub, QVBoxLayout* section)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    section->addLayout(grid);
    Q_UNUSED(hub);
    return grid;
}

// Outside the narrow layout the scale counts as at least 0.8: k = 0.5 gives 138 × 0.8 = 110.4, so
// 110 pixels, and k = 1 gives 138. add_tile and option both take the width from here, so the
// column count matches the real size of the tiles.
int tile_width(const PremiumHub* hub)
{
    return hub->narrow ? 104 : static_cast<int>(std::lround(138 * std::max(hub->k, 0.8)));
}

// Puts the tile in the next free cell and evens out the heights. The grid's own item count is the
// running index, so nothing but tiles may go into the grid, and a tile must come with its size
// already set, as option does.
void add_tile(PremiumHub* hub, QGridLayout* grid, QWidget* tile)
{
    const int w = tile_width(hub);
    const int room = hub->column() ? hub->column()->width() - 2 * (24 * hub->k + 6) : 1000;
    // The last tile of a row needs no gap after it, hence the 12 added to the room: 640 pixels
    // with tiles of 138 give 652 / 150, so 4 columns, and the fifth tile (n = 4) opens row 1 at
    // column 0. The minimum of one column also keeps the division by columns defined.
    const int columns = std::max(1, static_cast<int>((room + 12) / (w + 12)));
    const int n = grid->count();
    grid->addWidget(tile, n / columns, n % columns);
    // One height for the whole row of tiles: the tallest any of them needs.
    int tallest = 0;
    for (int i = 0; i < grid->count(); ++i)
        if (QWidget* t = grid->itemAt(i)->widget()) tallest = std::max(tallest, t->height());
    // This reaches the tiles of earlier rows too, so one tall tile raises the whole grid, and
    // heights only grow as tiles are added.
    for (int i = 0; i < grid->count(); ++i)
        if (QWidget* t = grid->itemAt(i)->widget()) t->setFixedHeight(tallest);
}

QLabel* muted_line(PremiumHub* hub, QVBoxLayout* section, const QString& text)
{
    const QFont face = platform::Fonts::body_font(hub->fs(17), QFont::DemiBold);
    QLabel* l = PremiumArt::label(nullptr, text, hub->fs(17), QColor(PremiumArt::MUTED), &face);
    section->addWidget(l);
    return l;
}

QString upper(const QString& s)
{
    return s.toUpper();
}

}  // namespace

// The tile.

OptionTile::OptionTile(QWidget* preview, const QString& title, bool selected, bool locked,
                       const QString& hint, QWidget* parent)
    : QPushButton(parent),
      _title(title),
      _hint(hint),
      _selected(selected),
      _locked(locked),
      _preview(preview)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Its border brightens under the pointer, so entering and leaving repaint it.
    setAttribute(Qt::WA_Hover);
    setToolTip(locked ? title + QStringLiteral("  ·  BLOQUEADO · ") + hint : title);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(8, 10, 8, 8);
    col->setSpacing(4);
    if (preview) {
        // As a child the preview is freed together with the tile, so each tile needs a preview of
        // its own.
        preview->setParent(this);
        if (locked) {
            auto* dim = new profile::DimEffect(preview);
            dim->set_dim(0.55, 0.75);
            preview->setGraphicsEffect(dim);
        }
        // A preview of a fixed size (the frame holders) sits in the middle of the tile.
        const bool fixed = preview->minimumWidth() == preview->maximumWidth();
        col->addWidget(preview, 1, fixed ? Qt::AlignCenter : Qt::Alignment());
    }
    auto* name = new QLabel(this);
    name->setObjectName(QStringLiteral("Title"));
    name->setTextFormat(Qt::PlainText);
    name->setText(title);
    name->setWordWrap(true);
    name->setAlignment(Qt::AlignCenter);
    name->setFont(platform::Fonts::title_font(13));
    // The mask keeps the 24 colour bits and the padding keeps leading zeros: 0xff00c2a8 would give
    // #00c2a8.
    name->setStyleSheet(QStringLiteral("color:#%1;background:transparent;")
                            .arg((locked ? PremiumArt::MUTED : PremiumArt::GOLD) & 0xffffff, 6, 16,
                                 QLatin1Char('0')));
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(name);
    _state = new QLabel(this);
    _state->setObjectName(QStringLiteral("State"));
    // Being in use wins over being locked: a tile that is both reads "EM USO", though its title is
    // muted and its preview dimmed.
    _state->setText(selected ? QStringLiteral("EM USO")
                    : locked ? QStringLiteral("BLOQUEADO")
                             : QStringLiteral("ESCOLHER"));
    _state->setAlignment(Qt::AlignCenter);
    _state->setFont(platform::Fonts::body_font(11, QFont::Bold));
    _state->setStyleSheet(QStringLiteral("color:#%1;background:transparent;")
                              .arg(selected ? QStringLiteral("f4e8c8") : QStringLiteral("c9c2a8")));
    _state->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(_state);
    if (locked && !hint.isEmpty()) {
        auto* h = new QLabel(this);
        h->setObjectName(QStringLiteral("Hint"));
        h->setTextFormat(Qt::PlainText);
        h->setText(PersonalizeUi::short_hint(hint));
        h->setWordWrap(true);
        h->setAlignment(Qt::AlignCenter);
        h->setFont(platform::Fonts::body_font(10, QFont::DemiBold));
        h->setStyleSheet(QStringLiteral("color:#c9c2a8;background:transparent;"));
        h->setAttribute(Qt::WA_TransparentForMouseEvents);
        col->addWidget(h);
    }
}

// Paints the tile without calling the base class, so the button's own style is not drawn; the
// preview and labels are child widgets and lie on top.
void OptionTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool lit = underMouse() || hasFocus();
    const double bw = _selected ? 3.0 : lit ? 2.0 : 1.5;
    // The pen is centred on its path, so the path moves in by half the pen's width: a 3-pixel
    // border moves in by 1.5 and is not cut at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
    p.setBrush(_selected ? QColor(0x2e, 0x36, 0x4c) : QColor(0x12, 0x17, 0x22));
    QColor border(PremiumArt::GOLD);
    if (!_selected) border = lit ? QColor(PremiumArt::GOLD) : QColor(PremiumArt::GOLD_MID);
    p.setPen(QPen(border, bw));
    p.drawRoundedRect(r, 9, 9);
}

// The page.

QString PersonalizeUi::short_hint(const QString& hint)
{
    // The first match wins, so a hint naming both Fundador and Club shortens to the founder pack.
    // The match is case-sensitive, and a hint without any of these words comes back whole. The
    // tooltip and the box of a locked tile use the full hint instead.
    if (hint.contains(u"Fundador")) return QStringLiteral("Pacote Fundador");
    if (hint.contains(u"Club")) return QStringLiteral("Club VELDOR");
    if (hint.contains(u"Ranked")) return QStringLiteral("Liga do Ranked");
    return hint;
}

// Both rights together are tested first, or a founder with Club would read only "FUNDADOR". build
// compares the result with "JOGADOR" to pick the stamp's kind, so that word must stay the same in
// both places.
QString PersonalizeUi::rights_text(bool founder, bool club)
{
    if (founder && club) return QStringLiteral("FUNDADOR + CLUB");
    if (founder) return QStringLiteral("FUNDADOR");
    if (club) return QStringLiteral("CLUB VELDOR");
    return QStringLiteral("JOGADOR");
}

// Makes one choice tile: sized for the hub's layout, its title shrunk to fit, its height raised if
// needed and its press wired up. on_pick only has to store the choice, since the question before
// it and the rebuild after it happen here. The caller places the returned tile with add_tile.
OptionTile* PersonalizeUi::option(PremiumHub* hub, QWidget* parent, const QString& node_name,
                                  QWidget* preview, const QString& title, bool selected,
                                  bool locked, const QString& hint, std::function<void()> on_pick)
{
    auto* tile = new OptionTile(preview, title, selected, locked, hint, parent);
    tile->setObjectName(node_name);
    const int w = tile_width(hub);
    tile->setFixedSize(w, static_cast<int>(std::lround(w * 1.3)));
    // Lowers the 56-pixel minimum that icon and picture previews set for themselves. The tile's
    // constructor has chosen the alignment by now, so a preview found to be of fixed size stays
    // centred.
    if (hub->narrow && preview) preview->setMinimumSize(40, 40);
    // The longest word of the title must fit the tile's width.
    if (auto* name = tile->findChild<QLabel*>(QStringLiteral("Title"))) {
        const QFont base = platform::Fonts::title_font(hub->narrow ? 12 : 13);
        int px = base.pixelSize();
        // px only goes down from word to word, so the widest word sets the size of the whole
        // title. The 18 pixels are the column's two side margins of 8 and 2 to spare.
        for (const QString& word : title.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            px = std::min(px, PremiumArt::fit(base, word, px, w - 18, 9));
        QFont f = base;
        f.setPixelSize(px);
        name->setFont(f);
    }
    // Taller than 1.3 times its width only when its preview and texts would overlap.
    if (QLayout* col = tile->layout()) {
        // Wrapped labels make the height depend on the width, so it is asked for the tile's final
        // width; the plain minimum serves a layout without that dependence.
        const int needed = col->hasHeightForWidth() ? col->totalHeightForWidth(w)
                                                    : col->totalMinimumSize().height();
        tile->setFixedHeight(std::max(tile->height(), needed));
    }
    QPointer<PremiumHub> owner(hub);
    QObject::connect(
        tile, &QPushButton::clicked, tile, [owner, title, selected, locked, hint, on_pick, tile] {
            if (!owner) return;
            // A locked tile stays pressable so that the player can read in full what opens it;
            // nothing is stored. This comes before the test for selected, so a tile that is both
            // gets the explanation.
            if (locked) {
                owner->open_confirm(QStringLiteral("BLOQUEADO"),
                                    title + QStringLiteral("\n\n") + hint + QLatin1Char('.'), {},
                                    QStringLiteral("ENTENDI"));
                return;
            }
            if (selected) return;
            const ui_kit::MobileLayout* layout =
                owner->home ? owner->home->phone_layout() : nullptr;
            ui_kit::ConfirmBox::ask(
                tile, QString::fromUtf8(ui_kit::ConfirmBox::CHANGE_TITLE),
                QStringLiteral("Você deseja mesmo aplicar:\n") + title + QLatin1Char('?'),
                QString::fromUtf8(ui_kit::ConfirmBox::CHANGE_OK),
                [owner, on_pick] {
                    // The choice must be stored before the rebuild, since the new tiles read the
                    // selection while they are built. The hub is tested again because the box was
                    // open in between and the callback has just run.
                    if (on_pick) on_pick();
                    if (owner) owner->_rebuild();
                },
                QString::fromUtf8(ui_kit::ConfirmBox::NO_TEXT), layout);
        });
    return tile;
}

// The order of the calls is the order on the page. The head is drawn even without a home, with the
// rights of a plain player; the sections follow only when home, look and standing are all there.
void PersonalizeUi::build(PremiumHub* hub, QWidget* parent)
{
    QVBoxLayout* column = hub->column_layout();
    PremiumHome* home = hub->home;
    const bool founder = home && home->is_founder();
    const bool club = home && home->club_active();

    // The head.
    QVBoxLayout* hero = hub->section(parent, QStringLiteral("PERSONALIZAÇÃO"),
                                     QStringLiteral("crown"), QStringLiteral("founder"));
    // section returns a layout, and its parentWidget is the frame around it, which carries the
    // node name; the other sections reach their frame the same way.
    hero->parentWidget()->setObjectName(QStringLiteral("PersonalizeHero"));
    muted_line(hub, hero,
               QStringLiteral("Escolha como o reino vê você: ícone, título, moldura, tabuleiro e "
                              "peças."));
    const QString rights = home ? rights_text(founder, club) : QStringLiteral("JOGADOR");
    auto* stamp = new monetization::Stamp(
        QStringLiteral("SEUS DIREITOS: ") + rights,
        rights == u"JOGADOR" ? QStringLiteral("info") : QStringLiteral("ok"), hub->fs(15),
        hero->parentWidget());
    stamp->setObjectName(QStringLiteral("RightsStamp"));
    hero->addWidget(stamp, 0, Qt::AlignLeft);
    Q_UNUSED(column);

    // _badges, _titles and _frames read home and look without testing them, and _frame_preview
    // does so with the standing, so this check must stay ahead of those calls.
    if (!home || !home->look() || !home->standing()) {
        const QFont face = platform::Fonts::body_font(hub->fs(17), QFont::DemiBold);
        QLabel* none = PremiumArt::label(nullptr, QStringLiteral("Personalização indisponível agora."),
                                         hub->fs(17), QColor(PremiumArt::MUTED), &face);
        none->setParent(parent);
        none->setObjectName(QStringLiteral("PersonalizeUnavailable"));
        hub->column_layout()->addWidget(none);
        return;
    }
    _badges(hub, parent);
    _titles(hub, parent);
    _frames(hub, parent);
    _board_colors(hub, parent);
    _universes(hub, parent);
    _piece_sets(hub, parent);
    _lab(hub, parent);
    hub->column_layout()->addWidget(hub->fair_play_note());
}

// The automatic choice comes first and is never locked; then follows one tile for each badge, with
// those not allowed shown as locked.
void PersonalizeUi::_badges(PremiumHub* hub, QWidget* parent)
{
    PremiumHome* home = hub->home;
    QVBoxLayout* sec = hub->section(parent, QStringLiteral("SEU ÍCONE"), QStringLiteral("seal"),
                                    QStringLiteral("founder"));
    QWidget* frame = sec->parentWidget();
    frame->setObjectName(QStringLiteral("PersonalizeBadges"));
    muted_line(hub, sec,
               QStringLiteral("O selo aparece ao lado do seu nome na Home, no Perfil e para os "
                              "outros jogadores (Amigos, chat e partidas)."));
    QGridLayout* row = tile_row(hub, sec);
    // One stored string holds either "auto" or a badge's id, so a single comparison per tile tells
    // which one is in use.
    const QString pref = home->look()->choice(QStringLiteral("badge"));
    QPointer<PremiumHome> h(home);
    add_tile(hub, row,
             option(hub, frame, QStringLiteral("Badge_auto"),
                    new IconPreview(QStringLiteral("star"), QColor(PremiumArt::GOLD)),
                    QStringLiteral("AUTOMÁTICO"), pref == u"auto", false, {}, [h] {
                        if (h)
                            h->look()->set_choice(QStringLiteral("badge"), QStringLiteral("auto"));
                    }));
    for (const auto& b : PremiumCosmetics::BADGES) {
        const QString id = b.id.toString();
        // An empty id is the choice of no badge. It gets a muted pawn in place of a picture, and
        // "none" completes its node name.
        QWidget* preview = id.isEmpty()
                               ? static_cast<QWidget*>(new IconPreview(QStringLiteral("pawn"),
                                                                       QColor(PremiumArt::MUTED)))
                               : new PicturePreview(PremiumCosmetics::badge_texture(id, false));
        const bool locked = !home->look()->allowed(QStringLiteral("badge"), id);
        add_tile(hub, row,
                 option(hub, frame,
                        QStringLiteral("Badge_") + (id.isEmpty() ? QStringLiteral("none") : id),
                        preview, upper(b.name.toString()), pref == id, locked,
                        PremiumCosmetics::lock_hint(u"badge", id), [h, id] {
                            if (h) h->look()->set_choice(QStringLiteral("badge"), id);
                        }));
    }
}

// Works like _badges, but with an icon in place of a picture: a pawn for no title, the crown for
// "fundador" and a book for the rest.
void PersonalizeUi::_titles(PremiumHub* hub, QWidget* parent)
{
    PremiumHome* home = hub->home;
    QVBoxLayout* sec = hub->section(parent, QStringLiteral("TÍTULO"), QStringLiteral("scroll"),
                                    QStringLiteral("dark"));
    QWidget* frame = sec->parentWidget();
    frame->setObjectName(QStringLiteral("PersonalizeTitles"));
    muted_line(hub, sec,
               QStringLiteral("Exibido no seu Perfil e no seu cartão para os outros jogadores."));
    QGridLayout* row = tile_row(hub, sec);
    const QString pref = home->look()->choice(QStringLiteral("title"));
    QPointer<PremiumHome> h(home);
    add_tile(hub, row,
             option(hub, frame, QStringLiteral("Title_auto"),
                    new IconPreview(QStringLiteral("star"), QColor(PremiumArt::GOLD)),
                    QStringLiteral("AUTOMÁTICO"), pref == u"auto", false, {}, [h] {
                        if (h)
                            h->look()->set_choice(QStringLiteral("title"), QStringLiteral("auto"));
                    }));
    for (const auto& t : PremiumCosmetics::TITLES) {
        const QString id = t.id.toString();
        // The requirement is read before the preview is made, so a title skipped by the continue
        // leaves no parentless widget behind.
        const QString need = PremiumCosmetics::requirement(u"title", id);
        // Store and pass titles appear only once owned.
        if ((need == u"shop" || need == u"pass") && !home->look()->holdings().owns(id)) continue;
        QWidget* preview =
            new IconPreview(id.isEmpty()        ? QStringLiteral("pawn")
                            : id == u"fundador" ? QStringLiteral("crown")
                                                : QStringLiteral("book"),
                            id.isEmpty() ? QColor(PremiumArt::MUTED) : QColor(PremiumArt::GOLD));
        const bool locked = !home->look()->allowed(QStringLiteral("title"), id);
        const QString name =
            id.isEmpty() ? QStringLiteral("NENHUM") : upper(PremiumCosmetics::title_text(id));
        add_tile(
            hub, row,
            option(hub, frame,
                   QStringLiteral("Title_") + (id.isEmpty() ? QStringLiteral("none") : id), preview,
                   name, pref == id, locked, PremiumCosmetics::lock_hint(u"title", id), [h, id] {
                       if (h) h->look()->set_choice(QStringLiteral("title"), id);
                   }));
    }
    if (home->crowns_store_offered()) {
        QPushButton* shop = hub->cta(QStringLiteral("MAIS TÍTULOS NA LOJA DE COROAS"),
                                     QStringLiteral("dark"), 48, hub->fs(16), frame);
        shop->setObjectName(QStringLiteral("PersonalizeShopTitles"));
        // The cast is not checked at run time: it relies on hub->cta making a monetization::Cta,
        // as do the same casts in the other sections.
        static_cast<monetization::Cta*>(shop)->hug_caption = true;
        QObject::connect(shop, &QPushButton::clicked, shop, [h] {
            if (h) h->open_store(QStringLiteral("title"));
        });
        sec->addWidget(shop, 0, Qt::AlignLeft);
    }
}

// Shows the player's own avatar in the frame on offer. The standing is used untested, so call this
// only after build has found one.
QWidget* PersonalizeUi::_frame_preview(PremiumHub* hub, const QString& id)
{
    PremiumHome* home = hub->home;
    const bool art = id == u"liga" || monetization::ClubFrame::is_art(id);
    const int side = art ? (hub->narrow ? 46 : 66) : 70;
    // Clamped so that an index outside the catalog still names a league: -1 becomes 0.
    const QString league = league::Catalog::id_at(
        std::clamp(home->standing()->league(), 0, league::Catalog::COUNT - 1));
    // The holder leaves room around the picture for the painted ornaments, but never passes
    // the tile's inner width (the small tiles of a low window).
    const int holder = std::min(art ? static_cast<int>(side * 1.75) : side, tile_width(hub) - 16);
    auto* preview = new profile::FramePreview(id, home->avatar_texture(), league, holder);
    preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    return preview;
}

// Frames whose requirement is "shop" are left out until owned; the others are listed, locked when
// the look does not allow them.
void PersonalizeUi::_frames(PremiumHub* hub, QWidget* parent)
{
    PremiumHome* home = hub->home;
    QVBoxLayout* sec = hub->section(parent, QStringLiteral("MOLDURA DO PERFIL"),
                                    QStringLiteral("frame"), QStringLiteral("dark"));
    QWidget* frame = sec->parentWidget();
    frame->setObjectName(QStringLiteral("PersonalizeFrames"));
    QGridLayout* row = tile_row(hub, sec);
    QString pref = home->look()->choice(QStringLiteral("frame"));
    // An empty choice counts as automatic here, so the first tile is marked as in use; for badges
    // and titles the empty string means none instead.
    if (pref.isEmpty()) pref = QStringLiteral("auto");
    QPointer<PremiumHome> h(home);
    add_tile(hub, row,
             option(hub, frame, QStringLiteral("Frame_auto"),
                    new IconPreview(QStringLiteral("star"), QColor(PremiumArt::GOLD)),
                    QStringLiteral("AUTOMÁTICA"), pref == u"auto", false, {}, [h] {
                        if (h)
                            h->look()->set_choice(QStringLiteral("frame"), QStringLiteral("auto"));
                    }));
    for (const auto& f : PremiumCosmetics::FRAMES) {
        const QString id = f.id.toString();
        if (PremiumCosmetics::requirement(u"frame", id) == u"shop" &&
            !home->look()->holdings().owns(id))
            continue;
        const bool locked = !home->look()->allowed(QStringLiteral("frame"), id);
        add_tile(hub, row,
                 option(hub, frame, QStringLiteral("Frame_") + id, _frame_preview(hub, id),
                        upper(f.name.toString()), pref == id, locked,
                        PremiumCosmetics::lock_hint(u"frame", id), [h, id] {
                            if (h) h->look()->set_choice(QStringLiteral("frame"), id);
                        }));
    }
    if (home->crowns_store_offered()) {
        QPushButton* shop = hub->cta(QStringLiteral("MAIS MOLDURAS NA LOJA DE COROAS"),
                                     QStringLiteral("dark"), 48, hub->fs(16), frame);
        shop->setObjectName(QStringLiteral("PersonalizeShopFrames"));
        static_cast<monetization::Cta*>(shop)->hug_caption = true;
        QObject::connect(shop, &QPushButton::clicked, shop, [h] {
            if (h) h->open_store(QStringLiteral("frame"));
        });
        sec->addWidget(shop, 0, Qt::AlignLeft);
    }
}

// Colours are not picked from tiles: this section holds only a preview and the button that opens
// the choice through the home.
void PersonalizeUi::_board_colors(PremiumHub* hub, QWidget* parent)
{
    PremiumHome* home = hub->home;
    QVBoxLayout* sec = hub->section(parent, QStringLiteral("TABULEIRO E PEÇAS"),
                                    QStringLiteral("castle"), QStringLiteral("club"));
    QWidget* frame = sec->parentWidget();
    frame->setObjectName(QStringLiteral("PersonalizeBoardColors"));
    muted_line(hub, sec,
               QStringLiteral("O tabuleiro é o da Madeira para todos; você escolhe as cores das "
                              "casas e das peças. Fundador e Club têm cores exclusivas."));
    auto* row = new QHBoxLayout;
    row->setSpacing(24);
    auto* preview = new cosmetics::BoardColorsPreview(home->effective_board_color(),
                                                      home->effective_piece_color(), frame);
    preview->setObjectName(QStringLiteral("PersonalizeBoardPreview"));
    const int side = hub->narrow ? 118 : 190;
    preview->setFixedSize(side, side);
    if (auto* manager = home->theme_manager()) preview->classic_pieces = manager->classic_pieces;
    preview->set_colors(home->effective_board_color(), home->effective_piece_color());
    // The link ends with the preview, which the next rebuild frees.
    QPointer<PremiumHome> h(home);
    // The handler reads both colours from the home again, so the preview follows a change without
    // a rebuild of the page.
    QObject::connect(home, &PremiumHome::board_colors_changed, preview, [preview, h] {
        if (h) preview->set_colors(h->effective_board_color(), h->effective_piece_color());
    });
    row->addWidget(preview);
    QPushButton* open =
        hub->cta(QStringLiteral("ESCOLHER CORES"), QStringLiteral("gold"), 52, hub->fs(18), frame);
    open->setObjectName(QStringLiteral("PersonalizeBoardColorsOpen"));
    // Left-aligned in its row, it would otherwise get only its least width and cut its caption.
    static_cast<monetization::Cta*>(open)->hug_caption = true;
    QObject::connect(open, &QPushButton::clicked, open, [h] {
        if (h) h->open_board_colors();
    });
    row->addWidget(open, 0, Qt::AlignVCenter);
    row->addStretch(1);
    sec->addLayout(row);
}

// Without a theme manager the section is left out. Selection, lock and hint come ready in each
// ThemeChoice instead of being worked out from the look, and a confirmed pick goes straight to the
// manager.
void PersonalizeUi::_universes(PremiumHub* hub, QWidget* parent)
{
    cosmetics::ThemeManager* manager = (hub->home ? hub->home->theme_manager() : nullptr);
    if (!manager) return;
    QVBoxLayout* sec = hub->section(parent, QStringLiteral("UNIVERSO"), QStringLiteral("crown"),
                                    QStringLiteral("founder"));
    QWidget* frame = sec->parentWidget();
    frame->setObjectName(QStringLiteral("PersonalizeUniverses"));
    muted_line(
        hub, sec,
        QStringLiteral("O cenário das suas partidas: a arte ao redor do tabuleiro, as cores "
                       "das casas, a moldura e a música. As ligas do Ranked abrem os seus."));
    QGridLayout* row = tile_row(hub, sec);
    QPointer<cosmetics::ThemeManager> m(manager);
    for (const cosmetics::ThemeChoice& c : cosmetics::ThemeChoices::universes(*manager)) {
        const QString id = c.id;
        add_tile(hub, row,
                 option(hub, frame, QStringLiteral("Universe_") + id,
                        new PicturePreview(cosmetics::ThemeChoices::universe_picture(id)), c.title,
                        c.selected, c.locked, c.hint, [m, id] {
                            if (m) m->choose_theme(id);
                        }));
    }
}

// Takes the same course as _universes. An empty id means that the pieces follow the universe: it
// gets the star also used for the automatic choices, and "follow" completes its node name.
void PersonalizeUi::_piece_sets(PremiumHub* hub, QWidget* parent)
{
    cosmetics::ThemeManager* manager = (hub->home ? hub->home->theme_manager() : nullptr);
    if (!manager) return;
    QVBoxLayout* sec = hub->section(parent, QStringLiteral("PEÇAS"), QStringLiteral("pawn"),
                                    QStringLiteral("dark"));
    QWidget* frame = sec->parentWidget();
    frame->setObjectName(QStringLiteral("PersonalizePieceSets"));
    muted_line(hub, sec,
               QStringLiteral("As peças seguem o universo, ou ficam as que você escolher em "
                              "qualquer cenário."));
    QGridLayout* row = tile_row(hub, sec);
    QPointer<cosmetics::ThemeManager> m(manager);
    for (const cosmetics::ThemeChoice& c : cosmetics::ThemeChoices::piece_sets(*manager)) {
        const QString id = c.id;
        QWidget* preview =
            id.isEmpty() ? static_cast<QWidget*>(
                               new IconPreview(QStringLiteral("star"), QColor(PremiumArt::GOLD)))
                         : new PicturePreview(cosmetics::ThemeChoices::piece_picture(*manager, id));
        add_tile(
            hub, row,
            option(hub, frame,
                   QStringLiteral("PieceSet_") + (id.isEmpty() ? QStringLiteral("follow") : id),
                   preview, c.title, c.selected, c.locked, c.hint, [m, id] {
                       if (m) m->choose_piece_set(id);
                   }));
    }
}

// The switch is shown to everybody. Without early access it is dark and has a stamp below it, and
// a press explains which purchases open it.
void PersonalizeUi::_lab(PremiumHub* hub, QWidget* parent)
{
    PremiumHome* home = hub->home;
    QVBoxLayout* sec = hub->section(parent, QStringLiteral("LABORATÓRIO · ACESSO ANTECIPADO"),
                                    QStringLiteral("hourglass"), QStringLiteral("founder"));
    QWidget* frame = sec->parentWidget();
    frame->setObjectName(QStringLiteral("PersonalizeLab"));
    muted_line(hub, sec,
               QStringLiteral("Novidades em teste chegam aqui antes do lançamento geral (Fundador "
                              "e Club). Nada muda as regras nem dá vantagem."));
    const bool early = home->early_access();
    QPushButton* toggle = hub->cta(
        QStringLiteral("COORDENADAS NO TABULEIRO: ") +
            (home->lab_coordinates_on() ? QStringLiteral("LIGADAS") : QStringLiteral("DESLIGADAS")),
        early ? QStringLiteral("gold") : QStringLiteral("dark"), 52, hub->fs(17), frame);
    toggle->setObjectName(QStringLiteral("LabCoordinates"));
    static_cast<monetization::Cta*>(toggle)->hug_caption = true;
    QPointer<PremiumHub> owner(hub);
    QPointer<PremiumHome> h(home);
    QObject::connect(toggle, &QPushButton::clicked, toggle, [owner, h] {
        if (!owner || !h) return;
        // Asked again at the press instead of using early from above, as the rights may have
        // changed since the page was built.
        if (!h->early_access()) {
            owner->open_confirm(QStringLiteral("ACESSO ANTECIPADO"),
                                QStringLiteral("O Laboratório é um benefício do Pacote Fundador "
                                               "e do Club VELDOR."),
                                {}, QStringLiteral("ENTENDI"));
            return;
        }
        h->set_lab_coordinates(!h->lab_coords());
        // The caption is plain text made while building, so the new state is stored first and the
        // page rebuilt to show it.
        owner->_rebuild();
    });
    sec->addWidget(toggle, 0, Qt::AlignLeft);
    if (!early) {
        auto* soon = new monetization::Stamp(QStringLiteral("EXCLUSIVO FUNDADOR / CLUB"),
                                             QStringLiteral("soon"), hub->fs(13), frame);
        soon->setObjectName(QStringLiteral("LabStamp"));
        sec->addWidget(soon, 0, Qt::AlignLeft);
    }
}

}  // namespace premium
