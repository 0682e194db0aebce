#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

#include "protocol/payment.h"

class QWidget;

namespace premium {

class PremiumHub;
using protocol::payment::PurchaseItem;

// What the purchases page reads, taken from the hub at the start of a build.
struct PurchasesFacts {
    bool founder_owned = false;
    bool legend_owned = false;
    int founder_number = 0;
    bool club_real = false;
    QString club_expires_at;
    bool signed_in = false;
    QList<PurchaseItem> purchases;
    bool loaded = false;
    QString note;
    QSet<QString> busy;
    // Unset: the hub cannot continue orders, so no action buttons.
    std::function<void(const PurchaseItem&)> resume;
    std::function<void(const PurchaseItem&)> cancel;
    QString contact;
    qint64 now = -1;  // -1: the system clock
};

// The page "purchases", "MINHAS COMPRAS": the orders the game server lists, their situation,
// and continue/cancel for a waiting one. Stateless; rebuilt from the hub every time.
class PurchasesPage {
public:
    static constexpr qint64 PENDING_SECONDS = 1800;
    inline static constexpr char CONTACT[] = "contato@veldor.com.br";

    static PurchasesFacts facts_of(PremiumHub* hub);
    static void build(PremiumHub* hub, QWidget* parent);
    static void build(PremiumHub* hub, QWidget* parent, const PurchasesFacts& facts);

    static QString state_of(const PurchaseItem& item, qint64 now = -1);
    static QList<PurchaseItem> visible_items(const QList<PurchaseItem>& items);
    static bool actionable(const PurchaseItem& item, qint64 now = -1);

    // DD/MM/YYYY HH:MM in Brasília time; "" for a text under 16 characters.
    static QString date_text(const QString& iso);
    // Seconds since `created_at`; 0 when it is short or unreadable.
    static qint64 age_of(const PurchaseItem& item, qint64 now);
    static QString name_of(const PurchaseItem& item);
    static QString method_name(const QString& method);
    // {label, tone} of a situation.
    static QStringList stamp_of(const QString& situation);
    static QString detail_line(const PurchaseItem& item);
    // "Vale até HH:MM …" of a waiting order, else "".
    static QString valid_until_line(const PurchaseItem& item, qint64 now = -1);
    // The hero's stamps, {text, tone} pairs flattened.
    static QStringList hero_stamps(const PurchasesFacts& facts);
    static QString row_name(const PurchaseItem& item);
};

}  // namespace premium
