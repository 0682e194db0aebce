#pragma once

#include <QWidget>

class QLabel;

namespace social {

// The hub's toast, node `FriendsToast`: a small framed panel with one centred, word-wrapped
// line. The hub shows it, counts its time and places it.
class FriendsToast : public QWidget {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "FriendsToast";

    explicit FriendsToast(QWidget* parent = nullptr);

    void set_text(const QString& text);
    QString text() const;
    // Dresses it for a scale (window pixels per logical unit) and sizes it to `width`.
    void fit(double scale, int width);

private:
    QLabel* _label = nullptr;
    double _scale = 0;
};

}  // namespace social
