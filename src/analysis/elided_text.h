#pragma once

#include <QObject>
#include <QString>

class QLabel;

namespace analysis {

// Keeps a one-line label's text cut with an ellipsis to whatever width the layout gives it,
// again on every resize or font change. The label's width must not follow its text (an
// Ignored horizontal policy), or cutting would shrink it further.
class ElidedText : public QObject {
    Q_OBJECT
public:
    // Sets `full` on `label` and keeps it cut from now on; the filter belongs to the label.
    static void attach(QLabel* label, const QString& full);
    // The uncut text of a label given to `attach`, else its text.
    static QString full_text(const QLabel* label);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ElidedText(QLabel* label, const QString& full);
    void _apply();
    QLabel* _label;
    QString _full;
};

}  // namespace analysis
