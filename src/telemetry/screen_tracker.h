#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class QAbstractButton;

namespace account {
class AccountService;
}
namespace platform {
class FrameClock;
}

namespace telemetry {

// The screen and button tracker, node "ScreenTracker". It keeps one readable label for what
// the player looks at: the topmost open screen or modal in the node tree, joined with the
// stage's mode. A label is reported once it has been seen for 0.6 s of the 0.4 s computations,
// so a label that flickers never reaches the reports. Every button press is reported with the
// label of the moment.
//
// The tracker knows the screens by class (QObject::inherits); the table of classes is
// open, so a screen whose label depends on its own state (a page, a result) gets a reader.
class ScreenTracker : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "ScreenTracker";
    inline static constexpr double COMPUTE_EVERY_S = 0.4;
    inline static constexpr double STABLE_AFTER_S = 0.6;
    inline static constexpr int LABEL_MAX = 60;
    inline static constexpr char SEPARATOR[] = " · ";

    // What the tracker reads of the stage; every hook is optional.
    struct StageView {
        std::function<QString()> mode;
        // The home hub's page; nullopt without a hub.
        std::function<std::optional<QString>()> hub_page;
        std::function<QString()> app_version;
        std::function<bool()> mobile_hud_on;
        std::function<QSize()> window_size;
        // The top of the tree to watch; without one, the tracker's own parent chain's top.
        QPointer<QObject> root;
        // The frame clock; without one the tracker runs its own 0.1 s timer.
        platform::FrameClock* clock = nullptr;
        // Neither clock nor timer: the caller steps `update` (tests).
        bool manual = false;
        // The platform's name ("Linux", "Windows", "Android"; "Web" in the browser).
        QString platform_name;
    };

    // One screen class: a fixed label, or a reader for a label that follows the screen's
    // state, and optionally its own answer to "is it open".
    struct ScreenClass {
        QByteArray class_name;
        QString label;
        std::function<QString(QObject*)> label_of;
        std::function<std::optional<bool>(QObject*)> is_open;
    };

    explicit ScreenTracker(QObject* parent = nullptr);
    ~ScreenTracker() override;

    // `mode` reads the stage's mode.
    void setup(std::function<QString()> mode, account::AccountService* account);
    void setup(StageView view, account::AccountService* account);
    // Adds or replaces (same class name) one entry of the screen class table.
    void add_screen_class(ScreenClass screen);
    // The labels the tracker knows by class.
    static QList<ScreenClass> default_classes();

    QString compute();
    bool in_game();
    QString current() const { return _current; }
    static QString button_label(const QAbstractButton* button);
    // An id or a title in words: "bot_side" is "Bot Side", "NOVA ATUALIZAÇÃO" is
    // "Nova Atualização".
    static QString words(const QString& id);
    QJsonObject device_info() const;
    static QString page_label(const QString& page);
    static QString mode_label(const QString& mode);

    // One frame of `delta` seconds.
    void update(double delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QObject> node;
        int number = 0;
    };

    void _check_tree(QObject* node);
    void _check(QObject* node);
    void _pressed(QPointer<QAbstractButton> button);
    const ScreenClass* _class_of(const QObject* node) const;
    QString _label_of(QObject* node, const ScreenClass& screen) const;
    bool _is_open(QObject* node, const ScreenClass& screen) const;
    void _stable(const QString& label);
    void _flush_added();

    StageView _view;
    QPointer<account::AccountService> _account;
    QList<ScreenClass> _classes;
    QList<Entry> _entries;
    int _counter = 0;
    double _gathered = 0.0;
    QString _candidate;
    double _seen = 0.0;
    QString _current;
    QString _sent_screen;
    bool _hello_sent = false;
    QList<QPointer<QObject>> _added;
    bool _watching = false;
};

}  // namespace telemetry
