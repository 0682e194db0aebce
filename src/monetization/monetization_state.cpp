/*
 * Keeps three test purchase flags in memory and mirrors them in a small ini file. The constructor
 * loads them; each accepted mock call changes the flags, then _save() writes all three and emits
 * changed. The payment mode is asked again at every change and every view, so flags read from the
 * file have no effect on the views while payments are real.
 */
#include "monetization/monetization_state.h"

#include <QFile>
#include <QSaveFile>
#include <QSettings>

#include "monetization/monetization_catalog.h"
#include "platform/data_dir.h"

namespace monetization {

namespace {

// load_state() opens the group by this name while _save() writes the header as a literal, so the
// two must change together or saved flags read back as false.
constexpr char SECTION[] = "dev_mock";
constexpr char FOUNDER_KEY[] = "dev_mock_founder";
constexpr char CLUB_KEY[] = "dev_mock_club";
constexpr char TRIAL_KEY[] = "dev_mock_founder_club_trial";

}  // namespace

MonetizationState::MonetizationState(const QString& path, QObject* parent)
    : QObject(parent), _path(path.isEmpty() ? platform::DataDir::file(FILE_NAME) : path)
{
    setObjectName(QStringLiteral("MonetizationState"));
    load_state();
}

void MonetizationState::load_state()
{
    // The early returns below rely on this clearing. No changed follows a load, so whoever reloads
    // later has to refresh the views itself.
    dev_mock_founder = dev_mock_club = dev_mock_founder_club_trial = false;
    if (_path.isEmpty() || !QFile::exists(_path)) return;
    QSettings file(_path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) return;
    file.beginGroup(QLatin1StringView(SECTION));
    dev_mock_founder = file.value(QLatin1StringView(FOUNDER_KEY), false).toBool();
    dev_mock_club = file.value(QLatin1StringView(CLUB_KEY), false).toBool();
    dev_mock_founder_club_trial = file.value(QLatin1StringView(TRIAL_KEY), false).toBool();
}

void MonetizationState::_save()
{
    const auto flag = [](bool on) {
        return on ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    };
    const QByteArray bytes = QByteArrayLiteral("[dev_mock]\n") + FOUNDER_KEY + '=' +
                             flag(dev_mock_founder) + '\n' + CLUB_KEY + '=' + flag(dev_mock_club) +
                             '\n' + TRIAL_KEY + '=' + flag(dev_mock_founder_club_trial) + '\n';
    // A failed write is not reported: the flags hold for the rest of the run.
    if (!_path.isEmpty()) {
        // QSaveFile replaces the target only on commit, so a failed or short write leaves the
        // previous file whole.
        QSaveFile file(_path);
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) file.commit();
    }
    emit changed();
}

bool MonetizationState::mock_activate_founder()
{
    if (!is_mock()) return false;
    dev_mock_founder = true;
    // The founder's included Club days have a flag of their own, so mock_deactivate_club() can end
    // the subscription without touching them.
    dev_mock_founder_club_trial = true;
    _save();
    return true;
}

bool MonetizationState::mock_activate_club()
{
    if (!is_mock()) return false;
    dev_mock_club = true;
    _save();
    return true;
}

bool MonetizationState::mock_deactivate_club()
{
    if (!is_mock()) return false;
    // The founder's included days stay.
    dev_mock_club = false;
    _save();
    return true;
}

bool MonetizationState::mock_reset()
{
    if (!dev_tools_enabled()) return false;
    dev_mock_founder = dev_mock_club = dev_mock_founder_club_trial = false;
    _save();
    return true;
}

bool MonetizationState::founder_view() const
{
    return is_mock() && dev_mock_founder;
}

bool MonetizationState::club_subscription_view() const
{
    return is_mock() && dev_mock_club;
}

bool MonetizationState::founder_trial_view() const
{
    return is_mock() && dev_mock_founder_club_trial;
}

QString MonetizationState::summary() const
{
    // The trial is left out: after a founder purchase alone this gives "fundador", although
    // founder_trial_view() is true as well.
    const bool f = founder_view();
    const bool c = club_subscription_view();
    if (f && c) return QStringLiteral("fundador+club");
    if (f) return QStringLiteral("fundador");
    if (c) return QStringLiteral("club");
    return QStringLiteral("nenhum");
}

}  // namespace monetization
