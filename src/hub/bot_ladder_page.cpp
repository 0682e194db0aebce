/*
 * Builds the bot ladder page on a painted sheet and keeps it in step with the bot progress
 * service. The constructor lays the lasting parts, two hotspots and the storage note, then calls
 * refresh(), which runs again on each change the service signals. A refresh throws away the layer
 * of cards and makes a new one, filling the button and state tables that the query and focus
 * methods read. Presses leave the page as signals or as calls on the home host, which may be null.
 */
#include "hub/bot_ladder_page.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QPainter>

#include "bot/bot_ladder.h"
#include "bot/bot_ladder_ui.h"
#include "bot/bot_progress.h"
#include "hub/desk_geometry.h"
#include "hub/home_host.h"
#include "platform/fonts.h"
#include "ui_kit/art_button.h"
#include "ui_kit/nine_slice.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/ref_page.h"

namespace hub {

namespace {

using G = DeskGeometry;

// The small card pictures, read once per run (the cards are rebuilt on every change).
QImage card_art(const QString& name)
{
    // The first request for a name reads the picture, and later ones get the stored QImage, whose
    // pixels are shared rather than copied. Whatever the first read returns is kept for the whole
    // run. The table has no lock, so call this from the GUI thread.
    static QHash<QString, QImage> pictures;
    auto it = pictures.find(name);
    if (it == pictures.end()) it = pictures.insert(name, ui_kit::RefPage::tex(name));
    return *it;
}


// The gold border around the available card.
class Highlight : public QWidget {
public:
    explicit Highlight(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("CardHighlight"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The widget is placed 6 design units beyond the card on each side, hence CARD_W + 12.
        // Dividing by that turns design units into pixels, so the border scales with the page.
        const double k = width() / (G::CARD_W + 12);
        // Four strokes of rising width and falling alpha make the glow. Widths are 2, 4, 6 and 8
        // and insets 4, 5, 6 and 7, so each stroke's outer edge sits 3 units inside the widget (4
        // - 1, 5 - 2, 6 - 3, 7 - 4) while the inner edge moves from 5 to 11. The light therefore
        // fades inwards and is not clipped at the widget's rim.
        for (int i = 0; i < 4; ++i) {
            p.setPen(QPen(QColor(0xff, 0xd3, 0x6e, 150 - 35 * i), (2 + 2 * i) * k));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect()).adjusted((4 + i) * k, (4 + i) * k, -(4 + i) * k, -(4 + i) * k),
                              16 * k, 16 * k);
        }
    }
};

// Makes a centred, outlined label owned by `parent`. With `title` set it stays on one line in the
// title font, so the caller must see that the text fits; otherwise it wraps in the body font.
ui_kit::OutlineLabel* card_text(QWidget* parent, const QString& text, const QColor& colour,
                                bool title)
{
    auto* l = new ui_kit::OutlineLabel(parent);
    // Keeps markup characters in a name or title from being read as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->set_color(colour);
    l->set_outline(QColor(0x06, 0x08, 0x0e, 220), title ? 3 : 2);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(!title);
    l->setFont(title ? platform::Fonts::title_font(24) : platform::Fonts::body_font(18));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// Makes a plate button without a look for keyboard focus: here that state gets just its text
// colour, and the caller adds the plate.
ui_kit::ArtButton* page_button(QWidget* parent, const QString& picture, const QString& label,
                               const QString& name, int font_px)
{
    // The button draws its own plate in every state, a lighter tint under the pointer.
    auto* b = new ui_kit::ArtButton(label, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    using State = ui_kit::ArtButton::State;
    const QImage art = card_art(picture);
    const QMargins m(26, 12, 26, 12);
    b->set_look(State::Normal, ui_kit::ArtButton::Look::of(ui_kit::NineSlice(art, m)));
    b->set_look(State::Hover, ui_kit::ArtButton::Look::of(ui_kit::NineSlice(art, m, QColor(255, 244, 214))));
    b->set_look(State::Pressed, ui_kit::ArtButton::Look::of(ui_kit::NineSlice(art, m, QColor(200, 200, 190))));
    // A disabled button keeps the untinted plate; the greyer text below sets it apart.
    b->set_look(State::Disabled, ui_kit::ArtButton::Look::of(ui_kit::NineSlice(art, m)));
    b->setFont(platform::Fonts::title_font(font_px));
    for (State st : {State::Normal, State::Hover, State::Pressed, State::Focus})
        b->set_text_color(st, QColor(0xf1, 0xe6, 0xc8));
    b->set_text_color(State::Disabled, QColor(0xa4, 0xa6, 0xa2));
    b->set_outline(QColor(0, 0, 0, 160), 3);
    b->set_content_margins(QMarginsF());
    return b;
}

// Keyboard focus shows as a stronger glow on hotspots and buttons.
void focusable(ui_kit::ArtButton* b)
{
    b->setFocusPolicy(Qt::StrongFocus);
    b->set_look(ui_kit::ArtButton::State::Focus,
                ui_kit::ArtButton::Look::glow(QColor::fromRgbF(1.0, 0.86, 0.45, 0.22), 8));
}

}  // namespace

// The note must exist before refresh() runs, since refresh() writes to it unchecked. Without a
// home host or progress service the page is still built, but nothing triggers later refreshes.
BotLadderPage::BotLadderPage(HomeHost* home, QWidget* parent)
    : ArtPage(QStringLiteral("bots_bg"), G::BOTS_REF, parent), _home(home)
{
    setObjectName(QStringLiteral("BotPage"));
    // The painted back and local-game buttons, as hotspots.
    auto* back = ui_kit::RefPage::hotspot(sheet(), QRectF(), [this] {
        if (_home) {
            _home->play_ui_cue();
            _home->back();
        }
    }, QStringLiteral("BotBack"));
    focusable(back);
    back->setToolTip(QStringLiteral("VOLTAR À HOME"));
    back->setProperty("title", QStringLiteral("VOLTAR À HOME"));
    sheet()->place(back, G::BOTS_BACK);
    auto* local = ui_kit::RefPage::hotspot(sheet(), QRectF(), [this] {
        if (_home) {
            _home->play_ui_cue();
            emit local_play_requested();
        }
    }, QStringLiteral("BotLocal"));
    focusable(local);
    local->setToolTip(QStringLiteral("Partida local: dois jogadores neste aparelho"));
    sheet()->place(local, G::BOTS_LOCAL);
    _note = card_text(sheet(), QString(), QColor(0xd8, 0xcf, 0xb4), false);
    _note->setObjectName(QStringLiteral("BotStorageNote"));
    _note->setWordWrap(false);
    sheet()->place(_note, G::BOTS_NOTE, 20);
    if (_home && _home->services().bot_progress)
        connect(_home->services().bot_progress, &bot::BotProgress::changed, this, &BotLadderPage::refresh);
    refresh();
}

// Rebuilds the cards from the current progress. Pointers to card widgets obtained before this call
// are dead after it, so fetch buttons again through challenge_button().
void BotLadderPage::refresh()
{
    bot::BotProgress* progress = _home ? _home->services().bot_progress : nullptr;
    _note->setText(progress ? progress->storage_label() : QString());
    // The cards are rebuilt whole on every change.
    QWidget* focused = sheet()->focusWidget();
    // The focused button may be about to be deleted, so its object name is kept instead of its
    // pointer. Names are built from the bot id and stay the same across rebuilds.
    const QString focused_name = focused ? focused->objectName() : QString();
    // Deleting the layer deletes its child cards too, and on the first run the pointer is null,
    // which is harmless. The tables are emptied at once because the button table holds raw
    // pointers into that layer.
    delete _cards;
    _buttons.clear();
    _states.clear();
    auto* layer = new DesignBox(G::BOTS_REF, sheet());
    layer->setObjectName(QStringLiteral("BotCards"));
    _cards = layer;
    sheet()->place(layer, QRectF(QPointF(), G::BOTS_REF));
    const QStringList ids = bot::BotLadder::ids();
    // Ids past the eleventh get no card, state or button, so lookups for them come back empty.
    for (int i = 0; i < ids.size() && i < 11; ++i) {
        const QString id = ids.at(i);
        const auto entry = bot::BotLadder::entry(id);
        // With no progress service the ladder shows its starting position: first bot available,
        // the others locked.
        const QString status = progress ? progress->status(id)
                                        : (i == 0 ? QStringLiteral("available") : QStringLiteral("locked"));
        _states.insert(id, status);
        // Any status other than "locked" or "defeated" takes the open look, with swords and
        // "DESAFIAR", but the glow needs exactly "available".
        const bool locked = status == u"locked";
        const bool defeated = status == u"defeated";
        const QRectF r = G::card(i);
        if (status == u"available") {
            auto* glow = new Highlight(layer);
            layer->place(glow, r.adjusted(-6, -6, 6, 6));
        }
        const QColor name_col = locked ? QColor(0x9a, 0x9c, 0x96) : QColor(0xf4, 0xce, 0x7f);
        const QColor text_col = locked ? QColor(0x8a, 0x8e, 0x88) : QColor(0xf1, 0xe6, 0xc8);
        const QString bot_name = entry ? entry->name : id;
        // Shrinks the name from 22 until it fits on one line, stopping at 13 even if it is still
        // too wide. The limit is 10 units tighter than the label's own width, leaving room for the
        // outline. On a card 200 wide, for example, the name must measure at most 170 inside a
        // label of 180.
        int name_px = 22;
        while (name_px > 13 &&
               QFontMetricsF(platform::Fonts::title_font(name_px)).horizontalAdvance(bot_name) >
                   r.width() - 30)
            --name_px;
        auto* name = card_text(layer, bot_name, name_col, true);
        name->setFont(platform::Fonts::title_font(name_px));
        layer->place(name, QRectF(r.left() + 10, r.top() + 12, r.width() - 20, 46), name_px);
        auto* title = card_text(layer, entry ? entry->title : QString(), text_col, false);
        layer->place(title, QRectF(r.left() + 14, r.top() + 62, r.width() - 28, 80), 17);
        // The state line with its icon.
        const QString icon = defeated ? QStringLiteral("ico_check")
                             : locked  ? QStringLiteral("ico_cadeado")
                                       : QStringLiteral("ico_espadas_ouro");
        const QString state = defeated ? QStringLiteral("DERROTADO")
                              : locked  ? QStringLiteral("BLOQUEADO")
                                        : QStringLiteral("DISPONÍVEL");
        const QColor state_col = defeated ? QColor(0x49, 0xd1, 0x7a)
                                 : locked  ? QColor(0x9a, 0x9c, 0x96)
                                           : QColor(0xf4, 0xce, 0x7f);
        auto* pic = new ui_kit::PictureNode(layer);
        pic->set_fit(ui_kit::PictureNode::Fit::KeepAspect);
        pic->setAttribute(Qt::WA_TransparentForMouseEvents);
        pic->set_image(card_art(icon));
        layer->place(pic, QRectF(r.left() + 26, r.top() + 160, 30, 30));
        auto* state_label = card_text(layer, state, state_col, true);
        state_label->setObjectName(QStringLiteral("State_") + id);
        layer->place(state_label, QRectF(r.left() + 58, r.top() + 158, r.width() - 76, 34), 18);
        const QString prize = QStringLiteral("Prêmio: ") +
                              bot::BotLadderUi::reward_text(entry ? entry->reward : QJsonObject(), true);
        auto* reward = card_text(layer, prize, text_col, false);
        layer->place(reward, QRectF(r.left() + 12, r.top() + 198, r.width() - 24, 44), 16);
        const QString art = defeated ? QStringLiteral("btn_jogar_de_novo")
                            : locked  ? QStringLiteral("btn_bloqueado")
                                      : QStringLiteral("btn_desafiar");
        const QString label = defeated ? QStringLiteral("JOGAR DE NOVO")
                              : locked  ? QStringLiteral("BLOQUEADO")
                                        : QStringLiteral("DESAFIAR");
        ui_kit::ArtButton* b = page_button(layer, art, label, QStringLiteral("Challenge_") + id, 20);
        b->setFocusPolicy(Qt::StrongFocus);
        b->set_look(ui_kit::ArtButton::State::Focus,
                    ui_kit::ArtButton::Look::of(ui_kit::NineSlice(card_art(art),
                                                                  QMargins(26, 12, 26, 12),
                                                                  QColor(255, 236, 180))));
        layer->place(b, QRectF(r.left() + 22, r.top() + 252, r.width() - 44, 50), 20);
        // Besides blocking clicks, this is what focus_open_bot() checks to pass over locked bots.
        b->setEnabled(!locked);
        // `id` is captured by value, since the loop's variable is gone by the time of the click.
        connect(b, &QPushButton::clicked, this, [this, id] {
            if (_home) _home->play_ui_cue();
            emit challenged(id);
        });
        _buttons.insert(id, b);
    }
    // A child added to a parent already on screen stays hidden until shown, which is the case on
    // later refreshes. Lowering the layer puts it beneath the hotspots and the note; the
    // background must be lowered after it, or it would cover the cards.
    layer->show();
    layer->lower();
    // The background stays at the bottom of the sheet.
    if (auto* bg = sheet()->findChild<QWidget*>(QString::fromLatin1(ui_kit::RefPage::BACKGROUND_NAME),
                                                Qt::FindDirectChildrenOnly))
        bg->lower();
    // Finds the widget now bearing the remembered name, which for a card is the newly built
    // button.
    if (!focused_name.isEmpty())
        if (auto* again = sheet()->findChild<QWidget*>(focused_name)) again->setFocus();
}

// Reads the text from the label on the card, and gives an empty string for an id without a card.
QString BotLadderPage::state_text(const QString& id) const
{
    auto* l = _cards ? _cards->findChild<QLabel*>(QStringLiteral("State_") + id) : nullptr;
    return l ? l->text() : QString();
}

bool BotLadderPage::highlighted(const QString& id) const
{
    return _states.value(id) == u"available";
}

// Walks up the ladder remembering the last enabled button and stops at the first available bot.
// With defeated, defeated, available, locked it picks the third; with every bot defeated it never
// stops early and picks the last.
bool BotLadderPage::focus_open_bot()
{
    QPushButton* target = nullptr;
    for (const QString& id : bot::BotLadder::ids()) {
        QPushButton* b = _buttons.value(id);
        if (b && b->isEnabled()) target = b;
        // Tested after the assignment above, so the available bot itself becomes the target.
        if (_states.value(id) == u"available") break;
    }
    if (!target) return false;
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

QString BotLadderPage::storage_note() const
{
    return _note->text();
}

}  // namespace hub
