#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QSizeF>

namespace account {

// One wrapped, centred line of text drawn with a soft shadow (or, for titles, an outline and a
// drop shadow), sized in the panel's reference units. Outside texts (server notices, names)
// come through here, so the label never reads markup: its text format is plain.
class TextLine : public QLabel {
    Q_OBJECT

public:
    explicit TextLine(QWidget* parent = nullptr);

    double size = 25.0;
    QColor colour{0xf1, 0xe6, 0xc8};
    bool title = false;

    void set_ref_scale(double k);
    // The height the text takes at a reference width.
    double ref_height(double ref_width) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double _k = 1.0;
};

// The terms checkbox: a toggle that never takes focus, with a flash that warns when it is
// still clear.
class TermsCheck : public QAbstractButton {
    Q_OBJECT

public:
    inline static constexpr double FADE_PER_S = 1.2;

    explicit TermsCheck(QWidget* parent = nullptr);

    void set_ref_scale(double k);
    QSizeF ref_size() const;
    void flash();
    bool warning() const { return _warning; }
    double halo() const { return _halo; }
    void tick(double delta);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double _k = 1.0;
    bool _warning = false;
    double _halo = 0.0;
};

}  // namespace account
