#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace account {
class AccountService;
}

namespace voice {

// The match voice, node `VeldorVoice`: the context (which match it belongs to) and the
// provider's state. This build has no voice provider yet: entering a match only records the
// context, and the state stays "DISCONNECTED". The provider arrives with the social subsystem.
class VeldorVoice : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "VeldorVoice";
    inline static constexpr char STATE_DISCONNECTED[] = "DISCONNECTED";
    inline static constexpr char STATE_ERROR[] = "ERROR";

    explicit VeldorVoice(QObject* parent = nullptr);

    void setup(account::AccountService* account);

    QString state = QString::fromLatin1(STATE_DISCONNECTED);
    QString message;

    // A match context is set.
    bool in_match() const { return !_match_id.isEmpty(); }
    // The state is one of the five from requesting permission to reconnecting.
    bool active() const;
    QString kind() const { return _kind; }
    QString match_id() const { return _match_id; }

    void enter_match(const QString& kind, const QString& match_id);
    void exit_match(const QString& reason = QStringLiteral("match_end"));

signals:
    void changed();

private:
    QPointer<account::AccountService> _account;
    QString _kind;
    QString _match_id;
};

}  // namespace voice
