/*
 * Passes each view's change on to the shared event log.
 */
#include "platform/ui/View.h"

#include "platform/ui/EventLog.h"

namespace ui {

void View::changed() {
    EventLog::shared().notifyViewChanged(*this);
}

} // namespace ui
