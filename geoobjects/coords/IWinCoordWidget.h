#pragma once

// A coordinate entry widget: shows its stored position again when the display system changed.
class IWinCoordWidget {
public:
    virtual ~IWinCoordWidget() = default;
    virtual void coordSystemChanged() = 0;
};
