/*
 * Shows the leagues as tiles over a painted background, with the details and rewards of the
 * selected one beside them. The constructor builds the fixed widgets once, then calls
 * refresh_status() and select() to fill them. select() is the centre: it sets the detail texts,
 * fits them, refreshes the header, moves the selection outline and rebuilds the reward pictures.
 * Standing, unlocked leagues and portrait come from the home; without one the page still opens,
 * shows leagues as unlocked and leaves the header empty.
 */
#include "hub/leagues_page.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>

#include "cosmetics/board_colors.h"
#include "cosmetics/theme_catalog.h"
#include "hub/design_box.h"
#include "hub/home_host.h"
#include "hub/page_parts.h"
#include "hub/pages_geometry.h"
#include "hub/league_texts.h"
#include "league/catalog.h"
#include "monetization/club_frame.h"
#include "platform/fonts.h"
#include "player/standing.h"
#include "profile/league_frame.h"
#include "ui_kit/art_button.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/ref_page.h"

namespace hub {

namespace {

using G = LeaguesGeometry;
namespace parts = page_parts;
using cosmetics::BoardColors;

// The gold bar under the header, as long as the league points.
class FillBar : public QWidget {
public:
    // The filled share of the width, from 0 to 1. Setting it does not repaint, so the caller must
    // call update().
    double fill = 0;
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(0, 0, width() * std::clamp(fill, 0.0, 1.0), height());
        // With no points there is nothing to draw, and the rounded shape is skipped.
        if (r.width() <= 0) return;
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0xff, 0xe6, 0x94));
        g.setColorAt(1, QColor(0xc8, 0x8e, 0x2a));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(r, height() / 2.0, height() / 2.0);
    }
};

// A gold outline around the selected tile, or around a reward picture.
class Outline : public QWidget {
public:
    Outline(QWidget* parent, double width, double radius) : QWidget(parent), _w(width), _r(radius)
    {
        // It lies over things that can be clicked, so the mouse has to pass through to the tile
        // below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double k = parentWidget() && parentWidget()->property("design_w").isValid()
                             ? width() / parentWidget()->property("design_w").toDouble()
                             : 1.0;
        const double w = std::max(1.0, _w * k);
        p.setPen(QPen(QColor(0xf4, 0xce, 0x7f), w));
        p.setBrush(Qt::NoBrush);
        // A pen draws half its width on either side of the path. Moving the path in by w / 2 keeps
        // the whole line inside the widget: a line of 4 is drawn on a path 2 pixels in.
        p.drawRoundedRect(QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2), _r, _r);
    }

private:
    double _w;
    double _r;
};

QFont title(int px) { return platform::Fonts::title_font(px); }

// The league's frame picture over the whole holder, its hole on the avatar.
class FrameArt : public QWidget {
public:
    FrameArt(QWidget* parent, QString art) : QWidget(parent), _art(std::move(art))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QString art() const { return _art; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Painting uses the same hole() that FrameHolder uses to place the avatar, so picture and
        // portrait stay aligned at any size.
        monetization::ClubFrame::draw_art(p, _art, hole(QRectF(rect())));
    }

public:
    // The hole is stored as fractions of the picture and is scaled to r: with left 0.2 and width
    // 0.6, a holder 150 wide has its hole from 30 to 120. A picture without a hole gives the whole
    // of r.
    QRectF hole(const QRectF& r) const
    {
        const auto h = monetization::ClubFrame::hole(_art);
        if (!h) return r;
        return {r.left() + h->left * r.width(), r.top() + h->top * r.height(), h->width * r.width(),
                h->height * r.height()};
    }

private:
    QString _art;
};

// The avatar 4 design pixels inside a square, the league frame over all of it; a league whose
// frame is a picture shows the avatar in the picture's hole, the ornament around it whole.
class FrameHolder : public QWidget {
public:
    using QWidget::QWidget;
    // The three parts are children of the holder and are placed only when it is resized, so they
    // must be set before it gets its size. When art is set it takes the place of frame.
    ui_kit::PictureNode* avatar = nullptr;
    profile::LeagueFrame* frame = nullptr;
    FrameArt* art = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override
    {
        if (art) {
            if (avatar) avatar->setGeometry(art->hole(QRectF(rect())).toAlignedRect());
            art->setGeometry(rect());
            // The picture must be above the avatar, because its ornament may overlap the
            // portrait's edge.
            art->raise();
            return;
        }
        // The drawn frame sits in a square of 122 design pixels, so the inset of 4 scales with it:
        // 4 at a width of 122, 8 at 244, and never less than 2.
        const int inset = std::max(2, int(std::lround(width() * 4.0 / 122.0)));
        if (avatar) avatar->setGeometry(rect().adjusted(inset, inset, -inset, -inset));
        if (frame) {
            frame->setGeometry(rect());
            frame->raise();
        }
    }
};

}  // namespace

// Widgets made later lie above earlier ones on the sheet, so the order of creation below is also
// the stacking order.
LeaguesPage::LeaguesPage(HomeHost* home, QWidget* parent)
    : ArtPage(QStringLiteral("ligas_bg"), G::REF, parent), _home(home)
{
    setObjectName(QStringLiteral("RankingPage"));
    setProperty("ref_full", true);
    setProperty("modal", true);
    _header = parts::text(sheet(), QStringLiteral("RankingHeader"), QColor(0xf4, 0xce, 0x7f), title(30),
                          Qt::AlignCenter);
    sheet()->place(_header, G::HEADER, 30);
    _bar = new FillBar(sheet());
    _bar->setObjectName(QStringLiteral("RankingHeaderFill"));
    _bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The bar lies 2 design pixels inside the painted trough, whose rim stays visible around it.
    sheet()->place(_bar, G::TROUGH.adjusted(2, 2, -2, -2));
    for (int i = 0; i < league::Catalog::COUNT; ++i) {
        const QString id = league::Catalog::id_at(i);
        const QString name = league::Catalog::name_at(i);
        auto* hot = parts::hotspot(sheet(), QStringLiteral("League_") + id, [this, id] {
            // A page without a home selects by itself; otherwise the choice goes through the
            // home's select_league(). The id is captured by value because it must outlive this
            // turn of the loop.
            if (!_home) return select(id);
            _home->select_league(id);
            _home->play_ui_cue();
        }, name + QStringLiteral(" · 0–100 PL"));
        // The tiles show no highlight of their own: the selection frame marks the choice.
        hot->set_look(ui_kit::ArtButton::State::Hover, ui_kit::ArtButton::Look::empty());
        hot->set_look(ui_kit::ArtButton::State::Pressed, ui_kit::ArtButton::Look::empty());
        sheet()->place(hot, G::tile(i));
        _tiles.insert(id, hot);
        auto* status = parts::text(sheet(), QStringLiteral("LeagueStatus_") + id, QColor(0xd8, 0xcd, 0xb2),
                                   title(14), Qt::AlignCenter, 2);
        sheet()->place(status, G::status(i), 14);
        _status.insert(id, status);
    }
    // It gets its place on the sheet in select(), once a league of the catalog is chosen.
    _frame = new Outline(sheet(), 5, 3);
    _frame->setObjectName(QStringLiteral("LeagueSelection"));
    _badge = parts::picture(sheet(), QImage(), QStringLiteral("LeagueDetailBadge"));
    _badge->set_fit(ui_kit::PictureNode::Fit::KeepAspect);
    sheet()->place(_badge, G::BADGE);
    _title = parts::text(sheet(), QStringLiteral("LeagueDetailTitle"), QColor(0xf4, 0xce, 0x7f), title(40));
    _chip = new QLabel(sheet());
    _chip->setObjectName(QStringLiteral("LeagueChip"));
    _chip->setTextFormat(Qt::PlainText);
    _chip->setAlignment(Qt::AlignCenter);
    _chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    _chip->setFont(platform::Fonts::body_font(20, QFont::DemiBold));
    _description = new QLabel(sheet());
    _description->setObjectName(QStringLiteral("LeagueDescription"));
    _description->setTextFormat(Qt::PlainText);
    _description->setWordWrap(true);
    _description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _description->setStyleSheet(QStringLiteral("color: #efe3c4; background: transparent;"));
    _description->setAttribute(Qt::WA_TransparentForMouseEvents);
    _caption = parts::text(sheet(), QStringLiteral("LeagueRewardsCaption"), QColor(0xf4, 0xce, 0x7f), title(28),
                           Qt::AlignCenter);
    sheet()->place(_caption, G::REWARDS_CAPTION, 28);

    auto* back = parts::hotspot(sheet(), QStringLiteral("RankingBack"), [this] {
        if (!_home) return;
        _home->play_ui_cue();
        _home->back();
    }, QStringLiteral("VOLTAR À HOME"));
    sheet()->place(back, G::BACK);
    // The strip over the caption the art prints in its own button.
    auto* cover = parts::picture(sheet(), QImage(), QStringLiteral("BoardColorsTitleCover"));
    cover->set_fit(ui_kit::PictureNode::Fit::Stretch);
    // Marks the strip as still empty. select() fills it once the background is there, then clears
    // the mark.
    cover->setProperty("pending_art", true);
    sheet()->place(cover, G::PIECES_SUB.adjusted(-4, -2, 4, 2));
    // The title and the line under it are made after the cover, so they are drawn over it.
    auto* pieces_title = parts::text(sheet(), QStringLiteral("BoardColorsTitle"), QColor(0xf4, 0xce, 0x7f),
                                     title(26));
    pieces_title->setText(QStringLiteral("TABULEIRO E PEÇAS"));
    sheet()->place(pieces_title, G::PIECES_TITLE, 26);
    auto* pieces_sub = parts::text(sheet(), QStringLiteral("ClassicPiecesSub"), QColor(0xf1, 0xe6, 0xc8),
                                   platform::Fonts::body_font(20), Qt::AlignLeft | Qt::AlignVCenter, 2);
    pieces_sub->setText(QStringLiteral("Cores das casas e das peças"));
    sheet()->place(pieces_sub, G::PIECES_SUB, 20);
    auto* pieces = parts::hotspot(sheet(), QStringLiteral("ClassicPieces"), [this] {
        if (!_home) return;
        _home->play_ui_cue();
        _home->open_board_colors();
    }, QStringLiteral("TABULEIRO E PEÇAS"));
    sheet()->place(pieces, G::PIECES);
    auto* info = new QWidget(sheet());
    info->setObjectName(QStringLiteral("LeagueInfoCover"));
    info->setAttribute(Qt::WA_StyledBackground);
    info->setStyleSheet(QStringLiteral("#LeagueInfoCover { background: rgba(5,8,16,200); border-radius: 10px; }"));
    info->setAttribute(Qt::WA_TransparentForMouseEvents);
    sheet()->place(info, G::INFO);
    const char* lines[2] = {"Ligas conquistadas no Ranked. Cada ritmo tem PL próprio;",
                            "a liga libera brasão, moldura e a cor de tabuleiro dela."};
    for (int i = 0; i < 2; ++i) {
        auto* l = parts::text(sheet(), QStringLiteral("LeagueInfoText%1").arg(i), QColor(0xd8, 0xcd, 0xb2),
                              platform::Fonts::body_font(15), Qt::AlignCenter, 2);
        l->setText(QString::fromUtf8(lines[i]));
        l->set_clip(true);
        // The two lines are 32 design pixels apart and 30 high: they start 14 and 46 below the
        // panel's top.
        sheet()->place(l, QRectF(G::INFO.left() + 12, G::INFO.top() + 14 + 32 * i, G::INFO.width() - 24, 30), 15);
    }
    refresh_status();
    // This comes last because select() writes to the labels, the badge and the outline made above.
    select(_selected);
}

void LeaguesPage::refresh_header()
{
    if (!_home) return;
    // With a home present its standing is used without a check, here and in refresh_status(), so
    // the home must have one before this page is built.
    const player::Standing* standing = _home->services().standing;
    const int league = standing->league();
    const int lp = standing->lp();
    _header->setText(QStringLiteral("%1 — %2   ·   %3 / 100 PL")
                         .arg(_home->shown_name(), league::Catalog::name_at(league))
                         .arg(lp));
    // 45 points fill 0.45 of the trough. Above 100 the bar stays full, while the header still
    // shows the real number.
    _fill = std::clamp(lp / 100.0, 0.0, 1.0);
    static_cast<FillBar*>(_bar)->fill = _fill;
    _bar->update();
}

// Writes one of three states under the tiles. A league that is open only because the home is
// reviewing leagues, past the player's own unlock index, reads "CONFERIR": with an index of 3,
// league 5 gets it and league 2 reads "DISPONÍVEL". Both use the light colour; only locked leagues
// are greyed.
void LeaguesPage::refresh_status()
{
    if (!_home) return;
    for (int i = 0; i < league::Catalog::COUNT; ++i) {
        const QString id = league::Catalog::id_at(i);
        ui_kit::OutlineLabel* l = _status.value(id);
        if (!l) continue;
        const bool unlocked = _home->league_unlocked(id);
        const bool review = unlocked && _home->reviewing_leagues() &&
                            i > _home->services().standing->unlock_index();
        l->setText(!unlocked ? QStringLiteral("BLOQUEADA")
                   : review  ? QStringLiteral("CONFERIR")
                             : QStringLiteral("DISPONÍVEL"));
        l->set_color(unlocked ? QColor(0xd8, 0xcd, 0xb2) : QColor(0x8f, 0x8a, 0x7e));
    }
}

// Accepts an id that is not in the catalog: _selected keeps it and the lock state is asked for it,
// while the details show the first league and the outline stays where it was.
void LeaguesPage::select(const QString& wanted)
{
    _selected = wanted;
    int index = league::Catalog::index_of(wanted);
    const bool in_catalog = index >= 0;
    if (!in_catalog) index = 0;
    const QString id = league::Catalog::id_at(index);
    const QString name = league::Catalog::name_at(index);
    const bool unlocked = !_home || _home->league_unlocked(wanted);
    // A page shown before the art is read gets its cover strip with the art.
    if (auto* cover = sheet()->findChild<ui_kit::PictureNode*>(QStringLiteral("BoardColorsTitleCover"));
        cover && cover->property("pending_art").toBool() && has_background()) {
        // The rectangle below is in the art's own pixels: 40 by 30, starting 130 right of and 14
        // below the button's corner.
        const QImage art = ui_kit::RefPage::tex(QStringLiteral("ligas_bg"));
        // A plain stretch of the button's lacquer, left of its caption.
        if (!art.isNull()) cover->set_image(art.copy(QRect(int(G::PIECES.left() + 130), int(G::PIECES.top() + 14), 40, 30)));
        // Cleared even when the image was null, so the cutting is tried once and not at each later
        // selection.
        cover->setProperty("pending_art", false);
    }
    _badge->set_image(cosmetics::ThemeCatalog::badge_texture(id));
    _title->setText(QStringLiteral("Liga ") + name + QStringLiteral("  ·  0–100 PL"));
    _chip->setText(unlocked ? QStringLiteral("Disponível") : QStringLiteral("Bloqueada"));
    _chip->setStyleSheet(unlocked
                             ? QStringLiteral("color: #efe6cf; background: rgba(40,70,50,200); border-radius: 8px;")
                             : QStringLiteral("color: #b9b2a0; background: rgba(40,40,44,200); border-radius: 8px;"));
    sheet()->place(_chip, G::CHIP, 20);
    _description->setText(LeagueTexts::rewards_text(id));
    // The fitting measures the texts now in the labels, so both must be set before it.
    _fit_texts();
    refresh_header();
    if (in_catalog) {
        // The outline's rectangle is 5 design pixels larger than the tile on all sides, which
        // leaves room for the line around the tile's picture.
        sheet()->place(_frame, G::tile(index).adjusted(-5, -5, 5, 5));
        _frame->setProperty("design_w", G::TILE_W + 10);
        _frame->show();
        _frame->raise();
    }
    _caption->setText(QStringLiteral("Recompensas  ·  ") + name);
    _show_rewards(id, name);
}

// Picks the largest font size, in design pixels, at which the title fits its line and the
// description its box. Both start again from their largest size, so a short text after a long one
// grows back.
void LeaguesPage::_fit_texts()
{
    const QString t = _title->text();
    // The outline keeps its pixels at every size: in a small window it takes more of the room.
    const double k = std::max(sheet()->scale(), 0.3);
    // The outline is in screen pixels and the room in design pixels, hence the division: an
    // outline of 2 costs 4 at full scale and 8 at half scale. The floor of 0.3 keeps a tiny or
    // zero scale from using up all the room.
    const double room = G::DETAIL_TITLE.width() - 4 - 2.0 * _title->outline_width() / k;
    _title_px = 40;
    // At 26 the search stops, even if the title is still too wide.
    while (_title_px > 26 && QFontMetricsF(title(_title_px)).horizontalAdvance(t) > room)
        --_title_px;
    _title->setFont(title(_title_px));
    sheet()->place(_title, G::DETAIL_TITLE, _title_px);
    // The description takes at most three lines.
    const QString d = _description->text();
    _description_px = 21;
    // The sizes 21 to 17 are measured; if none gives three lines, 16 is used without measuring.
    for (; _description_px > 16; --_description_px) {
        QTextDocument doc;
        // The default margin of a text document would narrow the lines and make the count differ
        // from the label's.
        doc.setDocumentMargin(0);
        doc.setDefaultFont(platform::Fonts::body_font(_description_px));
        doc.setPlainText(d);
        doc.setTextWidth(G::DESCRIPTION.width());
        int lines = 0;
        // A line break starts a new block, and the text has one between motto and rewards, so the
        // wrapped lines are added up over the blocks.
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) lines += b.layout()->lineCount();
        if (lines <= 3) break;
    }
    _description->setFont(platform::Fonts::body_font(_description_px));
    sheet()->place(_description, G::DESCRIPTION, _description_px);
}

// The dark ground and the panel are made once; what is inside the panel is thrown away and built
// anew for each selection.
void LeaguesPage::_show_rewards(const QString& id, const QString& name)
{
    if (!_rewards) {
        // Made before the panel so that it lies under it, and 6 design pixels larger on all sides.
        _rewards_under = new QWidget(sheet());
        _rewards_under->setObjectName(QStringLiteral("LeagueRewardsUnder"));
        _rewards_under->setAttribute(Qt::WA_StyledBackground);
        _rewards_under->setStyleSheet(QStringLiteral("#LeagueRewardsUnder { background: rgb(6,10,18); border-radius: 14px; }"));
        _rewards_under->setAttribute(Qt::WA_TransparentForMouseEvents);
        sheet()->place(_rewards_under, G::REWARDS.adjusted(-6, -6, 6, 6));
        auto* panel = new DesignBox(G::REWARDS.size(), sheet());
        panel->setObjectName(QStringLiteral("LeagueRewards"));
        panel->setAttribute(Qt::WA_TransparentForMouseEvents);
        sheet()->place(panel, G::REWARDS);
        _rewards = panel;
    }
    auto* panel = static_cast<DesignBox*>(_rewards);
    // A copy of the list, because deleting a child takes it out of the panel's own list during the
    // loop.
    const QObjectList kids = panel->children();
    for (QObject* child : kids)
        if (child->isWidgetType()) delete child;
    const double col = G::REWARDS.width() / 3.0;
    // A 150 square centred in column i, 20 from the top. With columns of 240, slot(1) starts at
    // 240 + 45 = 285. The captions start at 188, which is 18 below the pictures.
    const auto slot = [col](int i) { return QRectF(col * i + (col - 150) / 2, 20, 150, 150); };
    const auto caption = [&](int i, const QString& text) {
        auto* l = parts::text(panel, QStringLiteral("RewardCaption%1").arg(i), QColor(0xf1, 0xe6, 0xc8),
                              title(19), Qt::AlignHCenter | Qt::AlignTop, 2);
        l->setWordWrap(true);
        l->setText(text);
        panel->place(l, QRectF(col * i + 12, 188, col - 24, 120), 19);
    };
    auto* badge = parts::picture(panel, cosmetics::ThemeCatalog::badge_texture(id), QStringLiteral("RewardBadge"));
    badge->set_fit(ui_kit::PictureNode::Fit::KeepAspect);
    panel->place(badge, slot(0));
    caption(0, QStringLiteral("BRASÃO"));
    // The player's own portrait inside this league's frame.
    auto* holder = new FrameHolder(panel);
    holder->setObjectName(QStringLiteral("RewardFrame"));
    holder->setAttribute(Qt::WA_TransparentForMouseEvents);
    holder->avatar = parts::picture(holder, _home ? _home->avatar_texture() : QImage(), QStringLiteral("RewardAvatar"));
    holder->avatar->set_fit(ui_kit::PictureNode::Fit::Cover);
    holder->frame = new profile::LeagueFrame(holder);
    // Must be set before draws_art(), whose answer is about this league's frame.
    holder->frame->league_id = id;
    if (holder->frame->draws_art()) {
        holder->art = new FrameArt(holder, QStringLiteral("elo_") + id);
        holder->art->setObjectName(QStringLiteral("RewardFrameArt"));
        // The picture now does the framing, so the drawn frame is hidden or both would show.
        holder->frame->hide();
    }
    // A picture frame gets the full 150 square, since its ornament needs the room. A drawn one is
    // 14 smaller on each side, which gives the 122 that FrameHolder's inset is based on.
    panel->place(holder, holder->art ? slot(1) : slot(1).adjusted(14, 14, -14, -14));
    caption(1, QStringLiteral("MOLDURA NO AVATAR"));
    // The top-left of the wood squares through the league's board colour.
    const bool madeira = id == QLatin1String("madeira");
    const auto material = madeira ? nullptr : BoardColors::board_material(id);
    // Without a material, as for "madeira" or a league that has none, the plain wood squares are
    // shown. The material is held in a local because squares may refer to an image inside it.
    const QImage& squares = material ? material->tinted() : BoardColors::casas();
    auto* board = parts::picture(panel, squares.isNull() ? QImage() : squares.copy(0, 0, 320, 320),
                                 QStringLiteral("RewardBoard"));
    board->set_fit(ui_kit::PictureNode::Fit::Stretch);
    panel->place(board, slot(2));
    auto* outline = new Outline(panel, 2, 2);
    outline->setProperty("design_w", 150.0);
    panel->place(outline, slot(2));
    caption(2, madeira ? QStringLiteral("TABULEIRO PADRÃO")
                       : QStringLiteral("TABULEIRO ") + name.toUpper());
    // Qt does not show children added to a parent that is already visible, so they are shown here.
    // Only direct children are visited: a league frame hidden inside the holder stays hidden.
    for (QObject* child : panel->children())
        if (child->isWidgetType()) static_cast<QWidget*>(child)->show();
}

QString LeaguesPage::header_text() const { return _header->text(); }
QString LeaguesPage::status_text(const QString& id) const
{
    // An id without a tile gives an empty text, and in status_colour() an invalid colour.
    return _status.value(id) ? _status.value(id)->text() : QString();
}
QColor LeaguesPage::status_colour(const QString& id) const
{
    return _status.value(id) ? _status.value(id)->color() : QColor();
}
QString LeaguesPage::detail_title() const { return _title->text(); }
QString LeaguesPage::chip_text() const { return _chip->text(); }
QString LeaguesPage::description() const { return _description->text(); }
QString LeaguesPage::rewards_caption() const { return _caption->text(); }
// Reads the captions from left to right. They are looked up by name each time, because the labels
// are replaced at every selection; a missing one is left out of the list.
QStringList LeaguesPage::reward_captions() const
{
    QStringList out;
    for (int i = 0; i < 3; ++i)
        if (auto* l = _rewards ? _rewards->findChild<QLabel*>(QStringLiteral("RewardCaption%1").arg(i)) : nullptr)
            out << l->text();
    return out;
}

}  // namespace hub
