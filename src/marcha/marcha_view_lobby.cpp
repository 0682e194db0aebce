#include <QPainter>

#include "marcha/marcha_draw_context.h"
#include "marcha/marcha_ui.h"
#include "marcha/marcha_view.h"
#include "party/table_host.h"
#include "ui_kit/mode_sound.h"

// The lobby over its painted hall: the icon strip, today's access line, the play buttons and
// the three lower buttons painted in the hall.
namespace marcha {

namespace {

const QColor GOLD(236, 196, 104);
const QColor GREEN(120, 220, 120);
const QColor ORANGE(246, 150, 52);

struct LobbyButton {
    const char* id;
    QRectF rect;  // lobby-plate pixels
};
constexpr LobbyButton ICONS[] = {{"fullscreen", {1165, 12, 50, 50}},
                                 {"mute_music", {1222, 12, 50, 50}},
                                 {"mute_fx", {1282, 12, 50, 50}},
                                 {"lobby_tutorial", {1342, 12, 50, 50}},
                                 {"lobby_back", {1409, 12, 51, 50}}};
constexpr QRectF BOTS{441, 576, 319, 89};
constexpr QRectF ONLINE{770, 576, 279, 89};
constexpr QRectF CLUB{485, 580, 525, 80};
// The access band of the information sheet: its span, top, middle and bottom.
constexpr double ACCESS_LEFT = 232, ACCESS_RIGHT = 818, ACCESS_TOP = 458, ACCESS_MID = 505;
// How far in from a face's edge its label keeps clear of the gold frame.
constexpr double FACE_INSET = 26;

QColor paint_cream()
{
    return {250, 240, 220};
}
constexpr LobbyButton LOWER[] = {{"lobby_tutorial", {445, 672, 320, 63}},
                                 {"lobby_back", {775, 672, 275, 63}},
                                 {"lobby_invite", {535, 740, 425, 63}}};

}  // namespace

void TableView::_lobby_plate(DrawContext& ctx)
{
    const TableLayout& lay = ctx.ui.layout;
    const QPixmap hall = r57(QStringLiteral("salao"));
    if (lay.portrait && !lay.PORTRAIT_LOBBY.empty()) {
        const QPixmap cel = r57(QStringLiteral("salao_botoes_cel"));
        for (std::size_t i = 0; i < lay.PORTRAIT_LOBBY.size(); ++i) {
            const TableLayout::Block& b = lay.PORTRAIT_LOBBY[i];
            const QRectF to(b.dst.topLeft(), b.src.size() * b.scale());
            if (i == 4 && !cel.isNull()) {
                ctx.plain(cel, to);
            } else if (!hall.isNull()) {
                ctx.p.save();
                ctx.p.setClipRect(to);
                // The whole hall placed by this block, seen through the block's target.
                const double s = b.scale();
                ctx.plain(hall, QRectF(b.dst.topLeft() - b.src.topLeft() * s, TableLayout::R57_LOBBY * s));
                ctx.p.restore();
            }
        }
    } else {
        ctx.plain(hall, lay.lr(QRectF(QPointF(0, 0), TableLayout::R57_LOBBY)));
    }
}

void TableView::_draw_lobby(DrawContext& ctx)
{
    MarchaUi& ui = ctx.ui;
    const TableLayout& lay = ui.layout;
    const QPixmap hall = r57(QStringLiteral("salao"));
    // 1. The plate lies in the kept layer under everything. 2. The icons.
    _icons(ctx, true);
    // 3. Today's access, on its band of the information sheet: the line, and under it the
    // note wrapped in up to two lines, large enough to read at every shape.
    const AccessInfo& a = ui.gate_info;
    const QString label = a.known ? a.label : QStringLiteral("VERIFICANDO ACESSO…");
    const QString note = a.known && !a.can_play ? a.note : QString();
    const QColor tone = a.known && a.can_play ? GREEN : ORANGE;
    const QColor ink(10, 6, 4);
    const double span = ACCESS_RIGHT - ACCESS_LEFT;
    if (note.isEmpty()) {
        ctx.rtext(label, QPointF(ACCESS_LEFT, ACCESS_MID + 7), Face::semi_sp, 20, tone, span, Qt::AlignHCenter,
                  span - 8, 2, ink, true);
    } else {
        ctx.rtext(label, QPointF(ACCESS_LEFT, ACCESS_TOP + 28), Face::semi_sp, 19, tone, span, Qt::AlignHCenter,
                  span - 8, 2, ink, true);
        const double sc = lay.r57_s_at(QPointF(ACCESS_LEFT, ACCESS_MID), true);
        double size = 16;
        QStringList lines = ctx.wrap(note, Face::semi, std::round(size * sc), (span - 8) * sc);
        while (size > 11 && lines.size() > 2) lines = ctx.wrap(note, Face::semi, std::round(--size * sc), (span - 8) * sc);
        if (lines.size() == 2) {
            // Two lines of about the same length.
            const QStringList words = note.split(QLatin1Char(' '));
            double best = 1e9;
            for (int i = 1; i < words.size(); ++i) {
                const QString first = words.mid(0, i).join(QLatin1Char(' ')), rest = words.mid(i).join(QLatin1Char(' '));
                const double wide = std::max(ctx.text_w(first, Face::semi, std::round(size * sc)),
                                             ctx.text_w(rest, Face::semi, std::round(size * sc)));
                if (wide < best) {
                    best = wide;
                    lines = {first, rest};
                }
            }
        }
        for (int i = 0; i < lines.size() && i < 2; ++i)
            ctx.rtext(lines[i], QPointF(ACCESS_LEFT, ACCESS_TOP + 54 + 23 * i), Face::semi, size, paint_cream(), span,
                      Qt::AlignHCenter, span - 4, 2, ink, true);
    }
    // 4. The play buttons, each label centred and fitted on the face the hall paints for it
    // (the part of its place inside the large button's).
    const auto face_of = [](const QRectF& r) { return r.intersected(CLUB).adjusted(4, 2, -4, -2); };
    const auto label_on = [&](const QRectF& face, const QString& text, double size, double dy) {
        const double room = face.width() - 2 * FACE_INSET;
        ctx.rtext(text, QPointF(face.left(), face.center().y() + dy + 0.36 * size), Face::title, size, GOLD,
                  face.width(), Qt::AlignHCenter, room, 3, QColor(24, 12, 6), true);
    };
    if (a.known && !a.checking) {
        const QRectF online = face_of(ONLINE), bots = face_of(BOTS);
        if (a.can_play) {
            ctx.art_button(hall, bots, lay.lr(bots), QStringLiteral("lobby_bots"));
            label_on(bots, QStringLiteral("CONTRA BOTS"), 24, 0);
        } else {
            // Past today's free matches the bots' place invites to the Club; online tables
            // with other people are not counted, so their button stays.
            ctx.art_button(hall, bots, lay.lr(bots), QStringLiteral("lobby_club"));
            label_on(bots, QStringLiteral("CONHECER"), 20, -12);
            label_on(bots, QStringLiteral("CLUB VELDOR"), 20, 12);
        }
        ctx.art_button(hall, online, lay.lr(online), QStringLiteral("lobby_online"));
        label_on(online, QStringLiteral("JOGAR ONLINE"), 24, 0);
    }
    // 5. The buttons painted in the hall.
    for (const LobbyButton& b : LOWER) ctx.art_button(hall, b.rect, lay.lr(b.rect), QString::fromLatin1(b.id));
}

void TableView::_icons(DrawContext& ctx, bool lobby)
{
    MarchaUi& ui = ctx.ui;
    const TableLayout& lay = ui.layout;
    const QPixmap plate = lobby ? r57(QStringLiteral("salao")) : r57(QStringLiteral("mesa"));
    QWidget* hub = ui.host ? ui.host->sound_hub() : nullptr;
    const auto veil = [&](const QRectF& on, double alpha, bool slash) {
        ctx.p.fillRect(on, QColor(0, 0, 0, int(alpha * 255)));
        if (!slash) return;
        ctx.p.save();
        ctx.p.setRenderHint(QPainter::Antialiasing);
        ctx.p.setPen(QPen(QColor(220, 40, 40), std::max(2.0, on.width() * 0.08), Qt::SolidLine, Qt::RoundCap));
        ctx.p.drawLine(on.topLeft() + QPointF(on.width() * 0.2, on.height() * 0.2),
                       on.bottomRight() - QPointF(on.width() * 0.2, on.height() * 0.2));
        ctx.p.restore();
    };
    const bool game = ui.mode == QLatin1String("game");
    const int count = lobby ? 5 : game ? 5 : 3;
    for (int i = 0; i < count; ++i) {
        const QString id = QString::fromLatin1(lobby ? ICONS[i].id : TableLayout::R57_ICONS[std::size_t(i)].id);
        const QRectF src = lobby ? ICONS[i].rect : TableLayout::R57_ICONS[std::size_t(i)].rect;
        const QRectF on = lobby ? lay.lr(src) : lay.rr(src);
        if (id == QLatin1String("fullscreen") && !fullscreen_offered) {
            veil(on, 0.6, false);
            continue;
        }
        ctx.art_button(plate, src, on, id);
        if (id == QLatin1String("mute_music") && ui_kit::ModeSound::music_muted(hub)) veil(on, 0.5, true);
        if (id == QLatin1String("mute_fx") && ui_kit::ModeSound::effects_muted(hub)) veil(on, 0.5, true);
    }
}

}  // namespace marcha
