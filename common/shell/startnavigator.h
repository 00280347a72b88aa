#pragma once
// The way on from the start window once the design is confirmed. The
// program implements it.

class StartNavigator {
public:
    virtual ~StartNavigator() = default;

    // The data entry grid on the confirmed design.
    virtual void showDataEntry() = 0;
};
