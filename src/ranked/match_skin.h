#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace ranked {

// A match screen skin that takes over the stage's controls while it shows: the desktop wood
// theme's board skin and the phone match HUD are both one. The stage calls `before_layout`
// and `after_layout` around every layout pass. Their art comes later; until then a skin never
// wants to show, so the stage's own desk and phone controls stay in charge.
class MatchSkin : public QObject {
    Q_OBJECT

public:
    MatchSkin(const QString& node_name, QObject* parent);

    void setup(QWidget* stage);
    bool on = false;
    bool wanted() const { return false; }
    void before_layout();
    void after_layout();

private:
    QPointer<QWidget> _stage;
};

}  // namespace ranked
