#pragma once
// The ordered record of what the user interface did: screens pushed, the navigation bar hidden,
// alerts shown and closed, the loading indicator shown and hidden, the scanner shown and closed.
// Tests assert on its order; the front end observes it to redraw. Main thread only.

#include <functional>
#include <string>
#include <vector>

namespace ui {

class View;

enum class EventKind {
    ScreenPushed,        // subject: the screen's class name
    NavigationBarHidden, // subject: "animated" or ""
    AlertShown,          // subject: title; message; buttons
    AlertClosed,         // subject: title; message: the pressed button's title
    LoadingShown,        // subject: the indicator's text
    LoadingHidden,
    ScannerShown,  // subject: top text; message: bottom text
    ScannerClosed, // subject: "result" or "nothing"; never the scanned text
};

struct Event {
    EventKind kind;
    std::string subject;
    std::string message;
    std::vector<std::string> buttons;

    // One readable line, e.g. "alert shown: Scan | No barcode was read. | OK".
    std::string describe() const;
};

// Told of every event after it is logged, and of views whose content changed (not logged).
class Observer {
public:
    virtual ~Observer() = default;
    virtual void eventLogged(const Event& event) = 0;
    virtual void viewChanged(View& view) {}
};

class EventLog {
public:
    static EventLog& shared();

    void add(Event event);
    void notifyViewChanged(View& view);

    const std::vector<Event>& events() const { return events_; }
    std::vector<std::string> lines() const;
    // Lines of the given kinds only, in order.
    std::vector<std::string> lines(std::initializer_list<EventKind> kinds) const;
    void clear();

    void addObserver(Observer* observer);
    void removeObserver(Observer* observer);

    // Keeps only the newest events so that a long-running app does not grow without bound.
    static constexpr std::size_t kMaxEvents = 2000;

private:
    std::vector<Event> events_;
    std::vector<Observer*> observers_;
};

} // namespace ui
