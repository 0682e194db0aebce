/*
 * Works out which screen the user is looking at and reports steady screens and button presses. An
 * application-wide event filter notices new objects; `_check` hooks the buttons among them and
 * registers those whose class is in the screen table. `update` periodically asks `compute` for a
 * label, which combines the open registered screens, the current mode and the hub page. A label
 * that holds long enough goes to `_stable`, which passes it to WebTrack and, where that does not
 * do site tracking, to the game server through the account. `setup` must run first, as it supplies
 * the root, the mode source and the source of time.
 */
#include "telemetry/screen_tracker.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSysInfo>
#include <QTimer>
#include <QWidget>

#include "account/account_service.h"
#include "platform/canvas_layer.h"
#include "platform/frame_clock.h"
#include "protocol/fields.h"
#include "protocol/telemetry.h"
#include "telemetry/web_track.h"

namespace telemetry {

namespace {

// Dynamic property set on a button once it is connected. Without it, a button that is moved to
// another parent would be connected again and one press would count twice.
constexpr char HOOKED[] = "_veldor_click_hooked";

QString text_property(QObject* node, const char* name)
{
    return node->property(name).toString();
}

QString fixed(const char* text)
{
    return QString::fromUtf8(text);
}

QString login_page_label(const QString& page)
{
    static const QHash<QString, QString> pages{
        {"login", fixed("Entrada / Login")},
        {"signup", fixed("Criar conta")},
        {"recover", fixed("Recuperar senha")},
        {"new_password", fixed("Nova senha")},
        {"set_password", fixed("Senha da conta")},
        {"nickname", fixed("Escolher apelido")},
        {"account", fixed("Sua conta")},
        {"waiting", fixed("Conectando conta")},
        {"unavailable", fixed("Contas indisponíveis")},
        {"inapp", fixed("Quase lá (Google no Instagram)")}};
    return pages.value(page, fixed("Login / Conta"));
}

// A node counts as its own ancestor, so the root itself passes.
bool has_ancestor(const QObject* node, const QObject* root)
{
    for (const QObject* o = node; o; o = o->parent())
        if (o == root) return true;
    return false;
}

QString system_platform_name()
{
#if defined(Q_OS_ANDROID)
    return QStringLiteral("Android");
#elif defined(Q_OS_WIN)
    return QStringLiteral("Windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macOS");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("Linux");
#else
    return QSysInfo::productType();
#endif
}

}  // namespace

ScreenTracker::ScreenTracker(QObject* parent) : QObject(parent), _classes(default_classes())
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

ScreenTracker::~ScreenTracker()
{
    // The application object may already be gone when the tracker is destroyed, and the filter is
    // installed only if `setup` ran while one existed.
    if (_watching && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

// The order of the table matters: `_class_of` takes the first entry whose class the object is or
// inherits from, so a derived class has to stand before its base. An entry holds the class name, a
// fixed label, an optional function that computes the label instead, and an optional test for
// being open.
QList<ScreenTracker::ScreenClass> ScreenTracker::default_classes()
{
    QList<ScreenClass> t;
    auto add = [&t](const char* name, const char* label) {
        t.append({QByteArray(name), QString::fromUtf8(label), {}, {}});
    };
    // The login overlay labels its pages; any other page is the overlay as a whole.
    // Matched by class name; whether it is open follows its layer.
    t.append({"account::AccountUi", {},
              [](QObject* node) { return login_page_label(text_property(node, "page")); }, {}});
    // The stage's stand-in for the overlay: open only when it says so through the meta
    // system, never by default, so a plain object does not mask every other label.
    t.append({"stage::AccountScreen", {},
              [](QObject* node) { return login_page_label(text_property(node, "page")); },
              [](QObject* node) -> std::optional<bool> {
                  bool open = false;
                  // A failed call yields a definite "closed", not an empty answer, so `_is_open`
                  // does not go on to its general rules.
                  if (!QMetaObject::invokeMethod(node, "is_open", Q_RETURN_ARG(bool, open)))
                      return false;
                  return open;
              }});
    t.append({"stage::GameResultOverlay", {},
              [](QObject* node) {
                  static const QHash<QString, QString> results{{"victory", fixed("Vitória")},
                                                               {"defeat", fixed("Derrota")},
                                                               {"draw", fixed("Empate")}};
                  return results.value(text_property(node, "result"),
                                       fixed("Resultado da partida"));
              },
              {}});
    add("analysis::AnalysisUi", "Análise de partida");
    add("analysis::TrainingUi", "Treino");
    add("marcha::MarchaUi", "Marcha Real");
    add("xeque::XequeUi", "Xeque");
    add("party::PartyOnlineUi", "Mesa online");
    add("bot::RewardModal", "Prêmio do bot");
    add("premium::PremiumHub", "Seja Membro (Premium)");
    add("premium::PaymentRealUi", "Pagamento");
    add("premium::PaymentMockUi", "Pagamento (teste)");
    add("premium::CrownStoreUi", "Loja de Coroas");
    // The missions and tournaments panels extend the crowns panel: they are named first.
    add("premium::MissionsUi", "Missões");
    add("premium::TournamentsUi", "Torneios");
    add("premium::CrownsUi", "Coroas");
    add("premium::SeasonPassUi", "Passe da Temporada");
    add("premium::CreatorUi", "Apoie um Criador");
    add("social::SocialUi", "Amigos");
    add("social::DirectChatUi", "Chat Exclusivo");
    add("social::SupportUi", "Suporte");
    add("profile::AvatarEditor", "Editar avatar");
    add("social::LeaderboardUi", "Ranking");
    add("hub::LegalUi", "Termos / Privacidade");
    add("hub::NewsUi", "Novidades");
    add("hub::GlobalChatUi", "Chat global");
    add("hub::BoardColorsUi", "Tabuleiro e peças");
    t.append({"hub::MobileRefPage", {},
              [](QObject* node) {
                  const QString id = text_property(node, "page_id");
                  // An empty label makes `compute` pass over the screen, so a page without an id
                  // does not hide what lies below it.
                  return id.isEmpty() ? QString() : ScreenTracker::page_label(id);
              },
              {}});
    // Last: any other home modal, by its title.
    t.append({"ui_kit::HomeModal", {},
              [](QObject* node) {
                  // The title is found by object name at any depth. A title "Minha loja" gives
                  // "Janela: Minha Loja"; a missing or blank one gives no label.
                  auto* title = node->findChild<QLabel*>(QStringLiteral("ModalTitle"));
                  const QString text = title ? title->text().trimmed() : QString();
                  return text.isEmpty() ? QString() : QStringLiteral("Janela: ") + words(text);
              },
              {}});
    return t;
}

void ScreenTracker::add_screen_class(ScreenClass screen)
{
    // Replacing an entry in place keeps its rank among the base and derived classes around it.
    for (ScreenClass& c : _classes) {
        if (c.class_name == screen.class_name) {
            c = std::move(screen);
            return;
        }
    }
    // Before the home modal catch-all, so a modal class of its own wins over it.
    _classes.insert(std::max<qsizetype>(0, _classes.size() - 1), std::move(screen));
}

void ScreenTracker::setup(std::function<QString()> mode, account::AccountService* account)
{
    StageView view;
    view.mode = std::move(mode);
    setup(std::move(view), account);
}

void ScreenTracker::setup(StageView view, account::AccountService* account)
{
    _view = std::move(view);
    _account = account;
    if (_view.platform_name.isEmpty()) _view.platform_name = system_platform_name();
    // Without a given root, the topmost object above the tracker becomes the root, and objects
    // outside its tree are ignored.
    if (!_view.root) {
        QObject* top = parent() ? parent() : this;
        while (top->parent()) top = top->parent();
        _view.root = top;
    }
    if (!_watching && QCoreApplication::instance()) {
        // Installed on the application, the filter sees child events of objects throughout the
        // tree without touching each one. The flag keeps a second `setup` from installing it
        // again.
        QCoreApplication::instance()->installEventFilter(this);
        _watching = true;
    }
    // Objects that existed before the filter get no event for it to see, so the tree is walked
    // once here.
    _check_tree(_view.root);
    // Time comes from one source: the frame clock if given, else a timer made here, or the
    // caller's own `update` calls when `manual` is set.
    if (_view.clock) {
        connect(_view.clock, &platform::FrameClock::ticked, this, &ScreenTracker::update);
    } else if (!_view.manual) {
        auto* timer = new QTimer(this);
        timer->setInterval(100);
        auto since = std::make_shared<QElapsedTimer>();
        since->start();
        connect(timer, &QTimer::timeout, this, [this, since] {
            update(double(since->restart()) / 1000.0);
        });
        timer->start();
    }
}

bool ScreenTracker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        // The child may not be fully built yet: it is looked at once the event loop is back.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child && child != this) {
            // The first child of a burst schedules the flush and the others join the list, so a
            // hundred additions cost one timer shot.
            if (_added.isEmpty())
                QTimer::singleShot(0, this, &ScreenTracker::_flush_added);
            _added.append(child);
        }
    }
    // Passes the event on; the tracker watches without consuming anything.
    return QObject::eventFilter(watched, event);
}

void ScreenTracker::_flush_added()
{
    // The list is emptied before the walk, so a child added meanwhile finds it empty and schedules
    // a new flush. Objects destroyed in between read as null, and those no longer under the root
    // are skipped.
    const QList<QPointer<QObject>> added = std::exchange(_added, {});
    for (const QPointer<QObject>& node : added)
        if (node && _view.root && has_ancestor(node, _view.root)) _check_tree(node);
}

// Goes through the whole subtree, because a widget may get its children before it is attached to
// the tree.
void ScreenTracker::_check_tree(QObject* node)
{
    if (!node) return;
    _check(node);
    for (QObject* child : node->children()) _check_tree(child);
}

void ScreenTracker::_check(QObject* node)
{
    // 1: every button once.
    if (auto* button = qobject_cast<QAbstractButton*>(node)) {
        if (!button->property(HOOKED).toBool()) {
            button->setProperty(HOOKED, true);
            // A weak pointer does not keep the button alive and reads null after its destruction,
            // which `_pressed` checks for.
            QPointer<QAbstractButton> weak(button);
            connect(button, &QAbstractButton::clicked, this, [this, weak] { _pressed(weak); });
        }
    }
    // 2: screens, registered again when they come back.
    if (_class_of(node)) {
        // The old entry is dropped and a higher number given, so a screen that comes back ranks
        // above the others on its layer and is not listed twice.
        for (qsizetype i = 0; i < _entries.size(); ++i) {
            if (_entries[i].node == node) {
                _entries.removeAt(i);
                break;
            }
        }
        _entries.append({node, ++_counter});
    }
}

const ScreenTracker::ScreenClass* ScreenTracker::_class_of(const QObject* node) const
{
    for (const ScreenClass& c : _classes)
        if (node->inherits(c.class_name.constData())) return &c;
    return nullptr;
}

QString ScreenTracker::_label_of(QObject* node, const ScreenClass& screen) const
{
    return screen.label_of ? screen.label_of(node) : screen.label;
}

bool ScreenTracker::_is_open(QObject* node, const ScreenClass& screen) const
{
    if (!_view.root || !has_ancestor(node, _view.root)) return false;
    // One hidden widget anywhere above the node closes the screen, even if the node itself was not
    // hidden.
    for (QObject* o = node; o; o = o->parent()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w->isHidden()) return false;
    }
    if (screen.is_open) {
        // An empty answer means the entry has no opinion, and the general rules below decide.
        if (const std::optional<bool> open = screen.is_open(node)) return *open;
    }
    // A layer is not judged by its own state but by its direct child widgets: one that is not
    // hidden makes it open, and a layer without any is closed.
    if (auto* layer = qobject_cast<platform::CanvasLayer*>(node)) {
        for (QObject* child : layer->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (w && !w->isHidden()) return true;
        }
        return false;
    }
    return true;
}

QString ScreenTracker::page_label(const QString& page)
{
    static const QHash<QString, QString> pages{{"main", fixed("Home (Início)")},
                                               {"profile", fixed("Perfil")},
                                               {"settings", fixed("Configurações")},
                                               {"bot", fixed("Escolher bot")},
                                               {"bot_side", fixed("Escolher bot (lado)")},
                                               {"history", fixed("Histórico")},
                                               {"ranking", fixed("Ligas")},
                                               {"about", fixed("Conheça o VELDOR")}};
    const auto it = pages.find(page);
    // Unknown ids are still readable: "game_rules" becomes "Game Rules".
    return it != pages.end() ? *it : words(page);
}

QString ScreenTracker::mode_label(const QString& mode)
{
    static const QHash<QString, QString> modes{
        {"bot", fixed("Partida contra o computador")},
        {"local", fixed("Partida local (2 no aparelho)")},
        {"online", fixed("Partida online (sala)")},
        {"online_menu", fixed("Jogar online (sala)")},
        {"ranked", fixed("Partida Ranqueada")},
        {"ranked_lobby", fixed("Ranqueado (fila)")},
        {"casual", fixed("Partida Casual")},
        {"casual_lobby", fixed("Casual (fila)")}};
    // An unknown mode, "home" included, gives an empty label; `compute` relies on that to go on to
    // the hub page.
    return modes.value(mode);
}

QString ScreenTracker::compute()
{
    // Takes in children whose deferred look is still pending, so a screen added a moment ago is
    // already counted.
    _flush_added();
    // 1: the best open screen, by layer first and registration second.
    QString best;
    qint64 best_key = -1;
    for (qsizetype i = 0; i < _entries.size();) {
        QObject* node = _entries[i].node;
        if (!node) {
            // The index stays put, since the removal moves the next entry into this place.
            _entries.removeAt(i);
            continue;
        }
        const ScreenClass* screen = _class_of(node);
        if (screen && _is_open(node, *screen)) {
            const QString label = _label_of(node, *screen);
            if (!label.isEmpty()) {
                int depth = 0;
                // The nearest layer at or above the node sets its depth; a screen on no layer has
                // depth 0.
                for (QObject* o = node; o; o = o->parent()) {
                    if (auto* layer = qobject_cast<platform::CanvasLayer*>(o)) {
                        depth = layer->layer();
                        break;
                    }
                }
                // Layer first, then the latest registration: layer 2 with number 7 gives 200007
                // and beats layer 1 with number 950, which gives 100950. This holds while the
                // numbers stay below 100000.
                const qint64 key = qint64(depth) * 100000 + _entries[i].number;
                if (key > best_key) {
                    best_key = key;
                    best = label;
                }
            }
        }
        ++i;
    }
    // 2-7
    const QString mode = _view.mode ? _view.mode() : QStringLiteral("home");
    static const QStringList match_modes{"bot", "local", "online", "ranked", "casual"};
    const QString label = mode_label(mode);
    // During a match the mode's label stays in front and an open screen is appended, so a panel
    // opened over the board still shows which match it covers. A screen with the same label is not
    // repeated.
    if (match_modes.contains(mode)) {
        if (!best.isEmpty() && best != label) return label + QString::fromUtf8(SEPARATOR) + best;
        return label;
    }
    // Outside a match an open screen comes first, then the mode (the lobbies have labels), then
    // the hub page, and "Início" when nothing else answers.
    if (!best.isEmpty()) return best;
    if (!label.isEmpty()) return label;
    if (_view.hub_page) {
        if (const std::optional<QString> page = _view.hub_page(); page && !page->isEmpty())
            return page_label(*page);
    }
    return QStringLiteral("Início");
}

bool ScreenTracker::in_game()
{
    const QString mode = _view.mode ? _view.mode() : QStringLiteral("home");
    // Any mode except "home" counts as in a game, the lobbies such as "ranked_lobby" too.
    if (mode != QLatin1String("home")) return true;
    const QString label = compute();
    // These games run while the mode is "home", so they are recognised by the start of their
    // label. The texts must match those in `default_classes`; changing one there without this list
    // stops the match.
    for (const char* game : {"Marcha Real", "Xeque", "Mesa online", "Prêmio do bot"})
        if (label.startsWith(QString::fromUtf8(game))) return true;
    return false;
}

QString ScreenTracker::button_label(const QAbstractButton* button)
{
    if (!button) return {};
    QString text = button->text();
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text = text.trimmed();
    // A button without text, such as one with just an icon, is named by its tooltip.
    if (text.isEmpty()) text = button->toolTip().trimmed();
    return text.left(LABEL_MAX);
}

// Splits an identifier or title into words and capitalises each: "bot_side" gives "Bot Side",
// "HTTPServer" gives "Http Server" and "page2" gives "Page 2".
QString ScreenTracker::words(const QString& id)
{
    QStringList parts;
    QString word;
    auto flush = [&] {
        if (!word.isEmpty()) parts.append(word);
        word.clear();
    };
    for (qsizetype i = 0; i < id.size(); ++i) {
        const QChar c = id.at(i);
        if (c == u'_' || c.isSpace()) {
            flush();
            continue;
        }
        if (!word.isEmpty()) {
            // Reading the previous character is within range here: a non-empty word means that it
            // was just appended.
            const QChar prev = id.at(i - 1);
            // Lets a run of capitals end before its last letter when a lowercase one follows: in
            // "HTTPServer" the split falls before "S", not after it.
            const bool next_lower = i + 1 < id.size() && id.at(i + 1).isLower();
            if (c.isUpper() && prev.isLower()) flush();
            else if (c.isUpper() && next_lower && (prev.isUpper() || prev.isDigit())) flush();
            else if (c.isDigit() != prev.isDigit() && (c.isLetter() || prev.isLetter())) flush();
        }
        word.append(c);
    }
    flush();
    for (QString& w : parts) {
        w = w.toLower();
        // Indexing is valid because `flush` does not store empty words.
        w[0] = w.at(0).toUpper();
    }
    return parts.join(QLatin1Char(' '));
}

QJsonObject ScreenTracker::device_info() const
{
    QSize size = _view.window_size ? _view.window_size() : QSize();
    // A missing or zero size falls back to the available area of the primary screen.
    if (size.isEmpty()) {
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            if (QScreen* s = app->primaryScreen()) size = s->availableSize();
    }
    return {{protocol::TYPE, protocol::telemetry::HELLO},
            {QStringLiteral("platform"), _view.platform_name},
            {QStringLiteral("version"), _view.app_version ? _view.app_version() : QString()},
            {QStringLiteral("w"), size.width()},
            {QStringLiteral("h"), size.height()},
            {QStringLiteral("mobile"), _view.mobile_hud_on ? _view.mobile_hud_on() : false},
            {QStringLiteral("device"), _view.platform_name}};
}

void ScreenTracker::update(double delta)
{
    _gathered += std::max(0.0, delta);
    if (_gathered < COMPUTE_EVERY_S) return;
    // The whole gathered time is handed on, not just the period, so a long step counts in full
    // toward stability.
    const double sum = std::exchange(_gathered, 0.0);
    const QString label = compute();
    // 1-2
    if (label != _candidate) {
        // A changed label starts over at zero, so a screen that flashes by between two others is
        // not reported.
        _candidate = label;
        _seen = 0.0;
        return;
    }
    _seen += sum;
    if (_seen < STABLE_AFTER_S) return;
    _stable(label);
}

// Runs on every computation while the label stays steady, not once per change. That way a server
// link that becomes ready later still gets the greeting and the current screen.
void ScreenTracker::_stable(const QString& label)
{
    // 3
    if (label != _current) WebTrack::screen(label);
    _current = label;
    // 4
    if (WebTrack::site_tracking() || !_account) return;
    // 5
    const bool ready = _account->server_ready() || _account->guest_ready();
    if (!ready) {
        // After the link drops, the greeting is due again as soon as it is ready.
        _hello_sent = false;
        return;
    }
    if (!_hello_sent) {
        _account->send_server(device_info());
        _hello_sent = true;
        // Forgetting the sent screen makes the current one follow each new greeting, even if it
        // has not changed.
        _sent_screen.clear();
    }
    // 6
    if (label != _sent_screen &&
        _account->send_server(
            {{protocol::TYPE, protocol::telemetry::SCREEN}, {QStringLiteral("name"), label}}))
        _sent_screen = label;
}

void ScreenTracker::_pressed(QPointer<QAbstractButton> button)
{
    if (!button) return;
    const QString label = button_label(button);
    QString id = button->objectName();
    // Object names starting with "@" are not used as ids; such a button is reported by its label
    // alone.
    if (id.startsWith(QLatin1Char('@'))) id.clear();
    // Without a label or an id there is nothing to tell the button by, so the press is not
    // reported.
    if (label.isEmpty() && id.isEmpty()) return;
    // Before the first label has become steady, `_current` is empty and the screen is computed on
    // the spot.
    WebTrack::click(label, id, _current.isEmpty() ? compute() : _current);
}

}  // namespace telemetry
