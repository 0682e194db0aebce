// Friends against the real stand-in executable: the same table of every action from every
// relation, and the same presence cases, as the in-process tests, over real sockets and the
// process's own threads and clock.
#include "friends_table.h"
#include "presence_cases.h"
#include "process_fixture.h"
#include "social_fixture.h"

namespace standin_test {
namespace {

using ProcessPeople = SocialPeople<ProcessFixture>;

class FriendsProcess : public friends_table::EveryRelation<ProcessPeople> {};
class PresenceProcess : public presence_cases::Cases<ProcessPeople> {};

TEST_F(FriendsProcess, EveryActionFromEveryRelation)
{
    every_row();
}

TEST_F(PresenceProcess, ANewLinkIsSentEveryFriendsState)
{
    a_new_link_is_sent_every_friends_state();
}

TEST_F(PresenceProcess, OnlyTheFirstLinkAndTheLastCloseAreTold)
{
    only_the_first_link_and_the_last_close_are_told();
}

}  // namespace
}  // namespace standin_test
