#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

#include "party/table_host.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view.h"
#include "xeque/xeque_view_desk.h"

namespace xeque {

struct DrawContext;

// The desktop-art counterparts of the plain table pieces: each plain piece hands itself over
// when `desk()` holds, with its own arguments, and these show the same information and
// register the same hits in navy panels framed in gold.
struct DeskPieces {
    // --- shared primitives ---
    static void grad(DrawContext& ctx, const QRectF& r, QColor top, QColor bottom);
    static void npanel(DrawContext& ctx, const QRectF& r, double header = 0,
                       QColor border = QColor::fromRgba(FRAME_GOLD), bool glow = false,
                       bool wine_full = false, QColor fill_t = QColor::fromRgba(NAVY_T),
                       QColor fill_b = QColor::fromRgba(NAVY_B));
    static void npanel_immediate(DrawContext& ctx, const QRectF& r, double header = 0,
                                 QColor border = QColor::fromRgba(FRAME_GOLD), bool glow = false,
                                 bool wine_full = false, QColor fill_t = QColor::fromRgba(NAVY_T),
                                 QColor fill_b = QColor::fromRgba(NAVY_B));
    static void corners(DrawContext& ctx, const QRectF& r, QColor col = QColor::fromRgba(FRAME_GOLD),
                        double s = 11);
    static void nchip(DrawContext& ctx, const QRectF& r, const QString& label,
                      QColor fill = QColor::fromRgba(CHIP_FILL), QColor border = QColor::fromRgba(STEEL),
                      QColor col = QColor::fromRgba(CREAM_TXT), double fs = 18, bool glow = false);
    static void otext(DrawContext& ctx, const QString& s, QPointF pos, const QString& key, double fs,
                      QColor col, double width = -1, Qt::Alignment align = Qt::AlignLeft,
                      double outline = 4);
    // A line whose *starred* parts are emphasised, from `x` (or centred on it) at baseline y.
    static void rich(DrawContext& ctx, const QString& line, QPointF pos, bool centred, double fs,
                     QColor plain, QColor strong, const QString& plain_key,
                     const QString& strong_key, double plain_outline, double strong_outline);

    // --- the counterparts ---
    static void title(DrawContext& ctx, const QRectF& lr = QRectF(16, 2, 342, 211));
    static void mesa_pede(DrawContext& ctx);
    static void como_jogar(DrawContext& ctx, const QRectF& r);
    static void plate(DrawContext& ctx, int seat);
    static void bubble_style(DrawContext& ctx, const QRectF& r, double c, const QString& label_n,
                             const QString& label_t, double fs);
    static void turn_banner(DrawContext& ctx);
    static void meter(DrawContext& ctx);
    static void xeque_button(DrawContext& ctx, bool active);
    static void play_button(DrawContext& ctx);
    static void hint(DrawContext& ctx);
    static std::vector<XequeView::HandCard> hand_layout(const XequeUi& ui, int n);
    static void hand(DrawContext& ctx);
    static void reveal_cards(DrawContext& ctx);

    // The panel behind a square tool button, drawn from the primitives' own painter.
    static void square(ViewDraw& d, const QRectF& r, bool hov);

    // --- parts of the plate ---
    static void portrait(DrawContext& ctx, const QRectF& ar, int seat, bool elim);
    // The seat's voice marks as the table host tells them: at an online table only.
    static party::TableVoice::Seat seat_voice(const XequeUi& ui, int seat);
    static void mark_voice(DrawContext& ctx, const QRectF& ar, int seat);
    static void bot_tag(DrawContext& ctx, const QRectF& r, const QString& tag, bool elim);
    static void clock_row(DrawContext& ctx, QPointF pos, double w, double h, int seat, double fs);
    static void status_chip(DrawContext& ctx, const QRectF& r, const XequeUi::SeatStatus& st,
                            double fs = 17);
    static void cards_count(DrawContext& ctx, QPointF pos, int seat, double fs);
};

}  // namespace xeque
