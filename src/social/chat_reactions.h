#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace platform {
class CanvasLayer;
}

namespace social {

class MatchChat;

// The reactions beside the players' portraits: one emote banner ("EmoteBubble_me/opp") and one
// speech bubble ("ChatBubble_me/opp") per side at most, on a full-screen layer that lets every
// click through, placed for the match chat. Banners come and go as the table chat's do.
class ChatReactions : public QObject {
    Q_OBJECT

public:
    ChatReactions(MatchChat* chat, QWidget* stage);

    void show_banner(const QString& text, bool mine, const QString& emote_id);
    void show_text(const QString& text, bool mine, const QString& who);
    // Every banner and bubble goes at once.
    void clear();

    platform::CanvasLayer* overlay() const { return _overlay; }
    QWidget* item(const QString& name) const;

private:
    void _ensure();
    void _drop(const QString& name);
    void _hide_card_texts(bool mine, QWidget* banner);
    void _show_card_texts(bool mine);

    MatchChat* _chat = nullptr;
    QPointer<QWidget> _stage;
    platform::CanvasLayer* _overlay = nullptr;
    QHash<bool, QList<QPointer<QWidget>>> _covered;
    QHash<bool, QWidget*> _cover_owner;  // the banner of that side that hides them
};

}  // namespace social
