#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

namespace account {
class AccountService;
}
namespace monetization {
class Entitlements;
}

namespace analysis {

// The daily quota of analyses (kind "analysis", node `AnalysisAccess`) or of training
// exercises (kind "train", node `TrainingAccess`). The quota is kept by the game server; until
// the analysis subsystem talks to it, every request is granted on this device.
class AnalysisAccess : public QObject {
    Q_OBJECT

public:
    explicit AnalysisAccess(const QString& kind = QStringLiteral("analysis"),
                            QObject* parent = nullptr);

    QString kind() const { return _kind; }
    void setup(account::AccountService* account, monetization::Entitlements* entitlements);
    QString status_line() const;
    void request(const QVariantMap& ctx = {});
    int requests() const { return _requests; }

signals:
    void granted(bool unlimited);
    void denied(const QString& code, const QString& message);

private:
    QString _kind;
    QPointer<account::AccountService> _account;
    QPointer<monetization::Entitlements> _entitlements;
    int _requests = 0;
};

}  // namespace analysis
