#pragma once

#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <functional>

#include "ui_kit/home_modal.h"

class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QGridLayout;

namespace hub {

class NewsFeed;

// "NOVIDADES" (node `NewsUI`): the feed's items as cards under one tab per kind. A long body
// shows its start until the player asks for the rest; a card may carry an action button that
// opens a web address or a place in the game. Every text from the feed is plain text.
class NewsUi : public ui_kit::HomeModal {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "NewsUI";
    inline static constexpr int LONG_CHARS = 220;
    inline static constexpr int LONG_BREAKS = 3;
    inline static constexpr int CUT_CHARS = 200;
    // The opaque ground under the cards.
    inline static constexpr QRgb GROUND = 0xff0b1020;

    explicit NewsUi(QWidget* parent);

    void setup(QObject* hub, NewsFeed* feed, platform::FrameClock* clock);
    void show_news(const QString& which = {});
    void set_tab(const QString& kind);
    QString tab() const { return _tab; }
    void run_action(const QString& action);
    // Where the in-game actions lead (the hub fills them); an "https://" address goes to
    // `open_url`.
    QHash<QString, std::function<void()>> destinations;
    std::function<void(const QString&)> open_url;

    QWidget* list() const { return _list; }
    QScrollArea* scroll() const { return _scroll; }
    QPushButton* tab_button(const QString& kind) const { return _tab_buttons.value(kind); }
    bool is_expanded(const QString& id) const { return _open_ids.contains(id); }
    static bool is_long(const QString& body);
    static QString shown_body(const QString& body, bool expanded);

    void _rebuild();

protected:
    void _layout() override;

private:
    QWidget* _card(const QJsonObject& item);
    void _refresh_tabs();

    QPointer<NewsFeed> _feed;
    QString _tab = QStringLiteral("atualizacao");
    QHash<QString, QPushButton*> _tab_buttons;
    QWidget* _tabs = nullptr;
    QGridLayout* _tab_grid = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _list = nullptr;
    QVBoxLayout* _column = nullptr;
    QSet<QString> _open_ids;
};

}  // namespace hub
