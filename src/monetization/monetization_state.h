#pragma once

#include <QObject>
#include <QString>

namespace monetization {

// The purchases of the test payment mode, kept on the device in dev_monetization_mock.cfg
// (section [dev_mock]). Outside the test mode it is inert: every change is refused and every
// view reads false, whatever the file says.
class MonetizationState : public QObject {
    Q_OBJECT

public:
    inline static constexpr char FILE_NAME[] = "dev_monetization_mock.cfg";

    // An empty path means the file of that name in the per-user data folder.
    explicit MonetizationState(const QString& path = {}, QObject* parent = nullptr);

    QString save_path() const { return _path; }
    // A missing or unreadable file clears every flag.
    void load_state();

    bool mock_activate_founder();
    bool mock_activate_club();
    bool mock_deactivate_club();
    bool mock_reset();

    bool founder_view() const;
    bool club_subscription_view() const;
    bool founder_trial_view() const;
    // "fundador+club", "fundador", "club" or "nenhum".
    QString summary() const;

    bool dev_mock_founder = false;
    bool dev_mock_club = false;
    bool dev_mock_founder_club_trial = false;

signals:
    // After every save, also when nothing changed.
    void changed();

private:
    void _save();

    QString _path;
};

}  // namespace monetization
