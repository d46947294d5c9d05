// Placeholder until the scheduler, the action manager and the event
// dispatcher exist: a node's actions, schedules and listeners.
#include "engine/scene/Node.h"

namespace eng {

Action* Node::runAction(Action* action) { return action; }
void Node::stopAllActions() {}
void Node::stopAction(Action*) {}
void Node::stopActionByTag(int) {}
void Node::stopAllActionsByTag(int) {}
Action* Node::getActionByTag(int) const { return nullptr; }
size_t Node::getNumberOfRunningActions() const { return 0; }
void Node::scheduleUpdate() {}
void Node::scheduleUpdateWithPriority(int) {}
void Node::unscheduleUpdate() {}
void Node::schedule(ScheduleCallback, const std::string&) {}
void Node::schedule(ScheduleCallback, float, const std::string&) {}
void Node::schedule(ScheduleCallback, float, unsigned, float, const std::string&) {}
void Node::scheduleOnce(ScheduleCallback, float, const std::string&) {}
void Node::unschedule(const std::string&) {}
void Node::unscheduleAllCallbacks() {}
bool Node::isScheduled(const std::string&) const { return false; }
void Node::pause() {}
void Node::resume() {}
void Node::cleanupCallbacks() {}

}  // namespace eng
