#pragma once
// The social home modals are made once over the window, next to the service feed they read,
// and found again by node name on every later open.
#include <QString>
#include <QWidget>

namespace account {
class AccountService;
}
namespace platform {
class FrameClock;
}

namespace social {

// The `Modal` among `host`'s own children, made and set up with the `Feed` beside it when
// there is none yet; the caller shows it.
template <class Modal, class Feed>
Modal* find_or_make_modal(QWidget* host, QObject* hub, account::AccountService* account,
                          platform::FrameClock* clock)
{
    auto* modal = host->findChild<Modal*>(QString::fromLatin1(Modal::NODE_NAME),
                                          Qt::FindDirectChildrenOnly);
    if (!modal) {
        modal = new Modal(host);
        modal->setup(hub, account,
                     host->findChild<Feed*>(QString::fromLatin1(Feed::NODE_NAME),
                                            Qt::FindDirectChildrenOnly),
                     clock);
    }
    return modal;
}

}  // namespace social
