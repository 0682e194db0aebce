#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "ranked/board_skin_regions.h"
#include "ranked/skin_host.h"
#include "ranked/style_record.h"

class QLabel;
class QPushButton;

namespace platform {
class CanvasLayer;
class FrameClock;
}  // namespace platform
namespace ui_kit {
class ArtButton;
class OutlineLabel;
}

namespace ranked {

class ArtBg;
class CardHit;
class SettingsPanel;
class SkinMarks;

// The painted wood table over the desktop match screen, node `BoardSkin`: while a ranked,
// casual, bot or private-room game is on the wood board with the desktop layout, the table
// picture lies behind the board and the stage's own controls are moved onto the places the
// picture shows them (painted tools stay clickable but draw nothing). Every change to a control it does not
// own goes through the record, so `restore` gives the plain screen back exactly.
class BoardSkin : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "BoardSkin";
    inline static constexpr char ART_RANKED[] = "ranked/art/board_pc.png";
    inline static constexpr char ART_BOT[] = "ranked/art/board_pc_bot.png";
    inline static constexpr char ART_ROOM[] = "ranked/art/board_pc_room.png";
    inline static constexpr char CHAT_RANKED[] = "social/art/chat_box_pc.png";
    inline static constexpr char CHAT_BOT[] = "social/art/chat_box_pc_bot.png";
    inline static constexpr char CHAT_EMPTY[] = "social/art/chat_box_pc_empty.png";
    inline static constexpr char NO_VOICE_BOT[] = "Sem voz contra o computador";
    inline static constexpr char NO_VOICE[] = "Voz indisponível nesta versão";  // two lines on the painted status plate
    inline static constexpr char VOICE_OFF[] = "Voz desligada";
    inline static constexpr char MOVES_EMPTY[] = "A partida começa com as BRANCAS.";
    inline static constexpr double MOVES_FS = 21;

    explicit BoardSkin(QObject* parent = nullptr);
    ~BoardSkin() override;

    void setup(const SkinHost& host, platform::FrameClock* clock = nullptr);

    bool on = false;
    QString kind;
    double k = 1.0;
    QPointF off;

    bool wanted() const;
    void before_layout();
    void after_layout();
    void apply();
    void restore();
    // One frame while on: the parts the stage or the match screen may have changed back.
    void keep();

    // The wood piece set of the table, and the set in the player's colour.
    static QHash<QString, world::World::Sprite> PECAS();
    // The move list: a bold title, then a table of numbered rows (rich text).
    static QString moves_text(const QStringList& san, int base);
    // Square brackets would open markup: shown as round ones.
    static QString esc(QString san);
    // Voice status text as drawn ("" for none).
    QString voice_text() const;
    bool voice_usable() const;

    QRectF map(const QRectF& art) const { return {off + art.topLeft() * k, art.size() * k}; }
    QString mode() const;
    // The match screen in use: the casual one in casual games, the ranked one otherwise.
    RankedUi* match_ui() const;
    bool bot() const { return mode() == QLatin1String("bot"); }
    // A private room's game (the stage's mode "online"): untimed, without chat or voice; the
    // chat box holds the room's own panel.
    bool room() const { return mode() == QLatin1String("online"); }
    // The table's own cards name both players (bot and room games have no online strips).
    bool own_cards() const { return bot() || room(); }
    // The table picture of this game.
    QString art() const;

    // The settings panel's side.
    struct Setting {
        bool on = false;
        bool enabled = false;
    };
    Setting setting_state(const QString& id) const;
    void toggle_setting(const QString& id);
    void close_settings();

    struct Hit {
        QPointer<QWidget> button;
        QRectF region;
        QString id;
    };
    const QList<Hit>& hits() const { return _hits; }
    const StyleRecord& record() const { return _orig; }
    ArtBg* art_bg() const { return _bg; }
    platform::CanvasLayer* layer() const { return _layer; }
    SettingsPanel* settings() const { return _settings; }
    QLabel* move_list() const { return _bot_moves; }
    ui_kit::ArtButton* after_button(const QString& key) const { return _bot_after.value(key); }
    QList<QLabel*> bot_labels() const { return _card_labels; }
    // The bot game cards' portraits, top then bottom (empty before the first bot game).
    QList<QLabel*> bot_portraits() const { return _portraits; }
    // The outlined subtitles drawn over the online strips' plain ones (top, bottom).
    QList<ui_kit::OutlineLabel*> strip_subs() const { return _subs; }
    const SkinHost& host() const { return _host; }

private:
    RankedUi* _ui(bool casual) const;
    void _frame();
    void _place_board();
    void _ghost(QWidget* button, const QRectF& region, const QString& id);
    void _place(QWidget* control, const QRectF& region);
    void _text(QLabel* label, const PcRegions::TextSpec& line, const QFont& font,
               const QColor& colour);
    void _fit(QLabel* label, const QFont& font, double base);
    void _skin_strips();
    void _skin_bot_cards();
    // The two invisible hits over the painted plates, made once.
    void _make_card_hits();
    // The plates of a ranked or casual game open the player card too: the names and pictures
    // moved onto the table would otherwise keep the pointer from the plates under them.
    void _skin_online_hits();
    void _card_pointer(const char* what, bool bottom, const QRect& rect);
    void _strip_subs();
    void _keep_strips();
    void _outline(ui_kit::OutlineLabel* label, int width);
    void _apply_pc();
    void _apply_bot();
    // The chat in the painted chat box (its own file).
    void _skin_chat_pc();
    void _chat_text_button(QWidget* button, const QRectF& region, double size);
    void _chat_restore(const SkinChat& chat);
    void _keep_chat();
    // Whether the chat box shows the move list instead of the chat.
    bool _moves_in_box() const;
    QList<QWidget*> _strip_plates() const;
    void _keep_settings();
    void _keep_after();
    void _keep_moves();
    QRectF _moves_rect() const;
    QImage _image(const QString& path);

    SkinHost _host;
    ArtBg* _bg = nullptr;
    platform::CanvasLayer* _layer = nullptr;
    platform::CanvasLayer* _marks_layer = nullptr;
    SkinMarks* _marks = nullptr;
    SettingsPanel* _settings = nullptr;
    QLabel* _bot_moves = nullptr;
    QHash<QString, ui_kit::ArtButton*> _bot_after;
    QList<QLabel*> _card_labels;
    QList<QLabel*> _portraits;
    // Over the painted bot cards: where the player card hears the pointer.
    QList<CardHit*> _card_hits;
    QList<ui_kit::OutlineLabel*> _subs;
    QList<Hit> _hits;
    StyleRecord _orig;
    QHash<QString, QImage> _images;
    // What each label looked like after `_fit` last fitted it: the same again needs no fitting.
    QHash<const QLabel*, QString> _fitted;
    int _moves_sig = -1;
    bool _moves_shown = false;
    bool _asked_layout = false;
    bool _chat_unread_lit = false;
    // The chat's binding and folding as the skin last placed it.
    int _chat_state() const;
    int _chat_sig = -1;
};

}  // namespace ranked
