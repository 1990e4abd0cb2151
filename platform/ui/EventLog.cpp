/*
 * Keeps the process-wide event log and tells its observers. add() appends an event, first dropping
 * the oldest half once the cap is reached, then tells each observer of it. notifyViewChanged()
 * reaches the same observers without logging anything. describe() turns one event into a line of
 * text, and lines() returns those lines for every event or only for the kinds asked for, in log
 * order.
 */
#include "platform/ui/EventLog.h"

#include <algorithm>

namespace ui {
namespace {

const char* kindName(EventKind kind) {
    switch (kind) {
    case EventKind::ScreenPushed:
        return "screen pushed";
    case EventKind::NavigationBarHidden:
        return "navigation bar hidden";
    case EventKind::AlertShown:
        return "alert shown";
    case EventKind::AlertClosed:
        return "alert closed";
    case EventKind::LoadingShown:
        return "loading shown";
    case EventKind::LoadingHidden:
        return "loading hidden";
    case EventKind::ScannerShown:
        return "scanner shown";
    case EventKind::ScannerClosed:
        return "scanner closed";
    }
    return "?";
}

} // namespace

// Omitted parts are skipped. An event with no subject, message or buttons is its bare kind name,
// e.g. "loading hidden". ScannerClosed with subject "nothing" gives "scanner closed: nothing".
std::string Event::describe() const {
    std::string line = kindName(kind);
    if (subject.empty() && message.empty() && buttons.empty())
        return line;
    line += ": " + subject;
    // The message part is written whenever there are buttons, even when the message is empty, so
    // the buttons always come third. Subject "T", no message and buttons {"A","B"} gives "...: T |
    // | A, B".
    if (!message.empty() || !buttons.empty())
        line += " | " + message;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        line += (i == 0 ? " | " : ", ") + buttons[i];
    return line;
}

EventLog& EventLog::shared() {
    static EventLog log;
    return log;
}

void EventLog::add(Event event) {
    // At the cap of 2000 the oldest 1000 go in one erase, so the log then holds 1001 events and
    // trims again only 999 adds later, not on every add.
    if (events_.size() >= kMaxEvents)
        events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
    events_.push_back(std::move(event));
    const Event& logged = events_.back();
    // The loop walks a copy, so an observer may add or remove observers while it is told. One
    // added now hears only from the next event on.
    for (Observer* observer : std::vector<Observer*>(observers_))
        observer->eventLogged(logged);
}

void EventLog::notifyViewChanged(View& view) {
    for (Observer* observer : std::vector<Observer*>(observers_))
        observer->viewChanged(view);
}

std::vector<std::string> EventLog::lines() const {
    std::vector<std::string> out;
    for (const Event& e : events_)
        out.push_back(e.describe());
    return out;
}

// The result follows the log's order, not the order of `kinds`. A kind listed twice changes
// nothing.
std::vector<std::string> EventLog::lines(std::initializer_list<EventKind> kinds) const {
    std::vector<std::string> out;
    for (const Event& e : events_)
        if (std::find(kinds.begin(), kinds.end(), e.kind) != kinds.end())
            out.push_back(e.describe());
    return out;
}

// Observers stay registered and are not told of the clearing.
void EventLog::clear() {
    events_.clear();
}

void EventLog::addObserver(Observer* observer) {
    observers_.push_back(observer);
}

void EventLog::removeObserver(Observer* observer) {
    // Erase-remove drops every entry of this observer, so one added twice is removed with a single
    // call.
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

} // namespace ui
