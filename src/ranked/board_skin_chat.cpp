// The match chat on the wood table: its panel in the painted chat box, its controls on the
// places the picture shows them, or, while it is folded (or a bot game has none), the move
// list in the box with the chat's restore button at its top right.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <cmath>

#include "platform/fonts.h"
#include "ranked/art_bg.h"
#include "ranked/board_skin.h"

namespace ranked {

namespace {

using R = PcRegions;
using Kind = StyleRecord::Kind;

const QColor CREAM(0xf6, 0xf1, 0xe6);

constexpr int MIN_PX = 5;

QFont bold(int px)
{
    QFont f = platform::Fonts::title_font(std::max(MIN_PX, px), QFont::Bold);
    f.setPixelSize(std::max(MIN_PX, px));
    return f;
}

}  // namespace

void BoardSkin::_chat_text_button(QWidget* button, const QRectF& region, double size)
{
    auto* b = qobject_cast<QPushButton*>(button);
    if (!b) return;
    _place(b, region);
    // The caption never jumps when it changes: the size fits the longest of its texts.
    QStringList captions{b->text()};
    captions += b->property("alt_texts").toStringList();
    // The margin and the smallest size follow the table's scale: at a small window fixed
    // ones would push the captions over their buttons' edges, into each other.
    const double room = map(region).width() - std::max(4.0, 16 * k);
    int px = int(std::lround(size * k));
    while (px > MIN_PX) {
        const QFontMetricsF fm(bold(px));
        double widest = 0;
        for (const QString& c : captions) widest = std::max(widest, fm.horizontalAdvance(c));
        if (widest <= room) break;
        --px;
    }
    _orig.ov(b, Kind::Font, QStringLiteral("font"), bold(px));
    _orig.ov(b, Kind::Style, QStringLiteral("normal"),
             QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                            " padding: 0; }"
                            " QPushButton:hover, QPushButton:pressed { background: rgba(243, 210, 126, 40);"
                            " border: 1px solid rgba(243, 210, 126, 110); border-radius: 4px; }"
                            " QPushButton:disabled { color: %1; }")
                 .arg(CREAM.name()));
}

void BoardSkin::_skin_chat_pc()
{
    const SkinChat c = _host.chat ? _host.chat() : SkinChat{};
    // A room has no chat: its box is framed empty and holds the room's own panel.
    if (!c.panel || room()) {
        if (c.panel) {
            _orig.rec(c.panel, "visible", false);
            _orig.rec(c.restore_button, "visible", false);
        }
        _bg->set_chat(_image(QString::fromLatin1(CHAT_EMPTY)), map(R::CHAT));
        return;
    }
    const bool bot_game = bot();
    // Bot games without the practice chat: the box is the move list's.
    if (bot_game && !c.local) {
        _orig.rec(c.panel, "visible", false);
        _orig.rec(c.restore_button, "visible", false);
        _bg->set_chat({}, {});
        return;
    }
    // 1: the panel loses its box and covers the painted one.
    _orig.ov(c.panel, Kind::Style, QStringLiteral("panel"),
             QStringLiteral("#MatchChat { background: transparent; border: none; }"));
    _place(c.panel, R::CHAT);
    _bg->set_chat(_image(QString::fromLatin1(bot_game ? CHAT_BOT : CHAT_RANKED)), map(R::CHAT));
    // 2
    if (auto* title = qobject_cast<QLabel*>(c.title.data())) _text(title, R::TITLE, bold(22), CREAM);
    _chat_text_button(c.mute_button, R::MUTE, 17);
    _chat_text_button(c.report_button, R::REPORT, 17);
    _ghost(c.minimize_button, R::MIN, QStringLiteral("min"));
    _ghost(c.send_button, R::SEND, QStringLiteral("send"));
    // 3
    _place(c.scroll, R::LIST);
    // The lines scale with the painted box, as the plain panel's 20 px do with its own.
    if (auto* area = qobject_cast<QScrollArea*>(c.scroll.data()); area && area->widget()) {
        QFont f = area->widget()->font();
        f.setPixelSize(std::max(MIN_PX + 1, int(std::lround(20 * k))));
        _orig.ov(area->widget(), Kind::Font, QStringLiteral("font"), f);
    }
    _chat_text_button(c.emote_button, R::EMOTES, 17);
    _place(c.emote_row, R::LIST.adjusted(6, 6, -6, -6));
    _place(c.status, QRectF(R::LIST.left(), R::LIST.bottom() - 28, R::LIST.width(), 28));
    // 4: the field lies in the painted one.
    if (auto* input = qobject_cast<QLineEdit*>(c.input.data())) {
        _place(input, R::INPUT);
        QFont f = input->font();
        f.setPixelSize(std::max(8, int(std::lround(20 * k))));
        _orig.ov(input, Kind::Font, QStringLiteral("font"), f);
        _orig.ov(input, Kind::Style, QStringLiteral("normal"),
                 QStringLiteral("QLineEdit { background: transparent; border: none; color: #f3ede0;"
                                " padding-left: %1px; }")
                     .arg(int(std::lround(14 * k))));
        QPalette pal = input->palette();
        const QColor placeholder(0xf3, 0xed, 0xe0, int(0.78 * 255));
        if (pal.color(QPalette::PlaceholderText) != placeholder) {
            _orig.undo(input, "placeholder",
                       [w = QPointer<QLineEdit>(input), old = pal.color(QPalette::PlaceholderText)] {
                           if (!w) return;
                           QPalette p = w->palette();
                           p.setColor(QPalette::PlaceholderText, old);
                           w->setPalette(p);
                       });
            pal.setColor(QPalette::PlaceholderText, placeholder);
            input->setPalette(pal);
        }
    }
    // 5: folded, the box holds the move list and the restore button.
    if (c.minimized && c.active) {
        _orig.rec(c.panel, "visible", false);
        for (QWidget* w : {c.title.data(), c.emote_button.data(), c.mute_button.data(),
                           c.report_button.data(), c.minimize_button.data(), c.scroll.data(),
                           c.emote_row.data(), c.status.data(), c.input.data(), c.send_button.data()})
            _orig.rec(w, "visible", false);
        // A bot game's folded chat leaves the bot picture bare.
        _bg->set_chat(bot_game ? QImage() : _image(QString::fromLatin1(CHAT_EMPTY)),
                      bot_game ? QRectF() : map(R::CHAT));
        _chat_restore(c);
    }
}

void BoardSkin::_chat_restore(const SkinChat& c)
{
    auto* b = qobject_cast<QPushButton*>(c.restore_button.data());
    if (!b) return;
    _place(b, R::RESTORE);
    _orig.rec(b, "visible", true);
    _orig.ov(b, Kind::Font, QStringLiteral("font"), bold(int(std::lround(17 * k))));
    _chat_unread_lit = c.unread > 0;
    const int border = std::max(1, int(std::lround(2 * k)));
    const int radius = int(std::lround(5 * k));
    _orig.ov(b, Kind::Style, QStringLiteral("normal"),
             QStringLiteral("QPushButton { color: %1; background: #3a2410; border: %2px solid #9a6a34;"
                            " border-radius: %3px; padding: 0; }"
                            " QPushButton:hover, QPushButton:pressed, QPushButton:focus {"
                            " background: #5a3a1a; border-color: #f3d27e; }")
                 .arg(_chat_unread_lit ? QStringLiteral("#ffd54a") : QStringLiteral("#efe3c4"))
                 .arg(border)
                 .arg(radius));
}

int BoardSkin::_chat_state() const
{
    const SkinChat c = _host.chat ? _host.chat() : SkinChat{};
    if (!c.panel) return 0;
    return 1 | (c.active ? 2 : 0) | (c.local ? 4 : 0) | (c.minimized ? 8 : 0);
}

bool BoardSkin::_moves_in_box() const
{
    const SkinChat c = _host.chat ? _host.chat() : SkinChat{};
    if (room()) return false;
    if (!c.panel) return true;
    if (bot() && !c.local) return true;
    return c.minimized && c.active;
}

void BoardSkin::_keep_chat()
{
    // The restore button turns bright gold as soon as an unread message arrives.
    const SkinChat c = _host.chat ? _host.chat() : SkinChat{};
    if (!c.restore_button || c.restore_button->isHidden()) return;
    if ((c.unread > 0) != _chat_unread_lit) _chat_restore(c);
}

}  // namespace ranked
