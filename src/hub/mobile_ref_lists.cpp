// The two list pages of the phone art: the leagues (one row per league and the board row) and
// the bot ladder (one card per bot).
#include <QFontMetricsF>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTextDocument>
#include <cmath>

#include "bot/bot_ladder.h"
#include "bot/bot_ladder_ui.h"
#include "bot/bot_progress.h"
#include "cosmetics/theme_catalog.h"
#include "hub/home_host.h"
#include "hub/mobile_hotspot.h"
#include "hub/mobile_page_geometry.h"
#include "hub/mobile_ref_contents.h"
#include "hub/mobile_ref_page.h"
#include "league/catalog.h"
#include "player/standing.h"
#include "ui_kit/kit.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/picture_node.h"

namespace hub {

namespace {

using G = MobilePageGeometry;

// Row rectangles are stored relative to the top of their own row or card. The shift is in
// reference units, so it must happen before `page.R` scales the result; `row_y` is never a pixel
// value.
QRectF in_row(const QRectF& r, double row_y)
{
    return r.translated(0, row_y);
}

// A rounded chip: dark navy fill, a coloured border, its text.
class StateChip : public QWidget {
public:
    // `border_px` and `radius` are widget pixels already scaled by the caller, unlike the
    // reference units used for most positions here.
    StateChip(QWidget* parent, const QColor& border, double border_px, double radius)
        : QWidget(parent), _border(border), _border_px(border_px), _radius(radius)
    {
        // Lets presses fall through the chip to whatever lies beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // QPainter centres a stroke on its path, so the rectangle shrinks by half the pen on every
        // side. With a 4 px border the inset is 2 px; without it the outer half of the stroke
        // would fall outside the widget and be cut off.
        const double half = _border_px / 2.0;
        p.setPen(QPen(_border, _border_px));
        p.setBrush(QColor::fromRgbF(0.041, 0.101, 0.22, 0.95));
        p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), _radius, _radius);
    }

private:
    QColor _border;
    double _border_px;
    double _radius;
};

// A one-line rich text label, not wrapped, clipped.
QLabel* rich_line(QWidget* parent, const QString& html, const QRect& rect, const QFont& font,
                  const QColor& colour)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    // With wrapping off, a text wider than `rect` is cut at the label's edge, so the caller has to
    // pick a fitting font size first.
    label->setWordWrap(false);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    label->setText(html);
    label->setGeometry(rect);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    label->show();
    return label;
}

}  // namespace

// Works in unscaled reference units, so the answer doesn't depend on the page's scale. The caller
// gets the text in capitals, possibly with line breaks, and must draw it at the returned size for
// the fit to hold.
QString MobileRefContents::league_name_lines(const QString& name, int* px)
{
    QString text = name.toUpper();
    int size = 40;
    // Reads `text` by reference: before the split it measures the whole name, after it only the
    // part up to the first line break.
    const auto first_width = [&](int at) {
        return QFontMetricsF(ui_kit::Kit::serif_bold(at))
            .horizontalAdvance(text.section(QLatin1Char('\n'), 0, 0));
    };
    // Every space becomes a break, so a three-word name takes three lines. A single word can't be
    // split and goes straight to the shrinking loop, still starting at 40.
    if (text.contains(QLatin1Char(' ')) && first_width(40) > 225) {
        text.replace(QLatin1Char(' '), QLatin1Char('\n'));
        size = 36;
    }
    while (size > 28 && first_width(size) > 225) size -= 2;
    // Sizes fall in steps of two, 36, 34, 32, 30, 28, and stop at 28 even if the first line is
    // still over 225. `px` may be null when only the text is wanted.
    if (px) *px = size;
    return text;
}

// Lays the text out for real at each size, since where the words wrap decides the line count. Both
// font and width are in reference units, so the chosen size is the same at any page scale.
int MobileRefContents::bot_description_px(const QString& text, double width_ref)
{
    int size = 27;
    const auto lines = [&](int at) {
        QTextDocument doc;
        // The default document margin would narrow the wrapping width and add to the height, which
        // would spoil the line count below.
        doc.setDocumentMargin(0);
        doc.setDefaultFont(ui_kit::Kit::serif(at));
        doc.setPlainText(text);
        doc.setTextWidth(width_ref);
        // Lines: height over the font's line spacing less the tight leading.
        const double line = QFontMetricsF(ui_kit::Kit::serif(at)).lineSpacing();
        // Rounding absorbs small differences between the laid-out height and a whole number of
        // lines: a ratio of 2.1 counts as 2 lines, 2.9 as 3.
        return int(std::lround(doc.size().height() / line));
    };
    while (size > 20 && lines(size) > 2) --size;
    // The result lies between 20 and 27. At 20 the text may still need more than two lines; an
    // empty text keeps 27.
    return size;
}

// Measures the label word and the reward as one bold line, going down one unit at a time from 29
// to no less than 20. The two spaces after the colon stand for the two non-breaking spaces in the
// drawn line.
int MobileRefContents::bot_reward_px(const QString& reward_text)
{
    const QString line = QStringLiteral("Recompensa:  ") + reward_text;
    int size = 29;
    while (size > 20 &&
           QFontMetricsF(ui_kit::Kit::serif_bold(size)).horizontalAdvance(line) > 418)
        --size;
    return size;
}

// Stacks the bands from the top down: the top band, one row per league, the board row, the end
// band. Later children lie above earlier ones, so each row's art comes first and its texts after.
// It also works without a host: the header then shows default values, every league is locked and
// the presses do nothing.
void MobileRefContents::_build_ranking(MobileRefPage& page)
{
    QWidget* panel = page.panel();
    const double s = page.s();
    HomeHost* hub = page.hub();
    HomeHost* owner = hub;
    // 1-3: the top band, the header and the back hotspot.
    ui_kit::PictureNode* top = page._band(panel, QStringLiteral("ligas_top"), 0);
    // With a host present, its `standing` service must be set, as it is used without a check.
    const int league_index = hub ? hub->services().standing->league() : 0;
    const int lp = hub ? hub->services().standing->lp() : 0;
    const QString header = QStringLiteral("%1 — %2  ·  %3 / 100 PL")
                               .arg(hub ? hub->shown_name() : QStringLiteral("Jogador"),
                                    league::Catalog::name_at(league_index))
                               .arg(lp);
    const QRectF hr = page.R(G::LIGA_HEADER.x(), G::LIGA_HEADER.y(), G::LIGA_HEADER.width(),
                             G::LIGA_HEADER.height());
    auto* head = page._label(panel, header, hr, 40, QColor(0xf0, 0xdc, 0xae),
                             page.serif(40, true), Qt::AlignLeft, 3);
    head->setObjectName(QStringLiteral("LigasHeader"));
    // The label is made first so that its own font can be measured. `hr` is already in pixels, and
    // two of them are kept free at the right edge.
    head->setText(QFontMetricsF(head->font()).elidedText(header, Qt::ElideRight, hr.width() - 2));
    page._hot(panel, top, G::BACK, QStringLiteral("VOLTAR"), [owner] {
        if (owner) owner->back();
    });
    // 4: the rows.
    const QList<league::Catalog::Entry> leagues = league::Catalog::entries();
    // The extra row is the board row, always the last. With eleven leagues there are twelve rows,
    // `k` running from 0 to 11.
    const int rows = int(leagues.size()) + 1;
    // The hub's chosen league marks its row (only when it is unlocked).
    const QString selected = hub ? hub->selected_league_id() : QString();
    for (int k = 0; k < rows; ++k) {
        const double y = G::LIGA_TOP.height() + G::LIGA_ROW.height() * k;
        // Rows 0 to 9 have their own art; beyond that, rows 4 and 5 are reused by parity. With
        // eleven leagues, row 10 takes art 4 and the board row, 11, takes art 5.
        const QString row_art = k <= 9 ? QStringLiteral("ligas_row%1").arg(k)
                                       : QStringLiteral("ligas_row%1").arg(k % 2 == 0 ? 4 : 5);
        page._band(panel, row_art, y);
        const bool board_row = k == rows - 1;
        // On the board row `k` equals `leagues.size()`, so reading the list there would be out of
        // range.
        const QString id = board_row ? QString() : leagues.at(k).league_id;
        const bool unlocked = board_row || (hub && hub->league_unlocked(id));
        // The selected plate needs both the unlock and the matching id, so a chosen but locked
        // league still gets the "off" plate. The board row can only get the "on" plate.
        const QString plate = !board_row && unlocked && id == selected
                                  ? QStringLiteral("ligas_mid_sel")
                              : unlocked ? QStringLiteral("ligas_mid_on")
                                         : QStringLiteral("ligas_mid_off");
        ui_kit::PictureNode* plate_node = page._piece(panel, plate, in_row(G::LIGA_PLATE, y));
        if (board_row) {
            page._piece(panel, QStringLiteral("../pages/ico_peao_branco"),
                        in_row(G::LIGA_BADGE, y));
            const QRectF nr = in_row(G::LIGA_BOARD_NAME, y);
            page._label(panel, QStringLiteral("TABULEIRO E PEÇAS"),
                        page.R(nr.x(), nr.y(), nr.width(), nr.height()), 34,
                        QColor(0xf3, 0xd4, 0x8c), page.serif(34, true), Qt::AlignCenter, 3);
            // The chip painted on the plate gives way to the word "ABRIR".
            const QRectF chip = in_row(G::LIGA_CHIP, y);
            // Must come after the plate, to cover its painted chip, and before the "ABRIR" label,
            // which has to lie on top.
            auto* patch = new QWidget(panel);
            patch->setObjectName(QStringLiteral("LigasBoardPatch"));
            patch->setAttribute(Qt::WA_TransparentForMouseEvents);
            patch->setAttribute(Qt::WA_StyledBackground);
            patch->setStyleSheet(QStringLiteral("background: #021a43; border-radius: %1px;")
                                     .arg(int(std::lround(10 * s))));
            // `toAlignedRect` rounds outwards, so no sliver of the painted chip shows at the
            // patch's edges.
            patch->setGeometry(page.R(chip.x(), chip.y(), chip.width(), chip.height()).toAlignedRect());
            patch->show();
            page._label(panel, QStringLiteral("ABRIR"),
                        page.R(chip.x(), chip.y(), chip.width(), chip.height()), 30,
                        QColor(0xff, 0xd9, 0x8a), page.serif(30, true));
            // The press area is the whole row, not just the plate.
            page._hot(panel, plate_node, in_row(QRectF(0, 0, G::W, G::LIGA_ROW.height()), y),
                      QStringLiteral("TABULEIRO E PEÇAS"), [owner] {
                          if (owner) owner->open_board_colors();
                      });
            // Everything below reads `leagues.at(k)`, which has no entry for the board row.
            continue;
        }
        page._piece(panel, QStringLiteral("ligas_laurel"), in_row(G::LIGA_LAUREL, y));
        auto* badge = new ui_kit::PictureNode(panel);
        badge->setObjectName(QStringLiteral("LigaBadge_") + id);
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        badge->set_fit(ui_kit::PictureNode::Fit::KeepAspect);
        badge->set_image(cosmetics::ThemeCatalog::badge_texture(id));
        const QRectF br = in_row(G::LIGA_BADGE, y);
        badge->setGeometry(page.R(br.x(), br.y(), br.width(), br.height()).toAlignedRect());
        badge->show();
        int px = 40;
        const QString lines = league_name_lines(leagues.at(k).display_name, &px);
        const QRectF nr = in_row(G::LIGA_NAME, y);
        auto* name = page._label(panel, lines, page.R(nr.x(), nr.y(), nr.width(), nr.height()), px,
                                 unlocked ? QColor(0xf3, 0xd4, 0x8c) : QColor(0xc9, 0xc6, 0xbb),
                                 page.serif(px, true), Qt::AlignLeft, 3);
        name->setObjectName(QStringLiteral("LigaName_") + id);
        // The hotspot's name is a single line, so the break added for the two-line label turns
        // back into a space.
        QString caption = lines;
        caption.replace(QLatin1Char('\n'), QLatin1Char(' '));
        // Selecting a league may lead the host to remove this page, so the press handler keeps a
        // guarded pointer and refreshes only if the page still exists.
        QPointer<MobileRefPage> host = &page;
        // Locked rows get a hotspot too, so `select_league` can receive a locked id and the host
        // decides what to do with it. The refresh comes after the selection because the rebuilt
        // rows read the selected id again.
        page._hot(panel, plate_node, in_row(QRectF(0, 0, G::W, G::LIGA_ROW.height()), y),
                  QStringLiteral("LIGA ") + caption, [owner, host, id] {
                      if (owner) owner->select_league(id);
                      if (host) host->refresh();
                  });
    }
    // 5: the end band.
    page._band(panel, QStringLiteral("ligas_end"),
               G::LIGA_TOP.height() + rows * G::LIGA_ROW.height());
    // The total is added up in reference units and rounded once, so rounding errors don't build up
    // row by row. It must match the bands placed above.
    panel->resize(panel->width(),
                  int(std::lround((G::LIGA_TOP.height() + rows * G::LIGA_ROW.height() +
                                   G::LIGA_END.height()) *
                                  s)));
}

// Places one card per ladder id between the top and end bands, with each card's look and press
// derived from a single state string. The order of the ids matters: a locked card names the bot
// just before it.
void MobileRefContents::_build_bots(MobileRefPage& page)
{
    QWidget* panel = page.panel();
    const double s = page.s();
    HomeHost* hub = page.hub();
    HomeHost* owner = hub;
    const auto back = [owner] {
        if (owner) owner->back();
    };
    ui_kit::PictureNode* top = page._band(panel, QStringLiteral("bots_top"), 0);
    page._hot(panel, top, G::BACK, QStringLiteral("VOLTAR"), back);
    const QStringList ids = bot::BotLadder::ids();
    for (int i = 0; i < ids.size(); ++i) {
        const QString id = ids.at(i);
        const double y = G::BOT_TOP.height() + G::BOT_CARD.height() * i;
        const QJsonObject bot = bot::BotLadder::bot(id);
        QString state;
        // Without a progress service only the first bot is open. Any state other than "locked" or
        // "defeated" is shown as available.
        if (hub && hub->services().bot_progress) state = hub->services().bot_progress->status(id);
        else state = i == 0 ? QStringLiteral("available") : QStringLiteral("locked");
        const bool locked = state == QLatin1String("locked");
        const bool defeated = state == QLatin1String("defeated");
        const QColor dim_text(0xa9, 0xa5, 0x94);
        page._band(panel, QStringLiteral("bots_card"), y);
        // Laurel and insignia, darkened when locked.
        ui_kit::PictureNode* laurel =
            page._piece(panel, QStringLiteral("bots_laurel"), in_row(G::BOT_LAUREL, y));
        // A bot without a league text uses its own id to look up the badge.
        const QString league = bot.value(QStringLiteral("league")).toString(id);
        auto* badge = new ui_kit::PictureNode(panel);
        badge->setObjectName(QStringLiteral("BotBadge_") + id);
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        badge->set_fit(ui_kit::PictureNode::Fit::KeepAspect);
        badge->set_image(cosmetics::ThemeCatalog::badge_texture(league));
        const QRectF br = in_row(G::BOT_BADGE, y);
        badge->setGeometry(page.R(br.x(), br.y(), br.width(), br.height()).toAlignedRect());
        badge->show();
        if (locked) {
            laurel->set_modulate(QColor::fromRgbF(0.42, 0.44, 0.43));
            badge->set_modulate(QColor::fromRgbF(0.32, 0.34, 0.33));
        }
        // Shifts a card rectangle to this card, then scales it to pixels. `_piece` and `_hot` are
        // given the unscaled `in_row` result instead.
        const auto rect = [&](const QRectF& r) {
            const QRectF at = in_row(r, y);
            return page.R(at.x(), at.y(), at.width(), at.height());
        };
        auto* name = page._label(panel, bot.value(QStringLiteral("name")).toString(QStringLiteral("BOT")),
                                 rect(G::BOT_NAME), 44, locked ? dim_text : QColor(0xf2, 0xcf, 0x72),
                                 page.serif(44, true), Qt::AlignLeft, 3);
        name->setObjectName(QStringLiteral("BotName_") + id);
        page._label(panel, bot.value(QStringLiteral("title")).toString(), rect(G::BOT_TITLE), 30,
                    locked ? dim_text : QColor::fromRgba(MobileRefPage::CREAM), page.serif(30, false),
                    Qt::AlignLeft, 2);
        // The state chip.
        const QColor border = defeated ? QColor(0x3f, 0xae, 0x6a)
                              : locked ? QColor(0x5d, 0x66, 0x5f)
                                       : QColor(0xd9, 0xa4, 0x41);
        const QColor chip_text = defeated ? QColor(0x8f, 0xe0, 0xa0)
                                 : locked ? QColor(0xb4, 0xb8, 0xb0)
                                          : QColor(0xff, 0xd9, 0x8a);
        // The border never drops below one pixel: at a scale of 0.1, 4 units would round to 0 and
        // become 1.
        auto* chip = new StateChip(panel, border, std::max(1.0, std::round(4 * s)),
                                   std::round(16 * s));
        chip->setObjectName(QStringLiteral("BotChip_") + id);
        chip->setGeometry(rect(G::BOT_CHIP).toAlignedRect());
        chip->show();
        const QString chip_caption = defeated ? QStringLiteral("DERROTADO")
                                     : locked ? QStringLiteral("BLOQUEADO")
                                              : QStringLiteral("DISPONÍVEL");
        QRectF chip_label = rect(G::BOT_CHIP);
        if (defeated) {
            // The mark is placed in reference units, while `chip_label` is already in pixels,
            // hence the `s` factors below. The mark spans 12 to 44 units from the chip's left edge
            // and the text starts at 52, leaving a gap of 8.
            const QRectF mark = in_row(QRectF(G::BOT_CHIP.x() + 12, G::BOT_CHIP.y() + 12, 32, 32), y);
            ui_kit::PictureNode* check = page._piece(panel, QStringLiteral("../pages/ico_check"), mark);
            check->set_fit(ui_kit::PictureNode::Fit::KeepAspect);
            check->set_modulate(QColor(0x8f, 0xe0, 0xa0));
            chip_label.adjust(52 * s, 0, -6 * s, 0);
        }
        auto* chip_label_node = page._label(panel, chip_caption, chip_label, 24, chip_text,
                                            page.serif(24, true),
                                            defeated ? Qt::AlignLeft : Qt::AlignHCenter);
        chip_label_node->setObjectName(QStringLiteral("BotState_") + id);
        // The description: a locked bot after the first names the one to beat.
        QString desc = bot.value(QStringLiteral("description")).toString();
        // The `i > 0` test keeps `ids.at(i - 1)` in range; a locked first bot keeps its own
        // description.
        if (locked && i > 0)
            desc = QStringLiteral("Vença o ") +
                   bot::BotLadder::bot(ids.at(i - 1)).value(QStringLiteral("name")).toString();
        // Sized after the text is final, since the "Vença o" line may replace the description.
        const int desc_px = bot_description_px(desc, G::BOT_DESC.width());
        auto* d = new QLabel(panel);
        d->setObjectName(QStringLiteral("BotDesc_") + id);
        // Plain text shows any markup characters in the description literally.
        d->setTextFormat(Qt::PlainText);
        d->setWordWrap(true);
        d->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        d->setAttribute(Qt::WA_TransparentForMouseEvents);
        d->setFont(page.serif(desc_px, false, 8));
        d->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                             .arg((locked ? dim_text : QColor::fromRgba(MobileRefPage::CREAM)).name()));
        d->setText(desc);
        d->setGeometry(rect(G::BOT_DESC).toAlignedRect());
        d->show();
        // The reward line.
        ui_kit::PictureNode* crown =
            page._piece(panel, QStringLiteral("bots_crown"), in_row(G::BOT_CROWN, y));
        if (locked) crown->set_modulate(QColor::fromRgbF(0.42, 0.44, 0.43));
        const QString reward =
            bot::BotLadderUi::reward_text(bot.value(QStringLiteral("reward")).toObject(), true);
        const int reward_px = bot_reward_px(reward);
        // The reward is escaped because this label reads HTML. The gold of "Recompensa:" is set in
        // the span and so stays on locked cards, while the rest takes the label's colour.
        auto* reward_line = rich_line(
            panel,
            QStringLiteral("<span style=\"color:#f3c55a; font-weight:bold\">Recompensa:</span>"
                           "&nbsp;&nbsp;") +
                reward.toHtmlEscaped() + (defeated ? QStringLiteral(" ✓") : QString()),
            rect(G::BOT_REWARD).toAlignedRect(), page.serif(reward_px, false, 8),
            locked ? dim_text : QColor::fromRgba(MobileRefPage::CREAM));
        reward_line->setObjectName(QStringLiteral("BotReward_") + id);
        // The button, darkened when locked; a hotspot over it unless locked.
        ui_kit::PictureNode* button =
            page._piece(panel, QStringLiteral("bots_button"), in_row(G::BOT_BUTTON, y));
        if (locked) button->set_modulate(QColor::fromRgbF(0.45, 0.47, 0.45));
        const QString caption = defeated ? QStringLiteral("JOGAR DE NOVO")
                                : locked ? QStringLiteral("BLOQUEADO")
                                         : QStringLiteral("DESAFIAR");
        auto* button_label = page._label(panel, caption, rect(G::BOT_BUTTON.adjusted(14, 0, -14, 0)),
                                         30, locked ? QColor(0x9d, 0xa2, 0x9a) : QColor(0xf6, 0xe0, 0xa0),
                                         page.serif(30, true), Qt::AlignHCenter, 2);
        button_label->setObjectName(QStringLiteral("BotButton_") + id);
        // A defeated bot can be challenged again through the same call; a locked card has no
        // hotspot on its button. The hotspot's name carries the id, which tells the cards apart.
        if (!locked)
            page._hot(panel, button, in_row(G::BOT_BUTTON, y), QStringLiteral("DESAFIAR ") + id,
                      [owner, id] {
                          if (owner) owner->challenge_bot(id);
                      });
    }
    // With no bots, the end band sits directly under the top one.
    const double end_y = G::BOT_TOP.height() + G::BOT_CARD.height() * ids.size();
    ui_kit::PictureNode* end = page._band(panel, QStringLiteral("bots_end"), end_y);
    // A second way back at the foot of the list, with its own name to tell it from the "VOLTAR" at
    // the top.
    page._hot(panel, end, in_row(G::BOT_END_BACK, end_y), QStringLiteral("VOLTAR_FIM"), back);
    panel->resize(panel->width(), int(std::lround((end_y + G::BOT_END.height()) * s)));
}

}  // namespace hub
