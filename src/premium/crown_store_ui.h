#pragma once

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QString>
#include <functional>

#include "ui_kit/home_modal.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;

namespace player {
class Look;
class Wallet;
}

namespace premium {

class CrownsDoors;

// The crown store, a home modal titled "LOJA DE COROAS": tabs of titles, frames, avatars and
// emotes, one card per store item with its price or "SEU", a two-tap purchase, and "USAR" to
// wear an owned title, frame or avatar. It keeps no copy of the economy: every rebuild reads
// the wallet, the catalog and the player's current look.
class CrownStoreUi : public ui_kit::HomeModal {
    Q_OBJECT

public:
    inline static constexpr char TITLE[] = "LOJA DE COROAS";
    inline static constexpr char CROWN_PICTURE[] = "ui_kit/mobile/bots_crown.png";
    static constexpr qint64 CONFIRM_MS = 4000;
    static constexpr int NARROW_BELOW = 520;

    struct Tab {
        const char* kind;
        const char* caption;
        const char* card_caption;
        const char* empty_text;
        const char* what;  // what the confirm box applies
    };
    static const Tab TABS[4];

    explicit CrownStoreUi(QWidget* parent = nullptr);

    // The doors' home is the one the store lies over, whose look it shows and changes.
    void setup(CrownsDoors* doors);
    // 1500 -> "1.500", -1500 -> "-1.500".
    static QString amount(qint64 n);
    void show_store(const QString& tab = QStringLiteral("title"));
    void set_tab(const QString& tab);
    void rebuild();

    QString tab() const { return _tab; }
    QString confirm_id() const { return _confirm_id; }
    QString message_text() const;
    QString balance_text() const;
    QWidget* grid_widget() const { return _grid; }
    QPushButton* tab_button(const QString& kind) const;
    // The monotonic clock of the purchase confirmation (tests step it).
    std::function<qint64()> now_ms;

protected:
    void _layout() override;

private:
    void _refresh_balance();
    void _buy(const QString& id);
    void _use(const QString& id);
    void _use_now(const QString& id);
    void _on_result(bool ok, const QString& item, const QString& message);
    void _rebuild_later();
    bool _narrow_store() const;
    QString _name_of(const QString& id) const;
    QWidget* _card(const QString& id, const QString& name, int price);
    const QImage& _avatar_art(const QString& id);

    QPointer<CrownsDoors> _doors;
    player::Look* _look = nullptr;
    QPointer<player::Wallet> _wallet;
    QString _tab = QStringLiteral("title");
    QString _confirm_id;
    qint64 _confirm_until = 0;
    QLabel* _balance = nullptr;
    QPushButton* _how = nullptr;
    QWidget* _tabs = nullptr;
    QGridLayout* _tab_grid = nullptr;
    QLabel* _message = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _grid = nullptr;
    bool _rebuild_queued = false;
    QHash<QString, QImage> _art;
};

}  // namespace premium
