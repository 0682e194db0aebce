#include "ranked/ranked_controller.h"

#include "account/account_service.h"
#include "world/board_model.h"

namespace ranked {

RankedController::RankedController(QObject* parent) : world::MatchDriver(parent)
{
}

void RankedController::setup(account::AccountService* account, world::BoardModel* board)
{
    setObjectName(kind == QLatin1String("casual") ? QStringLiteral("CasualController")
                                                  : QStringLiteral("RankedController"));
    _account = account;
    _board = board;
}

void RankedController::attach()
{
    if (!_board) return;
    _board->attach_driver(this);
    active = true;
}

void RankedController::detach()
{
    active = false;
    if (_board && _board->bot == this) _board->detach_driver(this);
}

bool RankedController::in_match() const
{
    return !match_id.isEmpty() && status != QLatin1String("finished");
}

void RankedController::cancel_queue()
{
    if (_account)
        _account->send_server({{QStringLiteral("type"), kind + QStringLiteral("_cancel")}});
    searching = false;
}

void RankedController::resign()
{
    if (!in_match() || !_account) return;
    _account->send_server({{QStringLiteral("type"), kind + QStringLiteral("_resign")},
                           {QStringLiteral("match_id"), match_id}});
}

}  // namespace ranked
