#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace hub {

// The game server's news (node `NewsFeed`): GET "<server>/news" at creation, every REFRESH_S
// and whenever the news modal opens, one request at a time. Only a 200 reply whose body is a
// JSON object counts; anything else keeps the last good copy and says nothing. Items and
// banner lines are kept cleaned: items are objects, every shown field is text, and the counts
// and lengths are capped so a runaway feed cannot swamp the home.
class NewsFeed : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "NewsFeed";
    inline static constexpr char DEFAULT_BANNER[] = "ESTRATÉGIA PARA IR MAIS LONGE";
    inline static constexpr double REFRESH_S = 300.0;
    inline static constexpr int TIMEOUT_MS = 12000;
    inline static constexpr int MAX_ITEMS = 200;
    inline static constexpr int MAX_BANNERS = 20;
    inline static constexpr int MAX_BANNER_CHARS = 200;
    inline static constexpr int MAX_TITLE_CHARS = 160;
    inline static constexpr int MAX_BODY_CHARS = 4000;
    inline static constexpr int MAX_FIELD_CHARS = 600;
    inline static constexpr qint64 MAX_REPLY_BYTES = 4 * 1024 * 1024;
    inline static constexpr const char* KINDS[4] = {"atualizacao", "noticia", "campeonato", "evento"};

    explicit NewsFeed(QObject* parent = nullptr);

    // Where the game server is ("ws://" or "wss://"); read at every fetch. The build's server
    // address when none is set.
    void set_server_source(std::function<QString()> source) { _source = std::move(source); }
    static QString http_base(const QString& server_url);
    QString http_base() const;

    void fetch();
    void apply(const QJsonObject& reply);
    void tick(double delta);

    const QJsonArray& items() const { return _items; }
    QStringList banners() const { return _banners; }
    QStringList banner_texts() const;
    QList<QJsonObject> of_kind(const QString& kind) const;
    bool loaded() const { return _loaded; }
    bool busy() const { return _busy; }
    double countdown() const { return _countdown; }
    static QString date_br(const QString& text);
    static QString kind_caption(const QString& kind);

signals:
    void changed();

private:
    void _on_reply(QNetworkReply* reply);

    std::function<QString()> _source;
    QNetworkAccessManager* _net = nullptr;
    QPointer<QNetworkReply> _reply;
    QJsonArray _items;
    QStringList _banners;
    bool _loaded = false;
    bool _busy = false;
    double _countdown = REFRESH_S;
};

}  // namespace hub
