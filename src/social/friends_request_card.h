#pragma once

#include <QJsonObject>
#include <QWidget>
#include <functional>

namespace social {

class FriendsPictures;

// The pop-up of an incoming friend request, node `FriendRequestCard`: the sender's round
// picture, "PEDIDO DE AMIZADE", who asks, and ACEITAR / RECUSAR. Built for one scale; the hub
// rebuilds it for another, places it and decides when it goes.
class FriendsRequestCard : public QWidget {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "FriendRequestCard";
    inline static constexpr int PICTURE = 46;

    FriendsRequestCard(const QJsonObject& who, FriendsPictures& pictures, double scale,
                       QWidget* parent);

    QString user_id() const { return _who.value(QStringLiteral("user_id")).toString(); }
    const QJsonObject& who() const { return _who; }
    double scale() const { return _scale; }
    // The answer: "accept" or "decline".
    std::function<void(const QString& action)> answered;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QJsonObject _who;
    double _scale = 1.0;
    QWidget* _frame = nullptr;
};

}  // namespace social
