#include "monetization/entitlements.h"

namespace monetization {

Entitlements::Entitlements(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("Entitlements"));
}

}  // namespace monetization
