// Where the allocations of the moment come from: the program's own code while an event
// handler runs, or Qt. The layer marks both; a test that replaces the global allocation
// functions reads the marks to fail the program's own allocations one at a time, and lets
// Qt's through. Nothing in the program reads them.
#pragma once

class AllocationOrigin {
public:
    // Whether an allocation now comes from the program's own code, inside a handler.
    static bool ownCode() { return handlers_ > 0 && qtCalls_ == 0; }
    // Whether an allocation now comes from Qt, called by the layer inside a handler.
    static bool qtInsideHandler() { return handlers_ > 0 && qtCalls_ > 0; }

    // While one lives, a handler (or the report of its failure) runs.
    class Handler {
    public:
        Handler() { ++handlers_; }
        ~Handler() { --handlers_; }
        Handler(const Handler&) = delete;
        Handler& operator=(const Handler&) = delete;
    };
    // While one lives, the code runs inside a call into Qt.
    class InsideQt {
    public:
        InsideQt() { ++qtCalls_; }
        ~InsideQt() { --qtCalls_; }
        InsideQt(const InsideQt&) = delete;
        InsideQt& operator=(const InsideQt&) = delete;
    };

    // While one lives, the layer's own code runs again, called back by Qt from inside a call.
    class CalledBack {
    public:
        CalledBack() : qtCalls_(AllocationOrigin::qtCalls_) { AllocationOrigin::qtCalls_ = 0; }
        ~CalledBack() { AllocationOrigin::qtCalls_ = qtCalls_; }
        CalledBack(const CalledBack&) = delete;
        CalledBack& operator=(const CalledBack&) = delete;

    private:
        const int qtCalls_;
    };

private:
    static inline int handlers_ = 0;
    static inline int qtCalls_ = 0;
};
