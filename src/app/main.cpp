#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QWidget>

#include "account/account_service.h"
#include "analysis/fair_play.h"
#include "app/game_launcher.h"
#include "app/match_screen.h"
#include "audio_v025/audio_buses.h"
#include "audio_v025/audio_device.h"
#include "audio_v025/board_feed.h"
#include "audio_v025/game_audio.h"
#include "audio_v025/qt_audio_device.h"
#include "audio_v025/unavailable_page_music_player.h"
#include "bot/bot_progress.h"
#include "bot/controller.h"
#include "cosmetics/theme_catalog.h"
#include "platform/asset_locator.h"
#include "platform/design_scaler.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "platform/picture.h"
#include "world/world.h"

namespace {

// The home levels until the hub keeps the player's sound settings.
constexpr double EFFECTS_LEVEL = 0.8;
constexpr double MUSIC_LEVEL = 0.65;

// The forest behind everything, filling the window, until the stage takes the window over.
class Backdrop : public QWidget {
public:
    Backdrop()
        : _art(
              cosmetics::ThemeCatalog::texture(QStringLiteral("presentation_v019/forest_wide.png")))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x0b, 0x14, 0x0e));
        if (!_art) return;
        const platform::DesignScaler scaler(_art->size(), QRectF(rect()),
                                            platform::DesignScaler::Mode::Cover);
        p.setTransform(scaler.transform());
        _picture.draw(p, QRectF(QPointF(0, 0), _art->size()), *_art);
    }

private:
    std::shared_ptr<const QImage> _art;
    platform::Picture _picture;
};

}  // namespace

int main(int argc, char* argv[])
{
    audio_v025::QtAudioDevice::prefer_ffmpeg();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("veldor"));
    QApplication::setApplicationDisplayName(QStringLiteral("VELDOR Rivoru"));
    platform::Fonts::apply();

    platform::FrameClock clock;
    account::AccountService account;
    bot::BotProgress progress;
    progress.setup(&account);
    // Outlives the window: the game page lets go of it when it goes.
    bot::Controller controller;

    Backdrop window;
    window.setWindowTitle(QStringLiteral("VELDOR Rivoru"));
    window.resize(1400, 900);
    auto* pages = new QStackedLayout(&window);
    auto* launcher = new app::GameLauncher(&window);
    auto* screen = new app::MatchScreen(controller, &window);
    pages->addWidget(launcher);
    pages->addWidget(screen);
    // The fair-play rule sees this window as the stage: its mode and its board.
    const analysis::FairPlay::StageSource stage = [screen, launcher, pages] {
        analysis::FairPlay::StageView view;
        view.mode = pages->currentWidget() == launcher ? QStringLiteral("home") : screen->mode();
        view.has_board = true;
        view.game_over = screen->board().model().game_over;
        return std::optional<analysis::FairPlay::StageView>(view);
    };
    // The controller moves first in each frame, so the board and the panel show its state.
    controller.setup(clock, analysis::FairPlay::guard(stage, QStringLiteral("bot")), &progress);

    launcher->set_progress(&progress);
    screen->set_progress(&progress);
    screen->setup(clock);
    screen->set_leave_question([&window] {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Sair da partida"),
                        QStringLiteral("Deseja sair? A partida em andamento será encerrada."),
                        QMessageBox::NoButton, &window);
        QPushButton* leave = box.addButton(QStringLiteral("Sair"), QMessageBox::AcceptRole);
        QPushButton* stay = box.addButton(QStringLiteral("Continuar"), QMessageBox::RejectRole);
        box.setDefaultButton(stay);
        box.setEscapeButton(stay);
        box.exec();
        return box.clickedButton() == leave;
    });

    QObject::connect(launcher, &app::GameLauncher::play_bot_requested, screen,
                     [pages, screen](const QString& level, const QString& side) {
                         pages->setCurrentWidget(screen);
                         screen->start_bot(level, side);
                         screen->board().setFocus();
                     });
    QObject::connect(launcher, &app::GameLauncher::play_local_requested, screen, [pages, screen] {
        pages->setCurrentWidget(screen);
        screen->start_local();
        screen->board().setFocus();
    });
    QObject::connect(screen, &app::MatchScreen::left, launcher, [pages, launcher] {
        pages->setCurrentWidget(launcher);
        launcher->open_home();
    });
    QObject::connect(launcher, &app::GameLauncher::quit_requested, &app, &QApplication::quit);
    world::BoardModel& board = screen->board().model();
    QObject::connect(&board, &world::BoardModel::fullscreen_toggle_requested, &window, [&window] {
        window.isFullScreen() ? window.showNormal() : window.showFullScreen();
    });

    // The board is heard: cues from its moves, the theme's music.
    audio_v025::AudioBuses buses;
    buses.ensure_bus(QStringLiteral("Music")).set_level(MUSIC_LEVEL, false);
    buses.ensure_bus(QStringLiteral("Effects")).set_level(EFFECTS_LEVEL, false);
    const std::unique_ptr<audio_v025::AudioDevice> device = audio_v025::AudioDevice::system();
    const platform::AssetLocator assets;
    audio_v025::UnavailablePageMusicPlayer page;
    audio_v025::GameAudio audio;
    audio.set_scene_source([screen, launcher, pages] {
        const bool home = pages->currentWidget() == launcher;
        return audio_v025::GameAudio::Scene{
            home ? QStringLiteral("home") : screen->mode(),
            audio_v025::BoardFeed::snapshot(screen->board().model(), screen->board().visual_theme)};
    });
    audio.setup(buses, *device, assets, page);
    QObject::connect(&board, &world::BoardModel::music_toggle_requested, &audio,
                     &audio_v025::GameAudio::toggle_music);
    QObject::connect(&clock, &platform::FrameClock::ticked, &audio, &audio_v025::GameAudio::tick);

    window.show();
    clock.start();
    const int code = QApplication::exec();
    clock.stop();
    audio.shutdown();
    return code;
}
