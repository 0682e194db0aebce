#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

class QWidget;

namespace monetization {

// The provider's card form mounted in the browser page, node "CardForm": the card data go
// from the page to the provider, and the program sees only its one-time token. Only the
// browser build can mount it; natively `available()` is false and opening, closing and the
// message line do nothing. The page's callbacks arrive through `page_event`.
class CardFormWeb : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "CardForm";
    inline static constexpr char READ_FAILED[] =
        "Não foi possível ler os dados do formulário. Tente de novo.";

    explicit CardFormWeb(QObject* parent = nullptr);
    ~CardFormWeb() override;

    static bool available();
    // Takes the keyboard from the game so that typing reaches the page's fields.
    static void release_game_focus(QWidget* viewport);
    // The record the page's opening script is given, amount in reais.
    static QJsonObject config(const QString& public_key, int amount_cents, const QString& email,
                              const QString& title, const QString& price, bool club);

    bool is_open() const { return _open; }

    virtual void open(const QString& public_key, int amount_cents, const QString& email,
                      const QString& title, const QString& price, bool club = false);
    virtual void resolve_ok();
    virtual void resolve_reject(const QString& message);
    virtual void show_message(const QString& text, const QString& kind = QStringLiteral("info"));
    virtual void close();

    // One callback of the page ("ready", "submit", "error", "close", "load_failed").
    void page_event(const QString& kind, const QString& value);

signals:
    void form_ready();
    void submitted(const QJsonObject& data);
    void closed();
    void failed(const QString& reason);

protected:
    bool _open = false;
};

}  // namespace monetization
