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
    // 3. Today's access.
    const AccessInfo& a = ui.gate_info;
    QString line = a.known ? a.label : QStringLiteral("VERIFICANDO ACESSO…");
    if (a.known && !a.can_play && !a.note.isEmpty()) line += QStringLiteral(" · ") + a.note;
    ctx.rtext(line, QPointF(232, 538), Face::semi_sp, 15, a.known && a.can_play ? GREEN : ORANGE, 586,
              Qt::AlignHCenter, 580, 2, QColor(10, 6, 4), true);
    // 4. The play buttons.
    if (a.known && !a.checking) {
        if (a.can_play) {
            for (const auto& [id, r, label] : {std::tuple{"lobby_bots", BOTS, "CONTRA BOTS"},
                                               std::tuple{"lobby_online", ONLINE, "JOGAR ONLINE"}}) {
                const QRectF on = lay.lr(r);
                ctx.art_button(hall, r, on, QString::fromLatin1(id));
                ctx.rtext(QString::fromUtf8(label), QPointF(r.left(), r.center().y() + 9), Face::title, 24, GOLD,
                          r.width(), Qt::AlignHCenter, r.width() - 40, 3, QColor(24, 12, 6), true);
            }
        } else {
            const QRectF on = lay.lr(CLUB);
            ctx.crisp(r57(QStringLiteral("botao_jogar_agora_vazio")), on);
            const QString label = QStringLiteral("CONHECER CLUB VELDOR");
            const double size = ctx.fit(label, Face::title, 34, CLUB.width() - 40);
            ctx.rtext(label, QPointF(CLUB.left(), CLUB.center().y() + 12), Face::title, size, GOLD, CLUB.width(),
                      Qt::AlignHCenter, 0, 3, QColor(24, 12, 6), true);
            ctx.art_button(hall, CLUB, on, QStringLiteral("lobby_club"));
        }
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
