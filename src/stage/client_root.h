#pragma once

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

#include "stage/client_services.h"
#include "stage/stage.h"

class QWidget;

namespace audio {
class AudioBuses;
class AudioDevice;
class PageMusicPlayer;
}  // namespace audio
namespace online {
class Channel;
}
namespace telemetry {
class AppTrack;
}

namespace stage {

// The composition root of the client. It makes the stage (the main scene), then every
// service in one fixed order, hands each the references it needs and connects them to the
// scene; the stage gets the services it uses through its setup. Services keep the stage as
// their QObject parent (the screens sit in its widget tree), but the root holds the list and
// deletes them in the reverse order of their creation, before the scene goes. Nothing is
// global: the services are the root's fields.
class ClientRoot : public ClientServices {
public:
    explicit ClientRoot(StageOptions options = {}, QWidget* parent = nullptr);
    ~ClientRoot();
    ClientRoot(const ClientRoot&) = delete;
    ClientRoot& operator=(const ClientRoot&) = delete;

    // The ready steps: services, wiring, layout, home.
    void start();
    bool started() const;
    // The node names of the services in the order they were created.
    QStringList creation_order() const { return _created_names; }
    // The main scene.
    Stage* stage() const { return _stage; }

private:
    // Keeps a created service for the reverse-order teardown; it becomes the stage's child.
    template <class T>
    T* _create(T* node)
    {
        if (!node->parent()) node->setParent(_stage);
        _created.append(node);
        if (!node->objectName().isEmpty()) _created_names.append(node->objectName());
        return node;
    }
    // Registers one message family of a screen the session routes to.
    void _add_channel(const QString& prefix, online::Channel* channel);
    void _create_player_services();
    void _setup_account();
    void _setup_analysis();
    // Follows the game-server link for the console and the home.
    void _watch_online();
    void _tell_reachable(bool reachable);
    // While the server does not answer, an online entry says so instead of opening; true then.
    bool _say_offline();
    // The welcome of a guest who came with a friend's invitation code, once per device.
    void _show_invite_welcome();
    void _on_account_suspended(const QString& message);
    void _on_referral_reward(const QJsonObject& msg);

    // The sound buses, the silent output when none is handed in and the page music (none on
    // native builds); they outlive the scene.
    std::unique_ptr<audio::AudioBuses> _buses;
    std::unique_ptr<audio::PageMusicPlayer> _page_music;
    std::unique_ptr<audio::AudioDevice> _own_device;
    // The app tracker of native builds: made first in `start`, gone after every service.
    std::unique_ptr<telemetry::AppTrack> _app_track;
    QPointer<Stage> _stage;
    QList<QPointer<QObject>> _created;
    QStringList _created_names;
};

}  // namespace stage
