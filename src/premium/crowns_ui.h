#pragma once

#include <QPointer>
#include <QString>

#include "premium/crowns_view.h"
#include "ui_kit/home_modal.h"

class QBoxLayout;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace premium {

class CrownsDoors;

// The crowns panel, a home modal titled "COROAS": the balance with the day streak and the
// next bonus, how crowns are earned, the latest gains and the doors to the rest of the
// economy. It keeps nothing of its own: every rebuild reads the wallet's crowns state. The
// missions panel extends it and uses its section builders.
class CrownsUi : public ui_kit::HomeModal {
    Q_OBJECT

public:
    inline static constexpr char TITLE[] = "COROAS";
    inline static constexpr char CROWN_PICTURE[] = "ui_kit/mobile/bots_crown.png";

    explicit CrownsUi(QWidget* parent);

    void setup(CrownsDoors* doors);
    void show_crowns();
    void rebuild();

    QWidget* content() const { return _content; }
    QScrollArea* scroll() const { return _scroll; }

protected:
    void _layout() override;
    virtual QString _title() const { return QString::fromUtf8(TITLE); }
    virtual QString _content_name() const { return QStringLiteral("CrownsContent"); }
    // Fills the fresh content column.
    virtual void _fill(QVBoxLayout* content, const CrownsView& state, bool logged_in);

    // The builders shared with the missions panel.
    bool _pc() const { return !portrait(); }
    QVBoxLayout* _col(QBoxLayout* parent, int stretch);
    QLabel* _text(QBoxLayout* parent, const QString& text, int fs, QRgb colour, bool semi = false,
                  bool wrap = true);
    void _section(QBoxLayout* parent, const QString& title, const QString& extra = {});
    QVBoxLayout* _panel(QBoxLayout* parent, bool accent = false, const QString& name = {});
    QWidget* _bar(QBoxLayout* parent, double value, double max, int h = 10);
    void _missions(QBoxLayout* parent, const CrownsView& state);
    QPushButton* _door(QBoxLayout* parent, const QString& caption, const QString& name, bool on);

    QPointer<CrownsDoors> _doors;
    QImage _crown;

private:
    void _balance(QBoxLayout* parent, const CrownsView& state, bool logged_in);
    void _how(QBoxLayout* parent, const CrownsView& state);
    void _recent(QBoxLayout* parent, const CrownsView& state);
    void _buttons(QBoxLayout* parent, const CrownsView& state);

    QScrollArea* _scroll = nullptr;
    QWidget* _content = nullptr;
    bool _rebuild_queued = false;
};

}  // namespace premium
