#pragma once
// The facade over the platform side's SDK for the device services the start-up layer and the
// game need. Process-wide singleton; main thread.
// Not yet built: every call but FullNotchScreen, and the activity taken from the platform bridge.

namespace nolt {

class GameSDK {
public:
    static GameSDK& Singleton();

    // Asks the platform side to lay the game out over the whole screen, notch area included.
    void FullNotchScreen();
};

} // namespace nolt
