/*
 * Submenu element whose executeId runs the found entry's command even when it is not executable.
 */
#include "app/ApplicationControl/ActionList.h"

ActionList::ActionList(int id) : ActionObject(id) {}

ActionList::~ActionList() = default;

bool ActionList::executeId(int id) { return ActionEntries::run(m_entries.find(id), false); }
