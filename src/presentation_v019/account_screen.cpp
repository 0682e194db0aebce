#include "presentation_v019/account_screen.h"

namespace presentation_v019 {

AccountScreen::AccountScreen(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void AccountScreen::open(const QString& page, const QString& message, bool for_ranked)
{
    _page = page.isEmpty() ? QStringLiteral("unavailable") : page;
    _message = message;
    _for_ranked = for_ranked;
    // Offline there is no account to open: say so once and stay closed.
    _open = false;
    if (notify) {
        notify(QStringLiteral("CONTA"),
               (message.isEmpty() ? QString() : message + QStringLiteral("\n\n")) +
                   QStringLiteral("Contas VELDOR ainda não estão disponíveis nesta versão."));
    }
}

void AccountScreen::close()
{
    _open = false;
    emit closed();
}

}  // namespace presentation_v019
