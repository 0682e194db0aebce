/*
 * Rearranges the home canvas for a wide phone window and puts it back afterwards. set_on(true)
 * creates the painted patches; layout then maps the canvas with fit, asks target for each group's
 * corner and scale, and places patches and nodes there. The first time a node is moved, _keep
 * records its desk geometry in _kept, and later layouts compute from that record, so repeated
 * resizes do not add up. set_on(false) replays the records and empties the list. Positions are in
 * design units, and fit's visible rectangle says which part of the design the window shows.
 */
#include "wide_home/wide_home.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <algorithm>

#include "platform/asset_locator.h"
#include "ui_kit/hud_button.h"
#include "ui_kit/scaled_page.h"
#include "wide_home/wide_patches.h"

namespace wide_home {

namespace {

// Dynamic property that marks a label as a patch and holds its group key; _patch finds patches by
// it and set_on deletes by it.
constexpr char PATCH_KEY[] = "wide_patch";

// The canvas's own child that holds a named node (a node may sit inside a plate or a card).
QWidget* on_canvas(ui_kit::ScaledPage* canvas, const QString& name)
{
    // findChild searches the whole tree, so the hit may be deep inside a card; climbing to the
    // canvas's direct child moves the card as one piece. An unknown name gives null.
    QWidget* w = canvas->findChild<QWidget*>(name);
    while (w && w->parentWidget() != canvas) w = w->parentWidget();
    return w;
}

}  // namespace

// A group's source rectangle is its desk place, and its nodes keep their offsets from that
// rectangle's corner when moved. A group with no nodes only carries a patch; profile and community
// have nodes but no entry in WIDE_PATCHES.
const std::array<WideHome::Group, 7>& WideHome::groups()
{
    static const std::array<Group, 7> table{{
        {"club", {10, 4, 354, 84}, {QStringLiteral("ClubHomeEntry")}},
        // Our desk's row of seven squares lies under the Club entry.
        {"icons", {14, 100, 482, 62},
         {QStringLiteral("SoundButton"), QStringLiteral("FullscreenButton"),
          QStringLiteral("TrophyTopButton"), QStringLiteral("ChatTopButton"),
          QStringLiteral("CrownsTopButton"), QStringLiteral("MailTopButton"),
          QStringLiteral("SupportTopButton")}},
        {"logo", {470, 0, 732, 312}, {}},
        {"profile", {1210, 18, 446, 232}, {QStringLiteral("RefProfileButton")}},
        {"account", {20, 832, 354, 100},
         {QStringLiteral("AccountCard"), QStringLiteral("RefAccountAvatar"),
          QStringLiteral("RefAccountAvatarFrameHost")}},
        // Our desk's private room entry stands over the community button and goes with it.
        {"community", {1388, 856, 262, 64},
         {QStringLiteral("CommunityButton"), QStringLiteral("PrivateRoomButton")}},
        {"signs", {1378, 576, 226, 268}, {}},
    }};
    return table;
}

bool WideHome::applies(QSizeF window, bool phone)
{
    // The strict comparison leaves 1.85 itself out: 2000 x 1000 gives 2.0 and applies, 1672 x 941
    // gives about 1.78 and does not. The floor of 1 on the height avoids dividing by zero.
    return phone && window.width() / std::max(1.0, window.height()) > MIN_RATIO;
}

WideHome::Fit WideHome::fit(QSizeF window)
{
    const double W = window.width(), H = std::max(1.0, window.height());
    Fit f;
    // The larger ratio wins, so the design always covers the window and the excess is cropped. For
    // 2000 x 900, 900/593 = 1.518 beats 2000/1672 = 1.196; the visible region then runs from x 177
    // to x 1495.
    f.scale = std::max(H / (BAND_BOTTOM - BAND_TOP), W / DESIGN.width());
    f.offset = QPointF((W - DESIGN.width() * f.scale) / 2,
                       (H - (BAND_BOTTOM - BAND_TOP) * f.scale) / 2 - BAND_TOP * f.scale);
    f.visible = QRectF(-f.offset / f.scale, QSizeF(W, H) / f.scale);
    // L and R are the free widths beside the menu, less a margin on both sides. In the 2000 x 900
    // example L is 339 and R is 351, giving kl 0.95, kr 0.79 and ki 0.69.
    const double L = MENU_LEFT - f.visible.left() - 2 * MARGIN;
    const double R = f.visible.right() - MENU_RIGHT - 2 * MARGIN;
    f.kl = std::clamp(L / 356, 0.5, 1.0);
    f.kr = std::clamp(R / 446, 0.5, 1.0);
    // The icon row is wider than the rest of the left column, so it gets a smaller scale. The 0.5
    // floor does not hold for it: at a ratio of 1.85, L is about 229 and ki about 0.47.
    f.ki = std::min(f.kl, L / 490);
    return f;
}

WideHome::Target WideHome::target(const QString& key, const Fit& f)
{
    const QRectF& V = f.visible;
    const double m = MARGIN;
    // The numbers repeat the group sizes from groups(), so a changed source rectangle needs the
    // same change here. Club is 84 high and the icons start 90 * kl below it, which leaves a gap
    // of 6 * kl.
    if (key == QLatin1String("club")) return {{V.left() + m, V.top() + m}, f.kl};
    if (key == QLatin1String("icons")) return {{V.left() + m, V.top() + m + 90 * f.kl}, f.ki};
    if (key == QLatin1String("account"))
        return {{V.left() + m, V.bottom() - (100 + m) * f.kl}, f.kl};
    if (key == QLatin1String("profile")) return {{V.right() - 446 * f.kr - m, V.top() + m}, f.kr};
    if (key == QLatin1String("community"))
        return {{V.right() - (262 + m) * f.kr - m / 2, V.bottom() - (64 + m) * f.kr - m / 2}, f.kr};
    // The signs keep their desk place and size unless the window's right edge cuts them off: with
    // a visible right edge at 1495 their left moves from 1378 to 1267.
    if (key == QLatin1String("signs")) return {{std::min(1378.0, V.right() - 228), 576}, 1.0};
    return {{}, 1.0};
}

// Gives null for a group without a patch or one whose image did not load, so callers must check.
QWidget* WideHome::_patch(ui_kit::ScaledPage* canvas, const char* key)
{
    for (QWidget* p : canvas->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (p->property(PATCH_KEY).toString() == QLatin1String(key)) return p;
    return nullptr;
}

// Fits the 732 x 312 logo into the space between top and the account group and centres it there.
// In the 2000 x 900 example the width decides: 339/732 = 0.46.
WideHome::LogoPlace WideHome::logo_place(const Fit& f, double top)
{
    const QRectF& V = f.visible;
    const double L = MENU_LEFT - V.left() - 2 * MARGIN;
    const double bottom = V.bottom() - (100 + 2 * MARGIN) * f.kl;
    const double k2 = std::min(L / 732, (bottom - top) / 312);
    // When the column is full, k2 can be tiny or even negative; the 0.2 floor keeps the
    // rectangle's size positive, and the visible flag then hides the logo.
    const QSizeF size = QSizeF(732, 312) * std::max(0.2, k2);
    return {QRectF(QPointF(V.left() + MARGIN + (L - size.width()) / 2,
                           top + (bottom - top - size.height()) / 2),
                   size),
            k2 > 0.22};
}

// Must run before the node is first placed, since it records whatever place the node has now.
// Later calls return the same record. The pointer goes into _kept, so use it before the next _keep
// call, whose append may move the list's storage. Null means the canvas has no placed rectangle
// for the node.
const WideHome::Kept* WideHome::_keep(QWidget* node)
{
    for (const Kept& k : std::as_const(_kept))
        if (k.node == node) return &k;
    const QRectF rect = ui_kit::ScaledPage::placed_rect(node);
    if (rect.isNull()) return nullptr;
    Kept kept{node, rect, ui_kit::ScaledPage::placed_font(node),
              ui_kit::ScaledPage::placed_outline(node), node->minimumSize()};
    if (const auto* hud = qobject_cast<ui_kit::HudButton*>(node)) {
        kept.icon_box = hud->icon_box;
        kept.caption_scale = hud->caption_scale;
    }
    _kept.append(kept);
    // A node's least size is its desk size; scaled down it must be free to shrink.
    node->setMinimumSize(0, 0);
    return &_kept.last();
}

void WideHome::_move(ui_kit::ScaledPage* canvas, QWidget* node, QPointF source_corner,
                     QPointF corner, double k)
{
    const Kept* kept = node ? _keep(node) : nullptr;
    if (!kept) return;
    // Scales the node's offset within its group: a node 16 right of and 10 below the source corner
    // lands 8 and 5 from the new corner when k is 0.5.
    const QPointF at = corner + (kept->rect.topLeft() - source_corner) * k;
    canvas->place(node, QRectF(at, kept->rect.size() * k), kept->font * k, kept->outline * k);
    // A HUD button's caption and icon box are in pixels of its desk size; drawn smaller on
    // screen they shrink with it, or the caption would be cut short.
    if (auto* hud = qobject_cast<ui_kit::HudButton*>(node)) {
        // The cap at 1 means a button is never given more than its desk values, and starting from
        // the kept values keeps a second layout from shrinking it again. This reads the canvas's
        // scale, so layout sets the mapping before it moves anything.
        const double r = std::min(1.0, k * canvas->scale());
        _set_hud(hud, kept->icon_box * r, kept->caption_scale * r);
    }
}

void WideHome::_set_hud(ui_kit::HudButton* hud, double icon_box, double caption_scale)
{
    hud->icon_box = icon_box;
    hud->caption_scale = caption_scale;
    hud->update_margins();
    hud->update();
}

void WideHome::set_on(ui_kit::ScaledPage* canvas, bool on)
{
    // Repeating the current state does nothing, so the patches are not created twice.
    if (on == _on) return;
    _on = on;
    if (!canvas) return;
    // The profile's under-plate belongs to its desk place; moved, the button shows without it.
    if (QWidget* under = canvas->findChild<QWidget*>(QStringLiteral("RefProfileUnder")))
        under->setVisible(!on);
    if (on) {
        // Each patch goes to the bottom in turn, so walking backwards leaves the signs on top
        // of the other patches; all of them stay under every chrome node.
        const platform::AssetLocator assets;
        for (auto it = WIDE_PATCHES.rbegin(); it != WIDE_PATCHES.rend(); ++it) {
            const QImage image(assets.path(QString::fromLatin1(it->file)));
            // A missing image only costs the group its background; layout still moves the group's
            // nodes.
            if (image.isNull()) continue;
            auto* patch = new QLabel(canvas);
            patch->setObjectName(QStringLiteral("Wide_") + QLatin1String(it->key));
            // Patches are decoration, so clicks pass through them to what lies below.
            patch->setAttribute(Qt::WA_TransparentForMouseEvents);
            patch->setScaledContents(true);
            patch->setPixmap(QPixmap::fromImage(image));
            patch->setProperty(PATCH_KEY, QString::fromLatin1(it->key));
            patch->lower();
            patch->show();
        }
        // Each lower() above put a patch beneath the forest too; lowering the forest last brings
        // it back under them.
        if (QWidget* forest = canvas->findChild<QWidget*>(QStringLiteral("ForestArtwork"),
                                                          Qt::FindDirectChildrenOnly))
            forest->lower();
        return;
    }
    // findChildren returned its own list, so deleting children while walking it does not disturb
    // the loop.
    for (QWidget* p : canvas->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (p->property(PATCH_KEY).isValid()) delete p;
    for (const Kept& k : std::as_const(_kept))
        if (k.node) {
            // A node destroyed in the meantime has a null pointer and is skipped; the others get
            // back their least size, HUD values and desk place.
            k.node->setMinimumSize(k.minimum);
            if (auto* hud = qobject_cast<ui_kit::HudButton*>(k.node.data()))
                _set_hud(hud, k.icon_box, k.caption_scale);
            canvas->place(k.node, k.rect, k.font, k.outline);
        }
    // With the list empty, the next switch-on records the desk places afresh.
    _kept.clear();
}

// May run again for every window size. It does not look at _on, so the caller decides when the
// wide places apply.
void WideHome::layout(ui_kit::ScaledPage* canvas, QSizeF window)
{
    if (!canvas) return;
    const Fit f = fit(window);
    canvas->set_mapping(f.scale, f.offset);
    for (const Group& g : groups()) {
        const Target t = target(QString::fromLatin1(g.key), f);
        QWidget* patch = _patch(canvas, g.key);
        // The logo has no useful target; it is placed at the end, once the height of the left
        // column is known.
        if (patch && qstrcmp(g.key, "logo") != 0)
            canvas->place(patch, QRectF(t.corner, g.source.size() * t.k));
        // Several names can lead to the same canvas child, for example an avatar inside its card;
        // that child is placed once.
        QList<QWidget*> done;
        for (const QString& name : g.nodes) {
            QWidget* node = on_canvas(canvas, name);
            if (!node || done.contains(node)) continue;
            done.append(node);
            _move(canvas, node, g.source.topLeft(), t.corner, t.k);
        }
    }
    // The left column under the icons: the pass card, the WhatsApp button, the app button.
    const QRectF& V = f.visible;
    // top is the running y of the left column in design units. It starts below the icon row: 90 *
    // kl repeats the row's offset in target, and 84 * ki is its height of 62 plus a gap of 22.
    double top = V.top() + MARGIN + 90 * f.kl + 84 * f.ki;
    if (QWidget* pass = on_canvas(canvas, QStringLiteral("PassHomeCard"))) {
        if (const Kept* k = _keep(pass)) {
            canvas->place(pass, QRectF(QPointF(V.left() + MARGIN, top + 4 * f.kl), k->rect.size() * f.kl),
                          k->font * f.kl, k->outline * f.kl);
            // The column advances only past items that exist, so an absent card or button leaves
            // no hole.
            top += (85 + 12) * f.kl;
        }
    }
    // Indents the two buttons by 16 * kl from the column's left edge.
    const double x = V.left() + MARGIN + (346 - 314) * 0.5 * f.kl;
    const struct {
        const char* name;
        double grow;
    } column[] = {{"WhatsAppButton", 50 + 10}, {"AppDownloadButton", 44 + 10}};
    for (const auto& c : column) {
        QWidget* b = on_canvas(canvas, QString::fromLatin1(c.name));
        const Kept* k = b ? _keep(b) : nullptr;
        if (!k) continue;
        canvas->place(b, QRectF(QPointF(x, top), k->rect.size() * f.kl), k->font * f.kl,
                      k->outline * f.kl);
        top += c.grow * f.kl;
    }
    // The logo fills what is left of the left column above the account, when it is not too
    // small to read.
    if (QWidget* logo = _patch(canvas, "logo")) {
        const LogoPlace at = logo_place(f, top);
        canvas->place(logo, at.rect);
        logo->setVisible(at.visible);
    }
}

}  // namespace wide_home
